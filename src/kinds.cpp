#include "kinds.h"

#include <algorithm>
#include <cmath>

#include "creatures/creature_fields.h"
#include "world/world_queries.h"

namespace {

using P = KindPlacement;
// The rule decides what a row's last number means. Here it is not used, and z stays as the creator
// left it.
constexpr P kGiven = P::Given;
// The last number is added to the height of the column the object stands on; most animals use 30,
// o_spider 70.
constexpr P kColumn = P::OnColumn;
// The last number is z itself, whatever the ground below: o_spider_mine starts at 199 and
// o_dragon_hell at 440.
constexpr P kFixed = P::Fixed;

// Families first, so every member's parents exist when it is registered.
constexpr KindEntry kKinds[] = {
    {o_char, "o_char", true, {0, 0}, kGiven, 0},
    {o_our, "o_our", true, {0, 0}, kGiven, 0},
    {o_creature, "o_creature", true, {0, 0}, kGiven, 0},
    {o_other, "o_other", true, {0, 0}, kGiven, 0},
    {o_animal, "o_animal", true, {0, 0}, kGiven, 0},
    {o_furn, "o_furn", true, {0, 0}, kGiven, 0},
    {o_dinosaur, "o_dinosaur", true, {0, 0}, kGiven, 0},

    {obj_player, "obj_player", false, {o_our, o_creature}, kGiven, 0},
    {obj_world, "obj_world", false, {0, 0}, kGiven, 0},
    {o_Analog_2, "o_Analog_2", false, {0, 0}, kGiven, 0},
    {o_weapon, "o_weapon", false, {0, 0}, kGiven, 0},
    {o_kick, "o_kick", false, {0, 0}, kGiven, 0},
    {o_arrow, "o_arrow", false, {0, 0}, kGiven, 0},
    {o_arrow_enemy, "o_arrow_enemy", false, {0, 0}, kGiven, 0},
    {o_fireball_enemy_her, "o_fireball_enemy_her", false, {0, 0}, kGiven, 0},
    {o_fireball, "o_fireball", false, {0, 0}, kGiven, 0},
    {o_iceball, "o_iceball", false, {0, 0}, kGiven, 0},
    {o_turnball, "o_turnball", false, {0, 0}, kGiven, 0},
    {o_fireball_enemy, "o_fireball_enemy", false, {0, 0}, kGiven, 0},
    {obj_firexp, "obj_firexp", false, {0, 0}, kGiven, 0},
    {obj_icexp, "obj_icexp", false, {0, 0}, kGiven, 0},
    {o_blur, "o_blur", false, {0, 0}, kGiven, 0},
    {o_rad, "o_rad", false, {0, 0}, kGiven, 0},
    {snow_2d, "snow_2d", false, {0, 0}, kGiven, 0},

    {o_bear, "o_bear", false, {o_animal, 0}, kColumn, 30},
    {o_phantombear, "o_phantombear", false, {o_animal, 0}, kColumn, 30},
    {o_elephant, "o_elephant", false, {o_animal, 0}, kColumn, 30},
    {o_wolf, "o_wolf", false, {o_animal, 0}, kColumn, 30},
    {o_fox, "o_fox", false, {o_animal, 0}, kColumn, 30},
    {o_tiger, "o_tiger", false, {o_animal, 0}, kColumn, 30},
    {o_deer, "o_deer", false, {o_animal, 0}, kColumn, 30},
    {o_horse, "o_horse", false, {o_animal, 0}, kColumn, 30},
    {o_pig, "o_pig", false, {o_animal, 0}, kColumn, 30},
    {o_sheep, "o_sheep", false, {o_animal, 0}, kColumn, 30},
    {o_cow, "o_cow", false, {o_animal, 0}, kColumn, 30},
    {o_chicken, "o_chicken", false, {o_animal, 0}, kColumn, 30},
    {o_penguin, "o_penguin", false, {o_animal, 0}, kColumn, 30},
    {o_spider, "o_spider", false, {o_animal, 0}, kColumn, 70},
    {o_spider_mine, "o_spider_mine", false, {o_animal, 0}, kFixed, 199},

    {o_fire, "o_fire", false, {0, 0}, kGiven, 0},
    {o_water, "o_water", false, {0, 0}, kGiven, 0},
    {o_fire_mob, "o_fire_mob", false, {0, 0}, kGiven, 0},

    {o_trex, "o_trex", false, {o_dinosaur, 0}, kColumn, 30},
    {o_velociraptor, "o_velociraptor", false, {o_dinosaur, 0}, kColumn, 30},
    {o_triceratops, "o_triceratops", false, {o_dinosaur, 0}, kColumn, 30},
    {o_stegosaurus, "o_stegosaurus", false, {o_dinosaur, 0}, kColumn, 30},
    {o_pterodactyl, "o_pterodactyl", false, {o_dinosaur, 0}, kGiven, 0},
    {o_dragon_travel, "o_dragon_travel", false, {o_animal, 0}, kColumn, 30},
    {o_dragon_froster, "o_dragon_froster", false, {o_animal, 0}, kColumn, 30},
    {o_dragon_prison, "o_dragon_prison", false, {o_animal, 0}, kFixed, 250},
    {o_dragon_hell, "o_dragon_hell", false, {o_animal, 0}, kFixed, 440},

    {o_mob_enemy, "o_mob_enemy", false, {o_other, 0}, kColumn, 30},
    {o_mob_bandit_winter, "o_mob_bandit_winter", false, {o_other, 0}, kColumn, 30},
    {o_bandir_winter, "o_bandir_winter", false, {o_other, 0}, kColumn, 30},
    {o_jacky, "o_jacky", false, {o_other, 0}, kColumn, 30},
    {o_pirate_command_1, "o_pirate_command_1", false, {o_other, 0}, kColumn, 30},
    {o_pirate_command_2, "o_pirate_command_2", false, {o_other, 0}, kColumn, 30},
    {o_king, "o_king", false, {o_other, 0}, kGiven, 0},
    {o_princess, "o_princess", false, {o_other, 0}, kColumn, 30},
    {o_her, "o_her", false, {o_other, 0}, kColumn, 30},

    {o_test_hell, "o_test_hell", false, {o_other, 0}, kColumn, 100},
    {o_forester, "o_forester", false, {o_other, 0}, kColumn, 100},
    {o_yeti, "o_yeti", false, {o_other, 0}, kColumn, 100},
    {o_golem, "o_golem", false, {o_other, 0}, kColumn, 100},
    {o_golem_boss, "o_golem_boss", false, {o_other, 0}, kColumn, 100},
    {o_forester_boss, "o_forester_boss", false, {o_other, 0}, kColumn, 100},
    {o_witch, "o_witch", false, {o_other, 0}, kColumn, 100},
    {o_enemy_archer, "o_enemy_archer", false, {o_other, 0}, kColumn, 100},
    {obj_phantom, "obj_phantom", false, {0, 0}, kGiven, 0},

    {o_blockitem, "o_blockitem", false, {0, 0}, kGiven, 0},
    {o_blockitem_drop, "o_blockitem_drop", false, {0, 0}, kGiven, 0},
    {o_block_destruct, "o_block_destruct", false, {0, 0}, kGiven, 0},
    {o_flower, "o_flower", false, {0, 0}, kColumn, 16},
    {obj_resource, "obj_resource", false, {0, 0}, kGiven, 0},

    {obj_amulet, "obj_amulet", false, {0, 0}, kGiven, 0},
    {obj_staff, "obj_staff", false, {0, 0}, kGiven, 0},
    {obj_ring, "obj_ring", false, {0, 0}, kGiven, 0},
    {obj_book, "obj_book", false, {0, 0}, kGiven, 0},
    {obj_dfire, "obj_dfire", false, {0, 0}, kGiven, 0},
    {obj_lboots, "obj_lboots", false, {0, 0}, kGiven, 0},
    {obj_cloth, "obj_cloth", false, {0, 0}, kGiven, 0},

    {o_workbench, "o_workbench", false, {0, 0}, kGiven, 0},
    {o_oven, "o_oven", false, {0, 0}, kGiven, 0},
    {o_magicbench, "o_magicbench", false, {0, 0}, kGiven, 0},
    {o_portal, "o_portal", false, {0, 0}, kGiven, 0},
    {o_cauldron, "o_cauldron", false, {0, 0}, kGiven, 0},
    {o_chest, "o_chest", false, {0, 0}, kGiven, 0},
    {o_chest_dragon, "o_chest_dragon", false, {0, 0}, kGiven, 0},
    {o_chest_random, "o_chest_random", false, {0, 0}, kGiven, 0},
    {o_chest_high, "o_chest_high", false, {0, 0}, kGiven, 0},
    {o_bed, "o_bed", false, {0, 0}, kGiven, 0},
    {o_bed_part, "o_bed_part", false, {0, 0}, kGiven, 0},
    {o_table, "o_table", false, {o_furn, 0}, kGiven, 0},
    {o_chair, "o_chair", false, {o_furn, 0}, kGiven, 0},
    {o_fence, "o_fence", false, {o_furn, 0}, kGiven, 0},
    {o_trap, "o_trap", false, {0, 0}, kGiven, 0},
    {o_door, "o_door", false, {0, 0}, kGiven, 0},

    {o_menu, "o_menu", false, {0, 0}, kGiven, 0},
    {o_menu_player, "o_menu_player", false, {0, 0}, kGiven, 0},
    {logo_control, "logo_control", false, {0, 0}, kGiven, 0},
    {cut_scene, "cut_scene", false, {0, 0}, kGiven, 0},
};

}  // namespace

