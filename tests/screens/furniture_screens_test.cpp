// The furniture, trade, chest and cauldron screens driven frame by frame on the null renderer (1280 x
// 720, so w = 1.28) with a scripted pointer, over the stand-in pieces and traders.
#include "screens/furniture_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "global.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "items/crafting.h"
#include "items/chests.h"
#include "items/beds.h"
#include "items/furniture.h"
#include "items/gui_art.h"
#include "items/item_ref.h"
#include "kinds.h"
#include "player/obj_player.h"
#include "screens/chest_screen.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/screen_frame.h"
#include "screens/trade_screen.h"
#include "screens/work_modes.h"
#include "story/villagers.h"
#include "world/day_clock.h"

namespace {

using test_gui::plays;
using test_gui::has_text;
using test_gui::sprites;

constexpr double kW = 1.28;
constexpr double kCx = 640, kCy = 360;

// The player stands alone, outside any room, so each test sets the screen's fields by hand and
// calls work_screens through frame(). The art generators run after the art is registered, and the
// kinds must be registered before open() can create a piece.
struct FurnitureScreens : test_game::HeadlessGame {
  ObjPlayer p;

  FurnitureScreens() : HeadlessGame(3) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    eng::gfx().reset_state();
    eng::services().reset();
    register_gui_art();
    register_screen_art();
    eng::assets_run_generators();
    register_furniture();
    register_beds();
    register_chests();
    register_villagers();
    register_placeholder_kinds();
    global.dScale = 1;
    p.scr_scale = kW;
  }

  // The screen of `mode` fully open on the piece `kind` (made here).
  eng::Instance* open(int mode, int kind) {
    // The piece is found again from its handle, and the screen keeps only that handle in
    // objRotate, so a test can destroy the piece while its screen is still open. Setting alTelect
    // to 1 skips the opening fade.
    eng::Instance* piece = eng::find(eng::create(kind, 0, 0));
    p.workMode = mode;
    p.objRotate = piece ? piece->id() : eng::kNoHandle;
    p.pause = p.Telect = 1;
    p.alTelect = 1;
    p.alTelectMode = 0;
    p.alTelectModeAlpha = 0;
    return piece;
  }
  template <class T>
  T& piece() {
    // T must match the piece that open() made, and that piece must still exist, because the result
    // of the cast is dereferenced without a check.
    return *dynamic_cast<T*>(eng::find(p.objRotate));
  }

  std::vector<eng::DrawRecord> frame() {
    return test_gui::frame([this] { work_screens(p); });
  }
  // A press in one frame, its release in the next, at an offset in w from the centre.
  std::vector<eng::DrawRecord> tap_at(double dx, double dy) {
    // Offsets are scaled by w: (-180, 60) lands at 640 - 230.4 = 409.6 and 360 + 76.8 = 436.8. The
    // log returned is that of the release frame; what the press frame drew is dropped.
    const double x = kCx + dx * kW, y = kCy + dy * kW;
    eng::input().feed_pointer_down(0, x, y);
    frame();
    eng::input().feed_pointer_up(0, x, y);
    return frame();
  }
  // The same with one widget alone.
  void tap_widget(double dx, double dy, const std::function<void()>& widget) {
    // Only the given widget runs in both frames, so no other button of the screen can take the tap
    // or play a sound. The offset must be the one the widget is drawn at, here in w and in the
    // widget's own call in pixels.
    const double x = kCx + dx * kW, y = kCy + dy * kW;
    eng::input().feed_pointer_down(0, x, y);
    test_gui::frame(widget);
    eng::input().feed_pointer_up(0, x, y);
    test_gui::frame(widget);
  }
  // The picture numbers of the face sprites in drawing order, which tells both what buttons a
  // screen offers and how they are layered.
  static std::vector<int> face_images(const std::vector<eng::DrawRecord>& log) {
    std::vector<int> out;
    for (const auto& r : sprites(log, kSprFaces)) out.push_back(r.tex.sub);
    return out;
  }
};

// ---- furniture ----

TEST_F(FurnitureScreens, FourTurnsAddThreeSixtyAndTheHeaderOnlyClicks) {
  // Each tap adds 90 and the angle is not wrapped, so four taps read 360 and not 0. The tap on the
  // header afterwards must leave that angle alone and play the click instead of the turning sound.
  open(kScreenChair, o_chair);
  for (int k = 0; k < 4; ++k) tap_at(-180, 60);
  EXPECT_EQ(piece<Chair>().r, 360);
  EXPECT_EQ(plays(kSndWeapon), 4);
  const auto log = tap_at(-350, -180);
  EXPECT_EQ(piece<Chair>().r, 360);
  EXPECT_EQ(plays(kSndClick), 1);
  EXPECT_TRUE(has_text(log, "CHAIR:#"));
  EXPECT_TRUE(has_text(log, "Here you can sit and#and restore the endurance."));
}

