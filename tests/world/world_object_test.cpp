#include "world/world_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/ini.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/temp_dir.h"
#include "game_rooms.h"
#include "global.h"
#include "headless_game.h"
#include "player/camera_override.h"
#include "player/player_controls.h"
#include "items/chests.h"
#include "player/saves.h"
#include "world/block_store.h"
#include "world/character_places.h"
#include "world/chest_places.h"
#include "world/sculpt.h"
#include "world/world_load.h"
#include "world/world_queries.h"
#include "world/sky_art.h"

namespace {

// A player that stands where the slot's placement (or the --camera option) puts it and keeps the
// view and aim vectors and the eased view range the world object reads; it neither moves nor pauses
// by itself.
struct StandingPlayer : GameObject, WorldCameraFields, SaveFields, InventoryPanels {
  double yaw = 0, pitch = 0;
  double max_rangeMAX = 100;

  void look() {
    look_vector(pitch, yaw + bear, cam_x, cam_y, cam_z);
    look_vector(pitchC, yawC + bear, cam_xC, cam_yC, cam_zC);
  }
  void create() override {
    const double w = std::max(1, eng::platform().window_width());
    const double h = std::max(1, eng::platform().window_height());
    screena = w / h;
    set_view_size(0, w, h);
    look();
    eng::create(o_weapon, x, y);
  }
  void room_start() override {
    if (global.SaveSlot <= 0)
      InitSett(save_view(*this));
    else
      LoadSett(save_view(*this));
    apply_camera_override(*this);
    xstart = xprevious = x;
    ystart = yprevious = y;
    look();
  }
  void step() override {
    if (pause == 1) return;
    max_rangeMAX = global.ViewDistance;
    look();
  }
  void draw_gui() override {
    const double target = pause == 1 ? max_rangeMAX / 5 : max_rangeMAX;
    max_range += (target - max_range) / 5;
  }
};

struct StandingWeapon : GameObject, WeaponViewFields {};

// Where the slot's placement puts a player of a new world.
SlotPosition placed() {
  struct Holder : SaveFields, InventoryPanels {
    double x = 0, y = 0, z = 0;
  } h;
  InitSett(save_view(h));
  return {h.x, h.y, h.z};
}

// A game room over empty data and save roots: the ground is the flat ground of a missing height
// file, and every template or log is what a test puts there.
class WorldObject : public test_game::HeadlessGame {
 protected:
  WorldObject() : HeadlessGame(11) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    eng::gfx().set_log_enabled(false);
    reset_overrides();
    // The world object against a player that stands where it is put.
    register_sky_art();
    register_world_object();
    register_game_families();
    eng::register_kind<StandingPlayer>(obj_player, kind_name_of(obj_player), kind_parents(obj_player));
    eng::register_kind<StandingWeapon>(o_weapon, kind_name_of(o_weapon), kind_parents(o_weapon));
    register_placeholder_kinds();
    register_level_room();
    eng::register_room("elsewhere", {});
  }
  void TearDown() override {
    HeadlessGame::TearDown();
    reset_overrides();
  }
  static void reset_overrides() {
    world_start_overrides() = {};
    camera_override().reset();
  }

  // A new world (slot 0) of the given location with the given options; trees off unless asked.
  void new_world(int location, int type = 0, int size = 2, int trees = 0) {
    LevelOptions o;
    o.location = location;
    o.world_type = type;
    o.size = size;
    o.trees = trees;
    apply_level_options(o);
  }
  // Enters the room: the creation steps and room start run.
  void enter() {
    ASSERT_TRUE(eng::room_goto("level"));
    eng::end_frame();
  }
  // Whole frames, drawing included.
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng::run_frame();
  }
  // Frames without the draw and GUI passes, for the load order alone (meshing the view is slow).
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      eng::alarm_pass();
      eng::step_pass();
      eng::end_frame();
    }
  }
  // Through the load order (alarm 0 fires in the second step).
  void enter_and_load() {
    enter();
    steps(2);
  }
  static ::WorldObject& world() { return *eng::get<::WorldObject>(eng::first(obj_world)->id()); }
  static StandingPlayer& player() { return *eng::get<StandingPlayer>(eng::first(obj_player)->id()); }
  static int lines_of(const std::string& name) {
    const auto text = eng::read_file(eng::Root::Save, name);
    return text ? static_cast<int>(std::count(text->begin(), text->end(), '\n')) : -1;
  }

  eng::test::ScopedRoots roots;
};

