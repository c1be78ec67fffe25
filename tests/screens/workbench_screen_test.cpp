// The bench screens (workbench, oven, magic bench) and the inventory's crafting page, driven frame by
// frame through the screen table on the null renderer (1280 x 720, so w = 1.28) with a scripted
// pointer and the real item icons.
#include "screens/workbench_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "global.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "items/crafting.h"
#include "items/crafting_art.h"
#include "items/gui_art.h"
#include "items/item_art.h"
#include "items/item_ref.h"
#include "kinds.h"
#include "player/obj_player.h"
#include "run_report.h"
#include "screens/screen_art.h"
#include "screens/screen_frame.h"
#include "screens/work_modes.h"

namespace {

using test_gui::plays;
using test_gui::sprites;

constexpr double kW = 1.28;
constexpr double kCx = 640, kCy = 360;
constexpr double kColumn = kCx - 350 * kW;
constexpr double kTabY[] = {kCy - 180 * kW, kCy - 60 * kW, kCy + 60 * kW};
constexpr double kRight = kCx + 415 * kW, kTakeBackY = kCy + 180 * kW;

struct BenchScreens : test_game::HeadlessGame {
  ObjPlayer p;

  BenchScreens() : HeadlessGame(3) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    eng::gfx().reset_state();
    eng::services().reset();
    register_item_sprites();
    register_gui_art();
    register_crafting_art();
    register_screen_art();
    eng::assets_run_generators();
    global.dScale = 1;
    global.Survival = 1;
    p.scr_scale = kW;
    p.pause = 1;
    p.Telect = 1;
  }

  std::vector<eng::DrawRecord> frame() {
    return test_gui::frame([this] { work_screens(p); });
  }
  // A press in one frame, its release in the next; `between` runs between the two.
  std::vector<eng::DrawRecord> tap(double x, double y, const std::function<void()>& between = {}) {
    eng::input().feed_pointer_down(0, x, y);
    frame();
    if (between) between();
    eng::input().feed_pointer_up(0, x, y);
    return frame();
  }
  void open(int workMode, int mode) {
    p.workMode = workMode;
    p.alTelect = 1;
    p.alTelectMode = mode;
    p.alTelectModeAlpha = mode;
  }

  static double centre_x(const eng::DrawRecord& r) { return (r.corners[0].x + r.corners[2].x) / 2; }
  static double centre_y(const eng::DrawRecord& r) { return (r.corners[0].y + r.corners[2].y) / 2; }
  // The icon of one item in a frame's log, or null.
  static const eng::DrawRecord* icon(const std::vector<eng::DrawRecord>& log, int sheet, int image) {
    for (const auto& r : log)
      if (r.prim == "sprite" && r.tex.index == sheet && r.tex.sub == image) return &r;
    return nullptr;
  }
  static bool any(const std::vector<eng::DrawRecord>& log, std::initializer_list<int> sheets) {
    for (int s : sheets)
      if (!sprites(log, s).empty()) return true;
    return false;
  }
};

TEST_F(BenchScreens, TheWorkbenchDrawsItsButtonsTabTwoFirst) {
  open(kScreenWorkbench, 1);
  const auto log = frame();
  std::vector<std::pair<int, int>> order;  // the icons of the buttons, in drawing order
  for (const auto& r : log)
    if (r.prim == "sprite" && (r.tex.index == kSprTabIcons || r.tex.index == kSprPause || r.tex.index == kSprFaces))
      order.emplace_back(r.tex.index, r.tex.sub);
  const std::vector<std::pair<int, int>> want = {{kSprTabIcons, kTabIconArmour},  {kSprTabIcons, kTabIconBlocks},
                                                 {kSprTabIcons, kTabIconWeapons}, {kSprPause, 1},
                                                 {kSprTabIcons, kTabIconBag},     {kSprFaces, 14}};
  EXPECT_EQ(order, want);
}

