// Building a location's ground, and hollowing Heaven.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/files.h"
#include "engine/random.h"
#include "global.h"
#include "world/block_store.h"
#include "world/sculpt.h"
#include "world/terrain.h"

namespace {

// Shipped data from the source tree; the Terrain world's cave log goes to a scratch directory.
void use_roots() {
  static const bool ready = [] {
    eng::set_data_root(BLOCKVALE_SOURCE_DATA_DIR);
    eng::set_save_root((std::filesystem::temp_directory_path() / "blockvale-terrain-bench").string());
    return true;
  }();
  (void)ready;
}

// BM_GenerateLocation/<n>: the generator of ground n (Original, Terrain, Flat, Islands, Frozenland,
// Heaven, Hell arena) on a 256 x 256 x 32 world, with its face masks and column tops (and, for
// Terrain, its 400 caves). The height file is read once, outside the timing.
void BM_GenerateLocation(benchmark::State& state) {
  use_roots();
  eng::seed(42);
  global.reset();
  global.SaveSlot = 0;
  const Ground g = static_cast<Ground>(state.range(0));
  const GroundInfo& info = ground_info(g);
  load_heights(info.height_file);
  const auto heights = global.heights;
  for (auto _ : state) {
    state.PauseTiming();
    world_init(256, 256, 32, kCellSize, kChunkCells, 0, 512, 32);
    global.heights = heights;
    state.ResumeTiming();
    info.generate();
    benchmark::ClobberMemory();
  }
  state.SetLabel(info.name);
  global.reset();
}
BENCHMARK(BM_GenerateLocation)->DenseRange(0, kGroundCount - 1)->Unit(benchmark::kMillisecond);

// BM_ApplyHeavenCaves: the 3.1 million removals of HeavenCaves over Heaven's generated ground.
void BM_ApplyHeavenCaves(benchmark::State& state) {
  use_roots();
  eng::seed(42);
  global.reset();
  world_init(256, 256, 32, kCellSize, kChunkCells, 0, 512, 32);
  generate_ground(Ground::Heaven);
  const BlockStore ground = global.blocks;
  for (auto _ : state) {
    state.PauseTiming();
    global.blocks = ground;
    state.ResumeTiming();
    HeavenCaves();
    benchmark::ClobberMemory();
  }
  global.reset();
}
BENCHMARK(BM_ApplyHeavenCaves)->Unit(benchmark::kMillisecond);

}  // namespace
