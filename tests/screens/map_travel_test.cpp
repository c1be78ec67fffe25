// The map overlay (picture, markers, portal map), the journal page and the travel screen, frame by
// frame on the null renderer (1280 x 720, so w = 1.28) with a scripted pointer and scripted answers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "engine/temp_dir.h"
#include "global.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "items/gui_art.h"
#include "items/stations.h"
#include "kinds.h"
#include "models/humanoid_skins_art.h"
#include "player/obj_player.h"
#include "screens/journal_page.h"
#include "screens/map_overlay.h"
#include "screens/screen_art.h"
#include "screens/screen_frame.h"
#include "screens/travel_screen.h"
#include "screens/work_modes.h"
#include "story/dragontamer.h"
#include "world/block_store.h"

namespace {

using test_gui::plays;
using test_gui::sprites;

constexpr double kW = 1.28;
constexpr double kCx = 640, kCy = 360;

struct MapScreens : test_game::HeadlessGame {
  ObjPlayer p;
  eng::test::ScopedRoots roots;

  MapScreens() : HeadlessGame(5) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    eng::gfx().reset_state();
    eng::services().reset();
    register_game_families();
    register_stations();
    register_dragontamer_and_sailors();
    register_placeholder_kinds();
    register_gui_art();
    register_screen_art();
    register_humanoid_skins_art();  // the people's markers
    eng::assets_run_generators();
    world_init(16, 16, 16, kCellSize, kChunkCells, 0, 512, 32);
    update_sides();
    init_shadow();
    global.dScale = 1;
    p.scr_scale = kW;
    p.pause = 1;
  }

  std::vector<eng::DrawRecord> frame(const std::function<void()>& widgets) { return test_gui::frame(widgets); }
  std::vector<eng::DrawRecord> overlay() {
    return frame([this] { map_overlay(p); });
  }
  std::vector<eng::DrawRecord> travel() {
    return frame([this] { travel_screen(p); });
  }
  // A press in one frame, its release in the next; returns what the release frame drew.
  std::vector<eng::DrawRecord> tap(double x, double y, const std::function<void()>& run) {
    eng::input().feed_pointer_down(0, x, y);
    frame(run);
    eng::input().feed_pointer_up(0, x, y);
    return frame(run);
  }
  void map_open(int mode) {
    p.mapShow = 1;
    p.mapAlpha = 1;
    p.mapMode = mode;
  }
  // The portal markers' frames (the buttons use frames 3 and 4 of the same sheet).
  static int portal_frames(const std::vector<eng::DrawRecord>& log) {
    int n = 0;
    for (const auto& r : sprites(log, kSprCrafting)) n += r.tex.sub == 0;
    return n;
  }
  static bool has_text(const std::vector<eng::DrawRecord>& log, const std::string& t) {
    for (const auto& r : log)
      if (r.prim == "text" && r.text == t) return true;
    return false;
  }
};

// ---- the picture -------------------------------------------------------------------------------

