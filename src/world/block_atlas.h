#pragma once
// The block atlas, painted here by code from the looks in the table of block kinds (world/block_kinds.h).
//
// Atlas layout: T tiles per side (T = 16 for the 512-px atlas of 32-px tiles); a kind's tiles sit where
// atlas_tiles (world/block_kinds.h) puts them, in the three columns 4G + 1 to 4G + 3 of its group G.
// Column 4G is not read by cube meshes; it holds a copy of the top tile so that linear filtering at the
// top tile's left edge picks up the tile's own wrap-around texels.
// Side tiles are drawn upright: their row 0 is the upper edge of the block's side. Tiles tile: each
// joins itself without a seam. A kind outside 1..kAtlasKinds or a face outside the three gives an empty
// tile and the layout functions -1; block_look_name gives "" out of range.
// Everything is deterministic: the same call always paints the same pixels. The atlas is registered as
// background kBgBlockAtlas "tex_blocks" with the other world textures (world/world_textures.h).
#include <string_view>
#include <vector>

#include "engine/image.h"
#include "world/block_kinds.h"

inline constexpr int kAtlasTile = 32;
inline constexpr int kAtlasTiles = 16;
inline constexpr int kAtlasSize = kAtlasTile * kAtlasTiles;
inline constexpr int kAtlasKinds = kMaxBlockKind;  // block kinds 1..64

inline constexpr int kBgBlockAtlas = 0;  // "tex_blocks"

// Which face of a block a tile shows.
enum AtlasFace : int { kTileTop = 0, kTileSide = 1, kTileBottom = 2 };

eng::Image block_tile(int kind, int face);
eng::Image make_block_atlas();
int atlas_tile_column(int kind, int face);
int atlas_tile_row(int kind);
std::string_view block_look_name(int kind);