TEST_F(WorldObject, CreationBuildsTheWorldAtFullDay) {
  new_world(0, 1, 0);
  enter();
  EXPECT_EQ(global.cx, 256);
  EXPECT_EQ(global.cy, 256);
  EXPECT_EQ(global.cz, 16);
  ::WorldObject& w = world();
  EXPECT_EQ(w.c1, 32);
  EXPECT_EQ(w.c2, 32);
  EXPECT_EQ(w.c3, 2);
  EXPECT_EQ(w.wSZ, 256);
  EXPECT_EQ(w.tex_w, 16);
  EXPECT_EQ(global.Time, 1920);
  EXPECT_DOUBLE_EQ(global.specef, 1.4);
  EXPECT_EQ(w.light.dayCycle, 1);
  EXPECT_EQ(w.r, 192);
  EXPECT_EQ(w.light.gC, 191);
  EXPECT_EQ(w.alarm_get(0), 2);
  EXPECT_TRUE(w.cldTxtName == 2 || w.cldTxtName == 4 || w.cldTxtName == 6);
  EXPECT_TRUE(eng::gfx().mode_3d());
  EXPECT_GT(get_max_z(100, 100), 0);  // generated at once
}

TEST_F(WorldObject, LevelCountByLocationTypeAndSize) {
  struct Case {
    int location, type, size, levels;
  };
  const Case cases[] = {
      {0, 1, 0, 16}, {0, 2, 1, 24},
      {0, 3, 1, 32},  // Original and Islands are always big
      {1, 0, 0, 32},  // the other lands too
  };
  for (const Case& c : cases) {
    new_world(c.location, c.type, c.size);
    // The world object makes the same rule good when the options say otherwise.
    global.winiSize[0] = c.size;
    enter();
    EXPECT_EQ(global.cz, c.levels) << c.location << " " << c.type << " " << c.size;
    ASSERT_TRUE(eng::room_goto("elsewhere"));
    eng::end_frame();
  }
}

TEST_F(WorldObject, LoadOrderRunsInTheSecondStep) {
  roots.put_data("world1.txt", "a10@10#20$5&\n");
  new_world(0, 0);
  enter();
  steps(1);
  EXPECT_EQ(cell_kind(10, 10, 20), 0);
  steps(1);
  EXPECT_EQ(cell_kind(10, 10, 20), 5);
}

TEST_F(WorldObject, ForestTemplatesAndCavesByWorldType) {
  // world1 and world2 write the same cell, so the second one's kind shows the order.
  roots.put_data("world1.txt", "a10@10#20$5&\n");
  roots.put_data("world2.txt", "a10@10#20$6&\n");
  const SculptStep cave = caves_steps()[0];
  struct Case {
    int type;
    bool templates, caves;
  };
  const Case cases[] = {{0, true, true}, {1, false, false}, {2, false, false}, {3, false, true}};
  for (const Case& c : cases) {
    new_world(0, c.type);
    enter();
    add_block(cave.x, cave.y, cave.z, 3);  // something for the cave to cut
    steps(2);
    EXPECT_EQ(cell_kind(10, 10, 20), c.templates ? 6 : 0) << c.type;
    EXPECT_EQ(cell_kind(cave.x, cave.y, cave.z) == 0, c.caves) << c.type;
    ASSERT_TRUE(eng::room_goto("elsewhere"));
    eng::end_frame();
  }
}

TEST_F(WorldObject, OnlySavedSlotsReplayTheirJournal) {
  roots.put_save("world0.TXT", "a20@20#20$7&\n");
  roots.put_save("world2.TXT", "a21@21#20$7&\n");
  new_world(0, 2);
  enter_and_load();
  EXPECT_EQ(cell_kind(20, 20, 20), 0);

  ASSERT_TRUE(eng::room_goto("elsewhere"));
  eng::end_frame();
  LevelOptions o;
  o.slot = 2;
  o.world_type = 2;
  o.trees = 0;
  apply_level_options(o);
  enter_and_load();
  EXPECT_EQ(cell_kind(21, 21, 20), 7);
}

