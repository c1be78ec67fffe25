/*
 * Runs the play panel: it draws the frame, tabs, option columns and slot rows and answers presses
 * in the same pass. Presses change target values in OMenu and global, such as playMenuMode,
 * loadPop and SaveSlot; eased copies follow them and drive opacity and spread. MenuPlay draws the
 * panel, eases the pop-up values, then runs the slot pop-up, MenuPlayPop and the inventory on top
 * of it. START and LOAD both end in open_look, which passes the slot's mode to the look screen.
 * Controls under an open pop-up stay quiet because they test its target value first.
 */
#include "frontend/menu_play.h"

#include <array>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/platform.h"
#include "engine/services.h"
#include "frontend/menu_art.h"
#include "frontend/menu_inventory.h"
#include "frontend/menu_shop.h"
#include "frontend/o_menu.h"
#include "frontend/play_art.h"
#include "frontend/settings_widgets.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "player/saves.h"
#include "screens/screen_art.h"
#include "world/edit_journal.h"
#include "world/terrain.h"
#include "world/world_object.h"

namespace {

// Every length is a design unit from the panel's middle (x right, y down), times dScale.
constexpr double kPanelRise = 700, kPanelLeave = 900;
constexpr double kBackX = 380, kBackY = -270, kBackHalf = 44;
constexpr double kTabX = -290, kTabHalfW = 75, kTabHalfH = 40;
struct TabButton {
  const char* label;
  int mode;
  double y;
};
constexpr std::array<TabButton, 3> kTabs = {{{"New", 1, -150}, {"Load", 2, -40}, {"Shop", 3, 70}}};

// The world options, as the rows of the New tab and the pop-up name them.
enum class Opt { World, Size, Mode, Trees, Animals, Enemies };
// Indexed by Opt, so the order here must follow the enum.
constexpr std::array<std::array<int, FrontendGlobals::kSlots> FrontendGlobals::*, 6> kOptArrays = {
    &FrontendGlobals::winiWorld, &FrontendGlobals::winiSize,    &FrontendGlobals::winiMode,
    &FrontendGlobals::winiTrees, &FrontendGlobals::winiAnimals, &FrontendGlobals::winiEnemies};
int& option(Opt o, size_t slot) { return (global.*kOptArrays[size_t(o)])[slot]; }

// A row: its label, place at rest, option and value (-1: a toggle that flips 0 and 1).
struct Row {
  const char* label;
  double x, y;
  Opt opt;
  int value;
};
constexpr std::array<Row, 11> kRows = {{
    {"Original", -90, -200, Opt::World, 0},
    {"Terrain", -90, -140, Opt::World, 1},
    {"Flat", -90, -80, Opt::World, 2},
    {"Small", -90, 0, Opt::Size, 0},
    {"Middle", -90, 60, Opt::Size, 1},
    {"Big", -90, 120, Opt::Size, 2},
    {"Trees", 200, -200, Opt::Trees, -1},
    {"Animals", 200, -140, Opt::Animals, -1},
    {"NPC", 200, -80, Opt::Enemies, -1},
    {"Creative", 200, 0, Opt::Mode, 0},
    {"Survival", 200, 60, Opt::Mode, 1},
}};
constexpr double kRowHalfW = 110, kRowHalfH = 26;
constexpr double kGoX = 230, kGoY = 170, kGoHalfW = 90, kGoHalfH = 45, kGoScale = 3;
constexpr double kDividerX = 55, kSplitY = -40;
// World type 3 has no row in kRows: no World button is lit for it, and its sizes are locked as for
// type 0.
constexpr int kTypeWithoutButton = 3;
constexpr int kBig = 2;

constexpr std::array<double, 4> kSlotRowY = {-180, -60, 60, 180};
constexpr double kSlotX = 60, kSlotHalfW = 240, kSlotHalfH = 50;

constexpr double kPopShift = -50;  // the pop-up's columns, left of its middle
constexpr double kPopTitleY = -282, kPopSlide = 100, kPopRise = 150;
constexpr double kDeleteX = -290, kDeleteY = 220, kDeleteHalfW = 75, kDeleteHalfH = 37, kDeleteScale = 2.5;

constexpr eng::Colour kGrey = eng::rgb(128, 128, 128);
constexpr eng::Colour kDark = eng::rgb(40, 40, 40);

bool in_rect(const GuiPointer& p, double cx, double cy, double hw, double hh) {
  return p.x > cx - hw && p.x < cx + hw && p.y > cy - hh && p.y < cy + hh;
}

void draw_button(int spr, int img, double x, double y, double scale, const char* label, double label_scale,
                 eng::Colour tint, double alpha) {
  const double d = global.dScale;
  eng::gfx().draw_sprite_ext(spr, img, x, y, scale * d, scale * d, 0, tint, alpha);
  // An untinted button gets dark text and a tinted one, such as Delete, gets white.
  draw_shadow_text(x, y, label, label_scale * d, tint == eng::kWhite ? kDark : eng::kWhite, alpha, eng::kWhite, 1);
}

// The two columns of world options at slot `slot`, centred on (cx, cy), rows spread by `spread`.
// The New tab changes types and sizes; the pop-up only shows them. Returns whether START or LOAD
// was pressed.
struct Columns {
  double cx, cy, spread, alpha;
  size_t slot;
  bool in_pop;
  bool live;  // the rows and the go button answer
  const char* go;
};
bool option_columns(const Columns& c) {
  eng::Gfx& g = eng::gfx();
  const double d = global.dScale;
  if (c.alpha <= 0) return false;
  // Copied before the rows run, so a world type pressed in this pass locks or frees the sizes from
  // the next frame on.
  const int type = option(Opt::World, c.slot);
  g.set_colour(eng::kWhite);
  g.set_alpha(c.alpha * 0.5);
  g.draw_line(c.cx + kDividerX * d, c.cy - 220 * c.spread * d, c.cx + kDividerX * d, c.cy + 220 * c.spread * d, 2 * d);
  g.draw_line(c.cx - 200 * d, c.cy + kSplitY * c.spread * d, c.cx + 320 * d, c.cy + kSplitY * c.spread * d, 2 * d);
  g.set_alpha(1);
  for (const Row& r : kRows) {
    const double x = c.cx + r.x * d, y = c.cy + r.y * c.spread * d;
    int& v = option(r.opt, c.slot);
    // World and size are fixed once a save exists, so the pop-up shows them without answering; its
    // toggles and modes still change the slot's options.
    const bool shown_only = r.opt == Opt::World || r.opt == Opt::Size ? c.in_pop : false;
    const bool greyed_size = r.opt == Opt::Size && r.value != kBig && (type == 0 || type == kTypeWithoutButton);
    int face = 0;
    if (r.value < 0) {
      g.draw_sprite_ext(kSprPlayToggle, v == 1 ? 1 : 0, x - 70 * d, y, d, d, 0, eng::kWhite, c.alpha);
    } else {
      const bool on = v == r.value && !(r.opt == Opt::World && type == kTypeWithoutButton);
      // Faces are 0 free, 1 chosen and 2 grey. In the pop-up an unchosen world or size is grey,
      // and a locked size is grey even if it holds the stored value.
      face = shown_only ? (on ? 1 : 2) : greyed_size ? 2 : on ? 1 : 0;
      g.draw_sprite_ext(kSprPlayRadio, face, x - 70 * d, y, 1.2 * d, 1.2 * d, 0, eng::kWhite, c.alpha);
    }
    draw_shadow_text(x + (r.value < 0 ? 45 : 25) * d, y, r.label, 1.3 * d, face == 2 ? kGrey : eng::kWhite, c.alpha);
    // menu_press stands last because it takes the tap; a row that may not answer must leave the
    // tap for later controls.
    if (!c.live || shown_only || greyed_size || !menu_press(x, y, kRowHalfW * d, kRowHalfH * d)) continue;
    menu_click();
    // A toggle turns 1 into 0 and any other stored value into 1, so an odd value from a file is
    // mended by the first press.
    v = r.value < 0 ? 1 - (v == 1 ? 1 : 0) : r.value;
  }
  const double gx = c.cx + kGoX * d, gy = c.cy + kGoY * c.spread * d;
  draw_button(kSprPopCraftMini, 0, gx, gy, kGoScale, c.go, 1.6, eng::kWhite, c.alpha);
  return c.live && menu_press(gx, gy, kGoHalfW * d, kGoHalfH * d);
}

// Hands the chosen mode to the look screen.
void open_look(OMenu& m, size_t slot) {
  menu_click();
  eng::services().ad_show();
  // The mode is parked in playModeSet; MenuPlayer copies it to Survival when its own START or LOAD
  // is pressed.
  global.playModeSet = global.winiMode[slot];
  m.skinMode = 1;
}

bool slot_filled(int n) { return eng::file_exists(eng::Root::Save, slot_file_name(n)); }

// Closes a third of the gap per call: from 0 towards 1 it gives 0.33, 0.56, 0.70, 0.80. It
// approaches the target without landing on it in a few steps, which is why readers compare with
// small thresholds instead of 0.
void ease3(double& v, double target) { v += (target - v) / 3; }

}  // namespace

