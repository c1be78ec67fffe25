// Writes every shipped map, structure and tree template of the game into the data directory.
//
//   make_templates [DATA_DIR]        (default: the source tree's data directory)
//
// The output is deterministic: the same height files give byte-identical templates. Structures that
// stand "as written" in a location (villages, dragon places, portals, Heaven's cage, pedestal and
// gates) are fitted to the ground of the location's height file, read from DATA_DIR; without one a
// flat ground is assumed and a warning is printed. Run it again whenever a height file changes.
//
// Every file holds add and remove records in journal syntax; beds are always written with their turn.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/files.h"
#include "engine/list_codec.h"
#include "world/chest_places.h"
#include "world/edit_journal.h"

namespace {

// ---- Block kinds ---------------------------------------------------------------------------------

enum Kind : int {
  Grass = 1, Stone = 2, Gold = 4, Lapis = 5, Obsidian = 10, Glass = 12, Wheat = 14, SnowGrass = 15,
  Wood = 17, DarkWood = 18, Planks = 20, StickWall = 21, WoodWall = 22, BlackPlanks = 23, ModernPlanks = 24,
  PlanksWall = 25, Bookshelf = 26, BirchLeaves = 28, SpruceLeaves = 29, SnowSpruceLeaves = 30, Ice = 32,
  HouseStone = 34, StoneBricks = 35, MossStone = 36, Lamp = 37, FireplaceStone = 40, WoolRed = 55, WoolBlue = 53,
  Chest = 42, Fence = 43, Table = 45, Chair = 46, Bed = 47, Door = 48, Workbench = 49, Oven = 50,
  EdgePortal = 59, Portal = 60, WinterPortal = 61, MagicBench = 62,
};

constexpr int kWorldSide = 256;
constexpr int kLevels = 32;

// ---- Templates -----------------------------------------------------------------------------------

// A template under construction: the last edit of each cell wins, and the file lists the cells
// level by level, row by row (the records touch one cell each, so their order does not matter).
class Template {
 public:
  void set(int x, int y, int z, int kind) { put(x, y, z, {kind, -1}); }
  void bed(int x, int y, int z, int turn) { put(x, y, z, {Bed, turn}); }
  void clear(int x, int y, int z) { put(x, y, z, {0, -1}); }
  // Air only where nothing was written yet.
  void clear_soft(int x, int y, int z) {
    if (!cells_.count({z, y, x})) clear(x, y, z);
  }
  bool has(int x, int y, int z) const { return cells_.count({z, y, x}) > 0; }

  std::string text() const {
    std::string out;
    for (const auto& [key, op] : cells_) {
      const auto [z, y, x] = key;
      std::string rec = op.kind == 0          ? remove_record(x, y, z)
                        : op.kind == Bed      ? bed_record(x, y, z, op.turn)
                                              : add_record(x, y, z, op.kind);
      out += rec;
      out += '\n';
    }
    return out;
  }
  // The beds and their turns, keyed as the loader keys them.
  void collect_beds(std::map<std::pair<int, int>, int>& keys, bool& clash) const {
    for (const auto& [key, op] : cells_) {
      if (op.kind != Bed) continue;
      const auto [z, y, x] = key;
      const auto [it, fresh] = keys.try_emplace({x, y + z}, op.turn);
      if (!fresh && it->second != op.turn) clash = true;
    }
  }

 private:
  struct Op {
    int kind;  // 0 removes
    int turn;
  };
  void put(int x, int y, int z, Op op) {
    // Every record must fit the journal form; structures placed in the world must also lie inside it.
    if (x < 0 || y < 0 || z < 0 || x > 999 || y > 999 || z > 999) {
      ++dropped_;
      return;
    }
    cells_[{z, y, x}] = op;
  }
  int dropped_ = 0;

 public:
  int dropped() const { return dropped_; }

 private:
  std::map<std::tuple<int, int, int>, Op> cells_;
};

// Cells of a structure placed in a location: inside the world only.
bool in_world(int x, int y, int z) { return x >= 0 && y >= 0 && z >= 0 && x < kWorldSide && y < kWorldSide && z < kLevels; }

// ---- Ground ------------------------------------------------------------------------------------

// The top cell of each column as the location's generator leaves it: a column of height h holds the
// levels below h, so its top cell is ceil(h) - 1 (-1 for an empty column).
class Ground {
 public:
  Ground(const std::string& file, double flat) : name_(file) {
    heights_ = eng::file_text_read_array(eng::Root::Data, file);
    if (heights_.width() != kWorldSide || heights_.height() != kWorldSide) {
      std::fprintf(stderr, "make_templates: %s missing or damaged, assuming flat ground of height %g\n", file.c_str(),
                   flat);
      heights_.resize(kWorldSide, kWorldSide, flat);
    }
  }
  int top(int x, int y) const {
    double h = heights_.get(std::clamp(x, 0, kWorldSide - 1), std::clamp(y, 0, kWorldSide - 1));
    if (!(h > 0)) return -1;
    h = std::min(h, double(kLevels));
    return int(std::ceil(h)) - 1;
  }
  // Lowest and highest top over a box.
  std::pair<int, int> range(int x0, int y0, int x1, int y1) const {
    int lo = 99, hi = -99;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const int t = top(x, y);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
      }
    return {lo, hi};
  }