TEST_F(WorldObject, TreesAreLoggedOnceAndThenReplayed) {
  struct Case {
    int location;
    const char* log;
    int attempts;
    int lo;
  };
  const Case cases[] = {
      {0, "TreeMap0.txt", 300, 0}, {1, "TreeMapHell0.txt", 200, 30}, {2, "TreeMapHeaven0.txt", 1000, 0}};
  for (const Case& c : cases) {
    new_world(c.location, 0, 2, 1);
    enter_and_load();
    EXPECT_EQ(lines_of(c.log), c.attempts) << c.log;
    eng::TextReader r(eng::Root::Save, c.log);
    while (!r.eof()) {
      const std::string line = r.readln();
      int x = -1, y = -1, z = -1, t = -1;
      ASSERT_EQ(std::sscanf(line.c_str(), "r%d@%d#%d$%d&", &x, &y, &z, &t), 4) << line;
      EXPECT_TRUE(x >= c.lo && x <= 254 && y >= c.lo && y <= 254 && z == 0) << line;
      EXPECT_TRUE(c.location == 1 ? t == 0 : (t >= 0 && t <= 2)) << line;
    }
    ASSERT_TRUE(eng::room_goto("elsewhere"));
    eng::end_frame();
  }
  // An existing log (left by an earlier unsaved world) is replayed, not replaced.
  roots.put_save("TreeMap0.txt", "r100@100#0$1&\n");
  new_world(0, 0, 2, 1);
  enter_and_load();
  EXPECT_EQ(lines_of("TreeMap0.txt"), 1);
  // Trees off: no log at all.
  ASSERT_TRUE(eng::room_goto("elsewhere"));
  eng::end_frame();
  eng::file_delete(eng::Root::Save, "TreeMapHell0.txt");
  new_world(1, 0, 2, 0);
  enter_and_load();
  EXPECT_FALSE(eng::file_exists(eng::Root::Save, "TreeMapHell0.txt"));
}

TEST_F(WorldObject, StoryCharactersFollowTheFlags) {
  struct Case {
    int location;
    int levCont6, levCont9, princess;
    int jacky, spider, prison, hell_dragon, princess_made, cauldron;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 1, 0, 0, 0, 0, 0},  // Frozenland: the Dragontamer only
      {2, 0, 0, 0, 1, 1, 1, 0, 0, 0},  {2, 1, 0, 0, 1, 0, 1, 0, 0, 0},  // the mine spider until killed
      {3, 0, 0, 0, 1, 0, 0, 1, 1, 1},  {3, 0, 1, 1, 1, 0, 0, 0, 0, 1},  // Hell dragon and princess
      {3, 0, 0, 2, 1, 0, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    new_world(c.location, 1);
    enter();  // room start reads the new world's flags; the load order two steps later reads these
    global.levCont6 = c.levCont6;
    global.levCont9 = c.levCont9;
    global.Princess = c.princess;
    steps(2);
    const int counts[] = {eng::count(o_jacky),       eng::count(o_spider_mine), eng::count(o_dragon_prison),
                          eng::count(o_dragon_hell), eng::count(o_princess),    eng::count(o_cauldron)};
    const int expected[] = {c.jacky, c.spider, c.prison, c.hell_dragon, c.princess_made, c.cauldron};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(counts[k], expected[k]) << "location " << c.location << " item " << k;
    ASSERT_TRUE(eng::room_goto("elsewhere"));
    eng::end_frame();
  }
}

TEST_F(WorldObject, PlacedCharactersStandWhereTheLoadOrderPutsThem) {
  new_world(2, 1);
  enter_and_load();
  auto* boots = dynamic_cast<GameObject*>(eng::first(obj_lboots));
  ASSERT_NE(boots, nullptr);
  EXPECT_EQ(boots->x, 1773);
  EXPECT_EQ(boots->z, 400);
  ASSERT_TRUE(eng::room_goto("elsewhere"));
  eng::end_frame();

  // The Hell dragon comes at the player's position.
  new_world(3, 1);
  camera_override() = CameraPose{1111, 2222, 300, 0, 0};
  enter_and_load();
  const eng::Instance* dragon = eng::first(o_dragon_hell);
  ASSERT_NE(dragon, nullptr);
  EXPECT_EQ(dragon->x, 1111);
  EXPECT_EQ(dragon->y, 2222);
}

TEST_F(WorldObject, TheBonusAndHighChestsComeWithTheirLocationAndWorldType) {
  struct Case {
    int location, type, bonus, high;
  } cases[] = {{0, 0, 4, 0}, {0, 1, 0, 0}, {1, 0, 3, 0}, {2, 0, 3, 2}, {3, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location * 10 + c.type);
    new_world(c.location, c.type);
    enter_and_load();
    EXPECT_EQ(eng::count(o_chest_random), c.bonus);
    EXPECT_EQ(eng::count(o_chest_high), c.high);
    eng::for_each(o_chest_random, [](eng::Instance& in) {
      const auto& o = dynamic_cast<const GameObject&>(in);
      EXPECT_EQ(std::fmod(o.x, 16), 8);
      EXPECT_EQ(std::fmod(o.z, 16), 0);
    });
    ASSERT_TRUE(eng::room_goto("elsewhere"));
    eng::end_frame();
  }
}

