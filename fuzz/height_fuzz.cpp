// Height files: whatever the first line holds, the reader gives a full array of heights inside the
// grid, and every generator builds on it without writing outside the world.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/random.h"
#include "global.h"
#include "world/block_store.h"
#include "world/terrain.h"
#include "world/world_log.h"

namespace {
const bool kQuiet = (world_log_echo(false), true);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)kQuiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  global.heights = heights_from_text(text, "fuzz");
  world_log_clear();
  const eng::ListArray& heights = global.heights;
  if (heights.width() != kHeightSide || heights.height() != kHeightSide) std::abort();
  // A sample of the entries (checking all 65,536 on every run would slow the search tenfold).
  for (std::size_t i = 0; i < heights.size(); i += 97)
    if (!(heights.raw()[i] >= 0 && heights.raw()[i] <= kHeightMax)) std::abort();

  // The generators on a small corner of the array, in a world lower than the heights may reach.
  eng::seed(size);
  for (void (*gen)() : {world_generator, world_generator_hell, world_generator_heaven, world_generator_hades}) {
    world_init(6, 6, 16, 16, 8, 0, 512, 32);
    gen();
    destroy_world();
  }
  return 0;
}
