// The cell widgets and the move, Eat and Drop buttons, driven frame by frame on the null renderer with
// a scripted pointer.
#include "items/inventory_widgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "global.h"
#include "headless_game.h"
#include "widget_frame.h"
#include "items/gui_art.h"
#include "items/inventory_moves.h"
#include "items/item_ref.h"
#include "kinds.h"

namespace {

using test_game::kCx;
using test_game::kCy;
using test_game::kS;

// The least a chest needs for the chest cell widget: an instance that can be found by its id and
// that carries bag cells of its own.
struct TestChest : GameObject, BagCells {};
constexpr int kTestChestKind = 9190;

// Each test sets up the owner's panels, scripts the pointer with down or up, and runs widgets
// inside frame(), which returns what they drew. State that lasts between frames, such as the
// selection, the mode and the hold count, lives in self, so a test can read it after a frame or
// set it before one.
struct InventoryWidgets : test_game::WidgetFrame {
  InventoryOwner self;
  ItemTables tables;

  void SetUp() override {
    // The owner is rebuilt here and not left to the constructor, because one test calls SetUp
    // again for each of its cases.
    self = InventoryOwner{};
    WidgetFrame::SetUp();
    SetNames(tables);
    // Fully faded in. At 0.5 the cells and the Eat button ignore presses, so tests about presses
    // start from 1.
    self.alTelect = 1;
    self.scr_scale = kS;
    global.dScale = 1;
  }