 private:
  std::string name_;
  eng::ListArray heights_;
};

struct Site {
  int x, y;  // the box's low corner
  int level; // the highest top under it
};

// The flattest box of w by d columns whose corner lies within `radius` of (cx, cy), with all tops at
// least `min_top`; nearer boxes win ties. `taken` columns (with their margin) are avoided.
Site find_site(const Ground& g, int cx, int cy, int w, int d, int radius, int min_top,
               const std::vector<std::array<int, 4>>& taken = {}) {
  Site best{cx, cy, g.range(cx, cy, cx + w - 1, cy + d - 1).second};
  double best_score = 1e18;
  for (int oy = -radius; oy <= radius; ++oy)
    for (int ox = -radius; ox <= radius; ++ox) {
      const int x = cx + ox, y = cy + oy;
      if (x < 2 || y < 2 || x + w > kWorldSide - 2 || y + d > kWorldSide - 2) continue;
      bool clash = false;
      for (const auto& t : taken)
        if (x <= t[2] && x + w - 1 >= t[0] && y <= t[3] && y + d - 1 >= t[1]) clash = true;
      if (clash) continue;
      const auto [lo, hi] = g.range(x, y, x + w - 1, y + d - 1);
      const double score = (lo < min_top ? 1000.0 : 0.0) + 10.0 * (hi - lo) + std::hypot(ox, oy);
      if (score < best_score) {
        best_score = score;
        best = {x, y, hi};
      }
    }
  return best;
}

// Fills every column of the box from just above its ground up to `level` - 1 with `kind` (at most
// `depth` cells), and clears `air` cells above `level`.
void pad(Template& t, const Ground& g, int x0, int y0, int x1, int y1, int level, int kind, int depth, int air) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      for (int z = std::max(g.top(x, y) + 1, level - depth); z < level; ++z)
        if (in_world(x, y, z)) t.set(x, y, z, kind);
      for (int z = level + 1; z <= level + air; ++z)
        if (in_world(x, y, z)) t.clear_soft(x, y, z);
    }
}

// ---- Frames: local coordinates turned by quarter turns --------------------------------------------

struct Frame {
  int ox, oy, oz;
  int quarter;  // 0..3: the door wall faces -y, -x, +y, +x

  std::pair<int, int> turn(int lx, int ly) const {
    switch (quarter & 3) {
      case 1: return {ly, -lx};
      case 2: return {-lx, -ly};
      case 3: return {-ly, lx};
      default: return {lx, ly};
    }
  }
  std::tuple<int, int, int> at(int lx, int ly, int lz) const {
    const auto [dx, dy] = turn(lx, ly);
    return {ox + dx, oy + dy, oz + lz};
  }
  // A bed's turn names where its other half lies: 0 toward -y, 90 -x, 180 +y, 270 +x.
  int bed_turn(int local_turn) const {
    static constexpr std::array<std::pair<int, int>, 4> kDir = {{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}};
    const auto [lx, ly] = kDir[size_t(local_turn / 90) & 3];
    const auto d = turn(lx, ly);
    for (size_t i = 0; i < kDir.size(); ++i)
      if (kDir[i] == d) return int(i) * 90;
    return 0;
  }
};

// Writes through a frame; `world` drops cells outside the world (structures placed as written).
struct Pen {
  Template& t;
  Frame f;
  bool world = true;

  void set(int lx, int ly, int lz, int kind) const {
    const auto [x, y, z] = f.at(lx, ly, lz);
    if (!world || in_world(x, y, z)) t.set(x, y, z, kind);
  }
  void bed(int lx, int ly, int lz, int local_turn) const {
    const auto [x, y, z] = f.at(lx, ly, lz);
    if (!world || in_world(x, y, z)) t.bed(x, y, z, f.bed_turn(local_turn));
  }
  void clear(int lx, int ly, int lz) const {
    const auto [x, y, z] = f.at(lx, ly, lz);
    if (!world || in_world(x, y, z)) t.clear(x, y, z);
  }
};

// ---- Houses ------------------------------------------------------------------------------------

struct Fitting {
  int lx, ly, lz;
  int kind;
  int turn = 0;  // beds only
};

