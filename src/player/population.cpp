/*
 * Keeps creatures around the player and puts distant instances to rest. populate walks a table of
 * rules, and a rule that passes its place, height and cap tests creates one creature on a ring
 * around the player. The rules run in table order and count afresh, so a later rule sees what an
 * earlier one has just created. deactivate_far is separate: it works on a square around the player
 * and then wakes the listed kinds again.
 */
#include "player/population.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/mathx.h"
#include "engine/random.h"
#include "global.h"
#include "kinds.h"

namespace {

enum class Where { Forest, Frozenland, Lands, Hell, Everywhere };
enum class Height { Any, High, Low };  // player z at or above 92, or below it

struct SpawnRule {
  Where where;
  bool needs_animals;  // the slot's animals option must be 1
  Height height;
  // Unused entries are zero-filled. The animals rule fills all 12 and so has no end mark, which is
  // why populate also checks the size.
  std::array<int, 12> kinds;  // chosen with equal chance; 0 ends the list
  // May be wider than the kinds created: the Frozenland rule makes foresters or golems but counts
  // the whole o_other family.
  int cap_kind;               // kind or family counted
  int cap;                    // created while fewer than this exist
};

constexpr SpawnRule kSpawnRules[] = {
    {Where::Forest, false, Height::Any, {o_mob_enemy}, o_mob_enemy, 3},
    {Where::Forest, false, Height::Any, {o_forester}, o_forester, 1},
    {Where::Frozenland, false, Height::Any, {o_forester, o_golem}, o_other, 3},
    {Where::Lands, true, Height::High,
     {o_pig, o_sheep, o_cow, o_chicken, o_fox, o_horse, o_bear, o_wolf, o_elephant, o_penguin, o_deer, o_tiger},
     o_animal, 6},
    {Where::Lands, true, Height::Low, {o_spider}, o_spider, 5},
    {Where::Hell, false, Height::Any, {o_spider}, o_spider, 10},
    {Where::Everywhere, false, Height::Any, {o_her}, o_her, 1},
};

constexpr double kHighGround = 92;
constexpr double kNear = 600, kFar = 700;

bool place_holds(Where w) {
  // The arena overrides the stored location, so the land rules are off there even when loc is 0 or
  // 1.
  const bool hell = global.bossLoc == 1;
  const int loc = global.winiLoc[global.slot()];
  switch (w) {
    case Where::Forest: return !hell && loc == 0;
    case Where::Frozenland: return !hell && loc == 1;
    case Where::Lands: return !hell && (loc == 0 || loc == 1);
    case Where::Hell: return hell;
    case Where::Everywhere: return true;
  }
  return false;
}

// Kinds that go on acting outside the square. New creatures appear 600 units or more away, so a
// kind missing here could be put to rest soon after its creation.
constexpr int kAlwaysActive[] = {
    obj_player,     o_blur,           o_Analog_2,          obj_world,       obj_phantom,        o_fireball_enemy_her,
    obj_firexp,     obj_icexp,        o_arrow_enemy,       o_arrow,         o_fireball,         o_iceball,
    o_turnball,     o_weapon,         o_trex,              o_velociraptor,  o_triceratops,      o_stegosaurus,
    o_pterodactyl,  o_wolf,           o_fox,               o_tiger,         o_horse,            o_elephant,
    o_penguin,      o_deer,           o_bear,              o_phantombear,   o_chicken,          o_pig,
    o_cow,          o_sheep,          o_spider,            o_spider_mine,   o_blockitem,        o_blockitem_drop,
    o_her,          o_fire,           o_water,             o_forester,      o_golem,            o_forester_boss,
    o_yeti,         o_golem_boss,     o_witch,             o_fire_mob,      o_jacky,            o_bandir_winter,
    o_king,         o_princess,       o_mob_bandit_winter, o_dragon_travel, o_dragon_froster,   o_dragon_prison,
    o_dragon_hell,  o_mob_enemy,      o_test_hell,         o_enemy_archer,  snow_2d,            o_bed_part,
    o_cauldron,     o_chest,
};
// Adding or removing a kind means changing this number too.
static_assert(std::size(kAlwaysActive) == 62);

}  // namespace

std::span<const int> always_active_kinds() { return kAlwaysActive; }

void populate(double px, double py, double pz) {
  const size_t slot = global.slot();
  for (const SpawnRule& r : kSpawnRules) {
    if (!place_holds(r.where)) continue;
    if (r.needs_animals && global.winiAnimals[slot] != 1) continue;
    // A height of exactly 92 counts as high, so at one height just one of the animal and
    // low-ground spider rules can pass.
    if (r.height == Height::High && pz < kHighGround) continue;
    if (r.height == Height::Low && pz >= kHighGround) continue;
    // One creature per rule and step: an empty land needs at least six steps to reach six animals.
    if (eng::count(r.cap_kind) >= r.cap) continue;
    int n = 0;
    while (n < static_cast<int>(r.kinds.size()) && r.kinds[static_cast<size_t>(n)] != 0) ++n;
    // The highest index is n - 1; a rule with a single kind takes index 0 without drawing a
    // number.
    const int kind = r.kinds[static_cast<size_t>(n > 1 ? eng::rng().irandom(n - 1) : 0)];
    const double theta = eng::rng().random(360);
    // The two radii are drawn separately, yet the distance stays within 600 to 700: angle 0 uses
    // r1 alone, angle 90 uses r2 alone.
    const double r1 = eng::rng().random_range(kNear, kFar), r2 = eng::rng().random_range(kNear, kFar);
    eng::create(kind, px + r1 * eng::dcos(theta), py - r2 * eng::dsin(theta));
  }
}

void deactivate_far(const eng::Instance& player, double half_side) {
  // Everything wakes first, so instances the player has come near again return. The square then
  // rests the others, and the listed kinds must be woken last or the square would undo it.
  eng::activate_all();
  eng::deactivate_outside(player.x - half_side, player.y - half_side, player.x + half_side, player.y + half_side,
                          &player);
  // Kinds that are not registered are skipped.
  for (int k : kAlwaysActive)
    if (eng::kind_exists(k)) eng::activate_kind(k);
}
