// The pause menu and the frame-rate overlay on the null renderer (1280 x 720, d = 1) with a scripted
// pointer; the profile goes to a temporary save root.
#include "screens/pause_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/ini.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "engine/temp_dir.h"
#include "frontend/menu_art.h"
#include "global.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "items/gui_art.h"
#include "player/obj_player.h"
#include "screens/fps_overlay.h"
#include "screens/screen_buttons.h"

namespace {

using test_gui::has_text;
using test_gui::sprites;

// With these sizes the resume button sits at (960, 160), return at (960, 490), the slider bars run
// from x 20 to 620, and the frame-rate toggle is near x 426.7.
constexpr double kW = 1280, kH = 720;
constexpr double kResumeX = kW - kW / 4, kResumeY = kH / 2 - 200, kReturnY = kH / 2 + 130;
constexpr double kBarLeft = kW / 4 - 300, kBarRight = kW / 4 + 300;
constexpr double kViewY = kH / 2 + 20, kSencY = kH / 2 + 190;
constexpr double kToggleY = kH / 2 - 200, kFpsToggleX = kW / 3;

// GoogleTest builds a new fixture for each test, so the player, its save root and the settled menu
// state never carry over from one test to the next.
struct PauseMenu : test_game::HeadlessGame {
  ObjPlayer p;
  eng::test::ScopedRoots roots;

  PauseMenu() : HeadlessGame(4) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    eng::gfx().reset_state();
    // Clearing the recorded service calls lets the advert tests count from zero.
    eng::services().reset();
    register_gui_art();
    register_menu_art();
    // The generators run after both registrations so that the menu's sprites exist before the
    // first frame is drawn.
    eng::assets_run_generators();
    global.dScale = 1;
    // The menu standing open, as after the first opening.
    p.pause = 1;
    // Shown and at full alpha, the menu needs no fade-in frames before a test can tap it.
    p.menuShow = 1;
    p.settingsA = p.playA = 1;
    p.menuAlpha = p.settingsAlpha = p.playAlpha = 1;
  }
  std::vector<eng::DrawRecord> frame() {
    return test_gui::frame([this] { pause_menu(p); });
  }
  // Press and release go into separate frames, because the menu has to see the pointer down before
  // it sees it lifted. Only the release frame's log is returned.
  std::vector<eng::DrawRecord> tap(double x, double y) {
    eng::input().feed_pointer_down(0, x, y);
    frame();
    eng::input().feed_pointer_up(0, x, y);
    return frame();
  }
  // The spr_menu_button image drawn nearest to x on the toggle line.
  static int toggle_image(const std::vector<eng::DrawRecord>& log, double x) {
    // Corners 0 and 2 are opposite, so their mean is the centre of the sprite. The first one
    // within 2 pixels wins; with none there the result is -1, which matches no expected image.
    for (const auto& r : sprites(log, kSprMenuButton)) {
      const double cx = (r.corners[0].x + r.corners[2].x) / 2, cy = (r.corners[0].y + r.corners[2].y) / 2;
      if (std::abs(cx - x) < 2 && std::abs(cy - kToggleY) < 2) return r.tex.sub;
    }
    return -1;
  }
};

// Held at an end, a slider takes 0 or 1000 and draws it; the clamps after drawing keep 100 and 50.
TEST_F(PauseMenu, SliderEnds) {
  struct Case {
    double x, y;
    // A pointer to member lets the same loop body drive either slider.
    double Global::*value;
    const char* drawn;
    // What the setting holds after the frame, which at the left end differs from the value the
    // label was drawn from.
    double kept;
  };
  const Case cases[] = {
      {kBarLeft, kViewY, &Global::ViewDistance, "View Distance: 0 %", 100},
      {kBarRight, kViewY, &Global::ViewDistance, "View Distance: 100 %", 1000},
      {kBarLeft, kSencY, &Global::Senc, "Joystick Sensitivity: 0 %", 50},
      {kBarRight, kSencY, &Global::Senc, "Joystick Sensitivity: 100 %", 1000},
  };
  for (const Case& c : cases) {
    // Starting both settings mid-range makes each case show a real move and hides nothing left by
    // the case before.
    global.ViewDistance = 500;
    global.Senc = 500;
    eng::input().feed_pointer_down(0, c.x, c.y);
    auto log = frame();
    // At the left end the label is drawn from 0 and only then is the value raised, so the frame
    // shows 0 % while ViewDistance ends at 100.
    EXPECT_TRUE(has_text(log, c.drawn)) << c.drawn;
    EXPECT_EQ(global.*c.value, c.kept) << c.drawn;
    // The held pointer sets the end value again before drawing; otherwise the clamped 100 of 1000
    // would show as 10 %.
    log = frame();  // still held
    EXPECT_TRUE(has_text(log, c.drawn)) << c.drawn;
    eng::input().feed_pointer_up(0, c.x, c.y);
    frame();
    log = frame();
    EXPECT_EQ(global.*c.value, c.kept) << c.drawn;
  }
  EXPECT_TRUE(has_text(frame(), "Joystick Sensitivity: 100 %"));
  // No pointer is down here, so the first frame only clamps 10 up to 50 after its drawing, and the
  // second shows 50 of 1000, which is 5 %.
  global.Senc = 10;
  frame();
  EXPECT_TRUE(has_text(frame(), "Joystick Sensitivity: 5 %"));
}

