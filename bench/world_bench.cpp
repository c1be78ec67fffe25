#include <benchmark/benchmark.h>

#include "global.h"
#include "world/block_store.h"

namespace {

// Rolling ground between levels 4 and 19, written with the generation writes as a generator does.
void FillGround() {
  for (int y = 0; y < global.cy; ++y)
    for (int x = 0; x < global.cx; ++x) {
      const int top = 4 + (x * 7 + y * 3) % 16;
      for (int z = 0; z <= top; ++z) global.blocks.set_cell(x, y, z, z == top ? block::Grass : block::Stone);
    }
}

// A whole 32-level world built from scratch: the cost of entering the game room, less the generator.
void BM_WorldBuild(benchmark::State& state) {
  for (auto _ : state) {
    world_init(256, 256, 32, kCellSize, kChunkCells, 0, 512, 32);
    FillGround();
    update_sides();
    init_shadow();
    benchmark::DoNotOptimize(global.blocks.masks(10).data());
  }
  global.reset();
}
BENCHMARK(BM_WorldBuild)->Unit(benchmark::kMillisecond);

// One block placed on the ground and mined again, raising and lowering the column top: the
// player's typical edit. (A block floating high above the ground costs a scan down its column.)
void BM_AddRemoveBlock(benchmark::State& state) {
  world_init(256, 256, 32, kCellSize, kChunkCells, 0, 512, 32);
  FillGround();
  update_sides();
  init_shadow();
  int i = 0;
  for (auto _ : state) {
    // Cells around one spot, as a player building within reach edits them.
    const int x = 100 + (i * 7) % 32, y = 100 + (i * 11) % 32;
    ++i;
    const int z = global.blocks.top(x, y) + 1;
    add_block(x, y, z, 5);
    benchmark::DoNotOptimize(remove_block(x, y, z));
  }
  global.reset();
}
BENCHMARK(BM_AddRemoveBlock);

}  // namespace
