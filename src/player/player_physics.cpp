/*
 * Moves the player's body through the block grid, one step at a time. body_step picks a regime
 * from fly, flightMode, the boots and the height, shifts the body, then pushes it back out of
 * solid cells around it; Move_test does the same for a single displacement. Jumps are passed on
 * through p.jump and p.zspeed: ground contact or water sets the flag, and jump_step or auto_jump
 * clears it and sets a negative zspeed, which the next body_step turns into a rise. The push
 * handlers shift x and y outside this path when the player meets a door or a creature.
 */
#include "player/player_physics.h"

#include "engine/audio.h"
#include "engine/collision.h"
#include "global.h"
#include "player/obj_player.h"
#include "world/block_store.h"
#include "world/world_queries.h"

namespace {

constexpr double kSeaSurface = 40;

int cell_of_units(double v) { return static_cast<int>(std::floor(v / kCellSize)); }
// World position where cell c ends along an axis.
double cell_end(int c) { return cell_start(c + 1); }

// The four wall tests against the cell (mx, my, mz), levels mz and mz + 1 of each neighbour.
void wall_tests(ObjPlayer& p, int mx, int my, int mz) {
  // Levels mz and mz + 1 are read below, so the test stops near the grid's top to keep the index
  // inside global.layer.
  if (mz >= global.cz - 2) return;
  auto blocked = [mz](int cx, int cy) { return cell_solid(cx, cy, mz) || cell_solid(cx, cy, mz + 1); };
  const double bx = cell_start(mx), by = cell_start(my);
  // Between two solid neighbours x stays 6 to 10 units into the cell. In Move_test, a move from 9
  // to 21 units past bx toward a solid right neighbour ends at bx + 10.
  if (p.x - bx <= 6 && blocked(mx - 1, my)) p.x = bx + 6;
  if (p.x - bx >= 10 && blocked(mx + 1, my)) p.x = bx + 10;
  if (p.y - by <= 6 && blocked(mx, my - 1)) p.y = by + 6;
  if (p.y - by >= 10 && blocked(mx, my + 1)) p.y = by + 10;
}

// The head meets a solid cell two levels up: the body is held 10 above its level.
bool ceiling(ObjPlayer& p, int mx, int my, int mz) {
  if (mz < global.cz - 2 && cell_end(mz) - p.z <= 6 && cell_solid(mx, my, mz + 2)) {
    p.z = cell_start(mz) + 10;
    return true;
  }
  return false;
}

// A swimmer holding Space jumps step after step, so a sound still running is not started again.
void play_once(int snd) {
  if (!eng::is_playing(snd)) eng::play(snd, 5, false);
}

// The pad of layout 1 through Move_test: W forward along the view, S back, A left, D right.
void pad_moves(ObjPlayer& p, const BodyKeys& k, double d) {
  // Move takes the sine for x, and sin(yawC + 90) is cos(yawC): the added 90 turns the view angle
  // into a step forward.
  if (k.w) Move_test(p, p.pitchC, p.yawC + 90, d);
  if (k.s) Move_test(p, -p.pitchC, p.yawC - 90, d);
  if (k.a) Move_test(p, 0, p.yawC + 180, d);
  if (k.d) Move_test(p, 0, p.yawC, d);
}

}  // namespace

bool cell_solid(int cx, int cy, int cz) {
  // The level cz is not range-checked here; the caller has to keep it within 0 to global.cz - 1.
  if (cx < 0 || cy < 0 || cx >= global.cx || cy >= global.cy) return false;
  return global.layer[cz].get(cx, cy) != 0;
}

void Move_test(ObjPlayer& p, double pitch, double yaw, double dist) {
  // The cell is taken before the move, so a step over a solid neighbour's border is still measured
  // from the old cell and pulled back.
  const int mx = cell_of_units(p.x), my = cell_of_units(p.y), mz = cell_of_units(p.z);
  Move(p, pitch, yaw, dist);
  if (p.z <= 0) return;
  // mz may equal global.cz because the cell read is the one below it.
  if (p.z >= kCellSize && mz >= 1 && mz <= global.cz && p.z - cell_start(mz) <= 12 && cell_solid(mx, my, mz - 1))
    p.z = cell_start(mz) + 12;
  if (ceiling(p, mx, my, mz)) {
    p.zspeed = 0;
    p.jump = 0;
  }
  wall_tests(p, mx, my, mz);
}

