#pragma once
// The block atlas and the other world textures (sea, lava, sea-bed, ground, glitter), all painted here by code.
// The block tiles are painted from the looks in the table of block kinds (world/block_kinds.h).
//
// Atlas layout: T tiles per side (T = 16 for the 512-px atlas of 32-px tiles); a kind's tiles sit where
// atlas_tiles (world/block_kinds.h) puts them, in the three columns 4G + 1 to 4G + 3 of its group G.
// Column 4G is not read by cube meshes; it holds a copy of the top tile so that linear filtering at the
// top tile's left edge picks up the tile's own wrap-around texels.
// Side tiles are drawn upright: their row 0 is the upper edge of the block's side.
//
// Public API
//   constexpr kAtlasTile (32), kAtlasTiles (16), kAtlasSize (512), kAtlasKinds (64)
//   constexpr numbers: kBgBlockAtlas 0, kBgGround 16, kSprSea 36, kSprLava 37, kSprSeaBed 110, kSprSeaBedFar 111,
//             kSprGlitter 136; frame counts kSeaFrames 99, kLavaFrames 31, kGlitterFrames
//   Image block_tile(kind, face)        one 32x32 tile; face kTileTop 0, kTileSide 1, kTileBottom 2; kind outside 1..64 or a
//                                       face outside 0..2 gives an empty image
//   Image make_block_atlas()            the whole 512x512 atlas (every tile as block_tile paints it)
//   int atlas_tile_column(kind, face)   int atlas_tile_row(kind)      (-1 when out of range)
//   std::string_view block_look_name(kind)   the name of the kind each look is drawn for ("" out of range)
//   std::vector<Image> make_sea_frames() / make_lava_frames() / make_glitter_frames()
//   Image make_sea_bed() / make_sea_bed_far() / make_ground()
//   void register_world_textures()      registers background 0 "tex_blocks", 16 "tex_ground", sprites 36 "spr_sea",
//                                       37 "spr_lava", 110 "spr_sea_bed", 111 "spr_sea_bed_far", 136 "spr_glitter"
//                                       as asset generators (painted when assets_run_generators() runs)
// Everything is deterministic: the same call always paints the same pixels.
#include <string_view>
#include <vector>

#include "engine/image.h"
#include "world/block_kinds.h"

inline constexpr int kAtlasTile = 32;
inline constexpr int kAtlasTiles = 16;
inline constexpr int kAtlasSize = kAtlasTile * kAtlasTiles;
inline constexpr int kAtlasKinds = kMaxBlockKind;  // block kinds 1..64

inline constexpr int kBgBlockAtlas = 0;
inline constexpr int kBgGround = 16;
inline constexpr int kSprSea = 36;
inline constexpr int kSprLava = 37;
inline constexpr int kSprSeaBed = 110;
inline constexpr int kSprSeaBedFar = 111;
inline constexpr int kSprGlitter = 136;

inline constexpr int kSeaFrames = 99;
inline constexpr int kLavaFrames = 31;
inline constexpr int kGlitterFrames = 8;

// Which face of a block a tile shows.
enum AtlasFace : int { kTileTop = 0, kTileSide = 1, kTileBottom = 2 };

eng::Image block_tile(int kind, int face);
eng::Image make_block_atlas();
int atlas_tile_column(int kind, int face);
int atlas_tile_row(int kind);
std::string_view block_look_name(int kind);

std::vector<eng::Image> make_sea_frames();
std::vector<eng::Image> make_lava_frames();
std::vector<eng::Image> make_glitter_frames();
eng::Image make_sea_bed();
eng::Image make_sea_bed_far();
eng::Image make_ground();

void register_world_textures();