TEST_F(FurnitureScreens, SleepHealsToTheCapClosesAtOnceAndRunsTheClockOn) {
  open(kScreenBed, o_bed);
  // Health starts 10 short of its cap and Endurance far below 100, so the two results show that
  // sleep fills both up and stops exactly at the limit.
  global.Health = 90;
  global.HealthMax = 100;
  global.Endurance = 12;
  global.Time = 0;
  tap_at(-180, 60);
  EXPECT_EQ(global.Health, 100);
  EXPECT_EQ(global.Endurance, 100);
  EXPECT_EQ(global.dayspeed, 1.5);
  EXPECT_EQ(piece<Bed>().alBlack, 2);
  EXPECT_EQ(p.pause, 0);
  EXPECT_EQ(p.Telect, 0);
  EXPECT_EQ(p.timerPause, 2);  // no advert count
  // The veil holds the player still while it fades by a twentieth a frame.
  auto log = test_gui::frame([&] { bed_sleep_overlay(p); });
  EXPECT_TRUE(has_text(log, "Sleep"));
  EXPECT_EQ(p.canWalk, 0);
  EXPECT_DOUBLE_EQ(piece<Bed>().alBlack, 1.9);
  // The veil loses a twentieth of its current value each frame, so after k frames it is 2 x
  // 0.95^k: about 0.102 after frame 58, when the player is still held, and about 0.097 after frame
  // 59, when he may walk.
  for (int k = 2; k <= 58; ++k) test_gui::frame([&] { bed_sleep_overlay(p); });
  EXPECT_EQ(p.canWalk, 0);  // held 58 frames
  for (int k = 59; k <= 71; ++k) {
    EXPECT_FALSE(test_gui::frame([&] { bed_sleep_overlay(p); }).empty()) << k;
    EXPECT_EQ(p.canWalk, 1) << k;
  }
  EXPECT_TRUE(test_gui::frame([&] { bed_sleep_overlay(p); }).empty());  // gone after 72
  DayLight light;
  constexpr int kSteps = 300;
  for (int k = 0; k < kSteps; ++k) clock_step(light, false, false);
  // What the same number of steps would add at the settled rate is taken off, which leaves only
  // the time gained through the raised dayspeed that sleeping set.
  const double extra = global.Time - kSteps * kSettledRate * kTimePerRate;
  EXPECT_NEAR(extra, 1320, 60) << global.Time;  // about a third of the day
}

TEST_F(FurnitureScreens, ColourWrapsFromThreeToZeroWithOneReTexture) {
  open(kScreenBed, o_bed);
  Bed& bed = piece<Bed>();
  // The last colour is set directly so that the first tap has to wrap. The second tap then goes
  // from 0 to 1, which shows that the count carries on normally and that the textures follow it
  // each time.
  bed.t = 3;
  tap_at(-60, 60);
  EXPECT_EQ(bed.t, 0);
  EXPECT_EQ(bed.bgs.top, kBedColourBgs[0].top);  // re-textured by user event 10
  tap_at(-60, 60);
  EXPECT_EQ(bed.t, 1);
  EXPECT_EQ(bed.bgs.top, kBedColourBgs[1].top);
}

