#pragma once
// Built-in motion, paths, the potential-field step and sprite animation.
//
// Each frame's motion pass, for every active instance: a path being followed advances (and sets
// `direction` to the heading of travel); then x += hspeed, y += vspeed, and speed falls by
// `friction` toward 0 without passing it; then image_index += image_speed, wrapped over the
// sprite's sub-images when the graphics side has installed sprite_frame_count.
#include <functional>
#include <vector>

#include "engine/runtime.h"

namespace eng {

// sprite_frame_count (runtime.h) supplies the sub-image count used for wrapping.

struct PathPoint {
  double x, y;
};

// Straight segments through the points; a closed path also runs from the last point to the first.
// path_add takes the next free number; path_set places a path at a chosen number.
int path_add(std::vector<PathPoint> points, bool closed);
void path_set(int number, std::vector<PathPoint> points, bool closed);
bool path_exists(int number);
double path_length(int number);
// Point at position 0..1 along the path (no offset). False for an unknown or empty path.
bool path_point(int number, double position, double& x, double& y);

// Starts following a path at `speed` units a frame. Absolute puts the instance on the first point;
// relative moves the whole path so that its first point is where the instance stands.
// At the end, Stop halts there and Restart carries on from the first point.
void path_start(Instance& inst, int path, double speed, PathMode mode, PathEnd end);
void path_end(Instance& inst);

// One step of at most `len` toward (tx, ty) around solid instances, using inst.pf. True once the
// instance stands on the target.
bool pf_step(Instance& inst, double tx, double ty, double len);

namespace detail {
void motion_update(Instance& inst);
void reset_motion();
}  // namespace detail

}  // namespace eng
