#pragma once
// The frame-rate overlay, the last block of the player's GUI pass, every frame: the statistics of
// settings_widgets.h with the player's window (the first reset on the 11th frame of the room, then
// every 1001 frames) over f = the frame count of the platform and r = its uncapped rate.
#include "frontend/settings_widgets.h"

struct ObjPlayer;

// The player's statistics as its creation leaves them.
struct PlayerFrameRate : FrameRateStats {
  PlayerFrameRate() { fpsWait = kPlayerFirstWait; }
  static constexpr double kPlayerFirstWait = 990;
};

inline constexpr double kPlayerFrameRateReset = 1000;  // the extremes restart once fpsWait passes it

void frame_rate_overlay(ObjPlayer& p);
