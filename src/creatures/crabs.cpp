/*
 * Decides where sea crabs may exist and how they and the mine spider act each frame, using the
 * shared steps that open the frame, wander and engage.
 */
#include "creatures/crabs.h"

#include <cmath>

#include "creatures/biters.h"
#include "global.h"
#include "player/obj_player.h"
#include "world/edit_journal.h"

namespace {

constexpr double kCrabZ = 70;
struct Ground {
  double x0, y0, x1, y1;
  bool holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
constexpr Ground kNoCrabs[] = {{1668, 642, 2807, 1719}, {1912, 3528, 2332, 3981}};

}  // namespace

// Creature::create stops when this destroys the crab, so nothing after the set-up runs for it.
void crab_setup(Creature& c) {
  c.z = kCrabZ;
  const int level = cell_of(kCrabZ);
  bool removed = global.blocks.kind(cell_of(c.x), cell_of(c.y), level) > 0;
  for (const Ground& r : kNoCrabs) removed = removed || r.holds(c.x, c.y);
  if (removed) eng::destroy(&c);
}

void crab_behaviour(Creature& c) {
  double d = 0;
  ObjPlayer* p = behaviour_start(c, d);
  if (!p) return;
  if (d > c.row->notice_range) return wander_leg(c);
  engage_step(c, *p, d, global.Survival == 1 && global.Invisible == 0, true);
}

void mine_spider_behaviour(Creature& c) {
  double d = 0;
  ObjPlayer* p = behaviour_start(c, d);
  if (!p) return;
  // Testing the play mode here, before engage_step, keeps the spider wandering even within bite
  // range.
  if (d > c.row->notice_range || global.Survival == 0) return wander_leg(c);
  engage_step(c, *p, d, true, true);
}
