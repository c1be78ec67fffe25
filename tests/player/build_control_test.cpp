// Building and mining with touch 0: placing on release, the double tap, mining holds, drops, the
// placed objects and the hotbar pass after a cell runs empty.
#include "player/build_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/temp_dir.h"
#include "global.h"
#include "headless_game.h"
#include "items/beds.h"
#include "items/item_ref.h"
#include "items/item_tables.h"
#include "items/stations.h"
#include "items/world_items.h"
#include "player/obj_player.h"
#include "player/still_player.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/world_object.h"

namespace {

using eng::test::read_save_text;

using test_support::StillPlayer;

// The world object's view circle without the world it would build.
struct StillWorld : WorldObject {
  // The empty overrides leave an instance that exists and carries its circle fields but does
  // nothing by itself, so a test can set lx, ly and ld without a world being built around them.
  void create() override {}
  void alarm(int) override {}
  void step() override {}
  void draw() override {}
  void room_end() override {}
};

// Fire and water that count their user event 0.
struct CountingObject : GameObject {
  // Other event numbers are ignored, so the counter shows exactly how often the item pass reached
  // this object.
  int events = 0;
  void user_event(int n) override {
    if (n == 0) ++events;
  }
};

using block::Grass, block::Stone;

// Flat-item and block modes of the held weapon.
constexpr int kModeBlock = 100;

// Drives build_control frame by frame with made-up touch input against a small real grid. Tests
// read the result from the grid, the hotbar counts, the created objects and the journal text, so a
// placement that updates just some of these is noticed.
class BuildControl : public eng::test::SaveRootTest {
 protected:
  void SetUp() override {
    test_game::start_headless_game(5);
    eng::gfx().set_log_enabled(false);
    register_game_families();
    eng::register_kind<StillPlayer>(obj_player, kind_name_of(obj_player), kind_parents(obj_player));
    eng::register_kind<StillWorld>(obj_world, kind_name_of(obj_world), kind_parents(obj_world));
    eng::register_kind<CountingObject>(o_fire, kind_name_of(o_fire), kind_parents(o_fire));
    eng::register_kind<CountingObject>(o_water, kind_name_of(o_water), kind_parents(o_water));
    register_world_items();
    register_stations();
    register_placeholder_kinds();

    world_init(16, 16, 8, 16, 8, 0, 512, 32);
    add_block(5, 5, 3, Grass);
    update_sides();
    init_shadow();
    // With a Delta of 1 the hold timers grow by 1 a frame, so the frame counts in the tests can be
    // compared with the limits directly.
    global.Delta = 1;
    global.Keys = 0;

    p = eng::create_as<StillPlayer>(obj_player, 100, 100);
    SetNames(*p);
    SetBalance(*p);
    BlockIndex(*p);
    // Both placing and mining refuse to work on a moving body.
    p->speed = 0;
    // Aiming down at the grass: the empty cell above it takes the placement.
    p->x1 = 5, p->y1 = 5, p->z1 = 3;
    // Mining acts on x1, y1, z1 and placing on x2, y2, z2. Here they are neighbours in one column,
    // so a mix-up of the two would change the wrong cell.
    p->x2 = 5, p->y2 = 5, p->z2 = 4;
    hold_item(0, kSheetBlocks, 2, 3);  // Iron blocks: kind 3
    p->uell = 1;
    // The assignment copies just the BuildFields part of the player. It comes after the aim is set
    // and before any input has run.
    fresh = *p;
  }
  void TearDown() override {
    // The journal is closed before the game that owns the surroundings is shut down.
    close_world_file();
    test_game::end_headless_game();
  }

