#pragma once
// The game's shared state: one `global` object whose members are grouped per subsystem.
// Each group is declared in its own subsystem's header and starts at its defined default.
#include "world/world_globals.h"
#include "items/item_globals.h"
#include "items/inventory_globals.h"
#include "frontend/frontend_globals.h"
#include "player/player_globals.h"
#include "player/save_globals.h"
#include "world/day_clock_globals.h"

struct Global : WorldGlobals, ItemGlobals, InventoryGlobals, FrontendGlobals, PlayerGlobals, DayClockGlobals, SaveGlobals {
  // Puts every member back to its start value (tests use it between cases).
  void reset() { *this = Global{}; }
};

extern Global global;
