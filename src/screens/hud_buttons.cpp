/*
 * Draws the on-screen controls over the game and lets the number keys pick the hotbar cell.
 * hud_buttons() runs the frame: the edge and round buttons first, then the keys, then the parts
 * that depend on the held item. hotbar_keys() writes p.uCell before use_button() and hotbar()
 * draw, so a new choice shows in the same frame. Positions are offsets from the screen edges
 * scaled by d or w, and alphas subtract p.pauseA, which fades the controls out during a pause.
 */
#include "screens/hud_buttons.h"

#include <string>

#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/keycodes.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory.h"
#include "player/obj_player.h"
#include "player/held_weapon.h"
#include "screens/hud_draw.h"
#include "screens/screen_art.h"

namespace k = eng::key;

namespace {

constexpr double kButtonAlpha = 0.4;
constexpr int kModeAxe = 1, kModeBow = 3;

// A direction button: its key, its image of spr_button_arrow, its centre as (x in d, y in d from the
// bottom) and its scale field.
struct DirButton {
  int code;
  int image;
  double x, from_bottom;
  double ObjPlayer::*scale;
};
// The four centres form a cross around (272, 244) with arms of 128. Heights count up from the
// bottom, so W at 372 is the top one.
const DirButton kDirButtons[] = {
    {k::letter('A'), 0, 144, 244, &ObjPlayer::oASc},
    {k::letter('D'), 1, 400, 244, &ObjPlayer::oDSc},
    {k::letter('W'), 2, 272, 372, &ObjPlayer::oWSc},
    {k::letter('S'), 3, 272, 116, &ObjPlayer::oSSc},
};
constexpr double kHeldScale = 1.5, kRestScale = 2.5;

void direction_buttons(ObjPlayer& p) {
  if (global.Keys != 1) return;
  const double d = global.dScale;
  for (const DirButton& b : kDirButtons) {
    double& s = p.*b.scale;
    // Covers a third of the remaining way per frame: after a press the scale goes 2.5, 2.17, 1.94
    // and on towards 1.5.
    s += ((eng::input().key_held(b.code) ? kHeldScale : kRestScale) - s) / 3;
    hud_sprite(kSprButtonArrow, b.image, b.x * d, p.screenh - b.from_bottom * d, s * d, s * d, 0, eng::kWhite,
               kButtonAlpha - p.pauseA);
  }
}

void use_button(const ObjPlayer& p) {
  const size_t c = selected_hotbar_cell(p);
  const HeldMode m = classify_held(p.uSpr[c], p.uImg[c], p.uCnt[c], 0);
  // Modes 1 to 3 double as the image index of the glyph below, so the range must match the frames
  // of spr_button_use.
  const bool weapon = m.mode >= kModeAxe && m.mode <= kModeBow;
  if (!weapon && m.modeMod != 1) return;
  const double d = global.dScale, x = p.screenw - 168 * d, y = p.screenh - 228 * d, a = kButtonAlpha - p.pauseA;
  hud_sprite(kSprButtonArrow, 8, x, y, 2.5 * d, 2.5 * d, 0, eng::kWhite, a);
  // The glyph follows the weapon class: 1 axe, 2 sword, 3 bow or crossbow, 0 the hand.
  hud_sprite(kSprButtonUse, weapon ? m.mode : 0, x, y, 2.5 * d, 2.5 * d, 0, eng::kWhite, a);
}

void hotbar(const ObjPlayer& p) {
  const double d = global.dScale, a = 1 - p.pauseA;
  const double y = p.screenh - 46.5 * d - 120 * d * p.alTelect;
  for (int i = 0; i < kHotbarUsed; ++i) {
    const size_t c = static_cast<size_t>(i);
    // Centres run from -238.5d to 241.5d around the middle for six cells.
    const double x = p.screenw / 2 - 238.5 * d + 96 * d * i;
    hud_sprite(kSprCrafting, 6, x, y, 2.25 * d, 2.25 * d, 0, eng::kWhite, 0.8 - p.pauseA);
    // draw_icon() is not one of the hud_ helpers, so the alpha floor is tested here.
    if (p.uCnt[c] > 0 && hud_shown(a)) draw_icon(p.uSpr[c], p.uImg[c], x, y, 1.125 * d, eng::kWhite, a);
    if (i == p.uCell) hud_sprite(kSprCrafting, 2, x, y, 2.25 * d, 2.25 * d, 0, eng::kWhite, a);
    if (p.uCnt[c] > 1)
      hud_text_shadow(x + 19 * d, y + 19 * d, d, d, std::to_string(p.uCnt[c]), 1.5 * d, eng::kWhite, a);
  }
  // 337.5d is one 96d step past the last cell.
  hud_sprite(kSprCrafting, 10, p.screenw / 2 + 337.5 * d, y, 2.25 * d, 2.25 * d, 0, eng::kWhite, a);
}

}  // namespace

void hotbar_keys(ObjPlayer& p) {
  for (int i = 0; i < kHotbarUsed; ++i)
    if (eng::input().key_pressed(k::digit(i + 1))) p.uCell = i;
}

void hud_buttons(ObjPlayer& p) {
  const double d = global.dScale, w = p.scr_scale, W = p.screenw, H = p.screenh;
  const double a = kButtonAlpha - p.pauseA;
  hud_sprite_at(kSprPpButton, 0, W, 0, 1, 0, 1.5 * w, 1.5 * w, 0, eng::kWhite, a);
  hud_sprite_at(kSprPpButton, 1, W, 90 * w, 1, 0, 1.5 * w, 1.5 * w, 0, eng::kWhite, a);
  // The map glyph goes over its plate with a higher alpha, 0.7 against 0.4, to stand out.
  hud_sprite_at(kSprPpButton, 2, W, 90 * w, 1, 0, 1.5 * w, 1.5 * w, 0, eng::kWhite, 0.7 - p.pauseA);
  if (global.Survival == 0)
    hud_sprite(kSprButtonArrow, p.flightMode == 1 ? 7 : 6, 82 * d, H - 74 * d, 2.5 * d, 2.5 * d, 0, eng::kWhite, a);
  hud_sprite(kSprButtonArrow, 4, W - 84 * d, H - 74 * d, 2.5 * d, 2.5 * d, 0, eng::kWhite, a);
  hotbar_keys(p);
  direction_buttons(p);
  use_button(p);
  hotbar(p);
}
