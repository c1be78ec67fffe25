#pragma once
// The furniture stands in the world with only the fields its screens use, until the
// pieces get their behaviour: o_chair (r 0), o_bed (a random colour t 0 to 3, alBlack 0; user event
// 10 only counts its calls; while its sleep veil alBlack is above 0.1 it covers the screen in black
// with "Sleep" right after the HUD, fades by a twentieth of itself a frame and holds the player
// still), o_trap (lock 0). User event 5 (take back) removes the piece. The chests are in chests.h.
#include "items/furniture_fields.h"
#include "items/inventory.h"
#include "kinds.h"

struct ChairStandin : PlaceholderObject, ChairFields {
  void user_event(int n) override;
};

struct BedStandin : PlaceholderObject, BedFields {
  int colour_events = 0;  // calls of user event 10
  void create() override;
  void user_event(int n) override;
};

struct TrapStandin : PlaceholderObject, TrapFields {
  void user_event(int n) override;
};

void register_furniture_standins();

struct ObjPlayer;
// The sleep veil of the beds, one GUI frame (the hook after the HUD).
void bed_sleep_veil(ObjPlayer& p);
