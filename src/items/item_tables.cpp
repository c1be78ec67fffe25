/*
 * Turns the constant arrays below into the lookup tables of an ItemTables object. Names and prices
 * are each assembled once, on the first call of their setter, and then copied into the object
 * passed in; the balance values are written straight into it. The tiered sheets share one
 * numbering, image = run * kTierCount + tier, so the column order of the arrays is what ties a
 * name, a price and a strength to the same piece. The three setters touch separate tables and may
 * be called in any order.
 */
#include "items/item_tables.h"

#include <iterator>

#include "world/block_kinds.h"

namespace {

// The position is the tier number that the power, damage and armour arrays also use. Tier 2 is
// Iron, so the Iron pickaxe, axe and sword are weapon images 2, 11 and 20.
constexpr const char* kTierWords[kTierCount] = {"Wood",  "Stone", "Iron",    "Gold",    "Lapis",
                                                "Emerald", "Ruby", "Diamond", "Obsidian"};
constexpr const char* kAnimalKinds[kTierCount] = {"Cow", "Skeleton", "Feather", "Wool",    "Wolf",
                                                  "Fox", "Tiger",    "Deer",    "Elephant"};
constexpr const char* kArmorPartWords[kArmorParts] = {"Helmet", "Body", "Pants", "Boots"};
constexpr const char* kToolWords[3] = {"Pickaxe", "Axe", "Sword"};  // sheet 113 images 0-26 in runs of nine

// The position is the image number, so a new name belongs at the end: one put in the middle would
// move the later names to the wrong pictures. The assertion below catches a changed count but not
// two swapped entries.
constexpr const char* kItemNames[] = {
    "Stick",         "Iron Ingot",    "Gold Ingot",     "Lapis Stone",   "Emerald Stone", "Ruby Stone",
    "Diamond Stone", "Coal",          "Obsidian Stone", "Gold Coin",     "String",        "Crab Eye",
    "Bone",          "Bone Meal",     "Meal Yeallow",   "Meal Blue",     "Meal Green",    "Meal Red",
    "Meal Lite Blue", "Meal Black",   "Meal Violet",    "Bucket",        "Raw Beef",      "Fried Beef",
    "Raw Pork",      "Fried Pork",    "Cow Leather",    "Raw wool",      "White Leather", "Shears",
    "Feather",       "Paper",         "Book",           "Wood Bowl",     "Tasty Beef",    "Tasty Pork",
    "Wheat",         "Egg",           "Spawn Cow",      "Spawn Sheep",   "Spawn Pig",     "Spawn Chicken",
    "Spawn Fox",     "Spawn Horse",   "Spawn Bear",     "Spawn Wolf",    "Spawn Spider",  "Spawn Knight",
    "Spawn King",    "Spawn Skeleton", "Fox Tail",      "Bear Paw",      "Horseshoe",     "Magma Ball",
    "Golem soul",    "Yeti soul",     "Witch soul",     "Forester soul", "Fire match",    "Bucket Water",
    "Elephant Tusk", "Elephant Leather", "Tiger Leather", "Deer Horn",   "Phantom Soul",  "Phantom Bear",
    "Froster Ring",  "Dragon Fire",   "Crown King",     "Staff Dragon",  "Amulet Dragon", "Book Hell",
    "Levitation Boots",
};
static_assert(std::size(kItemNames) == 73);

// Names that do not follow the word-and-tier rule of their sheet.
struct NamedItem {
  int sheet;
  int image;
  const char* name;
};
constexpr NamedItem kOwnNames[] = {
    {kSheetWeapons, 27, "Bow"},        {kSheetWeapons, 28, "Crossbow"},
    {kSheetArrows, 9, "Arrow Magma"},  {kSheetArrows, 10, "Arrow Heaven"},
    {kSheetArmorLite, 0, "Cow cap"},   {kSheetArmorLite, 1, "Bones cap"},
};

constexpr std::int64_t N = kNotForSale;

// Indexed by block image, not by block kind; BuildNames goes through block_image to reach the same
// numbering. Image 43, for example, sells for 20.
constexpr std::int64_t kBlockPrices[] = {
    0, 1, 2, 3, 5, 6, 8, 9, 1, 12, 1, 1, 1, 1, 0, 0,              // 0-15
    1, 1, 1, 2, 2, 2, 3, 3, 2, 20, 1, 1, 1, 1, 1, 1,              // 16-31
    2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 5, 20, 10, 10, 5, 6,            // 32-47
    6, 5, 3, 3, 3, 3, 3, 3, 3, 200, 1000, 500, 600, 800, 15, 30,  // 48-63
};
static_assert(std::size(kBlockPrices) == 64);

// The entries marked N exceed the 32-bit range, which is why prices are 64-bit throughout. An N is
// not the same as a 0: only N equals kNotForSale.
constexpr std::int64_t kItemPrices[] = {
    1, 3, 4, 6, 7, 8, 10, 1, 15, 1, 1, 10, 1, 2, 2, 2, 2, 2, 2, 2, 2,  // 0-20
    1, 3, 4, 2, 3, 5, 2, 3, 4, 1, 1, 2, 1, 7, 6, 1, 1,                 // 21-37
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5, 10, 7, 14,                  // 38-53
    N, N, N, N, 1, 1, 25, 20, 15, 5, N, N, N, N, N, N, N, N, N,        // 54-72
};
static_assert(std::size(kItemPrices) == 73);

constexpr std::int64_t kWeaponPrices[] = {
    3,  4,  5,  6,  10, 14, 20, 45,  62,   // pickaxes
    6,  7,  11, 12, 15, 17, 30, 65,  71,   // axes
    10, 15, 20, 30, 40, 55, 68, 148, 298,  // swords
    20, 50,                                // bow, crossbow
};
static_assert(std::size(kWeaponPrices) == 29);

constexpr std::int64_t kArrowPrices[] = {1, 1, 2, 2, 2, 2, 3, 4, 8, 21, 28};
static_assert(std::size(kArrowPrices) == 11);

constexpr std::int64_t kArmorPrices[] = {
    3,  5,  7,  9,  15, 25, 35, 58,  99,   // helmets
    10, 15, 25, 35, 55, 75, 85, 120, 285,  // bodies
    7,  8,  10, 11, 15, 20, 35, 58,  140,  // pants
    3,  4,  5,  6,  8,  9,  12, 25,  65,   // boots
};
static_assert(std::size(kArmorPrices) == 36);

constexpr std::int64_t kArmorLitePrices[] = {
    3,  5,  7,  9,  12, 18, 28, 38,  55,   // helmets
    10, 15, 20, 30, 45, 60, 70, 100, 185,  // bodies
    7,  8,  10, 11, 14, 18, 25, 38,  100,  // pants
    3,  4,  5,  6,  8,  9,  11, 18,  40,   // boots
};
static_assert(std::size(kArmorLitePrices) == 36);

struct SheetPrices {
  int sheet;
  const std::int64_t* prices;
  int count;
};
// The pointer loses the array's length, so each count has to agree with the assertion under its
// array. Too large a count would read past the end, and too small a one would leave the last items
// at price 0.
constexpr SheetPrices kPrices[] = {
    {kSheetBlocks, kBlockPrices, 64},          {kSheetItems, kItemPrices, 73},
    {kSheetWeapons, kWeaponPrices, 29},        {kSheetArrows, kArrowPrices, 11},
    {kSheetArmor, kArmorPrices, 36},           {kSheetArmorLite, kArmorLitePrices, 36},
};

// Not every tier is a step up: tiers 2 and 3 both give 100, and tiers 4 and 5 both give 1000.
constexpr double kPickaxePower[kTierCount] = {2, 10, 100, 100, 1000, 1000, 10000, 100000, 1000000};
constexpr double kHandPower = 1;
constexpr double kAxeDamage[kTierCount] = {1, 1.25, 1.5, 1.75, 2.25, 3, 5, 10, 15};
constexpr double kSwordDamage[kTierCount] = {1.25, 1.5, 2, 2.25, 3, 5, 10, 15, 30};
constexpr double kHandDamage = 0.5;
constexpr double kArrowDamage[] = {0.5, 1, 1.5, 1.75, 2, 2.25, 3, 7.5, 15, 30, 40};
static_assert(std::size(kArrowDamage) == 11);
// Armour value by part and tier; an animal armour kind is worth the material tier of the same index.
constexpr double kArmorValue[kArmorParts][kTierCount] = {
    {1, 2, 3, 4, 5, 7, 10, 15, 20},       // helmet
    {2, 3, 4, 5, 10, 14, 20, 25, 39.6},   // body
    {1, 2, 4, 5, 7, 10, 14, 20, 25},      // pants
    {1, 2, 3, 4, 5, 6, 10, 12, 15},       // boots
};
constexpr int kArmorLiteOffset = 36;  // animal armour sits at image + 36 in its tables

ItemTable<std::string> BuildNames() {
  ItemTable<std::string> t;
  // The blocks are named by the table of block kinds.
  for (int kind = 1; kind <= kMaxBlockKind; ++kind)
    t.set(kSheetBlocks, block_image(kind), std::string(block_kind(kind).name));
  for (int i = 0; i < 73; ++i) t.set(kSheetItems, i, kItemNames[i]);
  for (int tier = 0; tier < kTierCount; ++tier) {
    const std::string suffix = std::string(" ") + kTierWords[tier];
    // Runs 0, 1 and 2 are pickaxes, axes and swords: run 2 with tier 7 gives image 25, Sword
    // Diamond.
    for (int run = 0; run < 3; ++run) t.set(kSheetWeapons, run * kTierCount + tier, kToolWords[run] + suffix);
    t.set(kSheetArrows, tier, "Arrow" + suffix);
    for (int part = 0; part < kArmorParts; ++part) {
      t.set(kSheetArmor, part * kTierCount + tier, kArmorPartWords[part] + suffix);
      t.set(kSheetArmorLite, part * kTierCount + tier,
            std::string(kArmorPartWords[part]) + " " + kAnimalKinds[tier]);
    }
  }
  // Has to follow the tier loop, because a later write wins: the loop has already named the two
  // caps Helmet Cow and Helmet Skeleton. The bow, crossbow and last two arrows lie past the tier
  // runs and get their only name here.
  for (const NamedItem& n : kOwnNames) t.set(n.sheet, n.image, n.name);
  return t;
}

ItemTable<std::int64_t> BuildPrices() {
  ItemTable<std::int64_t> t;
  for (const SheetPrices& s : kPrices) {
    for (int i = 0; i < s.count; ++i) t.set(s.sheet, i, s.prices[i]);
  }
  return t;
}

}  // namespace