void menu_click() { eng::play(kSndClick, 2, false); }

bool menu_press(double cx, double cy, double hw, double hh) {
  const GuiPointer p = gui_pointer();
  if (!p.pressed || !in_rect(p, cx, cy, hw, hh)) return false;
  take_tap();
  return true;
}

void menu_darken(double alpha) {
  eng::Gfx& g = eng::gfx();
  g.set_colour(eng::kBlack);
  g.set_alpha(alpha);
  g.draw_rect(0, 0, g.gui_width(), g.gui_height());
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
}

// At index 1 the weights are 1, 0, -1, at 2 they are 0, 1, 0 and at 3 they are -3, 0, 1, so a
// resting tab stands alone. Halfway, at 1.5, New and Load both have 0.75. Negative weights mean
// hidden, so users must test the sign before drawing; at 0 none is positive.
TabWeights tab_weights(double a) { return {(2 - a) * a, (3 - a) * (a - 1), a - 2}; }

void delete_slot_files(int n) {
  // Slot 0 is the new world being set up and has no save to remove, so it is refused along with
  // numbers out of range.
  if (n < 1 || n > 4) return;
  std::vector<std::string> names = {slot_file_name(n), cave_log_name(n)};
  for (int loc = 0; loc < kJournalLocations; ++loc) names.push_back(journal_name(loc, n));
  for (WorldLocation w : {WorldLocation::Forest, WorldLocation::Frozenland, WorldLocation::Heaven})
    names.push_back(tree_log_name(w, n));
  // The slot number is closed by an underscore in the prefix, and other file types with that
  // prefix are kept. The length test keeps size() - 4 from wrapping below zero.
  for (const std::string& chest : eng::list_files(eng::Root::Save, "store" + std::to_string(n) + "_"))
    if (chest.size() > 4 && chest.compare(chest.size() - 4, 4, ".ini") == 0) names.push_back(chest);
  for (const std::string& name : names) eng::file_delete(eng::Root::Save, name);
}

