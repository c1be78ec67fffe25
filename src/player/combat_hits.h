#pragma once
// What a blow does to the player's screen and to the player: the target bar of a struck creature,
// the blood splash of a melee hit, and a shot's hurt (one of the pain sounds, the health loss less
// the armour's share, the red flash). Also the height windows of the hit rules: both bounds
// exclusive, of the striking object's z less the target's.
#include "creatures/creature_fields.h"
#include "player/obj_player.h"

inline constexpr int kSndPainFirst = 72, kSndPains = 2;
inline constexpr double kTargetBarFrames = 30;
// The creatures arrows and blows strike by number, besides the crossbowman.
inline constexpr int kNumberedBosses[] = {o_test_hell, o_yeti, o_golem, o_golem_boss, o_forester_boss, o_witch};

struct HeightWindow {
  double lo, hi;
  bool holds(double striker_z, double target_z) const {
    const double d = striker_z - target_z;
    return d > lo && d < hi;
  }
};

// global.objkickHP and objkickHPmax from the creature, hBar 30 and hHP the percent left (0 for a
// creature without a positive hpmax).
void show_target_bar(ObjPlayer& p, const CreatureFields& c);
// A random point at least 100 pixels inside the view, scale 1, alpha 1.
void blood_splash(ObjPlayer& p);
// A shot of power `power` strikes the player.
void hurt_player(ObjPlayer& p, double power);
