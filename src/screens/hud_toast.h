#pragma once
// The HUD toast: one short line near the bottom middle of the screen ("Game Saved", an item's name, a
// quest pick-up). Whoever has something to tell sets it with toast(); the HUD eases and draws it with
// toast_frame(): a line written once stays 90 frames after its last write, then slides 100 pixels
// down while it fades and is cleared 14 frames later. Writers that write every frame hold it up.
#include <string>

struct HudToast {
  std::string txtT;  // the text ("#" breaks a line)
  double txtA = 0;   // its life: 1 when written, falling by a twentieth a frame
  double txtY = 1;   // its slide: 0 shown, 1 hidden
};

// Shows `text` at full alpha.
inline void toast(HudToast& t, const std::string& text) {
  t.txtT = text;
  t.txtA = 1;
}

// The screen the toast is drawn on: size, the width scale w (W/1000), the scale d (W/1280) and the
// pause fade.
struct ToastView {
  double W, H, w, d, pauseA;
};
// One frame: the slide and the fade, then the box and the text (nothing at a vanished alpha).
void toast_frame(HudToast& t, const ToastView& v);
