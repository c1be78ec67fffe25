#pragma once
// The player's body in the block grid: one point (x, y, z) with z the body height (12 above the
// ground it stands on), clamped each step against the few cells around its own cell. Four regimes are
// chosen afresh every step: free flight (developer), flight (creative Ctrl or the Levitation Boots),
// walking (above the sea's surface at height 40) and swimming.
#include <cmath>

#include "engine/mathx.h"

struct ObjPlayer;

// A BlockKind other than 0 (outside the grid: air).
bool cell_solid(int cx, int cy, int cz);

// A displacement without collision (any mover): moves the caller by dist along yaw (a heading plus 90) tilted down by pitch, in degrees.
template <class Self>
void Move(Self& self, double pitch, double yaw, double dist) {
  self.x += eng::dsin(yaw) * eng::dcos(pitch) * dist;
  self.y += eng::dcos(yaw) * eng::dcos(pitch) * dist;
  self.z -= eng::dsin(pitch) * dist;
}

// The player's displacement with floor, ceiling and walls.
void Move_test(ObjPlayer& p, double pitch, double yaw, double dist);

// The keys the movement reads this step (keyboard and virtual keys alike).
struct BodyKeys {
  bool w = false, a = false, s = false, d = false;
  bool space = false, shift = false;
  bool boots = false;  // the Levitation Boots in the selected hotbar cell
  int layout = 1;      // global.Keys
};

// Steps 2 to 4 of the movement.
void body_step(ObjPlayer& p, const BodyKeys& keys);
// The jump at the end of the step; returns true when the body jumped.
bool jump_step(ObjPlayer& p, bool space_held);
// The auto-jump of the 3D draw; true when it jumped.
bool auto_jump(ObjPlayer& p);

// What the push of a door reads: the door kind derives from it.
struct DoorFields {
  int open = 0;  // 1: the player passes
};
// The pushes: a closed door within its height band, and any member of o_animal or o_other.
void push_by_door(ObjPlayer& p, double door_x, double door_y, double door_z, int open);
void push_by_creature(ObjPlayer& p, double other_x, double other_y);
// The player's collision box and its push handlers.
void register_player_pushes();