  // Items 127/0, 127/1 and so on, one each. With a count of 1 no number is drawn, which keeps text
  // out of the draw log.
  void fill_bag(int n) {
    for (int i = 0; i < n; ++i) self.cSpr[i] = 127, self.cImg[i] = i, self.cCnt[i] = 1;
    self.cell = n;
  }
};

TEST_F(InventoryWidgets, PressSelectsAFilledCellInWholeStackMode) {
  fill_bag(2);
  // Starts in one-item mode, so that the 0 expected below can only come from the press.
  self.cellMode = 1;
  down(kCx + 60, kCy);
  frame([&] {
    TexDraw(self, 0, 0, 0);
    TexDraw(self, 60, 0, 1);
  });
  EXPECT_EQ(self.cCell, 1);
  EXPECT_EQ(self.cellMode, 0);
  EXPECT_EQ(self.cellCalc, 1);  // the press frame counts
  EXPECT_EQ(plays(kSndClick), 1);
}

// One tap, one control: the first widget that acts on a press or release uses it up for the frame.
TEST_F(InventoryWidgets, AWidgetThatActsUsesUpTheTap) {
  fill_bag(2);
  self.cSpr[0] = 127, self.cImg[0] = 9, self.cCnt[0] = 4;
  down(kCx, kCy);
  // Reads the pointer after both widgets, in the same frame, to show what a later widget would
  // still see.
  GuiPointer later;
  frame([&] {
    TexDraw(self, 0, 0, 0);
    TexDraw(self, 0, 0, 1);  // the same place: sees no press
    later = gui_pointer();
  });
  EXPECT_EQ(self.cCell, 0);
  EXPECT_EQ(plays(kSndClick), 1);
  EXPECT_FALSE(later.pressed);
  EXPECT_TRUE(later.held);  // the hold is no tap
  EXPECT_EQ(self.cellCalc, 2);  // both cells count the hold
  // The release: the first of two move buttons at one place moves, the second sees nothing.
  up(kCx, kCy);
  // The first button sends the four 127/9 to the hotbar, and 127/1 slides into bag cell 0. Had the
  // second button seen the same release, it would have moved that item into hotbar cell 1.
  frame([&] {
    TexDrawMove(self, 0, 0, 3);
    TexDrawMove(self, 0, 0, 3);
  });
  EXPECT_EQ(self.uCnt[0], 4);
  EXPECT_EQ(self.uCnt[1], 0);
  EXPECT_EQ(plays(kSndClick), 2);
  // A widget that does not act leaves the tap for the next; the next frame starts afresh.
  down(kCx, kCy);
  // With the map shown the cell does not act on the press, so the press must still be there for
  // the next widget.
  self.mapShow = 1;
  frame([&] {
    TexDraw(self, 0, 0, 0);
    later = gui_pointer();
  });
  EXPECT_TRUE(later.pressed);
}

TEST_F(InventoryWidgets, AnEmptyCellDrawsItsFrameAndTakesNoPress) {
  fill_bag(2);
  self.cCell = 1;
  down(kCx, kCy);
  const auto log = frame([&] { TexDraw(self, 0, 0, 5); });
  EXPECT_EQ(self.cCell, 1);
  EXPECT_EQ(plays(kSndClick), 0);
  // One draw only: the frame, without an item, a count or a selection mark. The sprite is 36 wide
  // and is drawn at 1.5 times the screen scale.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].tex.index, kSprCrafting);
  EXPECT_EQ(log[0].tex.sub, 0);
  EXPECT_NEAR(width(log[0]), 36 * 1.5 * kS, 1e-3);
}

// A press is ignored at half fade or under the map, but the hold counter still runs, because it
// does not depend on the press being accepted.
TEST_F(InventoryWidgets, NoSelectionWhileFadingInOrUnderTheMap) {
  struct Case {
    double alTelect;
    int mapShow;
  };
  for (const Case c : {Case{0.5, 0}, Case{1, 1}}) {
    // Starts each case afresh; otherwise the hold count of the first case would carry over and the
    // second would not read 1.
    SetUp();
    fill_bag(2);
    self.alTelect = c.alTelect;
    self.mapShow = c.mapShow;
    down(kCx, kCy);
    frame([&] { TexDraw(self, 0, 0, 1); });
    EXPECT_EQ(self.cCell, 0) << c.alTelect << " " << c.mapShow;
    EXPECT_EQ(self.cellCalc, 1) << "the hold counts anyway";
    EXPECT_EQ(plays(kSndClick), 0);
  }
}

TEST_F(InventoryWidgets, HoldingElevenFramesTurnsToOneItemMode) {
  fill_bag(2);
  down(kCx, kCy);
  auto draw = [&] {
    return frame([&] {
      TexDraw(self, 0, 0, 0);
      TexDraw(self, 60, 0, 1);
    });
  };
  // Ten frames, the press frame included, are still whole-stack mode; the eleventh held frame
  // switches. Only cell 0 lies under the pointer, so the counter goes up once a frame.
  for (int f = 0; f < 10; ++f) draw();
  EXPECT_EQ(self.cellMode, 0);
  const auto log = draw();
  EXPECT_EQ(self.cellMode, 1);
  const auto frames = sprites(log, kSprCrafting);
  ASSERT_EQ(frames.size(), 3u);  // two cell frames and the selection
  // The selection is drawn right after the frame of its own cell, so with cell 0 selected it comes
  // second, before the frame of cell 1. Frame 7 marks one-item mode.
  EXPECT_EQ(frames[1].tex.sub, 7);
  up(kCx, kCy);
  draw();
  // A short press on another filled cell is whole-stack mode again.
  down(kCx + 60, kCy);
  const auto after = draw();
  EXPECT_EQ(self.cCell, 1);
  EXPECT_EQ(self.cellMode, 0);
  // Cell 1 is selected now and is drawn last, so its mark is the last of these sprites; frame 2
  // marks whole-stack mode.
  EXPECT_EQ(sprites(after, kSprCrafting).back().tex.sub, 2);
}

TEST_F(InventoryWidgets, HitBoxIsStrictAndDoesNotSlide) {
  fill_bag(2);
  // The slide is (1 - 0.6) * 100 = 40 pixels. A fade of 0.6 is also far enough for the cell to
  // take a press, unlike 0.5.
  self.alTelect = 0.6;  // drawn 40 pixels to the left, hit box in place
  self.scr_scale = 1.25;
  // Half the width of the drawn frame: 36 * 1.5 / 2 = 27, times the scale 1.25, gives 33.75. A
  // point exactly that far away is outside.
  const double half = 27 * 1.25;
  down(kCx + 60 + half, kCy);
  frame([&] { TexDraw(self, 60, 0, 1); });
  EXPECT_EQ(self.cCell, 0);
  up(kCx, kCy);
  // Lets the release pass through a frame with no widgets, so that the next down is a new press.
  frame([] {});
  down(kCx + 60 + half - 0.5, kCy - half + 0.5);
  const auto log = frame([&] { TexDraw(self, 60, 0, 1); });
  EXPECT_EQ(self.cCell, 1);
  EXPECT_NEAR(centre(log[0]).x, kCx + 60 - 40, 1e-3);
}

// The count of 1 in cell 0 draws no text. The 25 is drawn twice, black first and white after it,
// so the white lies on top.
TEST_F(InventoryWidgets, CountShowsAboveOneInBlackThenWhite) {
  fill_bag(2);
  self.cCnt[1] = 25;
  const auto log = texts(frame([&] {
    TexDraw(self, 0, 0, 0);
    TexDraw(self, 100, 50, 1);
  }));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, "25");
  EXPECT_EQ(log[0].colour, eng::kBlack);
  EXPECT_EQ(log[1].colour, eng::kWhite);
}

