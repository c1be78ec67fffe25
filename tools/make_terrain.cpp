// Lays out the ground of the four locations and the three sculpt lists laid over it, and writes:
//   data/landTerrain.txt, data/winterTerr.txt, data/heavenTerrain.txt, data/hellTerrain.txt
//       the height files (one encoded 256 x 256 array each, heights in levels)
//   data/terrain_height.png
//       the terrain tool's height picture (image asset 185), a grey picture of the Forest's heights
//   src/world/sculpt_lists.cpp
//       the Caves, HeavenCaves and SwampCaves step tables
//
//   make_terrain [source_dir]      (default: the source tree this tool was built from)
//
// Everything is drawn from fixed seeds, so a run always writes the same files. The ground is shaped
// around the places the game needs: the player starts, the spots of the placed characters, Heaven's
// fifteen houses and the sites of the villages, landing places, gates and portals. The map templates
// are fitted to this ground afterwards (tools/make_templates reads the height files), so run that
// tool again after this one.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/list_codec.h"
#include "engine/random.h"
#include "world/terrain_create.h"

namespace {

constexpr int N = 256;   // columns each way
constexpr int L = 32;    // levels
using Heights = eng::ListArray;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double smoothstep(double a, double b, double v) {
  const double t = clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Smooth noise in 0..1 summed over octaves.
double fbm(double x, double y, std::uint32_t seed, double cell, int octaves) {
  double sum = 0, amp = 1, norm = 0, f = 1 / cell;
  for (int o = 0; o < octaves; ++o) {
    sum += eng::value_noise(x * f, y * f, seed + 17u * static_cast<std::uint32_t>(o)) * amp;
    norm += amp;
    amp *= 0.5;
    f *= 2;
  }
  return sum / norm;
}

double dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// ---- Pads: places where the ground must stand at a given height ----------------------------------

struct Pad {
  double x0, y0, x1, y1;  // the rectangle held flat (cells, inclusive), or the disc's bounding square
  double blend;           // width of the ring over which the ground eases back to its own shape
  double height;          // the height held (k + 0.5 puts the top cell at level k)
  const char* what;
  bool disc = false;      // a disc of radius (x1 - x0) / 2 instead of the rectangle
};

Pad disc_pad(double x, double y, double r, double blend, double height, const char* what) {
  return Pad{x - r, y - r, x + r, y + r, blend, height, what, true};
}

double pad_distance(const Pad& p, double x, double y) {
  if (p.disc) {
    const double r = (p.x1 - p.x0) / 2;
    return std::max(0.0, std::hypot(x - (p.x0 + r), y - (p.y0 + r)) - r);
  }
  const double dx = std::max({p.x0 - x, 0.0, x - p.x1});
  const double dy = std::max({p.y0 - y, 0.0, y - p.y1});
  return std::hypot(dx, dy);
}

// Eases the ground toward each pad over its ring, then holds every pad's own area at its height, so
// a pad is never bent by the ring of another.
void apply_pads(Heights& h, const std::vector<Pad>& pads) {
  for (const Pad& p : pads) {
    for (int x = 0; x < N; ++x) {
      for (int y = 0; y < N; ++y) {
        const double d = pad_distance(p, x, y);
        if (d == 0 || d > p.blend) continue;
        const double t = p.blend > 0 ? smoothstep(0, 1, d / p.blend) : 1;
        h.set(x, y, lerp(p.height, h.get(x, y), t));
      }
    }
  }
  for (const Pad& p : pads)
    for (int x = 0; x < N; ++x)
      for (int y = 0; y < N; ++y)
        if (pad_distance(p, x, y) == 0) h.set(x, y, p.height);
}

bool in_pad(const std::vector<Pad>& pads, int x, int y, double margin = 0) {
  for (const Pad& p : pads)
    if (pad_distance(p, x, y) <= margin) return true;
  return false;
}

// Heights as the files keep them: k + 0.5 (a top cell at level k), or a whole number on steep rock
// where the column shows bare Stone at its top. Pads keep their exact height.
void quantize(Heights& h, const std::vector<Pad>& pads, double rock_slope, double lo, double hi) {
  Heights out = h;
  for (int x = 0; x < N; ++x) {
    for (int y = 0; y < N; ++y) {
      double v = std::clamp(h.get(x, y), lo, hi);
      bool pad = false;
      for (const Pad& p : pads)
        if (pad_distance(p, x, y) == 0) pad = true;
      if (pad) {
        out.set(x, y, v);
        continue;
      }
      const double gx = h.get(std::min(x + 1, N - 1), y) - h.get(std::max(x - 1, 0), y);
      const double gy = h.get(x, std::min(y + 1, N - 1)) - h.get(x, std::max(y - 1, 0));
      const double slope = std::hypot(gx, gy) / 2;
      if (rock_slope > 0 && slope > rock_slope)
        v = std::max(1.0, std::round(v));
      else
        v = std::floor(v) + 0.5;
      out.set(x, y, std::clamp(v, 0.0, 32.0));
    }
  }
  h = out;
}

// ---- Sphere geometry, as the brushes cover it -------------------------------------------------------

struct Offset {
  int dx, dy, dz;
};
const std::vector<Offset>& sphere(int half) {
  static std::map<int, std::vector<Offset>> cache;
  auto it = cache.find(half);
  if (it != cache.end()) return it->second;
  std::vector<Offset> offs;
  const double r2 = (half + 0.5) * (half + 0.5);
  for (int dx = -half; dx <= half; ++dx)
    for (int dy = -half; dy <= half; ++dy)
      for (int dz = -half; dz <= half; ++dz)
        if (dx * dx + dy * dy + dz * dz < r2) offs.push_back({dx, dy, dz});
  return cache[half] = offs;
}
// Highest dz a sphere covers at horizontal distance squared d2 (-1 when none).
int reach_at(int half, int d2) {
  const double r2 = (half + 0.5) * (half + 0.5);
  int best = -1;
  for (int dz = 0; dz <= half; ++dz)
    if (d2 + dz * dz < r2) best = dz;
  return best;
}

struct Step {
  int x, y, z, half, kind;  // kind 0 removes
};

// A full 256 x 256 x 32 grid of small counters.
struct Grid {
  std::vector<std::uint8_t> c = std::vector<std::uint8_t>(static_cast<std::size_t>(N) * N * L, 0);
  static std::size_t at(int x, int y, int z) {
    return (static_cast<std::size_t>(z) * N + static_cast<std::size_t>(y)) * N + static_cast<std::size_t>(x);
  }
  static bool inside(int x, int y, int z) { return x >= 0 && y >= 0 && z >= 0 && x < N && y < N && z < L; }
};

// Coverage of a set of removal spheres, kept up to date as spheres come and go.
struct Coverage {
  Grid g;
  std::array<long, L> covered{};
  void change(const Step& s, int delta) {
    for (const Offset& o : sphere(s.half)) {
      const int x = s.x + o.dx, y = s.y + o.dy, z = s.z + o.dz;
      if (!Grid::inside(x, y, z)) continue;
      std::uint8_t& c = g.c[Grid::at(x, y, z)];
      if (delta > 0) {
        if (c++ == 0) ++covered[static_cast<std::size_t>(z)];
      } else {
        if (--c == 0) --covered[static_cast<std::size_t>(z)];
      }
    }
  }
  double level(int z) const { return covered[static_cast<std::size_t>(z)] / double(N * N); }
  long total() const { return std::accumulate(covered.begin(), covered.end(), 0L); }
};

// Moves the extreme steps of a list onto the given bounds (each at most `slack` cells away), so the
// list spans exactly the box it is meant to span. Steps marked fixed stay where they are.
void touch_bounds(std::vector<Step>& steps, const std::vector<bool>& use, const std::vector<bool>& fixed,
                  const std::array<int, 6>& box, int slack, const char* what) {
  for (int axis = 0; axis < 3; ++axis) {
    for (int end = 0; end < 2; ++end) {
      const int bound = box[static_cast<std::size_t>(axis * 2 + end)];
      auto coord = [axis](Step& s) -> int& { return axis == 0 ? s.x : axis == 1 ? s.y : s.z; };
      int best = -1;
      bool reached = false;
      for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!use[i]) continue;
        const int v = coord(steps[i]);
        if (v == bound) reached = true;
        if (fixed[i]) continue;
        if (best < 0 || (end == 0 ? v < coord(steps[static_cast<std::size_t>(best)])
                                  : v > coord(steps[static_cast<std::size_t>(best)])))
          best = static_cast<int>(i);
      }
      if (reached || best < 0) continue;
      int& v = coord(steps[static_cast<std::size_t>(best)]);
      if (std::abs(v - bound) <= slack)
        v = bound;
      else
        std::printf("%s: bound %d of axis %d not reached (closest %d)\n", what, bound, axis, v);
    }
  }
}

