// The screen frame, its buttons, the inventory screen's pages and the save rows, driven frame by frame
// on the null renderer (1280 x 720, so w = 1.28) with a scripted pointer.
#include "screens/screen_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "engine/temp_dir.h"
#include "global.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "items/gui_art.h"
#include "kinds.h"
#include "player/obj_player.h"
#include "screens/journal_page.h"
#include "screens/map_overlay.h"
#include "screens/save_tab.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/work_modes.h"

namespace {

using test_gui::plays;
using test_gui::sprites;

constexpr double kW = 1.28;
constexpr double kCx = 640, kCy = 360;
constexpr double kColumn = kCx - 350 * kW;  // x of the button column
constexpr double kTabY[] = {kCy - 180 * kW, kCy - 60 * kW, kCy + 60 * kW};
constexpr double kCloseAt = kCy + 180 * kW;

struct ScreenFrame : test_game::HeadlessGame {
  ObjPlayer p;
  eng::test::ScopedRoots roots;

  ScreenFrame() : HeadlessGame(5) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    eng::gfx().reset_state();
    eng::services().reset();
    register_gui_art();
    eng::assets_run_generators();
    // The rows' two images, empty and used, whatever the art holds so far.
    eng::sprite_add(kSprSaveSlot, "",
                    {eng::Image(167, 36, eng::rgba(0xFFFFFF)), eng::Image(167, 36, eng::rgba(0xFFFFFF))});
    global.dScale = 1;
    p.scr_scale = kW;
    p.pause = 1;
    p.Telect = 1;
  }

  // One GUI frame: `widgets`, or the screen of workMode.
  std::vector<eng::DrawRecord> frame(const std::function<void()>& widgets = {}) {
    return test_gui::frame(widgets ? widgets : [this] { work_screens(p); });
  }
  // A press in one frame, its release in the next; returns what the release frame drew.
  std::vector<eng::DrawRecord> tap(double x, double y, const std::function<void()>& widgets = {}) {
    eng::input().feed_pointer_down(0, x, y);
    frame(widgets);
    eng::input().feed_pointer_up(0, x, y);
    return frame(widgets);
  }
  // The screen fully open on page `mode`.
  void open_on(int mode) {
    p.alTelect = 1;
    p.alTelectMode = mode;
    p.alTelectModeAlpha = mode;
  }

  static double width(const eng::DrawRecord& r) { return r.corners[1].x - r.corners[0].x; }
  static double centre_x(const eng::DrawRecord& r) { return (r.corners[0].x + r.corners[2].x) / 2; }
  static std::size_t ads() { return eng::services().calls_of("ad_show").size(); }
};

TEST(ScreenPages, WindowsShiftsAndAlphas) {
  struct Case {
    double m;
    bool shown[3];
    double shift[3];
    double alpha[3];  // at alTelect 1
  };
  const Case cases[] = {
      {0, {true, false, false}, {0, -150, -300}, {1, 0, -1}},
      {0.5, {true, true, false}, {75, -75, -225}, {0.5, 0.75, -0.5}},
      {0.9, {false, true, false}, {135, -15, -165}, {0.1, 0.99, -0.1}},
      {1, {false, true, false}, {150, 0, -150}, {0, 1, 0}},
      {1.1, {false, true, false}, {165, 15, -135}, {-0.1, 0.99, 0.1}},
      {1.5, {false, true, true}, {225, 75, -75}, {-0.5, 0.75, 0.5}},
      {1.9, {false, false, true}, {285, 135, -15}, {-0.9, 0.19, 0.9}},
      {0.1, {true, false, false}, {15, -135, -285}, {0.9, 0.19, -0.9}},
  };
  for (const Case& c : cases)
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(page_shown(c.m, k), c.shown[k]) << "m " << c.m << " page " << k;
      EXPECT_NEAR(page_shift(c.m, k), c.shift[k], 1e-9) << "m " << c.m << " page " << k;
      EXPECT_NEAR(page_alpha(1, c.m, k), c.alpha[k], 1e-9) << "m " << c.m << " page " << k;
    }
  EXPECT_FALSE(page_shown(1, 3));
}