// The hotbar's dy counts from the bottom edge, so -184 puts the cells at y = 720 - 184 = 536.
// Frames are 36 * 2.25 = 81 wide, and half of that is the 40.5 of the hit box.
TEST_F(InventoryWidgets, HotbarCellFromTheBottomEdgeWithTheNameOfTheSelected) {
  self.uSpr[0] = 127, self.uImg[0] = 9, self.uCnt[0] = 12;
  self.uSpr[1] = 126, self.uImg[1] = 1, self.uCnt[1] = 1;
  self.uell = 2;
  // Cell 5 is empty, so no name is drawn until the press selects cell 1; the name then appears in
  // the same frame.
  self.uCell = 5;
  const double dy = -184;
  down(kCx + 96 + 40, 720 + dy - 40);  // inside 40.5 of cell 1's point
  const auto log = frame([&] {
    TexDrawUsefull(self, tables, 0, dy, 0);
    TexDrawUsefull(self, tables, 96, dy, 1);
  });
  EXPECT_EQ(self.uCell, 1);
  const auto t = texts(log);
  ASSERT_EQ(t.size(), 3u);  // cell 0's count twice, then cell 1's name
  EXPECT_EQ(t[0].text, "12");
  EXPECT_EQ(t[2].text, tables.oName(126, 1));
  const auto frames = sprites(log, kSprCrafting);
  EXPECT_NEAR(width(frames[0]), 36 * 2.25, 1e-3);
  EXPECT_NEAR(centre(frames[0]).y, 720 + dy, 1e-3);
}

// The badge belongs to slot 0 but shows the total armour, rounded: 99.6 reads 100. Here the only
// piece worn is in slot 1.
TEST_F(InventoryWidgets, ArmourBadgeOnSlotZeroWhateverItHolds) {
  self.hSpr[1] = 116, self.hImg[1] = 10, self.hCnt[1] = 1;
  global.Armor = 99.6;
  auto log = frame([&] { TexDrawHero(self, 0, 0, 0); });
  auto t = texts(log);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "100");
  const auto cells = sprites(log, kSprArmorCell);
  ASSERT_EQ(cells.size(), 2u);  // the badge and the empty helmet slot's silhouette
  EXPECT_EQ(cells[0].tex.sub, 1);
  EXPECT_EQ(cells[1].tex.sub, 0);

  // Without armour points the badge and its number go. Slot 1 is filled, so it draws no silhouette
  // either.
  global.Armor = 0;
  log = frame([&] {
    TexDrawHero(self, 0, 0, 0);
    TexDrawHero(self, 0, 60, 1);
  });
  EXPECT_TRUE(texts(log).empty());
  EXPECT_EQ(sprites(log, kSprArmorCell).size(), 1u);  // only slot 0's silhouette
}

// An empty quiver leaves the selection alone and shows its silhouette, frame 4. Once cell 0 holds
// arrows, drawing it sets the selection to 0.
TEST_F(InventoryWidgets, QuiverSelectionIsCellZeroWhileItHoldsArrows) {
  self.aCell = 2;
  auto log = frame([&] { TexDrawArrows(self, 0, 0, 0); });
  EXPECT_EQ(self.aCell, 2);
  ASSERT_EQ(sprites(log, kSprArmorCell).size(), 1u);
  EXPECT_EQ(sprites(log, kSprArmorCell)[0].tex.sub, 4);
  self.aSpr[0] = 115, self.aImg[0] = 1, self.aCnt[0] = 30;
  frame([&] { TexDrawArrows(self, 0, 0, 0); });
  EXPECT_EQ(self.aCell, 0);
}

TEST_F(InventoryWidgets, ChestCellsSelectInTheChest) {
  eng::register_kind<TestChest>(kTestChestKind, "test_chest");
  auto* chest = eng::create_as<TestChest>(kTestChestKind, 0, 0);
  ASSERT_NE(chest, nullptr);
  chest->cSpr[0] = 126, chest->cImg[0] = 41, chest->cCnt[0] = 1;
  chest->cSpr[1] = 127, chest->cImg[1] = 9, chest->cCnt[1] = 3;
  chest->cell = 2;
  fill_bag(3);
  self.cCell = 2;

  down(kCx, kCy);
  auto log = frame([&] { TexDrawChest(self, 0, 0, 1); });
  EXPECT_TRUE(log.empty());  // objRotate names no chest yet

  // The widget finds the chest through the instance id in objRotate, so from here on it draws and
  // takes presses.
  self.objRotate = chest->id();
  // The first down is still held. It has to be released and pass a frame before another down
  // counts as a press.
  up(kCx, kCy);
  frame([] {});
  down(kCx, kCy);
  log = frame([&] { TexDrawChest(self, 0, 0, 1); });
  EXPECT_EQ(chest->cCell, 1);
  // The press selects in the chest only; the player's bag keeps its own selection.
  EXPECT_EQ(self.cCell, 2);
  EXPECT_FALSE(log.empty());
}

