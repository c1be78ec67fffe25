/*
 * Draws the save tab and its page of four slot rows, and saves the game when a row is tapped. The
 * tab button sets alTelectMode to the save page, and the rows take their shift and alpha from that
 * page's eased value. A row handles its tap before it draws itself, so a first save into a slot
 * already shows as used in that frame.
 */
#include "screens/save_tab.h"

#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/services.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "player/obj_player.h"
#include "player/saves.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/screen_frame.h"

namespace {

constexpr int kSavePage = 2;
constexpr double kRowHalfW = 250, kRowHalfH = 54, kRowScale = 3, kCaptionScale = 2;
constexpr double kRowY[] = {-180, -60, 60, 180};  // rows 1 to 4, in w
constexpr double kUsedCaption = 0.9, kEmptyCaption = 0.5;
constexpr double kPopClosed = 0.2;  // the rows wait until the craft pop-up has faded below this
constexpr int kWeaponPriority = 3;
constexpr int kRowEmpty = 0, kRowUsed = 1;

}  // namespace

void TexDrawSave(ObjPlayer& p, double dx, double dy) {
  const int frame = p.alTelectMode == kSavePage ? kFrameSelected : kFramePlain;
  if (family_button(p, {p.alTelect, dx, dy, frame, kSprSave, 0, kButtonIcon}, true)) {
    p.alTelectMode = kSavePage;
    screen_click();
  }
}

// The message box is the only report of a failure to the player, as the row that calls this
// ignores the result.
bool save_slot_row(ObjPlayer& p, int n) {
  if (save_to_slot(save_view(p), n)) return true;
  eng::services().show_message("Save failed#The slot keeps its last save.");
  return false;
}

void TexDrawSaveSlot(ObjPlayer& p, double dx, double dy, int n) {
  const double w = p.scr_scale;
  const ScreenPoint at = screen_point(dx, dy);
  const GuiPointer ptr = gui_pointer();
  // Tested against the unslid point, though the row is drawn moved by screen_slide. Rows stand
  // 120w apart and reach 54w each way, which leaves a gap of 12w, so a tap hits one row at most.
  const bool over = std::abs(ptr.x - at.x) < kRowHalfW * w && std::abs(ptr.y - at.y) < kRowHalfH * w;
  if (over && ptr.released && p.mapShow == 0 && p.alTelectPop == 0 && p.alTelectPopA < kPopClosed) {
    take_tap();
    eng::play(kSndWeapon, kWeaponPriority, false);
    save_slot_row(p, n);
  }
  eng::Gfx& g = eng::gfx();
  const double a = page_alpha(p.alTelect, p.alTelectModeAlpha, kSavePage);
  const double x = at.x - screen_slide(p.alTelect);
  // The range test comes first: it keeps n a valid index into SaveTime below and skips the file
  // lookup for a number outside the slots, which is drawn as an empty row.
  const bool used = n >= 1 && n < FrontendGlobals::kSlots && eng::file_exists(eng::Root::Save, slot_file_name(n));
  g.draw_sprite_ext(kSprSaveSlot, used ? kRowUsed : kRowEmpty, x, at.y, kRowScale * w, kRowScale * w, 0, eng::kWhite,
                    a);
  const std::string caption =
      used ? std::to_string(n) + ": " + global.SaveTime[static_cast<size_t>(n)] : "Save Slot " + std::to_string(n);
  const double s = kCaptionScale * w;
  g.draw_text_colour(x, at.y, caption, s, s, eng::kWhite, eng::kWhite, eng::kWhite, eng::kWhite,
                     (used ? kUsedCaption : kEmptyCaption) * a);
}

void save_slot_list(ObjPlayer& p) {
  const double shift = page_shift(p.alTelectModeAlpha, kSavePage), w = p.scr_scale;
  for (int n = 1; n <= 4; ++n) TexDrawSaveSlot(p, shift, kRowY[n - 1] * w, n);
}
