#pragma once
// The sea crab (o_spider) and the mine spider of Heaven (o_spider_mine): they bite without anger.
// A crab starts at z 70 and is removed at once, before the rest of its set-up, inside the two
// rectangles x 1668..2807 y 642..1719 and x 1912..2332 y 3528..3981 (bounds included) or where
// level 4 of its column is solid. Both wander beyond the notice range; within it the head eases to
// rest and the speed toward the chase speed, then they chase and, within the bite range, bite while
// hopping, when they attack: the crab while the play mode is survival and the player is not
// invisible (else it wanders, and stands still within the bite range), the spider in survival
// whatever the invisibility (in creative it wanders).
#include "creatures/creature.h"

void crab_setup(Creature& c);
void crab_behaviour(Creature& c);
void mine_spider_behaviour(Creature& c);
