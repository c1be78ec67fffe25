#pragma once
// State the menu hands over to the game room, and the world options of every slot.
#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/files.h"

struct FrontendGlobals {
  static constexpr int kSlots = 5;  // slot 0 is the new, unsaved world; 1 to 4 the save slots

  int SaveSlot = 0;   // slot the world was loaded from (0: new world)
  int bossLoc = 0;    // 1 while in the Hell arena
  int Survival = -1;  // 0 creative, 1 survival, -1 while in the menu
  int lbarImg = 0;    // the loading picture (0 to 5) the menu chose; the game room's loading face shows it

  // SaveSlot as an index into the per-slot arrays below, kept inside them.
  std::size_t slot() const { return static_cast<std::size_t>(SaveSlot < 0 ? 0 : SaveSlot >= kSlots ? kSlots - 1 : SaveSlot); }

  // World options per slot, as stored in WorldIni.ini.
  std::array<int, kSlots> winiLoc{};      // 0 Forest, 1 Frozenland, 2 Heaven
  std::array<int, kSlots> winiWorld{};    // 0 Original, 1 Terrain, 2 Flat, 3 Islands
  std::array<int, kSlots> winiSize{};     // 0 Small, 1 Middle, 2 Big
  std::array<int, kSlots> winiMode{};
  std::array<int, kSlots> winiTrees{};
  std::array<int, kSlots> winiAnimals{};
  std::array<int, kSlots> winiEnemies{};

  std::string iniFile = "Appconfig.ini";
  std::string worldIniFile = "WorldIni.ini";
  std::string settFile = "Sett1.ini";

  // Journal state of the game room. WorldFile is the working edit journal of the location in play,
  // open for appending from the player's creation to the room's end. _rot keeps the turn of the
  // last bed record of each key (x, y + z); see world/world_load.h.
  eng::TextWriter WorldFile;
  std::unordered_map<int, int> _rot;
};