void MenuPlay(OMenu& m) {
  eng::Gfx& g = eng::gfx();
  const double W = m.screenw, H = m.screenh, d = global.dScale, a = m.initMenuModeA;
  // The whole panel hangs on cy, so its controls travel with it: it enters from 700 below as a
  // goes to 1 and leaves to 900 above as skinModeA goes to 1.
  const double cx = W / 2, cy = H / 2 + (kPanelRise * (1 - a) - kPanelLeave * m.skinModeA) * d;
  const bool live = m.skinMode == 0;

  g.draw_sprite_ext(kSprPopPart, 0, cx, cy + 15 * d, 1.05 * d, 1.05 * d, 0, eng::kBlack, 0.5 * a);
  g.draw_sprite_ext(kSprPopPart, 0, cx, cy + 15 * d, d, d, 0, eng::kWhite, a);
  // The title fades out as the tab index eases from 0 to 1 and is gone for the tabs beyond.
  const double title_a = a * (1 - m.playMenuModeA);
  if (title_a > 0) {
    g.draw_sprite_ext(kSprPlayTitle, 0, cx + 60 * d, cy - 60 * d, d, d, 0, eng::kWhite, title_a);
    draw_shadow_text(cx + 60 * d, cy + 120 * d, "...####game version#" + global.GameVersion, 1.2 * d, eng::kWhite,
                     title_a);
  }

  // The back button.
  const double bx = cx + kBackX * d, by = cy + kBackY * d;
  g.draw_sprite_ext(kSprCrafting, 0, bx, by, 2 * d, 2 * d, 0, eng::kWhite, a);
  g.draw_sprite_ext(kSprPause, 1, bx, by, d, d, 0, eng::kWhite, a);
  // The inventory, the slot pop-up and the other pop-up must all be closed, as each is drawn over
  // this button.
  if (live && m.at == 0 && m.loadPop == 0 && m.playMenuPop == 0 && menu_press(bx, by, kBackHalf * d, kBackHalf * d)) {
    menu_click();
    m.initMenuMode = 0;
  }

  // The tabs.
  for (const TabButton& t : kTabs) {
    const double tx = cx + kTabX * d, ty = cy + t.y * d;
    const bool open = m.playMenuMode == t.mode;
    g.draw_sprite_ext(kSprPlayTab, open ? 1 : 0, tx, ty, d, d, 0, eng::kWhite, a);
    draw_shadow_text(tx, ty + (open ? 3 : 0) * d, t.label, 1.6 * d, eng::kWhite, a);
    if (!live || m.initMenuMode <= 0 || m.at != 0 || m.loadPop != 0 || m.playMenuPop != 0 ||
        !menu_press(tx, ty, kTabHalfW * d, kTabHalfH * d))
      continue;
    menu_click();
    // SaveSlot 0 marks a new world; the look screen later chooses its START label by it.
    if (t.mode == 1) global.SaveSlot = 0;
    if (t.mode != 3) m.playMenuPop = 0;
    // Pressing the open tab again closes it and brings the title back.
    m.playMenuMode = m.playMenuMode == t.mode ? 0 : t.mode;
  }

  // The New tab.
  const TabWeights w = tab_weights(m.playMenuModeA);
  // Repeated each frame before the columns are drawn: choosing Small under Terrain and then going
  // back to Original returns the size to Big.
  if (global.winiWorld[0] == 0 || global.winiWorld[0] == kTypeWithoutButton) global.winiSize[0] = kBig;
  const bool new_live = live && m.playMenuMode == 1 && m.loadPop == 0 && m.initMenuMode > 0;
  if (option_columns({cx, cy, w.new_tab, a * w.new_tab, 0, false, new_live, "START"})) open_look(m, 0);

  // The Load rows: drawn spread by their weight, answering at rest.
  for (int n = 1; n <= 4; ++n) {
    const double rest = kSlotRowY[size_t(n - 1)] * d, sx = cx + kSlotX * d;
    const double sy = cy + rest * w.load, alpha = a * w.load;
    // The file is looked up anew each frame, so a slot deleted in the pop-up turns empty here
    // without a reload.
    const bool filled = slot_filled(n);
    if (alpha > 0) {
      g.draw_sprite_ext(kSprPlaySlot, filled ? 1 : 0, sx, sy, d, d, 0, eng::kWhite, filled ? alpha : alpha * 0.5);
      if (filled) {
        draw_shadow_text(sx, sy - 16 * d, std::to_string(n) + " - " + global.SaveTime[size_t(n)], 1.4 * d,
                         eng::kWhite, alpha);
        draw_shadow_text(sx, sy + 22 * d, m.fSize[size_t(n)], 0.9 * d, eng::kWhite, alpha * 0.5);
      } else {
        draw_shadow_text(sx, sy, "Save Slot " + std::to_string(n), 1.4 * d, eng::kWhite, alpha * 0.5);
      }
    }
    if (filled && live && m.initMenuMode > 0 && m.playMenuMode == 2 && m.loadPop == 0 &&
        menu_press(sx, cy + rest, kSlotHalfW * d, kSlotHalfH * d)) {
      menu_click();
      // SaveSlot goes with the opening because the pop-up takes its title and the number to delete
      // from it.
      global.SaveSlot = n;
      m.loadPop = 1;
    }
  }

  menu_shop_tab(m, cx, cy, w.shop);

  if (eng::platform().developer())
    eng::platform().set_caption(std::to_string(w.new_tab) + "    " + std::to_string(w.load) + "    " +
                                std::to_string(w.shop));

  // Eased after the panel but before the overlays, so the overlays already use this frame's
  // values. The overlays run last because they must cover the panel.
  ease3(m.playMenuPopA, m.playMenuPop);
  ease3(m.loadPopA, m.loadPop);
  ease3(m.atm, m.at);
  MenuPlayLoadPop(m);
  MenuPlayPop(m);
  MenuPlayInventory(m);
}

