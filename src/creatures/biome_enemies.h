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
#include "creatures/creature.h"
#include "models/humanoid.h"

struct EnemyLook;

struct Enemy : Creature, HumanoidFields {
  using Creature::zheight;
  using eng::Instance::direction;
  using ModelFields::scale;

  int rotAct = 0;
  int shoot = 0;          // the crossbowman's shot counter
  double rx = 0, ry = 0;  // its aim

  void create() override;
  void step() override;
  void user_event(int n) override;

  eng::Instance* target() const;
  void act(eng::Instance* t);
  void shot();

 private:
  const EnemyLook* look_ = nullptr;
  void drop();
};

void register_biome_enemies();
