// The table of the built creature kinds: one row of constants per kind.
#include <algorithm>

#include "creatures/biters.h"
#include "creatures/creature.h"
#include "models/creature_skins.h"

namespace {

constexpr eng::PfSettings kPfAnimal{15, 3, 10, false};
constexpr eng::PfSettings kPfElephant{1, 1, 1, false};
constexpr double kLure = 150;
constexpr SoundSeries kBearCalls{"sfxBear", 5};
constexpr SoundSeries kBearHurt{"sfxBear1", 1, false};
constexpr SoundSeries kWolfHurt{"sfxWolfScrm", 1, false};
constexpr SoundSeries kSilent{};
constexpr CreatureDrop kBearPaw{{51, 51}, 1, 4};
constexpr CreatureDrop kElephantDrop{{60, 61}, 1, 2};
constexpr CreatureDrop kWhiteLeather{{28, 28}, 1, 2};

const CreatureKind kKinds[] = {
    // kind, skins, scale, hp, pow, pf, step/scale, wander, chase, bite, lure, calls after, calls, hurt,
    // drop, behaviour, outline
    {o_bear, {kSkinBear, kSkinBearBrown}, 1.5, 8, 15, 6, kPfAnimal, 1 / 1.5, 1.5, 2.5, 30, kLure, 100,
     kBearCalls, kBearHurt, kBearPaw, biter_behaviour},
    {o_phantombear, {kSkinPhantomBear, kSkinPhantomBear}, 1.5, 8, 15, 6, kPfAnimal, 1 / 1.5, 1.5, 2.5, 30,
     kLure, 100, kBearCalls, kBearHurt, kBearPaw, biter_behaviour},
    {o_elephant, {kSkinElephant, kSkinElephantOld}, 1.5, 25, 60, 6, kPfElephant, 1 / 1.5, 2.5, 4, 40, kLure,
     30, kBearCalls, kBearHurt, kElephantDrop, biter_behaviour, 2.5},
    {o_wolf, {kSkinWolf, kSkinWolf}, 1, 3, 6, 4, kPfAnimal, 1, 1.5, 2.5, 30, kLure, 0, kSilent, kWolfHurt,
     kWhiteLeather, biter_behaviour},
};

}  // namespace

std::span<const CreatureKind> creature_kinds() { return kKinds; }

const CreatureKind* creature_kind(int kind) {
  const auto* it = std::ranges::find(kKinds, kind, &CreatureKind::kind);
  return it == std::end(kKinds) ? nullptr : it;
}
