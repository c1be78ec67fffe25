// The stations, portals and cauldron: take-back, the station watch, the portal's standing count, the
// tap prompt's taps and the cauldron's height.
#include "items/stations.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/temp_dir.h"
#include "global.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "items/inventory_moves.h"
#include "items/item_ref.h"
#include "items/world_items.h"
#include "player/still_player.h"
#include "screens/work_modes.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/projection.h"
#include "world/world_queries.h"

namespace {

using test_support::StillPlayer;

// The test cell. Cells are 16 units wide, so its centre is at 5 * 16 + 8 = 88 in x and y and at 4
// * 16 + 8 = 72 in z.
constexpr int kX = 5, kY = 5, kZ = 4;

// Builds a small world with a player beside the test cell and a camera facing it. The kinds are
// registered before the player is created, and the save root lets a test read the world log back.
class Stations : public eng::test::SaveRootTest {
 protected:
  void SetUp() override {
    test_game::start_headless_game(7);
    eng::gfx().set_log_enabled(true);
    register_game_families();
    // Puts a player that stands still in place of the real one under the same kind, name and
    // parents, so the stations find it as usual.
    eng::register_kind<StillPlayer>(obj_player, kind_name_of(obj_player), kind_parents(obj_player));
    register_world_items();
    register_stations();
    register_placeholder_kinds();
    world_init(16, 16, 8, 16, 8, 0, 512, 32);
    init_shadow();
    // Stands 20 units short of the station in x, which is close enough for its prompt and for a
    // portal's count.
    p = eng::create_as<StillPlayer>(obj_player, kX * 16 + 8 - 20, kY * 16 + 8);
    p->z = kZ * 16 + 8;
    p->scr_scale = 1.28;
    // Looking along +x at the station: its point lands at the screen centre.
    ConvertPrepare(*p, p->x, p->y, p->z + p->camHeight, p->x + 1, p->y, p->z + p->camHeight, 0, 0, 1, 70, 16.0 / 9);
  }
  void TearDown() override {
    // The log is closed while the game state still exists, before the shutdown below.
    close_world_file();
    test_game::end_headless_game();
  }

  // A station of `kind` on its marker block at the test cell.
  Station* station(int kind, int marker, int n = -1) {
    // The block comes first: a station whose marker block is gone ends itself in its next GUI
    // pass.
    add_block(kX, kY, kZ, marker);
    auto* s = eng::create_as<Station>(kind, kX * 16 + 8, kY * 16 + 8);
    s->z = kZ * 16 + 8;
    // Only portals carry a number; the default of -1 leaves it as created.
    if (auto* portal = dynamic_cast<Portal*>(s); portal && n >= 0) portal->n = n;
    return s;
  }
  void gui(Station& s) { test_gui::frame([&] { s.draw_gui(); }); }
  // One GUI frame with the pointer pressed (then released) at (x, y).
  void press_release(Station& s, double x, double y) {
    // Input is fed before the pass that should see it, so press and release land in two separate
    // frames.
    eng::input().feed_pointer_down(0, x, y);
    gui(s);
    eng::input().feed_pointer_up(0, x, y);
    gui(s);
  }

