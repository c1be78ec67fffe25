/*
 * Checks what the grid and the sparse table answer for cells that hold nothing: reads give the
 * default value, pointer lookups give null, and writes outside the grid leave it unchanged.
 */
#include "engine/containers.h"

#include <gtest/gtest.h>

namespace {

TEST(Grid2D, OutsideReadsZeroAndOutsideWritesAreIgnored) {
  eng::Grid2D<int> g(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) g.set(x, y, 1 + x + 10 * y);
  const eng::Grid2D<int> before = g;
  // With w = 4, an index test alone would let (4, 0) through as index 4, which is cell (0, 1). In
  // 32-bit arithmetic -(1 << 30) * 4 wraps to 0, so that pair would land on index 1.
  const int outside[][2] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}, {-1, -1}, {1 << 30, 1}, {1, -(1 << 30)}};
  for (const auto& p : outside) {
    EXPECT_EQ(g.get(p[0], p[1]), 0) << p[0] << "," << p[1];
    EXPECT_EQ(g.ptr(p[0], p[1]), nullptr);
    g.set(p[0], p[1], 99);
  }
  EXPECT_EQ(g, before);
  // Row-major storage: (x, y) is data()[y * w + x].
  EXPECT_EQ(g.data()[2 * 4 + 3], g.get(3, 2));
  // 1 + 3 + 10 * 2.
  EXPECT_EQ(g.get(3, 2), 24);
}

TEST(Grid2D, ResizeAndClear) {
  eng::Grid2D<double> g;
  EXPECT_TRUE(g.empty());
  EXPECT_EQ(g.get(0, 0), 0.0);
  g.resize(2, 2, 1.5);
  EXPECT_EQ(g.get(1, 1), 1.5);
  g.clear();
  EXPECT_EQ(g.get(1, 1), 0.0);
  g.resize(-3, 5);  // a negative side gives an empty grid, not a huge one
  EXPECT_EQ(g.width(), 0);
  EXPECT_EQ(g.height(), 0);
  EXPECT_EQ(g.size(), 0u);
}

TEST(SparseTable, MissingReadsDefault) {
  eng::SparseTable<std::string> t;
  t.set(3, 12, "rot");
  t(-1, 0) = "neg";
  EXPECT_EQ(t.get(3, 12), "rot");
  EXPECT_EQ(t.get(12, 3), "");
  EXPECT_EQ(t.get(-1, 0), "neg");
  EXPECT_EQ(t.get(0, -1), "");
  EXPECT_EQ(t.find(1, 1), nullptr);
  EXPECT_EQ(t.size(), 2u);
  int seen = 0;
  t.for_each([&](int sheet, int image, const std::string& v) {
    if (sheet == -1 && image == 0 && v == "neg") ++seen;
    if (sheet == 3 && image == 12 && v == "rot") ++seen;
  });
  EXPECT_EQ(seen, 2);
  t.erase(3, 12);
  EXPECT_FALSE(t.contains(3, 12));
}

}  // namespace
