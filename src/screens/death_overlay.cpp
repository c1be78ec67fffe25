/*
 * Fades a black layer over the screen and paints one of two faces on it, chosen by the player's
 * health. The eye height sets the direction of the fade, and the fade value then serves as the
 * opacity of everything drawn. The renderer's colour and alpha are put back to white and 1 at the
 * end.
 */
#include "screens/death_overlay.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/platform.h"
#include "global.h"
#include "player/obj_player.h"
#include "screens/hud_draw.h"
#include "screens/screen_art.h"

namespace {

constexpr double kEyeDown = 0.1, kExitAt = 1.7;
constexpr double kBackdropShrink = 0.45;  // the backdrop copy: the picture at 1 / 0.45 of the screen
constexpr eng::Colour kBackdropTint = eng::rgb(0x40, 0x40, 0x40), kRed = eng::rgb(0xFF, 0, 0);

void loading_face(const ObjPlayer& p, double a) {
  const double W = p.screenw, H = p.screenh, d = global.dScale;
  // At least 1, because both sizes are divisors below and a picture of width or height 0 would
  // break the scales.
  const double sw = std::max(1, eng::sprite_width(kSprLoadbar)), sh = std::max(1, eng::sprite_height(kSprLoadbar));
  eng::Gfx& g = eng::gfx();
  g.set_interpolation(true);
  hud_sprite_at(kSprLoadbar, global.lbarImg, W / 2, H / 2, 0.5, 0.5, W / (sw * kBackdropShrink),
                H / (sh * kBackdropShrink), 0, kBackdropTint, a);
  // Both scales come from the width, so the picture keeps its proportions, while the backdrop is
  // stretched to each side of the screen separately.
  hud_sprite_at(kSprLoadbar, global.lbarImg, W / 2, H / 2, 0.5, 0.5, W / sw, W / sw, 0, eng::kWhite, a);
  g.set_interpolation(false);
  const std::string help = loading_help(eng::platform().language(), global.Tapmode);
  const char* loading = "Loading Objects";
  hud_text_box(W / 2, H / 2 + 260 * d, loading, d, a * 0.25);
  hud_text_box(W / 2, H / 2 - 260 * d, help, d, a * 0.25);
  hud_text(W / 2, H / 2 + 260 * d, loading, 2 * d, eng::kWhite, a);
  hud_text(W / 2, H / 2 - 260 * d, help, d, eng::kWhite, a);
}

void death_face(const ObjPlayer& p, double a) {
  const double d = global.dScale;
  hud_text(p.center_x, p.center_y, "YOU DIE!", 2 * d, kRed, a);
  hud_text(p.center_x, p.center_y + 75 * d, "Try Again", 2 * d, eng::kWhite, a * 0.3);
}

}  // namespace

std::string loading_help(const std::string& language, int tapmode) {
  // Tap modes count from 0, so mode 0 reads as 1 tap.
  const std::string taps = std::to_string(tapmode + 1);
  if (language == "ru")
    return "Убрать блок: нажмите на любой блок и держите до тех пор, пока блок не расколется.#Ставить блок: Нажмите " +
           taps + " раз(а) на любое пустое место в мире, что бы поставить блок.";
  return "Remove block: Tap and hold on the any block until the end of removing.#Add block: Tap " + taps +
         " time(s) to the any empty place in the world.";
}

void death_overlay(ObjPlayer& p) {
  if (p.camHeight > kEyeDown) {
    p.alBlack -= p.alBlack / 10;
  } else {
    // The climb nears 2 without reaching it, so the exit mark has to lie below 2. From 0 it takes
    // 75 frames to pass 1.7.
    p.alBlack += (2 - p.alBlack) / 40;
    if (p.alBlack > kExitAt) p.user_event(kEvDeathExit);
  }
  // Values above 1 hold the layer opaque: fading from 2, it stays full for six frames (1.063) and
  // first thins at the seventh (0.957).
  const double a = std::min(1.0, p.alBlack);
  eng::Gfx& g = eng::gfx();
  if (hud_shown(a)) {
    g.set_colour(eng::kBlack);
    g.set_alpha(a);
    g.draw_rect(0, 0, p.screenw, p.screenh);
    if (global.Health > 0)
      loading_face(p, a);
    else
      death_face(p, a);
  }
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
}
