/*
 * Drives a creature that roams, stares at the player from middle distance and flees when
 * approached. The step handles the toast and pose, while user event 1 draws, runs the body step
 * and then picks the behaviour from the 3D distance and the raway flag. The countdowns pathWait
 * and goWait carry the pauses and leg time-outs from call to call.
 */
#include "story/stalker.h"

#include <cmath>

#include "creatures/biters.h"
#include "engine/mathx.h"
#include "engine/random.h"
#include "models/creature_skins.h"
#include "player/obj_player.h"
#include "screens/hud_toast.h"

namespace {

// Flight starts within 50 and ends past 150; the wide gap keeps it from flickering between fleeing
// and staring.
constexpr double kToastWithin = 45, kFleeWithin = 50, kStareWithin = 80, kSafeBeyond = 150;
constexpr double kFleeReach = 100;
constexpr int kFleeTimeout = 10, kWaitTimeout = 200;
constexpr double kRoamDrive = 7, kFleeDrive = 15, kDriveEase = 5;
constexpr const char* kToast = "Phantom";
constexpr CreatureDrop kGift{.images = {1, 9}, .span = true};

}  // namespace

void Stalker::create() {
  // The base dresses it as an armed humanoid, so skin, weapon and drive are overwritten
  // afterwards.
  Humanoid::create();
  if (!alive()) return;
  texture = kSkinStalker;
  war = 0;
  warType.clear();
  dir = direction = 0;
  spd = 0;
}

void Stalker::step() {
  Creature::step();
  if (!alive()) return;
  if (ObjPlayer* p = world_player(); p && eng::point_distance_3d(x, y, z, p->x, p->y, p->z) < kToastWithin) toast(*p, kToast);
  pose_step(*this, anSpeed);
}

void Stalker::user_event(int n) {
  if (n != 1) return Creature::user_event(n);
  if (vis == 1) {
    dir = direction;
    draw_body();
  }
  body_step();
  haunt();
}

void Stalker::haunt() {
  ObjPlayer* p = world_player();
  if (!p || !row) return;
  const double d = eng::point_distance_3d(x, y, z, p->x, p->y, p->z);
  // Clearing pathWait here lets the flight begin in this same call instead of after the pause.
  if (d < kFleeWithin) raway = 1, goWait = kFleeTimeout, pathWait = 0;
  if (goWait > 0) goWait -= 1;
  const Gait& g = row->gait;
  if (pathWait > 0) {
    pathWait -= 1;
    goWait = kWaitTimeout;
    return;
  }
  user_event(2);
  walk_step(*this);
  if (raway == 0) {
    if (d > kStareWithin) {
      if (std::hypot(pathX - x, pathY - y) < kLegReached || goWait < 1) {
        pathDir = double(eng::irandom(360));
        pathX = x + eng::lendir_x(g.leg, pathDir);
        pathY = y + eng::lendir_y(g.leg, pathDir);
        pathWait = int(eng::irandom_range(g.pause_lo, g.pause_hi));
        anSpeed = 0;
      } else {
        // This assigns rather than adds: from rest the speed goes 1.4, 1.12, 1.176 and settles
        // near 1.17. The flight's form settles at 2.5.
        anSpeed = (kRoamDrive - anSpeed) / kDriveEase;
      }
      // With the decrement at the top, roaming spends two a call, so a time-out of 200 lasts about
      // 100 walking calls.
      goWait -= 1;
    } else {
      p->blueA = 1;
      direction = eng::bearing(x, y, p->x, p->y);
      pathWait = int(eng::irandom_range(g.pause_lo, g.pause_hi));
      anSpeed = 0;
    }
    return;
  }
  // Clearing the flag does not leave the flight branch, so this call still sets a target away from
  // the player.
  if (d > kSafeBeyond) raway = 0;
  if (bonused == 0) {
    drop_loot(kGift);
    bonused = 1;
  }
  const double away = eng::bearing(x, y, p->x, p->y) + 180;
  pathX = x + eng::lendir_x(kFleeReach, away);
  pathY = y + eng::lendir_y(kFleeReach, away);
  anSpeed = (kFleeDrive - anSpeed) / kDriveEase;
  goWait = kFleeTimeout;
}

void register_stalker() { eng::register_kind<Stalker>(o_her, kind_name_of(o_her), kind_parents(o_her)); }