// The caption takes its alpha from alTelect, so it fades together with the panel.
TEST_F(InventoryWidgets, ChestCaptionSlidesWithThePanel) {
  self.alTelect = 0.8;
  const auto log = frame([&] { TexDrawChestText(self, 400, 80, "Chest"); });
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "Chest");
  EXPECT_EQ(log[0].colour, eng::rgb(192, 192, 192));
  EXPECT_NEAR(log[0].alpha, 0.8, 1e-6);
}

// Button 3 moves from the bag to the hotbar. It is white while there is something to move, and it
// acts on the release, not on the press.
TEST_F(InventoryWidgets, MoveButtonActsOnReleaseOverIt) {
  self.cSpr[0] = 127, self.cImg[0] = 9, self.cCnt[0] = 4;
  self.cell = 1;
  auto button = [&] { return frame([&] { TexDrawMove(self, 64, 45, 3); }); };
  down(kCx + 64, kCy + 45);
  auto log = button();
  EXPECT_EQ(self.uell, 0);  // a press does nothing
  EXPECT_EQ(sprites(log, kSprButtonMove)[0].colour, eng::kWhite);
  EXPECT_EQ(sprites(log, kSprButtonMove)[0].tex.sub, 3);

  // A release under the map is ignored and not kept for later: once the map is closed, it takes a
  // new press and release to move the stack.
  self.mapShow = 1;
  up(kCx + 64, kCy + 45);
  button();
  EXPECT_EQ(self.uell, 0);
  EXPECT_EQ(plays(kSndClick), 0);

  self.mapShow = 0;
  down(kCx + 64, kCy + 45);
  button();
  up(kCx + 64, kCy + 45);
  button();
  EXPECT_EQ(self.uell, 1);
  EXPECT_EQ(self.uCnt[0], 4);
  EXPECT_EQ(plays(kSndClick), 1);

  // Nothing left to move: red and half faded, and a release still clicks.
  down(kCx + 64, kCy + 45);
  log = button();
  EXPECT_EQ(sprites(log, kSprButtonMove)[0].colour, eng::rgb(255, 0, 0));
  EXPECT_NEAR(sprites(log, kSprButtonMove)[0].alpha, 0.5, 1e-6);
  up(kCx + 64, kCy + 45);
  button();
  EXPECT_EQ(plays(kSndClick), 2);
}

TEST_F(InventoryWidgets, ArmourAndQuiverButtons) {
  self.cSpr[0] = 116, self.cImg[0] = 30, self.cCnt[0] = 1;  // boots
  self.cSpr[1] = 115, self.cImg[1] = 4, self.cCnt[1] = 9;
  self.cell = 2;
  // A full tap takes two frames, one for the press and one for the release on which these buttons
  // act. The log returned is that of the second frame.
  auto click = [&](const std::function<void()>& widget, double dx, double dy) {
    down(kCx + dx, kCy + dy);
    frame(widget);
    up(kCx + dx, kCy + dy);
    return frame(widget);
  };
  // Nothing is selected between the two taps. The boots leave cell 0, the arrows slide into it
  // under the unchanged selection, and so the quiver button finds them.
  click([&] { TexDrawMoveHero(self, 315, -90, 0); }, 315, -90);
  EXPECT_EQ(self.hCnt[3], 1);
  EXPECT_EQ(self.cImg[0], 4);  // the arrows slid into cell 0

  click([&] { TexDrawMoveArrows(self, 315, -210); }, 315, -210);
  EXPECT_EQ(self.aCnt[0], 9);
  EXPECT_EQ(self.cell, 0);
  const auto log = frame([&] { TexDrawMoveArrows(self, 315, -210); });
  EXPECT_EQ(sprites(log, kSprButtonMove)[0].tex.sub, 1);  // now it shows "take out"
  // The same button now empties the quiver, and the nine arrows open cell 0 of the empty bag.
  click([&] { TexDrawMoveArrows(self, 315, -210); }, 315, -210);
  EXPECT_EQ(self.aCnt[0], 0);
  EXPECT_EQ(self.cCnt[0], 9);
}

