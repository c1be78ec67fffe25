/*
 * Eases the player's HUD timers and draws the status display from them. hud_effects() handles the
 * flashes and the quiver, hud_status() the bars, boss, water sound, blood and crosshair, and
 * hud_mining_ring() the progress ring. The timers live in ObjPlayer and advance by a fixed share
 * or step per call, so a second call in one frame would make them run faster. Helpers that change
 * the blend mode or interpolation set them back to normal and off before returning, while the text
 * alignment stays centred after hud_status().
 */
#include "screens/hud_status.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/stations.h"
#include "player/obj_player.h"
#include "screens/hud_draw.h"
#include "screens/screen_art.h"

namespace {

constexpr double kShownFloor = 0.1;  // flashes and vignettes show above it
constexpr double kWaterLine = 28;
constexpr int kHeartsPerBar = 5;
constexpr eng::Colour kGrey = eng::rgb(0xC0, 0xC0, 0xC0), kRed = eng::rgb(0xFF, 0, 0);
constexpr eng::Colour kBarLow = eng::rgb(0xFF, 0, 0), kBarHigh = eng::rgb(0, 0x80, 0), kThinHigh = eng::rgb(0, 0xFF, 0);

// The floor of 1 keeps a background of zero width from dividing by zero.
double vignette_scale_x(double W, int bg) { return W / std::max(1, eng::background_width(bg)); }
double vignette_scale_y(double H, int bg) { return H / std::max(1, eng::background_height(bg)); }

void vignette(const ObjPlayer& p, int bg, eng::Colour c, double alpha) {
  // Returns before the blend mode and interpolation change, so an unseen vignette leaves the
  // renderer as it was.
  if (alpha <= kShownFloor) return;
  eng::Gfx& g = eng::gfx();
  g.set_interpolation(true);
  g.set_blend(eng::Blend::Additive);
  g.draw_background_ext(bg, 0, 0, vignette_scale_x(p.screenw, bg), vignette_scale_y(p.screenh, bg), 0, c,
                        std::min(1.0, alpha));
  g.set_blend(eng::Blend::Normal);
  g.set_interpolation(false);
}

void portal_flash(const ObjPlayer& p) {
  if (p.portA <= kShownFloor) return;
  const auto* portal = dynamic_cast<const Portal*>(eng::find(p.portID));
  // The cast gives null when the stored id no longer leads to a Portal, and the flash is then
  // skipped.
  if (!portal) return;
  // The image is scaled to (3 - portA) screen widths: two at portA 1, nearing 2.9 as it fades, so
  // the flash grows while it vanishes.
  const double s = p.screenw / std::max(1, eng::sprite_width(portal->tx)) * (3 - p.portA);
  eng::Gfx& g = eng::gfx();
  g.set_blend(eng::Blend::Additive);
  hud_sprite_at(portal->tx, portal->image_index, p.center_x, p.center_y, 0.5, 0.5, s, s, 90, eng::kWhite, p.portA);
  g.set_blend(eng::Blend::Normal);
}

void quiver_indicator(ObjPlayer& p) {
  if (p.aCnt[0] <= 0) return;
  const double w = p.scr_scale;
  // Closed, the indicator rests at 40w from the top. Open, it heads for the offsets 390w and -210w
  // from the middle that bag_page() gives its quiver slot, fading out on the way.
  const double target = p.Telect == 0 ? 40 * w : p.screenh / 2 - 210 * w;
  p.arryy += (target - p.arryy) / 5;
  const double x = p.screenw / 2 + 390 * w - (1 - p.alTelect) * 100;
  // The plate starts from 0.75 and so vanishes before the icon and the count, which start from 1.
  hud_sprite(kSprCrafting, 0, x, p.arryy, 1.5 * w, 1.5 * w, 0, eng::kWhite, 0.75 - p.alTelect);
  const double a = 1 - p.alTelect;
  if (hud_shown(a)) draw_icon(kSheetArrows, p.aImg[0], x, p.arryy, 0.75 * w, eng::kWhite, a);
  hud_text_shadow(x + 15 * w, p.arryy + 15 * w, w, w, std::to_string(p.aCnt[0]), 0.75 * w, eng::kWhite, a);
}

void hearts(const ObjPlayer& p) {
  const double d = global.dScale, W = p.screenw, H = p.screenh;
  struct Bar {
    double value;
    int first_image;
    double x0, dx, y;
  };
  // first_image picks a group of three heart images, and heart_image() adds 0 to 2 within it.
  // Endurance has a negative dx, so its hearts fill from the right end towards the middle.
  const Bar bars[] = {
      {global.Health, 0, 64 * d, 40 * d, 32 * d},
      {global.Hunger, 3, W / 2 - 238.5 * d, 40 * d, H - 131 * d},
      {global.Endurance, 6, W / 2 + 241.5 * d, -40 * d, H - 131 * d},
  };
  const double a = 1 - p.pauseA;
  if (!hud_shown(a)) return;
  for (const Bar& b : bars)
    for (int k = 0; k < kHeartsPerBar; ++k)
      hud_sprite(kSprHeart, b.first_image + heart_image(b.value, k), b.x0 + b.dx * k, b.y, 2 * d, 2 * d, 0,
                 eng::kWhite, a);
}

// The bosses of the bar, in the order they are tested.
struct BossEntry {
  int kind, image;
};
constexpr BossEntry kBosses[] = {{o_forester_boss, 0}, {o_golem_boss, 1}, {o_yeti, 2}, {o_witch, 3}};

void boss_bar(const ObjPlayer& p) {
  const double d = global.dScale;
  for (const BossEntry& e : kBosses) {
    const auto* b = dynamic_cast<const BossBarFields*>(eng::first(e.kind));
    // Written as a negated "less than" so that a NaN distance also hides the bar.
    if (!b || !(b->bar_pd() < b->bar_range())) continue;
    hud_sprite(kSprBoss, e.image, 770 * d, 44 * d, d, d, 0, eng::kWhite, 1 - p.pauseA);
    // lround() has no defined result for NaN or infinity, so those show as 0.
    const std::string hp = std::to_string(std::lround(std::isfinite(b->bar_hp()) ? b->bar_hp() : 0)) + " hp";
    hud_text(856 * d, 46 * d, hp, 1.5 * d, eng::kBlack, 1);
    eng::gfx().draw_text_colour(854 * d, 44 * d, hp, 1.5 * d, 1.5 * d, kGrey, eng::kWhite, eng::kWhite, eng::kWhite, 1);
  }
}

void underwater_sound(const ObjPlayer& p) {
  // The playing sound is itself the record of being under water. Each crossing of the water line
  // is therefore acted on once, with no separate flag to keep in step.
  const bool playing = eng::is_playing(kSndUnderwater);
  if (p.z <= kWaterLine) {
    if (playing) return;
    eng::audio().stop(kSndAirLong);
    eng::play(kSndUnderwater, 2, true);
  } else if (playing) {
    eng::play(kSndAir, 3, false);
    eng::play(kSndAirLong, 3, false);
    eng::play(kSndSplash1, 2, false);
    // Stopping this sound ends the under-water state. Without it the surfacing sounds would start
    // again on the next frame.
    eng::audio().stop(kSndUnderwater);
  }
}

void blood_splash(ObjPlayer& p) {
  if (p.bldAlpha <= 0) return;
  // Only the vertical scale uses bldScale, so the splash changes its height on the way to 2 and
  // keeps its width.
  p.bldScale += (2 - p.bldScale) / 20;
  // The alpha shrinks by a twentieth per frame and does not step to zero. From 1 it takes about 90
  // frames to fall below the floor at which hud_sprite() stops drawing.
  p.bldAlpha -= p.bldAlpha / 20;
  const double w = p.scr_scale;
  eng::Gfx& g = eng::gfx();
  g.set_interpolation(true);
  hud_sprite(kSprBlood, kBloodImages - 1, p.bldX, p.bldY, 2 * w, 2 * w * p.bldScale, 0, eng::kWhite, p.bldAlpha);
  g.set_interpolation(false);
}

void target_bar(ObjPlayer& p) {
  if (p.hBar <= 2) return;
  // Counts frames: an hBar of 60 gives 58 frames of bar, as drawing stops once it is 2.
  p.hBar -= 1;
  const double d = global.dScale, cx = p.center_x, cy = p.center_y;
  // clamp() would pass a NaN through, so non-finite values become 0 first.
  const double fill = std::clamp(std::isfinite(p.hHP) ? p.hHP : 0.0, 0.0, 100.0);
  eng::Gfx& g = eng::gfx();
  g.set_alpha(0.6);
  g.draw_healthbar(cx - 60 * d, cy + 40 * d, cx + 60 * d, cy + 50 * d, fill, eng::kBlack, kBarLow, kBarHigh, true, true);
  // A strip 3d high over the top of the 10d bar, with a brighter green at the high end, serves as
  // a highlight.
  g.draw_healthbar(cx - 60 * d, cy + 40 * d, cx + 60 * d, cy + 43 * d, fill, eng::kBlack, kBarLow, kThinHigh, false,
                   false);
  g.set_alpha(1);
}

}  // namespace