// Whether a player on a solid cell with two air cells above it at level s of column (X, Y) is joined
// to a column where `goal` holds by one-cell steps: a step to a neighbour column climbs at most one
// level or drops up to eight. `outward`: walking from (X, Y) to the goal; else from the goal to
// (X, Y), so the search runs the steps backwards. An enclosed shaft or a pillar fails.
template <class Goal>
bool WalkJoins(int X, int Y, int s0, bool outward, Goal goal) {
  const auto stands = [](int x, int y, int s) {
    return s >= 0 && cell_kind(x, y, s) != 0 && cell_kind(x, y, s + 1) == 0 && cell_kind(x, y, s + 2) == 0;
  };
  const int lo = outward ? -8 : -1, hi = outward ? 1 : 8;
  std::vector<std::array<int, 3>> open = {{X, Y, s0}};
  std::set<std::array<int, 3>> seen(open.begin(), open.end());
  while (!open.empty()) {
    const auto [x, y, s] = open.back();
    open.pop_back();
    if (goal(x, y)) return true;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      for (int n = s + hi; n >= s + lo; --n) {
        const std::array<int, 3> next = {x + dx, y + dy, n};
        if (!stands(next[0], next[1], n) || !seen.insert(next).second) continue;
        open.push_back(next);
      }
  }
  return false;
}

// Walking out of a place: reaching a column 16 away.
bool WalksOut(int X, int Y, int s0) {
  return WalkJoins(X, Y, s0, true, [&](int x, int y) { return std::max(std::abs(x - X), std::abs(y - Y)) >= 16; });
}

// Every placed chest of every location and world type stands on a solid cell with air above it,
// trees grown, and can be walked to; the dragon and high chests' rows sit at their fixed heights.
TEST_F(WorldObject, EveryPlacedChestStandsOnGroundThatCanBeWalkedTo) {
  roots.use_data_dir(BLOCKVALE_SOURCE_DATA_DIR);
  for (const ChestPlace& row : chest_places()) {
    if (row.kind == o_chest_dragon) { EXPECT_EQ(row.Z * 16, kDragonChestZ); }
    if (row.kind == o_chest_high) { EXPECT_EQ(row.Z * 16, kHighChestZ); }
  }
  const std::pair<WorldLocation, int> worlds[] = {{WorldLocation::Forest, 0}, {WorldLocation::Forest, 1},
                                                  {WorldLocation::Forest, 2}, {WorldLocation::Forest, 3},
                                                  {WorldLocation::Frozenland, 0}, {WorldLocation::Heaven, 0}};
  for (const auto& [where, type] : worlds) {
    SCOPED_TRACE(static_cast<int>(where) * 10 + type);
    new_world(static_cast<int>(where), type, 2, 1);
    enter_and_load();
    for (const ChestPlace& row : chest_places()) {
      if (!chest_place_holds(row, where, type)) continue;
      SCOPED_TRACE(std::to_string(row.X) + " " + std::to_string(row.Y) + " " + std::to_string(row.Z));
      EXPECT_NE(cell_kind(row.X, row.Y, row.Z - 1), 0);
      EXPECT_EQ(cell_kind(row.X, row.Y, row.Z), 0);
      EXPECT_EQ(cell_kind(row.X, row.Y, row.Z + 1), 0);
      EXPECT_TRUE(WalksOut(row.X, row.Y, row.Z - 1));
      int here = 0;
      eng::for_each(row.kind, [&](eng::Instance& in) {
        const auto& o = dynamic_cast<const GameObject&>(in);
        here += std::floor(o.x / 16) == row.X && std::floor(o.y / 16) == row.Y && o.z == row.Z * 16;
      });
      EXPECT_EQ(here, 1);
    }
    ASSERT_TRUE(eng::room_goto("elsewhere"));
    eng::end_frame();
  }
}

