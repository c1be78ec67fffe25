#pragma once
// Shared state of the day-night clock (world/day_clock.h): its rate, its light gain and the colour
// of the last drawn frame.
#include <cstdint>

struct DayClockGlobals {
  double dayspeed = 0.00001;  // clock rate; a bed raises it, the step eases it back
  double specef = 1.4;        // light gain from the base colour to the drawn one
  std::uint32_t fogColour = 0;  // 0xRRGGBB, the light colour of the last drawn frame
};
