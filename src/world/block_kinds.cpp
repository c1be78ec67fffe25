#include "world/block_kinds.h"

#include <array>

namespace {

using namespace block;

// Every kind in number order: name, mining factor, see-through.
constexpr std::array<BlockKindRow, kBlockKindCount> kRows = {{
    {"", 0, false},  // air
    {"Grass", 1, false},
    {"Stone", 0.08, false},
    {"Iron", 0.01, false},
    {"Gold", 0.01, false},
    {"Lapis", 0.001, false},
    {"Emerald", 0.001, false},
    {"Ruby", 0.00002, false},
    {"Diamond", 0.000002, false},
    {"Coal", 1.5, false},
    {"Obsidian", 0.0000002, false},
    {"Sand", 4, false},
    {"Glass", 4, true},
    {"Cobweb", 1, true},
    {"Wheat", 1, false},
    {"Snow Grass", 1, false},
    {"Desert Grass", 1, false},
    {"Wood", 0.2, false},
    {"Wood", 0.2, false},
    {"Wood", 0.2, false},
    {"Planks", 0.16, false},
    {"Stick Wall", 0.16, false},
    {"Wood Wall", 0.16, false},
    {"Black Planks", 0.1, false},
    {"Modern Planks", 0.06, false},
    {"Planks Wall", 0.1, false},
    {"Bookshelf", 0.1, false},
    {"Birch Long Leaves", 1, true},
    {"Birch Leaves", 1, true},
    {"Spruce Leaves", 1, true},
    {"Snow Spruce Leaves", 1, true},
    {"Fruit Bush", 1, true},
    {"Ice", 1, false},
    {"Crack Stone", 0.2, false},
    {"House Stone", 0.2, false},
    {"Stone Bricks", 0.2, false},
    {"Moss Stone", 0.1, false},
    {"Lamp", 2, false},
    {"Single Stone", 2, false},
    {"Fireplace", 1, false},
    {"Fireplace Stone", 1, false},
    {"Snow Long Leaves", 1, true},
    {"Chest", 1, false},
    {"Fence", 0, true},
    {"Trap", 1, true},
    {"Wood Table", 0, true},
    {"Wood Chair", 0, true},
    {"Bed", 0, true},
    {"Door", 1, false},
    {"Crafting Table", 1, false},
    {"Furnace", 1, false},
    {"Wool", 0.5, false},
    {"Wool Yellow", 0.5, false},
    {"Wool Blue", 0.5, false},
    {"Wool Green", 0.5, false},
    {"Wool Red", 0.5, false},
    {"Wool Lite Blue", 0.5, false},
    {"Wool Black", 0.5, false},
    {"Wool Violet", 0.5, false},
    {"EDGE Portal", 0.5, false},
    {"Portal", 0.5, false},
    {"WINTER Portal", 0.5, false},
    {"Magic Bench", 0.5, false},
    {"Dust Heaven", 0.25, false},
    {"Dust Hell", 0.25, false},
}};

}  // namespace

const BlockKindRow& block_kind(int kind) {
  return kRows[kind >= 0 && kind <= kMaxBlockKind ? static_cast<std::size_t>(kind) : 0];
}
