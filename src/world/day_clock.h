#pragma once
// The day-night clock of the game room: the time of day, the day counter, and the light colour that
// the sky, the fog and the ground floors are drawn in.
//
// The light runs through four phases of its own (day, dusk, night, dawn) while the time of day turns
// the sun and the moon; the two drift slowly against each other. One clock_step is one unpaused step
// of the world object.
// The clock's own globals (members of `global`) are in world/day_clock_globals.h.
#include <cstdint>

inline constexpr double kDayLength = 3840;      // time units in one day
inline constexpr double kClockStart = 1920;     // time of day whenever the world object is made
inline constexpr double kRateAtStart = 0.00001;  // clock rate whenever the world object is made
inline constexpr double kSettledRate = 0.0015;  // the rate the clock eases toward
inline constexpr double kFastRate = 0.5;        // while the developer key L is held
inline constexpr double kTimePerRate = 98;      // time added per phase block, per unit of rate

// The base light colour and its phase, with the drawn colour made from it.
struct DayLight {
  double rC = 192, gC = 191, bC = 173;  // base colour
  double r = 192, g = 191, b = 173;     // drawn colour, 0 to 255 per channel
  int dayCycle = 1;                     // 1 day, 2 dusk, 3 night, 4 dawn
};

// Start of a room: full day, time 1920, rate 0.00001, gain 1.4.
void clock_reset(DayLight& light);

// One unpaused step: the rate (fast while `fast_key` is held), the day roll-over, the phase blocks
// and the drawn colour. `hell` fixes the drawn colour to the arena's glow.
void clock_step(DayLight& light, bool fast_key, bool hell);

// The drawn colour from the base one: times the gain, clamped to 0..255; fixed in the Hell arena.
void update_light_colour(DayLight& light, bool hell);

// Puts the light at the start of the day, or at the darkest point of the night (the moment the dusk
// phase ends and the night's brightening begins), and recomputes the drawn colour.
void set_light_day(DayLight& light, bool hell);
void set_light_night(DayLight& light, bool hell);

// The drawn colour as 0xRRGGBB (channels rounded).
std::uint32_t light_rgb(const DayLight& light);

// Whether the fast-clock key is held: L, on the desktop build with the developer keys on.
bool clock_fast_key_held();
