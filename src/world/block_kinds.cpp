/*
 * Holds the fixed properties of the block kinds in one compile-time table and answers lookups by
 * kind number. A row's position is its kind number, so rows must stay in the order of the
 * enumerators in namespace block; a row put in the middle shifts the properties of all kinds after
 * it. Fire and shot resistance are kept apart from the rows, as two lists searched by a shared
 * helper, so a new kind needs a decision there too. The last function turns a kind into tile
 * positions by arithmetic alone and does not read the table. Nothing here changes at run time, so
 * calls may come in any order.
 */
#include "world/block_kinds.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "items/item_ref.h"

namespace {

using namespace block;
using looks::F;
using looks::Pat;
using looks::same;
using Hit = MiningSound;

// Images of the item sheet that mining gives or that change what it gives.
constexpr int kCoalItem = 7, kStringItem = 10, kShearsItem = 29, kWheatItem = 36;
// A drop whatever the selected cell holds.
constexpr BlockDrops gives(ItemDrop d) { return BlockDrops{d, -1, {}}; }
// Every wood gives the one "Wood" item, the image of the spruce's own block (which needs no rule).
constexpr BlockDrops kWoodDrops = gives({kSheetBlocks, block_image(SpruceWood)});

// Colours several looks share.
constexpr std::uint32_t kDirt = 0x866043, kGrass = 0x5fa63a, kGrassLight = 0x7cc14a, kGrassDark = 0x437a28;
// Both tones go into the top and the side of Snow Grass, where the side lays them over kDirt. The
// snowy leaves pass their own whites (0xf4f8fb and 0xf6f9fc), so a change here leaves them as they
// are.
constexpr std::uint32_t kSnow = 0xf0f6fa, kSnowShade = 0xc6d5e2;
// The three faces of Sand share this pair and differ in the third colour: the side takes the
// darker 0xb3a06a where top and bottom take 0xeee4b8. Desert Grass does not follow a change here,
// since its row spells out its own sandy tones.
constexpr std::uint32_t kSand = 0xdccf98, kSandDark = 0xc5b47a;
// Used by the Stone row alone, on its three faces. The ore rows pass just their own colours, and
// the brick and slab kinds carry their own greys, so retinting plain stone here does not retint
// those through this table.
constexpr std::uint32_t kStoneLight = 0x8f8f8f, kStoneDark = 0x6b6b6b, kStoneCrack = 0x575757;
// Changing these reaches several kinds: Planks on every face, the top and bottom of Planks Wall
// and of Bookshelf, and in part the Bookshelf side (kPlank and kPlankDark) and the Crafting Table
// (kPlank alone). The side of Planks Wall has separate values close to these, which need adjusting
// by hand to keep matching.
constexpr std::uint32_t kPlank = 0xb48a52, kPlankDark = 0x98703f, kPlankSeam = 0x6a4e2c;

// Every kind in number order: name, mining factor, see-through, hit sound, drops, look (top, side,
// bottom).
constexpr std::array<BlockKindRow, kBlockKindCount> kRows = {{
    {"", 0, false, Hit::None, {}, {}},  // air
    {"Grass", 1, false, Hit::Grass, {},
     {F(Pat::GrassTop, kGrass, kGrassLight, kGrassDark), F(Pat::Fringe, kDirt, kGrass, kGrassDark, 0, 4),
      F(Pat::Speckle, kDirt, 0x6a4a32, 0x9a7a5a, 0, 8, 6)}},
    {"Stone", 0.08, false, Hit::Stone, {},
     {F(Pat::Stone, kStoneLight, kStoneDark, kStoneCrack, 0, 0, 2),
      F(Pat::Stone, kStoneLight, kStoneDark, kStoneCrack, 0, 0, 3),
      F(Pat::Stone, kStoneLight, kStoneDark, kStoneCrack, 0, 0, 2)}},
    {"Iron", 0.01, false, Hit::Stone, {},
     {F(Pat::Ore, 0xd8a37c, 0xf2cbac, 0x8a6548, 0, 6), F(Pat::Ore, 0xd8a37c, 0xf2cbac, 0x8a6548, 0, 6),
      F(Pat::Ore, 0xd8a37c, 0xf2cbac, 0x8a6548, 0, 5)}},
    {"Gold", 0.01, false, Hit::Stone, {},
     {F(Pat::Ore, 0xf5d33a, 0xfff49a, 0xa6851a, 0, 6), F(Pat::Ore, 0xf5d33a, 0xfff49a, 0xa6851a, 0, 6),
      F(Pat::Ore, 0xf5d33a, 0xfff49a, 0xa6851a, 0, 5)}},
    {"Lapis", 0.001, false, Hit::Stone, {},
     {F(Pat::Ore, 0x2450b8, 0x5a86e6, 0x132c6a, 0, 7), F(Pat::Ore, 0x2450b8, 0x5a86e6, 0x132c6a, 0, 7),
      F(Pat::Ore, 0x2450b8, 0x5a86e6, 0x132c6a, 0, 6)}},
    {"Emerald", 0.001, false, Hit::Stone, {},
     {F(Pat::Ore, 0x1fc45a, 0x7cf5a6, 0x0c6a2e, 0, 5), F(Pat::Ore, 0x1fc45a, 0x7cf5a6, 0x0c6a2e, 0, 5),
      F(Pat::Ore, 0x1fc45a, 0x7cf5a6, 0x0c6a2e, 0, 4)}},
    {"Ruby", 0.00002, false, Hit::Stone, {},
     {F(Pat::Ore, 0xd0203c, 0xff7488, 0x6e0c1a, 0, 5), F(Pat::Ore, 0xd0203c, 0xff7488, 0x6e0c1a, 0, 5),
      F(Pat::Ore, 0xd0203c, 0xff7488, 0x6e0c1a, 0, 4)}},
    {"Diamond", 0.000002, false, Hit::Stone, {},
     {F(Pat::Ore, 0x4fe3e8, 0xc4fdfe, 0x1f8f96, 0, 5), F(Pat::Ore, 0x4fe3e8, 0xc4fdfe, 0x1f8f96, 0, 5),
      F(Pat::Ore, 0x4fe3e8, 0xc4fdfe, 0x1f8f96, 0, 4)}},
    {"Coal", 1.5, false, Hit::Stone, gives({kSheetItems, kCoalItem, 3, 6}),
     {F(Pat::Ore, 0x262626, 0x4c4c4c, 0x101010, 0, 7), F(Pat::Ore, 0x262626, 0x4c4c4c, 0x101010, 0, 7),
      F(Pat::Ore, 0x262626, 0x4c4c4c, 0x101010, 0, 6)}},
    {"Obsidian", 0.0000002, false, Hit::Stone, {},
     {F(Pat::Obsidian, 0x150f20, 0x2e1f45, 0x5e4884, 0x9a80d0),
      F(Pat::Obsidian, 0x150f20, 0x2e1f45, 0x5e4884, 0x9a80d0),
      F(Pat::Obsidian, 0x150f20, 0x2e1f45, 0x5e4884, 0x9a80d0)}},
    {"Sand", 4, false, Hit::Grass, {},
     {F(Pat::Speckle, kSand, kSandDark, 0xeee4b8, 0, 5, 10), F(Pat::Speckle, kSand, kSandDark, 0xb3a06a, 0, 5, 8),
      F(Pat::Speckle, kSand, kSandDark, 0xeee4b8, 0, 5, 6)}},
    {"Glass", 4, true, Hit::None, {},
     {F(Pat::Glass, 0xcfeef8, 0xe6f7fc, 0x8fc2d2), F(Pat::Glass, 0xcfeef8, 0xe6f7fc, 0x8fc2d2),
      F(Pat::Glass, 0xcfeef8, 0xe6f7fc, 0x8fc2d2)}},
    {"Cobweb", 1, true, Hit::Grass, {{kSheetBlocks, block_image(Cobweb)}, kShearsItem, {kSheetItems, kStringItem, 3, 6}},
     {F(Pat::Web, 0xf4f4f4), F(Pat::Web, 0xf4f4f4), F(Pat::Web, 0xf4f4f4)}},
    {"Wheat", 1, false, Hit::Grass, gives({kSheetItems, kWheatItem, 4, 10, true}),
     same(F(Pat::Hay, 0xd8b440, 0xa8822a, 0x70521a, 0xf2da78))},
    {"Snow Grass", 1, false, Hit::Grass, {},
     {F(Pat::Speckle, kSnow, kSnowShade, 0xffffff, 0, 3, 10), F(Pat::Fringe, kDirt, kSnow, kSnowShade, 0, 5),
      F(Pat::Speckle, kDirt, 0x6a4a32, 0x9a7a5a, 0, 8, 5)}},
    {"Desert Grass", 1, false, Hit::Grass, {},
     {F(Pat::GrassTop, 0xbdb255, 0xd8cb78, 0x948a3c), F(Pat::Fringe, 0xd3c186, 0xa09a40, 0x6e6a28, 0, 4),
      F(Pat::Speckle, 0xd3c186, 0xbba96e, 0xe6dca8, 0, 5, 6)}},
    {"Wood", 0.2, false, Hit::Wood, kWoodDrops,
     {F(Pat::Rings, 0xbc9862, 0x8c6a40, 0x654a2e), F(Pat::Bark, 0x6b5032, 0x4e3a24, 0x34261a),
      F(Pat::Rings, 0xbc9862, 0x8c6a40, 0x654a2e)}},
    {"Wood", 0.2, false, Hit::Wood, kWoodDrops,
     {F(Pat::Rings, 0xdcc99c, 0xb5a070, 0xe2ded2), F(Pat::BirchBark, 0xe4e0d4, 0x2a2a2a, 0xb4b0a4, 0, 9),
      F(Pat::Rings, 0xdcc99c, 0xb5a070, 0xe2ded2)}},
    {"Wood", 0.2, false, Hit::Wood, {},
     {F(Pat::Rings, 0xa47c4e, 0x765634, 0x3a2a1b), F(Pat::Bark, 0x4a3522, 0x33241a, 0x1e150d),
      F(Pat::Rings, 0xa47c4e, 0x765634, 0x3a2a1b)}},
    {"Planks", 0.16, false, Hit::Wood, {},
     {F(Pat::Planks, kPlank, kPlankDark, kPlankSeam, 0, 4), F(Pat::Planks, kPlank, kPlankDark, kPlankSeam, 0, 4),
      F(Pat::Planks, kPlank, kPlankDark, kPlankSeam, 0, 4)}},
    {"Stick Wall", 0.16, false, Hit::Wood, {},
     {F(Pat::StickEnds, 0x9a7446, 0xc8a878, 0x3e2c18), F(Pat::Sticks, 0x8f6a3e, 0xcdb47e, 0x3e2c18),
      F(Pat::StickEnds, 0x9a7446, 0xc8a878, 0x3e2c18)}},
    {"Wood Wall", 0.16, false, Hit::Wood, {},
     {F(Pat::Planks, 0x8a6438, 0x6e4e2a, 0x45301a, 0, 4), F(Pat::Logs, 0x7e5a34, 0x5c4024, 0x3a2814, 0, 4),
      F(Pat::Planks, 0x8a6438, 0x6e4e2a, 0x45301a, 0, 4)}},
    {"Black Planks", 0.1, false, Hit::Wood, {},
     {F(Pat::Planks, 0x44332a, 0x33261e, 0x18110c, 0, 4), F(Pat::Planks, 0x44332a, 0x33261e, 0x18110c, 0, 4),
      F(Pat::Planks, 0x44332a, 0x33261e, 0x18110c, 0, 4)}},
    {"Modern Planks", 0.06, false, Hit::Wood, {},
     {F(Pat::Planks, 0xe0c8a0, 0xcdb288, 0x9c8460, 0, 8, 1), F(Pat::Planks, 0xe0c8a0, 0xcdb288, 0x9c8460, 0, 8, 1),
      F(Pat::Planks, 0xe0c8a0, 0xcdb288, 0x9c8460, 0, 8, 1)}},
    {"Planks Wall", 0.1, false, Hit::Wood, {},
     {F(Pat::Planks, kPlank, kPlankDark, kPlankSeam, 0, 4), F(Pat::Panel, 0xb88e56, 0x6a4826, 0x7a5a34),
      F(Pat::Planks, kPlank, kPlankDark, kPlankSeam, 0, 4)}},
    {"Bookshelf", 0.1, false, Hit::Wood, {},
     {F(Pat::Planks, kPlank, kPlankDark, kPlankSeam, 0, 4), F(Pat::Books, kPlank, kPlankDark, 0x2a1c10),
      F(Pat::Planks, kPlank, kPlankDark, kPlankSeam, 0, 4)}},
    {"Birch Long Leaves", 1, true, Hit::Leaves, {},
     {F(Pat::Leaves, 0x6aa040, 0x94ca60, 0x3a6624, 0, 26, 1), F(Pat::Leaves, 0x6aa040, 0x94ca60, 0x3a6624, 0, 30, 1),
      F(Pat::Leaves, 0x6aa040, 0x94ca60, 0x3a6624, 0, 26, 1)}},
    {"Birch Leaves", 1, true, Hit::Leaves, {},
     {F(Pat::Leaves, 0x98b440, 0xc0d866, 0x5e7a24, 0, 24, 0), F(Pat::Leaves, 0x98b440, 0xc0d866, 0x5e7a24, 0, 28, 0),
      F(Pat::Leaves, 0x98b440, 0xc0d866, 0x5e7a24, 0, 24, 0)}},
    {"Spruce Leaves", 1, true, Hit::Leaves, {},
     {F(Pat::Leaves, 0x2f5e3a, 0x4a8a54, 0x1a3622, 0, 22, 2), F(Pat::Leaves, 0x2f5e3a, 0x4a8a54, 0x1a3622, 0, 26, 2),
      F(Pat::Leaves, 0x2f5e3a, 0x4a8a54, 0x1a3622, 0, 22, 2)}},
    {"Snow Spruce Leaves", 1, true, Hit::Leaves, {}, same(F(Pat::SnowLeaves, 0x2f5e3a, 0x4a8a54, 0x1a3622, 0xf4f8fb, 24, 2))},
    {"Fruit Bush", 1, true, Hit::Leaves, {}, same(F(Pat::FruitLeaves, 0x3f8a34, 0x62b04a, 0x235420, 0xe0302a, 22, 0))},
    {"Ice", 1, false, Hit::Grass, {},
     {F(Pat::Ice, 0x96c4ee, 0xbcdcfa, 0xeaf6ff, 0x6fa4d8), F(Pat::Ice, 0x96c4ee, 0xbcdcfa, 0xeaf6ff, 0x6fa4d8),
      F(Pat::Ice, 0x96c4ee, 0xbcdcfa, 0xeaf6ff, 0x6fa4d8)}},
    {"Crack Stone", 0.2, false, Hit::Stone, {},
     {F(Pat::Bricks, 0x888888, 0x565656, 0, 0, 8, 4), F(Pat::Bricks, 0x888888, 0x565656, 0, 0, 8, 5),
      F(Pat::Bricks, 0x888888, 0x565656, 0, 0, 8, 4)}},
    {"House Stone", 0.2, false, Hit::Stone, {},
     {F(Pat::Slab, 0xcdc1a6, 0xe4dac4, 0x9a8f78), F(Pat::Bricks, 0xcdc1a6, 0x958a74, 0, 0, 16, 0),
      F(Pat::Slab, 0xcdc1a6, 0xe4dac4, 0x9a8f78)}},
    {"Stone Bricks", 0.2, false, Hit::Stone, {},
     {F(Pat::Bricks, 0x8e8e8e, 0x5c5c5c, 0, 0, 8, 0), F(Pat::Bricks, 0x8e8e8e, 0x5c5c5c, 0, 0, 8, 0),
      F(Pat::Bricks, 0x8e8e8e, 0x5c5c5c, 0, 0, 8, 0)}},
    {"Moss Stone", 0.1, false, Hit::Stone, {},
     {F(Pat::Cobble, 0x858585, 0x4a4a4a, 0x4a7a2a, 0x6d9e3e, 45),
      F(Pat::Cobble, 0x858585, 0x4a4a4a, 0x4a7a2a, 0x6d9e3e, 35),
      F(Pat::Cobble, 0x858585, 0x4a4a4a, 0x4a7a2a, 0x6d9e3e, 20)}},
    {"Lamp", 2, false, Hit::Stone, {}, same(F(Pat::Lamp, 0xfff4b8, 0x4a3a28, 0xf0a030))},
    {"Single Stone", 2, false, Hit::Stone, {},
     {F(Pat::Slab, 0xa2a2a2, 0xc8c8c8, 0x686868), F(Pat::Slab, 0xa2a2a2, 0xc8c8c8, 0x686868),
      F(Pat::Slab, 0xa2a2a2, 0xc8c8c8, 0x686868)}},
    {"Fireplace", 1, false, Hit::Stone, {}, same(F(Pat::Hearth, 0x7e7a76, 0x4f4c49, 0x1c1310, 0xffd24a))},
    {"Fireplace Stone", 1, false, Hit::Stone, {},
     {F(Pat::Bricks, 0xa04a3a, 0xcac0b0, 0, 0, 4, 0), F(Pat::Bricks, 0xa04a3a, 0xcac0b0, 0, 0, 4, 0),
      F(Pat::Bricks, 0xa04a3a, 0xcac0b0, 0, 0, 4, 0)}},
    {"Snow Long Leaves", 1, true, Hit::Leaves, {}, same(F(Pat::SnowLeaves, 0x5e8e4a, 0x86b06e, 0x385c2c, 0xf6f9fc, 26, 1))},
    {"Chest", 1, false, Hit::Leaves, {}, same(F(Pat::Chest, 0xa8763c, 0x5a3c1a, 0xbcbcbc))},
    {"Fence", 0, true, Hit::None, {}, same(F(Pat::Fence, 0xa8804a, 0x6e5030))},
    {"Trap", 1, true, Hit::Wood, {}, same(F(Pat::Trap, 0x6e5030, 0xb8bcc0, 0x5a5e62, 0xffffff))},
    {"Wood Table", 0, true, Hit::None, {}, same(F(Pat::Table, 0xbc8a4e, 0x8a6236, 0x503820))},
    {"Wood Chair", 0, true, Hit::None, {}, same(F(Pat::Chair, 0xa8763c, 0x74502a, 0x4a3218))},
    {"Bed", 0, true, Hit::None, {}, same(F(Pat::Bed, 0xc0302c, 0xf2f0ea, 0x8a6236, 0x861c1a))},
    {"Door", 1, false, Hit::None, {}, same(F(Pat::Door, 0xa87a46, 0x6a4826, 0xe8b848))},
    {"Crafting Table", 1, false, Hit::Wood, {}, same(F(Pat::Craft, kPlank, 0x5a3e20, 0xa4a8ac, 0x6e4c28))},
    {"Furnace", 1, false, Hit::Stone, {}, same(F(Pat::Furnace, 0x7c7c7c, 0x141414, 0xf08020, 0xffd848))},
    {"Wool", 0.5, false, Hit::Grass, {}, {F(Pat::Wool, 0xe9ecec), F(Pat::Wool, 0xe9ecec), F(Pat::Wool, 0xe9ecec)}},
    {"Wool Yellow", 0.5, false, Hit::Grass, {}, {F(Pat::Wool, 0xf5c72e), F(Pat::Wool, 0xf5c72e), F(Pat::Wool, 0xf5c72e)}},
    {"Wool Blue", 0.5, false, Hit::Grass, {}, {F(Pat::Wool, 0x3c45b0), F(Pat::Wool, 0x3c45b0), F(Pat::Wool, 0x3c45b0)}},
    {"Wool Green", 0.5, false, Hit::Grass, {}, {F(Pat::Wool, 0x5e9a2a), F(Pat::Wool, 0x5e9a2a), F(Pat::Wool, 0x5e9a2a)}},
    {"Wool Red", 0.5, false, Hit::Grass, {}, {F(Pat::Wool, 0xb8302c), F(Pat::Wool, 0xb8302c), F(Pat::Wool, 0xb8302c)}},
    {"Wool Lite Blue", 0.5, false, Hit::Grass, {}, {F(Pat::Wool, 0x62b4e4), F(Pat::Wool, 0x62b4e4), F(Pat::Wool, 0x62b4e4)}},
    {"Wool Black", 0.5, false, Hit::Grass, {}, {F(Pat::Wool, 0x26262c), F(Pat::Wool, 0x26262c), F(Pat::Wool, 0x26262c)}},
    {"Wool Violet", 0.5, false, Hit::Grass, {}, {F(Pat::Wool, 0x8a3cc0), F(Pat::Wool, 0x8a3cc0), F(Pat::Wool, 0x8a3cc0)}},
    {"EDGE Portal", 0.5, false, Hit::None, {}, same(F(Pat::Portal, 0x2a0a4a, 0x1c1626, 0xc87aff, 0x5a4a78, 3))},
    {"Portal", 0.5, false, Hit::None, {}, same(F(Pat::Portal, 0x081a5c, 0x6a4826, 0x58c0ff, 0xa88050, 2))},
    {"WINTER Portal", 0.5, false, Hit::None, {}, same(F(Pat::Portal, 0x5a8ec4, 0xe4eef8, 0xffffff, 0xa8c8e8, 4))},
    {"Magic Bench", 0.5, false, Hit::None, {}, same(F(Pat::Magic, 0x3a2048, 0x22122c, 0x72f2ff, 0x2a8aa8))},
    {"Dust Heaven", 0.25, false, Hit::None, {},
     {F(Pat::Dust, 0xf6f0da, 0xdcd0aa, 0xffffff, 0xffd870, 10),
      F(Pat::Dust, 0xf6f0da, 0xdcd0aa, 0xffffff, 0xffd870, 10),
      F(Pat::Dust, 0xf6f0da, 0xdcd0aa, 0xffffff, 0xffd870, 8)}},
    {"Dust Hell", 0.25, false, Hit::None, {},
     {F(Pat::Dust, 0x3e1610, 0x1c0a08, 0xffb030, 0xc83010, 12),
      F(Pat::Dust, 0x3e1610, 0x1c0a08, 0xffb030, 0xc83010, 12),
      F(Pat::Dust, 0x3e1610, 0x1c0a08, 0xffb030, 0xc83010, 9)}},
}};

}  // namespace