// Tab 2 straight to tab 0: page 1 passes through in the first seven frames, with page 2 and then
// with page 0, each at its own slide and alpha.
TEST_F(BenchScreens, FromTabTwoToTabZeroPageOnePassesThrough) {
  open(kScreenWorkbench, 2);
  tap(kColumn, kTabY[0]);
  ASSERT_EQ(p.alTelectMode, 0);
  const double want_m[] = {1.333, 0.889, 0.593, 0.395, 0.263, 0.176, 0.117, 0.078};
  for (int f = 0; f < 8; ++f) {
    const auto log = frame();
    const double m = p.alTelectModeAlpha;
    EXPECT_NEAR(m, want_m[f], 1e-3) << f;
    EXPECT_EQ(any(log, {kSheetWeapons, kSheetArrows}), f < 7) << f;
    EXPECT_EQ(any(log, {kSheetArmor, kSheetArmorLite}), f == 0) << f;
    EXPECT_EQ(any(log, {kSheetBlocks, kSheetItems}), f > 0) << f;
    if (const auto* pickaxe = icon(log, kSheetWeapons, 0)) {
      EXPECT_NEAR(centre_x(*pickaxe), kCx - 180 * kW - 150 * (1 - m), 1e-3) << f;
      EXPECT_NEAR(pickaxe->alpha, m * (2 - m), 1e-9) << f;
    }
    if (const auto* helmet = icon(log, kSheetArmor, 0)) {
      EXPECT_NEAR(centre_x(*helmet), kCx - 180 * kW - 150 * (2 - m), 1e-3) << f;
      EXPECT_NEAR(helmet->alpha, 1 - (2 - m), 1e-9) << f;
    }
    if (const auto* planks = icon(log, kSheetBlocks, 19)) {
      EXPECT_NEAR(centre_x(*planks), kCx - 180 * kW + 150 * m, 1e-3) << f;
      EXPECT_NEAR(planks->alpha, 1 - m, 1e-9) << f;
    }
  }
}

// Opened as its prompt would, right after the workbench was left on its armour page.
TEST_F(BenchScreens, TheOvenAfterTheArmourPageDrawsItsSlotsFromTheSecondFrame) {
  open(kScreenWorkbench, 2);
  p.Telect = 0;
  while (p.alTelect > 0.1) frame();
  open_screen_as_prompt(p, kScreenOven, 0);
  EXPECT_EQ(p.objRotate, eng::kNoHandle);  // no oven stands anywhere
  auto log = frame();
  EXPECT_NEAR(p.alTelectModeAlpha, 1.333, 1e-3);
  EXPECT_FALSE(any(log, {kSheetBlocks, kSheetItems}));
  EXPECT_NE(icon(log, kSprTabIcons, kTabIconOven), nullptr);
  EXPECT_NE(icon(log, kSprTabIcons, kTabIconBag), nullptr);
  bool seen_visible = false;
  for (int f = 1; f < 12; ++f) {
    log = frame();
    const double m = p.alTelectModeAlpha, a = p.alTelect;
    const auto* iron = icon(log, kSheetItems, 1);  // slot 0, Iron Ingot
    ASSERT_NE(iron, nullptr) << f;
    EXPECT_NEAR(centre_x(*iron), kCx - 180 * kW + 150 * m - (1 - a) * 100, 1e-3) << f;
    EXPECT_NEAR(iron->alpha, std::max(0.0, a - m), 1e-9) << f;  // drawn clear while below 0
    if (iron->alpha > 0) seen_visible = true;
  }
  EXPECT_TRUE(seen_visible);
}

TEST_F(BenchScreens, TheOvenAndMagicBenchPlaceTheirSlots) {
  struct Case {
    int workMode, tab, sheet, image;  // one product
    double dx, dy;
  };
  const Case cases[] = {
      {kScreenOven, kTabIconOven, kSheetItems, 23, -180, 30},        // Fried Beef
      {kScreenOven, kTabIconOven, kSheetItems, 25, -60, 30},         // Fried Pork, past the gap
      {kScreenOven, kTabIconOven, kSheetBlocks, 11, -180, -150},     // Glass
      {kScreenMagicBench, kTabIconMagicBench, kSheetItems, 49, 0, -150},   // Spawn Skeleton
      {kScreenMagicBench, kTabIconMagicBench, kSheetBlocks, 59, -180, -30},  // Portal
  };
  for (const Case& c : cases) {
    open(c.workMode, 0);
    const auto log = frame();
    EXPECT_NE(icon(log, kSprTabIcons, c.tab), nullptr) << c.workMode;
    EXPECT_EQ(sprites(log, kSprTabIcons).size(), 2u) << c.workMode;  // its tab and the go-to button
    const auto* r = icon(log, c.sheet, c.image);
    ASSERT_NE(r, nullptr) << c.workMode << " " << c.image;
    EXPECT_NEAR(centre_x(*r), kCx + c.dx * kW, 1e-3);
    EXPECT_NEAR(centre_y(*r), kCy + c.dy * kW, 1e-3);
  }
  open(kScreenOven, 0);
  EXPECT_EQ(icon(frame(), kSheetItems, 24), nullptr);  // nothing in the gap's cell
  open(kScreenMagicBench, 0);
  const auto log = frame();
  for (int hidden : {60, 61, 58}) EXPECT_EQ(icon(log, kSheetBlocks, hidden), nullptr) << hidden;
}