TEST_F(ScreenFrame, EveryWorkModeButFiveThirteenAndFourteenRunsTheFrame) {
  for (int mode = 0; mode <= 16; ++mode) {
    p.workMode = mode;
    p.alTelect = 0;
    const auto log = frame();
    const bool none = mode == 5 || mode == 13 || mode == 14;
    if (none) {
      EXPECT_TRUE(log.empty()) << mode;
      EXPECT_EQ(p.alTelect, 0) << mode;
      continue;
    }
    EXPECT_DOUBLE_EQ(p.alTelect, 0.2) << mode;
    ASSERT_FALSE(log.empty()) << mode;
    EXPECT_EQ(log[0].prim, "rect") << mode;
    EXPECT_NEAR(log[0].alpha, 0.85 * 0.2, 1e-9) << mode;
    // The close button, on every screen but the trap's, which shows its widgets only with its trap.
    EXPECT_EQ(sprites(log, kSprPause).size(), mode == kScreenTrap ? 0u : 1u) << mode;
  }
}

TEST_F(ScreenFrame, AClosedScreenFreezesThePagePopUpAndMap) {
  p.Telect = 0;
  p.alTelect = 0.12;
  p.alTelectMode = 0;
  p.alTelectModeAlpha = 1.7;
  p.alTelectPopA = 0.5;
  p.mapAlpha = 0.5;
  frame();
  EXPECT_NEAR(p.alTelect, 0.096, 1e-12);
  EXPECT_EQ(p.alTelectModeAlpha, 1.7);
  EXPECT_EQ(p.alTelectPopA, 0.5);
  EXPECT_EQ(p.mapAlpha, 0.5);
  EXPECT_TRUE(frame().empty());
}

TEST_F(ScreenFrame, TabChangeDrawsBothPagesAndKeepsTheHotbarUntilPointNine) {
  open_on(0);
  p.alTelectMode = 1;
  bool seen_between = false;
  for (int i = 0; i < 12; ++i) {
    const auto log = frame();
    const double m = p.alTelectModeAlpha;
    // By their size: cells 1.5w, hotbar cells 2.25d, the column's frames 3w.
    std::vector<eng::DrawRecord> hotbar, cells;
    for (const auto& r : sprites(log, kSprCrafting))
      if (width(r) < 75)
        cells.push_back(r);
      else if (width(r) < 100)
        hotbar.push_back(r);
    if (m >= 0.9) {
      EXPECT_TRUE(hotbar.empty()) << m;
      EXPECT_TRUE(cells.empty()) << m;
      EXPECT_TRUE(sprites(log, kSprStatIco).empty()) << m;
      continue;
    }
    if (m > 0.1) seen_between = true;
    ASSERT_EQ(hotbar.size(), 6u) << m;
    for (const auto& r : hotbar) EXPECT_DOUBLE_EQ(r.alpha, 1) << m;
    for (const auto& r : sprites(log, kSprStatIco)) EXPECT_DOUBLE_EQ(r.alpha, 1) << m;
    // Bag cell 0 slides right and fades with the page.
    const eng::DrawRecord* cell0 = nullptr;
    for (const auto& r : cells)
      if (std::abs(centre_x(r) - (kCx - 180 * kW + 150 * m)) < 1e-3) cell0 = &r;
    ASSERT_NE(cell0, nullptr) << m;
    EXPECT_NEAR(cell0->alpha, 1 - m, 1e-9);
  }
  EXPECT_TRUE(seen_between);
}

TEST_F(ScreenFrame, ReopeningAfterTheSavePageSlidesBackFromIt) {
  open_on(2);
  p.Telect = 0;
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_LE(p.alTelect, 0.1);
  EXPECT_EQ(p.alTelectModeAlpha, 2);  // frozen while closed
  // Enter opens the bag page again.
  p.Telect = 1;
  p.alTelectMode = 0;
  auto log = frame();
  while (p.alTelect <= 0.1) log = frame();
  EXPECT_GT(p.alTelectModeAlpha, 1.1);
  EXPECT_EQ(sprites(log, kSprSaveSlot).size(), 4u);
  for (int i = 0; i < 20; ++i) log = frame();
  EXPECT_LT(p.alTelectModeAlpha, 0.01);
  EXPECT_TRUE(sprites(log, kSprSaveSlot).empty());
}

TEST_F(ScreenFrame, CloseAnswersUntilTheAlarmAndCountsTheAdvert) {
  p.workMode = 1;  // a bench
  open_on(0);
  tap(kColumn, kCloseAt);
  EXPECT_EQ(p.alarm_get(kCloseAlarm), 2);
  EXPECT_EQ(p.timerPause, 1);
  EXPECT_EQ(ads(), 0u);
  EXPECT_EQ(plays(kSndClick), 1);
  // The chest's screen: its close is the second, and shows the advert.
  p.workMode = 15;
  tap(kColumn, kCloseAt);
  EXPECT_EQ(ads(), 1u);
  EXPECT_EQ(p.timerPause, 2);
  EXPECT_EQ(p.alarm_get(kCloseAlarm), 2);
  // Under the map it does nothing; a new player starts the count at 2.
  p.mapShow = 1;
  tap(kColumn, kCloseAt);
  EXPECT_EQ(p.timerPause, 2);
  EXPECT_EQ(ObjPlayer{}.timerPause, 2);
}