// Takes any int and always returns a usable row, so callers need no range check of their own, but
// they cannot tell an unknown kind from air by the result. The reference points into the constant
// table and stays valid for the whole program. Look kinds up by number, not by name: three
// different rows are called "Wood".
const BlockKindRow& block_kind(int kind) {
  // Both bounds are tested before the cast, because a negative int turned into size_t becomes a
  // huge index and operator[] of std::array is not required to check it. The upper bound is
  // inclusive: with 64 as the highest kind, 64 reads the last row, while 65 and -1 both fall back
  // to row 0.
  return kRows[kind >= 0 && kind <= kMaxBlockKind ? static_cast<std::size_t>(kind) : 0];
}

namespace {
// The kinds fire burns, and the kinds a shot that knocks blocks out spares (door, workbench, oven,
// the three portals, magic bench): two columns of the table, kept as lists of kinds.
constexpr Kind kBurnable[] = {Glass, Cobweb, Wheat, Wood, BirchWood, SpruceWood, Planks, StickWall, WoodWall,
                              BlackPlanks, ModernPlanks, PlanksWall, Bookshelf, BirchLongLeaves, BirchLeaves,
                              SpruceLeaves, SnowSpruceLeaves, FruitBush, Ice, SnowLongLeaves, Chest, Door,
                              CraftingTable, Furnace, Wool, WoolYellow, WoolBlue, WoolGreen, WoolRed,
                              WoolLiteBlue, WoolBlack, WoolViolet};
// Membership here is independent of the burnable list. Door, CraftingTable and Furnace stand in
// both, so fire takes them while a shot spares them; the portals and the magic bench stand only in
// this one.
constexpr Kind kShotProof[] = {Door, CraftingTable, Furnace, EdgePortal, Portal, WinterPortal, MagicBench};

// Taking a span lets one function serve both arrays although their lengths differ. The kind stays
// a plain int, so a number that matches no enumerator needs no conversion and is simply not found.
constexpr bool listed(std::span<const Kind> list, int kind) {
  // A linear scan that stops at the first match, so the order of a list has no effect on the
  // answer and a repeated entry would be harmless. The longer list has 32 entries, which bounds
  // the cost of a call.
  for (Kind k : list)
    if (k == kind) return true;
  // Reached when no entry matched, which includes an empty list. A kind added to the table
  // therefore neither burns nor resists shots until it is entered in the lists.
  return false;
}
}  // namespace

