#include "world/day_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx_types.h"
#include "engine/input.h"
#include "engine/keycodes.h"
#include "engine/platform.h"
#include "global.h"

namespace {

constexpr double kStartR = 192, kStartG = 191, kStartB = 173;
constexpr double kHellR = 252, kHellG = 112, kHellB = 8;
constexpr double kNightStep = 17.6;  // dusk and dawn run this many times faster than day and evening

enum class Watch { BaseRed, DrawnRed };

// One light phase: the change of the base colour per step in units of the rate, and its end.
struct LightPhase {
  double dr, dg, db;
  Watch watch;
  bool ends_below;  // true: ends when the watched value falls below `limit`; false: rises above it
  double limit;
  int next;
};

constexpr LightPhase kPhases[4] = {
    {-1, -6.5, -8.2, Watch::BaseRed, true, 183, 2},
    {-kNightStep, -kNightStep / 1.814, -kNightStep / 5.677, Watch::DrawnRed, true, 2, 3},
    {kNightStep, kNightStep / 1.814, kNightStep / 5.677, Watch::BaseRed, false, 181, 4},
    {1, 6.5, 8.2, Watch::BaseRed, false, 191, 1},
};

void set_base(DayLight& light, double r, double g, double b) {
  light.rC = r;
  light.gC = g;
  light.bC = b;
}

bool phase_over(const LightPhase& p, const DayLight& light) {
  const double v = p.watch == Watch::BaseRed ? light.rC : light.r;
  return p.ends_below ? v < p.limit : v > p.limit;
}

}  // namespace

void clock_reset(DayLight& light) {
  set_base(light, kStartR, kStartG, kStartB);
  light.r = kStartR;
  light.g = kStartG;
  light.b = kStartB;
  light.dayCycle = 1;
  global.Time = kClockStart;
  global.dayspeed = kRateAtStart;
  global.specef = 1.4;
}

void update_light_colour(DayLight& light, bool hell) {
  if (hell) {
    light.r = kHellR;
    light.g = kHellG;
    light.b = kHellB;
    return;
  }
  auto drawn = [](double base) { return std::clamp(base * global.specef, 0.0, 255.0); };
  light.r = drawn(light.rC);
  light.g = drawn(light.gC);
  light.b = drawn(light.bC);
}

void clock_step(DayLight& light, bool fast_key, bool hell) {
  double& ds = global.dayspeed;
  if (fast_key)
    ds = kFastRate;
  else
    ds += (kSettledRate - ds) / 10;

  if (global.Time > kDayLength) {
    global.Day += 1;
    global.Time = 0;
  }

  // The blocks run in phase order, so a phase that ends hands over within the same step; only the
  // hand-over from dawn back to day waits for the next one.
  for (int n = 1; n <= 4; ++n) {
    if (light.dayCycle != n) continue;
    const LightPhase& p = kPhases[n - 1];
    global.Time += kTimePerRate * ds;
    light.rC += p.dr * ds;
    light.gC += p.dg * ds;
    light.bC += p.db * ds;
    if (phase_over(p, light)) {
      light.dayCycle = p.next;
      if (n == 4) set_base(light, kStartR, kStartG, kStartB);
    }
  }

  update_light_colour(light, hell);
}

void set_light_day(DayLight& light, bool hell) {
  set_base(light, kStartR, kStartG, kStartB);
  light.dayCycle = 1;
  update_light_colour(light, hell);
}

void set_light_night(DayLight& light, bool hell) {
  // Day takes the base red from 192 down to 183; dusk then runs until the drawn red is below 2.
  const LightPhase& day = kPhases[0];
  const LightPhase& dusk = kPhases[1];
  const double day_run = (kStartR - day.limit) / -day.dr;
  const double gain = global.specef > 0 ? global.specef : 1;
  const double dusk_run = (day.limit - dusk.limit / gain) / -dusk.dr;
  set_base(light, kStartR + day.dr * day_run + dusk.dr * dusk_run, kStartG + day.dg * day_run + dusk.dg * dusk_run,
           kStartB + day.db * day_run + dusk.db * dusk_run);
  light.dayCycle = 3;
  update_light_colour(light, hell);
}

std::uint32_t light_rgb(const DayLight& light) {
  auto ch = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  return eng::rgb(ch(light.r), ch(light.g), ch(light.b));
}

bool clock_fast_key_held() { return eng::platform().developer() && eng::input().key_held(eng::key::letter('L')); }