void body_step(ObjPlayer& p, const BodyKeys& k) {
  const bool pad = k.layout == 1;
  const bool any_key = k.w || k.a || k.s || k.d;
  // Closes a fifth of the gap to 3 per step: 0, 0.6, 1.08 and so on. Without a key it loses a
  // fifth per step.
  if (pad) p.mSpeed += any_key ? (3 - p.mSpeed) / 5 : -p.mSpeed / 5;

  if (p.fly == 0) {
    p.friction = 0.3;
    if (p.dead == 0 && p.canWalk == 1) {
      boundaries(p, 12, 28);
      if (p.flightMode == 1 || k.boots) {
        const int mx = cell_of_units(p.x), my = cell_of_units(p.y), mz = cell_of_units(p.z);
        if (k.space) {
          p.z += 3;
          ceiling(p, mx, my, mz);
        }
        if (pad) pad_moves(p, k, k.shift ? 6 : 4);
      } else if (p.z > kSeaSurface) {
        if (pad) {
          // Of several held keys the last in the order W, A, S, D decides.
          const bool held[4] = {k.w, k.a, k.s, k.d};
          // The index gives the angle from yawC: W 0, A 90, S 180, D 270. With W and D held, D
          // overwrites W and the body goes right, not diagonally.
          for (int i = 0; i < 4; ++i)
            if (held[i]) {
              p.direction = p.yawC + 90.0 * i;
              p.speed = p.mSpeed;
            }
        }
        // zspeed counts downward. A standing body sinks 0.5 here; the floor test then lifts it
        // back to 12, clears zspeed and renews p.jump.
        p.zspeed += 0.5;
        p.z -= p.zspeed;
        const int mx = cell_of_units(p.x), my = cell_of_units(p.y), mz = cell_of_units(p.z);
        if (p.z > 0) {
          if (p.z > 14 && mz >= 1 && mz <= global.cz && p.z - cell_start(mz) <= 12 && cell_solid(mx, my, mz - 1)) {
            p.z = cell_start(mz) + 12;
            p.zspeed = 0;
            p.jump = 1;
          }
          if (ceiling(p, mx, my, mz)) {
            p.zspeed = 0;
            p.jump = 0;
          }
          wall_tests(p, mx, my, mz);
        }
      } else {
        // Water takes a third of the speed per step: a jump's -4 becomes about -2.67, so the
        // swimmer rises 2.67 units.
        p.zspeed -= p.zspeed / 3;
        p.z -= p.zspeed;
        const int mx = cell_of_units(p.x), my = cell_of_units(p.y), mz = cell_of_units(p.z);
        if (cell_end(mz) - p.z <= 6 && cell_solid(mx, my, mz + 2)) {
          p.zspeed = 0;
          p.jump = 0;
          p.z = cell_start(mz) + 10;
        } else {
          p.jump = 1;  // a swimmer may always jump: holding Space rises
        }
        if (pad) pad_moves(p, k, k.shift ? 4 : 2);
      }
    }
  } else {
    // Free flight follows the aim angles, not the view angles, and skips the block tests. Clearing
    // zspeed keeps an earlier fall from resuming afterwards.
    p.zspeed = 0;
    const double d = k.shift ? 20 : 10;
    if (k.w) Move(p, p.pitch, p.yaw + 90, d);
    if (k.s) Move(p, -p.pitch, p.yaw - 90, d);
    if (k.a) Move(p, 0, p.yaw + 180, d);
    if (k.d) Move(p, 0, p.yaw, d);
  }
}

bool jump_step(ObjPlayer& p, bool space_held) {
  if (!space_held || p.Telect != 0 || p.jump != 1) return false;
  play_once(kSndJump);
  // With gravity added first, the walking steps that follow rise 3.5, 3, 2.5 and so on down to
  // 0.5, 14 units in all if nothing is overhead.
  p.zspeed = -4;
  p.jump = 0;
  p.guiWait = 5;
  return true;
}

bool auto_jump(ObjPlayer& p) {
  if (global.Autojump != 1 || p.z <= 41) return false;
  const int level = cell_of_units(p.z);
  if (level < 0 || level >= global.cz - 1) return false;
  if (p.Telect != 0 || p.jump != 1) return false;
  const double hx = p.hspeed, vy = p.vspeed;
  const int zz = p.zZZ;
  auto solid_at = [zz](double wx, double wy) { return cell_solid(cell_of_units(wx), cell_of_units(wy), zz); };
  // A side blocks when the point 8 units that way is solid and the body moves toward it faster
  // than 0.5, so sliding along a wall starts no jump.
  const bool blocked = (solid_at(p.x + 8, p.y) && hx > 0.5) || (solid_at(p.x - 8, p.y) && hx < -0.5) ||
                       (solid_at(p.x, p.y + 8) && vy > 0.5) || (solid_at(p.x, p.y - 8) && vy < -0.5);
  if (!blocked) return false;
  play_once(kSndJump);
  // Stronger than the jump of jump_step: the rises run from 4.5 down to 0.5, 22.5 units in all.
  p.zspeed = -5;
  p.jump = 0;
  return true;
}

void push_by_door(ObjPlayer& p, double door_x, double door_y, double door_z, int open) {
  // Both ends of the height band are excluded. Inside it a player 8 units from the door's x is
  // moved 2 units further away.
  if (open != 0 || p.z <= door_z - 2 || p.z >= door_z + 32) return;
  p.x += (p.x - door_x) / 4;
  p.y += (p.y - door_y) / 4;
}

void push_by_creature(ObjPlayer& p, double other_x, double other_y) {
  p.x += (p.x - other_x) / 15;
  p.y += (p.y - other_y) / 15;
}

void register_player_pushes() {
  eng::on_collision(obj_player, o_door, [](eng::Instance& self, eng::Instance& other) {
    auto* p = dynamic_cast<ObjPlayer*>(&self);
    const auto* door = dynamic_cast<const GameObject*>(&other);
    if (!p || !door) return;
    // A door that carries no DoorFields counts as closed and pushes.
    const auto* fields = dynamic_cast<const DoorFields*>(&other);
    push_by_door(*p, other.x, other.y, door->z, fields ? fields->open : 0);
  });
  for (int family : {o_animal, o_other})
    eng::on_collision(obj_player, family, [](eng::Instance& self, eng::Instance& other) {
      if (auto* p = dynamic_cast<ObjPlayer*>(&self)) push_by_creature(*p, other.x, other.y);
    });
}