// On and full share image 5, so only the label tells those two settings apart.
TEST_F(PauseMenu, TheFrameRateToggleCyclesWithImagesFourFiveFive) {
  global.Snow = 0;
  EXPECT_EQ(toggle_image(frame(), kFpsToggleX), 4);
  struct Step {
    int snow, image;
    const char* label;
  };
  // The steps depend on their order: each tap moves Snow on from where the last one left it, 0 to
  // 1 to 2 and back to 0.
  for (const Step& s : {Step{1, 5, "FPS#on"}, Step{2, 5, "FPS#full"}, Step{0, 4, "FPS#off"}}) {
    const auto log = tap(kFpsToggleX, kToggleY);
    EXPECT_EQ(global.Snow, s.snow);
    const auto still = frame();
    EXPECT_EQ(toggle_image(still, kFpsToggleX), s.image) << s.snow;
    EXPECT_TRUE(has_text(still, s.label)) << s.snow;
  }
}

TEST_F(PauseMenu, ResumeWritesTheSettingsAndPanelsButNeitherTapModeNorSky) {
  // Tapmode and Clouds get values here although the resume must leave their keys out of the file.
  global.Tapmode = 0;
  global.Clouds = 2;
  global.Autojump = 1;
  global.ViewDistance = 640;
  AddToInventory(p, 126, 3, 7);
  tap(kResumeX, kResumeY);
  EXPECT_EQ(p.alarm_get(kCloseAlarm), 2);
  EXPECT_EQ(p.timerPause, 1);
  const eng::Ini ini(eng::Root::Save, global.iniFile);
  // The default of -1 is none of the expected values, so a missing key cannot pass for a saved
  // one.
  EXPECT_EQ(ini.read_real("Data", "Autojump", -1), 1);
  EXPECT_EQ(ini.read_real("Data", "ViewDistance", -1), 640);
  for (const char* k : {"Snow", "Senc", "Keys"}) EXPECT_TRUE(ini.key_exists("Data", k)) << k;
  EXPECT_FALSE(ini.key_exists("Data", "Tapmode"));
  EXPECT_FALSE(ini.key_exists("Data", "Clouds"));
  // The 7 given to AddToInventory comes back as the count of bag cell 0.
  EXPECT_EQ(ini.read_real("cInv", "cCnt0", -1), 7);
  EXPECT_TRUE(ini.key_exists("cInv", "cSpr33"));  // every stored cell
  EXPECT_TRUE(ini.key_exists("uInv", "uSpr7"));
  EXPECT_TRUE(ini.key_exists("hInv", "hSpr5"));
  EXPECT_TRUE(ini.key_exists("aInv", "aSpr2"));
  EXPECT_TRUE(ini.key_exists("cInv", "cell"));
}

TEST_F(PauseMenu, TheAdvertCountIsSharedWithTheScreensClose) {
  p.alTelect = 1;
  p.Telect = 1;
  // The close button is placed by offsets from the screen centre (640, 360), and the pointer must
  // use the same offsets as the TexDrawClose calls below.
  const double close_x = 640 - 350 * p.scr_scale, close_y = 360 + 180 * p.scr_scale;
  eng::input().feed_pointer_down(0, close_x, close_y);
  test_gui::frame([this] { TexDrawClose(p, -350 * p.scr_scale, 180 * p.scr_scale); });
  eng::input().feed_pointer_up(0, close_x, close_y);
  test_gui::frame([this] { TexDrawClose(p, -350 * p.scr_scale, 180 * p.scr_scale); });
  // A new player's count is 2. The screen's close takes it to 1 without an advert; the resume that
  // follows is the second close, so it shows one and puts the count back to 2.
  EXPECT_EQ(p.timerPause, 1);
  EXPECT_TRUE(eng::services().calls_of("ad_show").empty());
  tap(kResumeX, kResumeY);
  EXPECT_EQ(eng::services().calls_of("ad_show").size(), 1u);
  EXPECT_EQ(p.timerPause, 2);
}

