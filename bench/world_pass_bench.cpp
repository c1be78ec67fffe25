#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "global.h"
#include "kinds.h"
#include "world/block_store.h"
#include "world/chunk_mesh.h"
#include "world/world_pass.h"

namespace {

// A fixed hilly 256 x 256 x 32 world: rolling hills of grass over dirt over stone, with a few
// overhanging ledges, always from the same seed.
void BuildHills() {
  world_init(256, 256, 32, kCellSize, kChunkCells, 0, 512, 32);
  eng::Rng rng(20240611);
  double phase[6];
  for (double& p : phase) p = rng.random(6.2831853);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const double h = 12 + 5 * std::sin(x * 0.05 + phase[0]) * std::cos(y * 0.04 + phase[1]) +
                       3 * std::sin(x * 0.13 + y * 0.09 + phase[2]) + 1.5 * std::sin(y * 0.21 + phase[3]);
      const int top = std::clamp(static_cast<int>(h), 1, 28);
      for (int z = 0; z <= top; ++z)
        global.blocks.set_cell(x, y, z, z == top ? block::Grass : (z > top - 3 ? block::Iron : block::Stone));
      // Ledges: a slab a few levels above the ground here and there.
      if (std::sin(x * 0.31 + phase[4]) * std::sin(y * 0.27 + phase[5]) > 0.8)
        global.blocks.set_cell(x, y, std::min(top + 4, 31), block::Stone);
    }
  update_sides();
  init_shadow();
}

void SetUpGraphics() {
  eng::gfx_use_null();
  eng::gfx().set_log_enabled(false);
}

// Meshing every chunk of the world once.
void BM_ChunkRebuild(benchmark::State& state) {
  SetUpGraphics();
  global.reset();
  BuildHills();
  long faces = 0;
  for (auto _ : state) {
    faces = 0;
    for (int k = 0; k < 4; ++k)
      for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) faces += rebuild_chunk(i, j, k);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(faces) * state.iterations());
  state.counters["world_faces"] = static_cast<double>(faces);
  destroy_world();
  global.reset();
}
BENCHMARK(BM_ChunkRebuild)->Unit(benchmark::kMillisecond);

// A frame of the world pass over the default view distance with every chunk already meshed.
void BM_WorldPassNoEdits(benchmark::State& state) {
  SetUpGraphics();
  eng::reset_runtime();
  register_placeholder_kinds();
  global.reset();
  BuildHills();
  WorldPassFields world;
  set_chunk_counts(world);
  const WorldPassViewer player{2048, 2048, 300, 30};
  draw_world(world, player);  // meshes the chunks in view
  int calls = 0;
  for (auto _ : state) {
    eng::gfx().frame_begin();
    draw_world(world, player);
    calls = eng::gfx().stats().draw_calls;
  }
  state.counters["draw_calls"] = calls;
  destroy_world();
  eng::reset_runtime();
  global.reset();
}
BENCHMARK(BM_WorldPassNoEdits)->Unit(benchmark::kMicrosecond);

}  // namespace
