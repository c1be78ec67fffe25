#pragma once
// Fire, water splashes and creature fires.
//
// A fire sits at the corner of one block cell. Its user event 0 (fired once a frame by the player's
// item pass, only inside the view circle, so a fire outside it is frozen) ages it, spreads it once
// after 50 updates to burnable neighbours while fewer than 20 fires exist, burns its block after
// 200 (the removal goes to the location's edit journal), puts it out after 20 on a block that does
// not burn and at once over air, and draws it. Of two fires in one cell the younger goes (equal ages
// both stay); a splash in a fire's cell puts that fire out. A splash lives 11 updates.
//
// A creature fire clings to the creature nearest the player of the nearest animal and the nearest
// other creature (a tie goes to the other), follows it, burns it every 41st update by 0.3 to 1.0 hit
// points (marking it fired below 2) and lives 151 updates or until its creature is gone. The world
// pass fires its user event 0 every unpaused frame.
//
// Every one of them owns an emitter (the looping fire sound, or the splash sound once) and frees it
// when removed. Which kinds burn is the block-kinds table's column (block_burns).
#include "engine/audio.h"
#include "kinds.h"

// Sprites and sounds.
inline constexpr int kSprFlame = 182, kFlameFrames = 16;
inline constexpr int kSprSplash = 183, kSplashFrames = 11;
inline constexpr int kSndFire = 119;   // looped
inline constexpr int kSndWaterSplash = 103;

// The rules' numbers.
inline constexpr int kFireSpreadAge = 50, kFireBurnAge = 200, kFireDieAge = 20, kFireCap = 20;
inline constexpr int kSplashLife = 10;
inline constexpr int kMobFireLife = 150, kMobFirePain = 40;

// Whether a block kind burns.
bool fireBlock(int kind);

struct CellFields {
  int img = 0;
  int x1 = 0, y1 = 0, z1 = 0;  // its cell as of its last update
  eng::Emitter em;
  bool same_cell(const CellFields& o) const { return x1 == o.x1 && y1 == o.y1 && z1 == o.z1; }
};

struct Fire : GameObject, CellFields {
  int fire = 0;  // fires it has spread
  void create() override;
  void destroy() override { em.free(); }
  void user_event(int n) override;
};

struct Water : GameObject, CellFields {
  void create() override;
  void destroy() override { em.free(); }
  void user_event(int n) override;
};

struct MobFire : GameObject {
  eng::Handle obj = eng::kNoHandle;
  int img = 0, pain = 0;
  double scl = 1;
  eng::Emitter em;
  void create() override;
  void destroy() override { em.free(); }
  void user_event(int n) override;
};

// Lights a fire or pours a splash on a cell (its corner, 16 units a cell); sets a creature on fire.
GameObject* light_fire(int cx, int cy, int cz);
GameObject* pour_water(int cx, int cy, int cz);
MobFire* set_on_fire(const GameObject& creature);

// Registers o_fire, o_water and o_fire_mob with their contact rules, their sprites and sounds.
void register_fire_water();