struct HouseStyle {
  int floor, post, wall, window, roof, foundation;
};

// A house of w by d cells in local coordinates x 0..w-1, y 0..d-1, its door in the middle of the
// y = 0 wall, the floor at local level 0, walls on levels 1..wall_h and a stepped roof above.
struct HousePlan {
  int w, d, wall_h;
  HouseStyle style;
  std::vector<Fitting> fittings;  // inside, on local level 1 unless said otherwise
};

// Walls and floor go to `shell`, the roof and the fittings to `fit` (the two parts of a Heaven house).
void build_house(const Pen& shell, const Pen& fit, const HousePlan& p) {
  const int door_x = p.w / 2;
  for (int y = 0; y < p.d; ++y)
    for (int x = 0; x < p.w; ++x) shell.set(x, y, 0, p.style.floor);
  for (int z = 1; z <= p.wall_h; ++z)
    for (int y = 0; y < p.d; ++y)
      for (int x = 0; x < p.w; ++x) {
        const bool edge_x = x == 0 || x == p.w - 1, edge_y = y == 0 || y == p.d - 1;
        if (!edge_x && !edge_y) {
          shell.clear(x, y, z);
          continue;
        }
        if (edge_x && edge_y) {
          shell.set(x, y, z, p.style.post);
        } else if (y == 0 && x == door_x && z <= 2) {
          if (z == 1)
            fit.set(x, y, z, Door);
          else
            shell.clear(x, y, z);
        } else {
          // Windows on level 2, every other cell of a wall, kept clear of the corners and the door.
          const int along = edge_y ? x : y, len = edge_y ? p.w : p.d;
          const bool window = z == 2 && along >= 2 && along <= len - 3 && along % 2 == 0 &&
                              !(y == 0 && std::abs(x - door_x) <= 1);
          shell.set(x, y, z, window ? p.style.window : p.style.wall);
        }
      }
  // Stepped roof: rings one cell in per level, starting with a one-cell overhang; the last is solid.
  // Whatever ground the house was stamped into is cleared inside the rings.
  for (int i = 0;; ++i) {
    const int x0 = i - 1, x1 = p.w - i, y0 = i - 1, y1 = p.d - i;
    if (x0 > x1 || y0 > y1) break;
    const bool last = x1 - x0 <= 1 || y1 - y0 <= 1;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (last || x == x0 || x == x1 || y == y0 || y == y1)
          fit.set(x, y, p.wall_h + 1 + i, p.style.roof);
        else
          fit.clear(x, y, p.wall_h + 1 + i);  // the attic is open to the room below
    if (last) break;
  }
  fit.set(p.w / 2, p.d / 2, p.wall_h, Lamp);
  for (const Fitting& f : p.fittings) {
    if (f.kind == Bed)
      fit.bed(f.lx, f.ly, f.lz, f.turn);
    else
      fit.set(f.lx, f.ly, f.lz, f.kind);
  }
}

const HouseStyle kCottageStyle{Planks, Wood, WoodWall, Glass, BlackPlanks, MossStone};
const HouseStyle kSnowStyle{Planks, DarkWood, PlanksWall, Glass, SnowSpruceLeaves, StoneBricks};
const HouseStyle kHeavenStyle{StoneBricks, Gold, HouseStone, Glass, ModernPlanks, StoneBricks};

// A cottage of 7 by 7: bench, oven and chest along the back wall, table and chair, one bed.
HousePlan cottage(const HouseStyle& s) {
  return {7, 7, 3, s,
          {{1, 5, 1, Workbench}, {2, 5, 1, Oven}, {3, 5, 1, Bookshelf}, {5, 5, 1, Chest},
           {2, 3, 1, Table}, {1, 3, 1, Chair}, {5, 2, 1, Bed, 0}}};
}

// A long house of 9 by 7 with two beds and a fireplace.
HousePlan long_house(const HouseStyle& s) {
  return {9, 7, 3, s,
          {{1, 5, 1, Workbench}, {2, 5, 1, Oven}, {4, 5, 1, FireplaceStone}, {6, 5, 1, Chest}, {7, 5, 1, Chest},
           {4, 3, 1, Table}, {3, 3, 1, Chair}, {5, 3, 1, Chair}, {1, 2, 1, Bed, 0}, {7, 2, 1, Bed, 0}}};
}

// A small store: chests and a bench, no bed.
HousePlan store_house(const HouseStyle& s) {
  return {7, 5, 3, s,
          {{1, 3, 1, Chest}, {2, 3, 1, Chest}, {4, 3, 1, Chest}, {5, 3, 1, Workbench}, {1, 1, 1, Bookshelf}}};
}