TEST_F(MapScreens, ThePictureHoldsColumnTopsShadowsAndDrawOrder) {
  std::vector<eng::Image> colours(kMaxBlockKind, eng::Image(2, 2, eng::rgba(0x808080)));
  colours[0] = eng::Image(2, 2, eng::rgba(0x20C040));  // kind 1
  colours[1] = eng::Image(2, 2, eng::rgba(0xC04020));  // kind 2
  eng::sprite_add(kSprMapColours, "spr_map_colours", colours);
  add_block(0, 5, 8, 1);   // a border column: never drawn
  add_block(3, 3, 1, 1);   // top at level 1: left clear
  add_block(5, 5, 8, 1);   // colour at (10, 10), shadow 8 pixels down
  add_block(6, 4, 4, 2);   // colour at (12, 8) ...
  add_block(6, 2, 4, 1);   // ... under the shadow of (6, 2), drawn after it (y runs down)
  const eng::Image img = render_map_picture();
  ASSERT_EQ(img.w, 512);
  struct Case {
    int x, y;
    int r, g, b, a;  // -1: any
  };
  const Case cases[] = {
      {0, 10, 0, 0, 0, 0},      {0, 18, 0, 0, 0, 0},       {6, 6, 0, 0, 0, 0},   {7, 7, 0, 0, 0, 0},
      {10, 10, 32, 192, 64, 207}, {11, 11, 32, 192, 64, 207}, {10, 18, 0, 0, 0, 64}, {11, 19, 0, 0, 0, 64},
      {10, 20, 0, 0, 0, 0},     {12, 4, 32, 192, 64, 199},  {13, 8, -1, -1, -1, 206},
  };
  for (const Case& c : cases) {
    const eng::Rgba px = img.get(c.x, c.y);
    if (c.r >= 0) {
      EXPECT_NEAR(px.r, c.r, 1) << c.x << "," << c.y;
      EXPECT_NEAR(px.g, c.g, 1) << c.x << "," << c.y;
      EXPECT_NEAR(px.b, c.b, 1) << c.x << "," << c.y;
    }
    EXPECT_NEAR(px.a, c.a, 1) << c.x << "," << c.y;
  }
  // Kind 2 at (12, 8) (opacity 0.78) darkened by the shadow that (6, 2) casts over it (opacity 4/32),
  // composited source over.
  const eng::Rgba shaded = img.get(12, 8);
  EXPECT_NEAR(shaded.r, 162, 2);
  EXPECT_NEAR(shaded.g, 54, 2);
}

TEST_F(MapScreens, ThePictureIsMadeOncePerOpeningAndKeptAcrossTabs) {
  map_open(0);
  overlay();
  EXPECT_EQ(p.mapRender, 1);
  const int spr = p.mapSpr;
  ASSERT_TRUE(eng::sprite_exists(spr));
  p.mapMode = 1;
  overlay();
  p.mapMode = 0;
  add_block(5, 5, 8, 1);
  overlay();
  EXPECT_EQ(eng::sprite_frame(spr, 0).get(10, 10).a, 0);  // kept, not made again
  p.mapRender = 0;  // the game ran unpaused
  overlay();
  EXPECT_EQ(p.mapSpr, spr);  // the same number holds the new picture
  EXPECT_GT(eng::sprite_frame(spr, 0).get(10, 10).a, 0);
}

// ---- markers -----------------------------------------------------------------------------------

TEST_F(MapScreens, MarkerPointsSpanTheWorldRoundTheSlidCentre) {
  struct Case {
    double alpha, wx, wy, x, y;
  };
  const Case cases[] = {
      {1, 0, 0, kCx - 250 * kW, kCy - 250 * kW},
      {1, 4096, 4096, kCx + 250 * kW, kCy + 250 * kW},
      {1, 4096, 0, kCx + 250 * kW, kCy - 250 * kW},
      {0.5, 2048, 2048, kCx - 50, kCy},
  };
  for (const Case& c : cases) {
    p.mapAlpha = c.alpha;
    const MapPoint m = map_point(p, c.wx, c.wy);
    EXPECT_NEAR(m.x, c.x, 1e-9) << c.wx << "," << c.wy;
    EXPECT_NEAR(m.y, c.y, 1e-9) << c.wx << "," << c.wy;
  }
}