// While the pop-up is open or still fading, while the map shows, and once the piece is gone, the
// action buttons ignore taps; header, take-back and close do not wait.
TEST_F(FurnitureScreens, ActionGuards) {
  // The fade alone is enough to block: with the pop-up already closed, an alpha of 0.2 still stops
  // the tap and 0.19 lets it through. The map and a destroyed piece each block by themselves.
  struct Case {
    int pop;
    double popA;
    int map;
    bool gone;
    bool turns;
  };
  const Case cases[] = {
      {0, 0, 0, false, true},  {1, 1, 0, false, false}, {0, 0.2, 0, false, false}, {0, 0.19, 0, false, true},
      {0, 0, 1, false, false}, {0, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    eng::Instance* chair = open(kScreenChair, o_chair);
    // The reference is taken while the chair exists. In the case that destroys it the field is not
    // read again, and only the sound count tells that nothing turned.
    auto& fields = dynamic_cast<Chair&>(*chair);
    const eng::Handle id = chair->id();
    if (c.gone) eng::destroy(id);
    // The sound log keeps growing over the cases, so each case compares with the count taken just
    // before its own tap.
    const int sounds = plays(kSndWeapon);
    p.alTelectPop = c.pop;
    p.alTelectPopA = c.popA;
    p.mapShow = c.map;
    tap_widget(-180, 60, [&] { TexDrawChairRotate(p, -180 * kW, 60 * kW); });
    if (!c.gone) {
      EXPECT_EQ(fields.r, c.turns ? 90 : 0) << c.pop << " " << c.popA << " " << c.map;
    }
    EXPECT_EQ(plays(kSndWeapon) - sounds, c.turns ? 1 : 0);
  }
  // The pop-up open: take-back still acts.
  open(kScreenChair, o_chair);
  // The handle is copied before the tap, so that the chair itself can be asked for afterwards
  // whatever the screen does with objRotate.
  const eng::Handle chair = p.objRotate;
  p.alTelectPop = 1;
  p.alTelectPopA = 1;
  tap_widget(180, 60, [&] { TexDrawDestruct(p, 180 * kW, 60 * kW); });
  EXPECT_FALSE(eng::exists(chair));
  EXPECT_EQ(p.Telect, 0);
}

TEST_F(FurnitureScreens, TheTrapLocksAndWithoutItsTrapShowsOnlyTheBackdrop) {
  open(kScreenTrap, o_trap);
  EXPECT_TRUE(has_text(frame(), "TRAP [unlocked]:#"));
  auto log = tap_at(-180, 60);
  EXPECT_EQ(piece<Trap>().lock, 1);
  EXPECT_TRUE(has_text(frame(), "TRAP [locked]:#"));
  log = frame();
  EXPECT_EQ(face_images(log), (std::vector<int>{19, 14}));  // the shut lock, take-back
  // With the trap gone the mode still draws its backdrop, first in the log, but no face and no
  // close button. The pop-up's alpha nevertheless moves a third of the way from 0 to 1 in that one
  // frame.
  eng::destroy(p.objRotate);
  p.alTelectPop = 1;
  log = frame();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].prim, "rect");
  EXPECT_TRUE(face_images(log).empty());
  EXPECT_TRUE(sprites(log, kSprPause).empty());
  EXPECT_NEAR(p.alTelectPopA, 1.0 / 3, 1e-9);  // the pop-up step still runs
}

TEST_F(FurnitureScreens, BedHalfAndFenceOfferOnlyTakeBackAndClose) {
  for (int mode : {kScreenBedPart, kScreenFence}) {
    open(mode, mode == kScreenFence ? o_fence : o_bed_part);
    const auto log = frame();
    EXPECT_EQ(face_images(log), (std::vector<int>{14})) << mode;
    EXPECT_EQ(sprites(log, kSprPause).size(), 1u) << mode;
    EXPECT_EQ(sprites(log, kSprCrafting).size(), 3u) << mode;  // header, take-back, close
  }
  EXPECT_TRUE(has_text(frame(), "FENCE:#"));
  // Only the mode changes here; objRotate still names the fence. The text therefore follows
  // workMode and not the kind of the piece.
  p.workMode = kScreenBedPart;
  EXPECT_TRUE(has_text(frame(), "The half of the bed.#Needs to final assembly."));
}

// ---- trade ----

struct TradeScreen : FurnitureScreens {
  Humanoid& trader() { return piece<Humanoid>(); }
  // Price and picture are written straight into the trader, so the expected cost and goods do not
  // depend on what it would have picked for itself.
  void open_trader(int price) {
    open(kScreenBarter, o_mob_enemy);
    trader().bartPrice = price;
    trader().bartImg = 7;
  }
  // The pop-up's craft button.
  void craft() {
    // The button's place is asked from craft_box at each call and is already in screen pixels,
    // which is why this does not go through tap_at with its offsets in w.
    const CraftBox box = craft_box(p, p);
    eng::input().feed_pointer_down(0, box.button_x, box.button_y);
    frame();
    eng::input().feed_pointer_up(0, box.button_x, box.button_y);
    frame();
  }
  // Adds up all stacks of one item over the used bag cells, so a test need not know in which cells
  // the coins or the bought goods ended up.
  ItemCount count_of(int spr, int img) {
    ItemCount n = 0;
    for (int i = 0; i < kBagUsed; ++i)
      if (p.cSpr[size_t(i)] == spr && p.cImg[size_t(i)] == img) n += p.cCnt[size_t(i)];
    return n;
  }
  // The buy tile stands 150 pixels left of its place at rest.
  static constexpr double kShift = -150 / kW;
};

