#pragma once
// Shared state the inventory reads and writes: the GUI scale of the widgets, the armour value shown on
// the armour panel, the health and hunger that food restores, and the achievement counters that
// pick-ups raise.
#include <array>
#include <cstdint>

struct InventoryGlobals {
  double dScale = 1;      // GUI scale: the window width / 1280
  double Armor = 0;       // armour value in percent, recomputed by the GUI pass
  double HealthMax = 100; // Health never rises above it by eating
  double Hunger = 100;    // food adds to it; the survival drain caps it at 100
  // Achievement counters "eqoint0" to "eqoint9": 0 wood, 1 iron, 2 gold, 3 ruby, 4 diamond,
  // 5 obsidian picked up, 6 foresters, 7 golems, 8 bonus chests, 9 levitation boots.
  std::array<std::int64_t, 10> eqoint{};
};
