#pragma once
// Test helper for tiled textures: a 2 x 2 atlas of square tiles, each texel painted by a function of
// its tile (row * 2 + column) and its place inside the tile.
#include <functional>

#include "engine/image.h"

namespace eng::test {

inline Image tile_atlas(int tile_px, const std::function<Rgba(int tile, int x, int y)>& paint) {
  Image atlas(2 * tile_px, 2 * tile_px);
  for (int y = 0; y < 2 * tile_px; ++y)
    for (int x = 0; x < 2 * tile_px; ++x)
      atlas.set(x, y, paint((y / tile_px) * 2 + x / tile_px, x % tile_px, y % tile_px));
  return atlas;
}

}  // namespace eng::test
