// The furniture pieces: the overlap rules, the trap, the chair's turn, the fence's rails, the door's
// turn, swing and taps, and what a reload keeps.
#include "items/furniture.h"

#include <gtest/gtest.h>

#include <string>

#include "creatures/creature_fields.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/temp_dir.h"
#include "global.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "items/bed_art.h"
#include "items/item_ref.h"
#include "items/world_items.h"
#include "player/combat_hits.h"
#include "player/player_physics.h"
#include "player/still_player.h"
#include "screens/work_modes.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/projection.h"
#include "world/world_load.h"
#include "world/world_queries.h"

namespace {

using test_support::StillPlayer;

// The cell most tests build in; a removal there is logged as r5@5#2&.
constexpr int kX = 5, kY = 5, kZ = 2;
constexpr int kStone = 1;

// Fixture for the furniture pieces. A test places pieces with piece(), moves the player with
// stand_at() and runs whole frames with step(), or sends kEvPieceModel to a piece to stand for one
// drawn frame. Health, the world log and the player are shared by the cases inside a test, so
// looping tests reset what they use.
class Furniture : public eng::test::SaveRootTest {
 protected:
  void SetUp() override {
    test_game::start_headless_game(7);
    register_game_families();
    eng::register_kind<StillPlayer>(obj_player, kind_name_of(obj_player), kind_parents(obj_player));
    register_world_items();
    register_furniture();
    register_placeholder_kinds();
    world_init(16, 16, 8, 16, 8, 0, 512, 32);
    init_shadow();
    p = eng::create_as<StillPlayer>(obj_player, 1000, 1000);  // far from everything until moved
    // Contact with traps and doors is judged with this box, 6 units to each side of the player.
    p->set_box(-6, -6, 6, 6);
    // The icon positions and reaches in the door tap tests are multiplied by this scale.
    p->scr_scale = 1.28;
    ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
  }
  void TearDown() override {
    close_world_file();
    test_game::end_headless_game();
  }

  // A piece on the floor of cell (X, Y, Z).
  FurniturePiece* piece(int kind, int X = kX, int Y = kY, int Z = kZ) {
    auto* f = eng::create_as<FurniturePiece>(kind, cell_middle(X), cell_middle(Y));
    // The height is set after creation, so whatever a piece works out while being created, such as
    // a chair's turn, cannot depend on it.
    f->z = cell_start(Z);
    return f;
  }
  std::string journal() {
    // Closing first puts all records in the file before it is read; the log is then opened again
    // so that later removals can still be written.
    close_world_file();
    std::string text = eng::test::read_save_text("world0.TXT");
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
    return text;
  }
  static void step() { eng::run_frame(); }
  // The player standing on the floor of cell (X, Y, Z): its z 12 above it.
  void stand_at(int X, int Y, int Z) {
    p->x = cell_middle(X);
    p->y = cell_middle(Y);
    p->z = cell_start(Z) + 12;
  }

  StillPlayer* p = nullptr;
};

// ---- overlap rules ----

TEST_F(Furniture, OfTwoTouchingPiecesTheNewerGoesWithItsRecordAndDrop) {
  // dx and dz move the newer piece away from the older one's cell. The rows with dx = 0 and dz = 1
  // or 3 show that fences, traps, tables and chairs clash across a whole column, not just within
  // one cell.
  struct Case {
    int older, newer, dx, dz;
    bool newer_goes;
  } cases[] = {
      {o_fence, o_fence, 0, 1, true},   // a fence in a fence's column
      {o_fence, o_trap, 0, 1, true},    // a trap in a fence's column
      {o_trap, o_fence, 0, 3, true},
      {o_trap, o_trap, 0, 1, true},
      {o_table, o_chair, 0, 1, true},
      {o_door, o_door, 0, 1, true},
      {o_fence, o_fence, 1, 0, false},  // neighbouring cells never touch
      {o_fence, o_fence, 1, 2, false},
      {o_door, o_fence, 0, 1, false},   // the door keeps to its own rule
      {o_trap, o_door, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.older) + " " + std::to_string(c.newer) + " " + std::to_string(c.dx));
    const eng::Handle a = piece(c.older)->id();
    FurniturePiece* nb = piece(c.newer, kX + c.dx, kY, kZ + c.dz);
    const eng::Handle b = nb->id();
    // The dropped item's number is one below the piece's marker. It is read before the step, which
    // may remove the piece.
    const int item = nb->table().marker - 1;
    step();
    EXPECT_TRUE(eng::exists(a));
    EXPECT_EQ(eng::exists(b), !c.newer_goes);
    // A second step shows that the survivor is not removed late and that no second drop or record
    // appears.
    step();  // the older one stays in later steps too
    EXPECT_TRUE(eng::exists(a));
    if (c.newer_goes) {
      ASSERT_EQ(eng::count(o_blockitem_drop), 1);
      const auto* drop = dynamic_cast<const BlockItemDrop*>(eng::first(o_blockitem_drop));
      EXPECT_EQ(drop->img, item);
      EXPECT_EQ(drop->cnt, 1);
      EXPECT_DOUBLE_EQ(drop->z, cell_start(kZ + c.dz) + 6);
      // The record names the newer piece's cell: with dz = 3 it is r5@5#5&.
      EXPECT_EQ(journal(), "r" + std::to_string(kX + c.dx) + "@5#" + std::to_string(kZ + c.dz) + "&\n");
    } else {
      EXPECT_EQ(eng::count(o_blockitem_drop), 0);
      EXPECT_EQ(journal(), "");
    }
    for (eng::Instance* in : eng::all()) if (in != p) eng::destroy(in);
    eng::end_frame();
    close_world_file();
    // Without removing the file, the next case would read this case's record as well as its own.
    std::filesystem::remove(roots.save_path("world0.TXT"));
    ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
  }
}