// Places a house of `plan` near (cx, cy), turned by `quarter`, on a pad fitted to the ground.
void place_house(Template& t, const Ground& g, int cx, int cy, int quarter, const HousePlan& plan,
                 std::vector<std::array<int, 4>>& taken) {
  // The turned footprint (with a porch row in front of the door) as a box on the map.
  const bool across = quarter & 1;
  const int bw = across ? plan.d + 1 : plan.w, bd = across ? plan.w : plan.d + 1;
  const Site s = find_site(g, cx - bw / 2, cy - bd / 2, bw, bd, 4, 3, taken);
  taken.push_back({s.x - 1, s.y - 1, s.x + bw, s.y + bd});
  const int level = std::max(s.level, 3);
  // Local (0, 0) is the door wall's first corner; find the frame origin that maps the local box
  // x 0..w-1, y -1..d-1 onto the site.
  Frame f{0, 0, level, quarter};
  int minx = 1 << 20, miny = 1 << 20;
  for (auto [lx, ly] : {std::pair{0, -1}, {plan.w - 1, -1}, {0, plan.d - 1}, {plan.w - 1, plan.d - 1}}) {
    const auto [dx, dy] = f.turn(lx, ly);
    minx = std::min(minx, dx);
    miny = std::min(miny, dy);
  }
  f.ox = s.x - minx;
  f.oy = s.y - miny;
  pad(t, g, s.x, s.y, s.x + bw - 1, s.y + bd - 1, level, plan.style.foundation, 8, 0);
  const Pen pen{t, f};
  for (int x = 0; x < plan.w; ++x) {  // porch: a step of foundation with air above
    pen.set(x, -1, 0, plan.style.foundation);
    for (int z = 1; z <= 3; ++z) pen.clear(x, -1, z);
  }
  build_house(pen, pen, plan);
}

// ---- Small structures ------------------------------------------------------------------------------

// A lamp post: two cells of wood and a lamp, on the ground.
void lamp_post(Template& t, const Ground& g, int x, int y, int post = Wood) {
  const int z = g.top(x, y) + 1;
  t.set(x, y, z, post);
  t.set(x, y, z + 1, post);
  t.set(x, y, z + 2, Lamp);
}

// A well: a ring of stone bricks round a blue pool, four posts and a roof.
void well(Template& t, const Ground& g, int cx, int cy) {
  const Site s = find_site(g, cx - 1, cy - 1, 3, 3, 2, 3);
  const int z = s.level;
  pad(t, g, s.x - 1, s.y - 1, s.x + 3, s.y + 3, z, StoneBricks, 6, 5);
  for (int y = -1; y <= 3; ++y)
    for (int x = -1; x <= 3; ++x) t.set(s.x + x, s.y + y, z, StoneBricks);  // the square around it
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      const bool centre = x == 1 && y == 1;
      t.set(s.x + x, s.y + y, z, centre ? Lapis : StoneBricks);
      if (!centre) t.set(s.x + x, s.y + y, z + 1, StoneBricks);
    }
  t.clear(s.x + 1, s.y + 1, z + 1);
  for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}, {2, 2}}) t.set(s.x + x, s.y + y, z + 2, Wood);
  for (int y = -1; y <= 3; ++y)
    for (int x = -1; x <= 3; ++x) t.set(s.x + x, s.y + y, z + 3, BlackPlanks);
}

// A wheat field of w by d with a fence round it (the fences are marker cells) and a gap as a gate.
void field(Template& t, const Ground& g, int cx, int cy, int w, int d) {
  const Site s = find_site(g, cx - w / 2, cy - d / 2, w + 2, d + 2, 3, 3);
  const int z = s.level;
  pad(t, g, s.x, s.y, s.x + w + 1, s.y + d + 1, z, Stone, 6, 3);
  for (int y = 0; y < d + 2; ++y)
    for (int x = 0; x < w + 2; ++x) {
      const bool edge = x == 0 || y == 0 || x == w + 1 || y == d + 1;
      t.set(s.x + x, s.y + y, z, edge ? Grass : Wheat);
      if (edge && !(y == 0 && x == (w + 2) / 2)) t.set(s.x + x, s.y + y, z + 1, Fence);
    }
}

// A path of stone bricks along a row or column of the ground, between two points.
void path(Template& t, const Ground& g, int x0, int y0, int x1, int y1) {
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= n; ++i) {
    const int x = x0 + (n ? (x1 - x0) * i / n : 0), y = y0 + (n ? (y1 - y0) * i / n : 0);
    const int z = g.top(x, y);
    if (z >= 3 && in_world(x, y, z) && !t.has(x, y, z) && !t.has(x, y, z + 1)) t.set(x, y, z, StoneBricks);
  }
}