// A view of the static table, valid for the whole run, in table order with the families at the
// front.
std::span<const KindEntry> kind_table() { return kKinds; }

// Scans from the front, so if a number stood twice the first row would win. The pointer leads into
// static storage and need not be freed; a number without a row gives null, which callers have to
// test.
const KindEntry* kind_entry(int number) {
  for (const KindEntry& e : kKinds)
    if (e.number == number) return &e;
  return nullptr;
}

// Turns a missing row into an empty text, so the result is never null and can be passed on as a
// name without a test.
const char* kind_name_of(int number) {
  const KindEntry* e = kind_entry(number);
  return e ? e->name : "";
}

// Drops the zeros that fill unused parent places and keeps the order: obj_player gives o_our and
// o_creature, o_wolf gives o_animal alone. An unknown number gives an empty list, the same as a
// kind without parents. Since 0 means no parent, a kind numbered 0 could not serve as one.
std::vector<int> kind_parents(int number) {
  std::vector<int> out;
  if (const KindEntry* e = kind_entry(number))
    for (int p : e->parents)
      if (p != 0) out.push_back(p);
  return out;
}

// Sets the starting height from the table row. The column rule reads x and y, so both must hold
// their final values before this runs; moving the object later does not adjust z again.
void PlaceholderObject::create() {
  const KindEntry* e = kind_entry(kind());
  // A kind without a row keeps the z it has.
  if (!e) return;
  switch (e->placement) {
    case KindPlacement::Given: break;
    case KindPlacement::Fixed: z = e->height; break;
    case KindPlacement::OnColumn: {
      // Far outside the world every column answers 0; the clamp only keeps the cast defined.
      auto cell = [](double v) {
        // Floor and not a plain cast, which rounds toward zero: x = -1 belongs to cell -1, but a
        // cast of -1 / 16 would give 0.
        v = std::floor(v / 16);
        // The comparison is negated because a NaN fails every comparison and would slip through a
        // plain v < -1e6.
        if (!(v > -1e6)) v = -1e6;  // also a NaN
        // The upper bound is applied while v is still a double, so even infinity becomes 1e6 and
        // fits an int.
        return static_cast<int>(std::min(v, 1e6));
      };
      const int cx = cell(x), cy = cell(y);
      // Cells to world units, then the row's offset: a get_max_z of 4 with 30 gives 64 + 30 = 94.
      z = 16.0 * get_max_z(cx, cy) + e->height;
      break;
    }
  }
}

// Can be called before or after other registrations: families that exist already are skipped, so a
// second call does nothing. Table order matters here, since a family with a parent would need that
// parent registered in an earlier turn of the loop.
void register_game_families() {
  for (const KindEntry& e : kKinds)
    if (e.family && !eng::kind_exists(e.number)) eng::register_family(e.number, e.name, kind_parents(e.number));
}

void register_placeholder_kind(int number) {
  const KindEntry* e = kind_entry(number);
  if (!e || e->family || eng::kind_exists(number)) return;
  const std::vector<int> parents = kind_parents(number);
  if (number == obj_phantom || std::ranges::any_of(parents, [](int p) { return p == o_animal || p == o_other; }))
    return register_creature_standin(number);  // struck, burnt and shorn before it has a behaviour
  eng::register_kind<PlaceholderObject>(number, e->name, kind_parents(number));
}

// To be called after the kinds with real behaviour are registered if those are to be left
// untouched, since it fills every number still free.
void register_placeholder_kinds() {
  register_game_families();
  // The loop passes over the family rows too; register_placeholder_kind turns them away, so they
  // need no test here.
  for (const KindEntry& e : kKinds) register_placeholder_kind(e.number);
}