// ---- Forest -----------------------------------------------------------------------------------------

// Player start of the Original Forest, in cells (1235, 2695 in world units) and its height.
constexpr int kForestStartX = 77, kForestStartY = 168;

std::vector<Pad> forest_pads() {
  return {
      disc_pad(kForestStartX, kForestStartY, 5, 12, 5.5, "player start"),
      disc_pad(92, 180, 7, 8, 6.5, "dragon landing"),
      // The three villages, on broad level ground (the snow village in the snow corner).
      disc_pad(100, 150, 17, 14, 8.5, "village 1"),
      disc_pad(150, 100, 17, 14, 9.5, "village 2"),
      disc_pad(80, 80, 16, 14, 10.5, "village 3"),
  };
}

// Places the tunnels keep away from: the pads and the portal sites.
std::vector<Pad> forest_cave_keepouts(const std::vector<Pad>& pads) {
  std::vector<Pad> out = pads;
  for (auto [x, y] : {std::pair{84, 164}, {158, 88}, {66, 66}, {200, 210}}) out.push_back(disc_pad(x, y, 4, 0, 0, "portal"));
  return out;
}

Heights forest_heights(const std::vector<Pad>& pads) {
  Heights h(N, N);
  for (int x = 0; x < N; ++x) {
    for (int y = 0; y < N; ++y) {
      const double land = fbm(x, y, 101, 96, 3);
      const double hills = fbm(x, y, 202, 28, 4);
      // A coast along the west and a few lakes where the land noise is low.
      const double coast = smoothstep(0, 40, x + 18 * (fbm(x, y, 303, 40, 2) - 0.5));
      const double v = 1.2 + 13 * smoothstep(0.32, 0.78, land) * coast + 5 * (hills - 0.5) * coast + 2.6 * coast;
      h.set(x, y, v);
    }
  }
  apply_pads(h, pads);
  quantize(h, pads, 1.6, 0.5, 24.5);
  return h;
}