// The test for kind > 0 comes first, so air and negative numbers are answered without a scan and
// would stay unburnable even if 0 got into the list. Numbers above the highest kind run through
// the scan and come out false.
bool block_burns(int kind) { return kind > 0 && listed(kBurnable, kind); }
// Uses the same guard as block_burns. False for air means only that air is not in the protected
// set, so a caller that is about to remove a block still has to know that there is one.
bool block_shot_proof(int kind) { return kind > 0 && listed(kShotProof, kind); }

// Images fill the atlas downwards, one row each, in groups four columns wide. An atlas with t
// tiles per side, t being a multiple of 4, thus has room for t * t / 4 images: 64 for t = 16. The
// result is not limited to that room, and no -1 is given for a bad kind, so range checks belong to
// the caller.
AtlasTiles atlas_tiles(int kind, int tiles_per_side) {
  // Keeps the division and the remainder below defined when the size is zero or negative. With t =
  // 1 each image becomes a group of its own and the row is always 0.
  const int t = std::max(tiles_per_side, 1);
  // A negative image number is raised to 0, so such a kind shares the tiles of image 0. Without
  // this the remainder could be negative, as it takes the sign of the dividend in C++, and give a
  // row above the atlas.
  const int m = std::max(block_image(kind), 0);
  // Integer division picks the group: for t = 16, images 0 to 15 fall into group 0 and images 16
  // to 31 into group 1.
  const int group = m / t;
  // The columns start at 4 * group + 1 to leave the group's first column to the copy of the top
  // tile. For t = 16, image 18 is in group 1 and gets columns 5, 6 and 7 in row 2; image 63 gets
  // columns 13, 14 and 15 in row 15, the last corner of the atlas. The painter and the cube meshes
  // must agree on this formula, or blocks show the tiles of other kinds.
  return {4 * group + 1, 4 * group + 2, 4 * group + 3, m % t};
}
