#pragma once
// The one table of block kinds: every kind a cell can hold, 0 (air) to 64, with what the store, the
// mesher, the atlas painter and the building control need to know of it. Code names a kind by its
// enum value (block::Stone), never by its number.
#include <cstddef>
#include <string_view>

namespace block {
enum Kind : int {
  Air = 0,
  Grass, Stone, Iron, Gold, Lapis, Emerald, Ruby, Diamond, Coal, Obsidian,
  Sand, Glass, Cobweb, Wheat, SnowGrass, DesertGrass,
  Wood, BirchWood, SpruceWood,
  Planks, StickWall, WoodWall, BlackPlanks, ModernPlanks, PlanksWall, Bookshelf,
  BirchLongLeaves, BirchLeaves, SpruceLeaves, SnowSpruceLeaves, FruitBush, Ice,
  CrackStone, HouseStone, StoneBricks, MossStone, Lamp, SingleStone,
  Fireplace, FireplaceStone, SnowLongLeaves, Chest, Fence, Trap, WoodTable, WoodChair, Bed,
  Door, CraftingTable, Furnace,
  Wool, WoolYellow, WoolBlue, WoolGreen, WoolRed, WoolLiteBlue, WoolBlack, WoolViolet,
  EdgePortal, Portal, WinterPortal, MagicBench,
  DustHeaven, DustHell,
};
}  // namespace block

// Kinds a cell can hold: 0 is air, 1 to kMaxBlockKind are solid.
inline constexpr int kMaxBlockKind = block::DustHell;
inline constexpr std::size_t kBlockKindCount = kMaxBlockKind + 1;
static_assert(kMaxBlockKind == 64);

// One row of the table.
struct BlockKindRow {
  std::string_view name;  // as the item tables name the block ("" for air)
  double mining = 0;      // mining-speed factor: progress per frame is factor times tool power
  bool see_through = false;  // its tiles have holes: the mesher puts its faces in the alpha-tested part
};

// The row of a kind; any number outside 0 to 64 reads as air's row.
const BlockKindRow& block_kind(int kind);
// Whether a kind's tiles have holes (false outside 1 to 64).
inline bool block_see_through(int kind) { return block_kind(kind).see_through; }