TEST_F(ScreenFrame, TabsActUnlessTheMapIsUpButTheSaveTabAlwaysActs) {
  struct Case {
    int map;
    double y;
    int mode_after;
  };
  const Case cases[] = {{0, kTabY[1], 1}, {1, kTabY[1], 0}, {0, kTabY[2], 2}, {1, kTabY[2], 2}};
  for (const Case& c : cases) {
    open_on(0);
    p.mapShow = c.map;
    p.mapAlpha = c.map;
    tap(kColumn, c.y);
    EXPECT_EQ(p.alTelectMode, c.mode_after) << "map " << c.map << " y " << c.y;
  }
}

// While the save page slides in, the rows' wide boxes reach the button column: the column, run
// first, takes the tap and the row under it does not save.
TEST_F(ScreenFrame, ATapOnTheColumnIsUsedUpBeforeTheRows) {
  open_on(2);
  p.alTelectModeAlpha = 1.2;  // row boxes reach from x 200 to 840
  tap(230, kTabY[2]);         // the save tab and row 3
  EXPECT_EQ(plays(kSndWeapon), 0);
  EXPECT_FALSE(eng::file_exists(eng::Root::Save, "Sett3.ini"));
  tap(230, kCloseAt);  // close and row 4
  EXPECT_EQ(p.alarm_get(kCloseAlarm), 2);
  EXPECT_EQ(plays(kSndWeapon), 0);
  EXPECT_FALSE(eng::file_exists(eng::Root::Save, "Sett4.ini"));
}

TEST_F(ScreenFrame, RowsWaitForTheMapAndThePopUp) {
  struct Case {
    int map, pop;
    double popA;
    bool saves;
  };
  const Case cases[] = {{0, 0, 0.19, true}, {1, 0, 0, false}, {0, 1, 0, false}, {0, 0, 0.2, false}};
  for (const Case& c : cases) {
    eng::audio().clear_log();
    open_on(2);
    p.mapShow = c.map;
    p.alTelectPop = c.pop;
    p.alTelectPopA = c.popA;
    int saved = 0;
    tap(kCx, kCy - 60 * kW + 50 * kW, [&] {
      // Only the rows, so that nothing else answers the tap or eases the pop-up.
      const int before = p.saveSlot;
      save_slot_list(p);
      if (p.saveSlot != before) ++saved;
    });
    EXPECT_EQ(saved == 1, c.saves) << c.map << " " << c.pop << " " << c.popA;
    EXPECT_EQ(plays(kSndWeapon), c.saves ? 1 : 0);
    p.saveSlot = 0;
  }
}

TEST_F(ScreenFrame, ARowSavesIntoItsSlotAndTheScreenStaysOnItsPage) {
  global.settFile = "Sett0.ini";
  global.winiWorld[0] = 2;
  global.winiTrees[0] = 0;
  open_on(2);
  p.x = 1500;
  p.y = 1600;
  p.z = 92;
  auto log = tap(kCx + 240 * kW, kCy - 60 * kW);  // row 2, near its right end
  EXPECT_EQ(plays(kSndWeapon), 1);
  EXPECT_EQ(p.saveSlot, 2);
  EXPECT_EQ(global.SaveSlot, 0);
  EXPECT_TRUE(eng::file_exists(eng::Root::Save, "Sett2.ini"));
  EXPECT_EQ(eng::test::read_ini_real(eng::Root::Save, "WorldIni.ini", "wIni2", "winiWorld2"), 2);
  EXPECT_FALSE(global.SaveTime[2].empty());
  EXPECT_EQ(p.Telect, 1);
  EXPECT_EQ(p.alTelectMode, 2);
  log = frame();
  const auto rows = sprites(log, kSprSaveSlot);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].tex.sub, 1);
  EXPECT_EQ(rows[0].tex.sub, 0);
  bool caption = false;
  for (const auto& r : log)
    if (r.prim == "text" && r.text == "2: " + global.SaveTime[2]) caption = std::abs(r.alpha - 0.9) < 1e-9;
  EXPECT_TRUE(caption);
}

