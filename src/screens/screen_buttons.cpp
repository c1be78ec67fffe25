/*
 * Draws the shared buttons of the screens and turns a tap on one into changes of the player's
 * fields. The TexDraw functions hand family_button a position, an icon and a guard; it draws
 * first, then reports whether the tap landed, and the caller applies the effect. Tabs set only the
 * target mode, which screen_open_step eases toward, and closing sets an alarm instead of clearing
 * Telect here.
 */
#include "screens/screen_buttons.h"

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "kinds.h"
#include "player/obj_player.h"
#include "screens/screen_art.h"
#include "screens/screen_frame.h"
#include "screens/work_modes.h"

namespace {

constexpr double kFaceIcon = 2;
constexpr int kClosePriority = 2;
constexpr int kTakeBackEvent = 5;
constexpr int kTakeBackFace = 14;  // of spr_faces

// The kinds whose screens offer take-back, by the workMode their prompt opens.
void tab_button(ObjPlayer& p, double dx, double dy, int mode, int spr, int img, double icon) {
  // The target mode is compared, not the eased page position, so a tapped tab lights up on the
  // next frame while its page is still sliding in.
  const int frame = p.alTelectMode == mode ? kFrameSelected : kFramePlain;
  if (family_button(p, {p.alTelect, dx, dy, frame, spr, img, icon}, p.mapShow == 0)) {
    screen_click();
    p.alTelectMode = mode;
  }
}

}  // namespace

void screen_click() { eng::play(kSndClick, kClosePriority, false); }

bool family_button(const ObjPlayer& p, const FamilyButton& b, bool may_act) {
  eng::Gfx& g = eng::gfx();
  const double w = p.scr_scale;
  const ScreenPoint at = screen_point(b.dx, b.dy);
  const double x = at.x - screen_slide(b.fade);
  g.draw_sprite_ext(kSprCrafting, b.frame, x, at.y, kButtonFrameScale * w, kButtonFrameScale * w, 0, eng::kWhite, b.fade);
  const GuiPointer ptr = gui_pointer();
  const bool over = in_box(ptr, at.x, at.y, kButtonHalf * w);
  const double icon = b.icon_scale * w;
  g.draw_sprite_ext(b.spr, b.img, x, at.y, icon, icon, 0, eng::kWhite, over ? b.fade / 2 : b.fade);
  // A tap that may_act refuses is left unused: take_tap runs only after all three tests pass, so a
  // blocked button does not swallow the release.
  if (!over || !ptr.released || !may_act) return false;
  take_tap();
  return true;
}

void TexDraw0(ObjPlayer& p, double dx, double dy, int mode, int spr, int img) {
  tab_button(p, dx, dy, mode, spr, img, kButtonIcon);
}

void TexDrawBarterFace(ObjPlayer& p, double dx, double dy, int mode, int spr, int img) {
  tab_button(p, dx, dy, mode, spr, img, kFaceIcon);
}

void TexDrawGoto(ObjPlayer& p, double dx, double dy, int mode, int spr, int img) {
  if (family_button(p, {p.alTelect, dx, dy, kFramePlain, spr, img, kButtonIcon}, p.mapShow == 0)) {
    screen_click();
    p.alTelectMode = mode;
    p.workMode = kScreenInventory;
  }
}

void TexDrawClose(ObjPlayer& p, double dx, double dy) {
  if (family_button(p, {p.alTelect, dx, dy, kFramePlain, kSprPause, kCloseGlyph, kButtonIcon}, p.mapShow == 0))
    close_screen_counted(p);
}

void count_toward_advert(ObjPlayer& p) {
  p.timerPause -= 1;
  // With timerPause at 2 the first close leaves 1 and the second leaves 0, which shows the advert
  // and restores 2: one advert for two closes.
  if (p.timerPause < 1) {
    eng::services().ad_show();
    p.timerPause = 2;
  }
}

void close_screen_counted(ObjPlayer& p) {
  count_toward_advert(p);
  screen_click();
  p.alarm_set(kCloseAlarm, 2);
}

void TexDrawDestruct(ObjPlayer& p, double dx, double dy) {
  if (!family_button(p, {p.alTelect, dx, dy, kFramePlain, kSprFaces, kTakeBackFace, kButtonIcon}, take_back_ready(p)))
    return;
  screen_click();
  if (eng::Instance* obj = eng::find(p.objRotate)) obj->user_event(kTakeBackEvent);
  p.pause = 0;
  p.Telect = 0;
}

int take_back_kind(int workMode) { return screen_take_back_kind(workMode); }

bool take_back_ready(const ObjPlayer& p) {
  const int kind = take_back_kind(p.workMode);
  const eng::Instance* obj = eng::find(p.objRotate);
  // The order matters: kind is -1 for a screen without take-back, and obj is null when objRotate
  // finds no instance, so both are tested before obj is used.
  return kind >= 0 && obj && obj->alive() && obj->kind() == kind;
}
