/*
 * Projects world points to view pixels using a camera basis kept in the caller's ProjectionSlots.
 * ConvertPrepare must fill that basis before Convert3d uses it, and again whenever the camera
 * changes. View sizes live apart in g_views, so a resize takes effect at the next Convert3d call.
 */
#include "world/projection.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kViewCount = 8;
std::array<ViewSize, kViewCount> g_views{};

bool valid_view(int view) { return view >= 0 && view < kViewCount; }

void store(std::array<double, ProjectionSlots::kSlotCount>& slots, int slot, double v) {
  if (slot >= 0 && slot < ProjectionSlots::kSlotCount) slots[static_cast<std::size_t>(slot)] = v;
}

}  // namespace

void set_view_size(int view, double w, double h) {
  if (valid_view(view)) g_views[static_cast<std::size_t>(view)] = {w, h};
}

ViewSize view_size(int view) {
  return valid_view(view) ? g_views[static_cast<std::size_t>(view)] : ViewSize{};
}

void ConvertPrepare(ProjectionSlots& self, double eye_x, double eye_y, double eye_z, double target_x,
                    double target_y, double target_z, double up_x, double up_y, double up_z,
                    double fov, double aspect) {
  // Dividing by 360 both halves the angle and converts it to radians: fov 90 gives tan 45 degrees,
  // which is 1.
  const double t = std::tan(fov * std::numbers::pi / 360.0);
  self.tFOV = t;
  // Cleared before the early returns, so a degenerate camera cannot keep the previous basis.
  self.dX = self.dY = self.dZ = 0;
  self.uX = self.uY = self.uZ = 0;
  self.vX = self.vY = self.vZ = 0;

  double fx = target_x - eye_x, fy = target_y - eye_y, fz = target_z - eye_z;
  const double flen = std::sqrt(fx * fx + fy * fy + fz * fz);
  // Written as a negation so that a NaN length returns too.
  if (!(flen > 0) || !std::isfinite(flen)) return;
  fx /= flen;
  fy /= flen;
  fz /= flen;

  // Takes the forward part out of up, leaving it perpendicular to the line of sight. Forward (0.6,
  // 0, 0.8) with up (0, 0, 1) gives along 0.8 and (-0.48, 0, 0.36), then (-0.8, 0, 0.6) before
  // scaling by t.
  const double along = up_x * fx + up_y * fy + up_z * fz;
  double ux = up_x - along * fx, uy = up_y - along * fy, uz = up_z - along * fz;
  const double ulen = std::sqrt(ux * ux + uy * uy + uz * uz);
  if (!(ulen > 0) || !std::isfinite(ulen)) return;
  ux = ux / ulen * t;
  uy = uy / ulen * t;
  uz = uz / ulen * t;

  self.dX = fx;
  self.dY = fy;
  self.dZ = fz;
  self.uX = ux;
  self.uY = uy;
  self.uZ = uz;
  // right = up' x forward
  self.vX = (uy * fz - fy * uz) * aspect;
  self.vY = (uz * fx - fz * ux) * aspect;
  self.vZ = (ux * fy - fx * uy) * aspect;
}

int Convert3d(ProjectionSlots& self, double px, double py, double pz, double eye_x, double eye_y,
              double eye_z, int view, int x_slot, int y_slot) {
  const ViewSize vs = view_size(view);
  const double w = vs.w, h = vs.h;
  const double t = self.tFOV;
  double qx = px - eye_x, qy = py - eye_y, qz = pz - eye_z;
  const double depth = qx * self.dX + qy * self.dY + qz * self.dZ;
  const double sx_scale = (h != 0 ? w / h : 0) * t;
  const double sy_scale = t * t;
  // A zero scale would divide by zero: no usable picture, so the point is parked like one behind.
  if (!(depth > 0) || sx_scale == 0 || sy_scale == 0) {
    store(self.x_2d, x_slot, 0);
    store(self.y_2d, y_slot, -100);
    return 0;
  }
  qx /= depth;
  qy /= depth;
  qz /= depth;
  // vX to vZ already carry tFOV times the aspect, so dividing by the squared scale makes sx 1 at
  // the right edge, provided the aspect equals w / h.
  const double sx = (qx * self.vX + qy * self.vY + qz * self.vZ) / (sx_scale * sx_scale);
  const double sy = (qx * self.uX + qy * self.uY + qz * self.uZ) / sy_scale;
  // Maps -1 to 1 onto the view, with y flipped because pixels count downward: sx 0.5 and sy 0.5 in
  // 1280 x 720 give (960, 180).
  store(self.x_2d, x_slot, (sx + 1) / 2 * w);
  store(self.y_2d, y_slot, (1 - sy) / 2 * h);
  return 1;
}