// Caves: 60 winding runs of removal spheres, mostly at levels 2 to 5. A run keeps one width for most
// of its length, and wider tunnels take longer steps.
std::vector<Step> forest_caves(const std::vector<Pad>& pads, double turn, std::uint64_t seed,
                               bool verbose) {
  eng::Rng rng(seed);
  // Run lengths: one of 40, fourteen single spheres, the rest sharing 438 steps.
  std::vector<int> lengths(45);
  for (int& n : lengths) n = static_cast<int>(rng.irandom_range(4, 16));
  while (std::accumulate(lengths.begin(), lengths.end(), 0) != 438) {
    int& n = lengths[rng.below(lengths.size())];
    const int sum = std::accumulate(lengths.begin(), lengths.end(), 0);
    if (sum > 438 && n > 3) --n;
    if (sum < 438 && n < 22) ++n;
  }
  std::vector<int> runs;  // the first run starts and the last run ends on fixed steps
  runs.push_back(lengths[0]);
  std::vector<int> middle(lengths.begin() + 1, lengths.end());
  middle.push_back(40);
  for (int i = 0; i < 14; ++i) middle.push_back(1);
  for (std::size_t i = middle.size(); i > 1; --i) std::swap(middle[i - 1], middle[rng.below(i)]);
  runs.insert(runs.end(), middle.begin(), middle.end());
  if (runs.back() < 3) {
    for (std::size_t i = runs.size() - 1; i-- > 1;)
      if (runs[i] >= 3) {
        std::swap(runs[i], runs.back());
        break;
      }
  }

  // Radii: 1 of 1.5, 308 of 2.5, 60 of 3.5, 123 of 4.5. The four fixed steps carry theirs; the rest are
  // dealt out run by run in a shuffled order of runs, widest first.
  std::vector<std::vector<int>> halves(runs.size());
  for (std::size_t r = 0; r < runs.size(); ++r) halves[r].assign(static_cast<std::size_t>(runs[r]), 2);
  halves[0][0] = 3;
  // Three narrow runs climb toward the surface in their last steps.
  std::vector<bool> ramp_run(runs.size(), false);
  int ramp_steps = 0;
  for (std::size_t r = 1, ramps = 0; r + 1 < runs.size() && ramps < 3; ++r)
    if (runs[r] >= 14 && runs[r] != 40) ramp_run[r] = true, ++ramps, ramp_steps += runs[r];
  std::vector<int> pool;
  pool.insert(pool.end(), 123, 4);
  pool.insert(pool.end(), 60 - 1, 3);
  pool.insert(pool.end(), 308 - 3 - ramp_steps, 2);
  pool.insert(pool.end(), 1, 1);
  std::vector<std::size_t> order(runs.size());
  std::iota(order.begin(), order.end(), 0);
  for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[rng.below(i)]);
  std::size_t next = 0;
  for (std::size_t r : order)
    for (std::size_t i = 0; i < halves[r].size() && !ramp_run[r]; ++i) {
      const bool fixed = (r == 0 && i < 3) || (r + 1 == runs.size() && i + 1 == halves[r].size());
      if (!fixed) halves[r][i] = pool[next++];
    }

  auto blocked = [&](double x, double y, double margin) {
    if (in_pad(pads, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), margin)) return true;
    return dist(x, y, kForestStartX, kForestStartY) < margin + 8;
  };
  // Step length between spheres of two widths.
  auto step_length = [&](int a, int b) {
    constexpr double kBase[5] = {2.0, 2.4, 3.0, 4.9, 5.8};
    return (kBase[a] + kBase[b]) / 2 * rng.random_range(0.9, 1.1);
  };

  const std::map<std::size_t, std::array<int, 2>> edge_starts = {{5, {-1, 7}}, {11, {-1, 252}}, {17, {4, -1}},
                                                                 {23, {250, -1}}};
  std::vector<std::vector<Step>> walks;
  int ramps = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const int n = runs[r];
    const bool last = r + 1 == runs.size();
    // The last run is walked backwards from its fixed end and turned round.
    std::vector<int> hs = halves[r];
    if (last) std::reverse(hs.begin(), hs.end());
    std::vector<Step> w;
    for (int attempt = 0;; ++attempt) {
      if (attempt == 20000) {
        std::fprintf(stderr, "make_terrain: no room for cave run %zu\n", r);
        std::exit(1);
      }
      w.clear();
      double x, y, z, heading = rng.random(2 * M_PI);
      if (r == 0) {
        w.push_back({23, 166, 5, 3, 0});
        w.push_back({26, 164, 5, 2, 0});
        w.push_back({28, 162, 4, 2, 0});
        x = 28, y = 162, z = 4, heading = -0.6;
      } else if (last) {
        x = 175, y = 156, z = 2;
        w.push_back({175, 156, 2, 2, 0});
      } else {
        if (const auto a = edge_starts.find(r); a != edge_starts.end()) {
          x = a->second[0] >= 0 ? a->second[0] : rng.random_range(30, 226);
          y = a->second[1] >= 0 ? a->second[1] : rng.random_range(30, 226);
        } else {
          x = rng.random_range(8, 246);
          y = rng.random_range(10, 249);
        }
        constexpr double kStartLevels[7] = {2, 2, 3, 4, 5, 5, 5};
        z = kStartLevels[rng.below(7)];
        w.push_back({static_cast<int>(x), static_cast<int>(y), static_cast<int>(z), hs[0], 0});
      }
      const bool ramp = ramp_run[r];
      bool ok = true;
      while (static_cast<int>(w.size()) < n) {
        const int half = hs[w.size()];
        heading += rng.random_range(-turn, turn);
        double len = step_length(w.back().half, half);
        double nx = 0, ny = 0, nz = z;
        int ix = 0, iy = 0;
        // Centres are whole cells: shorten the step until, rounded, it stays within 5.8 cells.
        for (int shrink = 0; shrink < 8; ++shrink, len *= 0.9) {
          nx = x + len * std::cos(heading), ny = y + len * std::sin(heading);
          if (nx < 4 || nx > 250) heading = M_PI - heading, nx = x + len * std::cos(heading);
          if (ny < 7 || ny > 252) heading = -heading, ny = y + len * std::sin(heading);
          nx = std::clamp(nx, 4.0, 250.0);
          ny = std::clamp(ny, 7.0, 252.0);
          ix = static_cast<int>(std::lround(nx)), iy = static_cast<int>(std::lround(ny));
          if (ramp && static_cast<int>(w.size()) >= std::max(1, n - 11)) {
            nz = std::min(z + 1, 14.0);
          } else {
            // Level changes now and then, drifting back up from the lowest level.
            const int dz = static_cast<int>(rng.irandom_range(-1, 1)) * (rng.below(4) == 0 ? 1 : 0);
            nz = std::clamp(z + dz, 2.0, 5.0);
          }
          const Step& p = w.back();
          const double d2 = double((ix - p.x) * (ix - p.x) + (iy - p.y) * (iy - p.y)) + (nz - p.z) * (nz - p.z);
          // Tunnels mostly pass beside the ones already cut rather than through them.
          bool crossing = false;
          if (shrink < 5)
            for (const auto& other : walks)
              for (const Step& o : other)
                if (std::hypot(o.x - ix, o.y - iy) < o.half + half + 1.5) crossing = true;
          if (crossing) {
            heading += rng.random_range(-0.8, 0.8);
            len /= 0.9;
            continue;
          }
          if (d2 <= 5.8 * 5.8) break;
        }
        z = nz;
        if (blocked(nx, ny, 6)) {
          ok = false;
          break;
        }
        x = nx, y = ny;
        w.push_back({ix, iy, static_cast<int>(z), half, 0});
      }
      if (!ok || blocked(w.front().x, w.front().y, 6)) continue;
      // Runs keep apart from the run before: well over 6 cells from its end.
      if (!walks.empty()) {
        const Step& e = walks.back().back();
        const Step& s = last ? w.back() : w.front();
        if (std::hypot(e.x - s.x, e.y - s.y) < 12) continue;
      }
      if (ramp) ++ramps;
      break;
    }
    if (last) std::reverse(w.begin(), w.end());
    walks.push_back(w);
  }

  std::vector<Step> steps;
  for (const auto& w : walks) steps.insert(steps.end(), w.begin(), w.end());
  std::vector<bool> use(steps.size(), true), fixed(steps.size(), false);
  fixed[0] = fixed[1] = fixed[2] = fixed.back() = true;
  touch_bounds(steps, use, fixed, {4, 250, 7, 252, 2, 14}, 4, "caves");
  if (verbose) std::printf("caves: %zu steps, %zu radii dealt, %d ramps\n", steps.size(), next, ramps);
  return steps;
}

// ---- Frozenland ---------------------------------------------------------------------------------------

std::vector<Pad> frozen_pads() {
  // The player start (3087, 2978) and the Dragontamer (3013, 2808) share one plateau at level 8.
  // The player start (3087, 2978) and the Dragontamer (3013, 2808) share one plateau at level 8,
  // under the landing place round the Dragontamer.
  return {Pad{179, 166, 197, 191, 12, 8.5, "start and Dragontamer"},
          disc_pad(200, 188, 3, 6, 8.5, "portal by the start")};
}

