/*
 * Checks the table of object kinds and the objects the engine creates from it. The tests register
 * kinds, create objects by number, and then ask for their family, their C++ type or their height.
 * Registration order matters: placeholders come last because they take only the numbers that are
 * still free, so a real class registered earlier keeps its kind. The height test also needs its
 * world and block in place before it creates anything.
 */
#include "kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/runtime.h"
#include "global.h"
#include "headless_game.h"
#include "world/block_store.h"

namespace {

class Kinds : public test_game::HeadlessGame {
 protected:
  Kinds() : HeadlessGame(1) {}
};

TEST_F(Kinds, FixedNumbersAndUniqueEntries) {
  struct Case {
    int number;
    const char* name;
  };
  const Case fixed[] = {
      {1, "obj_player"},      {24, "o_other"},       {25, "o_animal"},       {26, "o_furn"},
      {29, "o_dinosaur"},     {39, "o_fire"},        {40, "o_water"},        {41, "o_fire_mob"},
      {48, "o_mob_enemy"},    {66, "o_test_hell"},   {67, "o_forester"},     {68, "o_yeti"},
      {69, "o_golem"},        {70, "o_golem_boss"},  {71, "o_forester_boss"}, {72, "o_witch"},
      {73, "o_enemy_archer"}, {82, "obj_phantom"},   {95, "o_cauldron"},     {96, "o_chest"},
      {97, "o_chest_dragon"}, {98, "o_chest_random"}, {99, "o_chest_high"},  {100, "o_bed"},
      {101, "o_bed_part"},    {102, "o_table"},      {103, "o_chair"},       {104, "o_fence"},
      {105, "o_trap"},        {106, "o_door"},
  };
  for (const Case& c : fixed) EXPECT_STREQ(kind_name_of(c.number), c.name) << c.number;

  std::set<int> numbers;
  std::set<std::string> names;
  for (const KindEntry& e : kind_table()) {
    // insert reports false in second when the value is already in the set, so a repeated number or
    // name fails at its own entry.
    EXPECT_TRUE(numbers.insert(e.number).second) << e.number;
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
    // A parent of 0 means none. Any other parent must be in the table and be marked as a family;
    // an ordinary kind cannot serve as a parent.
    for (int p : e.parents) {
      if (p != 0) {
        EXPECT_TRUE(kind_entry(p) && kind_entry(p)->family) << e.name;
      }
    }
  }
  // An unknown number gives a null entry but an empty name, so the name can be printed without a
  // null check.
  EXPECT_EQ(kind_entry(9999), nullptr);
  EXPECT_STREQ(kind_name_of(9999), "");
}

TEST_F(Kinds, FamiliesHoldTheMembersTheGameCounts) {
  register_placeholder_kinds();
  struct Case {
    int family;
    std::vector<int> members;
  };
  const Case cases[] = {
      {o_animal, {o_pig, o_sheep, o_cow, o_chicken, o_fox, o_horse, o_bear, o_wolf, o_elephant, o_penguin, o_deer,
                  o_tiger, o_dragon_hell}},
      {o_other, {o_forester, o_golem, o_mob_bandit_winter}},
      {o_dinosaur, {o_trex, o_velociraptor, o_triceratops, o_stegosaurus, o_pterodactyl}},
      {o_furn, {o_fence}},
      {o_our, {obj_player}},
      {o_creature, {obj_player}},
  };
  for (const Case& c : cases)
    for (int kind : c.members) {
      // The membership is asked of a created object, so this covers the parents as registered with
      // the engine and not just the table. The player is listed under two families and must belong
      // to both.
      auto* o = eng::get<GameObject>(eng::create(kind, 100, 100));
      ASSERT_NE(o, nullptr) << kind_name_of(kind);
      EXPECT_TRUE(eng::is_a(*o, c.family)) << kind_name_of(kind) << " in " << kind_name_of(c.family);
    }
  // Every creature the world pass draws through the view flag is in one of its three families; the
  // three-guise boss is the one exception.
  const int drawn[] = {o_forester, o_forester_boss, o_yeti, o_golem, o_golem_boss, o_witch, o_king, o_princess,
                       o_jacky, o_pirate_command_1, o_pirate_command_2, o_dragon_travel, o_dragon_froster,
                       o_dragon_prison, o_mob_enemy, o_test_hell, o_enemy_archer, o_phantombear, o_spider,
                       o_spider_mine, o_her, o_bandir_winter};
  for (int kind : drawn) {
    auto* o = eng::get<GameObject>(eng::create(kind, 100, 100));
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(eng::is_a(*o, o_animal) || eng::is_a(*o, o_other) || eng::is_a(*o, o_dinosaur)) << kind_name_of(kind);
  }
  // The exception is asserted too, so giving this boss one of the three families would fail here.
  auto* phantom = eng::get<GameObject>(eng::create(obj_phantom, 0, 0));
  EXPECT_FALSE(eng::is_a(*phantom, o_animal) || eng::is_a(*phantom, o_other) || eng::is_a(*phantom, o_dinosaur));
  EXPECT_EQ(eng::create(o_animal, 0, 0), eng::kNoHandle);  // families are never created
}

// A type of its own, so that get<Built> can tell a real class from a placeholder.
struct Built : GameObject {};

TEST_F(Kinds, PlaceholdersFillOnlyWhatIsNotBuilt) {
  register_game_families();
  // The bear is registered with its table name and parents before the placeholders, which must
  // then leave it alone. The cow has no class here and must become a PlaceholderObject.
  eng::register_kind<Built>(o_bear, kind_name_of(o_bear), kind_parents(o_bear));
  register_placeholder_kinds();
  for (const KindEntry& e : kind_table()) EXPECT_TRUE(eng::kind_exists(e.number)) << e.name;
  EXPECT_NE(eng::get<Built>(eng::create(o_bear, 0, 0)), nullptr);
  EXPECT_NE(eng::get<PlaceholderObject>(eng::create(o_cow, 0, 0)), nullptr);
  EXPECT_EQ(eng::kind_number("o_Analog_2"), o_Analog_2);
}

TEST_F(Kinds, PlaceholdersTakeTheirCreationHeight) {
  world_init(256, 256, 16, 16, 8, 0, 512, 32);
  init_shadow();
  // The block has to stand before the objects are created, since their height is set at creation.
  add_block(10, 10, 5, 2);
  register_placeholder_kinds();
  struct Case {
    int kind;
    double x, y, z;
  };
  // Positions are divided by 16 to find the column: (163, 169) and (165, 170) both fall in (10,
  // 10), over the block at level 5. The cow gets 110 there and 30 over the empty column at x 3, a
  // difference of 80, or five levels of 16. The table stays at 0 even over the block.
  const Case cases[] = {
      {o_cow, 10 * 16 + 3, 10 * 16 + 9, 110},  {o_spider, 165, 170, 150},  {o_forester, 165, 170, 180},
      {o_cow, 0 * 16 + 3, 10 * 16, 30},        {o_dragon_prison, 3483, 2756, 250},
      {o_dragon_hell, 165, 170, 440},          {o_spider_mine, 1994, 552, 199},
      {o_jacky, 165, 170, 110},                {o_table, 165, 170, 0},
  };
  for (const Case& c : cases) {
    auto* o = eng::get<GameObject>(eng::create(c.kind, c.x, c.y));
    ASSERT_NE(o, nullptr);
    EXPECT_DOUBLE_EQ(o->z, c.z) << kind_name_of(c.kind);
  }
}

}  // namespace
