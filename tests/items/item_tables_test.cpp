/*
 * Fills the item tables and checks names, prices, tool power, damage and armour values against
 * expected numbers, along with what is read outside the valid ranges. Most tests start from a
 * fixture that runs all three fill functions on a fresh table object; one fills names and prices
 * alone to see the balance tables stay at zero. The rumour tests at the end work on the global
 * text array instead, so their fixture resets the global state afterwards.
 */
#include "items/item_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "global.h"
#include "items/npc_text.h"

namespace {

// Each test gets its own filled tables, so a test may overwrite entries without affecting the next
// one.
struct ItemTablesFilled : ::testing::Test {
  ItemTables t;
  void SetUp() override {
    SetBalance(t);
    SetNames(t);
    SetPrices(t);
  }
};

struct NameCase {
  int sheet, image;
  const char* name;
};

TEST_F(ItemTablesFilled, NamesSpotChecks) {
  // The strings are compared exactly, spelling and capitals included, so a corrected name in the
  // table needs the same change here.
  const NameCase cases[] = {
      {126, 0, "Grass"},           {126, 8, "Coal"},           {126, 13, "Wheat"},
      {126, 16, "Wood"},           {126, 17, "Wood"},          {126, 18, "Wood"},
      {126, 41, "Chest"},          {126, 57, "Wool Violet"},   {126, 63, "Dust Hell"},
      {127, 0, "Stick"},           {127, 7, "Coal"},           {127, 9, "Gold Coin"},
      {127, 14, "Meal Yeallow"},   {127, 27, "Raw wool"},      {127, 36, "Wheat"},
      {127, 54, "Golem soul"},     {127, 65, "Phantom Bear"},  {127, 72, "Levitation Boots"},
      {113, 0, "Pickaxe Wood"},    {113, 8, "Pickaxe Obsidian"}, {113, 9, "Axe Wood"},
      {113, 22, "Sword Lapis"},    {113, 26, "Sword Obsidian"}, {113, 27, "Bow"},
      {113, 28, "Crossbow"},       {115, 0, "Arrow Wood"},     {115, 8, "Arrow Obsidian"},
      {115, 9, "Arrow Magma"},     {115, 10, "Arrow Heaven"},  {116, 0, "Helmet Wood"},
      {116, 13, "Body Lapis"},     {116, 35, "Boots Obsidian"}, {117, 0, "Cow cap"},
      {117, 1, "Bones cap"},       {117, 2, "Helmet Feather"}, {117, 22, "Pants Wolf"},
      {117, 28, "Boots Skeleton"}, {117, 35, "Boots Elephant"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(t.oName(c.sheet, c.image), c.name) << c.sheet << "/" << c.image;
}

TEST_F(ItemTablesFilled, EveryItemHasANameAndAPrice) {
  int named = 0;
  for (const ItemSheet& s : kItemSheets) {
    for (int i = 0; i < s.images; ++i) {
      EXPECT_FALSE(t.oName(s.sheet, i).empty()) << s.sheet << "/" << i;
      EXPECT_GE(t.oPrice(s.sheet, i), 0) << s.sheet << "/" << i;
      // Adds 1 for a non-empty name, so the total below counts named items over all sheets.
      named += !t.oName(s.sheet, i).empty();
    }
  }
  EXPECT_EQ(named, kItemCount);
  // The sheets hold 64 + 73 + 29 + 11 + 36 + 36 = 249 images.
  EXPECT_EQ(kItemCount, 249);
}

TEST_F(ItemTablesFilled, PairsThatAreNoItemReadEmpty) {
  // The first six are one past the end of each sheet; the rest are a negative image and sheet
  // numbers that hold no items.
  const std::pair<int, int> outside[] = {{126, 64}, {127, 73}, {113, 29}, {115, 11}, {116, 36},
                                         {117, 36}, {126, -1}, {0, 0},    {114, 0},  {128, 5}};
  for (auto [sheet, image] : outside) {
    EXPECT_EQ(t.oName(sheet, image), "") << sheet << "/" << image;
    // Zero is also the price of real items such as 126/0, so a price of 0 does not prove that a
    // pair is no item; the empty name does.
    EXPECT_EQ(t.oPrice(sheet, image), 0) << sheet << "/" << image;
  }
}

// Wood is the name of both 126/16 and 126/17, and Wheat and Coal each exist on two sheets. A name
// therefore cannot serve as a key; the index can.
TEST(ItemTables, SameNameItemsAreDistinct) {
  EXPECT_NE(ItemIndex(126, 16), ItemIndex(126, 17));
  EXPECT_NE(ItemIndex(126, 13), ItemIndex(127, 36));
  EXPECT_NE(ItemIndex(126, 8), ItemIndex(127, 7));
}

struct PriceCase {
  int sheet, image;
  // Needs 64 bits because kNotForSale, 9999999912, does not fit in 32.
  std::int64_t price;
};

TEST_F(ItemTablesFilled, PricesSpotChecks) {
  const PriceCase cases[] = {
      {126, 0, 0},     {126, 14, 0},    {126, 15, 0},   {126, 9, 12},   {126, 25, 20},  {126, 56, 3},
      {126, 57, 200},  {126, 58, 1000}, {126, 59, 500}, {126, 60, 600}, {126, 61, 800}, {126, 63, 30},
      {127, 9, 1},     {127, 8, 15},    {127, 38, 2},   {127, 49, 2},   {127, 50, 5},   {127, 53, 14},
      {127, 58, 1},    {127, 60, 25},   {127, 63, 5},   {113, 0, 3},    {113, 17, 71},  {113, 26, 298},
      {113, 27, 20},   {113, 28, 50},   {115, 8, 8},    {115, 10, 28},  {116, 8, 99},   {116, 17, 285},
      {116, 35, 65},   {117, 8, 55},    {117, 17, 185}, {117, 26, 100}, {117, 35, 40},
  };
  for (const PriceCase& c : cases) EXPECT_EQ(t.oPrice(c.sheet, c.image), c.price) << c.sheet << "/" << c.image;
}

TEST_F(ItemTablesFilled, ExactlySoulsAndQuestItemsCannotBeSold) {
  EXPECT_EQ(kNotForSale, 9999999912LL);
  int refused = 0;
  for (const ItemSheet& s : kItemSheets) {
    for (int i = 0; i < s.images; ++i) {
      // Images 54 to 57 are four items and 64 to 72 are nine, which gives the 13 refusals counted
      // below. The comparison runs in both directions, so an item wrongly marked as unsellable
      // fails too.
      const bool expected = s.sheet == 127 && ((i >= 54 && i <= 57) || (i >= 64 && i <= 72));
      EXPECT_EQ(t.oPrice(s.sheet, i) == kNotForSale, expected) << s.sheet << "/" << i;
      refused += t.oPrice(s.sheet, i) == kNotForSale;
    }
  }
  EXPECT_EQ(refused, 13);
}

// Both tables are indexed by the image on sheet 113: pickaxes at 0 to 8, axes at 9 to 17, swords
// at 18 to 26. Tier 4 therefore reads pAxe[4] = 1000, pWeapon[13] = 2.25 and pWeapon[22] = 3.
TEST_F(ItemTablesFilled, ToolPowerAndWeaponDamagePerTier) {
  const double power[] = {2, 10, 100, 100, 1000, 1000, 10000, 100000, 1000000};
  const double axe[] = {1, 1.25, 1.5, 1.75, 2.25, 3, 5, 10, 15};
  const double sword[] = {1.25, 1.5, 2, 2.25, 3, 5, 10, 15, 30};
  for (int tier = 0; tier < kTierCount; ++tier) {
    EXPECT_EQ(t.pAxe[tier], power[tier]) << tier;
    EXPECT_EQ(t.pWeapon[9 + tier], axe[tier]) << tier;
    EXPECT_EQ(t.pWeapon[18 + tier], sword[tier]) << tier;
    EXPECT_EQ(t.pWeapon[tier], 0) << "pickaxes have no melee value";
    EXPECT_EQ(t.pAxe[9 + tier], 0) << "axes do not mine";
  }
  EXPECT_EQ(t.pAxe[kBareHand], 1);
  EXPECT_EQ(t.pWeapon[kBareHand], 0.5);
  // Images 27 and 28 are the Bow and the Crossbow, which have no weapon value of their own.
  EXPECT_EQ(t.pWeapon[27], 0);
  EXPECT_EQ(t.pWeapon[28], 0);
}

TEST_F(ItemTablesFilled, ArrowDamage) {
  const double damage[] = {0.5, 1, 1.5, 1.75, 2, 2.25, 3, 7.5, 15, 30, 40};
  for (int k = 0; k < 11; ++k) EXPECT_EQ(t.pArrow[k], damage[k]) << k;
}

TEST_F(ItemTablesFilled, ArmourValuesSitAtTheirPartImages) {
  // One row per armour part, one column per tier.
  const double value[4][9] = {{1, 2, 3, 4, 5, 7, 10, 15, 20},
                              {2, 3, 4, 5, 10, 14, 20, 25, 39.6},
                              {1, 2, 4, 5, 7, 10, 14, 20, 25},
                              {1, 2, 3, 4, 5, 6, 10, 12, 15}};
  for (int part = 0; part < kArmorParts; ++part) {
    for (int image = 0; image < 36; ++image) {
      // Image 17 belongs to part 1 and 17 % 9 = 8, so only table 1 holds a value there, 39.6, and
      // the other three tables read 0.
      const double expected = ArmorPart(image) == part ? value[part][image % 9] : 0.0;
      EXPECT_EQ(t.armorTable(part)[image], expected) << part << "/" << image;
      // The lite tables place the images of sheet 117 after a block of 36 zeros: image 17 is found
      // at index 53.
      EXPECT_EQ(t.armorLiteTable(part)[image + 36], expected) << part << "/" << image;
      EXPECT_EQ(t.armorLiteTable(part)[image], 0) << part << "/" << image;
    }
  }
  // Compares addresses: the accessor must hand out the field itself and not a copy.
  EXPECT_EQ(&t.armorTable(2), &t.pArmor2);
  EXPECT_EQ(&t.armorLiteTable(3), &t.pArmorL3);
}

TEST_F(ItemTablesFilled, BestArmourSetGives99Point6) {
  // The last image of each part: 20 + 39.6 + 25 + 15 = 99.6. The lite set below uses the same four
  // images shifted by 36.
  EXPECT_DOUBLE_EQ(t.pArmor0[8] + t.pArmor1[17] + t.pArmor2[26] + t.pArmor3[35], 99.6);
  EXPECT_DOUBLE_EQ(t.pArmorL0[44] + t.pArmorL1[53] + t.pArmorL2[62] + t.pArmorL3[71], 99.6);
}

// Reads just past the end, far past it and below zero must all give 0, and an unknown part number
// must give a table that reads 0.
TEST_F(ItemTablesFilled, OutOfRangeBalanceReadsZero) {
  EXPECT_EQ(t.pArrow[11], 0);
  EXPECT_EQ(t.pArrow[-1], 0);
  EXPECT_EQ(t.pWeapon[101], 0);
  EXPECT_EQ(t.pAxe[-5], 0);
  EXPECT_EQ(t.pArmor3[36], 0);
  EXPECT_EQ(t.pArmorL0[72], 0);
  EXPECT_EQ(t.armorTable(4)[0], 0);
  EXPECT_EQ(t.armorLiteTable(-1)[36], 0);
}

TEST(ItemTables, UnfilledTablesReadZero) {
  // The menu fills names and prices only; its balance tables stay empty.
  ItemTables menu;
  SetNames(menu);
  SetPrices(menu);
  EXPECT_EQ(menu.pWeapon[kBareHand], 0);
  EXPECT_EQ(menu.pArmor1[17], 0);
  EXPECT_EQ(menu.oName(127, 9), "Gold Coin");
}

TEST_F(ItemTablesFilled, RefillRestoresEveryEntry) {
  t.oName.set(126, 0, "changed");
  t.oPrice.set(127, 54, 5);
  // Entry 0 is a pickaxe, whose proper value is 0. SetBalance must therefore bring back zeros as
  // well, not just write the non-zero entries.
  t.pWeapon.set(0, 99);
  t.pArmorL2.set(0, 7);
  SetNames(t);
  SetPrices(t);
  SetBalance(t);
  EXPECT_EQ(t.oName(126, 0), "Grass");
  EXPECT_EQ(t.oPrice(127, 54), kNotForSale);
  EXPECT_EQ(t.pWeapon[0], 0);
  EXPECT_EQ(t.pArmorL2[0], 0);
}

// In UTF-8 the lead bytes 0xD0 and 0xD1 cover the Russian alphabet. The loop variable is unsigned
// because a signed char would be negative here and never equal 0xD0.
bool HasCyrillic(const std::string& s) {
  for (unsigned char c : s) {
    if (c == 0xD0 || c == 0xD1) return true;
  }
  return false;
}

bool IsAscii(const std::string& s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

struct ItemTablesRumours : ::testing::Test {
  // SetNPCText writes into the global state, which would otherwise carry over into later tests.
  void TearDown() override { global.reset(); }
};

TEST_F(ItemTablesRumours, RussianOnlyForRu) {
  const struct {
    const char* language;
    bool russian;
  } cases[] = {{"ru", true}, {"en", false}, {"de", false}, {"", false}, {"rus", false}};
  // Only the exact code "ru" selects Russian; "rus" and an empty string fall back to English.
  for (const auto& c : cases) {
    SetNPCText(c.language);
    for (int k = 0; k < kRumourCount; ++k) {
      const std::string& text = global.npcText[static_cast<std::size_t>(k)];
      EXPECT_EQ(text, RumourText(k, c.russian)) << c.language << " " << k;
      EXPECT_EQ(HasCyrillic(text), c.russian) << c.language << " " << k;
      if (!c.russian) {
        EXPECT_TRUE(IsAscii(text)) << k;
      }
    }
  }
}

TEST_F(ItemTablesRumours, TextsAreDistinctMultiLineStories) {
  for (bool russian : {false, true}) {
    for (int k = 0; k < kRumourCount; ++k) {
      const std::string_view text = RumourText(k, russian);
      EXPECT_NE(text.find('#'), std::string_view::npos) << k;
      // A CR LF followed by '#' means that at least one further line starts with the marker.
      EXPECT_NE(text.find("\r\n#"), std::string_view::npos) << k;
      // Comparing with the earlier texts only is enough to cover each pair once.
      for (int j = 0; j < k; ++j) EXPECT_NE(text, RumourText(j, russian)) << j << " " << k;
    }
    EXPECT_EQ(RumourText(kRumourCount, russian), "");
    EXPECT_EQ(RumourText(-1, russian), "");
  }
}

}  // namespace