TEST_F(PauseMenu, ReturnToMenuShowsAnAdvertEveryTimeAndLeavesTheCount) {
  // An empty room_menu is registered first so that leaving the game has a room to go to.
  eng::register_room("room_menu", {});
  global.Survival = 1;
  tap(kResumeX, kReturnY);
  EXPECT_EQ(global.Survival, -1);
  // The count still stands at 2, where a resume would show nothing, so this advert does not depend
  // on it.
  EXPECT_EQ(eng::services().calls_of("ad_show").size(), 1u);
  EXPECT_EQ(p.timerPause, 2);
}

TEST_F(PauseMenu, AClosedMenuDrawsAndAnswersNothing) {
  p.menuShow = 0;
  // A low alpha stands for a menu near the end of its fade. The first frame may still draw, so
  // only the second is checked for being empty.
  p.menuAlpha = 0.12;
  global.Snow = 0;
  eng::input().feed_pointer_down(0, kFpsToggleX, kToggleY);
  frame();
  eng::input().feed_pointer_up(0, kFpsToggleX, kToggleY);
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(global.Snow, 0);
}

// The first reset comes on the 11th frame of the room, the next 1001 frames later; a drop stays the
// minimum until then. Off, the extremes are still kept.
TEST(FrameRateOverlay, ResetsOnTheEleventhFrameAndEveryThousandAndOneAfter) {
  // These tests have no fixture to prepare the globals, so this one resets them on entry and again
  // on exit.
  global.reset();
  global.Snow = 0;
  PlayerFrameRate st;
  auto run = [&](double real, double achieved) {
    st.run_frame_rate_overlay(kPlayerFrameRateReset, real, achieved, kW, 1);
  };
  // Rates of 40 to 49 raise the maximum to 49, but the minimum starts at 0 and nothing can go
  // below it until the first reset.
  for (int k = 0; k < 10; ++k) run(40 + k, 30);
  EXPECT_EQ(st.minFPS, 0);
  EXPECT_EQ(st.maxFPS, 49);
  EXPECT_EQ(st.minFPSf, 0);
  run(50, 30);  // frame 11
  EXPECT_EQ(st.minFPS, 50);
  EXPECT_EQ(st.minFPSf, 30);
  run(20, 12);  // a drop
  // The drop was frame 12 and these are frames 13 to 1011, still one short of the next reset at 11
  // + 1001 = 1012.
  for (int k = 0; k < 999; ++k) run(50, 30);
  EXPECT_EQ(st.minFPS, 20);
  EXPECT_EQ(st.minFPSf, 12);
  run(50, 30);  // 1001 frames after the first reset
  EXPECT_EQ(st.minFPS, 50);
  EXPECT_EQ(st.fpsWait, 0);
  global.reset();
}

// Snow 1 draws the frame count alone, Snow 2 the table; the uncapped rate shows one decimal.
TEST(FrameRateOverlay, LayoutsByTheSetting) {
  struct Case {
    int snow;
    size_t texts;  // each over its black copy
  };
  for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, 2 * 11}}) {
    // Each case gets its own game and its own overlay state, so no extremes or frame counts pass
    // between settings.
    test_game::start_headless_game(1);
    global.Snow = c.snow;
    PlayerFrameRate st;
    std::vector<eng::DrawRecord> log;
    // Twelve frames go past the reset on the eleventh; log keeps just the last of them.
    for (int k = 0; k < 12; ++k)
      log = test_gui::frame([&] { st.run_frame_rate_overlay(kPlayerFrameRateReset, 80.84, 30, kW, 1); });
    size_t texts = 0;
    bool decimal = false;
    for (const auto& r : log) {
      texts += r.prim == "text";
      // 80.84 has to appear rounded to 80.8, and only in the table of setting 2.
      decimal = decimal || (r.prim == "text" && r.text == "80.8");
    }
    EXPECT_EQ(texts, c.texts) << c.snow;
    EXPECT_EQ(decimal, c.snow == 2) << c.snow;
    test_game::end_headless_game();
  }
}

}  // namespace
