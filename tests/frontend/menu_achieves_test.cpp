// The achievements panel and its reward, and the daily bonus on a phone, driven through the menu room.
#include "frontend/menu_achieves.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ini.h"
#include "engine/keycodes.h"
#include "frontend/menu_shop.h"
#include "global.h"
#include "menu_fixture.h"
#include "player/saves.h"

namespace {

using menu_test::H;
using menu_test::W;

constexpr ItemStack kMagma{kSheetArrows, 9, 1};

// Sums over all used slots because one item may be split between several stacks. Only spr and img
// are compared; the count inside `s` is ignored.
ItemCount bag_count(const InventoryPanels& p, const ItemStack& s) {
  ItemCount n = 0;
  for (int i = 0; i < kBagUsed; ++i)
    if (p.cSpr[size_t(i)] == s.spr && p.cImg[size_t(i)] == s.img) n += p.cCnt[size_t(i)];
  return n;
}
// Sets each counter exactly to its target, the lowest value that counts as met.
void all_met() {
  for (int id = 0; id < kAchievements; ++id) global.eqoint[size_t(id)] = kAchievementTable[size_t(id)].target;
}
// The profile's bag as the next start reads it.
InventoryPanels stored_panels() {
  // read_profile fills `p` and also loads the stored counters into global.eqoint, so calling this
  // replaces whatever counters a test had set.
  InventoryPanels p;
  read_profile(kMenuProfileDefaults, p);
  return p;
}

TEST(Achievements, ARowIsMetFromItsTargetOn) {
  for (int id = 0; id < kAchievements; ++id) {
    const ItemCount t = kAchievementTable[size_t(id)].target;
    // The pair t - 1 and t pins the boundary, and t + 7 shows that overshooting still counts. With
    // a target of 1 the first two values are both 0.
    for (const auto& [value, met] : {std::pair{ItemCount(0), false}, {t - 1, false}, {t, true}, {t + 7, true}}) {
      global.eqoint[size_t(id)] = value;
      EXPECT_EQ(achievement_met(id), met) << id << " at " << value;
    }
  }
  // The counters are global and outlive the test, so they are cleared for the next one.
  global.eqoint.fill(0);
}

class AchievesPanel : public menu_test::Menu {
 protected:
  static constexpr double kBonusX = W / 2, kBonusY = H / 2 + 220;
  // The menu with the panel at rest; the counters set before the room starts are kept.
  void open_panel() {
    enter("room_menu");
    frames(60);
    tap(W / 2 + 271, H / 2);  // ACHIEVES
    frames(60);
  }
  void TearDown() override {
    global.eqoint.fill(0);
    menu_test::Menu::TearDown();
  }
};

TEST_F(AchievesPanel, GetBonusPaysResetsAndWritesAtOnce) {
  open_panel();
  // Filled in after the panel is open: the button judges the counters at the moment of the tap.
  all_met();
  tap(kBonusX, kBonusY);
  EXPECT_EQ(bag_count(menu(), kMagma), 150);
  EXPECT_EQ(bag_count(menu(), kGoldCoin), 300);
  ASSERT_EQ(eng::services().calls_of("message").size(), 1u);
  EXPECT_EQ(eng::services().calls_of("message")[0].text,
            "Congratulations!#You have all the achievements!#Your bonus: Arrow Magma and Coins");
  for (ItemCount c : global.eqoint) EXPECT_EQ(c, 0);
  // The counters and the bag in the profile at once, before the room ends.
  const InventoryPanels stored = stored_panels();  // also reads the stored counters
  // The loop above saw zeros in memory; after stored_panels() the same array holds what was
  // written to the profile, so this proves the reset was saved too.
  for (ItemCount c : global.eqoint) EXPECT_EQ(c, 0);
  EXPECT_EQ(bag_count(stored, kMagma), 150);
  EXPECT_EQ(bag_count(stored, kGoldCoin), 300);
  tap(kBonusX, kBonusY);  // greyed now
  EXPECT_EQ(bag_count(menu(), kGoldCoin), 300);
}

TEST_F(AchievesPanel, AFullBagOrOneUnmetRowChangesNothing) {
  open_panel();
  OMenu& m = menu();
  // A different image in each slot fills the bag with distinct stacks. `cell` is set to match,
  // since the slots are written directly here.
  for (int i = 0; i < kBagUsed; ++i) m.cSpr[size_t(i)] = kSheetBlocks, m.cImg[size_t(i)] = i, m.cCnt[size_t(i)] = 1;
  m.cell = kBagUsed;
  all_met();
  eng::platform().set_language("ru");
  tap(kBonusX, kBonusY);
  ASSERT_EQ(eng::services().calls_of("message").size(), 1u);
  EXPECT_EQ(eng::services().calls_of("message")[0].text, "Сумка полна!#Освободите место для бонуса.");
  // A refused bonus must keep the counters, or the player would lose the achievements without
  // being paid.
  EXPECT_EQ(global.eqoint[0], kAchievementTable[0].target);
  EXPECT_EQ(bag_count(m, kGoldCoin), 0);
  // The bag is emptied so that room is no longer the obstacle and the one unmet row alone must
  // block the bonus. The message count stays at 1, so this refusal is silent.
  m.cell = 0;
  m.cCnt.fill(0), m.cSpr.fill(0), m.cImg.fill(0);
  global.eqoint[9] = 0;
  tap(kBonusX, kBonusY);
  EXPECT_EQ(eng::services().calls_of("message").size(), 1u);
  EXPECT_EQ(bag_count(m, kGoldCoin), 0);
}

TEST_F(AchievesPanel, DeveloperKeysOnlyWithDeveloper) {
  open_panel();
  key(eng::key::Shift);
  EXPECT_EQ(global.eqoint[3], 0);
  eng::platform().set_developer(true);
  key(eng::key::Ctrl);
  EXPECT_EQ(global.eqoint[3], 1);
  key(eng::key::Shift);
  key(eng::key::Shift);
  // Ctrl adds one and Shift takes one away: 1 - 2 = -1, so the counter does not stop at zero.
  EXPECT_EQ(global.eqoint[3], -1);
}

class DailyBonus : public menu_test::Menu {
 protected:
  void SetUp() override {
    // The base fixture is set up first; the phone type and the date must be in place before a test
    // enters the room.
    menu_test::Menu::SetUp();
    eng::platform().set_type(eng::PlatformType::PhoneA);
    eng::platform().set_fake_date(2026, 3, 5);
  }
  // Opens the file anew on each call, so it sees what was really written. "no" is the fallback and
  // means that no date has been stored.
  static std::string stored_date() { return eng::Ini(eng::Root::Save, "Appconfig.ini").read_string("Data", "Jump", "no"); }
  static constexpr double kCloseX = W / 2 + 380, kCloseY = H / 2 - 270;
};

TEST_F(DailyBonus, AFreshProfilePaysTenCoinsOnceADate) {
  // Day, month and year are joined without leading zeros.
  EXPECT_EQ(bonus_date(), "5.3.2026");
  eng::services().script_ad_status("Ready");
  enter("room_menu");
  frame();
  EXPECT_EQ(menu().initMenuM, 2);
  EXPECT_EQ(menu().initModeSecond, 0);
  EXPECT_EQ(bag_count(menu(), kGoldCoin), 10);
  EXPECT_EQ(stored_date(), "5.3.2026");
  EXPECT_EQ(bag_count(stored_panels(), kGoldCoin), 10);  // with the date, in one write
  // The bonus window stays open during these frames, so a payment repeated on each frame would
  // show up as more than 10 coins.
  frames(60);
  EXPECT_EQ(bag_count(menu(), kGoldCoin), 10);
  tap(kCloseX, kCloseY);
  EXPECT_EQ(menu().initMenuMode, 0);
  // A second visit the same date shows nothing; the next date pays again.
  enter("room_menu");
  frames(3);
  EXPECT_EQ(menu().initMenuM, 0);
  eng::platform().set_fake_date(2026, 3, 6);
  enter("room_menu");
  frame();
  EXPECT_EQ(menu().initMenuM, 2);
  EXPECT_EQ(stored_date(), "6.3.2026");
}

TEST_F(DailyBonus, NoNetworkPaysNothingUntilClosedThenStaysQuiet) {
  eng::services().script_ad_status("Not Ready");
  enter("room_menu");
  frames(30);
  EXPECT_EQ(menu().initMenuM, 2);
  EXPECT_EQ(menu().initModeSecond, 1);
  EXPECT_EQ(bag_count(menu(), kGoldCoin), 0);
  // Without a ready advert the date stays unwritten, so the day is not used up by a failed
  // attempt.
  EXPECT_EQ(stored_date(), "no");
  tap(kCloseX, kCloseY);
  EXPECT_EQ(menu().bonusClose, 1);
  // The advert becomes ready only after the close, while bonusClose is 1; the window must still
  // finish closing without paying.
  eng::services().script_ad_status("Ready");
  frames(5);
  EXPECT_EQ(menu().initMenuMode, 0);
  EXPECT_EQ(bag_count(menu(), kGoldCoin), 0);
}

TEST_F(DailyBonus, AFullBagLeavesTheBonusUnpaidAndItsDateUnwritten) {
  eng::services().script_ad_status("Ready");
  enter("room_menu");
  OMenu& m = menu();
  // The bag is filled between entering the room and the first frame, because that frame is where
  // the bonus is paid.
  for (int i = 0; i < kBagUsed; ++i) m.cSpr[size_t(i)] = kSheetBlocks, m.cImg[size_t(i)] = i, m.cCnt[size_t(i)] = 1;
  m.cell = kBagUsed;
  frame();
  EXPECT_EQ(m.initMenuM, 2);
  EXPECT_EQ(m.bonusFull, 1);
  EXPECT_EQ(stored_date(), "no");
  // The date in memory must stay unset as well as the stored one, since the coins were not handed
  // over.
  EXPECT_NE(global.BonusDay, "5.3.2026");
}

TEST_F(DailyBonus, TheDesktopNeverOpensIt) {
  // Replaces the phone type from SetUp before the room starts. The advert is ready, so the
  // platform is the only thing left to hold the bonus back.
  eng::platform().set_type(eng::PlatformType::Desktop);
  eng::services().script_ad_status("Ready");
  enter("room_menu");
  frames(5);
  EXPECT_EQ(menu().initMenuM, 0);
  EXPECT_EQ(bag_count(menu(), kGoldCoin), 0);
}

}  // namespace
