// The craft dialog: survival and creative crafts, closing and the fade, driven frame by frame on the
// null renderer with a scripted pointer.
#include "items/crafting.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform.h"
#include "global.h"
#include "items/recipes.h"
#include "widget_frame.h"

// Cells print as count x sheet/image.
[[maybe_unused]] static void PrintTo(const ItemStack& s, std::ostream* os) {
  *os << s.cnt << "x" << s.spr << "/" << s.img;
}

namespace {

using test_game::kCx;
using test_game::kCy;
using test_game::kS;

// Bag, hotbar and craft state in one object, which is why self is passed twice to TexDrawPopMenu.
struct Holder : InventoryOwner, CraftFields {};

// The count 0 marks these as patterns for n_of; they are not stacks to put in a bag.
constexpr ItemStack kPlanks{126, 19, 0}, kStone{126, 1, 0}, kCoal{127, 7, 0}, kStick{127, 0, 0},
    kBlackPlanks{126, 22, 0}, kPlanksWall{126, 24, 0}, kLamp{126, 36, 0};
ItemStack n_of(ItemCount n, ItemStack s) { return {s.spr, s.img, n}; }

// CRAFT's centre and a point outside the box.
constexpr double kCraftX = kCx + 120 * kS, kCraftY = kCy + 75 * kS;

// Drives the dialog one frame at a time. A test fills the bag, sets a recipe with SetCraft,
// presses, and then reads the cells, the flags and the draw log.
struct CraftDialog : test_game::WidgetFrame {
  Holder self;
  ItemTables names;

