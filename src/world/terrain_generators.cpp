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

// Block kinds the generators place.
constexpr std::uint8_t kAir = 0;
constexpr std::uint8_t kGrass = 1;
constexpr std::uint8_t kStone = 2;
constexpr std::uint8_t kIron = 3;
constexpr std::uint8_t kGold = 4;
constexpr std::uint8_t kLapis = 5;
constexpr std::uint8_t kEmerald = 6;
constexpr std::uint8_t kRuby = 7;
constexpr std::uint8_t kDiamond = 8;
constexpr std::uint8_t kCoal = 9;
constexpr std::uint8_t kObsidian = 10;
constexpr std::uint8_t kSand = 11;
constexpr std::uint8_t kGlass = 12;
constexpr std::uint8_t kCobweb = 13;
constexpr std::uint8_t kSnowGrass = 15;
constexpr std::uint8_t kDesertGrass = 16;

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
std::uint8_t pick(const std::array<std::uint8_t, N>& table) {
  if constexpr (N == 1) return table[0];
  return table[eng::rng().below(N)];
}

constexpr std::array<std::uint8_t, 8> kDeepRare = {kIron, kGold, kLapis, kEmerald, kRuby, kDiamond, kCoal, kCobweb};
constexpr Chance kDeepStone{6, 7};

std::uint8_t deep_roll() { return roll(kDeepStone) ? kStone : pick(kDeepRare); }

// A surface by level: from `from` upward (until the next band) the cell is `hit` when the chance
// comes up, else `miss`. Air as a kind leaves the cell empty.
struct Band {
  int from;
  std::uint8_t hit, miss;
  Chance chance;
};

template <std::size_t N>
std::uint8_t band_kind(const std::array<Band, N>& bands, int level) {
  const Band* b = &bands[0];
  for (const Band& candidate : bands)
    if (level >= candidate.from) b = &candidate;
  return roll(b->chance) ? b->hit : b->miss;
}

constexpr Chance kAlways{1, 1};
constexpr Chance kNever{0, 1};

constexpr std::array<Band, 10> kTerragenSurface = {{
    {0, kAir, kAir, kNever},
    {5, kGrass, kGrass, kAlways},
    {6, kSnowGrass, kGrass, {1, 5}},
    {7, kSnowGrass, kGrass, {1, 4}},
    {8, kSnowGrass, kGrass, {1, 3}},
    {9, kSnowGrass, kGrass, {1, 2}},
    {10, kSnowGrass, kGrass, {2, 3}},
    {11, kSnowGrass, kGrass, {3, 4}},
    {12, kSnowGrass, kGrass, {4, 5}},
    {13, kSnowGrass, kSnowGrass, kAlways},
}};

constexpr std::array<Band, 6> kFrozenSurface = {{
    {0, kAir, kAir, kNever},
    {2, kSnowGrass, kGrass, {1, 3}},
    {3, kSnowGrass, kGrass, {1, 2}},
    {4, kSnowGrass, kGrass, {2, 3}},
    {5, kSnowGrass, kGrass, {3, 4}},
    {6, kSnowGrass, kSnowGrass, kAlways},
}};

constexpr std::array<Band, 9> kHeavenSurface = {{
    {0, kSand, kSand, kAlways},
    {3, kGrass, kGrass, kAlways},
    {18, kSnowGrass, kGrass, {1, 5}},
    {19, kSnowGrass, kGrass, {1, 4}},
    {20, kSnowGrass, kGrass, {1, 3}},
    {21, kSnowGrass, kGrass, {1, 2}},
    {22, kSnowGrass, kGrass, {2, 3}},
    {23, kSnowGrass, kGrass, {3, 4}},
    {24, kSnowGrass, kSnowGrass, kAlways},
}};

