/*
 * Draws the settings controls and applies the pointer to them in the same pass, writing straight
 * into the fields of `global`. Two constant tables name each control's field through a member
 * pointer, and run_settings_controls() matches table rows by index with the places the screen
 * supplies. A drag ignores the lower limits; settings_lower_limits() applies them as a separate
 * call. The frame-rate overlay keeps its statistics in FrameRateStats and is switched by Snow,
 * which one of the toggles steps.
 */
#include "frontend/settings_widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio.h"
#include "engine/font.h"
#include "engine/gfx_renderer.h"
#include "frontend/menu_art.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"

namespace {

constexpr eng::Colour kCaptionGrey = eng::rgb(192, 192, 192);
constexpr double kToggleReach = 80;
constexpr double kBarHalf = 300, kBarReach = 50;
// The bar is 600 units long, and 600 x 1.666666 = 999.9996, which slider_value() rounds to
// kSliderMax.
constexpr double kSliderUnit = 1.666666;
constexpr double kSliderMax = 1000;

// A toggle: the setting it steps, its states, and per state its icon and caption.
struct Toggle {
  int Global::*value;
  // Rows with two states repeat their last icon and caption to fill the third place; the index is
  // clamped to states - 1, so that place is not drawn.
  int states;
  std::array<int, 3> icon;
  std::array<const char*, 3> caption;
};
// The order must match SettingsPlaces::toggle_x, as rows and places are paired by index.
constexpr std::array<Toggle, 4> kToggles = {{
    {&Global::Tapmode, 2, {11, 12, 12}, {"Single#Tap", "Double#Tap", "Double#Tap"}},
    {&Global::Autojump, 2, {4, 5, 5}, {"Auto#jump", "Auto#jump", "Auto#jump"}},
    {&Global::Snow, 3, {4, 5, 5}, {"FPS#off", "FPS#on", "FPS#full"}},
    {&Global::Clouds, 3, {15, 16, 17}, {"Sky#HD", "Sky#pixel", "Sky#OFF"}},
}};

struct Slider {
  double Global::*value;
  const char* caption;
  // Read only by settings_lower_limits(); run_slider() lets the value go down to 0.
  double lower;
};
// The order must match SettingsPlaces::slider_y.
constexpr std::array<Slider, 2> kSliders = {{
    {&Global::ViewDistance, "View Distance: ", 100},
    {&Global::Senc, "Joystick Sensitivity: ", 50},
}};

void run_toggle(const Toggle& t, double x, const SettingsPlaces& at, double alpha, bool live, double d) {
  eng::Gfx& g = eng::gfx();
  int& v = global.*t.value;
  const GuiPointer p = gui_pointer();
  // Also halves the icon's opacity below, even while the controls are not live.
  const bool near = std::hypot(p.x - x, p.y - at.toggle_y) < kToggleReach * d;
  if (live && near && p.released) {
    // A negative stored value restarts at 0, because % would keep it negative in C++. With three
    // states, 2 goes on to 0.
    v = v < 0 ? 0 : (v + 1) % t.states;
    eng::play(kSndClick, 2, false);
    take_tap();
  }
  // Only the index is clamped, after the step so that the new state shows at once. A stored value
  // out of range stays as it is and draws as the nearest state.
  const size_t state = size_t(std::clamp(v, 0, t.states - 1));
  g.draw_sprite_ext(kSprMenuButton, t.icon[state], x, at.toggle_y, 3 * d, 3 * d, 0, eng::kWhite,
                    near ? alpha / 2 : alpha);
  draw_shadow_text(x, at.toggle_caption_y, t.caption[state], at.caption_scale * d, kCaptionGrey, alpha);
}

void run_slider(const Slider& s, double y, const SettingsPlaces& at, double alpha, bool live, double d) {
  eng::Gfx& g = eng::gfx();
  double& v = global.*s.value;
  const double cx = at.slider_x, left = cx - kBarHalf * d;
  const GuiPointer p = gui_pointer();
  const bool inside = p.x >= left && p.x <= cx + kBarHalf * d && std::abs(p.y - y) <= kBarReach * d;
  // `inside` keeps x between the bar's ends, so a drag yields 0 to 1000 although slider_value()
  // itself does not clamp.
  if (live && inside && p.held) v = slider_value(p.x, cx, d);
  g.draw_sprite_ext(kSprMenuLine, 0, cx, y, d, d, 0, eng::kWhite, inside ? alpha / 3 : alpha / 2);
  // The knob's offset from the left end is 600 d x v / 1000, so v = 500 puts it on the bar's
  // centre.
  g.draw_sprite_ext(kSprMenuButton, 6, left + 2 * kBarHalf * d * v / kSliderMax, y, 2.5 * d, 2.5 * d, 0, eng::kWhite,
                    alpha);
  // The caption, and its number once more over itself from red (0) to green (1000).
  const std::string number = std::to_string(std::lround(v / 10)) + " %";
  const std::string caption = std::string(s.caption) + number;
  const double scale = at.caption_scale * d, cy = y + at.slider_caption_dy;
  draw_shadow_text(cx, cy, caption, scale, kCaptionGrey, alpha);
  // The left edge of the centred caption plus the width of its words is where the number begins.
  // The coloured number then covers the grey one, which needs left alignment; the centre is
  // restored afterwards.
  const double start = cx - eng::text_width(caption) * scale / 2 + eng::text_width(s.caption) * scale;
  // At v = 500 both channels are 127; at 1000 red is 0 and green 254.
  const int red = int(std::clamp(255 - v / 3.93, 0.0, 255.0)), green = int(std::clamp(v / 3.93, 0.0, 255.0));
  g.set_halign(eng::HAlign::Left);
  g.draw_text_colour(start, cy, number, scale, scale, eng::rgb(red, green, 0), eng::rgb(red, green, 0),
                     eng::rgb(red, green, 0), eng::rgb(red, green, 0), alpha);
  g.set_halign(eng::HAlign::Centre);
}

}  // namespace

