#include "world/character_places.h"

#include <cmath>

#include "global.h"
#include "kinds.h"
#include "player/saves.h"
#include "world/block_store.h"
#include "world/chest_places.h"

namespace {

using L = WorldLocation;
using A = PlaceAnchor;
using H = PlaceHeight;

constexpr unsigned kForestGenerated = ~kForestOriginal;  // Terrain, Flat, Islands
constexpr double kVoyagerWest = -45;                      // the Voyager waits this far west of his tamer
constexpr double kHadesZ = 300;

bool princess_following() { return global.Princess == 1; }
bool princess_returned() { return global.Princess == 2; }
bool forester_boss_alive() { return global.BossEarth == 1; }
bool golem_boss_alive() { return global.BossHell == 1; }
bool yeti_alive() { return global.BossHeaven == 1; }
bool amulet_lying() { return global.levCont2 == 0; }
bool bandit_boss_alive() { return global.levCont0 == 0; }
bool witch_alive() { return global.levCont3 == 0; }
// Hades comes once the arena's other goals are met: beating him closes the arena for good.
bool hades_waiting() {
  return global.BossWorld == 1 && global.levCont9 > 0 && global.levCont3 > 0 && global.Princess > 0;
}

// The Original Forest's Dragontamer stands on the landing pad of forestDragonPlace.txt (cells 88 to 96
// by 176 to 184, floor level 6), the sailors on the inland ground by the ship spots. In the generated
// Forests everything stands round the start cell S; the Islands world's island keeps the forester
// boss within 30 cells of S. Frozenland's Froster stands outside his shield (500 round the origin) far
// enough that his throw-back lands outside it; the amulet lies inside it. The undead warriors stand
// on the arena's low ground, whose level 6 is air.
constexpr CharacterPlace kRows[] = {
    {o_jacky, L::Forest, kForestOriginal, A::Cell, 92, 180, nullptr, H::Own, 0, 0},
    {o_dragon_travel, L::Forest, kForestOriginal, A::Cell, 92, 180, nullptr, H::Own, 0, kVoyagerWest},
    {o_pirate_command_1, L::Forest, kForestOriginal, A::Cell, 87, 168, nullptr, H::Own, 0, 0},
    {o_pirate_command_2, L::Forest, kForestOriginal, A::Cell, 87, 159, nullptr, H::Own, 0, 0},
    {o_jacky, L::Forest, kForestGenerated, A::Start, -13, 0, nullptr, H::Own, 0, 0},
    {o_dragon_travel, L::Forest, kForestGenerated, A::Start, -13, 0, nullptr, H::Own, 0, kVoyagerWest},
    {o_king, L::Forest, kEveryWorldType, A::Start, -13, -10, nullptr, H::OnTop, 0, 0},
    {o_princess, L::Forest, kEveryWorldType, A::Player, 0, 0, princess_following, H::Own, 0, 0},
    {o_princess, L::Forest, kEveryWorldType, A::Start, -11, -10, princess_returned, H::Own, 0, 0},
    {o_forester_boss, L::Forest, kEveryWorldType, A::Start, 0, 30, forester_boss_alive, H::Own, 0, 0},
    {o_trex, L::Forest, kEveryWorldType, A::Start, -28, -19, nullptr, H::Own, 0, 0},
    {o_pterodactyl, L::Forest, kEveryWorldType, A::Start, -28, -19, nullptr, H::Own, 0, 0},
    {o_triceratops, L::Forest, kEveryWorldType, A::Start, -24, -22, nullptr, H::Own, 0, 0},
    {o_stegosaurus, L::Forest, kEveryWorldType, A::Start, -32, -22, nullptr, H::Own, 0, 0},
    {o_velociraptor, L::Forest, kEveryWorldType, A::Start, -28, -26, nullptr, H::Own, 0, 0},
    {o_dragon_froster, L::Frozenland, kEveryWorldType, A::Cell, 37, 37, nullptr, H::Own, 0, 0},
    {obj_amulet, L::Frozenland, kEveryWorldType, A::Cell, 15, 15, amulet_lying, H::Own, 0, 0},
    {o_bandir_winter, L::Frozenland, kEveryWorldType, A::Cell, 143, 143, bandit_boss_alive, H::Own, 0, 0},
    {o_golem_boss, L::Frozenland, kEveryWorldType, A::Cell, 212, 87, golem_boss_alive, H::Own, 0, 0},
    {o_yeti, L::Heaven, kEveryWorldType, A::Cell, 87, 75, yeti_alive, H::Own, 0, 0},
    {o_witch, L::HellArena, kEveryWorldType, A::Cell, 100, 187, witch_alive, H::Own, 0, 0},
    {o_test_hell, L::HellArena, kEveryWorldType, A::Cell, 160, 170, nullptr, H::Own, 0, 0},
    {o_test_hell, L::HellArena, kEveryWorldType, A::Cell, 175, 140, nullptr, H::Own, 0, 0},
    {o_test_hell, L::HellArena, kEveryWorldType, A::Cell, 130, 150, nullptr, H::Own, 0, 0},
    {obj_phantom, L::HellArena, kEveryWorldType, A::Cell, 149, 131, hades_waiting, H::Fixed, kHadesZ, 0},
};

}  // namespace

std::span<const CharacterPlace> character_places() { return kRows; }

bool character_place_holds(const CharacterPlace& row, WorldLocation where, int world_type) {
  return place_holds(row.where, row.forest_types, where, world_type) && (!row.wanted || row.wanted());
}

CharacterSpot character_spot(const CharacterPlace& row, int world_type, CharacterSpot player) {
  if (row.anchor == PlaceAnchor::Player) return player;
  int X = row.X, Y = row.Y;
  if (row.anchor == PlaceAnchor::Start) {
    const SlotPosition s = forest_start(world_type);
    X += static_cast<int>(std::floor(s.x / kCellSize));
    Y += static_cast<int>(std::floor(s.y / kCellSize));
  }
  return {cell_middle(X) + row.dx, cell_middle(Y)};
}
