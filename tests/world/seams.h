#pragma once
// Seam checks for pictures that should repeat without a visible join.
#include <algorithm>
#include <cstdlib>

#include "engine/image.h"

inline int pixel_diff(const eng::Image& img, int x0, int y0, int x1, int y1) {
  eng::Rgba p = img.get(x0, y0), q = img.get(x1, y1);
  return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
}

// Mean difference across the wrap (last row to first row, or last column to first), and the largest mean
// difference between two neighbouring rows (columns) inside the image. A surface that repeats without a
// seam has no jump at the wrap larger than the ones it already has inside (board joints, brick courses).
struct Seams {
  double wrap_rows = 0, inner_rows = 0, wrap_cols = 0, inner_cols = 0;
};
inline Seams seams(const eng::Image& img) {
  Seams s;
  auto row_step = [&](int y0, int y1) {
    double d = 0;
    for (int x = 0; x < img.w; ++x) d += pixel_diff(img, x, y0, x, y1);
    return d / img.w;
  };
  auto col_step = [&](int x0, int x1) {
    double d = 0;
    for (int y = 0; y < img.h; ++y) d += pixel_diff(img, x0, y, x1, y);
    return d / img.h;
  };
  s.wrap_rows = row_step(img.h - 1, 0);
  s.wrap_cols = col_step(img.w - 1, 0);
  for (int y = 0; y + 1 < img.h; ++y) s.inner_rows = std::max(s.inner_rows, row_step(y, y + 1));
  for (int x = 0; x + 1 < img.w; ++x) s.inner_cols = std::max(s.inner_cols, col_step(x, x + 1));
  return s;
}

