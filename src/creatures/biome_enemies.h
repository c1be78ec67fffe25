#pragma once
// The biome enemies on the creature body, each deciding in its own step (the stepped layout): the
// forester (o_forester), the undead warrior (o_test_hell), the sand golem (o_golem) and the
// crossbowman (o_enemy_archer). Their constants are rows of the creature table; what differs beyond
// them (skins, lift, target rule, who is struck, facing, drop, achievement, model) is one row of
// EnemyLook each.
//
// Step, unpaused: the body step, the probe (user event 3 on spd), dir 90 (not the crossbowman), the
// ambient call, zheight = |zspeed|, the target, then beyond 710 from the player in the plane it is
// gone without a drop; else it chases the target within pDistance at 2 a step beyond 30 and swings
// the sword within it (the crossbowman: beyond 200 it walks closer within 400, within 200 it turns
// and shoots every 21 steps). Dying (hp 0 or less, so 0.5 lives) it sinks by 1 and turns by 12 a
// step and keeps fighting; below hhh -20 it drops, counts its achievement and is gone. Paused or not,
// the pose eases. User event 1 only draws.
//
// Targets: the forester hunts the nearest o_creature, but the nearest animal in creative mode, with
// a Bear Paw in hand or while the Froster Ring is held; with no animal it stands. The others take
// the nearest o_our; the golem fights only in survival without the ring.
//
// A kind whose creature row `stays` never leaves by distance; a subclass may give its own look,
// chase and end (biome_bosses.h).
#include <array>

#include "creatures/creature.h"
#include "models/humanoid.h"

struct Enemy;

// The creature-table row every enemy starts from: stepped, the probe on spd, no anger, an ambient
// call, a blow of 7.
constexpr CreatureKind enemy_kind(int kind, int hp_lo, int hp_hi, SoundSeries calls) {
  CreatureKind k{};
  k.kind = kind, k.scale = 1, k.hp_lo = hp_lo, k.hp_hi = hp_hi, k.pow = 7;
  k.call_after = 100, k.calls = calls;
  k.calm_in_creative = false, k.stepped = true, k.probe_speed = &Creature::spd;
  return k;
}
inline constexpr SoundSeries kEnemyCalls{"sfxHurt", 6};

enum class Aim { Prey, Our };                            // the forester's prey rule, or the nearest o_our
enum class Fights { Always, SurvivalVisible, Shoots };  // the sword, the golem's truce, the crossbow

struct EnemyDrop {
  int sheet = 0;               // 0: nothing
  std::array<int, 2> images{}; // one of the two
  std::array<int, 2> counts{}; // one of the two, or any between when `range`
  bool range = false;
  int wins = 1, odds = 1;
};

using EnemyModel = void (*)(const Enemy& e);

// One kind beyond its creature row: skins (one of `skins` from `skin`), hip lift, notice range,
// weapon, target and fighting rules, the drop unburnt and burnt.
struct EnemyLook {
  int kind;
  int skin, skins;
  double hhh, notice;
  const char* weapon;
  Aim aim;
  Fights fights;
  bool wakes;       // a blow on a creature ends its wait
  bool faces_front; // dir 90 each step (the sinking body faces 102)
  int achieve;      // -1: none
  EnemyModel draw;
  bool flash;
  EnemyDrop drop, burnt;
};

struct Enemy : Creature, HumanoidFields {
  using Creature::zheight;
  using eng::Instance::direction;
  using ModelFields::scale;

  int rotAct = 0;
  int shoot = 0;          // the crossbowman's shot counter
  double rx = 0, ry = 0;  // its aim (a boss's: of its next fireball)

  void create() override;
  void step() override;
  void user_event(int n) override;

  eng::Instance* target() const;
  // Chases or strikes the target (null: none) once the step has chosen it.
  virtual void act(eng::Instance* t);
  void shot();

 protected:
  const EnemyLook* look_ = nullptr;
  // The row of this kind (null: none, and the enemy does nothing).
  virtual const EnemyLook* find_look() const;
  // The sinking body is gone: the drop, the achievement, destruction.
  virtual void sunk();

 private:
  void drop();
};

// The distance in 3D of two instances (in the plane when either has no height).
double distance3(const eng::Instance& a, const eng::Instance& b);

void register_biome_enemies();
