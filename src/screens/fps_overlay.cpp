/*
 * Hands the platform's two frame-rate readings to the player's own statistics once per call.
 */
#include "screens/fps_overlay.h"

#include "engine/platform.h"
#include "global.h"
#include "player/obj_player.h"

void frame_rate_overlay(ObjPlayer& p) {
  const eng::Platform& pf = eng::platform();
  p.run_frame_rate_overlay(kPlayerFrameRateReset, pf.fps_real(), pf.fps(), p.screenw, global.dScale);
}
