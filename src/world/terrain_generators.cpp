// The seven ground generators and the caves of a Terrain world.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/random.h"
#include "global.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/terrain.h"
#include "world/world_load.h"
#include "world/world_queries.h"

namespace {

constexpr int kFirstUpperLevel = 6;  // levels 0 to 5 are deep

// "num in den": one draw from the game's generator, none when the outcome is certain.
struct Chance {
  int num = 0, den = 1;
};

bool roll(Chance c) {
  if (c.num <= 0) return false;
  if (c.num >= c.den) return true;
  return eng::rng().below(static_cast<std::uint64_t>(c.den)) < static_cast<std::uint64_t>(c.num);
}

// One of the kinds of a table, each entry equally likely (an entry listed twice is twice as likely).
template <std::size_t N>
block::Kind pick(const std::array<block::Kind, N>& table) {
  if constexpr (N == 1) return table[0];
  return table[eng::rng().below(N)];
}

constexpr std::array<block::Kind, 8> kDeepRare = {block::Iron, block::Gold,    block::Lapis, block::Emerald,
                                                  block::Ruby, block::Diamond, block::Coal,  block::Cobweb};
constexpr Chance kDeepStone{6, 7};

block::Kind deep_roll() { return roll(kDeepStone) ? block::Stone : pick(kDeepRare); }

// A surface by level: from `from` upward (until the next band) the cell is `hit` when the chance
// comes up, else `miss`. Air as a kind leaves the cell empty.
struct Band {
  int from;
  block::Kind hit, miss;
  Chance chance;
};

template <std::size_t N>
block::Kind band_kind(const std::array<Band, N>& bands, int level) {
  const Band* b = &bands[0];
  for (const Band& candidate : bands)
    if (level >= candidate.from) b = &candidate;
  return roll(b->chance) ? b->hit : b->miss;
}

constexpr Chance kAlways{1, 1};
constexpr Chance kNever{0, 1};

constexpr std::array<Band, 10> kTerragenSurface = {{
    {0, block::Air, block::Air, kNever},
    {5, block::Grass, block::Grass, kAlways},
    {6, block::SnowGrass, block::Grass, {1, 5}},
    {7, block::SnowGrass, block::Grass, {1, 4}},
    {8, block::SnowGrass, block::Grass, {1, 3}},
    {9, block::SnowGrass, block::Grass, {1, 2}},
    {10, block::SnowGrass, block::Grass, {2, 3}},
    {11, block::SnowGrass, block::Grass, {3, 4}},
    {12, block::SnowGrass, block::Grass, {4, 5}},
    {13, block::SnowGrass, block::SnowGrass, kAlways},
}};

constexpr std::array<Band, 6> kFrozenSurface = {{
    {0, block::Air, block::Air, kNever},
    {2, block::SnowGrass, block::Grass, {1, 3}},
    {3, block::SnowGrass, block::Grass, {1, 2}},
    {4, block::SnowGrass, block::Grass, {2, 3}},
    {5, block::SnowGrass, block::Grass, {3, 4}},
    {6, block::SnowGrass, block::SnowGrass, kAlways},
}};

constexpr std::array<Band, 9> kHeavenSurface = {{
    {0, block::Sand, block::Sand, kAlways},
    {3, block::Grass, block::Grass, kAlways},
    {18, block::SnowGrass, block::Grass, {1, 5}},
    {19, block::SnowGrass, block::Grass, {1, 4}},
    {20, block::SnowGrass, block::Grass, {1, 3}},
    {21, block::SnowGrass, block::Grass, {1, 2}},
    {22, block::SnowGrass, block::Grass, {2, 3}},
    {23, block::SnowGrass, block::Grass, {3, 4}},
    {24, block::SnowGrass, block::SnowGrass, kAlways},
}};

constexpr std::array<Band, 2> kIslandSurface = {{
    {0, block::Sand, block::Sand, kAlways},
    {3, block::SnowGrass, block::SnowGrass, kAlways},
}};

// The Original Forest's surface above the sea: snow around the corner (1, 1), desert around
// (255, 255), each fading into grass over a ring; squared distances in cells from the corner.
struct Ring {
  int max_dist2;
  Chance chance;
};
constexpr std::array<Ring, 4> kCornerRings = {{
    {129 * 129, kAlways},
    {134 * 134, {3, 4}},
    {138 * 138, {1, 2}},
    {141 * 141, {1, 4}},
}};
constexpr int kSeaLevel = 2;  // surface cells at this level or below are Sand

block::Kind ring_kind(int dist2, block::Kind corner_kind) {
  for (const Ring& r : kCornerRings)
    if (dist2 <= r.max_dist2) return roll(r.chance) ? corner_kind : block::Grass;
  return block::Grass;
}

block::Kind original_surface(int x, int y, int level) {
  if (level <= kSeaLevel) return block::Sand;
  const int d1 = (x - 1) * (x - 1) + (y - 1) * (y - 1);
  if (d1 <= kCornerRings.back().max_dist2) return ring_kind(d1, block::SnowGrass);
  const int d2 = (x - 255) * (x - 255) + (y - 255) * (y - 255);
  return ring_kind(d2, block::DesertGrass);
}

// What a generator puts in each zone of a column.
struct Zones {
  block::Kind (*surface)(int x, int y, int level);  // may give air
  block::Kind subsurface;
  block::Kind upper;
};

// Fills one column of height h, clipped at the top of the world, zone by zone from level 0 up.
void fill_column(BlockStore& store, int x, int y, double h, const Zones& zones) {
  h = std::min(h, static_cast<double>(store.height()));
  for (int z = 0; z < h; ++z) {
    block::Kind kind;
    if (z > h - 1) {
      kind = zones.surface(x, y, z);
    } else if (z >= kFirstUpperLevel) {
      kind = z > h - 2 ? zones.subsurface : zones.upper;
    } else {
      kind = deep_roll();
    }
    if (kind != block::Air) store.set_cell(x, y, z, kind);
  }
}

double file_height(int x, int y) { return global.heights.get(x, y); }

template <class HeightFn>
void generate(HeightFn height, const Zones& zones) {
  BlockStore& store = global.blocks;
  for (int x = 0; x < store.width(); ++x)
    for (int y = 0; y < store.depth(); ++y) fill_column(store, x, y, height(x, y), zones);
  store.finish_generation();
}

block::Kind terragen_surface(int, int, int level) { return band_kind(kTerragenSurface, level); }
block::Kind frozen_surface(int, int, int level) { return band_kind(kFrozenSurface, level); }
block::Kind heaven_surface(int, int, int level) { return band_kind(kHeavenSurface, level); }
block::Kind island_surface(int, int, int level) { return band_kind(kIslandSurface, level); }

// The Flat world's five levels, from level 0 up; each level one pick from its table.
constexpr std::array<block::Kind, 11> kFlat0 = {block::Glass,    block::Obsidian, block::Obsidian, block::Obsidian,
                                                 block::Obsidian, block::Obsidian, block::Obsidian, block::Obsidian,
                                                 block::Obsidian, block::Obsidian, block::Obsidian};
constexpr std::array<block::Kind, 12> kFlat1 = {block::Iron,     block::Gold,     block::Lapis,    block::Emerald,
                                                 block::Ruby,     block::Diamond,  block::Coal,     block::Obsidian,
                                                 block::Obsidian, block::Obsidian, block::Obsidian, block::Cobweb};
constexpr std::array<block::Kind, 9> kFlat2 = {block::Iron,    block::Gold,     block::Lapis,  block::Emerald,
                                                block::Ruby,    block::Diamond,  block::Coal,   block::Obsidian,
                                                block::Cobweb};
constexpr std::array<block::Kind, 2> kFlat3 = {block::Stone, block::Sand};
constexpr std::array<block::Kind, 1> kFlat4 = {block::SnowGrass};

// Cave spheres of a new Terrain world: 200 pairs, centres outside the middle bands of x and y.
constexpr int kCavePairs = 200;
struct Span {
  int lo, hi;
};
constexpr Span kCaveX[2] = {{0, 115}, {125, 255}};
constexpr Span kCaveY[2] = {{0, 120}, {125, 255}};
constexpr int kCaveRadiusMin = 4, kCaveRadiusMax = 12;  // minus one half

int pick_in(const Span (&spans)[2]) {
  const Span& s = spans[eng::rng().below(2)];
  return static_cast<int>(eng::irandom_range(s.lo, s.hi));
}

// sin(i / period) for i from 0 to n - 1: the sine hills' terms, each worked out once per row or column.
std::vector<double> sines(int n, double period) {
  std::vector<double> out(static_cast<std::size_t>(std::max(n, 0)));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::sin(static_cast<double>(i) / period);
  return out;
}

}  // namespace

