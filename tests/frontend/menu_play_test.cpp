// The play panel, the slot pop-up with Delete, and the look screen with its preview, driven by
// scripted taps at the controls' places at rest.
#include "frontend/menu_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/runtime.h"
#include "frontend/menu_player.h"
#include "frontend/play_art.h"
#include "global.h"
#include "menu_fixture.h"
#include "models/humanoid_art.h"

namespace {

using menu_test::H;
using menu_test::W;

// The rows of the New tab at rest (the pop-up's lie 50 to the left).
constexpr double kLeft = W / 2 - 90, kRight = W / 2 + 200;
// The left column holds the worlds in rows 0 to 2 and the sizes in rows 3 to 5; of the right
// column the tests use Trees in row 0 and Survival in row 4.
constexpr double kRowY[] = {H / 2 - 200, H / 2 - 140, H / 2 - 80, H / 2, H / 2 + 60, H / 2 + 120};
// Index 0 is slot 1, so slot 2 is tapped at kSlotY[1].
constexpr double kSlotX = W / 2 + 60, kSlotY[] = {H / 2 - 180, H / 2 - 60, H / 2 + 60, H / 2 + 180};
// kLoadX is the panel's START place moved by the pop-up's shift: 640 + 230 - 50 = 820.
constexpr double kPopShift = -50, kLoadX = W / 2 + 230 - 50, kDeleteX = W / 2 - 290, kDeleteY = H / 2 + 220;
// The look screen at rest.
constexpr double kBackX = W / 2 - 490, kLookY = H / 2 + 280;
constexpr double kTurnRightX = W / 2 + 80, kTurnY = H / 2 + 260;
double body_cell_x(int c) { return W / 2 - 550 + 100 * c; }
double cloth_cell_x(int c) { return W / 2 + 250 + 100 * c; }
double cell_y(int r) { return H / 2 - 150 + 100 * r; }

class Play : public menu_test::Menu {
 protected:
  // The first 60 frames outlast the cover, which is clear after 49 passes; the second 60 let the
  // panel slide to the rest places the taps aim at.
  void open_panel() {
    enter("room_menu");
    frames(60);
    tap(W / 2, H / 2);
    frames(60);
  }
  void open_tab(double y) {
    tap(kTabX, y);
    frames(10);
  }
  // Gives null while no preview exists, so tests use it both to reach the preview and to ask
  // whether it is there.
  OMenuPlayer* preview() { return dynamic_cast<OMenuPlayer*>(eng::first(o_menu_player)); }
  // Needs the panel open on a tab that shows START; the 40 frames bring the look screen to rest
  // before its controls are tapped.
  void open_look() {
    tap(kGoX, kGoY);
    frames(40);
  }
};

TEST_F(Play, NewTwiceClosesTheTabAndBothSetSlotZero) {
  open_panel();
  // The slot is set to 3 before each tap, so a 0 afterwards proves that this very tap wrote it, on
  // opening and on closing alike.
  global.SaveSlot = 3;
  open_tab(kNewTabY);
  EXPECT_EQ(menu().playMenuMode, 1);
  EXPECT_EQ(global.SaveSlot, 0);
  global.SaveSlot = 3;
  open_tab(kNewTabY);
  EXPECT_EQ(menu().playMenuMode, 0);
  EXPECT_EQ(global.SaveSlot, 0);
}

TEST_F(Play, TabWeightsAreOneOnTheirTabAndZeroAtTheNeighbours) {
  struct Case {
    double a, n, l, s;
  };
  // The expected numbers fit 1 - (a - 1)² for New, 1 - (a - 2)² for Load and a - 2 for Shop. At a
  // = 3, for example, New is 1 - 4 = -3, Load is 1 - 1 = 0 and Shop is 1.
  for (const Case& c : {Case{0, 0, -3, -2}, Case{1, 1, 0, -1}, Case{2, 0, 1, 0}, Case{3, -3, 0, 1}}) {
    const TabWeights w = tab_weights(c.a);
    EXPECT_EQ(w.new_tab, c.n);
    EXPECT_EQ(w.load, c.l);
    EXPECT_EQ(w.shop, c.s);
  }
}

TEST_F(Play, SizeIsForcedToBigForOriginalAndFreeForTerrain) {
  open_panel();
  open_tab(kNewTabY);
  struct Case {
    const char* what;
    double x, y;
    int world, size;
  };
  // The cases run in order on one open tab and each builds on the state the last one left: Terrain
  // shows Big because Original had forced it, and Flat shows Big for the same reason.
  const Case cases[] = {
      {"Original", kLeft, kRowY[0], 0, 2},       {"Small greyed under Original", kLeft, kRowY[3], 0, 2},
      {"Terrain keeps Big", kLeft, kRowY[1], 1, 2}, {"Middle", kLeft, kRowY[4], 1, 1},
      {"Small", kLeft, kRowY[3], 1, 0},          {"Original again: Big at once", kLeft, kRowY[0], 0, 2},
      {"Flat", kLeft, kRowY[2], 2, 2},           {"Big", kLeft, kRowY[5], 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tap(c.x, c.y);
    EXPECT_EQ(global.winiWorld[0], c.world);
    EXPECT_EQ(global.winiSize[0], c.size);
  }
  // World 3 is bound to Big as well. The values go straight into the globals, so it is the frame
  // that corrects the size and not a tap.
  global.winiWorld[0] = 3, global.winiSize[0] = 0;
  frame();  // every frame, the tab open or not
  EXPECT_EQ(global.winiSize[0], 2);
}

TEST_F(Play, StartTakesTheNewWorldsModeAndMakesThePreviewInTheSamePass) {
  open_panel();
  open_tab(kNewTabY);
  tap(kRight, kRowY[0]);  // Trees off
  tap(kRight, kRowY[4]);  // Survival
  EXPECT_EQ(global.winiTrees[0], 0);
  EXPECT_EQ(global.winiMode[0], 1);
  // The press is fed without its release, so the checks below see the state after a single pass.
  eng::input().feed_pointer_down(0, kGoX, kGoY);
  frame();
  EXPECT_EQ(menu().skinMode, 1);
  // 1 marks a new world, which takes its mode from entry 0; a loaded slot leaves 0 here.
  EXPECT_EQ(global.playModeSet, 1);
  EXPECT_EQ(menu().use3d, 1);
  ASSERT_NE(preview(), nullptr);
  EXPECT_EQ(eng::services().calls_of("ad_show").size(), 1u);
  eng::input().feed_pointer_up(0, kGoX, kGoY);
  frames(40);
  // The panel's controls are dead while the look screen is open.
  tap(kTabX, kNewTabY);
  // With the panel live, a second tap on New would have closed the tab and given 0.
  EXPECT_EQ(menu().playMenuMode, 1);
  tap(kLookGoX, kLookGoY);
  EXPECT_EQ(global.Survival, 1);
}

TEST_F(Play, LoadRowsOnlyAnswerForFilledSlots) {
  // The slot file has to exist before the room is entered, because the slot list is filled on
  // entry.
  roots.put_save("Sett2.ini", "[Data]\nTime2=9:5:30  Day: 3\nInfo2=Flat. Survival. Big.\n");
  global.winiMode[2] = 1;
  open_panel();
  open_tab(kLoadTabY);
  tap(kSlotX, kSlotY[0]);  // slot 1 is empty
  EXPECT_EQ(menu().loadPop, 0);
  tap(kSlotX, kSlotY[1]);
  EXPECT_EQ(menu().loadPop, 1);
  EXPECT_EQ(global.SaveSlot, 2);
  frames(15);
  tap(W / 2 + kPopShift + 200, kRowY[3]);  // Creative in the pop-up
  EXPECT_EQ(global.winiMode[2], 0);
  tap(kLoadX, kGoY);
  EXPECT_EQ(menu().skinMode, 1);
  // With 0 here the mode comes from the loaded slot's own entry, which the pop-up has just set to
  // Creative.
  EXPECT_EQ(global.playModeSet, 0);
  frames(40);
  EXPECT_EQ(menu().loadPop, 0);  // the look screen closes the pop-up
  tap(kLookGoX, kLookGoY);
  EXPECT_EQ(global.Survival, 0);
  EXPECT_EQ(global.SaveSlot, 2);
}

TEST_F(Play, DeleteRemovesEveryFileOfTheSlotOnYesOnly) {
  const char* slot2[] = {"Sett2.ini",   "world2.TXT",        "hell2.TXT",         "heaven2.TXT", "NoiseMap2.txt",
                         "TreeMap2.txt", "TreeMapHell2.txt", "TreeMapHeaven2.txt", "store2_1_2_3.ini"};
  // store0_1_2_3.ini has a 2 further on in its name, so it would be lost if the match looked
  // beyond the digit right after "store".
  const char* others[] = {"Sett1.ini", "world1.TXT", "Sett3.ini", "world0.TXT", "TreeMapHell0.txt", "store0_1_2_3.ini",
                          "store3_4_5_6.ini"};
  // No, no answer at all, yes.
  for (int answer : {0, 1, 2}) {
    SCOPED_TRACE(answer);
    // Both sets are written anew in each round, so that no round depends on what the one before
    // deleted.
    for (const char* f : slot2) roots.put_save(f, "x\n");
    for (const char* f : others) roots.put_save(f, "x\n");
    open_panel();
    open_tab(kLoadTabY);
    tap(kSlotX, kSlotY[1]);
    frames(15);
    // Answer 1 queues nothing, and a question left without an answer must count as No.
    if (answer != 1) eng::services().queue_answer(answer == 2 ? eng::Answer::Yes : eng::Answer::No);
    tap(kDeleteX, kDeleteY);
    EXPECT_EQ(eng::services().calls_of("question").back().text, "Delete save slot 2?");
    const bool yes = answer == 2;
    for (const char* f : slot2) EXPECT_EQ(saved(f), !yes) << f;
    for (const char* f : others) EXPECT_TRUE(saved(f)) << f;
    EXPECT_EQ(menu().loadPop, yes ? 0 : 1);
  }
}

TEST_F(Play, LookCellsSetTheirLayers) {
  // A known look to start from: layer 0 is the pants with -1 for none, layer 4 the height and
  // layer 5 the skin.
  global.armorBody = {-1, -1, -1, -1, 4, 0, 0, 0, -1, -1};
  open_panel();
  open_tab(kNewTabY);
  open_look();
  struct Case {
    const char* what;
    double x, y;
    int layer, value;
  };
  // Pants come off when the chosen cell is tapped again, while a skin or a height can only be
  // swapped for another. The order matters, as the repeats need the tap before them.
  const Case cases[] = {
      {"pants 3", cloth_cell_x(3), cell_y(0), 0, 3},
      {"the chosen pants again: off", cloth_cell_x(3), cell_y(0), 0, -1},
      {"the skin cell in row 3, column 2", body_cell_x(2), cell_y(3), 5, 6},
      {"the same skin again: kept", body_cell_x(2), cell_y(3), 5, 6},
      {"the chosen height: kept", body_cell_x(0), cell_y(1), 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tap(c.x, c.y);
    EXPECT_EQ(global.armorBody[size_t(c.layer)], c.value);
  }
  EXPECT_EQ(preview()->texture, kSprSkinFirst + 6);  // sprite 82
  global.armorBody[5] = 12;  // outside 0 to 7: the skin stays
  frame();
  EXPECT_EQ(preview()->texture, 82);
}

TEST_F(Play, TurnArrowHeldEighteenFramesTurnsNinetyDegrees) {
  open_panel();
  open_tab(kNewTabY);
  open_look();
  const double before = preview()->direction;
  eng::input().feed_pointer_down(0, kTurnRightX, kTurnY);
  frames(18);
  eng::input().feed_pointer_up(0, kTurnRightX, kTurnY);
  frame();
  // Adding 360 before fmod keeps the difference positive when the angle wraps, and a turn the
  // wrong way would show as 270. Eighteen frames for 90 degrees means 5 a frame, and the release
  // frame adds none.
  EXPECT_NEAR(std::fmod(preview()->direction - before + 360, 360), 90, 1e-9);
}

TEST_F(Play, BackRemovesThePreviewInTheEleventhPassAndANewOneStartsAfresh) {
  open_panel();
  open_tab(kNewTabY);
  open_look();
  menu().skinModeL = 2;
  // Both are moved off their starting values, so the new preview's 0 and 1 below can't be
  // leftovers. skinModeL belongs to the menu and is expected to survive.
  preview()->modeRot = 1;
  preview()->modeWalk = 0;
  eng::input().feed_pointer_down(0, kBackX, kLookY);
  frame();
  eng::input().feed_pointer_up(0, kBackX, kLookY);
  EXPECT_EQ(menu().skinMode, 0);
  // The press was pass 1, so these nine end with pass 10 and the preview is still there. The tap
  // below runs passes 11 and 12.
  frames(9);
  EXPECT_NE(preview(), nullptr);
  // A press on START while the screen slides away starts nothing.
  tap(kLookGoX, kLookGoY);
  EXPECT_EQ(preview(), nullptr);
  EXPECT_EQ(menu().use3d, 0);
  EXPECT_EQ(global.Survival, -1);
  frames(30);
  open_look();
  ASSERT_NE(preview(), nullptr);
  EXPECT_NEAR(preview()->direction, 170, 1e-9);
  EXPECT_EQ(preview()->modeWalk, 1);
  EXPECT_EQ(preview()->modeRot, 0);
  EXPECT_EQ(menu().skinModeL, 2);
  EXPECT_GT(preview()->anSpeed, 0);  // walking
}

TEST_F(Play, TheWeightsGoIntoTheCaptionOnlyForTheDeveloper) {
  for (bool developer : {false, true}) {
    // The caption is put back in each round, so any difference afterwards comes from this round's
    // frames.
    eng::platform().set_developer(developer);
    eng::platform().set_caption("Blockvale");
    open_panel();
    EXPECT_EQ(eng::platform().caption() != "Blockvale", developer);
  }
}

}  // namespace

namespace {

TEST_F(Play, TheCameraAndTheStageComeBeforeThePreview) {
  open_panel();
  open_tab(kNewTabY);
  open_look();
  eng::gfx().set_log_enabled(true);
  eng::gfx().clear_log();
  frame();
  const auto& log = eng::gfx().draw_log();
  const eng::Projection& pr = eng::gfx().projection();
  EXPECT_NEAR(pr.eye.z, 10, 1e-9);
  EXPECT_NEAR(pr.target.x, std::sqrt(0.5), 1e-9);  // one unit toward the preview at (55, 55), lower
  EXPECT_NEAR(pr.target.y, std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(pr.target.z, 9.8, 1e-9);
  EXPECT_NEAR(pr.fov_y, 60, 1e-9);
  EXPECT_NEAR(pr.znear, 1, 1e-9);
  EXPECT_NEAR(pr.zfar, 16000, 1e-9);
  // log.size() stands for "not found". The body is looked up by the first skin's sprite, which is
  // the default skin, and the floor must have been drawn before it.
  size_t floor = log.size(), walls = 0, first_body = log.size();
  for (size_t k = 0; k < log.size(); ++k) {
    if (log[k].tex == eng::Tex::sprite(kSprStage, 0) && floor == log.size()) floor = k;
    if (log[k].tex == eng::Tex::sprite(kSprStage, 1)) ++walls;
    if (log[k].tex.index == kSprSkinFirst && first_body == log.size()) first_body = k;
  }
  EXPECT_EQ(walls, 4u);
  EXPECT_LT(floor, first_body);
  ASSERT_LT(first_body, log.size());
  eng::gfx().set_log_enabled(false);
}

}  // namespace
