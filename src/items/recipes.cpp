/*
 * Holds the recipes of every crafting place and the positions of their slots, all worked out at
 * compile time. A recipe is found by its pair of row and slot number, never by its position in the
 * array, and a place carries the same pair, so the two lists meet only through these numbers. They
 * need not match one to one: workbench recipe 7 and pocket recipes 6 and 7 have no place. The
 * helpers at the top exist to keep the tables short and to derive keys and products from a single
 * number.
 */
#include "items/recipes.h"

#include <algorithm>

#include "items/item_ref.h"

namespace {

// A sheet and an image without a count. Multiplying by a count makes the stack that recipes are
// built from.
struct Item {
  int spr, img;
};
// Lets a table line read as a quantity: 6 * kPlanks becomes a stack of six of block image 19. The
// count must stand on the left, as no operator takes it on the right.
constexpr ItemStack operator*(ItemCount n, Item it) { return {it.spr, it.img, n}; }

// One helper per sheet, since the same number means different things on different sheets: block(7)
// is the Diamond block, item(7) is Coal and weapon(7) is the Diamond pickaxe.
constexpr Item block(int i) { return {kSheetBlocks, i}; }
constexpr Item item(int i) { return {kSheetItems, i}; }
constexpr Item weapon(int i) { return {kSheetWeapons, i}; }
constexpr Item arrow(int i) { return {kSheetArrows, i}; }
constexpr Item armor(int i) { return {kSheetArmor, i}; }
constexpr Item armor_lite(int i) { return {kSheetArmorLite, i}; }

// Blocks.
constexpr Item kStone = block(1), kIron = block(2), kGold = block(3), kLapis = block(4), kEmerald = block(5),
               kRuby = block(6), kDiamond = block(7), kObsidian = block(9), kSand = block(10), kGlass = block(11),
               kCobweb = block(12), kWood = block(18), kPlanks = block(19), kStickWall = block(20),
               kBlackPlanks = block(22), kPlanksWall = block(24), kBookshelf = block(25), kChest = block(41),
               kFence = block(42), kTrap = block(43), kWoodTable = block(44), kWoodChair = block(45), kBed = block(46),
               kDoor = block(47), kCraftingTable = block(48), kFurnace = block(49), kWool = block(50),
               kEdgePortal = block(58), kPortal = block(59), kWinterPortal = block(60), kMagicBench = block(61),
               kDustHeaven = block(62), kDustHell = block(63);
// Materials, food and the rest of sheet 127.
constexpr Item kStick = item(0), kIronIngot = item(1), kGoldIngot = item(2), kLapisStone = item(3),
               kEmeraldStone = item(4), kRubyStone = item(5), kDiamondStone = item(6), kCoal = item(7),
               kObsidianStone = item(8), kGoldCoin = item(9), kString = item(10), kCrabEye = item(11), kBone = item(12),
               kBoneMeal = item(13), kBucket = item(21), kRawBeef = item(22), kFriedBeef = item(23),
               kRawPork = item(24), kFriedPork = item(25), kCowLeather = item(26), kRawWool = item(27),
               kWhiteLeather = item(28), kShears = item(29), kFeather = item(30), kPaper = item(31), kBook = item(32),
               kWoodBowl = item(33), kTastyBeef = item(34), kTastyPork = item(35), kEgg = item(37), kFoxTail = item(50),
               kBearPaw = item(51), kHorseshoe = item(52), kMagmaBall = item(53), kGolemSoul = item(kImgGolemSoul),
               kYetiSoul = item(kImgYetiSoul), kWitchSoul = item(kImgWitchSoul), kForesterSoul = item(kImgForesterSoul), kElephantTusk = item(60),
               kElephantLeather = item(61), kTigerLeather = item(62), kDeerHorn = item(63), kPhantomSoul = item(64),
               kPhantomBear = item(65), kCrownKing = item(68), kStaffDragon = item(69), kAmuletDragon = item(70),
               kBookHell = item(71);
// The meals 127/14 to 127/20, Meal Yeallow first.
constexpr Item meal(int k) { return item(14 + k); }
// The tier material of tiers Wood to Obsidian.
constexpr Item kTier[kTierCount] = {kPlanks,       kStone,     kIronIngot,    kGoldIngot,    kLapisStone,
                                    kEmeraldStone, kRubyStone, kDiamondStone, kObsidianStone};
// Tiers 0 and 1 use the blocks Planks and Stone directly. From tier 2 on it is the item, not the
// ore block: M(2) is an Iron Ingot, which oven slot 0 makes from block image 2. Oven slots 0 to 6
// supply the materials of tiers 2 to 8 in that order.
constexpr Item M(int tier) { return kTier[tier]; }

// The product comes first in the call, as a table line is read, but last in the stored recipe.
// Inputs are filled from the front and the unused ones stay empty stacks, so a recipe has one to
// four inputs.
constexpr KeyedRecipe at(int row, int slot, ItemStack out, ItemStack a, ItemStack b = {}, ItemStack c = {},
                         ItemStack d = {}) {
  return {row, slot, {{a, b, c, d}, out}};
}
// For tables with a single row. The key is written out in each line, so lines may be reordered
// freely, but two lines must not share a number: the lookup would only find the first.
constexpr KeyedRecipe slot(int n, ItemStack out, ItemStack a, ItemStack b = {}, ItemStack c = {}, ItemStack d = {}) {
  return at(0, n, out, a, b, c, d);
}
// Tools-and-weapons rows key by the product's image; every piece is made one at a time.
constexpr KeyedRecipe tool(int row, int image, ItemStack a, ItemStack b = {}, ItemStack c = {}, ItemStack d = {}) {
  // The image serves twice, as the key and as the product, so the two cannot drift apart. Arrows
  // have their own sheet and count from 0 again; the row is what keeps arrow 3 apart from pickaxe
  // 3.
  return at(row, image, 1 * (row == kRowArrows ? arrow(image) : weapon(image)), a, b, c, d);
}
constexpr KeyedRecipe pickaxe(int t, ItemStack a, ItemStack b = {}, ItemStack c = {}, ItemStack d = {}) {
  return tool(kRowPickaxes, t, a, b, c, d);
}
// Axes follow the nine pickaxes on the sheet: axe(7) has key and image 9 + 7 = 16.
constexpr KeyedRecipe axe(int t, ItemStack a, ItemStack b = {}, ItemStack c = {}, ItemStack d = {}) {
  return tool(kRowAxes, kTierCount + t, a, b, c, d);
}
// Swords come third: sword(7) has key and image 18 + 7 = 25.
constexpr KeyedRecipe sword(int t, ItemStack a, ItemStack b = {}, ItemStack c = {}, ItemStack d = {}) {
  return tool(kRowSwords, 2 * kTierCount + t, a, b, c, d);
}
// Armour keys by slot: 116/(part * 9 + tier) below kAnimalArmorFirst, 117/(part * 9 + kind) above.
constexpr KeyedRecipe piece(int part, int tier, ItemStack a, ItemStack b = {}, ItemStack c = {}, ItemStack d = {}) {
  // Boots of tier 8 give 3 * 9 + 8 = 35, the last key before the animal armour.
  const int image = part * kTierCount + tier;
  return slot(image, 1 * armor(image), a, b, c, d);
}
constexpr KeyedRecipe animal(int part, int kind, ItemStack a, ItemStack b = {}, ItemStack c = {}, ItemStack d = {}) {
  // The product's image counts from 0 on its own sheet while the key continues after the material
  // armour. Body of kind 7 is image 16, and its key is 36 + 16 = 52.
  const int image = part * kTierCount + kind;
  return slot(kAnimalArmorFirst + image, 1 * armor_lite(image), a, b, c, d);
}
// The values 0 to 3 are multiplied by kTierCount to find a piece, so their order has to follow the
// runs on the armour sheets. It is a plain enum because the helpers take an int.
enum Part { kHelmet, kBody, kPants, kBoots };

// Some products can also be made at the workbench, where the terms may differ: one Planks gives 2
// sticks here and 4 there, while the Wood pickaxe and axe cost the same in both places.
constexpr KeyedRecipe kPocket[] = {
    slot(0, 1 * kCraftingTable, 6 * kPlanks),
    slot(1, 1 * kFurnace, 8 * kStone),
    slot(2, 2 * kPlanks, 1 * kWood),
    slot(3, 2 * kStick, 1 * kPlanks),
    slot(4, 1 * weapon(0), 2 * kPlanks, 2 * kStick),
    slot(5, 1 * weapon(9), 4 * kPlanks, 4 * kStick),
    slot(6, 1 * kDoor, 4 * kEmeraldStone, 30 * kGoldCoin, 1 * kBook),
    slot(7, 1 * kPhantomBear, 1 * kPhantomSoul, 4 * kBearPaw),
    slot(8, 1 * kMagicBench, 4 * kEmeraldStone, 30 * kGoldCoin, 1 * kBook),
};

// Two runs depend on each other. Slots 17 to 23 make meal k, with k = slot - 17, and slots 26 to
// 32 turn that meal and one Wool into two of block 51 + k. For k = 2, one Bone gives 3 Bone Meal,
// each of these with an Emerald Stone gives 3 meals, and each meal dyes wool. The same product may
// appear under two keys, as the Bookshelf does in 7 and 37.
constexpr KeyedRecipe kWorkbench[] = {
    slot(0, 2 * kPlanks, 1 * kWood),
    slot(1, 4 * kStick, 1 * kPlanks),
    slot(2, 1 * kStickWall, 1 * kPlanks, 2 * kStick),
    slot(3, 1 * block(21), 1 * kPlanks),  // Wood Wall
    slot(4, 1 * kBlackPlanks, 1 * kPlanks),
    slot(5, 1 * block(23), 3 * kPlanks),  // Modern Planks
    slot(6, 1 * kPlanksWall, 2 * kPlanks),
    slot(7, 1 * kBookshelf, 4 * kPlanks),
    slot(8, 1 * block(32), 1 * kStone),                                 // Crack Stone
    slot(9, 1 * block(33), 2 * kStone),                                 // House Stone
    slot(10, 1 * block(34), 1 * kStone),                                // Stone Bricks
    slot(11, 1 * block(35), 1 * kStone),                                // Moss Stone
    slot(12, 1 * block(36), 1 * kStone, 1 * kBlackPlanks, 6 * kStick),  // Lamp
    slot(13, 1 * block(37), 1 * kStone, 1 * kBlackPlanks),              // Single Stone
    slot(14, 1 * block(38), 1 * kStone, 1 * kIronIngot),                // Fireplace
    slot(15, 1 * block(39), 2 * kStone),                                // Fireplace Stone
    slot(16, 3 * kBoneMeal, 1 * kBone),
    slot(17, 3 * meal(0), 1 * kBoneMeal, 1 * kGoldIngot),
    slot(18, 3 * meal(1), 1 * kBoneMeal, 1 * kLapisStone),
    slot(19, 3 * meal(2), 1 * kBoneMeal, 1 * kEmeraldStone),
    slot(20, 3 * meal(3), 1 * kBoneMeal, 1 * kRubyStone),
    slot(21, 3 * meal(4), 1 * kBoneMeal, 1 * kDiamondStone),
    slot(22, 3 * meal(5), 1 * kBoneMeal, 1 * kCoal),
    slot(23, 3 * meal(6), 1 * kBoneMeal, 1 * kObsidianStone),
    slot(24, 4 * kBucket, 1 * kIronIngot, 2 * kStick),
    slot(25, 2 * kWool, 1 * kRawWool),
    // The coloured wools 126/51 to 126/57, each from the meal of its colour.
    slot(26, 2 * block(51), 1 * kWool, 1 * meal(0)),
    slot(27, 2 * block(52), 1 * kWool, 1 * meal(1)),
    slot(28, 2 * block(53), 1 * kWool, 1 * meal(2)),
    slot(29, 2 * block(54), 1 * kWool, 1 * meal(3)),
    slot(30, 2 * block(55), 1 * kWool, 1 * meal(4)),
    slot(31, 2 * block(56), 1 * kWool, 1 * meal(5)),
    slot(32, 2 * block(57), 1 * kWool, 1 * meal(6)),
    slot(33, 4 * kString, 1 * kCobweb),
    slot(34, 1 * kShears, 2 * kIronIngot, 2 * kStick),
    slot(35, 5 * kPaper, 1 * kWhiteLeather, 1 * kBoneMeal),
    slot(36, 1 * kBook, 5 * kPaper, 1 * kFeather, 1 * kCowLeather, 4 * kString),
    slot(37, 1 * kBookshelf, 3 * kBook, 6 * kPlanks),
    slot(38, 1 * kWoodTable, 1 * kWood, 1 * kPlanks, 1 * kIronIngot),
    slot(39, 1 * kWoodChair, 2 * kPlanksWall),
    slot(40, 1 * kBed, 3 * kPlanks, 3 * kWool),
    slot(41, 4 * kWoodBowl, 1 * kPlanks),
    slot(42, 1 * kFence, 4 * kPlanks, 2 * kStick),
    slot(43, 1 * item(58), 1 * kStick, 1 * kCoal),  // Fire match
    slot(44, 1 * kTrap, 1 * kPlanks, 1 * kHorseshoe),
    slot(45, 1 * kDoor, 6 * kPlanks),
    slot(46, 1 * kChest, 6 * kPlanks),
};

// Raw numbers inside weapon() and arrow() are sheet images, not tiers. Tier 7 tools ask for one
// tool of the tier below and tier 8 tools for two, so weapon(15) in axe(7) is axe tier 6. Costs
// therefore add up through the chain: pickaxe(8) takes two Diamond pickaxes, which took 24 Diamond
// Stones and two Ruby pickaxes, besides its own 10 Obsidian Stones. One arrow 9 likewise goes back
// to 6 sticks and 6 Diamond Stones through arrows 8, 7 and 0.
constexpr KeyedRecipe kWeapons[] = {
    pickaxe(0, 2 * M(0), 2 * kStick),
    pickaxe(1, 2 * M(1), 2 * kStick),
    pickaxe(2, 4 * M(2), 4 * kStick),
    pickaxe(3, 5 * M(3), 4 * kStick),
    pickaxe(4, 7 * M(4), 6 * kStick),
    pickaxe(5, 8 * M(5), 8 * kStick),
    pickaxe(6, 10 * M(6), 2 * kBlackPlanks, 4 * kStick),
    pickaxe(7, 1 * weapon(6), 12 * M(7), 4 * kStick, 3 * kString),
    pickaxe(8, 2 * weapon(7), 10 * M(8), 12 * kStick, 10 * kCrabEye),
    axe(0, 4 * M(0), 4 * kStick),
    axe(1, 4 * M(1), 8 * kStick),
    axe(2, 8 * M(2), 12 * kStick),
    axe(3, 15 * M(3), 14 * kStick),
    axe(4, 17 * M(4), 20 * kStick),
    axe(5, 18 * M(5), 8 * kStick),
    axe(6, 25 * M(6), 1 * kBookshelf, 5 * kStick),
    axe(7, 1 * weapon(15), 12 * M(7), 20 * kStick, 3 * kString),
    axe(8, 2 * weapon(16), 48 * M(8), 41 * kStick, 30 * kCrabEye),
    sword(0, 8 * M(0), 6 * kStick),
    sword(1, 12 * M(1), 7 * kStick),
    sword(2, 14 * M(2), 8 * kStick),
    sword(3, 18 * M(3), 10 * kStick),
    sword(4, 22 * M(4), 13 * kStick),
    sword(5, 26 * M(5), 15 * kStick),
    sword(6, 30 * M(6), 2 * kStickWall, 10 * kStick),
    sword(7, 1 * weapon(24), 48 * M(7), 20 * kStick, 30 * kString),
    sword(8, 2 * weapon(25), 99 * M(8), 99 * kStick, 99 * kCrabEye),
    tool(kRowBows, 27, 2 * kBlackPlanks, 2 * kStick, 2 * kString),      // Bow
    tool(kRowBows, 28, 15 * kIronIngot, 20 * kStick, 1 * kCowLeather),  // Crossbow
    tool(kRowArrows, 0, 1 * kStick),
    tool(kRowArrows, 1, 1 * kStone, 1 * kStick),
    tool(kRowArrows, 2, 1 * M(2), 1 * arrow(0)),
    tool(kRowArrows, 3, 1 * M(3), 1 * arrow(0)),
    tool(kRowArrows, 4, 1 * M(4), 1 * arrow(0)),
    tool(kRowArrows, 5, 1 * M(5), 1 * arrow(0)),
    tool(kRowArrows, 6, 1 * M(6), 1 * arrow(0)),
    tool(kRowArrows, 7, 1 * M(7), 1 * arrow(0)),
    tool(kRowArrows, 8, 1 * kObsidianStone, 2 * arrow(7), 1 * kCrabEye),
    tool(kRowArrows, 9, 1 * kDustHell, 3 * arrow(8), 3 * kMagmaBall),   // Arrow Magma
    tool(kRowArrows, 10, 5 * kDustHeaven, 2 * arrow(7), 2 * item(18)),  // Arrow Heaven, Meal Lite Blue
};

// Material pieces fill keys 0 to 35 and animal pieces 36 to 71. Raw numbers in armor() are part *
// 9 + tier, and they name a finished piece of the same part that is used up as an input. Most
// pieces of the first three animal kinds below the helmet build on Wood (9, 18, 27), Deer builds
// on Gold (3, 12, 21, 30) and Elephant on Diamond (7, 16, 25, 34). When a tier moves, these
// numbers have to move with it.
constexpr KeyedRecipe kArmor[] = {
    piece(kHelmet, 0, 2 * M(0)),
    piece(kHelmet, 1, 2 * M(1)),
    piece(kHelmet, 2, 2 * M(2)),
    piece(kHelmet, 3, 2 * M(3), 1 * kGoldCoin),
    piece(kHelmet, 4, 2 * M(4)),
    piece(kHelmet, 5, 4 * M(5)),
    piece(kHelmet, 6, 6 * M(6)),
    piece(kHelmet, 7, 10 * M(7)),
    piece(kHelmet, 8, 3 * M(8), 1 * kCrabEye),
    piece(kBody, 0, 4 * M(0), 1 * kStickWall, 4 * kStick),
    piece(kBody, 1, 6 * M(1)),
    piece(kBody, 2, 6 * M(2), 4 * kStick),
    piece(kBody, 3, 6 * M(3), 10 * kStick),
    piece(kBody, 4, 10 * M(4), 10 * kStick, 2 * kString),
    piece(kBody, 5, 10 * M(5), 10 * kStick, 5 * kString),
    piece(kBody, 6, 15 * M(6), 20 * kStick, 5 * kString),
    piece(kBody, 7, 20 * M(7), 30 * kStick, 15 * kString),
    piece(kBody, 8, 10 * M(8), 50 * kStick, 35 * kString, 6 * kCrabEye),
    piece(kPants, 0, 2 * M(0), 6 * kStick),
    piece(kPants, 1, 4 * M(1), 3 * kStick),
    piece(kPants, 2, 4 * M(2), 4 * kStick),
    piece(kPants, 3, 4 * M(3), 4 * kStick),
    piece(kPants, 4, 6 * M(4), 10 * kStick, 2 * kString),
    piece(kPants, 5, 7 * M(5), 15 * kStick, 4 * kString),
    piece(kPants, 6, 10 * M(6), 20 * kStick, 8 * kString),
    piece(kPants, 7, 12 * M(7), 10 * kStick, 14 * kString),
    piece(kPants, 8, 8 * M(8), 34 * kStick, 25 * kString, 4 * kCrabEye),
    piece(kBoots, 0, 1 * M(0), 2 * kStick),
    piece(kBoots, 1, 2 * M(1), 2 * kStick),
    piece(kBoots, 2, 2 * M(2), 2 * kStick),
    piece(kBoots, 3, 4 * M(3), 2 * kStick),
    piece(kBoots, 4, 6 * M(4), 8 * kStick, 2 * kString),
    piece(kBoots, 5, 6 * M(5), 10 * kStick, 2 * kString),
    piece(kBoots, 6, 8 * M(6), 14 * kStick, 4 * kString),
    piece(kBoots, 7, 10 * M(7), 16 * kStick, 6 * kString),
    piece(kBoots, 8, 2 * armor(34), 4 * M(8), 8 * kString, 2 * kCrabEye),
    // Animal armour: Cow, Skeleton, Feather, Wool, Wolf, Fox, Tiger, Deer, Elephant.
    animal(kHelmet, 0, 1 * kCowLeather),
    animal(kHelmet, 1, 2 * kBone),
    animal(kHelmet, 2, 3 * kFeather),
    animal(kHelmet, 3, 3 * kRawWool),
    animal(kHelmet, 4, 1 * kWhiteLeather),
    animal(kHelmet, 5, 2 * kFoxTail),
    animal(kHelmet, 6, 1 * kTigerLeather),
    animal(kHelmet, 7, 2 * kDeerHorn, 1 * armor(3)),
    animal(kHelmet, 8, 2 * kElephantLeather, 1 * kElephantTusk, 1 * armor(7)),
    animal(kBody, 0, 1 * kCowLeather, 1 * armor(9)),
    animal(kBody, 1, 2 * kBone, 1 * armor(9)),
    animal(kBody, 2, 4 * kFeather, 1 * armor(9)),
    animal(kBody, 3, 6 * kRawWool),
    animal(kBody, 4, 4 * kWhiteLeather),
    animal(kBody, 5, 6 * kFoxTail),
    animal(kBody, 6, 4 * kTigerLeather),
    animal(kBody, 7, 2 * kDeerHorn, 1 * armor(12)),
    animal(kBody, 8, 6 * kElephantLeather, 2 * kElephantTusk, 1 * armor(16)),
    animal(kPants, 0, 1 * kCowLeather, 1 * armor(18)),
    animal(kPants, 1, 2 * kBone, 1 * armor(18)),
    animal(kPants, 2, 4 * kFeather, 1 * armor(18)),
    animal(kPants, 3, 6 * kRawWool),
    animal(kPants, 4, 4 * kWhiteLeather),
    animal(kPants, 5, 6 * kFoxTail),
    animal(kPants, 6, 4 * kTigerLeather),
    animal(kPants, 7, 2 * kDeerHorn, 1 * armor(21)),
    animal(kPants, 8, 6 * kElephantLeather, 4 * kElephantTusk, 1 * armor(25)),
    animal(kBoots, 0, 1 * kCowLeather, 1 * armor(27)),
    animal(kBoots, 1, 1 * kBone, 1 * armor(27)),
    animal(kBoots, 2, 4 * kFeather),
    animal(kBoots, 3, 4 * kRawWool),
    animal(kBoots, 4, 2 * kWhiteLeather),
    animal(kBoots, 5, 4 * kFoxTail),
    animal(kBoots, 6, 2 * kTigerLeather),
    animal(kBoots, 7, 2 * kDeerHorn, 1 * armor(30)),
    animal(kBoots, 8, 4 * kElephantLeather, 2 * kElephantTusk, 1 * armor(34)),
};

// Every oven recipe burns Coal the item, never the Coal block.
constexpr KeyedRecipe kOven[] = {
    slot(0, 1 * kIronIngot, 1 * kIron, 1 * kCoal),
    slot(1, 1 * kGoldIngot, 1 * kGold, 1 * kCoal),
    slot(2, 1 * kLapisStone, 1 * kLapis, 1 * kCoal),
    slot(3, 1 * kEmeraldStone, 1 * kEmerald, 1 * kCoal),
    slot(4, 1 * kRubyStone, 1 * kRuby, 1 * kCoal),
    slot(5, 1 * kDiamondStone, 1 * kDiamond, 1 * kCoal),
    slot(6, 1 * kObsidianStone, 2 * kObsidian, 6 * kCoal),
    slot(7, 4 * kGoldCoin, 1 * kGoldIngot, 1 * kCoal),
    slot(8, 1 * kGlass, 1 * kSand, 1 * kCoal),
    slot(32, 1 * kFriedBeef, 1 * kRawBeef, 1 * kCoal),
    slot(33, 1 * kFriedPork, 1 * kRawPork, 1 * kCoal),
};

// The spawn items 127/38 to 127/49 come from an Egg and a token of the creature.
constexpr KeyedRecipe kMagicbench[] = {
    slot(0, 1 * item(38), 1 * kEgg, 1 * kCowLeather),
    slot(1, 1 * item(39), 1 * kEgg, 1 * kRawWool),
    slot(2, 1 * item(40), 1 * kEgg, 1 * kRawPork),
    slot(3, 1 * item(41), 1 * kEgg, 1 * kFeather),
    slot(4, 1 * item(42), 1 * kEgg, 1 * kFoxTail),
    slot(5, 1 * item(43), 1 * kEgg, 1 * kHorseshoe),
    slot(6, 1 * item(44), 1 * kEgg, 1 * kBearPaw),
    slot(7, 1 * item(45), 1 * kEgg, 1 * kWhiteLeather),
    slot(8, 1 * item(46), 1 * kEgg, 1 * kCrabEye),
    slot(9, 1 * item(47), 1 * kEgg, 1 * armor(0)),
    slot(10, 1 * item(48), 1 * kEgg, 2 * arrow(0)),
    slot(11, 3 * item(49), 1 * kEgg, 1 * kBone),
    slot(12, 1 * kPortal, 1 * kDoor, 1 * kTrap),
    slot(13, 1 * kWinterPortal, 1 * kDoor, 1 * kTrap),
    slot(14, 1 * kMagicBench, 1 * kGolemSoul, 1 * kYetiSoul),
    slot(15, 1 * kEdgePortal, 1 * kWitchSoul, 1 * kForesterSoul),
};

// The inputs are oven products 32 and 33 and a Wood Bowl from the workbench, so a meal passes
// through three crafting places. There is no key 2, and a lookup of it gives null.
constexpr KeyedRecipe kTable[] = {
    slot(0, 1 * kTastyBeef, 1 * kFriedBeef, 1 * kWoodBowl),
    slot(1, 1 * kTastyPork, 1 * kFriedPork, 1 * kWoodBowl),
};

// Uses all four inputs, so no further ingredient fits without widening the recipe type. The
// product is the same arrow 10 that the weapons table makes one at a time.
constexpr KeyedRecipe kCauldron[] = {
    slot(0, 9999 * arrow(10), 1 * kCrownKing, 1 * kStaffDragon, 1 * kAmuletDragon, 1 * kBookHell),
};

// --- where the slots stand -------------------------------------------------------------------

constexpr int kColumn0 = -180, kRow0 = -210, kGrid = 60;
// Offsets from the GUI centre. Column 3 falls on x = 0 and column 8 on x = 300, so a full row of
// nine reaches further right than left.
constexpr int column(int c) { return kColumn0 + kGrid * c; }
// Row 0 is at y = -210 and row 6 at y = 150. The rows need not follow each other, which is how a
// page leaves a blank band.
constexpr int grid_row(int r) { return kRow0 + kGrid * r; }

// A grid page row by row: the grid row and its slots from the leftmost column, _ a gap or the end.
constexpr int _ = -1;
// The index in slots is the column. All nine entries have to be written out: a missing one would
// become 0, not a gap, and would place slot 0 a second time.
struct GridRow {
  int row;
  std::array<int, kTierCount> slots;
};

// Flattens the rows of a page into a list of places, skipping the gaps. The caller states the
// expected number N, and the results are constexpr, so a page with a forgotten or extra slot does
// not compile. Too few slots reach the check at the end; too many already fail by writing past the
// array during the constant evaluation.
template <std::size_t N, std::size_t R>
constexpr std::array<SlotPlace, N> grid_places(const GridRow (&rows)[R]) {
  std::array<SlotPlace, N> out{};
  std::size_t n = 0;
  for (const GridRow& r : rows)
    for (int c = 0; c < kTierCount; ++c)
      if (r.slots[c] != _) out[n++] = {0, r.slots[c], column(c), grid_row(r.row)};
  if (n != N) throw "the page has another number of slots";  // fails the constant evaluation
  return out;
}

// The order on screen is not the order of the numbers: slot 24 opens row 4, and slot 45 stands
// second in row 5, at x = -120 and y = 90. Moving an icon only means moving its number here; the
// recipe stays untouched.
constexpr GridRow kWorkbenchGrid[] = {
    {0, {0, 1, 2, 3, 4, 5, 6, _, _}},         {1, {8, 9, 10, 11, 12, 13, 14, 15, _}},
    {2, {16, 17, 18, 19, 20, 21, 22, 23, _}}, {3, {25, 26, 27, 28, 29, 30, 31, 32, _}},
    {4, {24, 33, 34, 35, 36, 37, 38, 39, _}}, {5, {40, 45, 41, 42, 43, _, _, _, _}},
    {6, {44, 46, _, _, _, _, _, _, _}},
};
// The rows hold 7 + 8 + 8 + 8 + 8 + 5 + 2 = 46 slots. Adding a slot to the grid means raising this
// number too.
constexpr auto kWorkbenchPlaces = grid_places<46>(kWorkbenchGrid);

// The two fried meats sit apart in row 4 with an empty column between them: slot 33 is in column
// 2, at x = -60 and y = 30.
constexpr GridRow kOvenGrid[] = {
    {0, {0, 1, 2, 3, 4, 5, 6, 7, _}},
    {1, {8, _, _, _, _, _, _, _, _}},
    {4, {32, _, 33, _, _, _, _, _, _}},
};
constexpr auto kOvenPlaces = grid_places<11>(kOvenGrid);

// Slot 12 stands alone in row 3, at x = -180 and y = -30, below an empty row.
constexpr GridRow kMagicbenchGrid[] = {
    {0, {0, 1, 2, 3, 4, 5, 6, 7, _}},
    {1, {8, 9, 10, 11, _, _, _, _, _}},
    {3, {12, _, _, _, _, _, _, _, _}},
};
constexpr auto kMagicbenchPlaces = grid_places<13>(kMagicbenchGrid);

// Rows 0 to 2 the nine tiers, row 3 the bow and crossbow, row 4 the arrows 0 to 8.
constexpr int kWeaponRowY[] = {-210, -90, 30, 150, 210};
// The places are computed so that row and slot come out as the keys built by pickaxe, axe, sword
// and tool. Axe tier 5 gets slot 9 + 5 = 14 at x = 120 and y = -90. This needs the rows of
// pickaxes, axes and swords to be 0, 1 and 2, because the row number also gives the start of the
// run.
constexpr auto kWeaponPlaces = [] {
  std::array<SlotPlace, 4 * kTierCount + 2> out{};
  int n = 0;
  for (int row : {kRowPickaxes, kRowAxes, kRowSwords, kRowArrows})
    for (int t = 0; t < kTierCount; ++t)
      out[n++] = {row, (row == kRowArrows ? 0 : row * kTierCount) + t, column(t), kWeaponRowY[row]};
  // The row of the bows has two slots, not nine, so it is left out of the loop and added by hand.
  // Together they fill the 4 * 9 + 2 = 38 elements exactly.
  out[n++] = {kRowBows, 27, column(0), kWeaponRowY[kRowBows]};
  out[n++] = {kRowBows, 28, column(1), kWeaponRowY[kRowBows]};
  return out;
}();

// Row r holds slots 9r to 9r + 8.
constexpr auto kArmorPlaces = [] {
  // Four parts on each of two sheets make eight rows. Slot 40 is row 4, column 4, at x = 60 and y
  // = 30; row 4 is the first with animal armour, since its slots start at 36.
  std::array<SlotPlace, 8 * kTierCount> out{};
  for (int n = 0; n < static_cast<int>(out.size()); ++n)
    out[n] = {0, n, column(n % kTierCount), grid_row(n / kTierCount)};
  return out;
}();

// Written out by hand because these are large slots, which need steps of 120 where the grid has
// 60. At scr_scale 1 a large box is 108 wide and a small one 54, so neighbours do not overlap in
// either layout.
constexpr SlotPlace kPocketPlaces[] = {
    {0, 0, -180, -180}, {0, 1, -60, -180}, {0, 8, 60, -180}, {0, 2, -180, 60},
    {0, 3, -60, 60},    {0, 4, 60, 60},    {0, 5, 180, 60},
};

// Same line and spacing as the lower row of the pocket page, for the same large slots.
constexpr SlotPlace kTablePlaces[] = {{0, 0, -180, 60}, {0, 1, -60, 60}};
constexpr SlotPlace kCauldronPlaces[] = {{0, 0, -180, 60}};

}  // namespace

