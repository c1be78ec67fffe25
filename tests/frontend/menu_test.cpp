// The menu rooms run frame by frame on the null renderer with a scripted pointer and keys: the
// cover and the cut scene's timings, the main menu's buttons, the options controls, the frame-rate
// statistics, the files the menu reads and writes, the keys, and the entry into the game room.
#include "frontend/o_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../engine/temp_dir.h"
#include "engine/files.h"
#include "engine/ini.h"
#include "engine/input.h"
#include "engine/keycodes.h"
#include "engine/platform.h"
#include "engine/services.h"
#include "frontend/front_rooms.h"
#include "frontend/menu_art.h"
#include "frontend/settings_widgets.h"
#include "screens/death_overlay.h"
#include "game_rooms.h"
#include "global.h"
#include "headless_game.h"
#include "run_report.h"
#include "menu_fixture.h"

namespace {

using menu_test::H;
using menu_test::W;
using Menu = menu_test::Menu;

// ---- cover and cut scene ---------------------------------------------------------------------------

TEST_F(Menu, CoverIsOpaqueFivePassesAndClearsAfterFortyNine) {
  enter("room_menu");
  // The checks fall after 4, 5, 48 and 49 passes, one on either side of each limit, so a fade that
  // is off by a single pass fails.
  frames(4);
  EXPECT_GE(menu().tos, 1);  // the fifth pass still draws it opaque
  frame();
  EXPECT_LT(menu().tos, 1);
  frames(43);
  EXPECT_GE(menu().tos, 0.01);
  frame();
  EXPECT_LT(menu().tos, 0.01);
}

TEST_F(Menu, LeavingTakesTwentyNinePassesFromAClearedCover) {
  enter("room_menu");
  frames(60);
  // -1 means no world has been chosen. Any mode from 0 up makes the menu leave, so this line
  // stands in for START on the look screen.
  global.Survival = 0;
  int passes = 0;
  while (eng::current_room() == "room_menu" && passes < 100) frame(), ++passes;
  EXPECT_EQ(passes, 29);
  EXPECT_EQ(eng::current_room(), "room_cutscene");
  // Nothing in the test saves, so the files can only come from the room's end.
  EXPECT_TRUE(saved("Appconfig.ini"));  // the room end wrote the files
  EXPECT_TRUE(saved("WorldIni.ini"));
}

TEST_F(Menu, CutSceneAsksForOneAdvertAndEntersTheGameInPassThirtyEight) {
  global.Survival = 1;
  enter("room_cutscene");
  int passes = 0, advert_pass = 0;
  while (eng::current_room() == "room_cutscene" && passes < 100) {
    // Input does nothing here.
    eng::input().feed_pointer_down(0, W / 2, H / 2);
    // The key goes down on even passes and up on odd ones, so the scene gets fresh presses all
    // along and not one long hold. A question or an early exit would show that it listens.
    eng::input().feed_key(eng::key::Backspace, passes % 2 == 0);
    frame();
    ++passes;
    // Keeps the first pass with an advert; a second advert would be caught by the count below.
    if (!advert_pass && !eng::services().calls_of("ad_show").empty()) advert_pass = passes;
  }
  EXPECT_EQ(passes, 38);
  EXPECT_EQ(advert_pass, 29);
  EXPECT_EQ(eng::services().calls_of("ad_show").size(), 1u);
  EXPECT_TRUE(eng::services().calls_of("question").empty());
  EXPECT_EQ(eng::current_room(), "level");
}

TEST_F(Menu, LoadingTipCountsTheTaps) {
  struct Case {
    const char* lang;
    int tapmode;
    const char* part;
  };
  // Tap mode 0 stands for one tap and 1 for two, so the text has to show the mode plus one. Just
  // this part of the tip is compared, and the rest is free to change.
  const Case cases[] = {{"en", 0, "Add block: Tap 1 time(s) to"},
                        {"en", 1, "Add block: Tap 2 time(s) to"},
                        {"ru", 0, "Нажмите 1 раз(а)"},
                        {"ru", 1, "Нажмите 2 раз(а)"}};
  for (const Case& c : cases)
    EXPECT_NE(loading_help(c.lang, c.tapmode).find(c.part), std::string::npos) << c.lang << c.tapmode;
}

TEST_F(Menu, LogoRoomSetsTheScaleAndGoesToTheMenu) {
  // A scale that doesn't fit the 1280 pixel window, so that the 1 below must have been set on the
  // way through the logo room.
  global.dScale = 3;
  global.adsLoaded = 1;
  enter("room_load");
  frame();  // the boot room moves on
  frame();  // the logo room moves on
  EXPECT_EQ(eng::current_room(), "room_menu");
  EXPECT_EQ(global.dScale, 1);
  EXPECT_TRUE(eng::services().calls_of("ad_init").empty());  // the desktop build has no adverts
}

// ---- set-up --------------------------------------------------------------------------------------

TEST_F(Menu, SetUpHandsNothingOverYet) {
  // Leftovers of an earlier game. Entering the menu has to clear them, or it would leave at once
  // for the old world.
  global.Survival = 1;
  global.SaveSlot = 3;
  global.bossLoc = 1;
  eng::fix_seed(11);
  enter("room_menu");
  // Entering runs no frame of the menu, so the checks see what set-up alone has done; that is why
  // alarm 0 still has its full 10.
  const int picture = global.lbarImg;
  EXPECT_GE(picture, 0);
  EXPECT_LE(picture, 5);
  EXPECT_EQ(global.Survival, -1);
  EXPECT_EQ(global.SaveSlot, 0);
  EXPECT_EQ(global.bossLoc, 0);
  EXPECT_EQ(global.GameVersion, "1.0.0");
  EXPECT_EQ(menu().alarm_get(0), 10);
  EXPECT_EQ(menu().x, menu_drift_points().front().x);  // on the drift path
  // The same fixed seed picks the same picture.
  enter("room_load");
  // Going by way of another room makes the menu set itself up again while the seed is still fixed.
  enter("room_menu");
  EXPECT_EQ(global.lbarImg, picture);
  eng::unfix_seed();
}

// ---- main menu -----------------------------------------------------------------------------------

TEST_F(Menu, MainButtonsAnswerOnTheirUnmovedAreasInOrder) {
  struct Case {
    const char* what;
    double x, y;
    int mode, set;
  };
  // On the shared edge OPTIONS wins over START, so it is asked first. The two numbers are the mode
  // and the panel set with it: 2 and 1 for OPTIONS, 3 and 2 for ACHIEVES, 1 and 0 for START.
  const Case cases[] = {
      {"the edge OPTIONS shares with START", W / 2 - 162, H / 2, 2, 1},
      {"OPTIONS still hidden behind START", W / 2 - 300, H / 2 + 100, 2, 1},
      {"ACHIEVES still hidden", W / 2 + 300, H / 2 - 100, 3, 2},
      {"START", W / 2 + 100, H / 2 + 150, 1, 0},
      {"outside them all", W / 2, H / 2 + 200, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Entered anew for each case, since a button that has been pressed stops the others from
    // answering.
    enter("room_menu");
    tap(c.x, c.y);  // in the first passes, under the opaque cover
    // The buttons have hardly begun to slide out, which shows that a press is matched against
    // fixed areas and not against where they are drawn.
    EXPECT_LT(menu().buttMove, 0.2);
    EXPECT_EQ(menu().initMenuMode, c.mode);
    EXPECT_EQ(menu().initMenuSet, c.set);
  }
}

TEST_F(Menu, StartOpensThePlayPanelAndTheButtonsNoLongerAnswer) {
  enter("room_menu");
  tap(W / 2, H / 2);
  EXPECT_EQ(menu().initMenuMode, 1);
  EXPECT_EQ(global.Survival, -1);
  // The same place opens OPTIONS in the next test, so an unchanged mode 1 means that the button is
  // dead.
  tap(W / 2 - 250, H / 2);
  EXPECT_EQ(menu().initMenuMode, 1);
}

TEST_F(Menu, OptionsCloseOnAPressAndTheMenuComesBack) {
  enter("room_menu");
  tap(W / 2 - 250, H / 2);
  frames(60);
  EXPECT_NEAR(menu().initMenuModeA, 1, 0.01);
  // The main menu moves aside by a full window width. It eases towards its goal, hence the wide
  // margin after 60 frames.
  EXPECT_NEAR(menu().menuXmove, 1280, 15);
  // Fed without a release, because the panel has to close on the press itself.
  eng::input().feed_pointer_down(0, W / 2 + 380, H / 2 - 270);
  frame();
  EXPECT_EQ(menu().initMenuMode, 0);
  EXPECT_EQ(menu().settingsA, 0);
  eng::input().feed_pointer_up(0, W / 2 + 380, H / 2 - 270);
  frames(120);
  EXPECT_NEAR(menu().menuXmove, 0, 0.01);
  EXPECT_NEAR(menu().buttMove, 1, 0.01);
  EXPECT_EQ(menu().initMenuM, 1);  // the closed panel goes on sliding out
}

TEST_F(Menu, SocialButtonWithoutAnAddressOpensNothing) {
  enter("room_menu");
  tap(130, H - 130);
  EXPECT_TRUE(eng::services().calls_of("open_url").empty());
  // The press doesn't fall through to one of the main buttons either.
  EXPECT_EQ(menu().initMenuMode, 0);
}

// ---- options -------------------------------------------------------------------------------------

SettingsPlaces places_at_rest() {
  SettingsPlaces at;
  // These come to about 427, 569, 711 and 853, so 142 apart, which is less than twice the reach of
  // 80.
  at.toggle_x = {W / 3, W / 2.25, W / 1.8, W / 1.5};
  at.toggle_y = H / 2 - 200;
  at.toggle_caption_y = H / 2 - 80;
  at.slider_x = W / 2;
  at.slider_y = {H / 2 + 20, H / 2 + 190};
  at.slider_caption_dy = 80;
  return at;
}

class Controls : public Menu {
 protected:
  // One pass of the controls and the limits with the pointer as fed.
  static void pass(bool live = true) {
    // begin_frame has to come first, as it turns the fed events into this pass's presses and
    // releases. The limits run after the controls, so a slider dragged too low is put right within
    // the same pass.
    eng::input().begin_frame();
    run_settings_controls(places_at_rest(), 1, live);
    settings_lower_limits();
  }
  // Two passes, one with the pointer down and one with it up; the toggles answer in the second.
  static void release(double x, double y, bool live = true) {
    eng::input().feed_pointer_down(0, x, y);
    pass(live);
    eng::input().feed_pointer_up(0, x, y);
    pass(live);
  }
};

TEST_F(Controls, TogglesStepOnAReleaseWithinEighty) {
  struct Case {
    const char* what;
    int index;
    // A pointer to member lets one loop step different settings.
    int Global::*value;
    std::vector<int> steps;
  };
  const Case cases[] = {{"tap mode", 0, &Global::Tapmode, {0, 1, 0}},
                        {"auto jump", 1, &Global::Autojump, {0, 1, 0}},
                        {"frame-rate overlay", 2, &Global::Snow, {1, 2, 0}},
                        {"sky", 3, &Global::Clouds, {1, 2, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first two settings switch between 0 and 1 and start at 1; the other two go round 0, 1, 2
    // and start at 0. Each case sets its own value first and checks no other, since a place 79 to
    // the right can also lie within 80 of the next toggle.
    global.*c.value = c.index < 2 ? 1 : 0;
    const double x = places_at_rest().toggle_x[size_t(c.index)], y = H / 2 - 200;
    release(x + 81, y);  // just out of reach
    release(x, y, false);  // not live
    EXPECT_EQ(global.*c.value, c.index < 2 ? 1 : 0);
    for (int want : c.steps) {
      release(x + 79, y);
      EXPECT_EQ(global.*c.value, want);
    }
  }
}

TEST_F(Controls, SlidersRunFromNothingToAThousandAndKeepTheirLimits) {
  struct Case {
    const char* what;
    double Global::*value;
    double y;
    double x, during, after;
  };
  const double left = W / 2 - 300, right = W / 2 + 300;
  // The bar is 600 pixels long for 0 to 1000. In the last case the pointer is 330 pixels from the
  // left end, and 330 / 600 * 1000 = 550; it also lies 50 below the bar and must still take hold.
  const Case cases[] = {{"view distance, left end", &Global::ViewDistance, H / 2 + 20, left, 0, 100},
                        {"view distance, right end", &Global::ViewDistance, H / 2 + 20, right, 1000, 1000},
                        {"sensitivity, left end", &Global::Senc, H / 2 + 190, left, 0, 50},
                        {"sensitivity, right end", &Global::Senc, H / 2 + 190, right, 1000, 1000},
                        {"view distance, middle", &Global::ViewDistance, H / 2 + 20 + 50, W / 2 + 30, 550, 550}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 600 is none of the expected results, so a slider that doesn't react can't pass.
    global.*c.value = 600;
    eng::input().feed_pointer_down(0, c.x, c.y);
    // The steps of pass() are written out here to look at the raw value before the lower limits
    // lift it, for example from 0 to 100 for the view distance.
    eng::input().begin_frame();
    run_settings_controls(places_at_rest(), 1, true);
    EXPECT_EQ(global.*c.value, c.during);
    settings_lower_limits();
    EXPECT_EQ(global.*c.value, c.after);
    eng::input().feed_pointer_up(0, c.x, c.y);
    pass();
  }
  EXPECT_EQ(slider_value(right, W / 2, 1), 1000);  // 999.9996 rounded
  // At scale 2 the bar is 1200 pixels long, so 1.2 pixels from its left end is a thousandth of it,
  // or 1.
  EXPECT_EQ(slider_value(W / 2 - 600 + 1.2, W / 2, 2), 1);  // d 2: the left end lies 600 pixels off
}

TEST_F(Controls, AStoredDistanceAboveTheBarStaysAndItsKnobLiesPastTheEnd) {
  // Pressing nothing must not pull the value back to the bar's 1000. On the bar's scale 1500 lies
  // at 1240, while the bar ends at 940.
  global.ViewDistance = 1500;
  eng::gfx().clear_log();
  pass();
  EXPECT_EQ(global.ViewDistance, 1500);
  bool knob_past_end = false;
  // The middle of the sprite is taken as the mean of two opposite corners.
  for (const eng::DrawRecord& r : eng::gfx().draw_log())
    if (r.prim == "sprite" && r.tex.index == kSprMenuButton && (r.corners[0].x + r.corners[2].x) / 2 > W / 2 + 300)
      knob_past_end = true;
  EXPECT_TRUE(knob_past_end);
}

TEST_F(Controls, FrameRateStatisticsResetInTheEleventhPassThenEveryPeriod) {
  struct Case {
    const char* what;
    double start, reset_above;
    std::vector<int> resets;  // passes, counted from 1
  };
  // The wait counts up by one a pass and resets once it is above the limit: from 90 it reaches 101
  // in pass 11. It then starts from 0 and needs 101 passes again, which gives 112 and 213. From
  // 990 with a limit of 1000 the same steps give 11 and 1012.
  const Case cases[] = {{"menu", 90, 100, {11, 112, 213}}, {"pause menu", 990, 1000, {11, 1012}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameRateStats s;
    s.fpsWait = c.start;
    std::vector<int> resets;
    for (int pass = 1; pass <= 1100; ++pass) {
      const double before = s.minFPS;
      // Each pass the rate is its own number, so a minimum equal to it marks a reset.
      s.run_frame_rate_overlay(c.reset_above, pass, pass, W, 1);
      if (s.minFPS == pass && before != pass) resets.push_back(pass);
      // The minimum starts at 0 and the rates fed are 1 and up, so it can't move before the first
      // reset.
      if (pass < 11) {
        EXPECT_EQ(s.minFPS, 0);
      }
    }
    // The 1100 passes needed for the pause menu bring more menu resets than are listed, so the
    // extra ones are cut. A list that is too short is not filled to match, as the padding zeros
    // are no pass numbers and would fail.
    resets.resize(std::min(resets.size(), c.resets.size()));
    EXPECT_EQ(resets, c.resets);
  }
}

// ---- files ---------------------------------------------------------------------------------------

TEST_F(Menu, FirstStartWritesTheDefaultsExactly) {
  enter("room_menu");
  frame();
  // Leaving the menu is what writes both files; the frame before it lets the first pass apply its
  // limits.
  enter("room_cutscene");
  const eng::Ini profile(eng::Root::Save, "Appconfig.ini");
  const std::pair<const char*, double> settings[] = {{"ViewDistance", 500}, {"Snow", 0}, {"Tapmode", 1},
                                                     {"Autojump", 1},       {"Senc", 750}, {"Keys", 1},
                                                     {"Clouds", 0}};
  // -77 is what comes back for a missing key. None of the defaults has that value, so a key that
  // was not written fails.
  for (const auto& [key, value] : settings) EXPECT_EQ(profile.read_real("Data", key, -77), value) << key;
  const int look[] = {-1, -1, -1, -1, 4, 0, 0, 0, -1, -1};
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(profile.read_real("Data", "armorBody" + std::to_string(k), -77), look[k]);
    EXPECT_EQ(profile.read_real("Data", "eqoint" + std::to_string(k), -77), 0);
  }
  // This key holds the bonus day, and on a first start there is none to write.
  EXPECT_EQ(profile.read_string("Data", "Jump", "absent"), "absent");
  EXPECT_EQ(profile.read_real("uInv", "uSpr7", -77), 0);   // all eight hotbar cells
  EXPECT_EQ(profile.read_real("cInv", "cCnt33", -77), 0);  // and the whole bag
  const eng::Ini world(eng::Root::Save, "WorldIni.ini");
  const char* keys[] = {"winiLoc", "winiWorld", "winiSize", "winiMode", "winiTrees", "winiAnimals", "winiEnemies"};
  const int defaults[] = {0, 0, 2, 0, 1, 1, 1};
  // The slot number stands in both the section and the key, as in winiSize2 under wIni2.
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(world.read_real("wIni" + std::to_string(i), keys[k] + std::to_string(i), -77), defaults[k]);
}

TEST_F(Menu, SlotSummariesSumTheThreeJournals) {
  // A slot file without its time and info lines: both texts fall back to "slot". Its own length is
  // not part of the 60 bytes, which are 10 + 20 + 30 from the three journals.
  roots.put_save("Sett2.ini", "[Data]\nPlayerPosX=5\n");
  roots.put_save("world2.TXT", std::string(10, 'a'));
  roots.put_save("hell2.TXT", std::string(20, 'a'));
  roots.put_save("heaven2.TXT", std::string(30, 'a'));
  roots.put_save("Sett3.ini", "[Data]\nTime3=9:5:30  Day: 3\nInfo3=Flat. Survival. Big.\n");
  roots.put_save("world4.TXT", "orphan");  // no slot file: not shown
  // Text where a number belongs must not disturb the entry into the menu.
  roots.put_save("Sprites.ini", "[Sprite]\nCount=abc\nSize=nan\n");
  enter("room_menu");
  EXPECT_EQ(menu().fSize[2], "slot [60 bytes]");
  EXPECT_EQ(global.SaveTime[2], "slot");
  EXPECT_EQ(menu().fSize[3], "Flat. Survival. Big. [0 bytes]");
  EXPECT_EQ(global.SaveTime[3], "9:5:30  Day: 3");
  EXPECT_EQ(menu().fSize[1], "");
  EXPECT_EQ(menu().fSize[4], "");
  EXPECT_EQ(menu().timebonus, 5);
  EXPECT_EQ(menu().timewait, 0);
}

TEST_F(Menu, StoredSettingsComeInAndTheLowLimitsApplyInTheFirstPass) {
  roots.put_save("Appconfig.ini", "[Data]\nViewDistance=20\nSenc=10\nSnow=2\nJump=4.5.2026\n");
  enter("room_menu");
  // Checked before any frame: the stored values are taken over on entry, but the low limits wait
  // for the first pass, so the distance of 20 becomes 100 after the frame below.
  EXPECT_EQ(global.Snow, 2);
  EXPECT_EQ(global.BonusDay, "4.5.2026");
  frame();
  EXPECT_EQ(global.ViewDistance, 100);
  EXPECT_EQ(global.Senc, 50);
}

// ---- keys ----------------------------------------------------------------------------------------

TEST_F(Menu, LocationKeysOnlyForTheDeveloper) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    // Emptied in each round, so that the world settings start from the defaults and not from what
    // the last round wrote.
    roots.put_save("WorldIni.ini", "");
    eng::platform().set_developer(developer);
    enter("room_menu");
    key(eng::key::digit(2));
    start_new_world();
    // Forty frames outlast the 29 passes of leaving the menu, yet end before the 38 of the cut
    // scene are over.
    frames(40);
    ASSERT_EQ(eng::current_room(), "room_cutscene");
    EXPECT_EQ(global.winiLoc[0], developer ? 1 : 0);
    const eng::Ini world(eng::Root::Save, "WorldIni.ini");
    EXPECT_EQ(world.read_real("wIni0", "winiLoc0", -1), developer ? 1 : 0);
    EXPECT_FALSE(saved("array4.txt"));
  }
}

TEST_F(Menu, BackAsksAndOnlyYesWritesAndQuits) {
  enter("room_menu");
  // Differs from the default of 1, so the file below must hold the current value.
  global.Tapmode = 0;
  // The answer has to be queued before the key, because the question is asked and answered within
  // the key's own frame.
  eng::services().queue_answer(eng::Answer::No);
  key(eng::key::Backspace);
  EXPECT_EQ(eng::services().calls_of("question").front().text, "You really wanna quit?");
  EXPECT_FALSE(eng::services().quit_requested());
  // No must leave the disk untouched as well as keep the game running.
  EXPECT_FALSE(saved("Appconfig.ini"));
  eng::services().queue_answer(eng::Answer::Yes);
  key(eng::key::Backspace);
  EXPECT_TRUE(eng::services().quit_requested());
  const eng::Ini profile(eng::Root::Save, "Appconfig.ini");
  EXPECT_EQ(profile.read_real("Data", "Tapmode", -1), 0);
  EXPECT_TRUE(saved("WorldIni.ini"));
}

TEST_F(Menu, ClosingTheWindowWritesAsLeavingDoes) {
  enter("room_menu");
  global.Clouds = 2;
  // No frame runs after the change, so closing must itself take the current value to the file.
  eng::game_end();
  const eng::Ini profile(eng::Root::Save, "Appconfig.ini");
  EXPECT_EQ(profile.read_real("Data", "Clouds", -1), 2);
}

// ---- into the game room --------------------------------------------------------------------------

TEST_F(Menu, ANewWorldFromTheMenuDropsAnAbandonedWorldsChestsButATripKeepsThem) {
  roots.put_save("store0_1_2_3.ini", "x");
  roots.put_save("store2_1_2_3.ini", "x");
  global.Survival = 0;
  // The first entry into the game comes through the cut scene and so counts as a new world. Slot 0
  // is the unsaved one, and its chests go.
  enter("room_cutscene");
  enter("level");
  EXPECT_FALSE(saved("store0_1_2_3.ini"));
  EXPECT_TRUE(saved("store2_1_2_3.ini"));  // a saved slot's chest
  roots.put_save("store0_4_5_6.ini", "x");
  // From the game room straight back into it, without the cut scene: the chest written a moment
  // ago has to stay.
  enter("level");  // travel or the arena: the same game
  EXPECT_TRUE(saved("store0_4_5_6.ini"));
}

TEST(GameRoomSeam, OnlyAGameRoomOptionOrLevelEntersTheGameRoomDirectly) {
  struct Case {
    std::vector<std::string> args;
    bool direct;
    const char* start;
  };
  // A level option is enough to skip the menu, and without --room it picks the level, as --trees
  // does. With --room it still makes the start direct but leaves the named room, as in the
  // engine_demo case. An empty name means that the arguments choose no room.
  const Case cases[] = {{{}, false, ""},
                        {{"--room", "room_menu"}, false, "room_menu"},
                        {{"--room", "level"}, true, "level"},
                        {{"--trees", "0"}, true, "level"},
                        {{"--probe-cells", "1,2,3"}, true, "level"},
                        {{"--sky", "off", "--room", "engine_demo"}, true, "engine_demo"},
                        {{"--frames", "3", "--seed", "2"}, false, ""}};
  for (const Case& c : cases) {
    // The options are shared by the whole program, so each case starts from fresh ones; otherwise
    // --trees would still count in the cases after it.
    level_options() = LevelOptions{};
    eng::OptionParser parser;
    register_level_options(parser);
    ASSERT_TRUE(parser.parse(c.args)) << parser.error();
    EXPECT_EQ(enters_level_directly(parser.run()), c.direct) << c.args.size();
    EXPECT_EQ(start_room(parser.run()), c.start);
  }
  level_options() = LevelOptions{};
  // The probe cells are kept apart from the level options, so resetting those doesn't remove what
  // --probe-cells added.
  exit_cell_probes().clear();
}

}  // namespace