constexpr std::array<Band, 2> kIslandSurface = {{
    {0, kSand, kSand, kAlways},
    {3, kSnowGrass, kSnowGrass, kAlways},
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

std::uint8_t ring_kind(int dist2, std::uint8_t corner_kind) {
  for (const Ring& r : kCornerRings)
    if (dist2 <= r.max_dist2) return roll(r.chance) ? corner_kind : kGrass;
  return kGrass;
}

std::uint8_t original_surface(int x, int y, int level) {
  if (level <= kSeaLevel) return kSand;
  const int d1 = (x - 1) * (x - 1) + (y - 1) * (y - 1);
  if (d1 <= kCornerRings.back().max_dist2) return ring_kind(d1, kSnowGrass);
  const int d2 = (x - 255) * (x - 255) + (y - 255) * (y - 255);
  return ring_kind(d2, kDesertGrass);
}

// Plain writes into the level grids.
class Cells {
 public:
  Cells() : cx_(global.cx), cy_(global.cy), cz_(global.cz) {
    levels_.reserve(static_cast<std::size_t>(std::max(cz_, 0)));
    for (int z = 0; z < cz_; ++z) levels_.push_back(global.layer[z].data());
  }
  int cx() const { return cx_; }
  int cy() const { return cy_; }
  int cz() const { return cz_; }
  void set(int x, int y, int z, std::uint8_t kind) {
    levels_[static_cast<std::size_t>(z)][static_cast<std::size_t>(y) * static_cast<std::size_t>(cx_) +
                                          static_cast<std::size_t>(x)] = kind;
  }

 private:
  int cx_, cy_, cz_;
  std::vector<std::uint8_t*> levels_;
};

// What a generator puts in each zone of a column.
struct Zones {
  std::uint8_t (*surface)(int x, int y, int level);  // may give air
  std::uint8_t subsurface;
  std::uint8_t upper;
};

// Fills one column of height h, clipped at the top of the world, zone by zone from level 0 up.
void fill_column(Cells& cells, int x, int y, double h, const Zones& zones) {
  h = std::min(h, static_cast<double>(cells.cz()));
  for (int z = 0; z < h; ++z) {
    std::uint8_t kind;
    if (z > h - 1) {
      kind = zones.surface(x, y, z);
    } else if (z >= kFirstUpperLevel) {
      kind = z > h - 2 ? zones.subsurface : zones.upper;
    } else {
      kind = deep_roll();
    }
    if (kind != kAir) cells.set(x, y, z, kind);
  }
}

double file_height(int x, int y) { return global.heights.get(x, y); }

template <class HeightFn>
void generate(HeightFn height, const Zones& zones) {
  Cells cells;
  for (int x = 0; x < cells.cx(); ++x)
    for (int y = 0; y < cells.cy(); ++y) fill_column(cells, x, y, height(x, y), zones);
  update_sides();
  init_shadow();
}

std::uint8_t terragen_surface(int, int, int level) { return band_kind(kTerragenSurface, level); }
std::uint8_t frozen_surface(int, int, int level) { return band_kind(kFrozenSurface, level); }
std::uint8_t heaven_surface(int, int, int level) { return band_kind(kHeavenSurface, level); }
std::uint8_t island_surface(int, int, int level) { return band_kind(kIslandSurface, level); }

// The Flat world's five levels, from level 0 up; each level one pick from its table.
constexpr std::array<std::uint8_t, 11> kFlat0 = {kGlass,    kObsidian, kObsidian, kObsidian, kObsidian, kObsidian,
                                                 kObsidian, kObsidian, kObsidian, kObsidian, kObsidian};
constexpr std::array<std::uint8_t, 12> kFlat1 = {kIron, kGold,     kLapis,    kEmerald,  kRuby,     kDiamond,
                                                 kCoal, kObsidian, kObsidian, kObsidian, kObsidian, kCobweb};
constexpr std::array<std::uint8_t, 9> kFlat2 = {kIron, kGold, kLapis, kEmerald, kRuby, kDiamond, kCoal, kObsidian, kCobweb};
constexpr std::array<std::uint8_t, 2> kFlat3 = {kStone, kSand};
constexpr std::array<std::uint8_t, 1> kFlat4 = {kSnowGrass};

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

}  // namespace

void world_generator() {
  generate(file_height, Zones{original_surface, kStone, kStone});
}

void world_generator_terragen() {
  const double mid = global.cz / 2.0 - 2;
  generate([mid](int x, int y) { return mid - 5 * (std::sin(x / 10.0) + std::sin(y / 10.0)); },
           Zones{terragen_surface, kSand, kStone});
  terrain_caves();
}

void world_generator_superflat() {
  Cells cells;
  const int levels = std::min(cells.cz(), 5);
  for (int x = 0; x < cells.cx(); ++x) {
    for (int y = 0; y < cells.cy(); ++y) {
      // The picks are drawn in level order, so every column draws the same way at any height.
      const std::uint8_t column[5] = {pick(kFlat0), pick(kFlat1), pick(kFlat2), pick(kFlat3), pick(kFlat4)};
      for (int z = 0; z < levels; ++z) cells.set(x, y, z, column[z]);
    }
  }
  update_sides();
  init_shadow();
}

void world_generator_original() {
  generate([](int x, int y) { return 2 + 10 * std::fabs(std::sin(x / 20.0) + std::sin(y / 26.0)); },
           Zones{island_surface, kSand, kStone});
}

void world_generator_hell() { generate(file_height, Zones{frozen_surface, kStone, kStone}); }

void world_generator_heaven() { generate(file_height, Zones{heaven_surface, kStone, kStone}); }

void world_generator_hades() {
  Cells cells;
  for (int x = 0; x < cells.cx(); ++x) {
    for (int y = 0; y < cells.cy(); ++y) {
      const double h = std::min(file_height(x, y), static_cast<double>(cells.cz()));
      for (int z = 0; z < h; ++z) cells.set(x, y, z, kObsidian);
    }
  }
  update_sides();
  init_shadow();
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
  auto carve = [&log](int x, int y, int level) {
    const int r10 = static_cast<int>(eng::irandom_range(kCaveRadiusMin, kCaveRadiusMax)) * 10 - 5;
    remove_ball(x, y, level, r10 / 10.0);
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