TEST_F(TradeScreen, TheBuyTileLoadsTheTradeAndTwoBuysCostThePriceTwice) {
  global.Survival = 1;
  open_trader(40);
  AddToInventory(p, kSheetItems, 9, 100);
  // The shift is a pixel distance turned into w, so the tap lands at 640 - 76.8 - 150 = 413.2
  // across. The tap only loads the trade into the pop-up: cost in the first slot, goods in the
  // result.
  tap_at(-60 + kShift, -180);
  EXPECT_EQ(p.alTelectPop, 1);
  EXPECT_EQ(plays(kSndWeapon), 1);
  EXPECT_EQ(p.pSpr1, kSheetItems);
  EXPECT_EQ(p.pImg1, 9);
  EXPECT_EQ(p.pCnt1, 40);
  EXPECT_EQ(p.pCnt2 + p.pCnt3 + p.pCnt4, 0);
  EXPECT_EQ(p.eSpr, kSheetArmorLite);
  EXPECT_EQ(p.eImg, 7);
  EXPECT_EQ(p.eCnt, 1);
  for (int k = 0; k < 6; ++k) frame();  // the pop-up fades in
  craft();
  craft();
  // Two buys at 40 leave 100 - 80 = 20 coins and two pieces of armour, which is one coin stack too
  // small for a third.
  EXPECT_EQ(count_of(kSheetItems, 9), 20);
  EXPECT_EQ(count_of(kSheetArmorLite, 7), 2);
  craft();  // 20 coins left: too few, nothing changes hands
  EXPECT_EQ(count_of(kSheetItems, 9), 20);
  EXPECT_EQ(count_of(kSheetArmorLite, 7), 2);
}

TEST_F(TradeScreen, APriceOfZeroOrBelowCostsNothing) {
  global.Survival = 1;
  for (int price : {0, -5}) {
    // Bag, cell counter and pop-up go back to their starting state for each price; otherwise the
    // armour bought at price 0 would be counted again at -5. The bag holds no coins at all, so the
    // purchase can only succeed if it is free.
    for (int i = 0; i < kBagUsed; ++i) clear_cell(bag_panel(p), i);
    p.cell = 0;
    p.alTelectPop = 0;
    p.alTelectPopA = 0;
    open_trader(price);
    tap_at(-60 + kShift, -180);
    for (int k = 0; k < 6; ++k) frame();
    craft();
    EXPECT_EQ(count_of(kSheetArmorLite, 7), 1) << price;
  }
}

TEST_F(TradeScreen, HaggleStepsComeFromTheEngineGenerator) {
  open_trader(100);
  // The seed is set twice: the first run records eight steps, the second lets the taps draw the
  // same eight. This holds only while nothing else in those frames draws from the generator.
  eng::seed(11);
  std::vector<int> expected;
  for (int k = 0; k < 8; ++k) expected.push_back(haggle_step());
  eng::seed(11);
  int price = 100;
  for (int step : expected) {
    EXPECT_TRUE(step >= -2 && step <= 2);
    tap_at(-60 + kShift, 60);
    price += step;
    EXPECT_EQ(trader().bartPrice, price);
  }
  // The tile on the other side raises the price by exactly 1 without a random step, and its sound
  // makes nine with the eight haggles.
  tap_at(300 + kShift, 60);
  EXPECT_EQ(trader().bartPrice, price + 1);
  EXPECT_EQ(plays(kSndAlmaz), 9);
  // -1 comes twice as often as each other step.
  int minus_one = 0, plus_two = 0;
  // Five possible steps with -1 counted double make six shares, so 6000 draws give about 2000 of
  // -1 against 1000 of 2. The tolerance of 0.25 leaves room for chance.
  for (int k = 0; k < 6000; ++k) {
    const int s = haggle_step();
    minus_one += s == -1;
    plus_two += s == 2;
  }
  EXPECT_NEAR(double(minus_one) / plus_two, 2, 0.25);
}

TEST_F(TradeScreen, TheTalkPageShowsTheRumourAndTheBarterPageFadesOut) {
  open_trader(10);
  trader().talktext = "A rumour#of two lines";
  EXPECT_FALSE(has_text(frame(), "A rumour#of two lines"));  // m 0: the barter page alone
  // Only the target page is set; the screen moves towards it over the next frames, which is why
  // both pages are drawn at first and the barter page drops out later.
  p.alTelectMode = 1;
  auto log = frame();  // m 1/3: both pages
  EXPECT_TRUE(has_text(log, "A rumour#of two lines"));
  EXPECT_TRUE(has_text(log, "Barter(Price)"));
  for (int k = 0; k < 10; ++k) frame();
  log = frame();
  EXPECT_TRUE(has_text(log, "A rumour#of two lines"));
  EXPECT_FALSE(has_text(log, "Barter(Price)"));
  EXPECT_EQ(face_images(log), (std::vector<int>{21, 22}));
}