Heights frozen_heights(const std::vector<Pad>& pads) {
  Heights h(N, N);
  for (int x = 0; x < N; ++x) {
    for (int y = 0; y < N; ++y) {
      const double ridge = 1 - std::fabs(2 * fbm(x, y, 404, 70, 4) - 1);  // sharp mountain ridges
      const double rolling = fbm(x, y, 505, 36, 3);
      const double lakes = smoothstep(0.25, 0.4, fbm(x, y, 606, 60, 2));
      const double v = (2.5 + 7 * rolling + 16 * std::pow(ridge, 3)) * lakes + 1.2 * (1 - lakes);
      h.set(x, y, v);
    }
  }
  apply_pads(h, pads);
  quantize(h, pads, 1.8, 0.5, 27.5);
  return h;
}

// ---- Heaven -----------------------------------------------------------------------------------------

struct House {
  int stamper, x, y, z;
};
constexpr House kHouses[15] = {{1, 163, 94, 15},  {3, 104, 46, 11},  {2, 156, 168, 15}, {2, 109, 145, 15},
                               {3, 59, 183, 18},  {1, 108, 182, 15}, {3, 187, 214, 13}, {3, 208, 123, 17},
                               {2, 45, 59, 15},   {2, 17, 220, 13},  {3, 108, 15, 13},  {1, 161, 20, 17},
                               {1, 231, 82, 15},  {1, 236, 29, 12},  {3, 158, 120, 15}};

// The passage that HeavenCaves ends with: from its mouth at (147, 31, 20) down westward to the mine
// spider (1994, 552, z 199), at levels 12 and 13.
std::vector<Step> heaven_passage() {
  std::vector<Step> p;
  for (int t = 0; t < 29; ++t) {
    const int x = static_cast<int>(std::lround(147 - 1.12 * t));
    const int y = static_cast<int>(std::lround(31 + 6.0 * t / 28));
    const int z = t <= 16 ? static_cast<int>(std::lround(20 - 0.5 * t)) : 12 + (t % 2);
    p.push_back({x, y, z, t % 2 == 0 ? 1 : 2, 0});
  }
  // 16 of radius 1.5 and 13 of radius 2.5.
  int small = 0;
  for (const Step& s : p) small += s.half == 1;
  for (std::size_t i = p.size(); small < 16 && i-- > 0;)
    if (p[i].half == 2) p[i].half = 1, ++small;
  return p;
}

// Where the ground must stay: no level above `highest_cut` may be emptied under the rectangle.
struct Keep {
  double x0, y0, x1, y1;
  int highest_cut;
};

// The ground's shape at the places Heaven needs.
std::vector<Pad> heaven_pads() {
  std::vector<Pad> pads;
  // Each house's floor lies on its anchor's level, on a foundation one level lower: the ground's top
  // cell is there. Footprints: the manor of build1 13 x 13 round its anchor, the house of build2
  // 11 x 11 from its anchor (a step before the door), the cottage of build3 9 x 9 round its anchor.
  for (const House& hs : kHouses) {
    const double top = hs.z - 1;
    Pad p = hs.stamper == 1   ? Pad{hs.x - 6.0, hs.y - 6.0, hs.x + 6.0, hs.y + 6.0, 9, top + 0.5, "manor"}
            : hs.stamper == 2 ? Pad{hs.x - 0.0, hs.y - 1.0, hs.x + 10.0, hs.y + 10.0, 9, top + 0.5, "house"}
                              : Pad{hs.x - 4.0, hs.y - 4.0, hs.x + 4.0, hs.y + 4.0, 8, top + 0.5, "cottage"};
    p.x0 -= 1, p.y0 -= 1, p.x1 += 1, p.y1 += 1;
    pads.push_back(p);
  }
  // The start (2063, 1960, z 374), the landing place with the Dragontamer (1848, 1960) and the
  // travel dragon (1803, 1960), the gate between them: one plateau at level 22.
  pads.push_back(Pad{104, 114, 135, 131, 12, 22.5, "start and dragon place"});
  // The Levitation Boots hover at z 400 over (1773, 2389), inside the grounds of house 4: a pedestal of
  // the map templates lets the player stand just below them.
  // The caged dragon, created at z 250 over (3483, 2756): ground at level 13 under its cage.
  pads.push_back(disc_pad(217, 172, 7, 9, 13.5, "dragon cage"));
  // The hill that holds the passage to the mine spider, and the passage's mouth.
  pads.push_back(Pad{112, 27, 150, 42, 8, 22.5, "passage hill"});
  pads.push_back(disc_pad(147, 31, 1, 3, 21.5, "passage mouth"));
  return pads;
}

std::vector<Keep> heaven_keeps(const std::vector<Pad>& pads, const std::vector<Step>& passage) {
  std::vector<Keep> keeps;
  // Two levels of ground under every pad: the top cell and the one below it.
  for (const Pad& p : pads) keeps.push_back({p.x0, p.y0, p.x1, p.y1, static_cast<int>(std::floor(p.height)) - 2});
  // The passage keeps a floor: the level under its lowest cut.
  for (const Step& s : passage) keeps.push_back({s.x - 3.0, s.y - 3.0, s.x + 3.0, s.y + 3.0, s.z - s.half - 2});
  return keeps;
}

struct HeavenLayout {
  std::vector<Step> steps;  // the whole list in order
  std::vector<bool> low;    // steps that hollow the underside
};

// A cell `in` cells inside edge `edge` (0 west, 1 east, 2 north, 3 south) at `along` on that edge.
std::pair<int, int> edge_point(int edge, int along, int in) {
  switch (edge) {
    case 0: return {in, along};
    case 1: return {255 - in, along};
    case 2: return {along, in};
    default: return {along, 255 - in};
  }
}

