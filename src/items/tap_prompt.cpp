/*
 * Grows and fades a prompt over an object and turns a press and a release on it into a tap. The
 * range test writes _canTalk and the object's projection slot, and the drawing step reads both, so
 * the range test has to run first in the frame. Drawing depends on scaleT and not on range, which
 * lets the prompt shrink away after the player has left.
 */
#include "items/tap_prompt.h"

#include <cmath>

#include "engine/gfx_renderer.h"
#include "items/inventory_widgets.h"
#include "kinds.h"
#include "player/obj_player.h"
#include "world/block_store.h"
#include "world/projection.h"

namespace {

constexpr double kPlateScale = 3, kTextScale = 3;
constexpr double kGrowth = 3, kFade = 5;
constexpr eng::Colour kTextCorner = 0xC0C0C0;

int slot_of(double v) { return static_cast<int>(std::floor(v / kCellSize)); }
bool slot_ok(int s) { return s >= 0 && s < ProjectionSlots::kSlotCount; }

}  // namespace

ScreenPoint tap_prompt_point(const GameObject& self, const ObjPlayer& p) {
  const int ix = slot_of(self.x), iy = slot_of(self.y);
  if (!slot_ok(ix) || !slot_ok(iy)) return {0, -100};
  return {p.x_2d[static_cast<size_t>(ix)], p.y_2d[static_cast<size_t>(iy)]};
}

void tap_prompt_near(PromptFields& f, const GameObject& self, ObjPlayer& p, PromptPlace at, std::string_view name) {
  const double dx = self.x - p.x, dy = self.y - p.y, dz = self.z - p.z;
  const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Negated so that a NaN distance also counts as out of range.
  if (!(d < at.R)) {
    f._canTalk = 0;
    return;
  }
  Convert3d(p, self.x, self.y, self.z + at.h, p.x, p.y, p.z + p.camHeight, 0, slot_of(self.x), slot_of(self.y));
  f._canTalk = 1;
  toast(p, std::string(name));
}

bool tap_prompt_ease(PromptFields& f) {
  if (f._canTalk != 1) {
    f.hold = 0;
    // From 1 this gives 0.8, then 0.64: it nears 0 without reaching it soon, and the threshold in
    // tap_prompt_show ends the picture.
    f.scaleT -= f.scaleT / kFade;
    return false;
  }
  f.scaleT += (1 - f.scaleT) / kGrowth;
  return true;
}

// The point is read back from the player's slots (parked above the screen when the object's column
// lies outside the slots).
bool tap_prompt_show(PromptFields& f, const GameObject& self, ObjPlayer& p, double alBlack, std::string_view text,
                     int backdrop) {
  const ScreenPoint at = tap_prompt_point(self, p);
  const double w = p.scr_scale;
  // Drawing comes before the easing, so the picture has the size reached in the previous frame.
  if (f.scaleT > kPromptShown) {
    eng::Gfx& g = eng::gfx();
    const double a = f.scaleT - p.pauseA, ta = a - alBlack, s = w * f.scaleT;
    g.draw_sprite_ext(backdrop, 0, at.x, at.y, kPlateScale * s, kPlateScale * s, 0, eng::kBlack, a);
    g.set_halign(eng::HAlign::Centre);
    g.set_valign(eng::VAlign::Middle);
    g.draw_text_colour(at.x, at.y, text, kTextScale * s, kTextScale * s, eng::kBlack, eng::kBlack,
                       eng::kBlack, eng::kBlack, ta);
    g.draw_text_colour(at.x - 2, at.y - 2, text, kTextScale * s, kTextScale * s, kTextCorner, eng::kWhite,
                       eng::kWhite, eng::kWhite, ta);
    g.set_halign(eng::HAlign::Left);
    g.set_valign(eng::VAlign::Top);
  }
  if (!tap_prompt_ease(f)) return false;
  const GuiPointer ptr = gui_pointer();
  // The radius follows scr_scale like the plate does. A pointer outside it disarms, so dragging
  // off the prompt cancels the press.
  if (std::hypot(ptr.x - at.x, ptr.y - at.y) >= kPromptTapRange * w) {
    f.hold = 0;
    return false;
  }
  if (ptr.held && p.guiWait < 1) p.guiWait = kPromptGuiWait;
  // Arming comes before the release test, so a press and release reported in the same frame still
  // make a tap.
  if (ptr.pressed && f.hold == 0) f.hold = 1;
  if (ptr.released && p.pause == 0 && p.inRect == 0 && f.hold == 1) {
    f.hold = 0;
    take_tap();
    return true;
  }
  return false;
}

void open_prompt_screen(ObjPlayer& p, eng::Handle object, int workMode) {
  p.guiWait = kPromptGuiWait;
  p.pause = 1;
  p.objRotate = object;
  p.workMode = workMode;
  p.alTelectMode = 0;
  p.Telect = 1;
}