  // The tests with case tables call this again for every case without a TearDown between, so it
  // has to bring back everything a case may change, the holder and the developer switch included.
  void SetUp() override {
    WidgetFrame::SetUp();
    self = Holder{};
    SetNames(names);
    self.alTelect = 1;
    self.scr_scale = kS;
    // Open and fully faded in, which puts the box at its resting place; at a lower fade it is
    // drawn further left.
    self.alTelectPop = 1;
    self.alTelectPopA = 1;
    global.Survival = 1;
    eng::platform().set_developer(false);
  }
  void TearDown() override {
    eng::platform().set_developer(false);
    WidgetFrame::TearDown();
  }
  void bag(const std::vector<ItemStack>& cells) {
    for (const ItemStack& c : cells) AddToInventory(self, c.spr, c.img, c.cnt);
  }
  // Returns the used cells in bag order, so comparisons also catch a cell that moved or a gap that
  // was not closed.
  std::vector<ItemStack> bag_cells() const {
    std::vector<ItemStack> out;
    for (int i = 0; i < self.cell; ++i) out.push_back({self.cSpr[i], self.cImg[i], self.cCnt[i]});
    return out;
  }
  // One frame of the dialog with a press at (x, y) (none when x < 0), the pointer let go after it.
  std::vector<eng::DrawRecord> press(double x, double y) {
    // A negative x only draws the dialog, with no press.
    if (x >= 0) down(x, y);
    auto log = frame([&] { TexDrawPopMenu(self, names, self); });
    if (x >= 0) {
      up(x, y);
      // An empty frame takes in the release, so the next press counts as a new one. The log
      // returned was taken before it and holds only the dialog's draws.
      frame([] {});
    }
    return log;
  }
};


// Fills the bag to all 32 cells with distinct pieces of armour, after `first`.
std::vector<ItemStack> full_bag(std::vector<ItemStack> first) {
  // Each filler has its own image, so no two of them can share a cell. With two stacks in first,
  // images 0 to 29 bring the bag to 32.
  for (int img = 0; first.size() < kBagUsed; ++img) first.push_back({116, img, 1});
  return first;
}

// Each case is one press on CRAFT, judged by the whole bag afterwards and also by the click sound
// and norecalc.
TEST_F(CraftDialog, EdgeCases) {
  struct Case {
    const char* what;
    Recipe recipe;
    std::vector<ItemStack> bag;
    int survival;
    std::vector<ItemStack> after;  // the bag after one press on CRAFT
    int norecalc;
    std::vector<ItemStack> hotbar = {};
  };
  const Recipe wall = *find_recipe(workbench_recipes(), 0, 6);  // 2 Planks -> Planks Wall
  const Recipe lamp = *find_recipe(workbench_recipes(), 0, 12);  // Stone, Black Planks, 6 Stick -> Lamp
  const Recipe heaven = *find_recipe(cauldron_recipes(), 0, 0);
  Recipe barter{};  // a barter offer priced 0 coins, and one priced below 0
  barter.in[0] = {127, 9, 0};
  barter.out = {127, 0, 1};
  Recipe debt = barter;
  debt.in[0].cnt = -5;
  Recipe nothing = wall;
  nothing.out.cnt = 0;
  // Crafting would use up both Planks and free their cell, but room for the product is judged
  // before anything is taken, so the bag must stay as it was.
  std::vector<ItemStack> full_with_planks = full_bag({n_of(3, kStone), n_of(2, kPlanks)});
  std::vector<ItemStack> full_with_wall = full_bag({n_of(2, kPlanks), n_of(1, kPlanksWall)});
  // The Planks cell goes and the rest move up one, which puts the Planks Wall first, with 1 + 1 =
  // 2.
  std::vector<ItemStack> full_with_wall_after(full_with_wall.begin() + 1, full_with_wall.end());
  full_with_wall_after[0].cnt = 2;
  const std::vector<ItemStack> quest{{127, 68, 1}, {127, 69, 1}, {127, 70, 1}, {127, 71, 1}};

  // In the Lamp case the Stone cell empties first and every later index shifts by one. The debits
  // must still hit their own items: Black Planks 3 - 1 = 2, Stick 10 - 6 = 4, Coal untouched at 4,
  // and the Lamp goes to the end.
  const Case cases[] = {
      {"2 Planks from exactly 2: the cell goes, the later ones move down", wall,
       {n_of(5, kStone), n_of(2, kPlanks), n_of(3, kCoal)}, 1,
       {n_of(5, kStone), n_of(3, kCoal), n_of(1, kPlanksWall)}, 0},
      {"one Planks short: disabled", wall, {n_of(1, kPlanks)}, 1, {n_of(1, kPlanks)}, 0},
      {"10 Planks in the hotbar and none in the bag: disabled", wall, {}, 1, {}, 0, {n_of(10, kPlanks)}},
      {"a full bag without a product cell: nothing, though a cell would empty", wall, full_with_planks, 1,
       full_with_planks, 1},
      {"a full bag with a product cell: stacks onto it", wall, full_with_wall, 1, full_with_wall_after, 0},
      {"three ingredients, the first cell emptied: the others from the right cells", lamp,
       {n_of(1, kStone), n_of(4, kCoal), n_of(3, kBlackPlanks), n_of(10, kStick)}, 1,
       {n_of(4, kCoal), n_of(2, kBlackPlanks), n_of(4, kStick), n_of(1, kLamp)}, 0},
      {"an ingredient count of 0 is absent", barter, {}, 1, {{127, 0, 1}}, 0},
      {"an ingredient count below 0 is absent", debt, {n_of(2, {127, 9, 0})}, 1, {{127, 9, 2}, {127, 0, 1}}, 0},
      {"a product count of 0 makes nothing and takes nothing", nothing, {n_of(2, kPlanks)}, 1, {n_of(2, kPlanks)}, 0},
      {"an empty record crafts nothing", Recipe{}, {n_of(2, kPlanks)}, 1, {n_of(2, kPlanks)}, 0},
      {"creative: the product for nothing", lamp, {n_of(1, kStone)}, 0, {n_of(1, kStone), n_of(1, kLamp)}, 0},
      {"creative with nothing in the bag", heaven, {}, 0, {{115, 10, 9999}}, 0},
      {"the cauldron: 9999 Arrow Heaven, the quest items taken", heaven, quest, 1, {{115, 10, 9999}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    global.Survival = c.survival;
    bag(c.bag);
    for (const ItemStack& h : c.hotbar) AddToInventoryUseful(self, h.spr, h.img, h.cnt);
    SetCraft(self, c.recipe);
    // A value none of the cases expects, so a 0 or 1 found later was written by the press.
    self.norecalc = 7;
    press(kCraftX, kCraftY);
    EXPECT_EQ(bag_cells(), c.after);
    EXPECT_EQ(self.uell, static_cast<int>(c.hotbar.size())) << "the hotbar is never debited";
    // A disabled button neither clicks nor writes norecalc. An enabled one does both even when the
    // bag stays the same: the full bag gives 1, a product count below 1 gives 0.
    const bool acted = c.survival == 0 || c.after != c.bag || c.norecalc == 1 || c.recipe.out.cnt < 1;
    EXPECT_EQ(plays(kSndClick), acted ? 1 : 0);
    if (acted) {
      EXPECT_EQ(self.norecalc, c.norecalc);
    }
    EXPECT_EQ(self.alTelectPop, 1) << "a craft keeps the dialog open";
  }
}

TEST_F(CraftDialog, PlanksInTheHotbarDoNotCount) {
  // The hotbar is written directly and the bag left empty: ten Planks are held, yet the ingredient
  // is marked as missing.
  self.uSpr[0] = kPlanks.spr, self.uImg[0] = kPlanks.img, self.uCnt[0] = 10, self.uell = 1;
  SetCraft(self, *find_recipe(workbench_recipes(), 0, 6));
  const auto log = press(kCraftX, kCraftY);
  EXPECT_EQ(sprites(log, kSprCraftNone).size(), 1u) << "the no-item mark";
  ASSERT_EQ(sprites(log, kSprCraftButton).size(), 1u);
  EXPECT_EQ(sprites(log, kSprCraftButton)[0].tex.sub, 2) << "greyed";
  EXPECT_EQ(self.cell, 0);
  EXPECT_EQ(self.uCnt[0], 10);
}

TEST_F(CraftDialog, OneCraftPerPressAndThePressedLook) {
  bag({n_of(5, kPlanks)});
  SetCraft(self, *find_recipe(workbench_recipes(), 0, 6));
  // Uses down and not press(), because the pointer has to stay held over two frames.
  down(kCraftX, kCraftY);
  const auto first = frame([&] { TexDrawPopMenu(self, names, self); });
  EXPECT_EQ(sprites(first, kSprCraftButton)[0].tex.sub, 1);
  // The second frame with the pointer still down must neither craft again nor keep the pressed
  // picture: 5 Planks are down to 3, not 1.
  const auto held = frame([&] { TexDrawPopMenu(self, names, self); });
  EXPECT_EQ(sprites(held, kSprCraftButton)[0].tex.sub, 0);
  EXPECT_EQ(bag_cells(), (std::vector<ItemStack>{n_of(3, kPlanks), n_of(1, kPlanksWall)}));
  up(kCraftX, kCraftY);
  frame([] {});
  press(kCraftX, kCraftY);
  EXPECT_EQ(bag_cells(), (std::vector<ItemStack>{n_of(1, kPlanks), n_of(2, kPlanksWall)}));
  // One Planks is left and the recipe takes two, so this third press changes nothing.
  press(kCraftX, kCraftY);
  EXPECT_EQ(bag_cells(), (std::vector<ItemStack>{n_of(1, kPlanks), n_of(2, kPlanksWall)})) << "now disabled";
}

// The box reaches 200 by 150 units from its centre and CRAFT less than 44 from its own, all times
// kS. The slide is in plain pixels, 100 x (1 - fade): 50 at 0.5 and 90 at 0.1. So at half fade
// right - 49 is one pixel outside the box and closes it.
TEST_F(CraftDialog, PressesByPlaceAndFade) {
  struct Case {
    double fade;  // alTelectPopA
    double x, y;
    bool crafts, closes;
  };
  const double right = kCx + 200 * kS, bottom = kCy + 150 * kS;
  const Case cases[] = {
      {1, kCraftX, kCraftY, true, false},
      {1, kCraftX + 43.9 * kS, kCraftY - 43.9 * kS, true, false},
      {1, kCraftX + 44 * kS, kCraftY, false, false},   // the button's edge is out
      {1, right, bottom, false, false},                // the box's edge is in
      {1, right + 1, kCy, false, true},
      {1, kCx, bottom + 1, false, true},
      {0.5, kCraftX - 50, kCraftY, true, false},       // slid 50 pixels left at half fade
      {0.5, kCraftX + 10, kCraftY, false, false},
      {0.5, right - 49, kCy, false, true},
      {0.1, kCraftX - 90, kCraftY, false, false},      // faded out: no answer at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fade) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    SetUp();
    self.alTelectPopA = c.fade;
    bag({n_of(2, kPlanks)});
    SetCraft(self, *find_recipe(workbench_recipes(), 0, 6));
    press(c.x, c.y);
    // One cell is in use before the craft as well as after it, so the image is what tells the
    // Planks Wall from the Planks.
    EXPECT_EQ(self.cell == 1 && self.cImg[0] == kPlanksWall.img, c.crafts);
    EXPECT_EQ(self.alTelectPop, c.closes ? 0 : 1);
  }
}

// The bag is empty, so the hundred Lamps cost nothing, in survival as in creative.
TEST_F(CraftDialog, ShiftAddsAHundredOnlyForTheDeveloper) {
  for (const bool developer : {false, true})
    for (const int survival : {1, 0}) {
      SCOPED_TRACE(std::to_string(developer) + " " + std::to_string(survival));
      SetUp();
      global.Survival = survival;
      eng::platform().set_developer(developer);
      SetCraft(self, *find_recipe(workbench_recipes(), 0, 12));
      // The key is fed once and never let go, so the second frame sees it held, not newly pressed;
      // a repeat would show as 200.
      eng::input().feed_key(eng::key::Shift, true);
      frame([&] { TexDrawPopMenu(self, names, self); });
      frame([&] { TexDrawPopMenu(self, names, self); });  // held: no second hundred
      EXPECT_EQ(bag_cells(), developer ? std::vector<ItemStack>{n_of(100, kLamp)} : std::vector<ItemStack>{});
    }
}

TEST_F(CraftDialog, ArrowMagmaSetsItsStoryFlagOnlyOnceTheArrowsFitted) {
  const Recipe magma = *find_recipe(weapon_recipes(), kRowArrows, 9);
  std::vector<ItemStack> have;
  // Takes exactly what the recipe asks for, skipping its unused ingredient places, whose count is
  // 0.
  for (const ItemStack& s : magma.in)
    if (s.cnt > 0) have.push_back(s);
  struct Case {
    int survival;
    bool full;
    int flag;
  };
  // The flag needs a survival craft whose arrows found room; a creative craft leaves it at 0. The
  // creative case follows the one that sets the flag, so the flag must be back at 0 by then.
  for (const Case c : {Case{1, true, 0}, Case{1, false, 1}, Case{0, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.survival) + " " + std::to_string(c.full));
    SetUp();
    global.Survival = c.survival;
    bag(c.full ? full_bag(have) : have);
    SetCraft(self, magma);
    press(kCraftX, kCraftY);
    EXPECT_EQ(global.levCont8, c.flag);
    EXPECT_EQ(self.norecalc, c.full ? 1 : 0);
  }
}

TEST_F(CraftDialog, TheContentsFollowTheRecord) {
  bag({n_of(1, kStone), n_of(9, kLamp)});
  SetCraft(self, *find_recipe(workbench_recipes(), 0, 12));
  // An alignment set by the caller beforehand, to show that the dialog puts it back after drawing
  // its own texts.
  eng::gfx().set_halign(eng::HAlign::Right);
  const auto log = press(-1, -1);
  EXPECT_EQ(eng::gfx().state().halign, static_cast<int>(eng::HAlign::Right)) << "the screen's alignment stays";
  bool caption = false, creative_text = false;
  for (const auto& t : texts(log)) {
    // The number is what one craft yields, not the 9 Lamps already in the bag.
    caption |= t.text == "Lamp#+1";
    creative_text |= t.text.find("Creative") != std::string::npos;
  }
  EXPECT_TRUE(caption);
  EXPECT_FALSE(creative_text);
  EXPECT_EQ(sprites(log, kSprCraftNone).size(), 2u) << "Black Planks and Stick missing";
  EXPECT_EQ(sprites(log, kSprCraftMenu)[0].tex.sub, 0);
  EXPECT_NEAR(width(sprites(log, kSprCraftMenu)[0]), 400 * kS, 1e-3);

  // The recipe is not set again: the dialog follows the game mode at each draw, so the same record
  // now shows the creative picture and no missing marks.
  global.Survival = 0;
  const auto creative = press(-1, -1);
  EXPECT_EQ(sprites(creative, kSprCraftMenu)[0].tex.sub, 1);
  EXPECT_TRUE(sprites(creative, kSprCraftNone).empty());
  // Starts false, so a missing text fails the check just as a wrong alpha does.
  bool half = false;
  for (const auto& t : texts(creative))
    if (t.text == "CRAFTING MENU##Creative Mode##Open All") half = std::abs(t.alpha - 0.5) < 1e-9;
  EXPECT_TRUE(half);
}

}  // namespace
