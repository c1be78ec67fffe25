#pragma once
// The stalker (o_her): a lone humanoid in skin 109 without a weapon that haunts the player in every
// location and never attacks. Its row (creature_kinds.cpp) gives its 3 to 4 hit points, its 100-unit
// legs, its step of anSpeed x scale, no flash and no cry, and the Phantom Soul it leaves even burnt;
// it leaves beyond 710 like any creature.
//
// The step, after the death-and-removal check, shows the toast "Phantom" while the player is within
// 45 in 3D and eases the pose with anSpeed as the gait drive. User event 1 turns the model to the
// heading and draws it while vis is 1, runs the body step, then: within 50 it flees (goWait 10, any
// wait cut short); a wait stands (goWait 200); otherwise the cell probe and a step toward the target,
// and, not fleeing, beyond 80 the roaming legs (a new leg at the target or on time-out with a wait of
// 50 to 80 and the speed at rest, else speed = (7 - speed) / 5), within 80 the stare (the blue flash,
// facing the player, a wait of 50 to 80); fleeing, past 150 the flight ends after this call, the first
// flight drops one material, and the target lies 100 straight away from the player with speed =
// (15 - speed) / 5.
#include "story/villagers.h"

struct Stalker : Humanoid {
  int raway = 0;    // 1 while fleeing
  int bonused = 0;  // 1 once the flight's gift was dropped

  void create() override;
  void step() override;
  void user_event(int n) override;
  void draw_gui() override {}
  // The behaviour after the body step alone.
  void haunt();
};

void register_stalker();
