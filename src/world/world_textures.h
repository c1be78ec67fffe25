#pragma once
// The world's textures besides the block atlas, all painted here by code: the animated sea and lava
// surfaces, the sea bed near and far, the ground under the world and the glitter of the shore.
//
// The sea and lava frames tile and loop (the last frame runs smoothly into the first); the near sea bed
// fades at its border to the far one's colour, so the two meet without a seam; the glitter is light on
// black for additive drawing. Every picture is deterministic: the same call paints the same pixels.
// register_world_textures() registers all of them, and the block atlas (world/block_atlas.h), as asset
// generators under the numbers below; they are painted when assets_run_generators() runs.
#include <vector>

#include "engine/image.h"

inline constexpr int kBgGround = 16;  // "tex_ground"
inline constexpr int kSprSea = 36;    // "spr_sea"
inline constexpr int kSprLava = 37;   // "spr_lava"
inline constexpr int kSprSeaBed = 110;     // "spr_sea_bed"
inline constexpr int kSprSeaBedFar = 111;  // "spr_sea_bed_far"
inline constexpr int kSprGlitter = 136;    // "spr_glitter"

inline constexpr int kSeaFrames = 99;
inline constexpr int kLavaFrames = 31;
inline constexpr int kGlitterFrames = 8;

std::vector<eng::Image> make_sea_frames();
std::vector<eng::Image> make_lava_frames();
std::vector<eng::Image> make_glitter_frames();
eng::Image make_sea_bed();
eng::Image make_sea_bed_far();
eng::Image make_ground();

void register_world_textures();