TEST_F(MapScreens, EachMarkedKindDrawsItsInstancesAndAnAbsentKindNothing) {
  map_open(0);
  eng::create(o_cow, 100, 100);
  eng::create(o_cow, 200, 100);
  eng::create(o_jacky, 300, 300);
  const auto log = overlay();
  int animals = 0, bosses = 0;
  for (const auto& r : sprites(log, kSprMapArrow)) {
    animals += r.tex.sub == 1;
    bosses += r.tex.sub == 3;
  }
  EXPECT_EQ(animals, 3);  // two cows and the legend's arrow
  EXPECT_EQ(bosses, 0);
  EXPECT_TRUE(has_text(log, "Dragontamer"));
  EXPECT_FALSE(has_text(log, "King"));
  EXPECT_FALSE(has_text(log, "Spider"));
  const auto skin = sprites(log, 50);  // the Dragontamer's skin, with its shadow first
  ASSERT_EQ(skin.size(), 2u);
  EXPECT_EQ(skin[0].colour, eng::kBlack);
  EXPECT_NEAR(skin[0].alpha, 0.7, 1e-9);
  EXPECT_TRUE(has_text(log, "MAP"));
  EXPECT_DOUBLE_EQ(p.mapAdd, 10);
}

// ---- the portal map ------------------------------------------------------------------------------

TEST_F(MapScreens, ThePortalMapListsTheOthersAndATapTeleports) {
  std::vector<eng::Handle> portals;
  for (double x : {500.0, 1500.0, 3000.0}) portals.push_back(eng::create(o_portal, x, 800));
  eng::get<GameObject>(portals[1])->z = 40;
  eng::set_active(*eng::find(portals[2]), false);  // far away: the map wakes it
  open_portal_map(p, portals[0]);
  p.mapAlpha = 1;
  const auto log = overlay();
  EXPECT_EQ(eng::platform().caption(), "Portals: 3");
  EXPECT_EQ(portal_frames(log), 2);
  EXPECT_TRUE(has_text(log, "MAP#PORTALS"));
  EXPECT_TRUE(sprites(log, kSprMapIcon).size() == 1);  // the map tab only: no journal tab
  const MapPoint at = map_point(p, 1500, 800);
  tap(at.x + 20 * kW, at.y - 20 * kW, [this] { map_overlay(p); });
  EXPECT_DOUBLE_EQ(p.x, 1500);
  EXPECT_DOUBLE_EQ(p.y, 800);
  EXPECT_DOUBLE_EQ(p.z, 56);
  EXPECT_DOUBLE_EQ(p.portA, 2);
  EXPECT_EQ(p.portID, portals[1]);
  EXPECT_EQ(p.mapShow, 0);
  EXPECT_EQ(p.portalMode, 0);
  EXPECT_EQ(p.alarm_get(kCloseAlarm), 2);
  EXPECT_EQ(plays(kSndPortal), 1);
  EXPECT_EQ(p.timerPause, 2);
}

TEST_F(MapScreens, WithItsOwnPortalOnlyTheArrowAndLegendRemain) {
  const eng::Handle only = eng::create(o_portal, 500, 800);
  open_portal_map(p, only);
  p.mapAlpha = 1;
  const auto log = overlay();
  EXPECT_EQ(portal_frames(log), 0);
  EXPECT_EQ(sprites(log, kSprMapArrow).size(), 3u);  // the player, its glow, the legend's
  EXPECT_EQ(eng::platform().caption(), "Portals: 1");
}

// ---- the journal ---------------------------------------------------------------------------------

TEST_F(MapScreens, TheJournalShowsTheModeTextOfTheLanguage) {
  struct Case {
    int survival;
    const char* lang;
    const char* starts;
    const char* holds;
  };
  const Case cases[] = {
      {0, "en", "<< 'Creative' mode >>####This is a creative mode", "All weapons and items"},
      {1, "en", "<< 'Survival' mode >>####This is survival mode", "in hazardous locations of savanna"},
      {0, "de", "<< 'Creative' mode >>", "You can use all the blocks,"},
      {0, "ru", "<< Режим 'Креатив' >>####", "всё оружие и предметы"},
      {1, "ru", "<< Режим 'Сурвивал' >>####", "Вам необхдимо вовремя есть и спать"},
  };
  for (const Case& c : cases) {
    global.Survival = c.survival;
    eng::platform().set_language(c.lang);
    const std::string text(journal_text(c.survival, c.lang));
    EXPECT_EQ(text.rfind(c.starts, 0), 0u) << c.lang << c.survival;
    EXPECT_NE(text.find(c.holds), std::string::npos) << c.lang << c.survival;
    map_open(1);
    const auto log = overlay();
    EXPECT_TRUE(has_text(log, text)) << c.lang << c.survival;
    EXPECT_TRUE(has_text(log, "JOURNAL"));
    EXPECT_EQ(sprites(log, kSprMap).size(), 1u);  // the paper page only: no map picture
  }
  EXPECT_EQ(p.mapRender, 0);
  eng::platform().set_language("en");
}

