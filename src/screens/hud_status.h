#pragma once
// The status part of the HUD, drawn by block 5 of the GUI pass. hud_effects(): the flash timers, the
// portal arrival flash, the red and blue vignettes and the quiver indicator. hud_status(): the stat
// bar with three rows of hearts (or "Creative Mode"), the boss bar, the switch of the underwater
// sound, the blood splash, the crosshair and the target bar. hud_mining_ring(): the ring under touch
// 0 that shows the mining progress. Alphas written (k - pauseA) fade out while paused.
#include "engine/gfx_types.h"

struct ObjPlayer;

// A boss the boss bar can show: the first instance of o_forester_boss, o_golem_boss, o_yeti and
// o_witch whose kind answers these is shown while its distance is below its range.
struct BossBarFields {
  virtual ~BossBarFields() = default;
  virtual double bar_hp() const = 0;     // hit points
  virtual double bar_pd() const = 0;     // distance to its nearest target, worked out in its own step
  virtual double bar_range() const = 0;  // the bar shows within this distance
};

void hud_effects(ObjPlayer& p);
void hud_status(ObjPlayer& p);
void hud_mining_ring(ObjPlayer& p);

// The image offset (0 empty, 1 half, 2 full) of heart k (0 to 4) of a bar holding v.
int heart_image(double v, int k);

// The mining ring around (x, y): for a = 0, 10, ..., 350 degrees with value >= a / 10 one segment
// (image 0 of `sprite`, turned by a, counterclockwise from the right) at `radius` in `colour` over a
// black one at radius + 2d; alphas stickA and 0.6 stickA.
void DrawCraftbar(double x, double y, double value, double radius, int sprite, eng::Colour colour, double stickA,
                  double d);