TEST_F(ScreenFrame, AFailedRowSaveKeepsTheSlotAndSaysSo) {
  std::filesystem::create_directories(roots.save_path("hell2.TXT"));  // cannot be replaced
  open_on(2);
  tap(kCx, kCy - 60 * kW);
  EXPECT_EQ(p.saveSlot, 0);
  EXPECT_FALSE(eng::file_exists(eng::Root::Save, "Sett2.ini"));
  const auto messages = eng::services().calls_of("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Save failed#The slot keeps its last save.");
  EXPECT_EQ(sprites(frame(), kSprSaveSlot)[1].tex.sub, 0);
}

TEST_F(ScreenFrame, TheMapCloseButtonClosesWithoutCounting) {
  open_on(0);
  p.mapShow = 1;
  p.mapMode = 1;
  p.mapAlpha = 1;
  p.portalMode = 1;
  p.infoM[0] = "Day one#Find wood";  // the pages of the first journal are not what the journal shows
  global.Survival = 1;
  const auto log = frame();
  bool mode_text = false, page = false;
  for (const auto& r : log) {
    mode_text = mode_text || (r.prim == "text" && r.text == journal_text(1, "en"));
    page = page || r.text.find("Day one") != std::string::npos;
  }
  EXPECT_TRUE(mode_text);
  EXPECT_FALSE(page);
  tap(kColumn, kCloseAt);
  EXPECT_EQ(p.mapShow, 0);
  EXPECT_EQ(p.portalMode, 0);
  EXPECT_EQ(p.alarm_get(kCloseAlarm), 2);
  EXPECT_EQ(p.timerPause, 2);  // the inventory's close, under the map when tapped, did not count
  EXPECT_EQ(plays(kSndClick), 1);
}

// Take-back only acts on a live object of the kind that owns the open screen.
struct Owned : GameObject {
  int taken = 0;
  void user_event(int n) override {
    if (n == 5) ++taken;
  }
};

TEST_F(ScreenFrame, TakeBackActsOnlyOnTheOwnerOfTheScreen) {
  const int kinds[] = {o_workbench, o_oven,  o_magicbench, o_table, o_chair,        o_bed_part,
                       o_bed,       o_fence, o_trap,       o_chest, o_chest_dragon, o_cauldron};
  for (int k : kinds) eng::register_kind<Owned>(k, "owned" + std::to_string(k));
  struct Case {
    int workMode, kind;
    bool acts;
  };
  const Case cases[] = {
      {1, o_workbench, true},  {2, o_oven, true},     {3, o_magicbench, true}, {6, o_table, true},
      {7, o_chair, true},      {8, o_bed_part, true}, {9, o_bed, true},        {10, o_fence, true},
      {11, o_trap, true},      {15, o_chest, true},   {1, o_chest, false},     {15, o_chest_dragon, false},
      {16, o_cauldron, false}, {12, o_chest, false},
  };
  for (const Case& c : cases) {
    Owned* obj = eng::create_as<Owned>(c.kind, 0, 0);
    ASSERT_NE(obj, nullptr);
    open_on(0);
    p.pause = 1;
    p.Telect = 1;
    p.workMode = c.workMode;
    p.objRotate = obj->id();
    p.mapShow = 1;  // no map guard
    tap(kColumn, kCloseAt, [&] { TexDrawDestruct(p, -350 * kW, 180 * kW); });
    EXPECT_EQ(obj->taken, c.acts ? 1 : 0) << c.workMode << " " << c.kind;
    EXPECT_EQ(p.Telect, c.acts ? 0 : 1) << c.workMode << " " << c.kind;
    EXPECT_EQ(p.pause, c.acts ? 0 : 1) << c.workMode << " " << c.kind;
    EXPECT_EQ(p.timerPause, 2);
  }
  // A second tap while the screen fades finds the object gone.
  Owned* bench = eng::create_as<Owned>(o_workbench, 0, 0);
  p.workMode = 1;
  p.objRotate = bench->id();
  p.Telect = 1;
  eng::destroy(bench);
  EXPECT_FALSE(take_back_ready(p));
}

TEST_F(ScreenFrame, GotoOpensTheInventoryFromTheNextFrame) {
  p.workMode = 1;
  open_on(1);
  int seen = -1;
  std::vector<eng::DrawRecord> drawn;
  // The workbench's go-to button, at (415w, -180w).
  drawn = tap(kCx + 415 * kW, kTabY[0], [&] {
    work_screens(p);
    seen = p.workMode;
  });
  EXPECT_EQ(seen, 0);
  EXPECT_TRUE(sprites(drawn, kSprStatIco).empty());  // this frame still drew the workbench
  EXPECT_FALSE(sprites(frame(), kSprStatIco).empty());
  EXPECT_EQ(p.alTelectMode, 0);
  EXPECT_EQ(p.Telect, 1);
}

}  // namespace