// ---- the travel screen ---------------------------------------------------------------------------

// The centre of each quarter's press box, in the order Forest, Frozenland, Heaven, Hell.
constexpr double kQuarterAt[4][2] = {{158, -128}, {-128, -128}, {-128, 128}, {158, 128}};

struct Travel : MapScreens {
  void SetUp() override {
    MapScreens::SetUp();
    p.saveSlot = 1;
    global.SaveSlot = 1;
    p.workMode = kScreenTravel;
    p.Telect = 1;
    p.alTelect = 1;
  }
  // A press on quarter q and its release a frame later; returns the colour its picture was drawn in
  // during the press frame.
  eng::Colour press(int q) {
    eng::input().feed_pointer_down(0, kCx + kQuarterAt[q][0] * kW, kCy + kQuarterAt[q][1] * kW);
    const auto log = travel();
    eng::input().feed_pointer_up(0, kCx + kQuarterAt[q][0] * kW, kCy + kQuarterAt[q][1] * kW);
    travel();
    for (const auto& r : sprites(log, kSprMapTravel))
      if (r.tex.sub == q) return r.colour;
    return eng::kBlack;
  }
  static std::size_t questions() { return eng::services().calls_of("question").size(); }
};

TEST_F(Travel, AQuarterAnswersByLocationPrincessAndArena) {
  const eng::Colour red = eng::rgb(255, 0, 0), grey = eng::rgb(64, 64, 64);
  struct Case {
    int loc, boss, princess, quarter;
    bool asks;
    eng::Colour rest;  // its colour when not pressed
  };
  const Case cases[] = {
      {0, 0, 0, 0, false, eng::kWhite}, {0, 0, 0, 1, true, eng::kWhite}, {0, 0, 0, 3, true, eng::kWhite},
      {1, 0, 0, 1, false, eng::kWhite}, {1, 0, 0, 0, true, eng::kWhite}, {2, 0, 0, 2, false, eng::kWhite},
      {1, 0, 1, 0, true, eng::kWhite},  {1, 0, 1, 2, false, grey},       {1, 0, 1, 3, false, grey},
      {0, 0, 1, 0, false, eng::kWhite}, {1, 1, 0, 1, true, eng::kWhite}, {1, 1, 0, 3, false, eng::kWhite},
      {0, 1, 0, 0, true, eng::kWhite},
  };
  for (const Case& c : cases) {
    global.winiLoc[1] = c.loc;
    global.bossLoc = c.boss;
    global.Princess = c.princess;
    eng::services().reset();
    eng::services().queue_answer(eng::Answer::No);
    EXPECT_EQ(press(c.quarter), c.asks ? red : c.rest) << c.loc << c.boss << c.princess << c.quarter;
    EXPECT_EQ(questions(), c.asks ? 1u : 0u) << c.loc << c.boss << c.princess << c.quarter;
    EXPECT_EQ(p.gotoLoc, -1);  // a "no" changes nothing
    EXPECT_EQ(global.bossLoc, c.boss);
  }
}

