#pragma once
// The humanoid people on the creature body: villagers (o_mob_enemy), winter bandits
// (o_mob_bandit_winter) and their boss (o_bandir_winter), and the anchored variant the story people
// build on. Their constants are rows of the creature table (creature_kinds.cpp); the chase range is
// the row's notice_range, the blow its pow.
//
// The step runs the creature's death-and-removal check, then the pose easing (also while paused; no
// limb angle moves more than max_change a step). User event 1 (world pass, unpaused) turns the model
// to the heading, draws DrawNPC while vis is 1 with the hit flash (where the row shows one), clears
// anger in creative mode or while the Froster Ring is held (global.Invisible), runs the body step and
// then the behaviour: waits stand still; otherwise the probe (user event 2), then within the chase
// range with meat held or anger an approach beyond 30 and the sword swing within it (the first blow
// on the 18th frame in reach, then every 16, on the nearest o_our member), else the roam: 40-unit
// wander legs.
//
// The GUI event runs the prompt only while calm and visible (the bandit has none): within 35 in 3D
// the point (x, y, z + 6) is projected into the player's slots ix, iy, _canTalk is 1 and the toast,
// if the kind has one, is written every frame; scaleT eases up by thirds while in range and down by
// fifths outside. The villager's form is two face buttons at P +- 100 scr_scale (radius 60): a
// release inside one opens barter (left) or talk (right) wherever the press began. The boss's is the
// one-button "TAP#to#BARTER" of the stations (press and release inside). Opening sets pause,
// objRotate, workMode 12, the page and Telect. Everything is drawn at alpha scaleT - pauseA.
//
// The bandit boss never leaves: while the player is within 500 in the plane, unpaused, and o_other
// has fewer than 5 members it makes a bandit 300 to 400 away each step. Its death drops the Froster
// Ring even when burnt and writes story flag 0 ("anim0") at once.
#include <string>

#include "creatures/creature.h"
#include "items/tap_prompt.h"
#include "models/humanoid.h"
#include "story/trader_fields.h"

struct Humanoid : Creature, HumanoidFields, PromptFields, TraderFields {
  using Creature::zheight;
  using eng::Instance::direction;
  using ModelFields::scale;

  std::string name;  // the toast while in talk range; empty: none
  int rotAct = 0;    // 0 idle, 1 raising, 2 striking
  double dist = 0;   // last 3D distance to the player the prompt measured
  int ix = 0, iy = 0;

  void create() override;
  void step() override;
  void user_event(int n) override;
  void draw_gui() override;

  // Parts of the frame, callable alone.
  void pose_ease();
  virtual void calm_rule();
  void behaviour();
  // The walk when the chase rule does not hold: the 40-unit wander legs.
  virtual void roam();
  void strike();
  // DrawNPC in the skin with the culling off, in the hit flash when the row flashes.
  void draw_body();
  // The talk-range part of the prompt: dist, ix, iy, the projection, _canTalk and the toast.
  void prompt_near();
};

// The anchored variant the story people build on (the Dragontamer, the sailors, the King and the
// Princess; each kind's class adds its own rules). Its look is one row of the anchored table
// (villagers.cpp): the skin (one of several for the sailors), the sword, the model size and lift, and
// whether the kind is invulnerable. Creation keeps the start point and walkp 0; the row never
// removes it by distance. Only creative mode calms it (the Froster Ring is not consulted here). An
// invulnerable kind is back at hp 100 and calm at every user event 1, before the rest of it, so a
// hit only flashes, knocks up and makes it cry out.
//
// The anchored walk takes the wander's place: a step toward the walk target, then, while not
// talkable, at the target (within 5) or on time-out a new leg: two legs of 40 units in a random
// direction (walkp counting them), then the start point, each with a wait of 50 to 80; talkable
// (the GUI frame's _canTalk) and farther than 20 (its dist) it heads for the player without waiting;
// talkable within 20 it stands. The speed eases a fifth of the way to the wander speed while it walks
// and goWait falls by 1 each call. The probe (user event 2) is the body-centred one: standing, on
// levels 0 to cz - 3 and moving faster than 0.01, it jumps when any of the cells 8 units ahead,
// behind or to either side at its own level is solid.
struct AnchoredHumanoid : Humanoid {
  double startX = 0, startY = 0;
  int walkp = 0;  // legs walked since the start point

  void create() override;
  void user_event(int n) override;
  void calm_rule() override;
  void roam() override;
  void body_probe();
};

// The skin a story person of `kind` is made in (the first of several), -1 for another kind.
int anchored_skin(int kind);

// The sword swing every humanoid fighter shares. At rest while approaching: rotAct 0, rotKick easing
// a fifth of the way to 0. Within reach, one frame: 0 -> 1; 1 raises toward 130 by thirds, above 125
// -> 2; 2 strikes toward 10 by thirds, below 15 the blow lands (true) and back to 1.
void sword_rest(int& rotAct, double& rotKick);
bool sword_swing(int& rotAct, double& rotKick);
// A blow of `pow` on `target`: the player loses pow less the armour percentage, flashes (bloomA 1)
// and cries, with the sword's sound; another creature loses 1 hit point, its grunt timer is set to 2
// and, when `wakes`, its wait ends.
void sword_blow(eng::Instance& target, double pow, bool wakes);

// Makes the eight villager cries and the sword's blow; registers the three kinds (before the
// creature table's registration, which then leaves them alone).
void register_villagers();
