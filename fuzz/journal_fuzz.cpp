// Fuzz target: the journal, template and log readers over a live block store. Any input must replay
// without a crash or undefined behaviour and leave every cell a valid kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "global.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/world_load.h"
#include "world/world_log.h"

namespace {

void make_world() {
  world_init(256, 256, 32, kCellSize, kChunkCells, 0, 512, 32);
  for (int z = 0; z < 4; ++z) global.blocks.fill_level(z, block::Stone);
  update_sides();
  init_shadow();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = (make_world(), true);
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte picks an offset, as the house and tree stampers pass one.
  const int off = size ? static_cast<int>(data[0] % 16) - 8 : 0;
  replay_journal_text(text, off, -off, off / 2, "fuzz");
  replay_cave_text(text, off, off, 0, "fuzz");
  // A record's text always reads back as the same record.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (const auto r = parse_edit_record(text.substr(start, end - start))) {
      const std::string again = r->type == EditRecord::Type::Remove ? remove_record(r->x, r->y, r->z)
                                : r->rot >= 0 ? bed_record(r->x, r->y, r->z, r->rot)
                                              : add_record(r->x, r->y, r->z, r->kind);
      const auto back = parse_edit_record(again);
      if (!back || back->x != r->x || back->y != r->y || back->z != r->z || back->kind != r->kind || back->rot != r->rot)
        std::abort();
    }
    start = end + 1;
  }
  for (int z = 0; z < global.cz; ++z)
    if (cell_kind(static_cast<int>(size) % 256, off & 255, z) > kMaxBlockKind) std::abort();
  world_log_clear();
  return 0;
}