void world_generator() {
  generate(file_height, Zones{original_surface, block::Stone, block::Stone});
}

void world_generator_terragen() {
  const double mid = global.cz / 2.0 - 2;
  const std::vector<double> sx = sines(global.cx, 10), sy = sines(global.cy, 10);
  generate([&](int x, int y) { return mid - 5 * (sx[static_cast<std::size_t>(x)] + sy[static_cast<std::size_t>(y)]); },
           Zones{terragen_surface, block::Sand, block::Stone});
  terrain_caves();
}

void world_generator_superflat() {
  BlockStore& store = global.blocks;
  const int levels = std::min(store.height(), 5);
  for (int x = 0; x < store.width(); ++x) {
    for (int y = 0; y < store.depth(); ++y) {
      // The picks are drawn in level order, so every column draws the same way at any height.
      const block::Kind column[5] = {pick(kFlat0), pick(kFlat1), pick(kFlat2), pick(kFlat3), pick(kFlat4)};
      for (int z = 0; z < levels; ++z) store.set_cell(x, y, z, column[z]);
    }
  }
  store.finish_generation();
}

void world_generator_original() {
  const std::vector<double> sx = sines(global.cx, 20), sy = sines(global.cy, 26);
  generate([&](int x, int y) {
             return 2 + 10 * std::fabs(sx[static_cast<std::size_t>(x)] + sy[static_cast<std::size_t>(y)]);
           },
           Zones{island_surface, block::Sand, block::Stone});
}