// A portal: the portal block on a slab of three by three, obsidian posts on two sides, a lintel.
void portal(Template& t, const Ground& g, int cx, int cy, int kind) {
  const Site s = find_site(g, cx - 2, cy - 2, 5, 5, 8, 3);
  const int z = s.level, x = s.x + 2, y = s.y + 2;
  pad(t, g, s.x, s.y, s.x + 4, s.y + 4, z, StoneBricks, 6, 5);
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) t.set(x + i, y + j, z, StoneBricks);
  t.set(x, y, z + 1, kind);
  for (int dz = 1; dz <= 4; ++dz) {
    t.set(x - 2, y, dz + z, Obsidian);
    t.set(x + 2, y, dz + z, Obsidian);
  }
  for (int i = -2; i <= 2; ++i) t.set(x + i, y, z + 5, Obsidian);
  t.set(x, y, z + 5, Lamp);
}

// A landing platform of w by d stone bricks with a gold rim, lamp posts on the corners and a wide
// gap in the rim on every side; clear air above for a dragon.
void landing(Template& t, const Ground& g, int x0, int y0, int w, int d, int rim, int level = -1) {
  const int z = level >= 0 ? level : std::max(g.range(x0, y0, x0 + w - 1, y0 + d - 1).second, 3);
  pad(t, g, x0, y0, x0 + w - 1, y0 + d - 1, z, StoneBricks, 8, 10);
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == d - 1;
      const bool gap = (x >= w / 2 - 1 && x <= w / 2 + 1) || (y >= d / 2 - 1 && y <= d / 2 + 1);
      t.set(x0 + x, y0 + y, z, edge ? rim : StoneBricks);
      if (edge && !gap) t.set(x0 + x, y0 + y, z + 1, rim);
    }
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, d - 1}, {w - 1, d - 1}}) {
    t.set(x0 + x, y0 + y, z + 1, Wood);
    t.set(x0 + x, y0 + y, z + 2, Wood);
    t.set(x0 + x, y0 + y, z + 3, Lamp);
  }
}

// ---- Chests ---------------------------------------------------------------------------------------

// A walkable mound under the chest of cell (X, Y, Z): a floor of stone at level Z - 1 over the five
// by five columns round it with air above, then rings that step one level a ring toward the ground
// (stone where the ground is lower, cut where it is higher) until they meet it. Stone takes no tree.
void chest_mound(Template& t, const Ground& g, int X, int Y, int Z) {
  constexpr int kFloorRadius = 2, kHeadroom = 3, kMaxRadius = 14;
  const int floor = Z - 1;
  for (int y = Y - kMaxRadius; y <= Y + kMaxRadius; ++y)
    for (int x = X - kMaxRadius; x <= X + kMaxRadius; ++x) {
      const int slack = std::max(0, std::max(std::abs(x - X), std::abs(y - Y)) - kFloorRadius);
      const int top = g.top(x, y);
      const int s = std::clamp(top, floor - slack, floor + slack);
      if (slack > 0 && s == top) continue;  // the ground meets the ring here
      for (int z = std::min(top + 1, s); z <= s; ++z)
        if (in_world(x, y, z)) t.set(x, y, z, Stone);
      for (int z = s + 1; z <= std::max(top, s + kHeadroom); ++z)
        if (in_world(x, y, z)) t.clear(x, y, z);
    }
}

void chests(Template& t, const Ground& g, WorldLocation where) {
  for (const ChestPlace& row : chest_places())
    if (row.where == where) chest_mound(t, g, row.X, row.Y, row.Z);
}

// ---- Locations ------------------------------------------------------------------------------------

using Files = std::map<std::string, Template>;

// A Forest village: houses round a well, joined to it by paths, a field and lamp posts.
struct HouseSpot {
  int dx, dy, quarter;
  HousePlan (*plan)(const HouseStyle&);
};

void village(Template& t, const Ground& g, int cx, int cy, const HouseStyle& style, const std::vector<HouseSpot>& spots,
             std::array<int, 3> field_spot) {
  std::vector<std::array<int, 4>> taken = {{cx - 3, cy - 3, cx + 3, cy + 3}};
  well(t, g, cx, cy);
  for (const HouseSpot& h : spots) {
    place_house(t, g, cx + h.dx, cy + h.dy, h.quarter, h.plan(style), taken);
    path(t, g, cx, cy, cx + h.dx, cy + h.dy);
  }
  field(t, g, cx + field_spot[0], cy + field_spot[1], field_spot[2], field_spot[2] - 2);
  for (auto [dx, dy] : {std::pair{-4, -4}, {4, 4}, {-4, 4}, {4, -4}}) lamp_post(t, g, cx + dx, cy + dy);
}