  // Opening the log again empties it, which the loops use to start each case with a blank journal.
  // A failed assertion returns from this helper alone, not from the calling test.
  void open_journal() { ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT")); }
  // Reads the file while the log is still open, so it sees the records that have already been
  // written out.
  std::string journal() const { return read_save_text("world0.TXT"); }

  // Neither the number of filled cells nor the selection is touched. A test that fills more than
  // the first cell has to set uell and uCell itself.
  void hold_item(int cell, int spr, int img, ItemCount cnt) {
    p->uSpr[static_cast<size_t>(cell)] = spr;
    p->uImg[static_cast<size_t>(cell)] = img;
    p->uCnt[static_cast<size_t>(cell)] = cnt;
  }
  // Back to the state right after set-up: build fields, GUI wait and body.
  void reset_build() {
    // The cast limits the assignment to the build fields. The wait, the speed, the pause and
    // inRect are put back one by one, and the hotbar and the grid are left to the caller.
    static_cast<BuildFields&>(*p) = fresh;
    p->guiWait = 0;
    p->speed = 0;
    p->pause = 0;
    p->inRect = 0;
  }

  static BuildInput input(int mode = kModeBlock, int modeMod = 0) {
    BuildInput in;
    in.mode = mode;
    in.modeMod = modeMod;
    return in;
  }
  static BuildInput pressed(BuildInput in) {
    // A press counts as held too, so the press frame is already the first frame of a hold.
    in.pressed = in.held = true;
    return in;
  }
  static BuildInput held(BuildInput in) {
    in.held = true;
    return in;
  }
  static BuildInput released(BuildInput in) {
    // Held stays false here, as the finger has left the screen by the frame of the release.
    in.released = true;
    return in;
  }
  // A press frame, then the release frame.
  void tap(bool double_tap, BuildInput in = input()) {
    // One held frame is far below the hold limit of 10, so the release counts as a tap. The press
    // also clears the block on placing that an earlier break left behind.
    build_control(*p, pressed(in), double_tap);
    build_control(*p, released(in), double_tap);
  }
  // Holds on the target until it breaks; the frames it took, or -1 after `limit`.
  int frames_to_break(BuildInput in, int limit = 1000) {
    for (int n = 1; n <= limit; ++n) {
      // The first frame is sent as a press and is counted, so the result is the full length of the
      // hold. buildDisable turning 1 is the sign that the block broke.
      build_control(*p, n == 1 ? pressed(in) : held(in), false);
      if (p->buildDisable == 1) return n;
    }
    return -1;
  }

  // Instances of exactly this kind (a family walk would also give its children).
  static std::vector<GameObject*> of_kind(int kind) {
    std::vector<GameObject*> out;
    eng::for_each(kind, [&](eng::Instance& in) {
      // The cast gives null for an instance that is not a GameObject, so callers that use the
      // result as a pointer check it.
      if (in.kind() == kind) out.push_back(dynamic_cast<GameObject*>(&in));
    });
    return out;
  }
  static void expect_one_at(int kind, double x, double y, double z) {
    // The test for exactly one object also catches leftovers of an earlier case, which is why the
    // loops destroy what they made.
    const auto all = of_kind(kind);
    ASSERT_EQ(all.size(), 1u) << kind;
    ASSERT_NE(all[0], nullptr);
    EXPECT_DOUBLE_EQ(all[0]->x, x);
    EXPECT_DOUBLE_EQ(all[0]->y, y);
    EXPECT_DOUBLE_EQ(all[0]->z, z);
  }

  StillPlayer* p = nullptr;
  BuildFields fresh;
};

// ---- placing ----------------------------------------------------------------------------------

TEST_F(BuildControl, SingleTapPlacesTheHeldBlockWithItsRecord) {
  // The journal must be open before the tap, because the record is written at the moment of
  // placing.
  open_journal();
  tap(false);
  EXPECT_EQ(cell_kind(5, 5, 4), 3);
  EXPECT_EQ(cell_kind(5, 5, 3), Grass);  // the press frame did not mine it away
  EXPECT_EQ(p->uCnt[0], 2);
  // A placement record starts with a and gives x, y, z and the kind: kind 3 at (5, 5, 4). Records
  // are appended, so the second tap leaves the first line unchanged.
  EXPECT_EQ(journal(), "a5@5#4$3&\n");

  p->z2 = 5;
  tap(false);
  EXPECT_EQ(cell_kind(5, 5, 5), 3);
  EXPECT_EQ(journal(), "a5@5#4$3&\na5@5#5$3&\n");
}

// Each row starts from a state in which placing works and changes one condition, so a row that
// places nothing points to the guard it names. Rows just below a limit, such as 9.9 against 10,
// fix the side on which the limit itself falls.
TEST_F(BuildControl, EveryFailedGuardPlacesNothing) {
  struct Case {
    const char* name;
    std::function<void(StillPlayer&, BuildInput&)> set;
    bool places;
  };
  const Case cases[] = {
      {"all guards pass", [](StillPlayer&, BuildInput&) {}, true},
      {"hold of 10", [](StillPlayer& p, BuildInput&) { p.buildTime = 10; }, false},
      {"hold just under 10", [](StillPlayer& p, BuildInput&) { p.buildTime = 9.9; }, true},
      {"mining progress 10", [](StillPlayer& p, BuildInput&) { p.buildRT = 10; }, false},
      {"camera drag", [](StillPlayer& p, BuildInput& in) { p.buildSet = 1, in.stick_distance = 11; }, false},
      {"after a break", [](StillPlayer& p, BuildInput&) { p.buildDisable = 1; }, false},
      {"GUI wait", [](StillPlayer& p, BuildInput&) { p.guiWait = 1; }, false},
      {"GUI wait under 1", [](StillPlayer& p, BuildInput&) { p.guiWait = 0.5; }, true},
      {"hotbar key held", [](StillPlayer&, BuildInput& in) { in.guard_keys = true; }, false},
      {"block in a pickaxe mode", [](StillPlayer&, BuildInput& in) { in.mode = 0; }, false},
      {"selected cell empty", [](StillPlayer& p, BuildInput&) { p.uCnt[0] = 0; }, false},
      {"target cell solid", [](StillPlayer&, BuildInput&) { add_block(5, 5, 4, 9); }, false},
      {"target above the world", [](StillPlayer& p, BuildInput&) { p.z2 = 8; }, false},
      {"target off the side", [](StillPlayer& p, BuildInput&) { p.x2 = -1; }, false},
      {"body moving", [](StillPlayer& p, BuildInput&) { p.speed = 0.5; }, false},
      {"paused", [](StillPlayer& p, BuildInput&) { p.pause = 1; }, false},
      {"touch on the movement pad",
       [](StillPlayer& p, BuildInput& in) { global.Keys = 1, in.tx = 20, in.ty = p.screenh - 20; }, false},
  };
  open_journal();
  int records = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_build();
    hold_item(0, kSheetBlocks, 2, 3);
    global.Keys = 0;
    // Earlier rows leave a placed or solid block in the target cell, which would stop the next row
    // for the wrong reason.
    remove_block(5, 5, 4);
    BuildInput in = input();
    c.set(*p, in);
    // The target is read after the row's change, since some rows move it out of the grid, where
    // the cell must not be looked up.
    const int x = p->x2, y = p->y2, z = p->z2;
    const int before = in_grid(x, y, z) ? cell_kind(x, y, z) : 0;
    // The release is sent without a press frame, because a press would reset fields such as
    // buildDisable that the row has just set.
    build_control(*p, released(in), false);
    if (c.places) {
      ++records;
      EXPECT_EQ(cell_kind(x, y, z), 3);
      EXPECT_EQ(p->uCnt[0], 2);
    } else {
      if (in_grid(x, y, z)) {
        EXPECT_EQ(cell_kind(x, y, z), before);
      }
      // Converting the name to a string compares the text; two plain character pointers would
      // compare addresses.
      EXPECT_EQ(p->uCnt[0], c.name == std::string("selected cell empty") ? 0 : 3);
    }
  }
  std::string want;
  // The rows that place add one identical record each, three in all, so a refused placement that
  // still wrote a record would show up here.
  for (int i = 0; i < records; ++i) want += "a5@5#4$3&\n";
  EXPECT_EQ(journal(), want);
}

// The first tap just stores its target cell, and the second places if it aims at the same cell.
// Afterwards the stored cell is -1, which no cell of the grid can match.
TEST_F(BuildControl, DoubleTapPlacesOnTheSecondTapOfTheSameCell) {
  tap(true);
  EXPECT_EQ(cell_kind(5, 5, 4), 0);
  EXPECT_EQ(p->dTap, 1);
  EXPECT_EQ(p->dTapX, 5);
  EXPECT_EQ(p->dTapY, 5);
  EXPECT_EQ(p->dTapZ, 4);
  EXPECT_EQ(p->uCnt[0], 3);

  // A release that fails a guard keeps the first tap.
  p->guiWait = 1;
  // This release is refused by the wait and counts neither as the second tap nor as a cancel, so
  // the tap after it still completes the pair.
  tap(true);
  p->guiWait = 0;
  EXPECT_EQ(p->dTap, 1);
  EXPECT_EQ(cell_kind(5, 5, 4), 0);

  tap(true);
  EXPECT_EQ(cell_kind(5, 5, 4), 3);
  EXPECT_EQ(p->uCnt[0], 2);
  EXPECT_EQ(p->dTap, 0);
  EXPECT_EQ(p->dTapX, -1);
  EXPECT_EQ(p->dTapZ, -1);
}

TEST_F(BuildControl, DoubleTapOnAnotherCellCancelsAndADragForgetsTheFirstTap) {
  tap(true);
  // Moving the aim by one cell is enough: the stored x is 5 and the new one 6.
  p->x2 = 6;
  tap(true);  // the second tap elsewhere only cancels
  EXPECT_EQ(cell_kind(5, 5, 4), 0);
  EXPECT_EQ(cell_kind(6, 5, 4), 0);
  EXPECT_EQ(p->dTap, 0);
  EXPECT_EQ(p->dTapX, -1);
  EXPECT_EQ(p->dTapY, -1);
  EXPECT_EQ(p->dTapZ, -1);
  tap(true);  // so this one is a first tap again
  EXPECT_EQ(p->dTap, 1);
  EXPECT_EQ(p->dTapX, 6);
  EXPECT_EQ(cell_kind(6, 5, 4), 0);

  BuildInput drag = input();
  // Eleven is just over the drag limit of 10. Each held frame beyond it adds 1 to buildSet, and
  // the first already drops the stored tap.
  drag.stick_distance = 11;
  build_control(*p, held(drag), true);
  EXPECT_EQ(p->dTap, 0);
  EXPECT_EQ(p->dTapX, -1);
  EXPECT_DOUBLE_EQ(p->buildSet, 1);
  build_control(*p, held(drag), true);
  EXPECT_DOUBLE_EQ(p->buildSet, 2);
  build_control(*p, released(drag), true);  // the drag ends on the stick: no tap
  EXPECT_EQ(p->dTap, 0);
  // Had the drag's release counted as a tap, this one would complete the pair and place the block
  // at (6, 5, 4).
  tap(true);
  EXPECT_EQ(cell_kind(6, 5, 4), 0);
  EXPECT_EQ(p->dTap, 1);

  // A stick at exactly 10 is no drag.
  BuildInput still = input();
  still.stick_distance = 10;
  build_control(*p, held(still), true);
  EXPECT_EQ(p->dTap, 1);
  EXPECT_DOUBLE_EQ(p->buildSet, 0);
}

// Furniture becomes an object while its grid cell stays empty. The journal still records it as a
// block, with a kind one above the image: image 41 is written as 42. The bed is the exception
// here: its part appears, but no record is written and no item is used.
TEST_F(BuildControl, FurnitureMakesItsObjectAndLeavesTheGridEmpty) {
  struct Case {
    int image, object;
    const char* record;  // "" for none
    ItemCount left;      // of 2
  };
  const Case cases[] = {
      {41, o_chest, "a5@5#4$42&\n", 1}, {42, o_fence, "a5@5#4$43&\n", 1}, {43, o_trap, "a5@5#4$44&\n", 1},
      {44, o_table, "a5@5#4$45&\n", 1}, {45, o_chair, "a5@5#4$46&\n", 1}, {46, o_bed_part, "", 2},
      {47, o_door, "a5@5#4$48&\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    open_journal();  // emptied again
    reset_build();
    hold_item(0, kSheetBlocks, c.image, 2);
    tap(false);
    EXPECT_EQ(cell_kind(5, 5, 4), 0);
    // Objects stand in the middle of the cell and on its floor: cell (5, 5, 4) gives 88, 88, 64.
    expect_one_at(c.object, 16 * 5 + 8, 16 * 5 + 8, 16 * 4);
    EXPECT_EQ(p->uCnt[0], c.left);
    EXPECT_EQ(journal(), c.record);
    for (GameObject* o : of_kind(c.object)) eng::destroy(o);
    // Ending the frame completes the removal. An object still standing would occupy the target
    // cell and block the next case.
    eng::end_frame();
  }
}

// The grid cell is empty in all these cases, so looking at the grid alone would let the placement
// through. The standing object itself has to be found, and both furniture and plain blocks are
// refused.
TEST_F(BuildControl, NothingIsPlacedIntoTheCellOfAChestOrPiece) {
  for (int standing : {o_chest, o_chair, o_bed_part}) {
    SCOPED_TRACE(standing);
    open_journal();
    reset_build();
    auto* o = eng::create_as<GameObject>(standing, 16 * 5 + 8, 16 * 5 + 8);
    o->z = 16 * 4;
    hold_item(0, kSheetBlocks, 41, 2);  // a second chest
    tap(false);
    EXPECT_EQ(eng::count(o_chest), standing == o_chest ? 1 : 0);
    EXPECT_EQ(p->uCnt[0], 2);
    EXPECT_EQ(journal(), "");
    hold_item(0, kSheetBlocks, 2, 2);  // a block would bury it
    // The first tap has changed the build fields, so they are reset before the second attempt,
    // which then fails because of the object alone.
    reset_build();
    tap(false);
    EXPECT_EQ(cell_kind(5, 5, 4), 0);
    eng::destroy(o);
    eng::end_frame();
  }
}

// A bed takes two cells: its own and the one its second half stood in.
TEST_F(BuildControl, NothingIsPlacedIntoTheSecondCellOfABed) {
  // The real bed kind is needed because the covered cell depends on its rotation r.
  register_beds();
  for (double r : {0.0, 180.0}) {
    SCOPED_TRACE(r);
    open_journal();
    reset_build();
    auto* bed = eng::create_as<Bed>(o_bed, 16 * 5 + 8, 16 * 6 + 8);  // north of the target: turned 0 it covers it
    bed->z = 16 * 4;
    bed->r = r;
    hold_item(0, kSheetBlocks, 2, 2);
    tap(false);
    // The bed stands in cell (5, 6, 4). At 0 degrees its second half covers the target and the
    // block is refused; at 180 it points the other way and the block goes in.
    EXPECT_EQ(cell_kind(5, 5, 4), r == 0 ? 0 : 3);
    remove_block(5, 5, 4);
    eng::destroy(bed);
    eng::end_frame();
  }
}

// The creature depends on the image of the egg, and several images share one: 44, 47 and 49 all
// give a bear. It appears 15 above the floor of the empty cell, and neither the grid nor the
// journal changes.
TEST_F(BuildControl, EggsHatchTheirCreatureWithoutARecord) {
  struct Case {
    int image, creature;
  };
  const Case cases[] = {
      {38, o_cow},    {39, o_sheep}, {40, o_pig},           {41, o_chicken}, {42, o_fox},
      {43, o_horse},  {44, o_bear},  {45, o_wolf},          {46, o_spider},  {47, o_bear},
      {48, o_enemy_archer},          {49, o_bear},          {65, o_phantombear},
  };
  open_journal();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    reset_build();
    hold_item(0, kSheetItems, c.image, 2);
    tap(false, input(0, 1));  // a flat item in hand
    expect_one_at(c.creature, 16 * 5 + 8, 16 * 5 + 8, 16 * 4 + 15);
    EXPECT_EQ(p->uCnt[0], 1);
    EXPECT_EQ(p->egg, c.image);
    EXPECT_EQ(cell_kind(5, 5, 4), 0);
    for (GameObject* o : of_kind(c.creature)) eng::destroy(o);
    eng::end_frame();
  }
  EXPECT_EQ(journal(), "");
  // Images 50 and 64 are the ends of the gap between the two groups of eggs, and -1 means no
  // creature.
  EXPECT_EQ(egg_creature(50), -1);
  EXPECT_EQ(egg_creature(64), -1);

  // Another flat item places nothing, even with every guard passing.
  reset_build();
  hold_item(0, kSheetItems, 7, 2);  // Coal
  // Counting all instances catches an unexpected object of whatever kind, where checking one kind
  // would miss it.
  const size_t before = eng::all().size();
  tap(false, input(0, 1));
  EXPECT_EQ(eng::all().size(), before);
  EXPECT_EQ(p->uCnt[0], 2);
}

// Unlike blocks and eggs, fire and water go into the cell that is aimed at, not the empty one
// before it, and they sit at its corner: 80, 80, 48. The block there stays, and image 67 makes
// fire without using up an item.
TEST_F(BuildControl, FireAndWaterLandInTheAimedCellAndDragonFireLasts) {
  struct Case {
    int image, object;
    ItemCount left;  // of 2
  };
  const Case cases[] = {{58, o_fire, 1}, {59, o_water, 1}, {67, o_fire, 2}};
  open_journal();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    reset_build();
    hold_item(0, kSheetItems, c.image, 2);
    tap(false, input(0, 1));
    expect_one_at(c.object, 16 * 5, 16 * 5, 16 * 3);
    EXPECT_EQ(p->uCnt[0], c.left);
    EXPECT_EQ(cell_kind(5, 5, 4), 0);
    EXPECT_EQ(cell_kind(5, 5, 3), Grass);
    for (GameObject* o : of_kind(c.object)) eng::destroy(o);
    eng::end_frame();
  }
  EXPECT_EQ(journal(), "");
}

