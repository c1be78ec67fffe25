// Reading the shipped height files safely: whatever the file holds, the generators get a full
// array of heights inside the grid.
#include <cmath>
#include <string>

#include "global.h"
#include "world/terrain.h"
#include "world/world_log.h"

namespace {

// Flat safe ground, made once.
const eng::ListArray& flat_ground() {
  // Callers get a copy of this array, so changing their heights leaves the shared one as it was.
  static const eng::ListArray flat(kHeightSide, kHeightSide, kFlatSafeHeight);
  return flat;
}

}  // namespace

eng::ListArray sanitize_heights(eng::ListArray raw, std::string_view source) {
  const std::string name(source);
  if (raw.empty()) {
    world_log("height file " + name + ": missing or unreadable, flat ground used");
    return flat_ground();
  }
  if (raw.width() != kHeightSide || raw.height() != kHeightSide) {
    world_log("height file " + name + ": " + std::to_string(raw.width()) + " x " + std::to_string(raw.height()) +
              " heights instead of " + std::to_string(kHeightSide) + " x " + std::to_string(kHeightSide) +
              ", flat ground used");
    return flat_ground();
  }
  // One count for the whole array, so a badly damaged file logs a single line instead of one per
  // cell.
  int clipped = 0;
  for (double& h : raw.raw()) {
    // NaN needs its own test: it compares false with everything, so both range checks below would
    // let it through. Infinities are caught by those checks and become 0 or kHeightMax.
    if (std::isnan(h)) {
      h = 0;
      ++clipped;
    } else if (h < 0) {
      h = 0;
      ++clipped;
    } else if (h > kHeightMax) {
      h = kHeightMax;
      ++clipped;
    }
  }
  if (clipped > 0)
    world_log("height file " + name + ": " + std::to_string(clipped) + " heights outside 0 to 32 clipped");
  return raw;
}

eng::ListArray heights_from_text(std::string_view text, std::string_view source) {
  const std::size_t nl = text.find('\n');
  // Only the first line is decoded; text without a line break is used whole.
  if (nl != std::string_view::npos) text = text.substr(0, nl);
  eng::List list = eng::list_decode(text);
  // Stays default-constructed unless the first list element holds an array, so text of another
  // shape is still judged by sanitize_heights.
  eng::ListArray raw;
  if (!list.empty())
    if (eng::ListArray* a = std::get_if<eng::ListArray>(&list[0])) raw = std::move(*a);
  return sanitize_heights(std::move(raw), source);
}

eng::ListArray read_height_file(eng::Root root, std::string_view name) {
  return sanitize_heights(eng::file_text_read_array(root, name), name);
}

void load_heights(std::string_view name) { global.heights = read_height_file(eng::Root::Data, name); }
