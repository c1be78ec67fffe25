#pragma once
// The farm animals (cow, chicken, penguin, pig, sheep): rows of the creature table that never hurt.
// After the body step (anger kept, never read) and the idle pause, while the player is unpaused, they
// take the leg phase, the probe and the ambient call, then follow Wheat held in the selected hotbar
// cell (count above 0) within 100 in 3D: the head and speed ease, beyond 20 a chase leg, within it
// the bite cycle whose every bite frame is a nibble. A nibble of an animal above its breeding size
// adds 1 to love; above 5 it makes one young of its kind at its x, y (its young scale, z = parent z
// + 15 once created) and love returns to 0; then a piece of the Wheat goes (the last one through the
// player's user event 10) and the eating sound plays unless playing. Growth is the model's, while
// drawn. The sheep's wool step runs first in every user event 1: texture woolly below 3 shear
// strokes, else shorn with the strokes falling by 0.001; user event 5 gives its shearing drop.
// Drops: the cow raw beef (3 to 4, chance 1/2) or a leather, fried beef when burnt; the pig raw pork
// 1 to 2, fried 2 to 3 when burnt; chicken and penguin feathers (the chicken or eggs) 2 to 4, the
// sheep one raw wool while woolly; nothing burnt but the cow's and the pig's.
#include <span>

#include "creatures/creature.h"

struct ObjPlayer;

// The five rows.
std::span<const CreatureKind> farm_kinds();
// One nibble of Wheat from the player's selected cell.
void nibble(Creature& c, ObjPlayer& p);
// The farm animal's behaviour after the body step.
void farm_behaviour(Creature& c);
