#include "world/sculpt.h"

#include <vector>

#include "global.h"
#include "world/block_store.h"

namespace {

// The largest radius a step may carry is kMaxHalf + 0.5.
constexpr int kMaxHalf = 31;

}  // namespace

void apply_sculpt(std::span<const SculptStep> steps) {
  BlockStore& store = global.blocks;
  BulkRemoval removals(store);
  std::vector<BulkRemoval::Ball> run;  // the removals since the last addition
  const auto cut = [&] {
    removals.remove_balls(run);
    removals.finish();
    run.clear();
  };
  for (const SculptStep& s : steps) {
    if (s.half < 0 || s.half > kMaxHalf) continue;  // a negative radius covers nothing
    if (s.kind == 0) {
      run.push_back({s.x, s.y, s.z, s.radius()});
    } else {
      cut();  // an addition reads the masks and tops the removals before it left
      store.add_ball(s.x, s.y, s.z, s.radius(), s.kind);
    }
  }
  cut();
}

int sphere_cell_count(int half) {
  if (half < 0 || half > kMaxHalf) return 0;
  const double r = half + 0.5;
  int n = 0;
  for (int dx = -half; dx <= half; ++dx)
    for (int dy = -half; dy <= half; ++dy)
      for (int dz = -half; dz <= half; ++dz) n += dx * dx + dy * dy + dz * dz < r * r;
  return n;
}

void Caves() { apply_sculpt(caves_steps()); }
void HeavenCaves() { apply_sculpt(heaven_caves_steps()); }
void SwampCaves() { apply_sculpt(swamp_caves_steps()); }
