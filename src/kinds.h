#pragma once
// The game's object kinds: every kind and family object with its number, its name and the families
// it belongs to.
//
// The numbers that collision rules compare are fixed (1 obj_player, 24 o_other, 25 o_animal,
// 26 o_furn, 29 o_dinosaur, 39 o_fire, 48 o_mob_enemy, 66 to 73 the enemies struck by number,
// 82 obj_phantom, 95 to 106 the cauldron, chests, beds and furniture); the rest are ours and only
// need to stay unique.
//
// Start-up order: register_game_families(), then each built kind with eng::register_kind<T>(number,
// kind_name_of(number), kind_parents(number)), then register_placeholder_kinds() for everything not
// built yet. A kind that gets its real behaviour later simply registers itself before the
// placeholders and drops out of them.
#include <array>
#include <span>
#include <vector>

#include "engine/runtime.h"

enum Kind : int {
  // Player, world and their helpers.
  obj_player = 1,
  obj_world = 2,
  o_Analog_2 = 3,  // the camera stick
  o_weapon = 4,
  o_kick = 5,
  o_arrow = 6,
  o_arrow_enemy = 7,
  o_fireball_enemy_her = 8,
  o_fireball = 9,
  o_iceball = 10,
  o_turnball = 11,
  o_fireball_enemy = 12,
  obj_firexp = 13,
  obj_icexp = 14,
  o_blur = 15,
  o_rad = 16,
  snow_2d = 17,

  // Families.
  o_char = 20,
  o_our = 21,
  o_creature = 22,
  o_other = 24,
  o_animal = 25,
  o_furn = 26,
  o_dinosaur = 29,

  // Animals.
  o_bear = 30,
  o_phantombear = 31,
  o_elephant = 32,
  o_wolf = 33,
  o_fox = 34,
  o_tiger = 35,
  o_deer = 36,
  o_horse = 37,
  o_pig = 38,
  o_sheep = 42,
  o_cow = 43,
  o_chicken = 44,
  o_penguin = 45,
  o_spider = 46,
  o_spider_mine = 47,

  // Fire and water.
  o_fire = 39,
  o_water = 40,
  o_fire_mob = 41,

  // Dinosaurs and dragons.
  o_trex = 49,
  o_velociraptor = 50,
  o_triceratops = 51,
  o_stegosaurus = 52,
  o_pterodactyl = 53,
  o_dragon_travel = 54,
  o_dragon_froster = 55,
  o_dragon_prison = 56,
  o_dragon_hell = 57,

  // People.
  o_mob_enemy = 48,
  o_mob_bandit_winter = 58,
  o_bandir_winter = 59,
  o_jacky = 60,
  o_pirate_command_1 = 61,
  o_pirate_command_2 = 62,
  o_king = 63,
  o_princess = 64,
  o_her = 65,

  // Enemies and bosses.
  o_test_hell = 66,
  o_forester = 67,
  o_yeti = 68,
  o_golem = 69,
  o_golem_boss = 70,
  o_forester_boss = 71,
  o_witch = 72,
  o_enemy_archer = 73,
  obj_phantom = 82,

  // Items in the world.
  o_blockitem = 74,
  o_blockitem_drop = 75,
  o_block_destruct = 76,
  o_flower = 77,
  obj_resource = 78,

  // Quest pick-ups.
  obj_amulet = 83,
  obj_staff = 84,
  obj_ring = 85,
  obj_book = 86,
  obj_dfire = 87,
  obj_lboots = 88,
  obj_cloth = 89,

  // Stations, portals, cauldron, chests, beds and furniture.
  o_workbench = 90,
  o_oven = 91,
  o_magicbench = 92,
  o_portal = 93,
  o_cauldron = 95,
  o_chest = 96,
  o_chest_dragon = 97,
  o_chest_random = 98,
  o_chest_high = 99,
  o_bed = 100,
  o_bed_part = 101,
  o_table = 102,
  o_chair = 103,
  o_fence = 104,
  o_trap = 105,
  o_door = 106,

  // Front end.
  o_menu = 110,
  o_menu_player = 111,
  logo_control = 112,
  cut_scene = 113,
};

// Where a kind puts itself in its creation step.
enum class KindPlacement : unsigned char {
  Given,     // keeps the height its creator gives it
  OnColumn,  // 16 x the column top under it, plus `height`
  Fixed,     // at `height`
};

struct KindEntry {
  int number;
  const char* name;
  bool family;                // a family object: never created, only counted and walked
  std::array<int, 2> parents; // families it belongs to; 0 = none
  KindPlacement placement;
  double height;
};

// Every kind and family, families first.
std::span<const KindEntry> kind_table();
// The entry of a number, or null.
const KindEntry* kind_entry(int number);
// Its name, "" for a number not in the table.
const char* kind_name_of(int number);
// Its families, as the runtime takes them.
std::vector<int> kind_parents(int number);

// What every object standing in the 3D world has beyond the engine instance: its height and the
// view flag the world pass sets on creature family members.
struct GameObject : eng::Instance {
  double z = 0;
  int vis = 0;
};

// A kind without behaviour: it places itself by its table entry and does nothing else.
struct PlaceholderObject : GameObject {
  void create() override;
};

// Registers every family object (a family already registered is left alone).
void register_game_families();
// Registers one kind of the table as a placeholder, unless the number is already registered.
void register_placeholder_kind(int number);
// Registers the families, then a placeholder for every kind not registered yet.
void register_placeholder_kinds();
