// The recipe slots: what they draw where, and when a release chooses their recipe.
#include "items/recipe_slots.h"

#include <gtest/gtest.h>

#include <functional>

#include "items/crafting.h"
#include "items/recipes.h"
#include "widget_frame.h"

namespace {

using test_game::kCx;
using test_game::kCy;
using test_game::kS;

// Plays both roles that the slot functions ask for, which is why the tests pass the same object
// twice.
struct Holder : InventoryOwner, CraftFields {
  // Handed to the table and cauldron slots as a separate argument; they set it to 1 when a tap
  // opens the screen.
  int Telect = 0;
};

struct RecipeSlots : test_game::WidgetFrame {
  Holder self;

  // Tests also call this between cases to start again from a blank craft record and a closed
  // dialog. An alTelect of 1 means the screen is fully shown, so the slots are not shifted.
  void SetUp() override {
    WidgetFrame::SetUp();
    self = Holder{};
    self.alTelect = 1;
    self.scr_scale = kS;
  }
  // A tap: pressed in one frame, released at (x, y) in the next; the slot runs in both.
  void tap(double x, double y, const std::function<void()>& slot) {
    // Press and release need a frame each, since the slot acts on the release and has to run in
    // both to see the whole tap.
    down(x, y);
    frame(slot);
    up(x, y);
    frame(slot);
  }
};

TEST_F(RecipeSlots, AReleaseInsideChoosesTheRecipeOnlyWhileTheDialogIsClosedAndFaded) {
  struct Case {
    int mapShow, pop;
    // The dialog's remaining opacity; 0.19 still lets a tap through and 0.2 blocks it.
    double popA, off;  // off: the tap's distance from the slot's centre, in scr_scale
    bool acts;
  };
  const Case cases[] = {
      {0, 0, 0, 0, true},       {0, 0, 0.19, 26.9, true}, {0, 0, 0, 27.01, false},
      {1, 0, 0, 0, false},      {0, 1, 0, 0, false},      {0, 0, 0.2, 0, false},
  };
  // Key 12 is the recipe that the tapped slot should load; its product identifies the record
  // afterwards.
  const Recipe lamp = *find_recipe(workbench_recipes(), 0, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mapShow) + " " + std::to_string(c.pop) + " " + std::to_string(c.popA) + " " +
                 std::to_string(c.off));
    SetUp();
    self.mapShow = c.mapShow;
    self.alTelectPop = c.pop;
    self.alTelectPopA = c.popA;
    self.alTelect = 0.4;  // a slot answers while its screen still fades in; its box does not slide
    // The slot stands at (60, -30) times kS from the centre. Its frame is 36 * 1.5 = 54 units
    // wide, so half of it is 27: a tap 26.9 units off hits and one 27.01 off misses.
    tap(kCx + 60 * kS + c.off * kS, kCy - 30 * kS, [&] { TexDrawWorkbench(self, self, 60 * kS, -30 * kS, 12); });
    EXPECT_EQ(craft_record(self).out == lamp.out, c.acts);
    // A dialog that was already open stays open although the tap is refused, so 1 is expected
    // there as well.
    EXPECT_EQ(self.alTelectPop, c.acts || c.pop == 1 ? 1 : 0);
    EXPECT_EQ(plays(kSndWeapon), c.acts ? 1 : 0);
  }
}

// Choosing waits for the release, so a finger that has only gone down must leave the dialog and
// the record untouched.
TEST_F(RecipeSlots, APressAloneDoesNothing) {
  down(kCx, kCy);
  frame([&] { TexDrawOven(self, self, 0, 0, 6); });
  EXPECT_EQ(self.alTelectPop, 0);
  EXPECT_EQ(self.eCnt, 0);
}

TEST_F(RecipeSlots, AKeyWithoutARecipeKeepsTheRecordAndStillOpens) {
  // Loads a known record first, four of 127/9, so that a wrongly cleared or replaced one would
  // show.
  SetCraft(self, *find_recipe(oven_recipes(), 0, 7));
  // Axes are keyed 9 to 17, so key 0 in the axe row matches no recipe.
  tap(kCx, kCy, [&] { TexDrawWorkbenchWeapon(self, self, 0, 0, kRowAxes, 0); });
  EXPECT_EQ(craft_record(self).out, (ItemStack{127, 9, 4}));
  EXPECT_EQ(self.alTelectPop, 1);
  EXPECT_EQ(plays(kSndWeapon), 1);
}

