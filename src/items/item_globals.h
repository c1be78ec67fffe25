#pragma once
// Shared state of items and crafting.
#include <array>
#include <string>

struct ItemGlobals {
  // The nine villager rumours in the device language, filled by SetNPCText when the player is created.
  std::array<std::string, 9> npcText{};
};