// The inventory's crafting page: the seven pocket recipes in the order 0, 1, 8, 2, 3, 4, 5.
TEST_F(BenchScreens, TheInventoryCraftingPagePlacesThePocketRecipesInOrder) {
  open(kScreenInventory, 1);
  const auto log = frame();
  struct Want {
    int sheet, image;
    double dx, dy;
  };
  const Want want[] = {{kSheetBlocks, 48, -180, -180}, {kSheetBlocks, 49, -60, -180}, {kSheetBlocks, 61, 60, -180},
                       {kSheetBlocks, 19, -180, 60},   {kSheetItems, 0, -60, 60},     {kSheetWeapons, 0, 60, 60},
                       {kSheetWeapons, 9, 180, 60}};
  std::vector<const eng::DrawRecord*> icons;
  for (const auto& r : log)
    if (r.prim == "sprite" && (r.tex.index == kSheetBlocks || r.tex.index == kSheetItems || r.tex.index == kSheetWeapons))
      icons.push_back(&r);
  ASSERT_EQ(icons.size(), std::size(want));
  for (std::size_t i = 0; i < icons.size(); ++i) {
    EXPECT_EQ(icons[i]->tex.index, want[i].sheet) << i;
    EXPECT_EQ(icons[i]->tex.sub, want[i].image) << i;
    EXPECT_NEAR(centre_x(*icons[i]), kCx + want[i].dx * kW, 1e-3) << i;
    EXPECT_NEAR(centre_y(*icons[i]), kCy + want[i].dy * kW, 1e-3) << i;
  }
  // A tap on Planks loads its recipe and opens the dialog.
  tap(kCx - 180 * kW, kCy + 60 * kW);
  EXPECT_EQ(p.alTelectPop, 1);
  EXPECT_EQ(std::pair(p.eSpr, p.eImg), std::pair(kSheetBlocks, 19));
  EXPECT_EQ(p.eCnt, 2);
  EXPECT_EQ(plays(kSndWeapon), 1);
}

// Recipe slots wait for the dialog and the map; the tabs, close and go-to only for the map. Boxes
// stand at the resting place plus the page slide, whatever the screen's own slide-in.
TEST_F(BenchScreens, SlotAndButtonGuards) {
  enum Target { kSlot, kTab, kGoto };
  struct Case {
    Target target;
    int pop;
    double popA, fade;
    int map;
    bool acts;
  };
  const Case cases[] = {
      {kSlot, 0, 0.19, 1, 0, true},  {kSlot, 0, 0.2, 1, 0, false}, {kSlot, 1, 0, 1, 0, false},
      {kSlot, 0, 0, 1, 1, false},    {kSlot, 0, 0, 0.6, 0, true},  {kTab, 1, 1, 1, 0, true},
      {kTab, 0, 0, 1, 1, false},     {kGoto, 1, 1, 1, 0, true},    {kGoto, 0, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    open(kScreenWorkbench, 0);
    p.alTelect = c.fade;
    p.eSpr = p.eImg = 0;
    p.eCnt = 0;
    eng::audio().clear_log();
    // The guards as the release finds them.
    const auto guards = [&] {
      p.alTelectPop = c.pop;
      p.alTelectPopA = c.popA;
      p.mapShow = c.map;
    };
    const std::string what = std::to_string(c.target) + " pop " + std::to_string(c.pop) + " popA " +
                             std::to_string(c.popA) + " fade " + std::to_string(c.fade) + " map " +
                             std::to_string(c.map);
    switch (c.target) {
      case kSlot:  // slot 1, four Sticks, at (-120w, -210w)
        tap(kCx - 120 * kW, kCy - 210 * kW, guards);
        EXPECT_EQ(plays(kSndWeapon), c.acts ? 1 : 0) << what;
        EXPECT_EQ(p.eCnt == 4 && p.eSpr == kSheetItems && p.eImg == kImgStick, c.acts) << what;
        break;
      case kTab:
        tap(kColumn, kTabY[1], guards);
        EXPECT_EQ(p.alTelectMode, c.acts ? 1 : 0) << what;
        break;
      case kGoto:
        tap(kRight, kTabY[0], guards);
        EXPECT_EQ(p.workMode, c.acts ? kScreenInventory : kScreenWorkbench) << what;
        break;
    }
  }
}

struct Station : GameObject {
  int taken = 0;
  void user_event(int n) override {
    if (n == 5) ++taken;
  }
};

TEST_F(BenchScreens, TakeBackDismantlesTheBenchAndKeepsThePendingRecipe) {
  eng::register_kind<Station>(o_magicbench, "o_magicbench");
  Station* bench = eng::create_as<Station>(o_magicbench, 100, 0);
  open_screen_as_prompt(p, kScreenMagicBench, 0);
  EXPECT_EQ(p.objRotate, bench->id());
  open(kScreenMagicBench, 0);
  SetCraft(p, *find_recipe(magicbench_recipes(), 0, 12));
  tap(kRight, kTakeBackY);
  EXPECT_EQ(bench->taken, 1);
  EXPECT_EQ(p.Telect, 0);
  EXPECT_EQ(p.pause, 0);
  EXPECT_EQ(std::pair(p.eSpr, p.eImg), std::pair(kSheetBlocks, 59));
}

}  // namespace