TEST_F(Travel, TheQuestionsWaitForThePageAfterASave) {
  global.winiLoc[1] = 1;
  // Left on the save page (m 2), a press in the 3rd frame (m 0.593) only tints; one in the 4th
  // (m 0.395) asks.
  for (int at : {3, 4}) {
    p.alTelectModeAlpha = 2;
    eng::services().reset();
    eng::services().queue_answer(eng::Answer::No);
    for (int f = 1; f < at; ++f) travel();
    EXPECT_EQ(press(0), eng::rgb(255, 0, 0)) << at;
    EXPECT_EQ(questions(), at == 4 ? 1u : 0u) << at;
  }
}

TEST_F(Travel, AYesStartsTheFlightAndNothingStopsIt) {
  global.winiLoc[1] = 1;
  global.Princess = 1;
  global.settFile = "Sett1.ini";
  eng::register_room("level", {});
  p.alarm_set(kCloseAlarm, 2);  // a close just before the yes
  eng::services().queue_answer(eng::Answer::Yes);
  press(0);
  EXPECT_EQ(p.gotoLoc, 0);
  EXPECT_EQ(global.bossLoc, 0);
  EXPECT_EQ(eng::test::read_ini_real(eng::Root::Save, "Sett1.ini", "Data", "Princess"), 1);
  int advert_frame = 0, leave_frame = 0;
  for (int f = 3; f <= 40 && leave_frame == 0; ++f) {  // the press and its release ran frames 1 and 2
    // Presses and the close button do nothing on the way.
    eng::input().feed_pointer_down(0, kCx - 350 * kW, kCy + 180 * kW);
    travel();
    eng::input().feed_pointer_up(0, kCx - 350 * kW, kCy + 180 * kW);
    EXPECT_EQ(p.alarm_get(kCloseAlarm), -1) << f;
    EXPECT_EQ(p.pause, 1) << f;
    if (advert_frame == 0 && !eng::services().calls_of("ad_show").empty()) advert_frame = f;
    if (eng::pending_room() == "level") leave_frame = f;
  }
  EXPECT_EQ(advert_frame, 22);
  EXPECT_EQ(leave_frame, 36);
  EXPECT_EQ(eng::services().calls_of("ad_show").size(), 1u);
  EXPECT_EQ(p.timerPause, 2);
  EXPECT_TRUE(eng::services().calls_of("question").size() == 1);
}

TEST_F(Travel, HellSavesFirstAndAFailedSaveGoesNowhere) {
  global.winiLoc[1] = 2;
  global.winiWorld[1] = 2;
  global.winiTrees[1] = 0;
  std::filesystem::create_directories(roots.save_path("hell1.TXT"));  // the save cannot be made
  eng::services().queue_answer(eng::Answer::Yes);
  press(3);
  EXPECT_EQ(p.gotoLoc, -1);
  EXPECT_EQ(global.bossLoc, 0);
  EXPECT_EQ(p.txtT, "Save failed");
  std::filesystem::remove(roots.save_path("hell1.TXT"));
  eng::services().queue_answer(eng::Answer::Yes);
  press(3);
  EXPECT_EQ(p.gotoLoc, 2);
  EXPECT_EQ(global.bossLoc, 1);
  EXPECT_TRUE(eng::file_exists(eng::Root::Save, "Sett1.ini"));
}

TEST_F(Travel, AnUnsavedWorldShowsTheRowsAndThePromptAsksForASave) {
  p.saveSlot = 0;
  open_travel_screen(p, eng::kNoHandle);
  const auto messages = eng::services().calls_of("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Please save the game first!");
  EXPECT_EQ(p.workMode, kScreenTravel);
  p.alTelectModeAlpha = 2;
  const auto log = travel();
  EXPECT_EQ(p.alTelectMode, 2);
  EXPECT_EQ(sprites(log, kSprSaveSlot).size(), 4u);
  EXPECT_EQ(sprites(log, kSprFaces).size(), 1u);  // the tab's travel icon
  EXPECT_EQ(sprites(log, kSprFaces)[0].tex.sub, 1);
}

}  // namespace
