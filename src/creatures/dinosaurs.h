#pragma once
// The dinosaurs. The four walkers (T-rex, triceratops, stegosaurus, velociraptor) are the meat-lured
// bear with a slower, longer gait (spd += 7 anSpeed, lrot 15 cos spd, legs of 200 ending by the leg
// timeout, pauses of 150 to 180), calls when zSfx passes 30, no hit flash, anger kept in creative
// mode, a collision outline twice as wide, and one fixed drop whatever the burnt flag. The
// pterodactyl only draws: placed on its column top x 16 + 30 and keeping that z for life, drawn at
// its flight height zzz in [500, 600), it follows path 3 relative to where it was made at 5 units a
// frame, restarting, driven by the engine's path motion (so paused or not); removed only farther
// than 2000 from the player.
//
// Path 3 is a closed smooth loop of about 2,200 units with its first point at (0, 0), keeping within
// 800 of it; it is not clamped to the world.
#include <span>

#include "creatures/creature.h"

inline constexpr int kPathPterodactyl = 3;

// The five rows.
std::span<const CreatureKind> dinosaur_kinds();
// A walker's row: the T-rex's constants with the kind's own skins, scale, hit points and the
// sheet-127 image it drops (0: none).
CreatureKind dinosaur_walker(int kind, std::array<int, 3> skins, double scale, int hp_lo, int hp_hi, int drop);
// Places path 3 (at start-up, before any pterodactyl is made).
void register_dinosaur_path();
