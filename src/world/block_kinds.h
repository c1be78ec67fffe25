#pragma once
// The one table of block kinds: every kind a cell can hold, 0 (air) to 64, with what the store, the
// mesher, the atlas painter, the building control and the held weapon need to know of it: its name,
// how fast it is mined, how a stroke on it sounds, what mining it gives, how its tiles look and
// whether they have holes. Code names a kind by
// its enum value (block::Stone), never by its number.
//
// A kind's item is image kind - 1 of the block sheet (items/item_ref.h), and its tiles lie in the
// block atlas at the place that atlas_tiles gives.
#include <cstddef>
#include <string_view>

#include "world/block_look.h"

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


// Reference of the alpha test the world draws blocks and loose items with: texels below it are not
// drawn, and a kind whose tiles hold any is see-through.
inline constexpr int kAlphaTestRef = 210;

// The image of a kind on the block sheet, and the kind of an image there.
constexpr int block_image(int kind) { return kind - 1; }
constexpr int block_of_image(int image) { return image + 1; }

// An item that mining gives: `lo` to `hi` of (sheet, image), every count equally likely, or one of
// the two counts when `either` is set. Sheet 0 stands for one of the mined block's own item.
struct ItemDrop {
  int sheet = 0, image = 0;
  int lo = 1, hi = 1;
  bool either = false;
};

// What mining a kind gives: `plain`, or `with_tool` while the selected hotbar cell holds image
// `tool` of the item sheet (-1: no tool changes it).
struct BlockDrops {
  ItemDrop plain;
  int tool = -1;
  ItemDrop with_tool;
};

// The sound a stroke of the hand or tool makes on a kind while it is mined.
enum class MiningSound { None, Grass, Leaves, Stone, Wood };

// One row of the table.
struct BlockKindRow {
  std::string_view name;     // as the item tables name the block ("" for air)
  double mining = 0;         // mining-speed factor: progress per frame is factor times tool power
  bool see_through = false;  // its tiles have holes (texels below kAlphaTestRef)
  MiningSound hit = MiningSound::None;
  BlockDrops drops;
  looks::BlockLook look;     // how the atlas painter draws its top, side and bottom tiles
};

// The row of a kind; any number outside 0 to 64 reads as air's row.
const BlockKindRow& block_kind(int kind);
// Whether a kind's tiles have holes (false outside 1 to 64).
inline bool block_see_through(int kind) { return block_kind(kind).see_through; }

// Whether fire burns a kind, and whether a shot that knocks blocks out leaves it standing (both
// false for air and outside 1 to 64).
bool block_burns(int kind);
bool block_shot_proof(int kind);

// Where a kind's tiles lie in an atlas of T tiles a side: image m = kind - 1 lies in group G = m / T
// and row m mod T; column 4G + 1 holds the top, 4G + 2 every side and 4G + 3 the bottom. A kind below
// 1 reads as kind 1, T below 1 as 1.
struct AtlasTiles {
  int top = 0, side = 0, bottom = 0, row = 0;
};
AtlasTiles atlas_tiles(int kind, int tiles_per_side);
