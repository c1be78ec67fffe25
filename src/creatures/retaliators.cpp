/*
 * Chooses between wandering, when calm or beyond notice range, and engaging, which includes
 * exactly that range.
 */
#include "creatures/retaliators.h"

#include "creatures/biters.h"
#include "player/obj_player.h"

void retaliator_behaviour(Creature& c) {
  double d = 0;
  ObjPlayer* p = behaviour_start(c, d);
  if (!p) return;
  if (d > c.row->notice_range || c.angry == 0) return wander_leg(c);
  engage_step(c, *p, d, true, false);
}
