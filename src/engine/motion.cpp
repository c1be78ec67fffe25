/*
 * Moves instances: along numbered paths, by their own speed, and step by step around solids
 * towards a target. Paths live in one shared table; path_set() stores the points and precomputes
 * lengths, and path_start() writes the path number and starting state into the instance. From then
 * on each detail::motion_update() advances the path position, then adds hspeed and vspeed, applies
 * friction and steps the animation. pf_step() is separate: it uses no path and makes one move per
 * call, with the instance's direction as its memory between calls.
 */
#include "engine/motion.h"

#include <algorithm>
#include <cmath>

#include "engine/collision.h"

namespace eng {

namespace {

// A defined path has at least one point, which locate() and path_start() rely on when they read
// points[0]. After build(), cum holds one entry more than there are segments.
struct Path {
  bool defined = false;
  bool closed = false;
  std::vector<PathPoint> points;
  std::vector<double> cum;  // length before each segment, plus the total at the end
  double length = 0;
};

std::vector<Path>& paths() {
  static std::vector<Path> p;
  return p;
}

// The pointer leads into the shared vector, so it must not be kept across path_add() or
// path_set(), which may reallocate it.
const Path* find_path(int number) {
  auto& p = paths();
  if (number < 0 || size_t(number) >= p.size() || !p[size_t(number)].defined) return nullptr;
  return &p[size_t(number)];
}

// Closing a path adds the segment from the last point back to the first: four points make 3
// segments open and 4 closed.
size_t segment_count(const Path& p) {
  if (p.points.size() < 2) return 0;
  return p.points.size() - 1 + (p.closed ? 1 : 0);
}

void build(Path& p) {
  p.cum.assign(1, 0.0);
  const size_t segs = segment_count(p);
  const size_t n = p.points.size();
  for (size_t i = 0; i < segs; ++i) {
    const PathPoint& a = p.points[i];
    // The modulo matters only for the closing segment, where it brings i + 1 back to point 0. A
    // closed unit square gets cum 0, 1, 2, 3, 4.
    const PathPoint& b = p.points[(i + 1) % n];
    p.cum.push_back(p.cum.back() + point_distance(a.x, a.y, b.x, b.y));
  }
  p.length = p.cum.back();
}

// Point and heading of travel at position 0..1.
void locate(const Path& p, double position, double& x, double& y, double& heading) {
  const size_t segs = segment_count(p);
  heading = 0;
  // A single point, or points all in one place, has no direction of travel: the first point is
  // returned with heading 0.
  if (segs == 0 || p.length <= 0) {
    x = p.points[0].x;
    y = p.points[0].y;
    return;
  }
  const double d = clamp(position, 0, 1) * p.length;
  // Segment i spans [cum[i], cum[i + 1]).
  size_t i = size_t(std::upper_bound(p.cum.begin(), p.cum.end(), d) - p.cum.begin());
  // upper_bound gives the first entry beyond d, so the segment starts one before it. With cum 0,
  // 3, 7, d = 3 gives segment 1 at t = 0; d = 7 gives index 2, which the next line pulls back to
  // segment 1 at t = 1. Segments of zero length are stepped over unless they end the path.
  i = i == 0 ? 0 : i - 1;
  if (i >= segs) i = segs - 1;
  const PathPoint& a = p.points[i];
  const PathPoint& b = p.points[(i + 1) % p.points.size()];
  const double seg = p.cum[i + 1] - p.cum[i];
  const double t = seg > 0 ? (d - p.cum[i]) / seg : 0;
  x = a.x + (b.x - a.x) * t;
  y = a.y + (b.y - a.y) * t;
  heading = bearing(a.x, a.y, b.x, b.y);
}

void advance_path(Instance& in) {
  PathState& ps = in.path;
  const Path* p = find_path(ps.index);
  if (!p) {
    // The path was removed or emptied while being followed, so the instance simply leaves it.
    ps.index = -1;
    return;
  }
  bool ended = false;
  if (p->length > 0) {
    // Speed is a distance per update while position is a fraction of the length: speed 5 on a path
    // of length 100 adds 0.05.
    double pos = ps.position + ps.speed / p->length;
    if (pos >= 1 || pos < 0) {
      if (ps.end == PathEnd::Restart) {
        // Wraps in both directions: 1.02 becomes 0.02 and -0.1 becomes 0.9.
        pos -= std::floor(pos);
      } else {
        pos = clamp(pos, 0, 1);
        ended = true;
      }
    }
    ps.position = pos;
  }
  double px, py, heading;
  locate(*p, ps.position, px, py, heading);
  // The place is set from the path, not added to, so any shift made by hspeed or vspeed is
  // overwritten at the next path step.
  in.x = px + ps.xoff;
  in.y = py + ps.yoff;
  if (ps.speed != 0 && p->length > 0) in.direction = ps.speed > 0 ? heading : heading + 180;
  // Left until last so that the final step still puts the instance on the end point.
  if (ended) ps.index = -1;
}

bool blocked(const Instance& in, double x, double y) { return detail::solid_meeting(in, x, y); }

// Tests look_ahead separate places, at least one, each len further on: with len 4 and look_ahead 3
// these are 4, 8 and 12 away.
bool free_ahead(const Instance& in, double heading, double len) {
  const int steps = std::max(1, in.pf.look_ahead);
  for (int s = 1; s <= steps; ++s) {
    if (blocked(in, in.x + lendir_x(len * s, heading), in.y + lendir_y(len * s, heading))) return false;
  }
  return true;
}

}  // namespace

int path_add(std::vector<PathPoint> points, bool closed) {
  // The new number is one past the highest slot in use, so after path_set(7, ...) on an empty
  // table the next path gets 8.
  const int number = int(paths().size());
  path_set(number, std::move(points), closed);
  return number;
}

void path_set(int number, std::vector<PathPoint> points, bool closed) {
  if (number < 0) return;
  auto& p = paths();
  if (size_t(number) >= p.size()) p.resize(size_t(number) + 1);
  Path& path = p[size_t(number)];
  // An empty point list is the way to remove a path. Its slot stays, so the numbers of other paths
  // do not shift.
  path.defined = !points.empty();
  path.closed = closed;
  path.points = std::move(points);
  build(path);
}

bool path_exists(int number) { return find_path(number) != nullptr; }

double path_length(int number) {
  const Path* p = find_path(number);
  return p ? p->length : 0;
}

bool path_point(int number, double position, double& x, double& y) {
  const Path* p = find_path(number);
  if (!p) return false;
  double heading;
  locate(*p, position, x, y, heading);
  return true;
}

void path_start(Instance& inst, int number, double speed, PathMode mode, PathEnd end) {
  const Path* p = find_path(number);
  if (!p) {
    inst.path = PathState{};
    return;
  }
  PathState& ps = inst.path;
  ps.index = number;
  ps.position = 0;
  ps.speed = speed;
  ps.end = end;
  const PathPoint& first = p->points[0];
  if (mode == PathMode::Relative) {
    // The offset carries the whole path to where the instance stands: at (50, 20) with a first
    // point of (10, 5) it is (40, 15).
    ps.xoff = inst.x - first.x;
    ps.yoff = inst.y - first.y;
  } else {
    ps.xoff = ps.yoff = 0;
    inst.x = first.x;
    inst.y = first.y;
  }
}

void path_end(Instance& inst) { inst.path.index = -1; }

// Returns true only when the target is reached. Within one step the instance is put exactly on the
// target, so it cannot overshoot and circle it.
bool pf_step(Instance& in, double tx, double ty, double len) {
  if (point_distance(in.x, in.y, tx, ty) <= std::max(len, 0.0)) {
    in.x = tx;
    in.y = ty;
    return true;
  }
  const PfSettings& pf = in.pf;
  const double goal_bearing = bearing(in.x, in.y, tx, ty);
  const double cur = in.direction;
  // The first free heading: the bearing itself, then k increments to either side of it, the side of
  // the current heading first so that a detour, once begun, is kept.
  bool found = false;
  double goal = goal_bearing;
  if (free_ahead(in, goal_bearing, len)) {
    found = true;
  } else if (pf.increment > 0) {
    const double first_side = angle_difference(cur, goal_bearing) >= 0 ? 1.0 : -1.0;
    // With a goal bearing of 0, a current direction of 30 and an increment of 10, the order is 10,
    // -10, 20, -20 and so on, up to 180.
    for (int k = 1; !found && k * pf.increment <= 180; ++k) {
      for (double side : {first_side, -first_side}) {
        const double h = goal_bearing + side * k * pf.increment;
        if (free_ahead(in, h, len)) {
          goal = h;
          found = true;
          break;
        }
      }
    }
  }
  // A negative limit would swap the bounds given to clamp(), so it counts as 0.
  const double max_turn = std::max(pf.max_turn, 0.0);
  if (!found) {
    if (pf.turn_on_spot) in.direction = cur + clamp(angle_difference(goal_bearing, cur), -max_turn, max_turn);
    return false;
  }
  // The turn goes the short way round: from 350 towards 20 the difference is 30, and a max_turn of
  // 10 gives 360.
  const double dir = cur + clamp(angle_difference(goal, cur), -max_turn, max_turn);
  in.direction = dir;
  const double nx = in.x + lendir_x(len, dir), ny = in.y + lendir_y(len, dir);
  // The turn limit can leave dir short of the heading that was found free, so the actual place is
  // tested again; if it is blocked, the instance only turns this time.
  if (!blocked(in, nx, ny)) {
    in.x = nx;
    in.y = ny;
  }
  return false;
}

void detail::motion_update(Instance& in) {
  if (in.path.index >= 0) advance_path(in);
  const double h = in.hspeed, v = in.vspeed;
  if (h != 0 || v != 0) {
    in.x += h;
    in.y += v;
  }
  if (in.friction != 0) {
    const double s = in.speed;
    // The max and min stop the speed at 0, so friction cannot reverse it.
    if (s > 0) in.speed = std::max(0.0, s - in.friction);
    else if (s < 0) in.speed = std::min(0.0, s + in.friction);
  }
  if (in.image_speed != 0) {
    in.image_index += in.image_speed;
    if (sprite_frame_count && in.sprite_index >= 0) {
      const int n = sprite_frame_count(in.sprite_index);
      if (n > 0 && (in.image_index >= n || in.image_index < 0)) {
        // fmod keeps the sign of its first argument, hence the correction below: with 4 frames,
        // 4.25 becomes 0.25 and -0.25 becomes 3.75.
        in.image_index = std::fmod(in.image_index, double(n));
        if (in.image_index < 0) in.image_index += n;
        if (in.image_index >= n) in.image_index = 0;  // rounding of a tiny negative remainder
      }
    }
  }
}

// Instances still holding a path number drop it at their next update, unless that number has been
// defined again. The frame count hook must also be set anew, or image_index runs on without
// wrapping.
void detail::reset_motion() {
  paths().clear();
  sprite_frame_count = nullptr;
}

}  // namespace eng