// Searches from the front and returns the first match, or null when the table has no such key, so
// callers must test the result. The pointer leads into the table itself; for the tables returned
// below that is constant storage, and it stays valid for the whole run. Weapon keys need the right
// row, while the other tables expect row 0.
const Recipe* find_recipe(RecipeTable table, int row, int slot) {
  const auto it =
      std::find_if(table.begin(), table.end(), [&](const KeyedRecipe& k) { return k.row == row && k.slot == slot; });
  return it == table.end() ? nullptr : &it->recipe;
}

// These accessors hand out the constant tables without building anything, so they can be called
// every frame.
RecipeTable pocket_recipes() { return kPocket; }
RecipeTable workbench_recipes() { return kWorkbench; }
RecipeTable weapon_recipes() { return kWeapons; }
RecipeTable armor_recipes() { return kArmor; }
RecipeTable oven_recipes() { return kOven; }
RecipeTable magicbench_recipes() { return kMagicbench; }
RecipeTable table_recipes() { return kTable; }
RecipeTable cauldron_recipes() { return kCauldron; }

// The lists keep the order in which they were written or computed, which is not sorted by slot:
// the third pocket place is slot 8. Code that looks for a certain slot has to compare the slot
// number and not use it as an index.
SlotPlaces pocket_places() { return kPocketPlaces; }
SlotPlaces workbench_places() { return kWorkbenchPlaces; }
SlotPlaces weapon_places() { return kWeaponPlaces; }
SlotPlaces armor_places() { return kArmorPlaces; }
SlotPlaces oven_places() { return kOvenPlaces; }
SlotPlaces magicbench_places() { return kMagicbenchPlaces; }
SlotPlaces table_places() { return kTablePlaces; }
SlotPlaces cauldron_places() { return kCauldronPlaces; }
