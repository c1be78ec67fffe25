// The table of the built creature kinds: one row of constants per kind.
#include <algorithm>
#include <vector>

#include "creatures/biters.h"
#include "creatures/crabs.h"
#include "creatures/dinosaurs.h"
#include "creatures/dragons.h"
#include "creatures/farm_animals.h"
#include "creatures/creature.h"
#include "creatures/retaliators.h"
#include "models/creature_skins.h"

namespace {

constexpr eng::PfSettings kPfElephant{1, 1, 1, false};
// The stem is joined to a call number from 1, so this covers sfxFox1 to sfxFox4. The count has to
// match the group that creature_sounds registers: a count of 5 would name a sound that list does
// not hold.
constexpr SoundSeries kFoxCalls{"sfxFox", 4};
// The false takes the name whole, with no number added; otherwise this would ask for sfxFox11.
constexpr SoundSeries kFoxHurt{"sfxFox1", 1, false};
constexpr SoundSeries kHorseCalls{"sfxHorse", 4};
// Covers sfxCrab1 and sfxCrab2, which the spider rows below also use as bite and hurt sound, so a
// change to either recipe is heard in both roles.
constexpr SoundSeries kCrabCalls{"sfxCrab", 2};
constexpr SoundSeries kCrabHurt{"sfxCrab2", 1, false};
// Both images are equal, so a choice between them gives 51 either way. The other single-image
// drops in the rows below are written the same way.
constexpr CreatureDrop kBearPaw{.images = {51, 51}, .count_lo = 1, .count_hi = 4};
constexpr double kCallTimer = 80;      // zSfx at creation of the retaliators and the crabs
// The 2.5 makes this a floating-point division, giving 0.4. At the humanoids' scale of 1.5 a step
// is therefore 0.6 of anSpeed.
constexpr double kHumanoidStep = 1 / 2.5;  // step length anSpeed * scale / 2.5
constexpr SoundSeries kVillagerCries{"sfxVillager", 8};
constexpr CreatureDrop kMaterial{.images = {1, 9}, .span = true};

// The biome enemies (biome_enemies.h): stepped, the probe on spd, no anger, an ambient call.
constexpr CreatureKind enemy(int kind, int hp_lo, int hp_hi, SoundSeries calls) {
  // Designated initialisers must keep the order in which CreatureKind declares its members, here
  // and in the rows below. Members left out, such as skins and behave, take the struct's defaults.
  // probe_speed is a pointer to member: it names which field of the creature to read, so it holds
  // no speed itself.
  return {.kind = kind, .scale = 1, .hp_lo = hp_lo, .hp_hi = hp_hi, .pow = 7, .call_after = 100, .calls = calls,
          .calm_in_creative = false, .stepped = true, .probe_speed = &Creature::spd};
}
constexpr SoundSeries kEnemyCalls{"sfxHurt", 6};

// The humanoids on the creature body (villagers.h): their own class adds the look and the swing.
constexpr CreatureKind humanoid(int kind, int hp_lo, int hp_hi, double chase_range, SoundSeries hurt,
                                CreatureDrop drop, bool stays, int story_flag) {
  // chase_range ends up in notice_range, while the speeds and bite_range are shared, so a change
  // here reaches villagers, bandits and boss alike. Equal hit point bounds, as in the boss row
  // with 70 and 70, leave a single possible value.
  return {.kind = kind, .scale = 1.5, .hp_lo = hp_lo, .hp_hi = hp_hi, .pow = 6, .step_per_scale = kHumanoidStep,
          .wander_speed = 1.5, .chase_speed = 2.5, .bite_range = 30, .notice_range = chase_range, .hurt = hurt,
          .drop = drop, .calm_in_creative = true, .stays = stays, .story_flag = story_flag};
}

// The retaliators share everything but skin, calls, hurt sound and drop.
constexpr CreatureKind retaliator(int kind, std::array<int, 3> skins, SoundSeries calls, SoundSeries hurt,
                                  CreatureDrop drop) {
  // skins has three elements, so a row that passes two leaves the third at 0. The call timer
  // starts at 80 against a call_after of 100; weigh the two together when changing either.
  return {.kind = kind, .skins = skins, .scale = 1, .hp_lo = 2, .hp_hi = 5, .pow = 4, .wander_speed = 1.5,
          .chase_speed = 3, .bite_range = 20, .call_after = 100, .call_timer = kCallTimer, .calls = calls,
          .hurt = hurt, .bite_sound = "sfxWolfRoar", .drop = drop, .behave = retaliator_behaviour};
}

// Keep a kind number to one row across this table and the farm, dinosaur and dragon ones.
// creature_kind stops at the first match, so it would never return a later duplicate, though
// creature_kinds would still list it.
const CreatureKind kKinds[] = {
    // The meat-lured biters.
    {.kind = o_bear, .skins = {kSkinBear, kSkinBearBrown}, .scale = 1.5, .hp_lo = 8, .hp_hi = 15, .pow = 6,
     .step_per_scale = kBearStep, .call_after = 100, .calls = kBearCalls, .hurt = kBearHurt,
     .bite_sound = "sfxBearKick1", .drop = kBearPaw, .behave = biter_behaviour},
    {.kind = o_phantombear, .skins = {kSkinPhantomBear, kSkinPhantomBear}, .scale = 1.5, .hp_lo = 8,
     .hp_hi = 15, .pow = 6, .step_per_scale = kBearStep, .call_after = 100, .calls = kBearCalls,
     .hurt = kBearHurt, .bite_sound = "sfxBearKick1", .drop = kBearPaw, .behave = biter_behaviour},
    {.kind = o_elephant, .skins = {kSkinElephant, kSkinElephantOld}, .scale = 1.5, .hp_lo = 25, .hp_hi = 60,
     .pow = 6, .pf = kPfElephant, .step_per_scale = kBearStep, .wander_speed = 2.5, .chase_speed = 4,
     .bite_range = 40, .call_after = 30, .calls = kBearCalls, .hurt = kBearHurt, .bite_sound = "sfxBearKick1",
     .drop = {.images = {60, 61}, .count_lo = 1, .count_hi = 2}, .behave = biter_behaviour, .outline = 2.5},
    {.kind = o_wolf, .skins = {kSkinWolf, kSkinWolf}, .scale = 1, .hp_lo = 3, .hp_hi = 6, .pow = 4,
     .hurt = {"sfxWolfScrm", 1, false}, .bite_sound = "sfxBearKick1",
     .drop = {.images = {28, 28}, .count_lo = 1, .count_hi = 2}, .behave = biter_behaviour},
    // The retaliators.
    retaliator(o_fox, {kSkinFox, kSkinFox}, kFoxCalls, kFoxHurt, {.images = {50, 50}}),
    retaliator(o_tiger, {kSkinTiger, kSkinTigerWhite}, kFoxCalls, kFoxHurt, {.images = {62, 62}}),
    retaliator(o_deer, {kSkinDeer, kSkinDeer}, kFoxCalls, kFoxHurt, {.images = {63, 63}, .count_hi = 2}),
    retaliator(o_horse, {kSkinFox, kSkinFox}, kHorseCalls, {"sfxHorse1", 1, false},
               {.images = {52, 52}, .count_hi = 4}),
    // The crab and the mine spider.
    {.kind = o_spider, .skins = {kSkinCrab, kSkinCrab}, .scale = 1, .hp_lo = 2, .hp_hi = 7, .pow = 2,
     .step_per_scale = 0, .wander_speed = 1, .chase_speed = 2, .bite_range = 20, .call_after = 100,
     .call_timer = kCallTimer, .calls = kCrabCalls, .hurt = kCrabHurt, .bite_sound = "sfxCrab1",
     .drop = {.images = {11, 11}, .wins = 7, .odds = 11}, .behave = crab_behaviour, .setup = crab_setup,
     .calm_in_creative = false, .grunts = false},
    {.kind = o_spider_mine, .skins = {kSkinSpider, kSkinSpider}, .scale = 2, .hp_lo = 20, .hp_hi = 30, .pow = 6,
     .step_per_scale = 0, .wander_speed = 1, .chase_speed = 2, .bite_range = 20, .call_after = 100,
     .call_timer = kCallTimer, .calls = kCrabCalls, .hurt = kCrabHurt, .bite_sound = "sfxCrab1",
     .drop = {.when_burnt = true, .object = obj_book}, .behave = mine_spider_behaviour,
     .calm_in_creative = false, .grunts = false, .stays = true, .post = {1994, 552, 199},
     .toast = "Mine Big Spider", .story_flag = 6},
    // The biome enemies.
    enemy(o_forester, 5, 15, kEnemyCalls),
    enemy(o_test_hell, 10, 25, kEnemyCalls),
    enemy(o_golem, 5, 15, kEnemyCalls),
    enemy(o_enemy_archer, 5, 15, {"sfxArcher", 3}),
    // Villagers, winter bandits and their boss.
    humanoid(o_mob_enemy, 10, 25, 150, kVillagerCries, kMaterial, false, -1),
    humanoid(o_mob_bandit_winter, 10, 25, 500, kBearHurt, kMaterial, false, -1),
    humanoid(o_bandir_winter, 70, 70, 500, kBearHurt, {.when_burnt = true, .object = obj_ring}, true, 0),
};

const std::vector<CreatureKind>& all_kinds() {
  // Built on the first call, and the language guarantees that this happens once even with several
  // threads. The vector is const and static, so it never reallocates, and pointers and spans into
  // it stay valid until the program shuts down.
  static const std::vector<CreatureKind> all = [] {
    std::vector<CreatureKind> v(std::begin(kKinds), std::end(kKinds));
    // insert copies the rows, so a row handed out later is not the object in the table it came
    // from. Compare kinds by number, not by address.
    for (std::span<const CreatureKind> more : {farm_kinds(), dinosaur_kinds(), dragon_kinds()}) v.insert(v.end(), more.begin(), more.end());
    return v;
  }();
  return all;
}

}  // namespace

std::span<const CreatureKind> creature_kinds() { return all_kinds(); }

// Null means the number has no row in any of the joined tables, so test the result before use. The
// search is linear; the returned pointer may be kept instead of looking the kind up again.
const CreatureKind* creature_kind(int kind) {
  const std::vector<CreatureKind>& all = all_kinds();
  const auto it = std::ranges::find(all, kind, &CreatureKind::kind);
  return it == all.end() ? nullptr : &*it;
}