int heart_image(double v, int k) {
  // A heart is full at 20k + 10 and half at 20k: v = 45 gives images 2, 2, 1, 0, 0. Heart 0 needs
  // at least 2 for its half, so v = 1 shows an empty bar.
  const double full = 20.0 * k + 10, half = k == 0 ? 2 : 20.0 * k;
  return v >= full ? 2 : v >= half ? 1 : 0;
}

void hud_effects(ObjPlayer& p) {
  p.portA -= p.portA / 30;
  // From 1, a fifth off per frame keeps a vignette above the 0.1 floor for ten frames. The portal
  // flash loses a thirtieth and lasts 67.
  p.bloomA -= p.bloomA / 5;
  p.blueA -= p.blueA / 5;
  portal_flash(p);
  vignette(p, kBgVign, kRed, p.bloomA);
  vignette(p, kBgVignBlue, eng::kWhite, p.blueA);
  quiver_indicator(p);
}

void hud_status(ObjPlayer& p) {
  const double d = global.dScale;
  eng::Gfx& g = eng::gfx();
  g.set_halign(eng::HAlign::Left);
  hud_sprite_at(kSprStatBlack, 0, 0, 0, 0, 0, 3 * d, d, 0, eng::kWhite, 0.8 - p.pauseA);
  if (global.Survival == 1) {
    hearts(p);
  } else {
    hud_text(64 * d, 34 * d, "Creative Mode", p.scr_scale, eng::kBlack, (1 - p.pauseA) * 0.4);
    hud_text(64 * d, 32 * d, "Creative Mode", p.scr_scale, kGrey, 1 - p.pauseA);
  }
  boss_bar(p);
  // The stat bar and boss texts above need left alignment, so the switch must come after them.
  g.set_halign(eng::HAlign::Centre);
  underwater_sound(p);
  blood_splash(p);
  hud_sprite(kSprCross, 0, p.center_x, p.center_y, d, d, 0, eng::kWhite, 0.8 - p.pauseA);
  target_bar(p);
}

