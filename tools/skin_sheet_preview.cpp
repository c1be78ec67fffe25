// Lays out the creature skins (people, dinosaurs, dragons and the wound stages) one sheet a row,
// each sub-image enlarged over a grey checker so the cut-outs show, and writes the picture as a PNG.
//
//   skin_sheet_preview [out.png] [--scale S] [--people | --rigs | --sheet N] [--columns C]
//
// --people draws only the people and the wounds, --rigs only the dinosaurs and dragons, --sheet only
// the skin with sprite number N (140 the wounds); --columns wraps a sheet's images after C of them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx_screenshot.h"
#include "engine/image.h"
#include "models/creature_skins.h"
#include "models/humanoid_skins_art.h"
#include "models/rig_skins_art.h"

int main(int argc, char** argv) {
  std::string out = "skin_sheets.png";
  int scale = 3;
  bool people = true, rigs = true;
  int only = -1, columns = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--scale") && i + 1 < argc)
      scale = std::clamp(std::atoi(argv[++i]), 1, 8);
    else if (!std::strcmp(argv[i], "--people"))
      rigs = false;
    else if (!std::strcmp(argv[i], "--rigs"))
      people = false;
    else if (!std::strcmp(argv[i], "--columns") && i + 1 < argc)
      columns = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--sheet") && i + 1 < argc)
      only = std::atoi(argv[++i]);
    else
      out = argv[i];
  }
  std::vector<std::vector<eng::Image>> rows;
  if (people) {
    for (int spr = kSkinDragontamer; spr < kSkinUndeadFirst + kSkinUndeadCount; ++spr)
      rows.push_back(humanoid_skin_frames(spr));
    rows.push_back(humanoid_skin_frames(kSkinStalker));
    rows.push_back(wound_frames());
  }
  if (rigs)
    for (int spr = kSkinTriceratopsFirst; spr < kSkinDragonFirst + kSkinDragonCount; ++spr)
      if (auto f = rig_skin_frames(spr); !f.empty()) rows.push_back(std::move(f));

  if (only >= 0) {
    rows.clear();
    if (auto f = only == kSprWounds ? wound_frames() : humanoid_skin_frames(only); !f.empty()) rows.push_back(f);
    if (auto f = rig_skin_frames(only); !f.empty()) rows.push_back(f);
  }
  if (rows.empty()) {
    std::fprintf(stderr, "skin_sheet_preview: no skins to draw\n");
    return 2;
  }
  if (columns > 0) {
    std::vector<std::vector<eng::Image>> wrapped;
    for (const auto& r : rows)
      for (size_t k = 0; k < r.size(); k += size_t(columns))
        wrapped.emplace_back(r.begin() + long(k), r.begin() + long(std::min(r.size(), k + size_t(columns))));
    rows = std::move(wrapped);
  }
  const int cell = 32 * scale + 4;
  size_t widest = 0;
  for (const auto& r : rows) widest = std::max(widest, r.size());
  eng::Image sheet(int(widest) * cell + 4, int(rows.size()) * cell + 4, eng::rgba(0x202020));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const eng::Image& img = rows[y][x];
      eng::Image big = eng::checker_image(img.w * scale, img.h * scale, 4 * scale, eng::rgba(0x808080), eng::rgba(0xA0A0A0));
      big.blit(img.scaled(img.w * scale, img.h * scale), 0, 0);
      sheet.blit(big, 4 + int(x) * cell, 4 + int(y) * cell, false);
    }
  if (!eng::write_png(out, sheet)) {
    std::fprintf(stderr, "skin_sheet_preview: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s: %zu sheets\n", out.c_str(), rows.size());
  return 0;
}
