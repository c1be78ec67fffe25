#include "items/inventory_widgets.h"

#include <climits>
#include <cstdint>
#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "global.h"
#include "items/gui_art.h"

namespace {

// How one kind of cell widget lays out and draws its cell.
struct CellLook {
  double px = 0, py = 0;  // drawing point
  double hx = 0, hy = 0;  // centre of the hit box (it does not slide in with the drawing)
  double half = 0;        // half-size of the hit box
  double frame_scale = 0, icon_scale = 0;
  double alpha = 0;        // frame, icon and count
  double hover_alpha = 0;  // icon while the pointer is over it
  double sel_alpha = 0;    // selection frame
  int silhouette = -1;     // spr_armor_cell image shown in an empty cell
  double count_scale = 0, count_black = 0, count_white = 0;  // count text scale and offsets
};

// The slid drawing point of a centred widget and the tab-faded alpha shared by most of them.
struct Centred {
  double px, py, hx, hy, a;
};
Centred centred(const PanelScreenFields& self, double dx, double dy) {
  const eng::Gfx& g = eng::gfx();
  const double hx = g.gui_width() / 2.0 + dx, hy = g.gui_height() / 2.0 + dy;
  return {hx - (1 - self.alTelect) * 100, hy, hx, hy, self.alTelect - self.alTelectModeAlpha};
}

// The look of a bag-like cell (bag, chest, armour, quiver).
CellLook bag_look(const PanelScreenFields& self, double dx, double dy, double sel_alpha) {
  const Centred c = centred(self, dx, dy);
  const double s = self.scr_scale;
  CellLook look;
  look.px = c.px;
  look.py = c.py;
  look.hx = c.hx;
  look.hy = c.hy;
  look.half = 27 * s;
  look.frame_scale = 1.5 * s;
  look.icon_scale = 0.75 * s;
  look.alpha = c.a;
  look.hover_alpha = self.alTelect / 2 - self.alTelectModeAlpha;
  look.sel_alpha = sel_alpha < 0 ? c.a : sel_alpha;
  look.count_scale = 0.75 * s;
  look.count_black = 16 * s;
  look.count_white = 15 * s;
  return look;
}

void draw_count(ItemCount count, const CellLook& look) {
  if (count <= 1) return;
  eng::Gfx& g = eng::gfx();
  const std::string text = std::to_string(count);
  const double s = look.count_scale;
  g.draw_text_colour(look.px + look.count_black, look.py + look.count_black, text, s, s, eng::kBlack, eng::kBlack,
                     eng::kBlack, eng::kBlack, look.alpha);
  g.draw_text_colour(look.px + look.count_white, look.py + look.count_white, text, s, s, eng::kWhite, eng::kWhite,
                     eng::kWhite, eng::kWhite, look.alpha);
}

// Draws cell n of the panel, takes the pointer and selects. Returns whether the cell holds items.
bool run_cell(const PanelRef& p, int n, const CellLook& look, const PanelScreenFields& ctl) {
  eng::Gfx& g = eng::gfx();
  g.draw_sprite_ext(kSprCrafting, 0, look.px, look.py, look.frame_scale, look.frame_scale, 0, eng::kWhite, look.alpha);
  if (n < 0 || n >= p.used || !cell_filled(p, n)) {
    if (look.silhouette >= 0)
      draw_icon(kSprArmorCell, look.silhouette, look.px, look.py, look.icon_scale, eng::kWhite, look.alpha);
    return false;
  }
  const GuiPointer ptr = gui_pointer();
  const bool over = in_box(ptr, look.hx, look.hy, look.half);
  if (over) {
    if (ptr.pressed && ctl.mapShow == 0 && ctl.alTelect > 0.5) {
      take_tap();
      eng::play(kSndClick, 5, false);
      *p.sel = n;
      *p.calc = 0;
      *p.mode = 0;
    }
    if (ptr.held) {
      if (*p.calc < INT_MAX) ++*p.calc;
      if (*p.calc > kHoldFrames) *p.mode = 1;
    }
  }
  draw_icon(p.spr[n], p.img[n], look.px, look.py, look.icon_scale, eng::kWhite, over ? look.hover_alpha : look.alpha);
  if (*p.sel == n)
    g.draw_sprite_ext(kSprCrafting, *p.mode == 1 ? 7 : 2, look.px, look.py, look.frame_scale, look.frame_scale, 0,
                      eng::kWhite, look.sel_alpha);
  draw_count(p.cnt[n], look);
  return true;
}

}  // namespace