// With d = 1 and cx = 640 the bar starts at 340, so x = 640 gives 300 x 1.666666, rounded to 500.
double slider_value(double x, double cx, double d) { return std::round((x - (cx - kBarHalf * d)) * kSliderUnit / d); }

void draw_shadow_text(double x, double y, std::string_view text, double scale, eng::Colour colour, double alpha,
                      eng::Colour shadow, double offset) {
  eng::Gfx& g = eng::gfx();
  g.set_halign(eng::HAlign::Centre);
  g.set_valign(eng::VAlign::Middle);
  // The shadow goes first so that the text lies over it. The centred alignment set above stays in
  // force after the call.
  g.draw_text_colour(x + offset, y + offset, text, scale, scale, shadow, shadow, shadow, shadow, alpha);
  g.draw_text_colour(x, y, text, scale, scale, colour, colour, colour, colour, alpha);
}

void run_settings_controls(const SettingsPlaces& at, double alpha, bool live) {
  const double d = global.dScale;
  for (size_t i = 0; i < kToggles.size(); ++i) run_toggle(kToggles[i], at.toggle_x[i], at, alpha, live, d);
  for (size_t i = 0; i < kSliders.size(); ++i) run_slider(kSliders[i], at.slider_y[i], at, alpha, live, d);
}

// Has to run after the controls to catch this pass's drag: a knob pulled to the left end gives 0,
// which becomes 100 or 50 here.
void settings_lower_limits() {
  for (const Slider& s : kSliders) {
    double& v = global.*s.value;
    if (!(v >= s.lower)) v = s.lower;  // NaN too
  }
}

void FrameRateStats::run_frame_rate_overlay(double reset_above, double real, double achieved, double W, double d) {
  fpsWait += 1;
  // The reset comes before this pass's rates are taken in, so right after it minimum and maximum
  // both equal the current rate. With a limit of 60 it happens when the counter reaches 61.
  if (fpsWait > reset_above) {
    minFPS = minFPSf = 9999;
    maxFPS = maxFPSf = -9999;
    fpsWait = 0;
  }
  minFPS = std::min(minFPS, real);
  maxFPS = std::max(maxFPS, real);
  minFPSf = std::min(minFPSf, achieved);
  maxFPSf = std::max(maxFPSf, achieved);
  // The statistics are updated before this return, so they keep running while the overlay is off.
  if (global.Snow <= 0) return;
  constexpr eng::Colour kGreen = eng::rgb(0, 255, 0), kRed = eng::rgb(255, 0, 0);
  auto text = [](double v) { return eng::num_to_text(v); };
  // The real rate and its statistics: one decimal below 100, whole above.
  auto rate = [](double v) {
    // The test uses the unrounded value, so 99.96 still takes the one-decimal path and reads
    // 100.0. Infinities and NaN go to num_to_text().
    if (!std::isfinite(v) || std::abs(v) >= 100) return eng::num_to_text(std::round(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return std::string(buf);
  };
  draw_shadow_text(W / 1.5, 30 * d, text(achieved), 2 * d, kGreen, 1);
  if (global.Snow != 2) return;
  const std::array<const char*, 3> labels = {"min", "max", "avg"};
  // The average is the midpoint of the two extremes, not a mean over passes: 40 and 61 give 50.5,
  // shown as 51.
  const std::array<double, 3> got = {minFPSf, maxFPSf, std::round((maxFPSf + minFPSf) / 2)};
  const std::array<double, 3> could = {minFPS, maxFPS, (maxFPS + minFPS) / 2};
  for (size_t row = 0; row < 3; ++row) {
    const double y = (60 + 30 * double(row)) * d, a = row == 2 ? 0.8 : 1;
    draw_shadow_text(W / 1.64, y, labels[row], 1.5 * d, kCaptionGrey, 1);
    draw_shadow_text(W / 1.5, y, text(got[row]), 1.5 * d, kGreen, a);
    draw_shadow_text(W / 1.33, y, rate(could[row]), 1.5 * d, kRed, a);
  }
  draw_shadow_text(W / 1.33, 30 * d, rate(real), 2 * d, kRed, 1);
}
