#pragma once
// Degree-based maths helpers shared by the engine and the game.
//
// Every angle is in degrees. Ground headings: heading d points along (cos d, -sin d), so 0 is +x,
// 90 is -y and 270 is +y.
#include <cmath>

namespace eng {

inline constexpr double kPi = 3.14159265358979323846;
// Two reals closer than this count as equal.
inline constexpr double kApproxEps = 0.00001;

inline double deg_to_rad(double d) { return d * (kPi / 180.0); }
inline double rad_to_deg(double r) { return r * (180.0 / kPi); }

// Angle taken into [0, 360).
inline double wrap_degrees(double d) {
  double r = std::fmod(d, 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0) r -= 360.0;
  return r + 0.0;  // no negative zero
}

// Sine and cosine of degrees; exact at multiples of 90 so turned boxes keep clean edges.
inline double dsin(double d) {
  const double r = wrap_degrees(d);
  if (r == 0.0 || r == 180.0) return 0.0;
  if (r == 90.0) return 1.0;
  if (r == 270.0) return -1.0;
  return std::sin(deg_to_rad(r));
}
inline double dcos(double d) {
  const double r = wrap_degrees(d);
  if (r == 90.0 || r == 270.0) return 0.0;
  if (r == 0.0) return 1.0;
  if (r == 180.0) return -1.0;
  return std::cos(deg_to_rad(r));
}
// atan2 in degrees, in (-180, 180].
inline double darctan2(double y, double x) { return rad_to_deg(std::atan2(y, x)); }

// Heading from (x1, y1) to (x2, y2), in [0, 360).
inline double bearing(double x1, double y1, double x2, double y2) {
  return wrap_degrees(darctan2(-(y2 - y1), x2 - x1));
}
inline double lendir_x(double len, double dir) { return len * dcos(dir); }
inline double lendir_y(double len, double dir) { return -len * dsin(dir); }

inline double point_distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
inline double point_distance_3d(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

inline bool approx_eq(double a, double b) { return std::fabs(a - b) < kApproxEps; }

// Signed smallest turn from b to a, in (-180, 180].
inline double angle_difference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  else if (d <= -180.0) d += 360.0;
  return d;
}

// Nearest whole number, halves away from zero.
inline double round_half_away(double v) { return std::round(v); }

inline double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace eng
