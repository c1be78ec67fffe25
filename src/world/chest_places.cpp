#include "world/chest_places.h"

#include "kinds.h"

namespace {

using L = WorldLocation;

// The bonus chests stand on the ground of their column; the dragon chest's level 5 and the high
// chests' level 20 are fixed by their creation. The dragon chest stands outside the Froster's shield
// (500 units round the origin), on the nearest low ground of Frozenland's north-west.
constexpr ChestPlace kRows[] = {
    {o_chest_random, L::Forest, 84, 170, 8, kForestOriginal},
    {o_chest_random, L::Forest, 150, 90, 10, kForestOriginal},
    {o_chest_random, L::Forest, 200, 200, 14, kForestOriginal},
    {o_chest_random, L::Forest, 40, 40, 7, kForestOriginal},
    {o_chest_dragon, L::Frozenland, 57, 13, 5, kEveryWorldType},
    {o_chest_random, L::Frozenland, 200, 200, 13, kEveryWorldType},
    {o_chest_random, L::Frozenland, 120, 120, 21, kEveryWorldType},
    {o_chest_random, L::Frozenland, 60, 200, 9, kEveryWorldType},
    {o_chest_random, L::Heaven, 128, 130, 23, kEveryWorldType},
    {o_chest_random, L::Heaven, 60, 120, 19, kEveryWorldType},
    {o_chest_random, L::Heaven, 40, 200, 21, kEveryWorldType},
    {o_chest_high, L::Heaven, 140, 60, 20, kEveryWorldType},
    {o_chest_high, L::Heaven, 194, 175, 20, kEveryWorldType},
};

}  // namespace

std::span<const ChestPlace> chest_places() { return kRows; }

bool place_holds(WorldLocation row_where, unsigned forest_types, WorldLocation where, int world_type) {
  if (row_where != where) return false;
  if (where != WorldLocation::Forest) return true;
  return world_type >= 0 && world_type < 32 && (forest_types >> world_type & 1u) != 0;
}

bool chest_place_holds(const ChestPlace& row, WorldLocation where, int world_type) {
  return place_holds(row.where, row.forest_types, where, world_type);
}

