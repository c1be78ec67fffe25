/*
 * Moves the toast's slide towards shown or hidden depending on its remaining life, then draws the
 * box, a black shade and the white text at the resulting height and alpha.
 */
#include "screens/hud_toast.h"

#include "engine/gfx_types.h"
#include "screens/hud_draw.h"

void toast_frame(HudToast& t, const ToastView& v) {
  if (t.txtA > kHudAlphaFloor) {
    t.txtY -= t.txtY / 5;
  } else {
    t.txtY += (1 - t.txtY) / 5;
    if (t.txtY > 0.95) t.txtT.clear();
  }
  t.txtA -= t.txtA / 20;

  const double ty = v.H - 150 * v.w - 100 * t.txtY;
  const double alpha = 1 - t.txtY - v.pauseA;
  hud_text_box(v.W / 2, ty, t.txtT, v.d, alpha / 2);
  hud_text(v.W / 2, ty, t.txtT, 1.5 * v.w, eng::kBlack, alpha);
  hud_text(v.W / 2 - 2 * v.w, ty - 2, t.txtT, 1.5 * v.w, eng::kWhite, alpha);
}
