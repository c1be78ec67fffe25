/*
 * Maps world coordinates to block cells and answers height and aiming queries on them. The pick
 * ray lives in the globals: frustum_culling_init writes its origin and unit direction, and
 * march_pick_ray reads them back. The ray therefore has to be set for the current eye before it is
 * marched.
 */
#include "world/world_queries.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "global.h"
#include "world/block_store.h"

namespace {

double cell_edge() { return global.size > 0 ? global.size : 16.0; }

// The cell index of a coordinate, kept within int range (a far or broken coordinate simply lands far
// outside the world; NaN lands below it).
int cell_of(double v) {
  const double c = std::floor(v / cell_edge());
  // Written as a negated >= because a comparison with NaN is false: NaN leaves here too and never
  // reaches the int cast, which is undefined for it.
  if (!(c >= static_cast<double>(INT_MIN / 2))) return INT_MIN / 2;
  if (c > static_cast<double>(INT_MAX / 2)) return INT_MAX / 2;
  return static_cast<int>(c);
}

struct Cell {
  int x, y, z;
};

Cell sample_cell(double px, double py, double pz) {
  return {cell_of(px), cell_of(py), std::max(cell_of(pz), -1)};  // every level below the floor is -1
}

}  // namespace

double world_extent_x() { return static_cast<double>(global.cx) * global.size; }
double world_extent_y() { return static_cast<double>(global.cy) * global.size; }

int get_max_z(int x, int y) {
  if (x < 1 || y < 1 || x > global.cx - 2 || y > global.cy - 2) return 0;
  return global.blocks.top(x, y);
}

void frustum_culling_init(double eye_x, double eye_y, double eye_z, double target_x, double target_y,
                          double target_z, double /*up_x*/, double /*up_y*/, double /*up_z*/,
                          double /*fov*/, double /*aspect*/, double /*znear*/, double /*zfar*/) {
  global.xfrom = eye_x;
  global.yfrom = eye_y;
  global.zfrom = eye_z;
  const double dx = target_x - eye_x, dy = target_y - eye_y, dz = target_z - eye_z;
  const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (len > 0 && std::isfinite(len)) {
    global.xto = dx / len;
    global.yto = dy / len;
    global.zto = dz / len;
  } else {
    global.xto = global.yto = global.zto = 0;
  }
}

bool march_pick_ray(int n, PickCells& hit) {
  const double ox = global.xfrom, oy = global.yfrom, oz = global.zfrom;
  const double dx = global.xto, dy = global.yto, dz = global.zto;
  const int top = global.cz - 1;
  Cell prev = sample_cell(ox, oy, oz);
  for (int i = 1; i < n; ++i) {
    const double px = ox + i * dx, py = oy + i * dy, pz = oz + i * dz;
    const Cell c = sample_cell(px, py, pz);
    const bool column_inside = c.x >= 0 && c.y >= 0 && c.x < global.cx && c.y < global.cy;
    if (column_inside) {
      // A sample above the world is tested against the top level but reported unclamped: with cz 8
      // and an edge of 16, z 200 lies in cell 12, tests level 7 and gives z1 12.
      const int level = std::clamp(c.z, 0, std::max(top, 0));
      if (cell_kind(c.x, c.y, level) != 0 || pz < 0) {
        hit = {c.x, c.y, c.z, prev.x, prev.y, prev.z};
        return true;
      }
    }
    // Updated outside the world too, so a ray that enters from the side can report x2 as -1 or cx.
    prev = c;
  }
  return false;
}