HeavenLayout heaven_caves(const std::vector<Keep>& keeps, const std::vector<Pad>& pads, bool verbose) {
  eng::Rng rng(777);
  // The underside: a jittered lattice of 20 x 18 spheres plus two, centred at levels -1 to 6.
  std::vector<Step> lows;
  for (int j = 0; j < 18; ++j)
    for (int i = 0; i < 20; ++i) {
      const int x = static_cast<int>(std::lround(6.4 + 12.8 * i + rng.random_range(-1.2, 1.2)));
      const int y = static_cast<int>(std::lround(7.1 + 14.2 * j + rng.random_range(-1.2, 1.2)));
      lows.push_back({std::clamp(x, 1, 254), std::clamp(y, 1, 254), 3, 12, 0});
    }
  lows.push_back({128, 3, 3, 12, 0});
  lows.push_back({3, 128, 3, 12, 0});

  // The highest centre level each low sphere may take without cutting into kept ground.
  auto cap_of = [&](const Step& s) {
    int cap = 6;
    for (const Keep& k : keeps) {
      for (int x = static_cast<int>(k.x0); x <= static_cast<int>(k.x1); ++x)
        for (int y = static_cast<int>(k.y0); y <= static_cast<int>(k.y1); ++y) {
          const int d2 = (x - s.x) * (x - s.x) + (y - s.y) * (y - s.y);
          const int reach = reach_at(s.half, d2);
          if (reach >= 0) cap = std::min(cap, k.highest_cut - reach);
        }
    }
    return cap;
  };
  // 29 of the low spheres have radius 10.5: those under kept ground that needs them most.
  std::vector<std::pair<int, int>> tight;
  for (std::size_t i = 0; i < lows.size(); ++i) tight.push_back({cap_of(lows[i]), static_cast<int>(i)});
  std::sort(tight.begin(), tight.end());
  int lows_of_9 = 0;
  for (int k = 0; k < 29; ++k) {
    Step& s = lows[static_cast<std::size_t>(tight[static_cast<std::size_t>(k)].second)];
    s.half = 10;
    if (cap_of(s) < -1) s.half = 9, ++lows_of_9;
  }
  std::vector<int> caps;
  int infeasible = 0;
  for (Step& s : lows) {
    const int c = cap_of(s);
    if (c < -1) ++infeasible;
    caps.push_back(std::max(c, -1));
  }

  // The edges: 41 spheres of radius 9.5 within 3 cells of the border and 13 of radius 10.5 a little
  // further in, at levels 7 to 26, away from the houses.
  auto clear_of_keeps = [&](int x, int y, int half) {
    for (const Pad& p : pads)
      if (pad_distance(p, x, y) < half + 3) return false;
    return true;
  };
  std::vector<Step> highs;
  int tries = 0;
  const std::size_t highs_of_9 = static_cast<std::size_t>(41 - lows_of_9);
  while (highs.size() < highs_of_9 && tries++ < 100000) {
    const int edge = static_cast<int>(highs.size() < 4 ? highs.size() : rng.below(4));
    const int along = static_cast<int>(rng.irandom_range(0, 255));
    int in = highs.size() < 4 ? 0 : static_cast<int>(rng.irandom_range(0, 3));
    const auto [x, y] = edge_point(edge, along, in);
    if (!clear_of_keeps(x, y, 9)) continue;
    bool near = false;
    for (const Step& o : highs)
      if (std::hypot(o.x - x, o.y - y) < 14) near = true;
    if (near) continue;
    const int z = highs.empty() ? 26 : static_cast<int>(rng.irandom_range(11, 24));
    highs.push_back({x, y, z, 9, 0});
  }
  if (highs.size() < highs_of_9) std::printf("heaven caves: only %zu edge spheres\n", highs.size());
  tries = 0;
  while (highs.size() < 54 && tries++ < 100000) {
    const int edge = static_cast<int>(rng.below(4));
    const int along = static_cast<int>(rng.irandom_range(10, 245));
    const int in = static_cast<int>(rng.irandom_range(5, 14));
    const auto [x, y] = edge_point(edge, along, in);
    if (!clear_of_keeps(x, y, 10)) continue;
    bool near = false;
    for (const Step& o : highs)
      if (std::hypot(o.x - x, o.y - y) < 12) near = true;
    if (near) continue;
    highs.push_back({x, y, static_cast<int>(rng.irandom_range(8, 18)), 10, 0});
  }

  // The centre levels of the underside, chosen so that the emptied share of each level follows the
  // profile below (counted on a fully solid grid).
  const std::array<double, 19> target = {1,    1,    1,    1,    1,     1,    1,    1,    1,   0.975,
                                         0.95, 0.90, 0.82, 0.72, 0.555, 0.39, 0.28, 0.18, 0.10};
  const std::vector<Step> passage = heaven_passage();
  const Step first{92, 23, 7, 6, 0}, second{74, 16, 7, 10, 0};
  const std::vector<Step> smalls = {{30, 250, 16, 3, 0}, {34, 252, 17, 3, 0}, {38, 253, 17, 2, 0}};
  Coverage cov;
  for (const Step& s : highs) cov.change(s, 1);
  for (const Step& s : passage) cov.change(s, 1);
  for (const Step& s : smalls) cov.change(s, 1);
  cov.change(first, 1);
  cov.change(second, 1);
  for (std::size_t i = 0; i < lows.size(); ++i) {
    lows[i].z = std::min(caps[i], static_cast<int>(rng.irandom_range(0, 6)));
    cov.change(lows[i], 1);
  }
  auto error = [&] {
    double e = 0;
    for (int z = 0; z < 19; ++z) {
      const double d = cov.level(z) - target[static_cast<std::size_t>(z)];
      e += (z <= 8 ? 40 : 1) * d * d;
    }
    return e;
  };
  double err = error();
  for (int it = 0; it < 60000; ++it) {
    const std::size_t i = rng.below(lows.size());
    const int old = lows[i].z;
    const int nz = std::clamp(old + (rng.below(2) ? 1 : -1), -1, caps[i]);
    if (nz == old) continue;
    cov.change(lows[i], -1);
    lows[i].z = nz;
    cov.change(lows[i], 1);
    const double e = error();
    if (e <= err) {
      err = e;
    } else {
      cov.change(lows[i], -1);
      lows[i].z = old;
      cov.change(lows[i], 1);
    }
  }
  if (std::none_of(lows.begin(), lows.end(), [](const Step& st) { return st.z == -1; })) {
    std::size_t lowest = 0;
    for (std::size_t i = 0; i < lows.size(); ++i)
      if (lows[i].z < lows[lowest].z) lowest = i;
    cov.change(lows[lowest], -1);
    lows[lowest].z = -1;
    cov.change(lows[lowest], 1);
  }
  if (verbose) {
    std::printf("heaven caves: %d infeasible caps, %d low spheres of 9.5, error %.5f, %ld cells\n  levels:", infeasible,
                lows_of_9, err, cov.total());
    for (int z = 0; z < L; ++z) std::printf(" %d:%.3f", z, cov.level(z));
    std::printf("\n");
  }

  // The order: the two fixed steps, then everything else row by row in a serpentine, then the passage.
  std::vector<std::pair<Step, bool>> rest;
  for (const Step& s : lows) rest.push_back({s, true});
  for (const Step& s : highs) rest.push_back({s, false});
  for (const Step& s : smalls) rest.push_back({s, false});
  std::sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) {
    const int ra = static_cast<int>(std::floor(a.first.y / 14.2)), rb = static_cast<int>(std::floor(b.first.y / 14.2));
    if (ra != rb) return ra < rb;
    return ra % 2 == 0 ? a.first.x < b.first.x : a.first.x > b.first.x;
  });
  HeavenLayout out;
  out.steps.push_back(first);
  out.low.push_back(false);
  out.steps.push_back(second);
  out.low.push_back(false);
  for (const auto& [s, low] : rest) {
    out.steps.push_back(s);
    out.low.push_back(low);
  }
  for (const Step& s : passage) {
    out.steps.push_back(s);
    out.low.push_back(false);
  }
  return out;
}

