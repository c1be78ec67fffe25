#pragma once
// The furniture pieces that stand on the floor of an air cell, at (16X + 8, 16Y + 8, 16Z): the table,
// chair, fence, spike trap and door (kFurniture: kind, marker, toast, screen). The beds are beds.h.
//
// Every piece has a footprint of 15 x 15 units (the door 15 x 4 along its closed panel), so pieces in
// neighbouring cells never touch and a piece stacked in another's column always does. Each shows the
// tap prompt (radius 35, 8 above it) and opens its screen; the door instead toggles on a tap. User
// event 1 draws the model (furniture_models.h) and runs the piece's own per-frame work; user event 5
// takes it back: the cell's remove record, one dropped 126/(marker - 1) at z + 6, then it is gone.
// None of the fields is saved: a reloaded door is closed, a trap unlocked, a chair turned by the
// table rule alone.
//
// The overlap rules, every step (after the collision pass, which runs while paused too): a member of o_furn
// touching a trap or another member, a trap touching a trap or a member, a door touching a door; of
// such a pair the newer piece takes itself back and the older stays.
//
// The trap hurts, every step, each victim (the player, o_animal members, o_mob_enemy, o_forester)
// whose footprint touches it and whose z lies strictly inside z - 2 .. z + 16: 0.3 hit points (the
// player's global.Health), spikes up for 20 frames, pathWait 0 for animals and villagers; one pain
// counter for all victims starts at 25 and past 30 gives the pain reaction and returns to 0 (the 6th
// step of contact, then every 31st): forester alarm 0 = 2 and red 8, animal or villager user event 8
// and red 8, the player bloomA 1 and sound 72 or 73; a victim on the ground (jump 1) is thrown up,
// zspeed -5 and jump 0. A locked trap's contact only lets the spikes sink.
//
// The chair faces, at creation, the nearest table less than 17 units away (x and y): r = its
// direction + 90, else 0. The fence looks, on every third draw, for fences 16 units away along +x, -x,
// +y and -y at any height and keeps what it found for its rails. The door turns to 0 between solid
// cells at X - 1 and X + 1, to 90 between Y - 1 and Y + 1 (tested second, so it wins), else keeps its
// turn; its swing rr eases toward 90 (open) or 0 by a fifth a frame. Its prompt (radius 40, 16 up,
// "Door") reads "TAP#to#OPEN" or "TAP#to#CLOSE"; a completed tap plays the door sound and toggles
// `open`; a release within 60 scr_scale of the dismantle icon, 200 scr_scale above the prompt, takes
// it back, wherever the press began.
#include <span>
#include <string>

#include "items/furniture_fields.h"
#include "items/tap_prompt.h"
#include "kinds.h"
#include "models/furniture_models.h"
#include "player/player_physics.h"

struct FurnitureKind {
  int kind;
  int marker;        // the item is 126/(marker - 1)
  const char* name;  // the toast
  int workMode;      // -1: a tap opens no screen
};
std::span<const FurnitureKind> furniture_kinds();
// The row of a kind, or null.
const FurnitureKind* furniture_kind(int kind);


struct FurniturePiece : GameObject, PromptFields {
  double alBlack = 0;  // the prompt's own veil; stays 0
  void create() override;
  void destroy() override;
  void draw_gui() override;
  void user_event(int n) override;
  const FurnitureKind& table() const;
  virtual std::string toast() const { return table().name; }
  virtual void draw_model() {}
  // Drop, record and destroy, once.
  void take_back();
};

struct Table : FurniturePiece {
  void draw_model() override;
};

struct Chair : FurniturePiece, ChairFields {
  void create() override;
  void draw_model() override;
};

struct Fence : FurniturePiece {
  eng::Handle xp = eng::kNoHandle, xm = eng::kNoHandle, yp = eng::kNoHandle, ym = eng::kNoHandle;
  int c = 0;  // calls of user event 1, 0 to 2
  void draw_model() override;
  void find_neighbours();
};

struct Trap : FurniturePiece, TrapFields {
  int act = 1;         // 1 while the spikes are up
  int actT = 20;       // frames they stay up
  double actZ = 0;     // spike height, 0 to 10
  int actPain = 25;    // the pain counter
  std::string toast() const override;
  void draw_model() override;
  // One step of contact with a victim.
  void touch(eng::Instance& victim);
};

struct Door : FurniturePiece, DoorFields {
  double r = 0;    // the base turn, 0 or 90
  double rr = 0;   // the swing, 0 to 90
  double rx = 8, ry = 0;  // the hinge's offset
  void create() override;
  void draw_gui() override;
  void draw_model() override;
  // The turn from the solid neighbours of the door's cell.
  void turn_by_neighbours();
};

inline constexpr int kTrapUp = 20;
inline constexpr double kTrapHurt = 0.3;
inline constexpr double kChairReach = 17;
inline constexpr double kFenceStep = 16;
inline constexpr double kDoorIconRise = 200, kDoorIconReach = 60;  // in scr_scale

// Registers the five kinds and the overlap and trap rules.
void register_furniture();