  StillPlayer* p = nullptr;
};

TEST_F(Stations, TakeBackDropsTheMarkersItemRecordsTheRemovalAndEndsTheStation) {
  struct Case {
    int kind, marker, n, img;
  } cases[] = {
      {o_workbench, 49, -1, 48}, {o_oven, 50, -1, 49}, {o_magicbench, 62, -1, 61},
      {o_portal, 59, 0, 58},     {o_portal, 60, 1, 59}, {o_portal, 61, 2, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.marker);
    // The removal can only be recorded while the log is open.
    ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
    Station* s = station(c.kind, c.marker, c.n);
    // Taken beforehand, because the event ends the station and s must not be read after that.
    const eng::Handle h = s->id();
    eng::user_event(*s, kEvTakeBack);
    EXPECT_FALSE(eng::exists(h));
    EXPECT_EQ(cell_kind(kX, kY, kZ), 0);
    ASSERT_EQ(eng::count(o_blockitem_drop), 1);
    const auto* drop = dynamic_cast<const BlockItemDrop*>(eng::first(o_blockitem_drop));
    EXPECT_EQ(drop->spr, kSheetBlocks);
    EXPECT_EQ(drop->img, c.img);
    EXPECT_EQ(drop->cnt, 1);
    // Six units above the cell's centre: 64 + 8 + 6 = 78.
    EXPECT_DOUBLE_EQ(drop->z, kZ * 16 + 8 + 6);
    close_world_file();
    // An r for the removal followed by the cell's x, y and z, here 5, 5 and 4.
    EXPECT_EQ(eng::test::read_save_text("world0.TXT"), "r5@5#4&\n");
    // Clears the drop and the log file, as the next case expects exactly one drop and a log with a
    // single entry.
    eng::destroy(drop->id());
    eng::end_frame();
    std::filesystem::remove(roots.save_path("world0.TXT"));
  }
}

TEST_F(Stations, AMinedStationEndsInTheNextGuiPassWithoutADrop) {
  Station* s = station(o_oven, 50);
  const eng::Handle h = s->id();
  // A pass with the block still in place shows that the station does not end without cause.
  gui(*s);
  EXPECT_TRUE(eng::exists(h));
  remove_block(kX, kY, kZ);
  gui(*s);
  EXPECT_FALSE(eng::exists(h));
  EXPECT_EQ(eng::count(o_blockitem_drop), 0);
}

TEST_F(Stations, StandingByAPortalOpensTheMapOnTheHundredAndSecondFrame) {
  auto* portal = dynamic_cast<Portal*>(station(o_portal, 60, 1));
  // A frame adds 0.1 to the count, so 101 frames bring it to about 10.1, which the text shows as
  // 10. The map must still be closed then and open on the next frame.
  for (int frame = 1; frame <= 101; ++frame) {
    gui(*portal);
    ASSERT_EQ(p->portalMode, 0) << frame;
  }
  EXPECT_EQ(p->txtT, "PORTAL 10");
  gui(*portal);
  EXPECT_EQ(p->portalMode, 1);
  EXPECT_EQ(p->mapShow, 1);
  EXPECT_EQ(p->objRotate, portal->id());
  EXPECT_EQ(p->workMode, kScreenInventory);
  EXPECT_EQ(p->guiWait, 5);
  EXPECT_DOUBLE_EQ(portal->inportal, 0);
}

TEST_F(Stations, TheCountWaitsForTheArrivalFlashAndRestartsWhenPaused) {
  auto* portal = dynamic_cast<Portal*>(station(o_portal, 59, 0));
  // While portA is at 2 the count stays at 0 however long the player stands there.
  p->portA = 2;
  for (int i = 0; i < 50; ++i) gui(*portal);
  EXPECT_DOUBLE_EQ(portal->inportal, 0);
  EXPECT_EQ(p->txtT, "PORTAL 0");
  p->portA = 0;
  for (int i = 0; i < 30; ++i) gui(*portal);
  // Thirty steps of 0.1 come to about 3; the lower bound leaves room for rounding.
  EXPECT_GT(portal->inportal, 2.5);
  p->pause = 1;
  gui(*portal);
  EXPECT_DOUBLE_EQ(portal->inportal, 0.1);  // reset, then this frame's step
  EXPECT_EQ(p->portalMode, 0);
}

TEST_F(Stations, ATapOpensOnlyInTheCircleUnpausedAndOffThePad) {
  struct Case {
    const char* what;
    double off;  // pointer offset from the prompt, in scr_scale
    int pause, inRect;
    bool opens;
  } cases[] = {
      {"on the prompt", 0, 0, 0, true}, {"inside the circle", 90, 0, 0, true}, {"outside", 110, 0, 0, false},
      {"paused", 0, 1, 0, false},       {"on the pad", 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Station* s = station(o_workbench, 49);
    // Without this pass there is no screen position to aim at, since the station projects its
    // point while it draws.
    gui(*s);  // in range: the point is projected
    const double x = p->x_2d[kX] + c.off * p->scr_scale, y = p->y_2d[kY];
    p->pause = c.pause;
    p->inRect = c.inRect;
    // An earlier case that opened the screen left these two set, which would make a refused tap
    // look like a success.
    p->workMode = 0;
    p->Telect = 0;
    press_release(*s, x, y);
    EXPECT_EQ(p->workMode == kScreenWorkbench && p->Telect == 1, c.opens);
    if (c.opens) {
      EXPECT_EQ(p->objRotate, s->id());
    }
    eng::destroy(s->id());
    // Finishes the removal before the next case puts a new station on the same cell.
    eng::end_frame();
    p->pause = 0;
  }
}

TEST_F(Stations, HoldingOnThePromptKeepsBuildingOffAndThePromptFadesOutOfRange) {
  Station* s = station(o_magicbench, 62);
  gui(*s);
  eng::input().feed_pointer_down(0, p->x_2d[kX], p->y_2d[kY]);
  gui(*s);
  EXPECT_EQ(p->guiWait, 5);
  EXPECT_EQ(s->hold, 1);
  EXPECT_EQ(p->txtT, "Magicbench");
  // The pointer is still down here, and the prompt must be drawn once while it is held.
  const auto shown = test_gui::sprites(test_gui::frame([&] { s->draw_gui(); }), kSprPromptPlate);
  EXPECT_EQ(shown.size(), 1u);
  // Moves the player from 20 to 120 units away, which is out of range.
  p->x -= 100;
  gui(*s);
  EXPECT_EQ(s->_canTalk, 0);
  EXPECT_EQ(s->hold, 0);
  // The prompt shrinks over several frames, so it is given a dozen before its scale is checked.
  for (int i = 0; i < 12; ++i) gui(*s);
  EXPECT_LT(s->scaleT, 0.1);
}

TEST_F(Stations, TheCauldronStandsOnTheTopSolidCellOfItsColumn) {
  // The 16 by 16 world of the fixture does not contain column (170, 131), so a larger one replaces
  // it.
  world_init(200, 200, 8, 16, 8, 0, 512, 32);
  // Two blocks with a gap between them tell the topmost solid cell from the first one met from
  // below.
  add_block(170, 131, 2, 1);
  add_block(170, 131, 5, 1);
  init_shadow();
  // Created at (0, 0), yet its height comes from column (170, 131), so the position passed in does
  // not matter for z.
  auto* c = eng::create_as<Cauldron>(o_cauldron, 0, 0);
  EXPECT_DOUBLE_EQ(c->z, get_max_z(170, 131) * 16.0 + 16);
  // The top face of cell 5 is at 5 * 16 + 16 = 96.
  EXPECT_DOUBLE_EQ(c->z, 5 * 16.0 + 16);
}

}  // namespace
