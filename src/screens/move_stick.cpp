/*
 * Turns touches that start in the left half of the screen into walking. A scan of the touch
 * devices settles which one owns the stick and stores its angle and length in the player; the last
 * part turns those into movement. device_used carries the owner from frame to frame, -1 meaning
 * none.
 */
#include "screens/move_stick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input.h"
#include "engine/platform.h"
#include "global.h"
#include "player/obj_player.h"
#include "player/player_physics.h"

namespace {

constexpr double kHalf = 75;         // half the square; also the longest push
constexpr double kWalkLevel = 70;    // above it the stick walks by speed, at or below it moves by Move_test
constexpr double kSencUnit = 500;
constexpr double kSpeedDiv = 30, kMoveDiv = 70;

bool in_grown_square(const ObjPlayer& p, double x, double y) {
  const double m = p.deadzone;
  return x > p.analog_x - m && x < p.analog_x + p.analog_width + m && y > p.analog_y - m &&
         y < p.analog_y + p.analog_height + m;
}

}  // namespace

void move_stick(ObjPlayer& p) {
  if (global.Keys != 0 || eng::platform().is_desktop()) return;
  const eng::Input& in = eng::input();
  // Zeroed each frame, so letting go gives a push of 0, while analog_direction keeps its last
  // angle.
  p.analog_distance = 0;
  // Done before the scan, so another touch can take the stick in the same frame.
  if (p.device_used >= 0 && !in.device_held(p.device_used)) p.device_used = -1;

  for (int d = 0; d < eng::Input::kDevices; ++d) {
    const double x = in.device_x(d), y = in.device_y(d);
    if (p.device_used < 0 && in.device_pressed(d) && x < p.screenw / 2) {
      p.analog_x = x - kHalf;
      p.analog_y = y - kHalf;
    }
    const bool takes = d == p.device_used || (p.device_used < 0 && in.device_held(d) && in_grown_square(p, x, y));
    if (!takes) continue;
    p.device_used = d;
    // A touch 30 right of and 40 below the centre gives 53.13 degrees and distance 50; with Senc
    // 500 the speed is 1.67, or Move_test gets 0.71.
    const double dx = x - (p.analog_x + kHalf), dy = y - (p.analog_y + kHalf);
    p.analog_direction = std::atan2(dy, dx + 0.000001) * 180 / std::numbers::pi;
    p.analog_distance = std::min(kHalf, std::hypot(dx, dy));
  }

  if (p.pause != 0 || p.dead != 0 || p.canWalk != 1 || p.fly != 0) return;
  const double push = p.analog_distance * (global.Senc / kSencUnit);
  if (p.z > kWalkLevel) {
    p.direction = p.yawC - p.analog_direction - 90;
    p.speed = push / kSpeedDiv;
  } else {
    p.direction = p.yawC - p.analog_direction;
    Move_test(p, p.pitchC, p.direction, push / kMoveDiv);
  }
}
