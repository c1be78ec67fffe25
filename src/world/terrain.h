#pragma once
// The ground of a location: its height file and the generator that fills a fresh block store.
//
// A generator runs right after world_init: it writes kinds with the store's generation writes
// (BlockStore::set_cell), column by column (x outer, y inner, each from level 0 upward), and then
// finishes the generation (update_sides and init_shadow).
// Heights are in levels: a column of height h holds a cell at every level z with z < h, clipped at
// the world's level count. Zones of such a column:
//   surface cell    the level z with h - 1 < z < h (none when h is whole)
//   upper cell      any other cell at level 6 or above; the one with h - 2 < z is the subsurface cell
//   deep cell       any other cell at levels 0 to 5, filled by the deep roll
// The deep roll is Stone 6 times in 7, otherwise one of Iron, Gold, Lapis, Emerald, Ruby, Diamond,
// Coal and Cobweb with equal chance.
#include <string>
#include <string_view>

#include "engine/files.h"
#include "engine/list_codec.h"

inline constexpr int kHeightSide = 256;      // columns each way in every height file
inline constexpr double kHeightMax = 32;     // the highest height a file may hold
inline constexpr double kFlatSafeHeight = 4.5;  // ground used in place of a missing or damaged file

// ---- Height files ----

// A height array fit for the generators: kHeightSide by kHeightSide values between 0 and
// kHeightMax. An empty array (missing or unreadable file) or one of another shape becomes flat safe
// ground; values outside the range (or not numbers) are clipped. Each problem is written to the
// developer log under the name `source`.
eng::ListArray sanitize_heights(eng::ListArray raw, std::string_view source);
// The heights held by the text of a height file (its first line, as file_text_read_array reads it),
// sanitised.
eng::ListArray heights_from_text(std::string_view text, std::string_view source);
// A height file read and sanitised.
eng::ListArray read_height_file(eng::Root root, std::string_view name);
// Reads a shipped height file into `global.heights`.
void load_heights(std::string_view name);

// ---- Generators ----

void world_generator();            // Forest, "Original": height file, snow and desert corners
void world_generator_terragen();   // Forest, "Terrain": sine hills, then the caves of its cave log
void world_generator_superflat();  // Forest, "Flat": five levels
void world_generator_original();   // Forest, "Islands": sine islands
void world_generator_hell();       // Frozenland
void world_generator_heaven();     // Heaven
void world_generator_hades();      // Hell arena: Obsidian only

// Cave log of a Terrain world for a save slot: "NoiseMap<slot>.txt" on the save root.
std::string cave_log_name(int slot);
// The caves of a Terrain world, run by world_generator_terragen once the column tops are known: a
// new world (global.SaveSlot 0) carves 200 pairs of random spheres and writes them to its cave log;
// a saved world replays its slot's log.
void terrain_caves();

// ---- Which ground a location gets ----

enum class Ground { Original, Terrain, Flat, Islands, Frozenland, Heaven, HellArena };
inline constexpr int kGroundCount = 7;

struct GroundInfo {
  const char* name;
  const char* height_file;  // read for every ground, even where the generator ignores it
  void (*generate)();
};

const GroundInfo& ground_info(Ground g);
// The ground of a location (0 Forest, 1 Frozenland, 2 Heaven) and Forest world type (0 Original,
// 1 Terrain, 2 Flat, 3 Islands); the Hell arena whenever boss_loc is 1. Unknown values fall back
// to the Forest and its Original type.
Ground ground_for(int location, int world_type, int boss_loc);
// Levels of the world: 16, 24 or 32 by the size option (0, 1, 2) in the Forest, always 32 in the
// other lands and in the Hell arena. A size option out of range counts as the nearest one.
int world_levels(int location, int size_option, int boss_loc);
// Loads the ground's height file and runs its generator (after world_init).
void generate_ground(Ground g);
