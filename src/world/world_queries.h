#pragma once
// Queries on the block store shared by many movers: the height of a column, the world box that keeps
// bodies inside the world, and the pick ray that finds the block the player aims at.

// The world's extent in world units along x and along y: its cells times the cell edge.
double world_extent_x();
double world_extent_y();

// Top level of a column: the level of its highest solid cell, 0 when it has none. The border columns
// (x or y equal to 0 or the last index) and anything outside the world answer 0.
int get_max_z(int x, int y);

// Clamps the calling body into the world box: x and y between width / 2 and the world's extent less
// width / 2 + 1 (stopping the motion on that axis), and z at or above height / 2, where the body
// stands on the world's floor. No upper bound on z. The body needs x, y, z, hspeed, vspeed, zspeed
// and jump.
template <class Body>
void boundaries(Body& self, double width, double height) {
  const double w = width / 2;
  const double h = height / 2;
  const double ex = world_extent_x();
  const double ey = world_extent_y();
  if (self.x < w) {
    self.x = w;
    self.hspeed = 0;
  } else if (self.x > ex - w - 1) {
    self.x = ex - w - 1;
    self.hspeed = 0;
  }
  if (self.y < w) {
    self.y = w;
    self.vspeed = 0;
  } else if (self.y > ey - w - 1) {
    self.y = ey - w - 1;
    self.vspeed = 0;
  }
  if (self.z < h) {
    self.z = h;
    self.zspeed = 0;
    self.jump = 1;
  }
}

// Sets the pick ray: origin at the eye, direction the unit vector from the eye toward the target
// (zero when the two coincide). The remaining camera values do not affect the ray.
void frustum_culling_init(double eye_x, double eye_y, double eye_z, double target_x, double target_y,
                          double target_z, double up_x, double up_y, double up_z, double fov,
                          double aspect, double znear, double zfar);

// The cells of a pick-ray hit: the cell hit and the cell the ray was in one sample earlier.
struct PickCells {
  int x1 = 0, y1 = 0, z1 = 0;
  int x2 = 0, y2 = 0, z2 = 0;
};

// Marches the pick ray in samples one unit apart (i = 1 .. n - 1). A sample hits when its column lies
// inside the world and its cell (its level clamped into the world) is solid, or when it lies below the
// floor. On a hit fills `hit` (z1 is -1 below the floor and may be cz or more above the world) and
// returns true.
bool march_pick_ray(int n, PickCells& hit);

// The same, run as the caller: writes its x1, y1, z1, x2, y2, z2 and returns 1 on a hit; returns 0
// and leaves them alone otherwise.
template <class Self>
int block_intersect(Self& self, int n) {
  PickCells c;
  if (!march_pick_ray(n, c)) return 0;
  self.x1 = c.x1;
  self.y1 = c.y1;
  self.z1 = c.z1;
  self.x2 = c.x2;
  self.y2 = c.y2;
  self.z2 = c.z2;
  return 1;
}
