#pragma once
// Shared state of the save files that no other group holds: the slot a save re-files the chests
// under, and the profile's look and bonus-date values that the menu carries.
#include <array>
#include <string>

struct SaveGlobals {
  int SaveSlotChest = 0;  // set by the slot save just before the chests are written under it
  // The character's look: 0 trousers, 1 shirt, 2 shoes, 3 hat, 4 body scale, 5 skin, 6 hair, 7 face,
  // 8 tattoo, 9 wings; -1 none.
  std::array<int, 10> armorBody{-1, -1, -1, -1, 4, 0, 0, 0, -1, -1};
  std::string BonusDay = "no";  // date of the last daily bonus, "d.m.yyyy"
  // 1 while the game room was entered on a trip into or out of the Hell arena (set by the room end
  // before it): the working journals are kept as they are, not replaced by the slot's copies, and the
  // location is rebuilt from its working journal, so unsaved edits survive the trip.
  int arenaTrip = 0;
};
