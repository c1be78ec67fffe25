#include <benchmark/benchmark.h>

#include <string>

#include "engine/random.h"
#include "global.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/world_load.h"

namespace {

// A journal of `n` records as play leaves one: mostly single-block adds and removes near the ground,
// a few beds, all in the cells of a 256 x 256 x 32 world.
std::string MakeJournal(int n) {
  eng::Rng rng(2024);
  std::string text;
  text.reserve(static_cast<std::size_t>(n) * 16);
  for (int i = 0; i < n; ++i) {
    const int x = int(rng.below(256)), y = int(rng.below(256)), z = 3 + int(rng.below(12));
    const auto roll = rng.below(100);
    if (roll < 55)
      text += add_record(x, y, z, 1 + int(rng.below(64)));
    else if (roll < 99)
      text += remove_record(x, y, z);
    else
      text += bed_record(x, y, z, 90 * int(rng.below(4)));
    text += '\n';
  }
  return text;
}

// Replaying a saved location's 100,000-record journal over its generated ground.
void BM_ReplayJournal(benchmark::State& state) {
  const std::string journal = MakeJournal(100000);
  world_init(256, 256, 32, kCellSize, kChunkCells, 0, 512, 32);
  for (int z = 0; z < 6; ++z) global.blocks.fill_level(z, block::Stone);
  update_sides();
  init_shadow();
  for (auto _ : state) {
    const ReplayStats st = replay_journal_text(journal, 0, 0, 0, "bench");
    benchmark::DoNotOptimize(st.applied);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  global.reset();
}
BENCHMARK(BM_ReplayJournal)->Unit(benchmark::kMillisecond);

}  // namespace