TEST_F(RecipeSlots, TableAndCauldronAlsoOpenTheScreen) {
  tap(kCx, kCy, [&] { TexDrawCauldronWeapon(self, self, self.Telect, 0, 0, 0); });
  EXPECT_EQ(self.Telect, 1);
  // The cauldron's one recipe yields 9999 arrows, so this count shows that the record was loaded.
  EXPECT_EQ(self.eCnt, 9999);
  SetUp();
  tap(kCx, kCy, [&] { TexDrawTableFood(self, self, self.Telect, 0, 0, 1); });
  EXPECT_EQ(self.Telect, 1);
  EXPECT_EQ(self.eImg, 35);
  SetUp();
  tap(kCx, kCy, [&] { TexDrawWorkbenchSelf(self, self, 0, 0, 3); });
  // The pocket slot opens the dialog without touching Telect, unlike the table and the cauldron.
  EXPECT_EQ(self.Telect, 0);
  EXPECT_EQ(self.eCnt, 2);
}

TEST_F(RecipeSlots, SizeIconPlaceAndOpacityByWidget) {
  struct Case {
    const char* what;
    std::function<void(Holder&)> slot;
    // Sides are factors: a frame side of 3 gives a width of 108 * kS, and 1.5 gives 54 * kS. The
    // icon's factor is half of the frame's.
    double frame_side, icon_side, alpha;
    int icon_spr, icon_img;
    // Only the two armour cases override this, because their page is the one between 1 and 2.
    double tab = 0.5;  // alTelectModeAlpha
  };
  // alTelect 0.8 slides the drawing 20 pixels left; the tab stands halfway between pages 0 and 1, or
  // between 1 and 2 for the armour.
  const Case cases[] = {
      {"pocket", [](Holder& h) { TexDrawWorkbenchSelf(h, h, 100, 50, 2); }, 3, 1.5, (0.8 - 0.5) * 1.5, 126, 19},
      {"workbench", [](Holder& h) { TexDrawWorkbench(h, h, 100, 50, 0); }, 1.5, 0.75, 0.8 - 0.5, 126, 19},
      {"arrow", [](Holder& h) { TexDrawWorkbenchWeapon(h, h, 100, 50, kRowArrows, 3); }, 1.5, 0.75, 0.45, 115, 3},
      {"sword", [](Holder& h) { TexDrawWorkbenchWeapon(h, h, 100, 50, kRowSwords, 20); }, 1.5, 0.75, 0.45, 113, 20},
      {"animal armour", [](Holder& h) { TexDrawWorkbenchArmor(h, h, 100, 50, 40); }, 1.5, 0.75, 0.3, 117, 4, 1.5},
      {"armour", [](Holder& h) { TexDrawWorkbenchArmor(h, h, 100, 50, 35); }, 1.5, 0.75, 0.3, 116, 35, 1.5},
      {"oven", [](Holder& h) { TexDrawOven(h, h, 100, 50, 33); }, 1.5, 0.75, 0.3, 127, 25},
      {"magic bench", [](Holder& h) { TexDrawMagicbench(h, h, 100, 50, 14); }, 1.5, 0.75, 0.3, 126, 61},
      {"table key 2", [](Holder& h) { TexDrawTableFood(h, h, h.Telect, 100, 50, 2); }, 3, 1.5, 0.8, 126, 19},
      {"cauldron", [](Holder& h) { TexDrawCauldronWeapon(h, h, h.Telect, 100, 50, 0); }, 3, 1.5, 0.8, 115, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    self.alTelect = 0.8;
    self.alTelectModeAlpha = c.tab;
    const auto log = frame([&] { c.slot(self); });
    // Must hold before log[0] and log[1] are read. The frame comes first so that the icon is drawn
    // over it.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].tex.index, kSprCrafting);
    EXPECT_NEAR(width(log[0]), 36 * c.frame_side * kS, 1e-3);
    EXPECT_EQ(log[1].tex.index, c.icon_spr);
    EXPECT_EQ(log[1].tex.sub, c.icon_img);
    EXPECT_NEAR(width(log[1]), kIconNominal * c.icon_side * kS, 1e-3);
    for (const auto& r : log) {
      // The offset of 100 and the slide of 20 are plain pixels here, not multiplied by kS.
      EXPECT_NEAR(centre(r).x, kCx + 100 - 20, 1e-3);
      EXPECT_NEAR(centre(r).y, kCy + 50, 1e-3);
      EXPECT_NEAR(r.alpha, c.alpha, 1e-9);
    }
  }
}

TEST_F(RecipeSlots, AWorkbenchKeyWithoutARecipeDrawsItsFrameOnly) {
  // The workbench keys run from 0 to 46, so 47 is the first without a recipe.
  const auto log = frame([&] { TexDrawWorkbench(self, self, 0, 0, 47); });
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].tex.index, kSprCrafting);
}

}  // namespace