Heights heaven_heights(const std::vector<Pad>& pads, const HeavenLayout& caves) {
  // The highest level the underside empties in each column.
  Heights ceiling(N, N, -1);
  for (std::size_t i = 0; i < caves.steps.size(); ++i) {
    if (!caves.low[i]) continue;
    const Step& s = caves.steps[i];
    for (const Offset& o : sphere(s.half)) {
      const int x = s.x + o.dx, y = s.y + o.dy;
      if (x < 0 || y < 0 || x >= N || y >= N) continue;
      ceiling.set(x, y, std::max(ceiling.get(x, y), static_cast<double>(s.z + o.dz)));
    }
  }
  Heights h(N, N);
  for (int x = 0; x < N; ++x) {
    for (int y = 0; y < N; ++y) {
      // An island: rolling land that falls away toward a ragged edge.
      const double edge = std::min({x, y, N - 1 - x, N - 1 - y}) + 16 * (fbm(x, y, 808, 30, 3) - 0.5);
      const double inland = smoothstep(4, 30, edge);
      const double land = 15 + 7 * fbm(x, y, 909, 44, 4) + 4 * smoothstep(0.6, 0.85, fbm(x, y, 1010, 60, 2));
      double v = lerp(7, land, inland);
      // Inland, the ground stays at least three levels above the hollowed underside.
      if (inland > 0.5) v = std::max(v, ceiling.get(x, y) + 3.5);
      h.set(x, y, v);
    }
  }
  apply_pads(h, pads);
  quantize(h, pads, 0, 0.5, 27.5);
  return h;
}

// ---- Hell arena --------------------------------------------------------------------------------------

std::vector<Pad> hell_pads() {
  return {
      // The player start (2388, 2506, z 246), the Dragontamer (2323, 2523) and the travel dragon
      // (2282, 2566): one plateau at level 14.
      Pad{138, 150, 155, 164, 10, 14.5, "start"},
      disc_pad(170, 131, 4, 8, 14.5, "cauldron"),
      disc_pad(123, 115, 4, 8, 12.5, "princess"),
      // Where the Dust Hell ribbons and channels begin and end.
      disc_pad(200, 209, 4, 8, 3.5, "first ribbon"),
      disc_pad(166, 141, 2, 6, 18.5, "first channel"),
      disc_pad(135, 122, 2, 5, 20.5, "last mound"),
  };
}

Heights hell_heights(const std::vector<Pad>& pads) {
  Heights h(N, N);
  for (int x = 0; x < N; ++x) {
    for (int y = 0; y < N; ++y) {
      const double edge = std::min({x, y, N - 1 - x, N - 1 - y}) + 10 * (fbm(x, y, 1111, 24, 3) - 0.5);
      const double wall = 1 - smoothstep(2, 22, edge);
      const double p = fbm(x, y, 1212, 34, 4);
      // Plateaus of dark rock between lakes of lava (the low ground burns).
      const double plateau = p < 0.44 ? 1.5 : 8 + 10 * smoothstep(0.44, 0.8, p) + 3 * fbm(x, y, 1313, 9, 2);
      h.set(x, y, lerp(plateau, 29.5, wall));
    }
  }
  apply_pads(h, pads);
  quantize(h, pads, 2.2, 0.5, 29.5);
  return h;
}

