// Writes a contact sheet of the HUD and screen pictures to a PNG file, to look at them, and prints how
// long making them took.
//
//   screen_art_preview [--only N,N,...] [SHEET.png [LOADING.png [N]]]
//
// --only       the rows of these sprite (or background) numbers alone, to look at them closely.
// SHEET.png    every sprite a row, its frames left to right (small ones enlarged); pictures drawn with
//              additive blending on black, the others on a grey checker so their alpha shows. The
//              loading pictures are shown at a quarter of their size.
// LOADING.png  loading picture N (default 0) at its full size.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/image.h"
#include "items/gui_art.h"
#include "screens/screen_art.h"
#include "screens/screen_art_parts.h"

namespace {

using eng::Image;

struct Row {
  int number;
  bool background;  // a background, not a sprite
  int zoom;         // > 0 enlarged that many times, < 0 shrunk that many times
  bool additive;
};

const Row kRows[] = {
    {kSprStatBlack, false, 1, false},  {kSprHeart, false, 4, false},      {kSprBoss, false, 2, false},
    {kSprCross, false, 3, false},      {kSprCraftCycle, false, 1, false}, {kSprRingSegment, false, 4, false},
    {kSprBlood, false, 1, false},      {kBgVign, true, 4, true},          {kBgVignBlue, true, 4, true},
    {kSprUnderwater, false, 1, true},  {kSprPortalFirst, false, 1, true}, {kSprPortalFirst + 1, false, 1, true},
    {kSprPortalFirst + 2, false, 1, true}, {kSprPortalFirst + 3, false, 1, true}, {kSprLoadbar, false, -4, false},
    {kSprPpButton, false, 2, false},   {kSprButtonArrow, false, 2, false}, {kSprButtonUse, false, 2, false},
    {kSprCrafting, false, 2, false},   {kSprTabIcons, false, 1, false},   {kSprPause, false, 1, false},
    {kSprFaces, false, 1, false},      {kSprSave, false, 1, false},       {kSprSaveSlot, false, 2, false},
    {kSprStatIco, false, 1, false},    {kSprMath, false, 1, false},
};

constexpr int kGap = 6, kMaxWidth = 1800;

Image zoomed(const Image& img, int zoom) {
  if (zoom > 0) return img.scaled(img.w * zoom, img.h * zoom);
  return img.scaled(std::max(1, img.w / -zoom), std::max(1, img.h / -zoom));
}

std::vector<Image> row_images(const Row& r) {
  std::vector<Image> out;
  if (r.background) {
    out.push_back(zoomed(eng::background_image(r.number), r.zoom));
    return out;
  }
  const int n = eng::sub_count(r.number);
  for (int i = 0; i < n; ++i) out.push_back(zoomed(eng::sprite_frame(r.number, i), r.zoom));
  return out;
}

void ground(Image& sheet, int x, int y, int w, int h, bool additive) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      sheet.set(x + i, y + j, additive ? eng::rgba(0x000000) : ((i / 8 + j / 8) % 2 ? eng::rgba(0x50545C) : eng::rgba(0x3C4048)));
}

bool write_png(const std::string& path, const Image& img) {
  if (!stbi_write_png(path.c_str(), img.w, img.h, 4, img.rgba.data(), img.w * 4)) {
    std::fprintf(stderr, "screen_art_preview: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("wrote %s (%dx%d)\n", path.c_str(), img.w, img.h);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> only;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--only" && i + 1 < argc) {
      for (const char* p = argv[++i]; *p;) {
        char* end = nullptr;
        only.push_back(static_cast<int>(std::strtol(p, &end, 10)));
        p = *end ? end + 1 : end;
      }
    } else {
      args.emplace_back(argv[i]);
    }
  }
  const std::string sheet_path = args.size() > 0 ? args[0] : "screen_art.png";
  const std::string loading_path = args.size() > 1 ? args[1] : "";
  const int loading = args.size() > 2 ? std::atoi(args[2].c_str()) : 0;

  // Each family on its own, timed, then the inventory's frames (spr_crafting) beside them.
  const struct {
    const char* name;
    void (*add)();
  } families[] = {{"hud", screen_art::register_hud_art},
                  {"buttons", screen_art::register_button_art},
                  {"loading", screen_art::register_loading_art},
                  {"icons", screen_art::register_icon_art},
                  {"trade", screen_art::register_trade_art}};
  double total = 0;
  for (const auto& f : families) {
    const auto t0 = std::chrono::steady_clock::now();
    f.add();
    eng::assets_run_generators();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%-8s %6.1f ms\n", f.name, ms);
    total += ms;
  }
  std::printf("screen art made in %.1f ms\n", total);
  register_gui_art();
  eng::assets_run_generators();

  // Lay the rows out, wrapping a row that runs past the width.
  struct Placed {
    Image img;
    int x, y;
    bool additive;
  };
  std::vector<Placed> placed;
  int y = kGap, width = 0;
  for (const Row& r : kRows) {
    if (!only.empty() && std::find(only.begin(), only.end(), r.number) == only.end()) continue;
    int x = kGap, row_h = 0;
    for (Image& img : row_images(r)) {
      if (x + img.w > kMaxWidth && x > kGap) {
        y += row_h + kGap;
        x = kGap;
        row_h = 0;
      }
      row_h = std::max(row_h, img.h);
      width = std::max(width, x + img.w + kGap);
      const int w = img.w;
      placed.push_back({std::move(img), x, y, r.additive});
      x += w + kGap;
    }
    y += row_h + 2 * kGap;
  }
  Image sheet(width, y, eng::rgba(0x181A20));
  for (const Placed& p : placed) {
    ground(sheet, p.x, p.y, p.img.w, p.img.h, p.additive);
    if (!p.additive) {
      sheet.blit(p.img, p.x, p.y);
      continue;
    }
    // As the game draws them: colour times alpha added to the black.
    for (int j = 0; j < p.img.h; ++j)
      for (int i = 0; i < p.img.w; ++i) {
        const eng::Rgba c = p.img.get(i, j);
        const double a = c.a / 255.0;
        sheet.set(p.x + i, p.y + j, eng::rgba(eng::to_byte(c.r * a), eng::to_byte(c.g * a), eng::to_byte(c.b * a)));
      }
  }
  bool ok = write_png(sheet_path, sheet);
  if (!loading_path.empty()) ok = write_png(loading_path, eng::sprite_frame(kSprLoadbar, loading)) && ok;
  return ok ? 0 : 1;
}
