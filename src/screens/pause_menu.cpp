/*
 * Draws and runs the pause menu from three eased values kept in the player: one fades the whole
 * menu, the other two slide the settings panel in from the left and the play panel from the right.
 * Each frame eases them first, then draws veils, tiles, play buttons and settings controls over
 * one another in that order. The buttons are tested for a tap as they are drawn, and their actions
 * run at once.
 */
#include "screens/pause_menu.h"

#include <cmath>

#include "engine/gfx_renderer.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "frontend/menu_art.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "player/obj_player.h"
#include "player/saves.h"
#include "screens/screen_buttons.h"

namespace {

constexpr double kEase = 5, kShownAbove = 0.1;
constexpr double kAllVeil = 0.6, kPanelVeil = 0.7;
constexpr double kTileFrom = 200, kTileTravel = 300, kTileScale = 6;  // in d
constexpr int kTileBack = 0, kTileFace = 1;                           // of spr_crafting
constexpr int kSettingsIcon = 0, kPlayIcon = 1, kResumeIcon = 7, kReturnIcon = 8;  // of spr_menu_button
constexpr double kRoundReach = 100, kRoundScale = 4, kLabelScale = 2;            // in d
constexpr double kResumeY = -200, kResumeLabelY = -70, kReturnY = 130, kReturnLabelY = 250;
constexpr eng::Colour kLabelGrey = eng::rgb(192, 192, 192);

struct Fades {
  double a, s, p;
};

// Puts white and alpha 1 back afterwards, since colour and alpha are renderer state that later
// drawing would inherit.
void veil(double x0, double x1, double H, double alpha) {
  eng::Gfx& g = eng::gfx();
  g.set_colour(eng::kBlack);
  g.set_alpha(alpha);
  g.draw_rect(x0, 0, x1, H);
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
}

// One of the two large tiles: at slide k it has moved 300d toward its panel and faded.
void panel_tile(double x, double H, double d, double k, double a, int icon) {
  eng::Gfx& g = eng::gfx();
  const double sc = kTileScale * d;
  // The back fades ahead of the face and icon: at k 0.5 it has 0.1a left and they have 0.5a; it
  // reaches zero at k 0.6, they at 1.
  g.draw_sprite_ext(kSprCrafting, kTileBack, x, H / 2, sc, sc, 0, eng::kWhite, (0.6 - k) * a);
  g.draw_sprite_ext(kSprCrafting, kTileFace, x, H / 2, sc, sc, 0, eng::kWhite, (1 - k) * a);
  g.draw_sprite_ext(kSprMenuButton, icon, x, H / 2, d, d, 0, eng::kWhite, (1 - k) * a);
}

// A round button of the play panel with its label; true when this frame's tap lands on it.
bool round_button(double x, double y, double label_y, int icon, const char* label, double alpha, double d) {
  const GuiPointer ptr = gui_pointer();
  const bool near = std::hypot(ptr.x - x, ptr.y - y) < kRoundReach * d;
  eng::gfx().draw_sprite_ext(kSprMenuButton, icon, x, y, kRoundScale * d, kRoundScale * d, 0, eng::kWhite,
                             near ? alpha / 2 : alpha);
  draw_shadow_text(x, label_y, label, kLabelScale * d, kLabelGrey, alpha);
  if (!near || !ptr.released) return false;
  take_tap();
  return true;
}

void resume(ObjPlayer& p) {
  screen_click();
  count_toward_advert(p);
  write_resume_profile(p);
  p.alarm_set(kCloseAlarm, 2);
}

void return_to_menu() {
  global.Survival = -1;
  screen_click();
  eng::services().ad_show();
  eng::room_goto("room_menu");
}

}  // namespace

// Every x is a share of W times s, so the controls spread out from the left edge. At s 1 and W
// 1800 the toggles stand at 200, 400, 600 and 800 and the sliders at 450, all within the left
// half.
SettingsPlaces pause_settings_places(double W, double H, double d, double s) {
  SettingsPlaces at;
  at.toggle_x = {W / 9 * s, W / 4.5 * s, W / 3 * s, W / 2.25 * s};
  at.toggle_y = H / 2 - 200 * d;
  at.toggle_caption_y = H / 2 - 80 * d;
  at.slider_x = W / 4 * s;
  at.slider_y = {H / 2 + 20 * d, H / 2 + 190 * d};
  at.slider_caption_dy = 80 * d;
  at.caption_scale = kLabelScale;
  return at;
}

void pause_menu(ObjPlayer& p) {
  eng::Gfx& g = eng::gfx();
  g.set_halign(eng::HAlign::Centre);
  g.set_valign(eng::VAlign::Middle);
  // Opening from 0 gives 0.2 in the first frame, already above kShownAbove; closing from 1 takes
  // eleven frames to fall below it (0.8 to the 11th is 0.086).
  p.menuAlpha += (p.menuShow - p.menuAlpha) / kEase;
  p.settingsAlpha += (p.settingsA - p.settingsAlpha) / kEase;
  p.playAlpha += (p.playA - p.playAlpha) / kEase;
  const Fades f{p.menuAlpha, p.settingsAlpha, p.playAlpha};
  if (f.a <= kShownAbove) return;
  const double W = p.screenw, H = p.screenh, d = global.dScale;

  veil(0, W, H, kAllVeil * f.a);
  veil(0, W / 2 * f.s, H, kPanelVeil * f.s * f.a);
  veil(W - W / 2 * f.p, W, H, kPanelVeil * f.p * f.a);

  // The tiles cross as they fade: this one goes from 200d left of the middle to 100d right of it,
  // the other the opposite way.
  panel_tile(W / 2 - kTileFrom * d + kTileTravel * d * f.s, H, d, f.s, f.a, kSettingsIcon);
  panel_tile(W / 2 + kTileFrom * d - kTileTravel * d * f.p, H, d, f.p, f.a, kPlayIcon);

  const double px = W - W / 4 * f.p, pa = f.p * f.a;
  // The two circles lie 330d apart with a reach of 100d each, so one tap cannot land on both.
  if (round_button(px, H / 2 + kResumeY * d, H / 2 + kResumeLabelY * d, kResumeIcon, "Resume Game", pa, d)) resume(p);
  if (round_button(px, H / 2 + kReturnY * d, H / 2 + kReturnLabelY * d, kReturnIcon, "Return to Menu", pa, d)) {
    return_to_menu();
    return;
  }

  run_settings_controls(pause_settings_places(W, H, d, f.s), f.s * f.a, true);

  // Only an opening panel gets this second step, so it opens faster than it closes. The copies in
  // f are already drawn, so it shows next frame: from 0, a panel is drawn at 0.2, then 0.488.
  if (p.settingsA == 1) p.settingsAlpha += (1 - p.settingsAlpha) / kEase;
  if (p.playA == 1) p.playAlpha += (1 - p.playAlpha) / kEase;
  settings_lower_limits();
}