// Swamp list: fifteen blocks, additions and removals by turns.
std::vector<Step> swamp_caves(const Heights& h, const std::vector<Pad>& pads, double add_gap, double trace_share,
                              std::uint64_t seed, bool verbose) {
  eng::Rng rng(seed);
  const int blocks[15] = {24, 14, 25, 10, 5, 10, 2, 8, 52, 10, 39, 33, 13, 27, 193};
  const int kDust = 64;
  auto top = [&](int x, int y) { return static_cast<int>(std::ceil(h.get(std::clamp(x, 0, N - 1), std::clamp(y, 0, N - 1)))) - 1; };
  // Near the characters' spots nothing is laid or cut (the fixed steps excepted).
  auto near_spot = [&](int x, int y) {
    for (std::size_t i = 0; i < 3; ++i)
      if (pad_distance(pads[i], x, y) < 5) return true;
    return false;
  };
  const std::map<int, std::array<int, 2>> anchors = {
      {2, {120, 228}}, {4, {1, 130}}, {6, {242, 90}}, {8, {60, 25}},   // additions
      {3, {100, 255}}, {5, {80, 75}}, {7, {42, 200}}, {9, {217, 180}},  // removals
  };
  std::vector<Step> out;
  for (int b = 0; b < 15; ++b) {
    const bool add = b % 2 == 0;
    const int n = blocks[b];
    double x = 0, y = 0, heading = rng.random(2 * M_PI);
    int placed = 0;
    auto start_chain = [&] {
      for (int t = 0; t < 1000; ++t) {
        // Most chains cross what the other kind of step made before: channels cut through ribbons,
        // and ribbons laid again over channels.
        std::vector<const Step*> others;
        for (const Step& o : out)
          if ((o.kind != 0) != add) others.push_back(&o);
        if (!others.empty() && rng.below(10) < (add ? 2u : 7u)) {
          const Step& o = *others[rng.below(others.size())];
          x = o.x + rng.random_range(-2, 2);
          y = o.y + rng.random_range(-2, 2);
          heading = rng.random(2 * M_PI);
        } else if (add) {
          x = rng.random_range(3, 240);
          y = rng.random_range(27, 226);
        } else {
          x = rng.random_range(44, 215);
          y = rng.random_range(77, 253);
        }
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        if (near_spot(ix, iy)) continue;
        const int t0 = top(ix, iy);
        if (!add && (t0 < 8 || t0 > 21)) continue;
        return;
      }
    };
    if (b == 0) {
      out.push_back({200, 211, 4, 1, kDust});
      out.push_back({200, 209, 4, 1, kDust});
      out.push_back({201, 207, 4, 1, kDust});
      x = 201, y = 207, heading = -M_PI / 2;
      placed = 3;
    } else if (b == 1) {
      out.push_back({166, 141, 17, 2, 0});
      x = 166, y = 141;
      placed = 1;
    } else if (const auto a = anchors.find(b); a != anchors.end()) {
      // Some chains start on the edge of the list's box.
      x = a->second[0], y = a->second[1];
      Step s{a->second[0], a->second[1], 0, add ? 1 : 2, add ? kDust : 0};
      s.z = add ? std::clamp(top(s.x, s.y), 1, 29) : std::clamp(top(s.x, s.y) - 1, 7, 21);
      out.push_back(s);
      placed = 1;
      heading = std::atan2(128 - y, 128 - x);
    } else {
      start_chain();
    }
    const int chain_len = add ? 14 : 9;
    int in_chain = placed > 0 ? 1 : 0;
    // The last block lays some of its ribbons back along channels cut before it.
    std::vector<std::array<int, 3>> trace;
    auto start_trace = [&] {
      std::vector<std::size_t> cut_starts;
      for (std::size_t i = 0; i + 3 < out.size(); ++i)
        if (out[i].kind == 0 && out[i + 1].kind == 0 && out[i + 2].kind == 0) cut_starts.push_back(i);
      if (cut_starts.empty()) return;
      std::size_t i = cut_starts[rng.below(cut_starts.size())];
      trace.clear();
      for (int k = 0; k < 5 && i + 1 < out.size() && out[i + 1].kind == 0; ++k, ++i) {
        const Step &a = out[i], &c = out[i + 1];
        const double d = std::hypot(c.x - a.x, c.y - a.y);
        if (d > 8) break;
        const int pieces = std::max(1, static_cast<int>(std::lround(d / add_gap)));
        for (int q = 0; q < pieces; ++q) {
          const double t = static_cast<double>(q) / pieces;
          trace.push_back({static_cast<int>(std::lround(a.x + (c.x - a.x) * t)),
                           static_cast<int>(std::lround(a.y + (c.y - a.y) * t)), a.z});
        }
      }
      std::reverse(trace.begin(), trace.end());  // taken from the back
    };
    while (placed < n) {
      if (b == 14 && placed == n - 1) {
        out.push_back({135, 122, 21, 2, kDust});
        ++placed;
        break;
      }
      if (in_chain >= chain_len && rng.below(3) == 0) {
        in_chain = 0;
        if (b == 14 && rng.random(1) < trace_share)
          start_trace();
        else
          start_chain();
      }
      if (!trace.empty()) {
        const auto [tx, ty, tz] = trace.back();
        trace.pop_back();
        x = tx, y = ty;
        if (!near_spot(tx, ty) && tx >= 1 && tx <= 242 && ty >= 25 && ty <= 228) {
          out.push_back({tx, ty, std::clamp(tz, 1, 29), 1, kDust});
          ++placed;
          ++in_chain;
        }
        continue;
      }
      heading += rng.random_range(-0.6, 0.6);
      const double len = (add ? add_gap : 3.3) * rng.random_range(0.75, 1.25);
      double nx = x + len * std::cos(heading), ny = y + len * std::sin(heading);
      const double xlo = add ? 1 : 42, xhi = add ? 242 : 217, ylo = add ? 25 : 75, yhi = add ? 228 : 255;
      if (nx < xlo || nx > xhi) heading = M_PI - heading;
      if (ny < ylo || ny > yhi) heading = -heading;
      nx = std::clamp(nx, xlo, xhi);
      ny = std::clamp(ny, ylo, yhi);
      const int ix = static_cast<int>(std::lround(nx)), iy = static_cast<int>(std::lround(ny));
      if (near_spot(ix, iy)) {
        heading += M_PI / 2;
        continue;
      }
      x = nx, y = ny;
      const int t0 = top(ix, iy);
      Step s{ix, iy, 0, 1, add ? kDust : 0};
      int want = add ? std::clamp(t0 + static_cast<int>(rng.below(2)), 1, 29) : std::clamp(t0 - 1, 7, 21);
      // Along a chain the level changes by one at most per step.
      if (in_chain > 0 && !out.empty() && (out.back().kind != 0) == add)
        want = out.back().z + std::clamp(want - out.back().z, -1, 1);
      s.z = want;
      if (!add) s.half = 2;
      out.push_back(s);
      ++placed;
      ++in_chain;
    }
  }
  // Fixed steps: the first three additions, the first removal and the last step.
  std::vector<bool> fixed(out.size(), false);
  fixed[0] = fixed[1] = fixed[2] = fixed.back() = true;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i].kind == 0) {
      fixed[i] = true;
      break;
    }
  // Radii: additions 1 of 0.5, 321 of 1.5, 31 of 2.5 (the last step among them); removals 10 of 1.5
  // and 102 of 2.5.
  auto pick_free = [&](int kind_is_add, int half_now) {
    for (;;) {
      const std::size_t i = rng.below(out.size());
      if (fixed[i] || (out[i].kind != 0) != (kind_is_add != 0) || out[i].half != half_now) continue;
      return i;
    }
  };
  for (int k = 0; k < 30; ++k) out[pick_free(1, 1)].half = 2;
  out[pick_free(1, 1)].half = 0;
  for (int k = 0; k < 10; ++k) out[pick_free(0, 2)].half = 1;
  // Two channels run below level 7, one of them down to the floor.
  for (int depth : {0, 4}) {
    std::size_t i;
    do i = pick_free(0, 2);
    while (out[i].z < 7);
    out[i].z = depth;
  }
  std::vector<bool> adds(out.size()), cuts(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) adds[i] = out[i].kind != 0, cuts[i] = out[i].kind == 0;
  touch_bounds(out, adds, fixed, {1, 242, 25, 228, 1, 29}, 6, "swamp additions");
  touch_bounds(out, cuts, fixed, {42, 217, 75, 255, 0, 21}, 6, "swamp removals");
  if (verbose) std::printf("swamp: %zu steps\n", out.size());
  return out;
}

// Final state of the swamp list's covered cells: Dust Hell or air.
std::pair<long, long> swamp_counts(const std::vector<Step>& steps) {
  Grid g;  // 0 untouched, 1 dust, 2 air
  for (const Step& s : steps)
    for (const Offset& o : sphere(s.half)) {
      const int x = s.x + o.dx, y = s.y + o.dy, z = s.z + o.dz;
      if (Grid::inside(x, y, z)) g.c[Grid::at(x, y, z)] = s.kind ? 1 : 2;
    }
  long dust = 0, air = 0;
  for (std::uint8_t c : g.c) dust += c == 1, air += c == 2;
  return {dust, air};
}

long distinct_cells(const std::vector<Step>& steps, std::array<long, L>* per_level = nullptr) {
  Coverage c;
  for (const Step& s : steps) c.change(s, 1);
  if (per_level) *per_level = c.covered;
  return c.total();
}

// ---- Output ------------------------------------------------------------------------------------------

std::string table(const char* name, const std::vector<Step>& steps) {
  std::string s = "constexpr SculptStep " + std::string(name) + "[] = {\n";
  std::string line = "   ";
  for (const Step& st : steps) {
    const std::string item = " {" + std::to_string(st.x) + ", " + std::to_string(st.y) + ", " + std::to_string(st.z) +
                             ", " + std::to_string(st.half) + ", " + std::to_string(st.kind) + "},";
    if (line.size() + item.size() > 110) {
      s += line + "\n";
      line = "   ";
    }
    line += item;
  }
  s += line + "\n};\n\n";
  return s;
}