namespace {
// The input snapshot whose press and release a widget used up; none before the first take.
std::uint64_t tap_taken_in = UINT64_MAX;
}  // namespace

GuiPointer gui_pointer() {
  const eng::Input& in = eng::input();
  GuiPointer p;
  p.x = in.device_x(0);
  p.y = in.device_y(0);
  p.held = in.device_held(0);
  if (tap_taken_in != in.frame_serial()) {
    p.pressed = in.device_pressed(0);
    p.released = in.device_released(0);
  }
  return p;
}

void take_tap() { tap_taken_in = eng::input().frame_serial(); }

bool in_box(const GuiPointer& p, double cx, double cy, double half) {
  return std::abs(p.x - cx) < half && std::abs(p.y - cy) < half;
}

BagCells* open_chest(const PanelScreenFields& self) {
  if (self.objRotate == eng::kNoHandle) return nullptr;
  return dynamic_cast<BagCells*>(eng::find(self.objRotate));
}

void TexDraw(InventoryOwner& self, double dx, double dy, int n) {
  run_cell(bag_panel(self), n, bag_look(self, dx, dy, -1), self);
}

void TexDrawChest(InventoryOwner& self, double dx, double dy, int n) {
  BagCells* chest = open_chest(self);
  if (!chest) return;
  run_cell(bag_panel(*chest), n, bag_look(self, dx, dy, -1), self);
}

void TexDrawUsefull(InventoryOwner& self, const ItemTables& tables, double dx, double dy, int n) {
  const eng::Gfx& g = eng::gfx();
  const double d = global.dScale;
  CellLook look;
  look.px = look.hx = g.gui_width() / 2.0 + dx;
  look.py = look.hy = g.gui_height() + dy;
  look.half = 40.5 * d;
  look.frame_scale = 2.25 * d;
  look.icon_scale = 1.125 * d;
  look.alpha = look.sel_alpha = self.alTelect;
  look.hover_alpha = self.alTelect / 2;
  look.count_scale = d;
  look.count_black = 24.5 * d;
  look.count_white = 22.5 * d;
  const PanelRef bar = hotbar_panel(self);
  if (!run_cell(bar, n, look, self) || self.uCell != n) return;
  eng::gfx().draw_text_colour(look.px, look.py + 67.5 * d, tables.oName(self.uSpr[n], self.uImg[n]), d, d, eng::kWhite,
                              eng::kWhite, eng::kWhite, eng::kWhite, self.alTelect);
}

void TexDrawHero(InventoryOwner& self, double dx, double dy, int n) {
  CellLook look = bag_look(self, dx, dy, self.alTelect);
  look.silhouette = n >= 0 && n < kArmorUsed ? n : -1;
  if (n == 0 && global.Armor > 0 && std::isfinite(global.Armor)) {
    // The armour badge rides above the helmet slot, even when the helmet slot is empty.
    const double s = self.scr_scale;
    eng::Gfx& g = eng::gfx();
    g.draw_sprite_ext(kSprArmorCell, 1, look.px - 20 * s, look.py - 60 * s, s, s, 0, eng::kWhite, self.alTelect);
    const std::string value = std::to_string(std::llround(std::min(global.Armor, 1e15)));
    g.draw_text_colour(look.px + 20 * s, look.py - 60 * s, value, 0.75 * s, 0.75 * s, eng::kWhite, eng::kWhite,
                       eng::kWhite, eng::kWhite, look.alpha);
  }
  run_cell(armor_panel(self), n, look, self);
}

void TexDrawArrows(InventoryOwner& self, double dx, double dy, int n) {
  CellLook look = bag_look(self, dx, dy, self.alTelect);
  look.silhouette = 4;
  const PanelRef quiver = quiver_panel(self);
  if (cell_filled(quiver, n) && n < kQuiverUsed) self.aCell = 0;
  run_cell(quiver, n, look, self);
}

void TexDrawChestText(InventoryOwner& self, double dx, double dy, std::string_view text) {
  const Centred c = centred(self, dx, dy);
  const double s = self.scr_scale;
  const eng::Colour silver = eng::rgb(192, 192, 192);
  eng::gfx().draw_text_colour(c.px, c.py - 120 * s, text, 2 * s, 2 * s, silver, silver, silver, silver, c.a);
}