// Doors face the well: a house south of it takes quarter 0, east 1, north 2, west 3.
void forest(Files& out, const Ground& g) {
  village(out["world1.txt"], g, 100, 150, kCottageStyle,
          {{0, 11, 0, cottage}, {11, 0, 1, long_house}, {-11, 0, 3, cottage}, {0, -11, 2, store_house}}, {14, 14, 7});
  village(out["world2.txt"], g, 150, 100, kCottageStyle,
          {{0, 11, 0, long_house}, {12, 2, 1, cottage}, {-11, -2, 3, store_house}}, {-14, 14, 8});
  village(out["world3.txt"], g, 80, 80, kSnowStyle,  // in the snow
          {{0, 11, 0, cottage}, {11, 0, 1, cottage}, {0, -11, 2, long_house}}, {-13, -13, 6});

  // A landing place beside the road from the start to the first village.
  const Site pad_site = find_site(g, 88, 176, 9, 9, 10, 3);
  landing(out["forestDragonPlace.txt"], g, pad_site.x, pad_site.y, 9, 9, Gold);

  Template& p = out["ForestPortals.txt"];
  portal(p, g, 84, 164, Portal);    // by the start
  portal(p, g, 158, 88, Portal);    // the second village
  portal(p, g, 66, 66, Portal);     // the snow village
  portal(p, g, 200, 210, Portal);   // toward the desert
  chests(out["ForestChests.txt"], g, WorldLocation::Forest);
}

void frozenland(Files& out, const Ground& g) {
  // The Dragontamer stands at cell (188, 175); the platform is centred on him.
  landing(out["winterDragonPlace.txt"], g, 182, 169, 13, 13, Ice);
  Template& p = out["WinterPortals.txt"];
  portal(p, g, 200, 188, WinterPortal);  // by the start
  portal(p, g, 70, 70, WinterPortal);
  portal(p, g, 110, 200, WinterPortal);
  chests(out["WinterChests.txt"], g, WorldLocation::Frozenland);
}

// The caged dragon's cage: a round floor at level 14 (the dragon is made at height 250) with glass
// bars up to a domed roof; its blast, centred six levels up, bursts the upper half.
void cage(Template& t, const Ground& g, int cx, int cy) {
  constexpr int kFloor = 14, kRadius = 6, kTop = 21;
  pad(t, g, cx - kRadius, cy - kRadius, cx + kRadius, cy + kRadius, kFloor, StoneBricks, 4, 0);
  for (int dy = -kRadius; dy <= kRadius; ++dy)
    for (int dx = -kRadius; dx <= kRadius; ++dx) {
      const double r = std::hypot(dx, dy);
      if (r > kRadius + 0.5) continue;
      const int x = cx + dx, y = cy + dy;
      t.set(x, y, kFloor, r > kRadius - 0.5 ? Gold : Obsidian);
      const bool ring = r > kRadius - 0.5;
      for (int z = kFloor + 1; z <= kTop; ++z) {
        if (ring && ((dx + dy) % 2 == 0 || z == kTop))
          t.set(x, y, z, z == kTop ? Gold : Glass);
        else
          t.clear(x, y, z);
      }
      if (r < kRadius - 1.5)
        t.set(x, y, kTop + 1, Glass);
      else if (!ring)
        t.set(x, y, kTop, Glass);
    }
}

// A stepped pyramid whose top cell lies at level 23 under the Levitation Boots (height 400): the
// player stands on it just below them. Each ring one level lower, down to the ground.
void pedestal(Template& t, const Ground& g, int cx, int cy) {
  constexpr int kTop = 23;
  for (int r = 0; r <= 10; ++r) {
    const int level = kTop - r;
    bool reached_ground = true;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
        const int x = cx + dx, y = cy + dy;
        if (g.top(x, y) >= level) continue;
        reached_ground = false;
        for (int z = std::max(g.top(x, y) + 1, level - 3); z <= level; ++z) t.set(x, y, z, z == level ? StoneBricks : Stone);
        for (int z = level + 1; z <= kTop + 3; ++z) t.clear_soft(x, y, z);
      }
    if (reached_ground) break;
  }
  t.set(cx, cy, kTop, Gold);
}