// A station exists twice, as a block in the grid and as an object in the same cell, so both are
// checked. The object sits half a cell up, at 72 rather than the 64 of furniture. Portal numbers
// follow the images, 58 to 60 giving 0 to 2.
TEST_F(BuildControl, StationBlocksStayAndGetTheirObject) {
  struct Case {
    int image, object, n;  // n: portal number, -1 for a bench
  };
  const Case cases[] = {
      {48, o_workbench, -1}, {49, o_oven, -1}, {61, o_magicbench, -1},
      {58, o_portal, 0},     {59, o_portal, 1}, {60, o_portal, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    reset_build();
    remove_block(5, 5, 4);
    hold_item(0, kSheetBlocks, c.image, 2);
    tap(false);
    EXPECT_EQ(cell_kind(5, 5, 4), c.image + 1);
    expect_one_at(c.object, 16 * 5 + 8, 16 * 5 + 8, 16 * 4 + 8);
    if (c.n >= 0) {
      auto* portal = dynamic_cast<Portal*>(eng::first(o_portal));
      ASSERT_NE(portal, nullptr);
      EXPECT_EQ(portal->n, c.n);
    }
    for (GameObject* o : of_kind(c.object)) eng::destroy(o);
    eng::end_frame();
  }
  EXPECT_EQ(station_of(3), nullptr);
}

// ---- the hotbar after a cell runs empty ----------------------------------------------------------

TEST_F(BuildControl, UsingUpACellClosesTheHotbarGap) {
  // A cell that runs empty is closed up by moving later cells forward. The selection keeps its
  // index, so with the middle cell used up it now points at image 4. When that index has no filled
  // cell left, as after the last of three, it goes back to 0.
  struct Case {
    const char* name;
    int selected;
    std::vector<int> images;  // sheet 126; the selected one holds 1, the others 2
    std::vector<int> after;   // images of the filled cells afterwards
    int uCell;
  };
  const Case cases[] = {
      {"first of three", 0, {2, 3, 4}, {3, 4}, 0},
      {"middle of three", 1, {2, 3, 4}, {2, 4}, 1},
      {"last of three", 2, {2, 3, 4}, {2, 3}, 0},
      {"the only one", 0, {2}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_build();
    remove_block(5, 5, 4);
    p->uSpr = {}, p->uImg = {}, p->uCnt = {};
    for (size_t i = 0; i < c.images.size(); ++i)
      hold_item(static_cast<int>(i), kSheetBlocks, c.images[i], static_cast<int>(i) == c.selected ? 1 : 2);
    p->uell = static_cast<int>(c.images.size());
    p->uCell = c.selected;
    tap(false);
    EXPECT_EQ(cell_kind(5, 5, 4), c.images[static_cast<size_t>(c.selected)] + 1);
    for (size_t i = 0; i < c.after.size(); ++i) {
      EXPECT_EQ(p->uSpr[i], kSheetBlocks) << i;
      EXPECT_EQ(p->uImg[i], c.after[i]) << i;
      EXPECT_EQ(p->uCnt[i], 2) << i;
    }
    // The rest of the stored cells must be empty as well, since a move that forgot to clear its
    // source would duplicate a stack.
    for (size_t i = c.after.size(); i < kHotbarStored; ++i) EXPECT_EQ(p->uCnt[i], 0) << i;
    EXPECT_EQ(p->uell, static_cast<int>(c.images.size()) - 1);
    EXPECT_EQ(p->uCell, c.uCell);
    // The sheet is cleared together with the count, so an empty selected cell does not keep a
    // stale item.
    if (p->uCnt[static_cast<size_t>(p->uCell)] < 1) {
      EXPECT_EQ(p->uSpr[static_cast<size_t>(p->uCell)], 0);
    }
  }
}

TEST_F(BuildControl, ClearingACellKeepsTheSelectionEvenWhenItEmpties) {
  for (int i = 0; i < 3; ++i) hold_item(i, kSheetItems, 20 + i, 4);
  p->uell = 3;
  p->uCell = 2;
  // Event 10 takes the cell to clear from this global, not from the player's selection. Clearing
  // cell 1 moves image 22 from cell 2 to cell 1. The selection stays at the now empty cell 2,
  // unlike after placing, where it would return to 0.
  global._uCell = 1;
  p->user_event(10);
  EXPECT_EQ(p->uImg[0], 20);
  EXPECT_EQ(p->uImg[1], 22);
  EXPECT_EQ(p->uCnt[1], 4);
  EXPECT_EQ(p->uCnt[2], 0);
  EXPECT_EQ(p->uSpr[2], 0);
  EXPECT_EQ(p->uell, 2);
  EXPECT_EQ(p->uCell, 2);
}

// ---- mining --------------------------------------------------------------------------------------

TEST_F(BuildControl, MiningTimeDependsOnTheBlockAndTheTool) {
  struct Case {
    const char* name;
    int kind;
    int spr, img;  // the selected cell
    int mode, modeMod;
    int frames;
  };
  // Progress grows with the tool's power: 426 frames for stone by hand become 42.6, so 43, at
  // power 10. Grass would take 4 that way, but a break also needs a hold of more than 10, hence
  // 11. A held block digs no faster than the bare hand.
  const Case cases[] = {
      {"grass by hand", Grass, 0, 0, 0, 1, 35},
      {"stone by hand", Stone, 0, 0, 0, 1, 426},
      {"stone with a block in hand", Stone, kSheetBlocks, 1, kModeBlock, 0, 426},
      {"stone with the power-10 pickaxe", Stone, kSheetWeapons, 1, 0, 0, 43},
      {"grass with that pickaxe: the hold is longer than 10", Grass, kSheetWeapons, 1, 0, 0, 11},
      {"coal by hand", 9, 0, 0, 0, 1, 23},
  };
  // The frame counts rest on these two powers, so a change in the balance table fails here first
  // and not as a puzzling number of frames.
  ASSERT_DOUBLE_EQ(p->pAxe[1], 10);
  ASSERT_DOUBLE_EQ(p->pAxe[kBareHand], 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_build();
    // The previous row has mined this cell away, so each row puts its own block there.
    add_block(5, 5, 3, c.kind);
    p->uSpr = {}, p->uImg = {}, p->uCnt = {};
    if (c.spr != 0) hold_item(0, c.spr, c.img, 1);
    EXPECT_EQ(frames_to_break(input(c.mode, c.modeMod)), c.frames);
    EXPECT_EQ(cell_kind(5, 5, 3), 0);
    // Both timers start over at the break although the finger is still down, so the next block
    // does not inherit any progress.
    EXPECT_DOUBLE_EQ(p->buildTime, 0);
    EXPECT_DOUBLE_EQ(p->buildRT, 0);
  }
}

TEST_F(BuildControl, ABreakWritesItsRecordDropsTheBlockAndTheReleasePlacesNothing) {
  open_journal();
  EXPECT_EQ(frames_to_break(input()), 35);  // grass, a block in hand
  // A removal record starts with r and carries the position without a kind.
  EXPECT_EQ(journal(), "r5@5#3&\n");
  const auto drops = of_kind(o_blockitem);
  ASSERT_EQ(drops.size(), 1u);
  auto* drop = dynamic_cast<LooseItem*>(drops[0]);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->spr, kSheetBlocks);
  EXPECT_EQ(drop->img, 0);
  EXPECT_EQ(drop->cnt, 1);
  // The loose item starts in the middle of the broken cell, 88, 88, 56, while the break effect is
  // placed at its corner, 80, 80, 48.
  EXPECT_DOUBLE_EQ(drop->x, 16 * 5 + 8);
  EXPECT_DOUBLE_EQ(drop->y, 16 * 5 + 8);
  EXPECT_DOUBLE_EQ(drop->z, 16 * 3 + 8);
  expect_one_at(o_block_destruct, 16 * 5, 16 * 5, 16 * 3);

  // The finger that mined still has to be lifted. Without the disable flag this release would
  // place the held block right after the break.
  build_control(*p, released(input()), false);
  EXPECT_EQ(cell_kind(5, 5, 4), 0);
  EXPECT_EQ(p->uCnt[0], 3);
  EXPECT_EQ(journal(), "r5@5#3&\n");

  // The next press arms placing again.
  tap(false);
  EXPECT_EQ(cell_kind(5, 5, 4), 3);
}

TEST_F(BuildControl, AHoldOfTenIsNoTap) {
  add_block(5, 5, 3, Stone);  // 10 frames of mining leave it standing
  build_control(*p, pressed(input()), false);
  // The press and nine held frames make a hold of exactly 10, which no longer counts as a tap. The
  // second round stops at 9 frames and places.
  for (int i = 0; i < 9; ++i) build_control(*p, held(input()), false);
  EXPECT_DOUBLE_EQ(p->buildTime, 10);
  build_control(*p, released(input()), false);
  EXPECT_EQ(cell_kind(5, 5, 4), 0);
  EXPECT_EQ(cell_kind(5, 5, 3), Stone);
  EXPECT_DOUBLE_EQ(p->buildTime, 0);  // the release ends the hold
  EXPECT_DOUBLE_EQ(p->buildRT, 0);

  build_control(*p, pressed(input()), false);
  for (int i = 0; i < 8; ++i) build_control(*p, held(input()), false);
  build_control(*p, released(input()), false);
  EXPECT_EQ(cell_kind(5, 5, 4), 3);
}

TEST_F(BuildControl, MiningWaitsForAStillBodyAndAFreeHand) {
  struct Case {
    const char* name;
    std::function<void(StillPlayer&, BuildInput&)> set;
  };
  const Case cases[] = {
      {"T held", [](StillPlayer&, BuildInput& in) { in.t_held = true; }},
      {"body drifting", [](StillPlayer& p, BuildInput&) { p.speed = 0.25; }},
      {"GUI wait", [](StillPlayer& p, BuildInput&) { p.guiWait = 1; }},
      {"camera drag", [](StillPlayer&, BuildInput& in) { in.stick_distance = 20; }},
      {"target below the world", [](StillPlayer& p, BuildInput&) { p.z1 = -1; }},
      {"a sword in hand", [](StillPlayer&, BuildInput& in) { in.mode = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_build();
    BuildInput in = input();
    c.set(*p, in);
    // Sixty frames are well beyond the 35 that grass needs by hand, so -1 means that mining was
    // held back and not merely slow.
    EXPECT_EQ(frames_to_break(in, 60), -1);
    EXPECT_EQ(cell_kind(5, 5, 3), Grass);
    EXPECT_LT(p->buildTime, 2);  // at most the first frames of a drag count
  }
}

// ---- drops ---------------------------------------------------------------------------------------

TEST_F(BuildControl, DropsOfMinedBlocks) {
  struct Case {
    int kind;
    int sel_spr, sel_img;
    int spr, img;
    // A set rather than a range, because wheat gives 4 or 10 and nothing between them.
    std::set<ItemCount> counts;  // every count the generator may give
  };
  // By default a block drops its own image, one below its kind. The exceptions are coal, wheat and
  // cobweb cut with shears, which give flat items, and the woods, which share image 18. The shears
  // are recognised by sheet and image together, so image 29 of the block sheet does not count.
  const Case cases[] = {
      {Grass, 0, 0, kSheetBlocks, 0, {1}},
      {Stone, 0, 0, kSheetBlocks, 1, {1}},
      {block::Coal, 0, 0, kSheetItems, 7, {3, 4, 5, 6}},
      {block::Cobweb, kSheetItems, 29, kSheetItems, 10, {3, 4, 5, 6}},  // with shears
      {block::Cobweb, kSheetItems, 28, kSheetBlocks, 12, {1}},          // with another item
      // The same image of the block sheet is no shears.
      {block::Cobweb, kSheetBlocks, 29, kSheetBlocks, 12, {1}},
      {block::Wheat, 0, 0, kSheetItems, 36, {4, 10}},
      {block::Wood, 0, 0, kSheetBlocks, 18, {1}},
      {block::BirchWood, 0, 0, kSheetBlocks, 18, {1}},
      {block::SpruceWood, 0, 0, kSheetBlocks, 18, {1}},
      {block::DustHell, 0, 0, kSheetBlocks, 63, {1}},
  };
  // The fixed seed makes the 200 draws per row repeatable. Comparing whole sets then demands that
  // every listed count turns up and that no other does.
  eng::seed(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::set<ItemCount> seen;
    for (int i = 0; i < 200; ++i) {
      const BlockDrop d = drop_of_block(c.kind, c.sel_spr, c.sel_img);
      EXPECT_EQ(d.spr, c.spr);
      EXPECT_EQ(d.img, c.img);
      seen.insert(d.cnt);
    }
    EXPECT_EQ(seen, c.counts);
  }
  EXPECT_EQ(drop_of_block(block::Air, 0, 0).cnt, 0);
  EXPECT_EQ(drop_of_block(kMaxBlockKind + 1, 0, 0).cnt, 0);  // no kind: nothing, and never a non-item
}

TEST_F(BuildControl, ShearsCountOnlyWhileTheirCellHoldsThem) {
  struct Case {
    ItemCount shears;
    int spr, img;
  };
  const Case cases[] = {{1, kSheetItems, 10}, {0, kSheetBlocks, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shears);
    add_block(5, 5, 3, 13);
    // With a count of 0 the cell still shows the sheet and image of the shears, so a check of
    // those alone would wrongly give the cut drop.
    hold_item(0, kSheetItems, 29, c.shears);
    // Event 0 breaks the aimed block at once, without a hold, using the selected cell as it
    // stands.
    p->user_event(0);
    const auto drops = of_kind(o_blockitem);
    ASSERT_EQ(drops.size(), 1u);
    auto* drop = dynamic_cast<LooseItem*>(drops[0]);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->spr, c.spr);
    EXPECT_EQ(drop->img, c.img);
    // The drop is removed before the next row, which again expects a single one.
    eng::destroy(drop);
    eng::end_frame();
  }
}

// ---- the journal in the Hell arena ---------------------------------------------------------------

TEST_F(BuildControl, TheHellArenaEditsWithoutRecords) {
  // The journal is open during the arena edits, so its empty text means that they were held back
  // and not that there was nowhere to write.
  open_journal();
  global.bossLoc = 1;
  hold_item(0, kSheetBlocks, 0, 3);  // grass blocks
  tap(false);
  EXPECT_EQ(cell_kind(5, 5, 4), Grass);
  // The aim moves to the block just placed, so the same cell is filled and then emptied, and both
  // kinds of record would show.
  p->x1 = 5, p->y1 = 5, p->z1 = 4;
  EXPECT_EQ(frames_to_break(input()), 35);
  EXPECT_EQ(cell_kind(5, 5, 4), 0);
  EXPECT_EQ(journal(), "");

  global.bossLoc = 0;  // out of the arena: written again
  tap(false);
  EXPECT_EQ(frames_to_break(input()), 35);
  // Both edits outside the arena appear and none of the earlier ones, so edits made inside are
  // dropped and not kept for later.
  EXPECT_EQ(journal(), "a5@5#4$1&\nr5@5#4&\n");
}

// ---- the item pass -------------------------------------------------------------------------------

TEST_F(BuildControl, ItemPassRunsOnlyWhatTheViewCircleHolds) {
  // Without a world object it does nothing.
  auto* fire = eng::create_as<CountingObject>(o_fire, 400, 100);
  p->user_event(11);
  EXPECT_EQ(fire->events, 0);

  auto* world = eng::create_as<StillWorld>(obj_world, 0, 0);
  // The circle has its centre at (400, 100) and a radius of 100. The water at y 199 is 99 away and
  // inside, the one at 201 is 101 away and outside; the loose items are 70 and 110 away.
  world->lx = 400, world->ly = 100, world->ld = 100;
  auto* water_in = eng::create_as<CountingObject>(o_water, 400, 199);
  auto* water_out = eng::create_as<CountingObject>(o_water, 400, 201);
  // Loose items high over empty cells fall while they are updated.
  auto* loose_in = eng::create_as<LooseItem>(o_blockitem, 330, 100);
  auto* loose_out = eng::create_as<LooseItem>(o_blockitem, 290, 100);
  auto* dropped_in = eng::create_as<DroppedItem>(o_blockitem_drop, 450, 150);
  for (LooseItem* it : {loose_in, loose_out}) it->z = 100, it->spr = kSheetItems, it->img = 7, it->cnt = 1;
  dropped_in->z = 100;
  // Starting from 1 shows that the pass actively hides what lies outside, where a default of 0
  // would prove nothing.
  water_out->vis = 1;  // set again every pass

  p->user_event(11);
  EXPECT_EQ(fire->vis, 1);
  EXPECT_EQ(fire->events, 1);
  EXPECT_EQ(water_in->vis, 1);
  EXPECT_EQ(water_in->events, 1);
  EXPECT_EQ(water_out->vis, 0);
  EXPECT_EQ(water_out->events, 0);
  EXPECT_EQ(loose_in->vis, 1);
  // A changed height is the proof that the item was updated and not just marked visible; the one
  // outside keeps exactly 100.
  EXPECT_LT(loose_in->z, 100);
  EXPECT_EQ(loose_out->vis, 0);
  EXPECT_DOUBLE_EQ(loose_out->z, 100);
  EXPECT_EQ(dropped_in->vis, 1);

  // The fire lies at the very centre, at distance 0, and still goes dark, so a radius of 0 holds
  // nothing at all.
  world->ld = 0;  // an empty circle shows nothing
  p->user_event(11);
  EXPECT_EQ(fire->vis, 0);
  EXPECT_EQ(fire->events, 1);
}

}  // namespace
