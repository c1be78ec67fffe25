#pragma once
// The chests that no game flow creates: the dragon chest, the bonus chests and the high chests. Each
// row stands in cell (X, Y, Z) of its location, on the floor of the cell; a Forest row holds only
// for the world types in its mask. The world object places the rows after LoadObjects, at every
// build (achievement 8 counts the bonus chests' bursts). tools/make_templates lays a walkable mound
// of stone up to level Z - 1 under each row, with air above it, into the location's chest template
// (ForestChests.txt, WinterChests.txt, HeavenChests.txt), which the load order reads with the others.
#include <span>

#include "world/world_pass.h"

struct ChestPlace {
  int kind;
  WorldLocation where;
  int X, Y, Z;
  unsigned forest_types;  // bit t: Forest world type t (other locations: every world)
};

inline constexpr unsigned kForestOriginal = 1u << 0;
inline constexpr unsigned kEveryWorldType = ~0u;

// Whether a row of location `row_where` with Forest world-type mask `forest_types` holds in location
// `where` of world type `world_type` (the placed-character rows share the rule).
bool place_holds(WorldLocation row_where, unsigned forest_types, WorldLocation where, int world_type);

std::span<const ChestPlace> chest_places();
// Whether the row holds for the location's world type.
bool chest_place_holds(const ChestPlace& row, WorldLocation where, int world_type);