// A gate: two pillars of stone bricks with gold caps and a lintel, the opening `gap` wide, across
// the x axis (the road runs along x) or the y axis.
void gate(Template& t, const Ground& g, int cx, int cy, int gap, bool road_along_x) {
  const int half = gap / 2 + 1;
  int z0 = -1;
  for (int i = -half - 1; i <= half + 1; ++i) {
    const int x = road_along_x ? cx : cx + i, y = road_along_x ? cy + i : cy;
    z0 = std::max(z0, g.top(x, y));
  }
  for (int side : {-1, 1})
    for (int a = 0; a < 2; ++a)
      for (int b = 0; b < 2; ++b) {
        const int off = side * (half + b);
        const int x = road_along_x ? cx + a : cx + off, y = road_along_x ? cy + off : cy + a;
        for (int z = g.top(x, y) + 1; z <= z0 + 7; ++z) t.set(x, y, z, z == z0 + 7 ? Gold : StoneBricks);
      }
  for (int i = -half - 1; i <= half + 1; ++i)
    for (int a = 0; a < 2; ++a) {
      const int x = road_along_x ? cx + a : cx + i, y = road_along_x ? cy + i : cy + a;
      t.set(x, y, z0 + 8, std::abs(i) == half + 1 ? Gold : StoneBricks);
      if (std::abs(i) < half)
        for (int z = z0 + 1; z <= z0 + 7; ++z) t.clear(x, y, z);
    }
  t.set(cx, cy, z0 + 9, Lamp);
}

void heaven(Files& out, const Ground& g) {
  // Dragontamer at cell (115, 122) and the travel dragon at (112, 122), west of the start (128, 122).
  landing(out["heavenDragonPlace.txt"], g, 106, 116, 14, 13, Gold);

  Template& misc = out["heavenMisc.txt"];
  cage(misc, g, 217, 172);      // the caged dragon at (3483, 2756)
  pedestal(misc, g, 110, 149);  // the Levitation Boots at (1773, 2389)
  for (auto [x, y] : {std::pair{124, 118}, {124, 127}, {132, 118}, {132, 127}}) lamp_post(misc, g, x, y, StoneBricks);

  Template& gates = out["heavenGates.txt"];
  gate(gates, g, 122, 122, 5, true);    // between the start and the dragon place
  gate(gates, g, 200, 166, 5, true);    // on the way to the cage
  gate(gates, g, 112, 140, 3, false);   // below the pedestal

  Template& p = out["HeavenPortals.txt"];
  portal(p, g, 134, 132, EdgePortal);   // by the start
  portal(p, g, 205, 180, EdgePortal);   // by the cage
  portal(p, g, 96, 156, EdgePortal);    // by the pedestal
  chests(out["HeavenChests.txt"], g, WorldLocation::Heaven);
}

// The three Heaven houses, written around their anchors: the anchor cell of every part lands on the
// house's cell, which is the centre of houses 1 and 3 and the corner left of the door of house 2. The
// floor lies on the house's cell level, a foundation slab below it, the walls and roof above.
struct HeavenHouse {
  const char* part1;
  std::array<int, 3> anchor1;
  const char* part2;  // nullptr: one part
  std::array<int, 3> anchor2;
  int lx0, ly0;  // the house's local corner relative to the anchor
  HousePlan plan;
};

void heaven_houses(Files& out) {
  const HousePlan manor{13, 13, 4, kHeavenStyle,
                        {{1, 11, 1, MagicBench}, {2, 11, 1, Workbench}, {3, 11, 1, Oven}, {5, 11, 1, Bookshelf},
                         {6, 11, 1, Bookshelf}, {7, 11, 1, Bookshelf}, {10, 11, 1, Chest}, {11, 11, 1, Chest},
                         {6, 6, 1, Table}, {5, 6, 1, Chair}, {7, 6, 1, Chair}, {1, 3, 1, Bed, 0},
                         {11, 3, 1, Bed, 0}, {1, 7, 1, WoolBlue}, {11, 7, 1, WoolRed}}};
  const HousePlan house{11, 11, 4, kHeavenStyle,
                        {{1, 9, 1, Workbench}, {2, 9, 1, Oven}, {8, 9, 1, Chest}, {9, 9, 1, Chest},
                         {5, 5, 1, Table}, {4, 5, 1, Chair}, {1, 3, 1, Bed, 0}, {9, 3, 1, Bed, 0},
                         {5, 9, 1, Bookshelf}}};
  const HousePlan cottage9{9, 9, 3, kHeavenStyle,
                           {{1, 7, 1, Workbench}, {7, 7, 1, Chest}, {4, 7, 1, Bookshelf}, {4, 4, 1, Table},
                            {3, 4, 1, Chair}, {7, 3, 1, Bed, 0}}};
  const HeavenHouse houses[] = {
      {"b1_part1.txt", {6, 6, 1}, "b1_part2.txt", {16, 16, 1}, -6, -6, manor},
      {"b2_part1.txt", {0, 0, 1}, "b2_part2.txt", {10, 10, 1}, 0, 0, house},
      {"b3.txt", {6, 6, 1}, nullptr, {0, 0, 0}, -4, -4, cottage9},
  };
  for (const HeavenHouse& h : houses) {
    Template& t1 = out[h.part1];
    Template& t2 = h.part2 ? out[h.part2] : t1;
    const auto& a2 = h.part2 ? h.anchor2 : h.anchor1;
    // Local level 0 (the floor) lands on the house's cell: template level = anchor level.
    const Pen shell{t1, {h.anchor1[0] + h.lx0, h.anchor1[1] + h.ly0, h.anchor1[2], 0}, false};
    const Pen fit{t2, {a2[0] + h.lx0, a2[1] + h.ly0, a2[2], 0}, false};
    for (int y = 0; y < h.plan.d; ++y)  // a foundation slab under the floor
      for (int x = 0; x < h.plan.w; ++x) shell.set(x, y, -1, h.plan.style.foundation);
    for (int x = h.plan.w / 2 - 1; x <= h.plan.w / 2 + 1; ++x) {  // a step before the door
      fit.set(x, -1, 0, h.plan.style.foundation);
      for (int z = 1; z <= 3; ++z) fit.clear(x, -1, z);
    }
    build_house(shell, fit, h.plan);
  }
}

