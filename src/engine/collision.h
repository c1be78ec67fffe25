#pragma once
// Collision shapes, overlap tests, collision handlers and placement queries.
//
// A shape is a rectangle in the horizontal plane relative to the instance's origin: its explicit box
// if set, else the frame box of its mask (or sprite) from sprite_box. It is multiplied by
// image_xscale/image_yscale and turned by image_angle (counter-clockwise as seen on screen) about the
// origin. Rectangles that only touch do not overlap. An instance without a shape collides with nothing.
#include <functional>

#include "engine/runtime.h"

namespace eng {

// sprite_box (runtime.h) supplies a sprite's frame box.

// A rectangle placed in the world.
struct Shape {
  double cx[4], cy[4];     // corners
  double ux, uy, vx, vy;   // unit axes along the box's x and y
  double left, top, right, bottom;  // axis-aligned bounds
  bool aligned;            // edges parallel to the world axes
};

// The instance's shape moved by (dx, dy). False when it has none.
bool instance_shape(const Instance& inst, Shape& out, double dx = 0, double dy = 0);
// A rectangle from box coordinates relative to (x, y), scaled and turned.
Shape make_shape(double x, double y, double left, double top, double right, double bottom, double xscale,
                 double yscale, double angle);
bool shapes_overlap(const Shape& a, const Shape& b);
bool instances_overlap(const Instance& a, const Instance& b);

using CollisionHandler = std::function<void(Instance& self, Instance& other)>;
// Runs in the collision pass for each active `kind_or_family` member overlapping an active member of
// `other`. Members inherit their families' handlers; a kind's own handler for a target replaces a
// family's, and of the handlers whose target the other instance belongs to only the most specific runs
// (its own kind, then its nearest family).
void on_collision(int kind_or_family, int other, CollisionHandler fn);

// First active instance of a kind or family (creation order, never `inst` itself) overlapping inst's
// shape moved by (dx, dy), or null.
Instance* place_meeting(const Instance& inst, double dx, double dy, int kind_or_family);
// The same with inst's shape placed at (x, y).
Instance* instance_place(const Instance& inst, double x, double y, int kind_or_family);
// Width and height of the shape's axis-aligned bounds; 0 without a shape.
double shape_width(const Instance& inst);
double shape_height(const Instance& inst);

namespace detail {
void collision_run(Handle bound);
void reset_collision();
// Some solid instance other than `self` overlaps self's shape (or point) placed at (x, y).
bool solid_meeting(const Instance& self, double x, double y);
}  // namespace detail

}  // namespace eng