// Every character row of every location, Forest world type and size, built from the shipped data
// without trees: on ground above the sea with room to stand, and nothing the load order builds
// (villages, portals, houses, the pad, chest mounds) in its column or beside it, but for the
// Original Forest's Dragontamer and Voyager, who stand on the landing pad. The undead warriors keep
// to low ground whose level 6 is air (a solid one removes them at their creation); the sailors stand
// high enough that their return to the ship never fires; the Froster stands far enough outside his
// shield that his throw-back lands outside it; the amulet lies inside the shield, walkable from its
// edge; Hades floats in open air.
TEST_F(WorldObject, EveryCharacterRowStandsWhereItsRulesHold) {
  roots.use_data_dir(BLOCKVALE_SOURCE_DATA_DIR);
  struct World {
    WorldLocation where;
    int type, size;
  };
  std::vector<World> worlds;
  for (int type = 0; type < 4; ++type)
    for (int size = 0; size < 3; ++size) worlds.push_back({WorldLocation::Forest, type, size});
  for (WorldLocation where : {WorldLocation::Frozenland, WorldLocation::Heaven, WorldLocation::HellArena})
    worlds.push_back({where, 0, 2});
  constexpr double kShield = 500;
  // A new Terrain world carves random craters: the rows are checked on its hills, as a saved slot
  // with an empty cave log has them.
  roots.put_save("NoiseMap1.txt", "");
  for (const World& w : worlds) {
    LevelOptions o;
    if (w.where == WorldLocation::Forest && w.type == 1) o.slot = 1;
    o.location = static_cast<int>(w.where);
    o.world_type = w.type;
    o.size = w.size;
    o.trees = 0;
    apply_level_options(o);
    enter();
    struct Stand {
      const CharacterPlace* row;
      int X, Y;
      std::vector<int> before;  // the 3 by 3 columns round the cell, every level, before the load order
    };
    const auto column_cells = [](int X, int Y) {
      std::vector<int> cells;
      for (int x = X - 1; x <= X + 1; ++x)
        for (int y = Y - 1; y <= Y + 1; ++y)
          for (int z = 0; z < global.cz; ++z) cells.push_back(cell_kind(x, y, z));
      return cells;
    };
    std::vector<Stand> stands;
    for (const CharacterPlace& row : character_places()) {
      if (row.anchor == PlaceAnchor::Player || !place_holds(row.where, row.forest_types, w.where, w.type)) continue;
      const CharacterSpot at = character_spot(row, w.type, {0, 0});
      const int X = static_cast<int>(std::floor(at.x / 16)), Y = static_cast<int>(std::floor(at.y / 16));
      stands.push_back({&row, X, Y, column_cells(X, Y)});
    }
    ASSERT_FALSE(stands.empty());
    steps(2);
    for (const Stand& st : stands) {
      const int kind = st.row->kind, X = st.X, Y = st.Y;
      SCOPED_TRACE(std::to_string(static_cast<int>(w.where)) + " type " + std::to_string(w.type) + " size " +
                   std::to_string(w.size) + ": " + kind_name_of(kind) + " at " + std::to_string(X) + " " +
                   std::to_string(Y));
      const int top = get_max_z(X, Y);
      if (kind == o_test_hell) {
        EXPECT_TRUE(top >= 2 && top <= 5) << top;
        EXPECT_EQ(cell_kind(X, Y, 6), 0);
      } else {
        EXPECT_GE(top, 3);
      }
      if (kind == o_pirate_command_1 || kind == o_pirate_command_2) { EXPECT_GE(top, 5); }
      EXPECT_NE(cell_kind(X, Y, top), 0);
      EXPECT_EQ(cell_kind(X, Y, top + 1), 0);
      EXPECT_EQ(cell_kind(X, Y, top + 2), 0);
      const std::vector<int> after = column_cells(X, Y);
      int built = 0;
      for (size_t i = 0; i < after.size(); ++i) built += st.before[i] == 0 && after[i] != 0;
      const bool on_pad = w.where == WorldLocation::Forest && w.type == 0 && (kind == o_jacky || kind == o_dragon_travel);
      if (on_pad) {
        EXPECT_EQ(top, 6);
        EXPECT_NE(after, st.before);  // the pad's floor
      } else if (w.where != WorldLocation::HellArena) {  // the arena builds nothing but its swamp trees
        EXPECT_EQ(built, 0);
      }
      const CharacterSpot at = character_spot(*st.row, w.type, {0, 0});
      const double from_origin = std::hypot(at.x, at.y);
      if (kind == o_dragon_froster) { EXPECT_GE(from_origin, 600); }
      if (kind == obj_amulet) {
        EXPECT_LE(from_origin, kShield);
        EXPECT_TRUE(WalkJoins(X, Y, top, false, [](int x, int y) { return std::hypot(x * 16 + 8, y * 16 + 8) > kShield; }));
      }
      if (st.row->height == PlaceHeight::Fixed) {
        const int level = static_cast<int>(std::floor(st.row->z / 16));
        for (int x = X - 1; x <= X + 1; ++x)
          for (int y = Y - 1; y <= Y + 1; ++y)
            for (int z = level - 1; z <= level + 2; ++z) EXPECT_EQ(cell_kind(x, y, z), 0) << x << " " << y << " " << z;
      }
    }
    ASSERT_TRUE(eng::room_goto("elsewhere"));
    eng::end_frame();
  }
}

