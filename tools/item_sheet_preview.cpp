// Lays out every icon of the six item sheets in a grid of dark cells, each with its display name under it,
// draws the grid headlessly with the game's renderer and writes it as a PNG.
//
//   item_sheet_preview [out.png] [--sheet N] [--scale S] [--columns C]
//
// --sheet limits the grid to one sheet; --scale is the icon size in multiples of 32 px (default 2);
// --columns is the number of cells a row (default 16).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/font.h"
#include "engine/gfx_renderer.h"
#include "engine/gfx_screenshot.h"
#include "engine/window.h"
#include "items/item_art.h"
#include "items/item_ref.h"
#include "items/item_sheet_room.h"
#include "items/item_tables.h"

namespace {

// Height in pixels of the title band above each sheet's rows.
constexpr int kHeader = 26;
constexpr double kNameScale = 0.42;

// Pixel sizes shared by all cells. The cell exceeds the icon by 32 across and 34 down, which
// leaves space for the name under it.
struct Layout {
  int cell_w, cell_h, icon;
};

}  // namespace

int main(int argc, char** argv) {
  std::string out = "item_sheets.png";
  // Any negative value means all sheets.
  int only = -1;
  int scale = 2;
  int columns = 16;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--sheet") && i + 1 < argc) {
      only = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) {
      scale = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--columns") && i + 1 < argc) {
      // At least 1, since the row count divides by it and atoi gives 0 for text that is no number.
      columns = std::max(1, std::atoi(argv[++i]));
    } else {
      out = argv[i];
    }
  }

  std::vector<ItemSheet> sheets;
  for (const ItemSheet& s : kItemSheets)
    if (only < 0 || s.sheet == only) sheets.push_back(s);
  // Found out before SDL starts, so there is nothing to close; 2 marks a bad request, 1 a failure
  // while drawing or writing.
  if (sheets.empty()) {
    std::fprintf(stderr, "item_sheet_preview: %d is no item sheet\n", only);
    return 2;
  }

  const Layout L{kItemIconSize * scale + 32, kItemIconSize * scale + 34, kItemIconSize * scale};
  int rows = 0;
  // Rounds up so a part-filled row counts: 40 icons in 16 columns give (40 + 15) / 16 = 3 rows.
  // The drawing loop advances y by the same sum, which keeps the grid inside the window height.
  for (const ItemSheet& s : sheets) rows += (s.images + columns - 1) / columns;
  const int width = columns * L.cell_w + 8;
  const int height = rows * L.cell_h + static_cast<int>(sheets.size()) * kHeader + 8;

  // Has to precede the video start, which is when SDL picks its driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "item_sheet_preview: SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  std::string error;
  if (!eng::window_open(width, height, true) || !eng::gfx_use_gl(width, height, &error)) {
    // If window_open fails, gfx_use_gl is not called and `error` stays empty, so SDL's own message
    // is printed.
    std::fprintf(stderr, "item_sheet_preview: no OpenGL context (%s)\n", error.empty() ? SDL_GetError() : error.c_str());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 1;
  }

  register_item_sprites();
  eng::assets_run_generators();
  ItemTables tables;
  SetNames(tables);

  eng::Gfx& g = eng::gfx();
  g.begin_room(width, height);
  g.set_clear_colour(0x0C0C10);
  g.frame_begin();
  g.begin_gui();
  // Keeps the enlarged icon pixels sharp.
  g.set_interpolation(false);
  int y = 4;
  for (const ItemSheet& s : sheets) {
    g.set_halign(eng::HAlign::Left);
    g.set_valign(eng::VAlign::Top);
    g.set_colour(0xFFD860);
    g.draw_text(8, y + 2, std::to_string(s.sheet) + "  " + item_sheet_name(s.sheet), 0.6, 0.6);
    y += kHeader;
    for (int i = 0; i < s.images; ++i) {
      // At the defaults a cell is 96x98, so icon 18 falls in column 2, row 1: cx = 4 + 2 * 96 =
      // 196 and cy = y + 98.
      const int cx = 4 + (i % columns) * L.cell_w, cy = y + (i / columns) * L.cell_h;
      g.set_colour(0x24242C);
      g.draw_rect(cx + 2, cy + 2, cx + L.cell_w - 2, cy + L.cell_h - 2);
      g.draw_sprite_ext(s.sheet, i, cx + (L.cell_w - L.icon) / 2.0, cy + 4, scale, scale, 0, eng::kWhite, 1);
      // The number is drawn after the icon so that it stays readable where they overlap. Alignment
      // is set again for each cell because the name below switches it to centred.
      g.set_halign(eng::HAlign::Left);
      g.set_colour(0x80808C);
      g.draw_text(cx + 5, cy + 3, std::to_string(i), 0.36, 0.36);
      g.set_halign(eng::HAlign::Centre);
      g.set_colour(0xE8E8F0);
      // Fitting and drawing must use the same scale, or the fitted width would not be the drawn
      // one.
      g.draw_text(cx + L.cell_w / 2.0, cy + L.icon + 6, fit_item_name(tables.oName(s.sheet, i), L.cell_w - 6, kNameScale), kNameScale,
                  kNameScale);
    }
    y += (s.images + columns - 1) / columns * L.cell_h;
  }
  g.frame_end();
  // Pixels are read after the frame ends and before the window closes, as the GL context is needed
  // for it. The result is checked only after the cleanup, so a failed write still shuts SDL down.
  const bool ok = eng::write_png(out, g.read_pixels());
  eng::window_close();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!ok) {
    std::fprintf(stderr, "item_sheet_preview: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("item_sheet_preview: wrote %s (%dx%d)\n", out.c_str(), width, height);
  return 0;
}