void hud_mining_ring(ObjPlayer& p) {
  if (p.buildRT <= 1) {
    // Resetting here makes the ring fade in from nothing for the next block of work.
    p.stickA = 0;
    return;
  }
  p.stickA += (1 - p.stickA) / 5;
  const double d = global.dScale;
  const double x = eng::input().device_x(0), y = eng::input().device_y(0);
  hud_sprite(kSprCraftCycle, 0, x, y, d, d, 0, eng::kBlack, 0.35 * p.stickA);
  DrawCraftbar(x, y, p.buildRT, 90 * d, kSprRingSegment, eng::kWhite, p.stickA, d);
}

void DrawCraftbar(double x, double y, double value, double radius, int sprite, eng::Colour colour, double stickA,
                  double d) {
  constexpr int kSegments = 36, kStep = 10;
  for (int i = 0; i < kSegments; ++i) {
    const double a = i * kStep;
    // The angle over the step is just i, so a value of 2.5 lights segments 0, 1 and 2, and 35 or
    // more closes the ring. A NaN or negative value draws nothing.
    if (!(value >= a / kStep)) break;
    // The sine is negated because y grows downwards, which puts 90 degrees at the top.
    const double r = a * std::numbers::pi / 180, cs = std::cos(r), sn = -std::sin(r);
    hud_sprite(sprite, 0, x + cs * (radius + 2 * d), y + sn * (radius + 2 * d), d, d, a, eng::kBlack, 0.6 * stickA);
    hud_sprite(sprite, 0, x + cs * radius, y + sn * radius, d, d, a, colour, stickA);
  }
}