void world_generator_hell() { generate(file_height, Zones{frozen_surface, block::Stone, block::Stone}); }

void world_generator_heaven() { generate(file_height, Zones{heaven_surface, block::Stone, block::Stone}); }

void world_generator_hades() {
  BlockStore& store = global.blocks;
  for (int x = 0; x < store.width(); ++x) {
    for (int y = 0; y < store.depth(); ++y) {
      const double h = std::min(file_height(x, y), static_cast<double>(store.height()));
      for (int z = 0; z < h; ++z) store.set_cell(x, y, z, block::Obsidian);
    }
  }
  store.finish_generation();
}

std::string cave_log_name(int slot) { return "NoiseMap" + std::to_string(slot) + ".txt"; }

void terrain_caves() {
  const int slot = global.SaveSlot;
  if (slot != 0) {
    if (slot >= 1 && slot <= 4) LoadCaveMap(cave_log_name(slot), 0, 0, 0);
    return;
  }
  eng::TextWriter log;
  log.open_write(eng::Root::Save, cave_log_name(0));
  // The spheres only remove, and each centre reads the column tops the earlier ones left: one bulk
  // removal, whose tops stay exact after every sphere.
  BulkRemoval caves(global.blocks);
  auto carve = [&log, &caves](int x, int y, int level) {
    const int r10 = static_cast<int>(eng::irandom_range(kCaveRadiusMin, kCaveRadiusMax)) * 10 - 5;
    caves.remove_ball(x, y, level, r10 / 10.0);
    log.write_string(log_record(x, y, level, r10));
    log.writeln();
  };
  for (int i = 0; i < kCavePairs; ++i) {
    {
      const int x = pick_in(kCaveX);
      const int y = pick_in(kCaveY);
      carve(x, y, get_max_z(x, y));
    }
    {
      const int x = pick_in(kCaveX);
      const int y = pick_in(kCaveY);
      carve(x, y, 0);
    }
  }
  caves.finish();
  log.close();
}

namespace {

constexpr Ground kGroundOfType[4] = {Ground::Original, Ground::Terrain, Ground::Flat, Ground::Islands};
constexpr Ground kGroundOfLocation[3] = {Ground::Original, Ground::Frozenland, Ground::Heaven};

constexpr GroundInfo kGrounds[kGroundCount] = {
    {"Original", "landTerrain.txt", world_generator},
    {"Terrain", "landTerrain.txt", world_generator_terragen},
    {"Flat", "landTerrain.txt", world_generator_superflat},
    {"Islands", "landTerrain.txt", world_generator_original},
    {"Frozenland", "winterTerr.txt", world_generator_hell},
    {"Heaven", "heavenTerrain.txt", world_generator_heaven},
    {"Hell arena", "hellTerrain.txt", world_generator_hades},
};

constexpr int kLevelsBySize[3] = {16, 24, 32};

}  // namespace

const GroundInfo& ground_info(Ground g) { return kGrounds[static_cast<int>(g)]; }

Ground ground_for(int location, int world_type, int boss_loc) {
  if (boss_loc == 1) return Ground::HellArena;
  if (location == 1 || location == 2) return kGroundOfLocation[location];
  if (world_type < 0 || world_type > 3) return Ground::Original;
  return kGroundOfType[world_type];
}

int world_levels(int location, int size_option, int boss_loc) {
  if (boss_loc == 1 || location > 0) return 32;
  return kLevelsBySize[std::clamp(size_option, 0, 2)];
}

void generate_ground(Ground g) {
  const GroundInfo& info = ground_info(g);
  load_heights(info.height_file);
  info.generate();
}
