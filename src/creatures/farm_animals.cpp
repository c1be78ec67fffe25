/*
 * Describes the farm animals as rows whose function pointers lead back here: farm_behaviour picks
 * the movement, farm_reward the drops, wool_step and shearing_drop handle the sheep's wool. A
 * lured animal comes to the player, and its bite frame becomes a nibble, which counts toward a
 * young and eats the wheat. The texture carries the wool state: wool_step sets it and farm_reward
 * reads it.
 */
#include "creatures/farm_animals.h"

#include "creatures/biters.h"
#include "items/item_ref.h"
#include "models/creature_skins.h"
#include "player/obj_player.h"

namespace {

constexpr int kImgWheat = 36;
constexpr double kLureRange = 100, kNibbleRange = 20;
constexpr double kLoveBreeds = 5;   // love above it makes a young
constexpr double kYoungRise = 15;   // a young starts this far above its parent
constexpr double kWoolBack = 3;     // shear strokes from which the sheep is shorn
// Taken off per wool_step call while shorn: a sheep at 4 strokes needs about 1000 calls to fall
// below 3.
constexpr double kWoolGrowth = 0.001;
constexpr int kCallTimer = 80;

// What is farm-only in a row: the breeding size and the young's scale.
struct Breeding {
  int kind;
  double above, young;
};
// A young's scale lies under its kind's limit, so it must grow before it can breed; a chicken's
// row scale of 0.4 is just over its 0.39.
constexpr Breeding kBreeding[] = {
    {o_cow, 0.9, 0.35}, {o_chicken, 0.39, 0.2}, {o_penguin, 0.39, 0.2}, {o_pig, 0.9, 0.35}, {o_sheep, 0.9, 0.35},
};

// Null for a kind that does not breed; nibble then just feeds it.
const Breeding* breeding_of(int kind) {
  for (const Breeding& b : kBreeding)
    if (b.kind == kind) return &b;
  return nullptr;
}

// The cooked drops; the cow's leather when its beef's chance fails.
struct BurntDrop {
  int kind;
  CreatureDrop drop;
};
constexpr BurntDrop kBurnt[] = {
    {o_cow, {.images = {23, 23}, .count_lo = 3, .count_hi = 4}},
    {o_pig, {.images = {25, 25}, .count_lo = 2, .count_hi = 3}},
};
constexpr CreatureDrop kLeather{.images = {26, 26}};
constexpr CreatureDrop kShornWool{.images = {27, 27}, .count_lo = 3, .count_hi = 4};

void farm_reward(Creature& c) {
  // A burnt kind without an entry leaves nothing, as the return keeps the raw drops out.
  if (c.fired == 1) {
    for (const BurntDrop& b : kBurnt)
      if (b.kind == c.kind()) c.drop_loot(b.drop);
    return;
  }
  if (c.kind() == o_sheep && c.texture != kSkinSheepWoolly) return;
  // drop_loot answers false when the chance fails; the cow's row wins 3 in 6, so leather falls in
  // about half the cases.
  if (!c.drop_loot(c.row->drop) && c.kind() == o_cow) c.drop_loot(kLeather);
}

void shearing_drop(Creature& c) { c.drop_loot(kShornWool); }

// The stroke count doubles as the regrowth clock, so the coat returns without a separate timer.
void wool_step(Creature& c) {
  if (c.shaved < kWoolBack) {
    c.texture = kSkinSheepWoolly;
  } else {
    c.shaved -= kWoolGrowth;
    c.texture = kSkinSheepShorn;
  }
}

bool holds_wheat(const ObjPlayer& p) {
  const std::size_t cell = selected_hotbar_cell(p);
  return p.uSpr[cell] == kSheetItems && p.uImg[cell] == kImgWheat && p.uCnt[cell] > 0;
}

constexpr SoundSeries kCowCalls{"sfxCow", 8};
constexpr SoundSeries kChickenCalls{"sfxChicken", 6};
constexpr int kPigWeights[] = {1, 2, 1, 1};
constexpr SoundSeries kPigCalls{"sfxPig", 4, true, kPigWeights};
constexpr SoundSeries kBleats{"sfxSheep", 5};

// lured comes before wander but fills chase_speed, so the cow's 1.5, 1 means following at 1.5 and
// strolling at 1.
constexpr CreatureKind farm_row(int kind, int skin, double scale, int hp_lo, int hp_hi, double step,
                                double lured, double wander, SoundSeries calls, const char* hurt,
                                CreatureDrop drop) {
  return {.kind = kind, .skins = {skin, skin}, .scale = scale, .hp_lo = hp_lo, .hp_hi = hp_hi,
          .step_per_scale = step, .wander_speed = wander, .chase_speed = lured, .bite_range = kNibbleRange,
          .notice_range = kLureRange, .call_after = 100, .call_timer = kCallTimer, .calls = calls,
          .hurt = {hurt, 1, false}, .drop = drop, .behave = farm_behaviour, .reward = farm_reward, .calm_in_creative = false};
}

constexpr CreatureKind cow_row() {
  CreatureKind r = farm_row(o_cow, kSkinCow, 1, 3, 4, 1, 1.5, 1, kCowCalls, "sfxCow6",
                            {.images = {22, 22}, .count_lo = 3, .count_hi = 4, .wins = 3, .odds = 6});
  r.call_after = 500;
  r.call_reset = 300;
  r.call_alone = true;
  return r;
}

constexpr CreatureKind sheep_row() {
  CreatureKind r = farm_row(o_sheep, kSkinSheepWoolly, 1, 2, 3, 1, 1.5, 1, kBleats, "sfxSheep5", {.images = {27, 27}});
  r.before_draw = wool_step;
  r.shorn = shearing_drop;
  return r;
}

const CreatureKind kFarmKinds[] = {
    cow_row(),
    farm_row(o_chicken, kSkinChicken, 0.4, 1, 2, 0, 1, 0.75, kChickenCalls, "sfxChickenKill",
             {.images = {30, 37}, .count_lo = 2, .count_hi = 4}),
    farm_row(o_penguin, kSkinPenguin, 0.4, 1, 2, 0, 1, 0.75, kChickenCalls, "sfxChickenKill",
             {.images = {30, 30}, .count_lo = 2, .count_hi = 4}),
    farm_row(o_pig, kSkinPig, 1, 1, 2, 1, 1, 0.75, kPigCalls, "sfxPig1", {.images = {24, 24}, .count_lo = 1, .count_hi = 2}),
    sheep_row(),
};

}  // namespace