TEST_F(InventoryWidgets, EatActsOnAPressEvenUnderTheMap) {
  self.cSpr[0] = 127, self.cImg[0] = 23, self.cCnt[0] = 2;
  self.cell = 1;
  global.Health = 50;
  GameObject player;
  auto button = [&] { return frame([&] { TexDrawUseDrop(self, player, 280, 200, 0); }); };
  self.mapShow = 1;
  // One pixel inside the right edge of the button, whose half width is 33 times the scale.
  down(kCx + 280 + 33 * kS - 1, kCy + 200);
  auto log = button();
  EXPECT_EQ(self.cCnt[0], 1);
  // 127/23 restores 10 health, so 50 becomes 60.
  EXPECT_EQ(global.Health, 60);
  const auto drawn = sprites(log, kSprPopCraft);
  ASSERT_EQ(drawn.size(), 2u);  // once more, turned over, in the frame it acts
  // Corner 0 lies to the right of corner 2, which shows that the second copy is mirrored.
  EXPECT_GT(drawn[1].corners[0].x, drawn[1].corners[2].x);
  ASSERT_EQ(texts(log).size(), 1u);
  EXPECT_EQ(texts(log)[0].text, "Eat");

  up(kCx + 280, kCy + 200);
  button();  // a release does nothing
  EXPECT_EQ(self.cCnt[0], 1);

  // The map does not stop this button, but an unfinished fade does: nothing is eaten and the
  // second copy is not drawn.
  self.alTelect = 0.5;
  down(kCx + 280, kCy + 200);
  log = button();
  EXPECT_EQ(self.cCnt[0], 1);
  EXPECT_EQ(sprites(log, kSprPopCraft).size(), 1u);
}

// The bag is empty, so the press neither drops anything nor draws the turned copy.
TEST_F(InventoryWidgets, DropIsGreyWithNothingSelected) {
  GameObject player;
  down(kCx + 400, kCy + 200);
  const auto log = frame([&] { TexDrawUseDrop(self, player, 400, 200, 1); });
  const auto drawn = sprites(log, kSprPopCraft);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].colour, eng::rgb(64, 64, 64));
  EXPECT_EQ(texts(log)[0].text, "Drop");
  EXPECT_EQ(eng::count(o_blockitem_drop), 0);
}

}  // namespace

namespace {

// Number and name must lead to the same sprite. Origins sit in the middle, 18 for a width of 36
// and 20 for 40, because widgets place their sprites by the centre.
TEST_F(InventoryWidgets, GuiArtIsRegisteredByName) {
  struct Case {
    int number;
    const char* name;
    int frames, w, h;
  };
  const Case cases[] = {{kSprCrafting, "spr_crafting", kCraftingFrames, 36, 36},
                        {kSprArmorCell, "spr_armor_cell", kArmorCellFrames, 40, 40},
                        {kSprButtonMove, "spr_button_move", kButtonMoveFrames, 36, 36},
                        {kSprPopCraft, "spr_pop_craft", 1, 40, 40}};
  for (const Case& c : cases) {
    EXPECT_EQ(eng::sprite_index_of(c.name), c.number);
    EXPECT_EQ(eng::sub_count(c.number), c.frames) << c.name;
    EXPECT_EQ(eng::sprite_width(c.number), c.w) << c.name;
    EXPECT_EQ(eng::sprite_xorigin(c.number), c.w / 2) << c.name;
    EXPECT_EQ(eng::sprite_yorigin(c.number), c.h / 2) << c.name;
  }
  EXPECT_EQ(eng::sound_index("sfx_click"), kSndClick);
  EXPECT_EQ(eng::sound_index("sfxDrink"), kSndDrink);
  EXPECT_TRUE(eng::audio().sound_made(kSndClick));
  EXPECT_TRUE(eng::audio().sound_made(kSndDrink));
  EXPECT_EQ(eng::sound_index("sfxWeapon"), kSndWeapon);
  EXPECT_TRUE(eng::audio().sound_made(kSndWeapon));
  // The pause tile, selection, button, hotbar and bag frames differ from the cell frame and from each
  // other; the rest are the cell frame.
  const auto frames = crafting_frames();
  for (const int a : {0, 1, 2, 3, 4, 6, 7, 10})
    for (const int b : {0, 1, 2, 3, 4, 6, 7, 10})
      if (a < b) {
        // Compares pixels, taking each pair once through a < b; the eight frames give 28 pairs.
        EXPECT_NE(frames[a].rgba, frames[b].rgba) << a << " " << b;
      }
  for (const int plain : {5, 8, 9}) EXPECT_EQ(frames[plain].rgba, frames[0].rgba) << plain;
}

}  // namespace
