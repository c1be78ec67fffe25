/*
 * Checks which characters stand where in each land, given the type of world and the progress flags
 * in global. The helper holding filters the table with character_place_holds, asks character_spot
 * for each position and turns it into a cell. The flags are read when it is called, so a test must
 * set them first and call it again after a change. The tests compare whole lists for a new world,
 * then vary the flags case by case, and last follow the Princess from the player to the King.
 */
#include "world/character_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "global.h"
#include "kinds.h"

namespace {

using L = WorldLocation;
using Row = std::tuple<int, int, int>;  // kind, cell x, cell y

// A position in the same units as character_spot. At 16 units to a cell it falls in cell (62,
// 125).
constexpr CharacterSpot kPlayer{1000, 2000};

// The rows that hold now, as kinds on cells, sorted.
std::vector<Row> holding(L where, int type) {
  std::vector<Row> out;
  for (const CharacterPlace& row : character_places()) {
    if (!character_place_holds(row, where, type)) continue;
    const CharacterSpot at = character_spot(row, type, kPlayer);
    out.emplace_back(row.kind, static_cast<int>(std::floor(at.x / 16)), static_cast<int>(std::floor(at.y / 16)));
  }
  // Sorting makes the order of the table irrelevant. Duplicates are kept, so a row that holds
  // twice by mistake would show.
  std::sort(out.begin(), out.end());
  return out;
}

// Each test starts from reset flags, which the row test takes as a new world, and leaves none
// behind.
class CharacterPlaces : public ::testing::Test {
 protected:
  void SetUp() override { global.reset(); }
  void TearDown() override { global.reset(); }
};

// A new world's flags: every boss alive, no story step done, the Princess not found.
TEST_F(CharacterPlaces, RowsPerLocationAndWorldType) {
  // Most places are an offset from S. The forester is at S + (0, 30): (77, 198), (231, 159) and
  // (125, 155) for types 0, 3 and 2. Jacky is at S + (15, 12) in type 0 but S + (-13, 0) in the
  // other two, and the pirates appear in type 0 alone.
  struct Case {
    L where;
    int type;
    std::vector<Row> rows;
  };
  // S: Original (77, 168), Islands (231, 129), Flat (125, 125).
  const Case cases[] = {
      {L::Forest, 0, {{o_jacky, 92, 180}, {o_dragon_travel, 89, 180}, {o_pirate_command_1, 87, 168},
                      {o_pirate_command_2, 87, 159}, {o_king, 64, 158}, {o_forester_boss, 77, 198},
                      {o_trex, 49, 149}, {o_pterodactyl, 49, 149}, {o_triceratops, 53, 146},
                      {o_stegosaurus, 45, 146}, {o_velociraptor, 49, 142}}},
      {L::Forest, 3, {{o_jacky, 218, 129}, {o_dragon_travel, 215, 129}, {o_king, 218, 119},
                      {o_forester_boss, 231, 159}, {o_trex, 203, 110}, {o_pterodactyl, 203, 110},
                      {o_triceratops, 207, 107}, {o_stegosaurus, 199, 107}, {o_velociraptor, 203, 103}}},
      {L::Forest, 2, {{o_jacky, 112, 125}, {o_dragon_travel, 109, 125}, {o_king, 112, 115},
                      {o_forester_boss, 125, 155}, {o_trex, 97, 106}, {o_pterodactyl, 97, 106},
                      {o_triceratops, 101, 103}, {o_stegosaurus, 93, 103}, {o_velociraptor, 97, 99}}},
      {L::Frozenland, 0, {{o_dragon_froster, 37, 37}, {obj_amulet, 15, 15}, {o_bandir_winter, 143, 143},
                          {o_golem_boss, 212, 87}}},
      {L::Heaven, 0, {{o_yeti, 87, 75}}},
      {L::HellArena, 0, {{o_test_hell, 160, 170}, {o_test_hell, 175, 140}, {o_test_hell, 130, 150},
                         {o_witch, 100, 187}}},
  };
  for (const Case& c : cases) {
    // Location times ten plus the type, so that one number in a failure names both.
    SCOPED_TRACE(static_cast<int>(c.where) * 10 + c.type);
    std::vector<Row> want = c.rows;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(holding(c.where, c.type), want);
  }
  // The other lands are the same whatever the Forest's type; the Voyager waits 45 west of his tamer.
  EXPECT_EQ(holding(L::Frozenland, 3), holding(L::Frozenland, 0));
  for (const CharacterPlace& row : character_places()) {
    // Cells of 16 units are too coarse to pin an offset of 45, so the value is read from the table
    // itself.
    if (row.kind == o_dragon_travel) { EXPECT_EQ(row.dx, -45); }
  }
}

// Each flag keeps its character out once its story step is done or its boss is beaten; the Princess
// follows her quest state; Hades waits for every other goal of the arena.
TEST_F(CharacterPlaces, FlagsDecideTheRows) {
  struct Case {
    const char* flags;
    void (*set)();
    L where;
    int kind;
    int count;
  };
  // The flags that Hades needs besides BossWorld, which reset already leaves in the state that
  // lets him appear.
  const auto hades_ready = [] {
    global.levCont9 = 1;
    global.levCont3 = 1;
    global.Princess = 1;
  };
  // The Hades rows start from the ready state and take away one condition at a time, and each loss
  // alone must keep him out. Princess 2 serves as well as Princess 1.
  const Case cases[] = {
      {"Princess 0", [] {}, L::Forest, o_princess, 0},
      {"Princess 1", [] { global.Princess = 1; }, L::Forest, o_princess, 1},
      {"Princess 2", [] { global.Princess = 2; }, L::Forest, o_princess, 1},
      {"BossEarth 0", [] { global.BossEarth = 0; }, L::Forest, o_forester_boss, 0},
      {"BossHell 0", [] { global.BossHell = 0; }, L::Frozenland, o_golem_boss, 0},
      {"BossHeaven 0", [] { global.BossHeaven = 0; }, L::Heaven, o_yeti, 0},
      {"levCont2 1", [] { global.levCont2 = 1; }, L::Frozenland, obj_amulet, 0},
      {"levCont0 1", [] { global.levCont0 = 1; }, L::Frozenland, o_bandir_winter, 0},
      {"levCont3 1", [] { global.levCont3 = 1; }, L::HellArena, o_witch, 0},
      {"levCont1 1", [] { global.levCont1 = 1; }, L::Frozenland, o_dragon_froster, 1},  // the shield down
      {"Hades", hades_ready, L::HellArena, obj_phantom, 1},
      {"Hades, BossWorld 0", [] { global.levCont9 = global.levCont3 = global.Princess = 1, global.BossWorld = 0; },
       L::HellArena, obj_phantom, 0},
      {"Hades, levCont9 0", [] { global.levCont3 = global.Princess = 1; }, L::HellArena, obj_phantom, 0},
      {"Hades, levCont3 0", [] { global.levCont9 = global.Princess = 1; }, L::HellArena, obj_phantom, 0},
      {"Hades, Princess 0", [] { global.levCont9 = global.levCont3 = 1; }, L::HellArena, obj_phantom, 0},
      {"Hades, Princess 2", [] { global.levCont9 = global.levCont3 = 1, global.Princess = 2; }, L::HellArena,
       obj_phantom, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // Flags set by one case would otherwise leak into the next.
    global.reset();
    c.set();
    for (int type : {0, 3}) {
      // The exact count matters: with 1 expected, a character listed by two holding rows fails
      // just like a missing one.
      const std::vector<Row> rows = holding(c.where, type);
      EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const Row& r) { return std::get<0>(r) == c.kind; }),
                c.count);
    }
  }
}

TEST_F(CharacterPlaces, ThePrincessComesWithThePlayerAndStaysByTheKing) {
  for (int type : {0, 1, 2, 3}) {
    SCOPED_TRACE(type);
    global.Princess = 1;
    std::vector<Row> rows = holding(L::Forest, type);
    // In state 1 she stands on the cell of the player, 1000 / 16 = 62 and 2000 / 16 = 125,
    // whatever the type of world.
    EXPECT_NE(std::find(rows.begin(), rows.end(), Row{o_princess, 1000 / 16, 2000 / 16}), rows.end());
    global.Princess = 2;
    rows = holding(L::Forest, type);
    // The King is looked up instead of written out, so one check serves all four types. The
    // iterator points into rows and is taken after rows was refilled for state 2.
    const auto king = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return std::get<0>(r) == o_king; });
    // An assert, because the iterator is dereferenced next.
    ASSERT_NE(king, rows.end());
    // S + (-11, -10): two cells east of the King.
    EXPECT_NE(std::find(rows.begin(), rows.end(), Row{o_princess, std::get<1>(*king) + 2, std::get<2>(*king)}),
              rows.end());
  }
}

}  // namespace