// The rows come with their location and flags; the King stands 30 above his column top, the Forest
// Princess at the player while she follows, Hades at his fixed height.
TEST_F(WorldObject, PlacedRowsTakeTheirFlagsAndHeights) {
  new_world(0, 2);
  camera_override() = CameraPose{1500, 1700, 200, 0, 0};
  enter();
  global.Princess = 1;
  steps(2);
  auto* king = dynamic_cast<GameObject*>(eng::first(o_king));
  ASSERT_NE(king, nullptr);
  EXPECT_EQ(king->z, 16.0 * get_max_z(static_cast<int>(king->x) / 16, static_cast<int>(king->y) / 16) + 30);
  const eng::Instance* princess = eng::first(o_princess);
  ASSERT_NE(princess, nullptr);
  EXPECT_EQ(princess->x, 1500);
  EXPECT_EQ(princess->y, 1700);
  EXPECT_EQ(eng::count(o_jacky), 1);
  EXPECT_EQ(eng::count(o_forester_boss), 1);
  EXPECT_EQ(eng::count(o_pirate_command_1), 0);  // sailors only in the Original Forest
  ASSERT_TRUE(eng::room_goto("elsewhere"));
  eng::end_frame();

  for (int beaten : {0, 1}) {
    new_world(3, 0);
    enter();
    global.levCont9 = global.levCont3 = global.Princess = 1;
    global.BossWorld = 1 - beaten;
    steps(2);
    EXPECT_EQ(eng::count(o_witch), 0);
    EXPECT_EQ(eng::count(obj_phantom), 1 - beaten);
    if (auto* hades = dynamic_cast<GameObject*>(eng::first(obj_phantom))) { EXPECT_EQ(hades->z, 300); }
    ASSERT_TRUE(eng::room_goto("elsewhere"));
    eng::end_frame();
  }
}

TEST_F(WorldObject, TheShieldStartsDownOnceTheRingWasReturned) {
  for (int returned : {0, 1}) {
    new_world(1, 0);
    enter();
    global.levCont1 = returned;
    global.enShield = 7;
    steps(2);
    EXPECT_EQ(global.enShield, 1 - returned);
    ASSERT_TRUE(eng::room_goto("elsewhere"));
    eng::end_frame();
  }
}

TEST_F(WorldObject, MarkerBlocksBecomeObjects) {
  roots.put_data("world3.txt", "a30@30#20$42&\n");
  new_world(0, 0);
  enter_and_load();
  EXPECT_EQ(eng::count(o_chest), 1);
  EXPECT_EQ(cell_kind(30, 30, 20), 0);
}

TEST_F(WorldObject, PausedWorldStandsStill) {
  new_world(0, 2);
  enter_and_load();
  player().pause = 1;
  const double t = global.Time;
  eng::gfx().set_log_enabled(true);
  eng::gfx().clear_log();
  frames(3);
  EXPECT_EQ(global.Time, t);
  const auto& log = eng::gfx().draw_log();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const eng::DrawRecord& r) { return r.in_3d; }), 0);
  player().pause = 0;
  frames(1);
  EXPECT_GT(global.Time, t);
}

TEST_F(WorldObject, CameraListenerAndPickRayFollowThePlayer) {
  new_world(0, 2);
  camera_override() = CameraPose{2000, 1800, 150, 30, 20};
  enter_and_load();
  StandingPlayer& p = player();
  p.bloomA = 1;
  frames(1);
  const eng::Projection& proj = eng::gfx().projection();
  EXPECT_NEAR(proj.eye.x, 2000, 1e-9);
  EXPECT_NEAR(proj.eye.z, 150 + 12, 1e-9);
  // The target lies along the view vector, 12 above the feet; the bob term vanishes at speed 0.
  EXPECT_NEAR(proj.target.x, 2000 + p.cam_xC, 1e-9);
  EXPECT_NEAR(proj.target.y, 1800 + p.cam_yC, 1e-9);
  EXPECT_NEAR(proj.target.z, 150 + 12 + p.cam_zC, 1e-9);
  EXPECT_NEAR(p.cam_xC, std::cos(20 * std::numbers::pi / 180) * std::cos(30 * std::numbers::pi / 180), 1e-9);
  EXPECT_NEAR(p.cam_zC, -std::sin(20 * std::numbers::pi / 180), 1e-9);
  EXPECT_NEAR(proj.fov_y, 75, 1e-9);  // widened by the hurt flash
  EXPECT_NEAR(proj.znear, 0.2, 1e-9);
  EXPECT_NEAR(p.tFOV, std::tan(37.5 * std::numbers::pi / 180), 1e-9);
  // Pick ray: from 12 above the feet along the aim.
  EXPECT_NEAR(global.xfrom, 2000, 1e-9);
  EXPECT_NEAR(global.zfrom, 162, 1e-9);
  EXPECT_NEAR(global.xto, p.cam_x, 1e-9);
  EXPECT_NEAR(global.zto, p.cam_z, 1e-9);
  EXPECT_EQ(p.camAngle, 20);  // one drawn frame
  EXPECT_EQ(eng::rgb(static_cast<int>(std::lround(world().r)), static_cast<int>(std::lround(world().g)),
                     static_cast<int>(std::lround(world().b))),
            global.fogColour);
}

