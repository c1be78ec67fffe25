#pragma once
// The creature population around the player and the deactivation of far instances.
//
// Each step every spawn rule whose place and condition hold creates at most one creature while fewer
// than its cap exist (counted wherever they are), 600 to 700 units from the player in a random
// direction; the creature's own creation sets its height. From the player's alarm 0 on, every
// unpaused step deactivates the instances outside a square around the player and re-activates the
// kinds that always act.
#include <span>

#include "engine/runtime.h"

// One step of the spawn rules.
void populate(double px, double py, double pz);
// The square, then the kinds that always act.
void deactivate_far(const eng::Instance& player, double half_side);
std::span<const int> always_active_kinds();