std::span<const CreatureKind> farm_kinds() { return kFarmKinds; }

void nibble(Creature& c, ObjPlayer& p) {
  const Breeding* b = breeding_of(c.kind());
  if (b && c.scale > b->above) {
    c.love += 1;
    // The test is strict, so from 0 the sixth counted nibble makes the young; love returns to 0
    // even if creation fails.
    if (c.love > kLoveBreeds) {
      if (auto* young = eng::create_as<Creature>(c.kind(), c.x, c.y)) {
        // Scale and height are set after creation so that they replace the values it gave.
        young->scale = b->young;
        young->z = c.z + kYoungRise;
      }
      c.love = 0;
    }
  }
  // Outside the breeding test, so an animal too small to breed still eats.
  eat_from_hand(c, p);
}

void farm_behaviour(Creature& c) {
  double d = 0;
  ObjPlayer* p = behaviour_start(c, d);
  if (!p) return;
  // The two limits differ at the edge: at exactly 100 the animal wanders, at exactly 20 it
  // nibbles.
  if (d >= c.row->notice_range || !holds_wheat(*p)) return wander_leg(c);
  engage_ease(c);
  if (d > c.row->bite_range) return chase_leg(c, *p);
  if (bite_cycle(c, *p, false, false, false)) nibble(c, *p);
}
