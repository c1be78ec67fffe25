#pragma once
// The characters no game flow creates: the Forest's Dragontamer, Voyager, sailors, King and
// Princess, the dinosaurs, the biome bosses, the Froster, the bandit boss, the undead warriors, the
// Dragon Amulet and Hades. A row stands at the centre of its cell, moved east by dx units; the cell is
// fixed, or an offset from the start cell S of the slot's Forest world type (where a new world starts
// the player, player/saves.h), or the player's own place. A Forest row holds only for the world types
// in its mask, and only while its flag test passes: a beaten character's flag keeps its row out.
// The world object places the holding rows after LoadObjects, at every build, so the flags are read
// when the location is built.
#include <span>

#include "world/world_pass.h"

enum class PlaceAnchor { Cell, Start, Player };
// The height set after the creation step: none (the creation's own), z, or kStandAbove over the
// column top (for a kind whose creation sets none).
enum class PlaceHeight { Own, Fixed, OnTop };
inline constexpr double kStandAbove = 30;

struct CharacterPlace {
  int kind;
  WorldLocation where;
  unsigned forest_types;  // bit t: Forest world type t (other locations: every world)
  PlaceAnchor anchor;
  int X, Y;            // the cell, or the offset from S
  bool (*wanted)();    // null: always
  PlaceHeight height;
  double z;            // PlaceHeight::Fixed
  double dx;           // units east of the cell's centre
};

struct CharacterSpot {
  double x, y;
};

std::span<const CharacterPlace> character_places();
// Whether the row holds in the location and world type with the flags as they are now.
bool character_place_holds(const CharacterPlace& row, WorldLocation where, int world_type);
// Where the row stands in a Forest of the world type (rows of the other locations ignore it); a
// Player row stands at `player`.
CharacterSpot character_spot(const CharacterPlace& row, int world_type, CharacterSpot player);
