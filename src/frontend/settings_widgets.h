#pragma once
// The settings controls shared by the options frame of the main menu and the pause menu: four
// toggles (tap mode, auto jump, frame-rate overlay, sky), two sliders (view distance, stick
// sensitivity) and the frame-rate overlay. One widget set; each screen gives its places, its opacity
// and, for the overlay, its reset limit.
//
// Lengths are GUI pixels; `d` is global.dScale. A toggle acts on a release of the primary pointer
// within 80 d of its icon (sfx_click, the tap taken); a slider follows the pointer every frame it is
// held inside its bar's rectangle (300 d to each side, 50 d up and down, edges included): value = (x - left end) x
// 1.666666 / d rounded, 0 to 1000 across the bar, nothing played. The controls answer only while
// `live`. settings_lower_limits() then raises the view distance to 100 and the sensitivity to 50;
// there is no upper limit (a stored 1500 draws its knob past the bar's end).
#include <array>
#include <string_view>

#include "engine/gfx_types.h"

struct SettingsPlaces {
  std::array<double, 4> toggle_x{};  // icon centres: tap mode, auto jump, frame-rate overlay, sky
  double toggle_y = 0;               // icon centre line
  double toggle_caption_y = 0;
  double slider_x = 0;                 // bar centres
  std::array<double, 2> slider_y{};    // view distance, sensitivity
  double slider_caption_dy = 0;        // caption below its bar
  double caption_scale = 2;            // times d
};

// Draws and runs the six controls at opacity `alpha`.
void run_settings_controls(const SettingsPlaces& at, double alpha, bool live);
// The lower limits of the view distance and the stick sensitivity.
void settings_lower_limits();

// The value a slider gives for a pointer at x over a bar centred at cx.
double slider_value(double x, double cx, double d);

// Text centred on (x, y) in font0 over a copy `offset` pixels right and down in `shadow`.
void draw_shadow_text(double x, double y, std::string_view text, double scale, eng::Colour colour, double alpha,
                      eng::Colour shadow = eng::kBlack, double offset = 2);

// The frame-rate statistics of the current window and their overlay (global.Snow: 0 off, 1 the
// achieved rate, 2 also the labels, minima, maxima and averages of both rates). Each pass fpsWait
// grows by 1; above `reset_above` the extremes restart (minima 9999, maxima -9999) and fpsWait is 0.
struct FrameRateStats {
  double fpsWait = 0, minFPS = 0, maxFPS = -9999, minFPSf = 0, maxFPSf = -9999;

  // One pass: the counter, the reset, the rates r (real) and a (achieved) taken in, then drawn for
  // a screen W pixels wide.
  void run_frame_rate_overlay(double reset_above, double real, double achieved, double W, double d);
};
