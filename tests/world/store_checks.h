#pragma once
// Checks on block stores shared by the world tests.
#include <gtest/gtest.h>

#include <span>

#include "global.h"
#include "world/block_store.h"
#include "world/sculpt.h"

namespace store_checks {

// Clears every chunk's dirty flag, as the mesher does when it has rebuilt them all.
inline void clear_dirty(BlockStore& s) {
  for (int k = 0; k < s.chunk_levels(); ++k)
    for (int j = 0; j < s.dirty_flags(k).height(); ++j)
      for (int i = 0; i < s.dirty_flags(k).width(); ++i) s.clear_dirty(i, j, k);
}

// The two stores hold the same kinds, masks, column tops and dirty flags.
inline void expect_same(const BlockStore& got, const BlockStore& want) {
  ASSERT_EQ(got.levels(), want.levels());
  ASSERT_EQ(got.chunk_levels(), want.chunk_levels());
  for (int z = 0; z < want.levels(); ++z) {
    EXPECT_TRUE(got.kinds(z) == want.kinds(z)) << "kinds of level " << z;
    EXPECT_TRUE(got.masks(z) == want.masks(z)) << "masks of level " << z;
  }
  EXPECT_TRUE(got.tops() == want.tops()) << "column tops";
  for (int k = 0; k < want.chunk_levels(); ++k)
    EXPECT_TRUE(got.dirty_flags(k) == want.dirty_flags(k)) << "dirty flags of chunk level " << k;
}

// apply_sculpt on the game's store leaves exactly what the cell-by-cell brushes (remove_ball or
// add_ball for each step) leave from the same start.
inline void expect_sculpt_as_brushes(std::span<const SculptStep> steps) {
  const BlockStore start = global.blocks;
  apply_sculpt(steps);
  const BlockStore sculpted = global.blocks;
  global.blocks = start;
  for (const SculptStep& s : steps) {
    if (s.kind == 0)
      remove_ball(s.x, s.y, s.z, s.radius());
    else
      add_ball(s.x, s.y, s.z, s.radius(), s.kind);
  }
  expect_same(sculpted, global.blocks);
}

// Every stored mask and column top equals what a fresh scan of the kinds gives; returns the number of
// cells and columns that differ (reporting the first few).
inline int count_inconsistent(const BlockStore& s) {
  const auto solid = [&s](int x, int y, int z) { return s.kind(x, y, z) != 0; };
  int bad = 0;
  for (int y = 0; y < s.depth(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      int top = 0;
      for (int z = 0; z < s.height(); ++z) {
        int m = 0;
        if (solid(x, y, z)) {
          top = z;
          m |= solid(x - 1, y, z) ? 0 : kFaceNegX;
          m |= solid(x + 1, y, z) ? 0 : kFacePosX;
          m |= solid(x, y - 1, z) ? 0 : kFaceNegY;
          m |= solid(x, y + 1, z) ? 0 : kFacePosY;
          m |= solid(x, y, z - 1) ? 0 : kFaceBottom;
          m |= solid(x, y, z + 1) ? 0 : kFaceTop;
        }
        if (s.sides(x, y, z) != m && ++bad < 5)
          ADD_FAILURE() << "mask at " << x << "," << y << "," << z << " is " << s.sides(x, y, z) << ", want " << m;
        if (s.kind(x, y, z) > kMaxBlockKind && ++bad < 5) ADD_FAILURE() << "kind at " << x << "," << y << "," << z;
      }
      if (s.top(x, y) != top && ++bad < 5)
        ADD_FAILURE() << "top of " << x << "," << y << " is " << s.top(x, y) << ", want " << top;
    }
  return bad;
}

// The game's store passes count_inconsistent.
inline void expect_consistent() { EXPECT_EQ(count_inconsistent(global.blocks), 0); }

}  // namespace store_checks
