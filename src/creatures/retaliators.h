#pragma once
// The retaliating wild animals (fox, tiger, deer, horse): the biter's named steps without the lure.
// Calm, they only idle and wander, whatever the player holds; angry and within the notice range
// (150 or less in 3D) the head eases to rest and the speed a tenth of the way to the chase speed on
// every frame, then they chase beyond the bite range and bite within it, every bite hurting. Only
// creative mode (the body step) or the held Froster Ring calms them.
#include "creatures/creature.h"

void retaliator_behaviour(Creature& c);
