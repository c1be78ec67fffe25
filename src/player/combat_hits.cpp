/*
 * Turns a blow into the fields behind the player's screen effects and takes a shot's damage off
 * global.Health.
 */
#include "player/combat_hits.h"

#include "engine/audio.h"
#include "engine/random.h"
#include "global.h"

namespace {
constexpr double kBloodMargin = 100;
}  // namespace

void show_target_bar(ObjPlayer& p, const CreatureFields& c) {
  global.objkickHP = c.hp;
  global.objkickHPmax = c.hpmax;
  p.hBar = kTargetBarFrames;
  p.hHP = global.objkickHPmax > 0 ? global.objkickHP * 100 / global.objkickHPmax : 0;
}

void blood_splash(ObjPlayer& p) {
  // std::max keeps the range from turning over on a small view: at a width of 150 both bounds are
  // 100.
  p.bldX = eng::random_range(kBloodMargin, std::max(kBloodMargin, p.screenw - kBloodMargin));
  p.bldY = eng::random_range(kBloodMargin, std::max(kBloodMargin, p.screenh - kBloodMargin));
  p.bldScale = 1;
  p.bldAlpha = 1;
}

void hurt_player(ObjPlayer& p, double power) {
  play_one_of(kSndPainFirst, kSndPains);
  // Armor is a percentage: 25 turns a power of 8 into a loss of 6.
  global.Health -= power * (1 - global.Armor / 100);
  p.bloomA = 1;
}