// The range is tested before the array is indexed, so a bad part never reaches it. kNone is static
// because the returned reference has to outlive the call; for a valid part the reference lasts as
// long as the ItemTables object.
const BalanceTable<36>& ItemTables::armorTable(int part) const {
  static const BalanceTable<36> kNone;
  const BalanceTable<36>* tables[kArmorParts] = {&pArmor0, &pArmor1, &pArmor2, &pArmor3};
  return part >= 0 && part < kArmorParts ? *tables[part] : kNone;
}

const BalanceTable<72>& ItemTables::armorLiteTable(int part) const {
  static const BalanceTable<72> kNone;
  const BalanceTable<72>* tables[kArmorParts] = {&pArmorL0, &pArmorL1, &pArmorL2, &pArmorL3};
  return part >= 0 && part < kArmorParts ? *tables[part] : kNone;
}

void SetNames(ItemTables& self) {
  static const ItemTable<std::string> kNames = BuildNames();
  self.oName = kNames;
}

void SetPrices(ItemTables& self) {
  static const ItemTable<std::int64_t> kAllPrices = BuildPrices();
  self.oPrice = kAllPrices;
}

// Clears each table before filling it, so the gaps read 0 whatever was there before. In pWeapon
// those gaps include the pickaxe images 0-8 and the bow and crossbow at 27 and 28.
void SetBalance(ItemTables& self) {
  self.pAxe = {};
  self.pWeapon = {};
  self.pArrow = {};
  for (int tier = 0; tier < kTierCount; ++tier) {
    self.pAxe.set(tier, kPickaxePower[tier]);
    self.pWeapon.set(kTierCount + tier, kAxeDamage[tier]);
    self.pWeapon.set(2 * kTierCount + tier, kSwordDamage[tier]);
  }
  self.pAxe.set(kBareHand, kHandPower);
  self.pWeapon.set(kBareHand, kHandDamage);
  for (long i = 0; i < static_cast<long>(std::size(kArrowDamage)); ++i) self.pArrow.set(i, kArrowDamage[i]);

  BalanceTable<36>* armor[kArmorParts] = {&self.pArmor0, &self.pArmor1, &self.pArmor2, &self.pArmor3};
  BalanceTable<72>* lite[kArmorParts] = {&self.pArmorL0, &self.pArmorL1, &self.pArmorL2, &self.pArmorL3};
  for (int part = 0; part < kArmorParts; ++part) {
    *armor[part] = {};
    *lite[part] = {};
    for (int tier = 0; tier < kTierCount; ++tier) {
      // Each part's table is indexed by the full image number, not by the tier. Boots of tier 3
      // have image 30 and are worth 4; the animal boots of the same column land at 66 with the
      // same 4. The highest index, 35 + 36 = 71, just fits the 72 entries.
      const int image = part * kTierCount + tier;
      armor[part]->set(image, kArmorValue[part][tier]);
      lite[part]->set(image + kArmorLiteOffset, kArmorValue[part][tier]);
    }
  }
}