void MenuPlayLoadPop(OMenu& m) {
  const double al = m.loadPopA;
  // Tests the eased value, not loadPop, so the pop-up goes on being drawn while it fades out.
  if (al < 0.001) return;
  eng::Gfx& g = eng::gfx();
  const double W = m.screenw, H = m.screenh, d = global.dScale;
  const size_t slot = global.slot();
  const double cx = W / 2 - kPopSlide * (1 - al), cy = H / 2 - kPopRise * (1 - m.initMenuModeA) * d;
  const bool live = m.skinMode == 0 && m.playMenuMode == 2 && m.loadPop == 1 && m.initMenuMode > 0;

  menu_darken(0.85 * al);
  g.draw_sprite_ext(kSprPopMenu, 0, cx, cy, d, d, 0, eng::kWhite, al);
  draw_shadow_text(cx, cy + kPopTitleY * d, "Save Slot#" + std::to_string(global.SaveSlot), 1.3 * d, eng::kWhite, al);
  const TabWeights w = tab_weights(m.playMenuModeA);
  // The columns answer only above 0.8, which an opening from 0 passes on its fourth step, so a
  // quick second tap cannot hit LOAD while the pop-up is still appearing.
  if (option_columns({cx + kPopShift * d, cy, w.load, al * w.load, slot, true, live && al > 0.8, "LOAD"}))
    open_look(m, slot);

  const double dx = cx + kDeleteX * d, dy = cy + kDeleteY * d;
  draw_button(kSprPopCraftMini, 0, dx, dy, kDeleteScale, "Delete#save", 1.1, eng::rgb(230, 120, 110), al);
  if (live && menu_press(dx, dy, kDeleteHalfW * d, kDeleteHalfH * d)) {
    const int n = global.SaveSlot;
    if (eng::services().show_question("Delete save slot " + std::to_string(n) + "?")) {
      delete_slot_files(n);
      m.loadPop = 0;
    }
  }

  // Comes after the columns and Delete, so they have first claim on a press. One left over outside
  // the frame closes the pop-up, once it is more than 0.4 open.
  const GuiPointer p = gui_pointer();
  if (p.pressed && m.loadPopA > 0.4 && !in_rect(p, cx, cy, kPopMenuW / 2.0 * d, kPopMenuH / 2.0 * d)) {
    take_tap();
    m.loadPop = 0;
  }
}