TEST_F(WorldObject, AfterDeathTheEyeSinksButTheTargetStays) {
  new_world(0, 2);
  camera_override() = CameraPose{2000, 1800, 150, 0, 0};
  enter_and_load();
  global.Health = 0;
  frames(3);
  StandingPlayer& p = player();
  EXPECT_EQ(p.dead, 1);
  EXPECT_NEAR(p.camHeight, 12 * std::pow(7.0 / 8, 3), 1e-9);
  const eng::Projection& proj = eng::gfx().projection();
  EXPECT_NEAR(proj.eye.z, 150 + 12 * std::pow(7.0 / 8, 2), 1e-9);  // the camera is set before the eye sinks
  EXPECT_NEAR(proj.target.z, 150 + 12, 1e-9);
}

TEST_F(WorldObject, ZeroAspectAndRangeKeepTheCameraFinite) {
  new_world(0, 2);
  enter_and_load();
  player().screena = 0;
  player().max_range = 0;
  player().max_rangeMAX = 0;
  global.ViewDistance = 0;
  frames(1);
  const eng::Projection& proj = eng::gfx().projection();
  EXPECT_TRUE(std::isfinite(proj.aspect) && proj.aspect > 0);
  const eng::RenderState& st = eng::gfx().state();
  EXPECT_TRUE(std::isfinite(st.fog_start) && std::isfinite(st.fog_end));
  EXPECT_TRUE(std::isfinite(global.xto));
}

TEST_F(WorldObject, RoomEndFreesTheWorld) {
  new_world(0, 2);
  enter_and_load();
  bed_rotation_set(10, 10, 5, 90);
  ASSERT_TRUE(eng::room_goto("elsewhere"));
  eng::end_frame();
  EXPECT_EQ(global.layer.count(), 0);
  EXPECT_EQ(global.model.count(), 0);
  EXPECT_EQ(bed_rotation(10, 10, 5, -1), -1);  // no bed turn outlives its world
}

TEST_F(WorldObject, EnteringPlaysTheLevelUpSound) {
  new_world(0, 2);
  enter();
  EXPECT_TRUE(eng::audio().is_playing(kSndLevelUp));
}

TEST_F(WorldObject, ForcedTimeAndLight) {
  new_world(0, 2);
  world_start_overrides().time = 3000;
  world_start_overrides().night = true;
  enter();
  EXPECT_EQ(global.Time, 3000);
  EXPECT_EQ(world().light.dayCycle, 3);
  EXPECT_NEAR(world().r, 2, 0.01);
  EXPECT_NEAR(world().b, 94.1, 0.5);
}

// ---- the start position and the runner options ------------------------------------------------

TEST_F(WorldObject, StartPositionByLocationAndWorld) {
  new_world(0, 1);
  enter();
  EXPECT_EQ(player().x, 1968);
  EXPECT_EQ(player().z, 16.0 * get_max_z(1968 / 16, 1968 / 16) + 30);
  EXPECT_EQ(eng::count(o_weapon), 1);
  struct Case {
    int location, type;
    double x, y, z;  // z < 0: 30 above the column top
  };
  const Case cases[] = {{0, 0, 1235, 2695, 102},   {0, 1, 1968, 1968, -1},  {0, 2, 2000, 2000, -1},
                        {0, 3, 3707, 2072, -1},    {1, 2, 3087, 2978, 150}, {2, 2, 2063, 1960, 374},
                        {3, 2, 2388, 2506, 246}};
  for (const Case& c : cases) {
    new_world(c.location, c.type);
    const SlotPosition p = placed();
    EXPECT_EQ(p.x, c.x) << c.location << " " << c.type;
    EXPECT_EQ(p.y, c.y) << c.location << " " << c.type;
    const double z = c.z >= 0 ? c.z : 16.0 * get_max_z(static_cast<int>(c.x) / 16, static_cast<int>(c.y) / 16) + 30;
    EXPECT_EQ(p.z, z) << c.location << " " << c.type;
  }
}