bool write_sculpt_source(const std::string& path, const std::vector<Step>& caves, const std::vector<Step>& heaven,
                         const std::vector<Step>& swamp) {
  std::string s =
      "// The sculpt lists, laid out by tools/make_terrain (do not edit by hand: change the tool and run it).\n"
      "// Each step: centre x, y, level, radius - 0.5, kind (0 removes).\n"
      "#include \"world/sculpt.h\"\n\nnamespace {\n\n// clang-format off\n";
  s += table("kCaves", caves);
  s += table("kHeavenCaves", heaven);
  s += table("kSwampCaves", swamp);
  s += "// clang-format on\n\n}  // namespace\n\n"
       "std::span<const SculptStep> caves_steps() { return kCaves; }\n"
       "std::span<const SculptStep> heaven_caves_steps() { return kHeavenCaves; }\n"
       "std::span<const SculptStep> swamp_caves_steps() { return kSwampCaves; }\n";
  return eng::write_file_atomic(eng::Root::Save, path, s);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? std::filesystem::path(argv[1])
                                              : std::filesystem::path(BLOCKVALE_SOURCE_DATA_DIR).parent_path();
  const std::string data = (root / "data").string();
  eng::set_data_root(data);  // templates are read from here
  eng::set_save_root(root.string());

  const std::vector<Pad> fpads = forest_pads();
  const Heights forest = forest_heights(fpads);
  // Cave runs made straighter or more winding until they clear about 62,000 cells; seeds are tried in
  // turn until a layout also spreads its cells over the levels as wanted.
  std::vector<Step> caves;
  for (std::uint64_t seed = 4242;; ++seed) {
    if (seed == 4242 + 200) {
      std::fprintf(stderr, "make_terrain: no cave layout fits\n");
      return 1;
    }
    double turn = 0.4;
    for (int i = 0; i < 40; ++i) {
      caves = forest_caves(forest_cave_keepouts(fpads), turn, seed, false);
      const long n = distinct_cells(caves);
      if (std::abs(n - 62236) < 300) break;
      turn *= n < 62236 ? 0.93 : 1.07;
    }
    std::array<long, L> lv{};
    const long n = distinct_cells(caves, &lv);
    bool fits = std::abs(n - 62236) < 600 && lv[10] < 500;
    for (int z = 2; z <= 5; ++z) fits = fits && lv[static_cast<std::size_t>(z)] > 0.125 * 65536 && lv[static_cast<std::size_t>(z)] < 0.155 * 65536;
    const long low = std::count_if(caves.begin(), caves.end(), [](const Step& s) { return s.z >= 2 && s.z <= 5; });
    fits = fits && low >= 444 && low <= 464;
    if (fits) {
      caves = forest_caves(forest_cave_keepouts(fpads), turn, seed, true);
      std::printf("caves: seed %llu, turn %.3f\n", static_cast<unsigned long long>(seed), turn);
      break;
    }
  }
  {
    std::vector<int> runs = {1};
    std::vector<double> gaps;
    for (std::size_t i = 1; i < caves.size(); ++i) {
      const Step &a = caves[i - 1], &b = caves[i];
      const double d = std::sqrt(double((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)));
      if (d <= 6) {
        ++runs.back();
        gaps.push_back(d);
      } else {
        runs.push_back(1);
      }
    }
    std::sort(gaps.begin(), gaps.end());
    const long low = std::count_if(caves.begin(), caves.end(), [](const Step& s) { return s.z >= 2 && s.z <= 5; });
    std::printf("caves: %zu runs, %ld single, longest %d, median step %.2f, %ld centres at 2-5\n", runs.size(),
                static_cast<long>(std::count(runs.begin(), runs.end(), 1)), *std::max_element(runs.begin(), runs.end()),
                gaps[gaps.size() / 2], low);
  }

  const std::vector<Pad> zpads = frozen_pads();
  const Heights frozen = frozen_heights(zpads);

  const std::vector<Pad> vpads = heaven_pads();
  const std::vector<Keep> keeps = heaven_keeps(vpads, heaven_passage());
  const HeavenLayout heaven_list = heaven_caves(keeps, vpads, true);
  const Heights heaven = heaven_heights(vpads, heaven_list);

  const std::vector<Pad> hpads = hell_pads();
  const Heights hell = hell_heights(hpads);
  // Ribbons spaced and channels refilled until the arena holds about as much Dust Hell and open
  // channel as wanted.
  double add_gap = 2.2, trace_share = 0.5;
  std::vector<Step> swamp;
  for (int i = 0; i < 60; ++i) {
    swamp = swamp_caves(hell, hpads, add_gap, trace_share, 9090, false);
    const auto [dust, air] = swamp_counts(swamp);
    if (std::abs(dust - 6878) < 100 && std::abs(air - 6678) < 100) break;
    add_gap *= dust > 6878 ? 0.985 : 1.015;
    trace_share = std::clamp(trace_share + (air > 6678 ? 0.03 : -0.03), 0.0, 1.0);
  }
  swamp = swamp_caves(hell, hpads, add_gap, trace_share, 9090, true);

  int failures = 0;
  auto write_heights = [&](const char* name, const Heights& h) {
    if (!eng::file_text_write_array(eng::Root::Save, std::string("data/") + name, h)) {
      std::fprintf(stderr, "make_terrain: could not write %s\n", name);
      ++failures;
    }
  };
  write_heights("landTerrain.txt", forest);
  write_heights("winterTerr.txt", frozen);
  write_heights("heavenTerrain.txt", heaven);
  write_heights("hellTerrain.txt", hell);

  const eng::Image picture = picture_from_heights(forest, 32);
  const std::string png = (root / "data" / "terrain_height.png").string();
  if (!stbi_write_png(png.c_str(), picture.w, picture.h, 4, picture.rgba.data(), picture.w * 4)) ++failures;

  if (!write_sculpt_source("src/world/sculpt_lists.cpp", caves, heaven_list.steps, swamp)) ++failures;

  std::array<long, L> lv{};
  const long caves_cells = distinct_cells(caves, &lv);
  std::printf("caves: %zu steps, %ld cells; levels", caves.size(), caves_cells);
  for (int z = 0; z < 12; ++z) std::printf(" %d:%.3f", z, lv[static_cast<std::size_t>(z)] / 65536.0);
  std::printf("\nheaven: %zu steps, %ld cells\n", heaven_list.steps.size(), distinct_cells(heaven_list.steps));
  const auto [dust, air] = swamp_counts(swamp);
  std::printf("swamp: %zu steps, %ld dust, %ld air (gap %.2f, refills %.2f)\n", swamp.size(), dust, air, add_gap,
              trace_share);
  return failures == 0 ? 0 : 1;
}
