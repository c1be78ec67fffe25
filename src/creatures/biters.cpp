/*
 * Drives the wild animals one frame at a time, as small steps that pass their state through the
 * creature's own fields. behaviour_start opens the frame and returns null when it should end
 * there; otherwise the caller picks one of wandering, chasing or biting. pathX and pathY hold the
 * current target, pathWait the idle frames left and goWait the time left for a leg. The legs swing
 * on the phase in spd, the head on the phase in headXX.
 */
#include "creatures/biters.h"

#include <cmath>

#include "engine/audio.h"
#include "engine/mathx.h"
#include "engine/motion.h"
#include "engine/random.h"
#include "global.h"
#include "items/item_ref.h"
#include "player/combat_hits.h"
#include "player/obj_player.h"

namespace {

constexpr int kMeatFirst = 22, kMeatLast = 25;  // Raw Beef, Fried Beef, Raw Pork, Fried Pork
constexpr int kLegTimeout = 120;
constexpr double kRestEase = 5;
constexpr double kWanderEase = 5, kChaseEase = 10, kHeadEase = 5;
constexpr double kBitePhase = 25, kBiteSwing = 40, kBiteFrame = 38;
constexpr int kBitePriority = 7, kCryPriority = 8;
constexpr const char* kSndEat = "sfx_animal_eat";

// Each call removes a fifth, so a phase of 10 goes to 8 and then 6.4; it approaches rest without
// snapping to it.
void legs_rest(Creature& c) {
  c.spd -= c.spd / kRestEase;
  c.lrot -= c.lrot / kRestEase;
}

}  // namespace

void play_unless_playing(const char* name, int priority) {
  const int snd = eng::sound_index(name);
  if (snd >= 0 && !eng::is_playing(snd)) eng::play(snd, priority, false);
}

bool holds_meat(const ObjPlayer& p) {
  const std::size_t cell = selected_hotbar_cell(p);
  return p.uSpr[cell] == kSheetItems && p.uImg[cell] >= kMeatFirst && p.uImg[cell] <= kMeatLast && p.uCnt[cell] > 0;
}

bool idle_pause(Creature& c) {
  if (c.pathWait <= 0) return false;
  c.pathWait -= 1;
  legs_rest(c);
  c.goWait = kLegTimeout;
  return true;
}

void leg_phase(Creature& c) {
  c.spd += c.anSpeed * c.row->gait.phase;
  c.lrot = c.row->gait.swing * eng::dcos(c.spd);
}

// With a factor of 1 / 1.5, an anSpeed of 1.5 at scale 1 makes a step of 1 unit.
void walk_step(Creature& c) {
  const double k = c.row->step_per_scale;
  eng::pf_step(c, c.pathX, c.pathY, k > 0 ? c.anSpeed * c.scale * k : c.anSpeed);
}

// goWait also falls in behaviour_start, so a wandering frame costs 2 and a full 120 times out on
// the 61st such frame, which frees an animal stuck behind an obstacle.
void wander_leg(Creature& c) {
  walk_step(c);
  if (std::hypot(c.pathX - c.x, c.pathY - c.y) < kLegReached || c.goWait < 1) {
    c.pathDir = double(eng::irandom(360));
    const Gait& g = c.row->gait;
    c.pathX = c.x + eng::lendir_x(g.leg, c.pathDir);
    c.pathY = c.y + eng::lendir_y(g.leg, c.pathDir);
    c.pathWait = int(eng::irandom_range(g.pause_lo, g.pause_hi));
  }
  c.anSpeed += (c.row->wander_speed - c.anSpeed) / kWanderEase;
  c.goWait -= 1;
}

void chase_step(Creature& c, const ObjPlayer& p) {
  chase_leg(c, p);
  c.headX -= c.headX / kHeadEase;
  c.anSpeed += (c.row->chase_speed - c.anSpeed) / kChaseEase;
}

// From phase 0, the 14th frame (350 degrees, head 39.4) and the 15th (375, head 38.6) both count
// as bites, so one swing can hurt or eat twice.
bool bite_cycle(Creature& c, ObjPlayer& p, bool hurts, bool meat, bool hop) {
  c.headXX += kBitePhase;
  c.headX = kBiteSwing * eng::dcos(c.headXX);
  legs_rest(c);
  if (hop) c.knock_up();
  if (c.headX <= kBiteFrame) return false;
  if (hurts) {
    global.Health -= c.pow - c.pow * global.Armor / 100;
    p.bloomA = 1;
    if (c.row->bite_sound) play_unless_playing(c.row->bite_sound, kBitePriority);
    eng::play(kSndPainFirst + int(eng::irandom(kSndPains - 1)), kCryPriority, false);
  }
  if (meat) {
    c.angry = 0;
    eat_from_hand(c, p);
  }
  return true;
}

void eat_from_hand(Creature& c, ObjPlayer& p) {
  const std::size_t cell = selected_hotbar_cell(p);
  p.uCnt[cell] -= 1;
  if (p.uCnt[cell] < 1) {
    // With the target on its own position, the next wander_leg finds it reached and starts a
    // pause.
    c.pathX = c.x, c.pathY = c.y;
    global._uCell = p.uCell;
    p.user_event(kEvClearCell);
  }
  play_unless_playing(kSndEat, kBitePriority);
}

// When the result is null, d is left as it was and must not be used.
ObjPlayer* behaviour_start(Creature& c, double& d) {
  ObjPlayer* p = world_player();
  if (!p || p->pause == 1) return nullptr;
  if (c.goWait > 0) c.goWait -= 1;
  if (idle_pause(c)) return nullptr;
  leg_phase(c);
  c.user_event(2);
  c.ambient_call();
  d = eng::point_distance_3d(c.x, c.y, c.z, p->x, p->y, p->z);
  return p;
}

void chase_leg(Creature& c, const ObjPlayer& p) {
  c.pathX = p.x, c.pathY = p.y;
  leg_phase(c);
  walk_step(c);
}

void engage_ease(Creature& c) {
  c.headX -= c.headX / kHeadEase;
  c.anSpeed += (c.row->chase_speed - c.anSpeed) / kChaseEase;
}

// Wandering here eases the speed twice, toward chase and then wander speed; with speeds of 2.5 and
// 1.5 it settles near 1.79.
void engage_step(Creature& c, ObjPlayer& p, double d, bool attacks, bool hop) {
  engage_ease(c);
  if (d > c.row->bite_range) {
    if (attacks) chase_leg(c, p);
    else wander_leg(c);
  } else if (attacks) {
    bite_cycle(c, p, true, false, hop);
  }
}

void biter_behaviour(Creature& c) {
  double d = 0;
  ObjPlayer* p = behaviour_start(c, d);
  if (!p) return;
  const bool meat = holds_meat(*p);
  if (d < c.row->notice_range && (meat || c.angry == 1)) {
    if (d > c.row->bite_range) chase_step(c, *p);
    else bite_cycle(c, *p, c.angry == 1, meat, false);
  } else {
    wander_leg(c);
  }
}
