/*
 * Registers a room whose single viewer draws every item icon with its name, sheet after sheet,
 * over the whole GUI. create fills the name tables that draw_gui reads, so it has to run first.
 * draw_gui moves y down past each sheet's header and rows, and fit_item_name splits the names that
 * are too wide for a cell.
 */
#include "items/item_sheet_room.h"

#include "engine/font.h"
#include "engine/gfx_renderer.h"
#include "engine/runtime.h"
#include "items/item_art.h"
#include "items/item_ref.h"
#include "items/item_tables.h"

namespace {

constexpr int kRoomKind = 9100;  // a viewer of our own, outside the game's kind table
constexpr int kColumns = 25;
// With the present sheets the grid is 2 + 25 * 51 = 1277 wide and, with 13 rows and 6 headers, 2 +
// 598 + 108 = 708 high.
constexpr int kCellW = 51, kCellH = 46, kHeader = 18;
constexpr double kNameScale = 0.32;

class ItemSheetViewer : public eng::Instance {
 public:
  void create() override { SetNames(tables_); }

  void draw_gui() override {
    eng::Gfx& g = eng::gfx();
    g.set_colour(0x0C0C10);
    g.draw_rect(0, 0, g.gui_width(), g.gui_height());
    int y = 2;
    for (const ItemSheet& s : kItemSheets) {
      g.set_halign(eng::HAlign::Left);
      g.set_valign(eng::VAlign::Top);
      g.set_colour(0xFFD860);
      g.draw_text(6, y, std::to_string(s.sheet) + "  " + item_sheet_name(s.sheet), 0.45, 0.45);
      y += kHeader;
      for (int i = 0; i < s.images; ++i) {
        // Image 27 lands in column 2 of row 1, so cx is 104 and cy is y + 46.
        const int cx = 2 + (i % kColumns) * kCellW, cy = y + (i / kColumns) * kCellH;
        g.set_colour(0x24242C);
        g.draw_rect(cx + 1, cy + 1, cx + kCellW - 1, cy + kCellH - 1);
        g.set_interpolation(false);  // crisp pixel art, smooth text
        g.draw_sprite_ext(s.sheet, i, cx + (kCellW - kItemIconSize) / 2.0, cy + 2, 1, 1, 0, eng::kWhite, 1);
        g.set_interpolation(true);
        g.set_halign(eng::HAlign::Centre);
        g.set_colour(0xE8E8F0);
        g.draw_text(cx + kCellW / 2.0, cy + kItemIconSize + 2, fit_item_name(tables_.oName(s.sheet, i), kCellW - 4, kNameScale),
                    kNameScale, kNameScale);
      }
      // Rounds up to whole rows before multiplying: 64 images give 88 / 25 = 3 rows, or 138
      // pixels.
      y += (s.images + kColumns - 1) / kColumns * kCellH;
    }
    // Alignment and colour stay set in the shared renderer, so they are put back for whatever
    // draws next.
    g.set_halign(eng::HAlign::Left);
    g.set_colour(eng::kWhite);
  }

 private:
  ItemTables tables_;
};

}  // namespace

// A name that is too wide has the space nearest its middle replaced by '#'. "Golden Iron Sword"
// has spaces at 6 and 11 around the middle 8, so it becomes "Golden#Iron Sword". On a tie the
// earlier space wins, and a name without spaces comes back unchanged, however wide.
std::string fit_item_name(std::string name, double max_w, double scale) {
  if (eng::text_width(name) * scale <= max_w) return name;
  size_t best = std::string::npos;
  // The larger value comes first in the subtraction because size_t would wrap around below zero.
  const auto off = [&](size_t p) { return p > name.size() / 2 ? p - name.size() / 2 : name.size() / 2 - p; };
  for (size_t i = 0; i < name.size(); ++i)
    if (name[i] == ' ' && (best == std::string::npos || off(i) < off(best))) best = i;
  if (best != std::string::npos) name[best] = '#';
  return name;
}

void register_item_sheet_room() {
  // The check keeps a second call from registering the kind again.
  if (!eng::kind_exists(kRoomKind)) eng::register_kind<ItemSheetViewer>(kRoomKind, "item_sheet_viewer");
  eng::register_room("item_sheets", {{kRoomKind, 0, 0}});
}
