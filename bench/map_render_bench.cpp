// Rendering the map picture of a location, which every opening of the map pays once.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/random.h"
#include "global.h"
#include "screens/map_overlay.h"
#include "screens/screen_art.h"
#include "world/block_store.h"
#include "world/terrain.h"

namespace {

// BM_MapRender: the 512 x 512 picture of a generated Forest Original (256 x 256 x 32), on the CPU,
// from the column tops and the map colours. The world and the art are made once, outside the timing.
void BM_MapRender(benchmark::State& state) {
  eng::set_data_root(BLOCKVALE_SOURCE_DATA_DIR);
  eng::seed(42);
  global.reset();
  global.SaveSlot = 0;
  eng::assets_clear();
  register_screen_art();
  eng::assets_run_generators();
  const GroundInfo& info = ground_info(static_cast<Ground>(0));
  load_heights(info.height_file);
  world_init(256, 256, 32, kCellSize, kChunkCells, 0, 512, 32);
  info.generate();
  for (auto _ : state) benchmark::DoNotOptimize(render_map_picture());
  eng::assets_clear();
  global.reset();
}
BENCHMARK(BM_MapRender)->Unit(benchmark::kMillisecond);

}  // namespace