// ---- Tree templates -------------------------------------------------------------------------------

// A broad tree: a trunk of six cells rising from the anchor (130, 128, 5) under a round crown.
void tree_big(Template& t) {
  constexpr int ax = 130, ay = 128, az = 5;
  for (int dz = -2; dz <= 3; ++dz)
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const double d = std::sqrt(dx * dx + dy * dy + 1.8 * dz * dz);
        if (d < 3.3 && !(std::abs(dx) == 3 && std::abs(dy) == 3)) t.set(ax + dx, ay + dy, az + 7 + dz, BirchLeaves);
      }
  for (int z = 0; z <= 6; ++z) t.set(ax, ay, az + z, Wood);
  for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) t.set(ax + dx, ay + dy, az + 4, Wood);  // boughs
}

// A fir: a trunk of nine cells from the anchor (61, 154, 7) in tiers of spruce leaves, a snowy tip.
void tree_fir(Template& t) {
  constexpr int ax = 61, ay = 154, az = 7;
  constexpr std::array<int, 8> kTierRadius = {0, 0, 3, 2, 2, 1, 1, 0};  // by level above the foot
  for (int dz = 2; dz < int(kTierRadius.size()); ++dz) {
    const int r = kTierRadius[size_t(dz)];
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (std::abs(dx) + std::abs(dy) <= r + (r >= 2 ? 1 : 0)) t.set(ax + dx, ay + dy, az + dz, SpruceLeaves);
  }
  for (int z = 0; z <= 7; ++z) t.set(ax, ay, az + z, DarkWood);
  t.set(ax, ay, az + 8, SpruceLeaves);
  t.set(ax, ay, az + 9, SnowSpruceLeaves);
}

// ---- Output -------------------------------------------------------------------------------------

bool write_atomic(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
  const auto final_path = dir / name;
  const auto tmp = dir / (name + ".tmp");
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << text;
    if (!f.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, final_path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : BLOCKVALE_SOURCE_DATA_DIR;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  eng::set_data_root(dir);

  Files files;
  forest(files, Ground("landTerrain.txt", 4.5));
  frozenland(files, Ground("winterTerr.txt", 7.5));
  heaven(files, Ground("heavenTerrain.txt", 15.5));
  heaven_houses(files);
  tree_big(files["TreeBig.txt"]);
  tree_fir(files["treeFir.txt"]);

  // Beds of one location share the loader's turn table: no two may share a key with different turns.
  const std::vector<std::vector<const char*>> locations = {
      {"world1.txt", "world2.txt", "world3.txt", "forestDragonPlace.txt", "ForestPortals.txt",
       "ForestChests.txt"},
      {"winterDragonPlace.txt", "WinterPortals.txt", "WinterChests.txt"},
      {"heavenMisc.txt", "heavenDragonPlace.txt", "heavenGates.txt", "HeavenPortals.txt",
       "HeavenChests.txt"}};
  for (const auto& loc : locations) {
    std::map<std::pair<int, int>, int> keys;
    bool clash = false;
    for (const char* f : loc) files.at(f).collect_beds(keys, clash);
    if (clash) std::fprintf(stderr, "make_templates: two beds of %s share a turn key\n", loc[0]);
  }

  int failed = 0;
  for (const auto& [name, t] : files) {
    if (t.dropped()) std::fprintf(stderr, "make_templates: %s lost %d cells below 0\n", name.c_str(), t.dropped());
    if (!write_atomic(dir, name, t.text())) {
      std::fprintf(stderr, "make_templates: cannot write %s/%s\n", dir.c_str(), name.c_str());
      ++failed;
    }
  }
  std::printf("make_templates: wrote %d templates to %s\n", int(files.size()) - failed, dir.c_str());
  return failed ? 1 : 0;
}