// ---- the trap ----

// Pain reactions on the 6th, 37th and 68th steps of contact; 0.3 a step; thrown up when on the ground.
TEST_F(Furniture, ThePlayerOnAnUnlockedTrapLosesHealthEveryStepAndFlashesOnSchedule) {
  auto* trap = static_cast<Trap*>(piece(o_trap));
  stand_at(kX, kY, kZ);
  global.Health = 100;
  p->pause = 1;  // a screen open: the trap still bites
  std::vector<int> flashes;
  for (int s = 1; s <= 70; ++s) {
    // The three fields are put back before each step, so a value of 1 in bloomA can only come from
    // this step's reaction.
    p->bloomA = 0;
    p->jump = 1;
    p->zspeed = 0;
    step();
    if (p->bloomA == 1) {
      flashes.push_back(s);
      EXPECT_EQ(p->zspeed, -5);
      EXPECT_EQ(p->jump, 0);
    } else {
      EXPECT_EQ(p->jump, 1);
    }
  }
  // The first reaction comes on step 6 and the others follow 31 steps apart.
  EXPECT_EQ(flashes, (std::vector<int>{6, 37, 68}));
  // Health falls on each step, not just on the reactions: 70 * 0.3 = 21, leaving 79.
  EXPECT_NEAR(global.Health, 100 - 70 * 0.3, 1e-9);
  // A reaction may play either of two neighbouring pain sounds, so their plays are added together.
  EXPECT_EQ(test_gui::plays(kSndPainFirst) + test_gui::plays(kSndPainFirst + 1), 3);
  EXPECT_EQ(trap->act, 1);
  // Contact on the last step has just refilled the timer, so it stands at its full value.
  EXPECT_EQ(trap->actT, kTrapUp);
}

TEST_F(Furniture, TheTrapCountsOnlyVictimsInsideItsHeightBand) {
  struct Case {
    double above_floor;
    bool hurt;
  } cases[] = {{12, true}, {-1.9, true}, {-2, false}, {15.9, true}, {16, false}, {40, false}};
  // Both ends of the band are open: 2 below the floor and 16 above it are already outside, while
  // -1.9 and 15.9 are inside.
  for (const Case& c : cases) {
    piece(o_trap);
    stand_at(kX, kY, kZ);
    p->z = cell_start(kZ) + c.above_floor;
    global.Health = 50;
    step();
    EXPECT_EQ(global.Health < 50, c.hurt) << c.above_floor;
    eng::destroy(eng::first(o_trap));
    eng::end_frame();
  }
}