TEST_F(WorldObject, SavedSlotReadsItsOptionsFlagsAndPosition) {
  roots.put_save("WorldIni.ini", "[wIni3]\nwinilLoc3=0\nwiniLoc3=2\nwiniWorld3=1\nwiniTrees3=0\n");
  roots.put_save("Sett3.ini", "[Data]\nanim6=1\nPrincess=2\nPlayerPosXheaven=1500\n");
  LevelOptions o;
  o.slot = 3;
  apply_level_options(o);
  EXPECT_EQ(global.SaveSlot, 3);
  EXPECT_EQ(global.winiLoc[3], 2);
  EXPECT_EQ(global.winiWorld[3], 1);
  EXPECT_EQ(global.winiSize[3], 2);  // default
  EXPECT_EQ(global.winiTrees[3], 0);
  EXPECT_EQ(global.settFile, "Sett3.ini");
  enter_and_load();  // room start reads the slot's flags, before the load order consults them
  EXPECT_EQ(global.levCont6, 1);
  EXPECT_EQ(global.levCont9, 0);
  EXPECT_EQ(global.Princess, 2);
  EXPECT_EQ(eng::count(o_spider_mine), 0);
  EXPECT_EQ(player().x, 1500);
  EXPECT_EQ(player().y, 1960);  // a missing key takes its default
}

TEST_F(WorldObject, NewWorldOptionsAndForcedValues) {
  global.winiTrees[0] = 0;
  apply_level_options({});
  EXPECT_EQ(global.SaveSlot, 0);
  EXPECT_EQ(global.bossLoc, 0);
  EXPECT_EQ(global.winiTrees[0], 1);  // a new Forest world has trees
  EXPECT_EQ(global.winiSize[0], 2);

  LevelOptions o;
  o.location = 3;
  o.world_type = 3;
  o.size = 0;
  o.sky = 1;
  apply_level_options(o);
  EXPECT_EQ(global.bossLoc, 1);
  EXPECT_EQ(global.winiLoc[0], 0);
  EXPECT_EQ(global.winiSize[0], 2);  // Islands is always big
  EXPECT_EQ(global.Clouds, 1);
}

TEST_F(WorldObject, CameraOptionText) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {{"1,2,3,4,5", true},   {"-10.5,0,300,270,-45", true}, {"1,2,3,4", false},
                        {"1,2,3,4,5,6", false}, {"1,2,x,4,5", false},          {"", false},
                        {"1,,3,4,5", false},    {"1,2,3,4,nan", false}};
  for (const Case& c : cases) {
    CameraPose pose;
    EXPECT_EQ(parse_camera(c.text, pose), c.ok) << c.text;
  }
  CameraPose pose;
  ASSERT_TRUE(parse_camera("-10.5,0,300,270,-45", pose));
  EXPECT_EQ(pose.x, -10.5);
  EXPECT_EQ(pose.yaw, 270);
  EXPECT_EQ(pose.pitch, -45);

  eng::OptionParser parser;
  register_level_options(parser);
  EXPECT_TRUE(parser.parse({"--location", "heaven", "--light", "night", "--world-type", "3", "--sky", "off"}));
  EXPECT_FALSE(parser.parse({"--location", "moon"}));
  EXPECT_FALSE(parser.parse({"--slot", "5"}));
  EXPECT_FALSE(parser.parse({"--size", "3"}));
  EXPECT_EQ(level_options().location, 2);
  EXPECT_EQ(level_options().night, true);
  level_options() = {};
}

TEST_F(WorldObject, ViewRangeEasesTowardTheViewDistance) {
  new_world(0, 2);
  enter();
  StandingPlayer& p = player();
  EXPECT_EQ(p.max_range, 100);
  frames(1);
  EXPECT_EQ(p.max_rangeMAX, 500);
  EXPECT_NEAR(p.max_range, 100 + 400.0 / 5, 1e-9);
  frames(60);
  EXPECT_NEAR(p.max_range, 500, 0.01);
  p.pause = 1;
  frames(60);
  EXPECT_NEAR(p.max_range, 100, 0.01);
}

}  // namespace