TEST_F(TradeScreen, AGoneTraderClosesTheScreenOnce) {
  open_trader(10);
  eng::destroy(p.objRotate);
  // Two frames are run because the screen meets the missing trader in both; a single click shows
  // that the closing was started once and not restarted.
  for (int k = 0; k < 2; ++k) frame();
  EXPECT_EQ(p.timerPause, 1);
  EXPECT_EQ(plays(kSndClick), 1);
  EXPECT_GT(p.alarm_get(kCloseAlarm), 0);
}

// ---- chest and cauldron ----

TEST_F(FurnitureScreens, AFullChestMergesButTakesNoNewKind) {
  open(kScreenChest, o_chest);
  StorageChest& chest = piece<StorageChest>();
  // Every used cell gets a different picture of the same sheet, so the chest is full and yet holds
  // a match for the blocks with picture 5.
  for (int i = 0; i < kBagUsed; ++i) {
    chest.cSpr[size_t(i)] = kSheetBlocks;
    chest.cImg[size_t(i)] = i;
    chest.cCnt[size_t(i)] = 1;
  }
  chest.cell = kBagUsed;
  AddToInventory(p, kSheetBlocks, 5, 4);    // in the chest already
  AddToInventory(p, kSheetItems, 9, 3);     // a new kind
  const double bag_to_chest_x = 84;
  // cCell picks the bag cell to move. The 4 blocks join the 1 in the chest to make 5 and leave the
  // bag, so the coins slide into cell 0 and the second move starts from there. They find no match
  // and no free cell and stay.
  p.cCell = 0;
  tap_at(bag_to_chest_x, -45);
  EXPECT_EQ(chest.cCnt[5], 5);
  p.cCell = 0;  // the coins, packed down to cell 0
  ASSERT_EQ(p.cSpr[0], kSheetItems);
  tap_at(bag_to_chest_x, -45);
  EXPECT_EQ(p.cCnt[0], 3);
  EXPECT_EQ(chest.cell, kBagUsed);
}

TEST_F(FurnitureScreens, DragonChestTitlesItsGridAndOffersNoTakeBack) {
  struct Case {
    int kind;
    const char* title;
    size_t take_backs;
  };
  for (const Case& c : {Case{o_chest, "Chest", 1}, Case{o_chest_dragon, "Chest Dragon", 0}}) {
    open(kScreenChest, c.kind);
    // open() sets only the piece's handle, so the chest's own chst value is copied to the player
    // here before the screen is drawn.
    p.objRotatechst = piece<StorageChest>().chst;
    const auto log = frame();
    EXPECT_TRUE(has_text(log, c.title)) << c.kind;
    EXPECT_TRUE(has_text(log, "Inventory"));
    EXPECT_EQ(face_images(log).size(), c.take_backs) << c.kind;
  }
}

TEST_F(FurnitureScreens, TakingAChestBackRemovesItsGridAtOnce) {
  open(kScreenChest, o_chest);
  EXPECT_EQ(sprites(frame(), kSprButtonMove).size(), 2u);
  // The take-back closes the screen, but its fade still draws. The grid's two move buttons must be
  // missing from the very next frame, since the chest behind them is no longer there.
  tap_at(350, -180);
  EXPECT_EQ(p.Telect, 0);
  const auto log = frame();
  EXPECT_TRUE(sprites(log, kSprButtonMove).empty());
  EXPECT_GE(sprites(log, kSprCrafting).size(), size_t(kBagUsed));  // the bag's cells stay while fading
}

TEST_F(FurnitureScreens, TheCauldronOffersItsRecipe) {
  open(kScreenCauldron, o_cauldron);
  auto log = frame();
  EXPECT_TRUE(has_text(log, "CAULDRON:#"));
  EXPECT_TRUE(has_text(log, "Here you can make#magic arrows."));
  // The single face is the recipe's; 14, the take-back, is not among them, so a cauldron cannot be
  // picked up from its screen.
  EXPECT_EQ(face_images(log), (std::vector<int>{20}));
  tap_at(-180, 60);
  EXPECT_EQ(p.alTelectPop, 1);
  EXPECT_EQ(p.eCnt, 9999);
}

}  // namespace