TEST_F(Furniture, CreaturesOnTheTrapAreHurtAndReactByTheirKind) {
  struct Case {
    int kind;
    bool path_reset, grunt;
  } cases[] = {{o_pig, true, false}, {o_mob_enemy, true, false}, {o_forester, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    piece(o_trap);
    auto* in = eng::find(eng::create(c.kind, cell_middle(kX), cell_middle(kY)));
    ASSERT_NE(in, nullptr);
    static_cast<GameObject*>(dynamic_cast<GameObject*>(in))->z = cell_start(kZ) + 12;
    CreatureFields* cf = creature_fields(in);
    ASSERT_NE(cf, nullptr);
    cf->hp = 10;
    for (int s = 1; s <= 6; ++s) {
      // The wait is set again before each step, which shows that pigs and enemies lose it on every
      // step of contact and the forester never does.
      cf->pathWait = 9;
      step();
      EXPECT_EQ(cf->pathWait, c.path_reset ? 0 : 9);
      if (s == 5) {
        EXPECT_EQ(cf->red, 0);
      }
    }
    // Six steps cost 6 * 0.3 = 1.8, the same rate as for the player.
    EXPECT_NEAR(cf->hp, 10 - 6 * 0.3, 1e-9);
    EXPECT_EQ(cf->red, 8);  // the 6th step's reaction
    // The forester's reaction sets alarm 0 instead of resetting the path.
    EXPECT_EQ(in->alarm_get(0) > 0, c.grunt);
    eng::destroy(in);
    eng::destroy(eng::first(o_trap));
    eng::end_frame();
  }
}

TEST_F(Furniture, ALockedTrapHurtsNobodyAndItsSpikesSink) {
  auto* trap = static_cast<Trap*>(piece(o_trap));
  // Four drawn frames raise the spikes by 2 each, to 8, with nobody on the trap.
  for (int k = 0; k < 4; ++k) trap->user_event(kEvPieceModel);  // a new trap shows its spikes
  EXPECT_EQ(trap->actZ, 8);
  trap->lock = 1;
  stand_at(kX, kY, kZ);
  global.Health = 50;
  for (int k = 0; k < 10; ++k) {
    // The step comes before the draw, so the lock has already put act to 0 and the spikes sink
    // from the first draw, without the usual 20-frame stay: 8 - 10 * 0.5 = 3.
    step();
    trap->user_event(kEvPieceModel);
  }
  EXPECT_EQ(global.Health, 50);
  EXPECT_EQ(trap->act, 0);
  EXPECT_EQ(trap->actZ, 3);
  EXPECT_EQ(trap->toast(), "Trap [locked]");
}

// The spikes rise by 2 to 10 while up, stay 20 drawn frames after the last contact, then sink by 0.5.
TEST_F(Furniture, TheSpikesRiseStayAndSink) {
  auto* trap = static_cast<Trap*>(piece(o_trap));
  std::vector<double> z;
  // No step is run here, so there is no contact and the stay counts from the trap's creation.
  for (int k = 0; k < 24; ++k) {
    trap->user_event(kEvPieceModel);
    z.push_back(trap->actZ);
  }
  EXPECT_EQ(std::vector<double>(z.begin(), z.begin() + 6), (std::vector<double>{2, 4, 6, 8, 10, 10}));
  // Index 19 is the 20th draw, the last one at full height; the 21st gives 9.5.
  EXPECT_EQ(z[19], 10);
  EXPECT_EQ(std::vector<double>(z.begin() + 20, z.end()), (std::vector<double>{9.5, 9, 8.5, 8}));
}

// ---- chair, fence ----

TEST_F(Furniture, AChairFacesTheNearestTableWithinReach) {
  struct Case {
    int tx, ty;  // the table's cell, relative to the chair's
    double r;
  } cases[] = {{1, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {0, 1, 360}, {2, 0, 0}, {1, 1, 0}};
  // The table comes first because the chair picks its turn while being created. A table straight
  // beside it is 16 units away and counts; two cells away (32) or diagonal (about 22.6) is out of
  // reach and leaves r at 0. A table on the +y side gives 360, which tells it apart from no table.
  for (const Case& c : cases) {
    piece(o_table, kX + c.tx, kY + c.ty);
    const auto* chair = dynamic_cast<Chair*>(piece(o_chair));
    EXPECT_NEAR(chair->r, c.r, 1e-9) << c.tx << " " << c.ty;
    for (eng::Instance* in : eng::all()) if (in != p) eng::destroy(in);
    eng::end_frame();
  }
  EXPECT_EQ(dynamic_cast<Chair*>(piece(o_chair))->r, 0);  // no table at all
}

TEST_F(Furniture, AtLoadAChairFacesOnlyATableCreatedBeforeIt) {
  // The scan runs x outermost: a table at a lower x is made first.
  add_block(kX, kY, kZ, kMarkerTable);
  add_block(kX + 1, kY, kZ, kMarkerChair);
  // This chair's own table is one column further on and does not exist yet when the chair is made.
  // The table at kX is three cells away, too far to count.
  add_block(kX + 3, kY, kZ, kMarkerChair);
  add_block(kX + 4, kY, kZ, kMarkerTable);
  LoadObjects();
  std::vector<double> turns;
  eng::for_each(o_chair, [&](eng::Instance& in) { turns.push_back(dynamic_cast<Chair&>(in).r); });
  // The first chair has its table on the -x side, hence 270; the second found none and keeps 0.
  EXPECT_EQ(turns, (std::vector<double>{270, 0}));
}

TEST_F(Furniture, FencesJoinNeighboursSixteenAwayAtAnyHeightOnEveryThirdDraw) {
  auto* f = static_cast<Fence*>(piece(o_fence));
  const eng::Handle east = piece(o_fence, kX + 1, kY, kZ)->id();
  // Three levels higher, yet still joined: the search ignores height.
  const eng::Handle north = piece(o_fence, kX, kY - 1, kZ + 3)->id();  // another level
  piece(o_fence, kX - 2, kY, kZ);  // two cells away
  f->user_event(kEvPieceModel);
  f->user_event(kEvPieceModel);
  // Two draws have passed and the neighbours are still unset; the third looks them up.
  EXPECT_EQ(f->xp, eng::kNoHandle);
  f->user_event(kEvPieceModel);
  EXPECT_EQ(f->xp, east);
  EXPECT_EQ(f->ym, north);
  // The fence on this side stands 32 units away, so it is no neighbour.
  EXPECT_EQ(f->xm, eng::kNoHandle);
  EXPECT_EQ(f->yp, eng::kNoHandle);
}

// ---- the door ----

TEST_F(Furniture, TheDoorTurnsBySolidNeighbourPairs) {
  struct Case {
    bool x_pair, y_pair;
    double start, r;
  } cases[] = {{true, false, 90, 0}, {false, true, 0, 90}, {true, true, 0, 90}, {false, false, 90, 90},
               {false, false, 0, 0}};
  // A solid pair along x gives 0 and a pair along y gives 90. With both present the y pair wins,
  // and with neither the door keeps the angle it had, so that case is run from both 90 and 0.
  for (const Case& c : cases) {
    auto* d = static_cast<Door*>(piece(o_door));
    // Where a turn is expected, the start is the opposite angle, so an untouched door would fail.
    d->r = c.start;
    for (int s : {-1, 1}) {
      if (c.x_pair) add_block(kX + s, kY, kZ, kStone);
      if (c.y_pair) add_block(kX, kY + s, kZ, kStone);
    }
    d->user_event(kEvPieceModel);
    EXPECT_EQ(d->r, c.r) << c.x_pair << c.y_pair << c.start;
    for (int s : {-1, 1}) {
      remove_block(kX + s, kY, kZ);
      remove_block(kX, kY + s, kZ);
    }
    eng::destroy(d);
    eng::end_frame();
  }
}

TEST_F(Furniture, TheDoorSwingsByAFifthAndPushesOnlyWhileClosed) {
  auto* d = static_cast<Door*>(piece(o_door));
  d->open = 1;
  d->user_event(kEvPieceModel);
  EXPECT_DOUBLE_EQ(d->rr, 18);
  d->user_event(kEvPieceModel);
  // Each draw covers a fifth of what is left to 90: first 18, then 18 + 72 / 5 = 32.4.
  EXPECT_DOUBLE_EQ(d->rr, 32.4);
  // The landed push reads `open` through DoorFields.
  register_player_pushes();
  stand_at(kX, kY, kZ);
  // Standing 3 units to the +x side gives the push a direction, so x must grow once the door is
  // closed.
  p->x += 3;
  const double x0 = p->x;
  step();
  EXPECT_EQ(p->x, x0);
  d->open = 0;
  step();
  EXPECT_GT(p->x, x0);
}

// A closed door holds back a player walking into it at the full walking pace (3 units a step), from
// either side; an open one lets the walk through.
TEST_F(Furniture, AClosedDoorHoldsBackAWalkingPlayer) {
  auto* d = static_cast<Door*>(piece(o_door));
  register_player_pushes();
  constexpr double kWalk = 3;
  for (int side : {1, -1})
    for (int open : {0, 1}) {
      SCOPED_TRACE(std::to_string(side) + " open " + std::to_string(open));
      d->open = open;
      stand_at(kX, kY, kZ);
      p->y += side * 30;
      // Forty steps of 3 cover 120 units from a start 30 away. Unhindered, the player would end 90
      // beyond the door, well past the -50 tested below; a closed door must keep him more than 8
      // units on his own side.
      for (int i = 0; i < 40; ++i) {
        // The walk is applied before the step, so the push answers a player who has already moved
        // into the door.
        p->y -= side * kWalk;
        step();
      }
      if (open == 0) EXPECT_GT(side * (p->y - d->y), 8);
      else EXPECT_LT(side * (p->y - d->y), -50);
    }
}

// Adds a door with the player 20 units away, looking straight at it, so that the tap prompt is on
// screen. Input is fed first and then one frame is drawn to take it in, which puts a press and its
// release in separate frames.
class DoorTaps : public Furniture {
 protected:
  void SetUp() override {
    Furniture::SetUp();
    register_bed_art();
    door = static_cast<Door*>(piece(o_door));
    stand_at(kX, kY, kZ);
    p->x -= 20;
    // Looking along +x at the door: its point lands at the screen centre.
    ConvertPrepare(*p, p->x, p->y, p->z + p->camHeight, p->x + 1, p->y, p->z + p->camHeight, 0, 0, 1, 70, 16.0 / 9);
    gui();
    gui();
  }
  // Draws one frame of the door's prompt and returns what was drawn.
  std::vector<eng::DrawRecord> gui() { return test_gui::frame([&] { door->draw_gui(); }); }
  ScreenPoint at() const { return tap_prompt_point(*door, *p); }
  void press(double x, double y) {
    eng::input().feed_pointer_down(0, x, y);
    gui();
  }
  void release(double x, double y) {
    eng::input().feed_pointer_up(0, x, y);
    gui();
  }
  Door* door = nullptr;
};

TEST_F(DoorTaps, ATapTogglesTheDoorWithItsSoundAndNoScreen) {
  EXPECT_TRUE(test_gui::has_text(gui(), "TAP#to#OPEN"));
  EXPECT_EQ(p->txtT, "Door");
  const ScreenPoint pt = at();
  press(pt.x, pt.y);
  release(pt.x, pt.y);
  EXPECT_EQ(door->open, 1);
  // The door acts directly: no screen opens, so the player is neither paused nor given a
  // selection.
  EXPECT_EQ(p->pause, 0);
  EXPECT_EQ(p->Telect, 0);
  EXPECT_EQ(test_gui::plays(kSndDoor), 1);
  EXPECT_TRUE(test_gui::has_text(gui(), "TAP#to#CLOSE"));
  // The same point serves for the second tap, since swinging the door does not move its prompt.
  press(pt.x, pt.y);
  release(pt.x, pt.y);
  EXPECT_EQ(door->open, 0);
}

TEST_F(DoorTaps, AReleaseOverTheIconTakesTheDoorBackWhereverThePressBegan) {
  const ScreenPoint pt = at();
  const eng::Handle h = door->id();
  // The icon sits above the prompt by a distance that grows with the screen scale.
  const double icon_y = pt.y - kDoorIconRise * p->scr_scale;
  // The press lands far from both prompt and icon, so just the place of the release can decide.
  press(pt.x + 300, pt.y + 200);  // elsewhere
  release(pt.x + 10, icon_y + 10);
  EXPECT_FALSE(eng::exists(h));
  EXPECT_EQ(eng::count(o_blockitem_drop), 1);
  EXPECT_EQ(journal(), "r5@5#2&\n");
}

TEST_F(DoorTaps, AReleaseBesideTheIconOrWhilePausedDoesNothing) {
  const ScreenPoint pt = at();
  const double icon_y = pt.y - kDoorIconRise * p->scr_scale;
  // 61 * 1.28 = 78.08 to the side is already outside the icon.
  release(pt.x + 61 * p->scr_scale, icon_y);
  p->pause = 1;
  // This release hits the middle of the icon, so the pause alone is what stops it.
  release(pt.x, icon_y);
  EXPECT_TRUE(eng::exists(door->id()));
}

// ---- reload ----

// The pieces come back from their markers with fresh fields: a door closed, a trap unlocked.
TEST_F(Furniture, AReloadGivesThePiecesTheirCreationFields) {
  // Each kind gets its own column, offset in y by its marker, so that no two pieces overlap and
  // remove each other.
  for (const FurnitureKind& f : furniture_kinds()) add_block(kX, kY + f.marker - kMarkerFence, kZ, f.marker);
  EXPECT_EQ(LoadObjects(), 5);
  for (const FurnitureKind& f : furniture_kinds()) {
    ASSERT_EQ(eng::count(f.kind), 1) << f.name;
    const auto* piece = dynamic_cast<const FurniturePiece*>(eng::first(f.kind));
    EXPECT_EQ(piece->z, cell_start(kZ));
    // Loading turns the marker into an object and clears its cell, which then reads as empty.
    EXPECT_EQ(cell_kind(kX, kY + f.marker - kMarkerFence, kZ), 0);
  }
  EXPECT_EQ(dynamic_cast<Door*>(eng::first(o_door))->open, 0);
  EXPECT_EQ(dynamic_cast<Trap*>(eng::first(o_trap))->lock, 0);
}

}  // namespace
