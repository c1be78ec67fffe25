#include "world/sculpt.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "global.h"
#include "world/block_store.h"

namespace {

// The largest radius a step may carry is kMaxHalf + 0.5.
constexpr int kMaxHalf = 31;

// One column of a sphere: offset (dx, dy) and the cells from dz = -hz to hz.
struct ColumnSpan {
  std::int8_t dx, dy, hz;
};

// Columns of the sphere of radius half + 0.5, x outermost then y, as the brushes visit them.
std::vector<ColumnSpan> make_spans(int half) {
  std::vector<ColumnSpan> spans;
  const double r = half + 0.5, r2 = r * r;
  for (int dx = -half; dx <= half; ++dx) {
    for (int dy = -half; dy <= half; ++dy) {
      int hz = -1;
      for (int dz = 0; dz <= half; ++dz)
        if (dx * dx + dy * dy + dz * dz < r2) hz = dz;
      if (hz >= 0)
        spans.push_back(
            {static_cast<std::int8_t>(dx), static_cast<std::int8_t>(dy), static_cast<std::int8_t>(hz)});
    }
  }
  return spans;
}

const std::vector<ColumnSpan>& spans_of(int half) {
  static const std::array<std::vector<ColumnSpan>, kMaxHalf + 1> table = [] {
    std::array<std::vector<ColumnSpan>, kMaxHalf + 1> t;
    for (int h = 0; h <= kMaxHalf; ++h) t[static_cast<std::size_t>(h)] = make_spans(h);
    return t;
  }();
  return table[static_cast<std::size_t>(std::clamp(half, 0, kMaxHalf))];
}

void remove_sphere(int x, int y, int z, int half) {
  const int cx = global.cx, cy = global.cy, cz = global.cz;
  const bool have_tops = !global.shadow.empty();
  for (const ColumnSpan& s : spans_of(half)) {
    const int px = x + s.dx, py = y + s.dy;
    if (px < 0 || py < 0 || px >= cx || py >= cy) continue;
    const int z0 = std::max(z - s.hz, 0);
    // Above its top a column holds only air.
    const int top = have_tops ? global.shadow.at_unchecked(px, py) : cz - 1;
    const int z1 = std::min({z + s.hz, cz - 1, top});
    // Top down: each removal of a column's top then finds the new top one cell lower, where bottom-up
    // removals would scan down through the air they had just made. The end state is the same.
    for (int pz = z1; pz >= z0; --pz)
      if (global.layer[pz].at_unchecked(px, py) != 0) remove_block(px, py, pz);
  }
}

void add_sphere(int x, int y, int z, int half, int kind) {
  const int cx = global.cx, cy = global.cy, cz = global.cz;
  for (const ColumnSpan& s : spans_of(half)) {
    const int px = x + s.dx, py = y + s.dy;
    if (px < 0 || py < 0 || px >= cx || py >= cy) continue;
    const int z0 = std::max(z - s.hz, 0), z1 = std::min(z + s.hz, cz - 1);
    for (int pz = z0; pz <= z1; ++pz) add_block(px, py, pz, kind);
  }
}

}  // namespace

void apply_sculpt(std::span<const SculptStep> steps) {
  for (const SculptStep& s : steps) {
    if (s.half < 0) continue;  // a negative radius covers nothing
    if (s.half > kMaxHalf) continue;
    if (s.kind == 0)
      remove_sphere(s.x, s.y, s.z, s.half);
    else
      add_sphere(s.x, s.y, s.z, s.half, s.kind);
  }
}

int sphere_cell_count(int half) {
  if (half < 0 || half > kMaxHalf) return 0;
  int n = 0;
  for (const ColumnSpan& s : spans_of(half)) n += 2 * s.hz + 1;
  return n;
}

void Caves() { apply_sculpt(caves_steps()); }
void HeavenCaves() { apply_sculpt(heaven_caves_steps()); }
void SwampCaves() { apply_sculpt(swamp_caves_steps()); }
