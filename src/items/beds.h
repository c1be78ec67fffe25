#pragma once
// The beds: two halves placed side by side on one level join into one bed, which takes two cells.
//
// A half (o_bed_part) is placed from the Bed item and uses none and writes no record. Its creation
// re-initialises every half, itself too: a new random colour, r 0, the prompt fields 0 and timer 0 at
// 3. Timer 0 (in creation order) makes the half obj_player.bedID, keeping the one before in `old`; an
// existing older half at the same z and 10 < d < 17 away gets rot = the direction to this half - 90
// and its user event 6 (the assembly), and this half goes; else timer 1, 2 frames later, removes the
// older half. So a waiting half is replaced by a newer one anywhere else. The newest half is drawn at
// half alpha.
//
// The assembly: -90 becomes 270; the bed record "a X@Y#Z$47&rot%" of the older half's cell, an o_bed
// there with r = rot, and one Bed (126/46) used from the hotbar: the selected cell when it holds one,
// else the first that does; a cell emptied so closes the gap. With no Bed in the hotbar the halves do
// not join (the newer half waits alone).
//
// The bed (o_bed) draws a box from local y -24 to 8 turned by r, so it covers its own cell and the next
// one along its local -y: where the second half stood. It takes a random colour at creation (a loaded
// bed too); user event 10 re-textures it from t. Its take-back writes the cell's remove record and
// drops one Bed at z + 6; a half's only removes the half. Its prompt (35, 8 above, "Bed") opens the bed
// screen, a half's ("part of the Bed") the half's.
//
// The sleep overlay, run for every bed after the HUD: alBlack -= alBlack / 20; above 0.1 the player
// may not walk (canWalk 0), from 0.1 down to 0.05 walking comes back (canWalk 1); while alBlack is
// above 0.05 a black veil at alpha alBlack covers the screen with "Sleep" (#C0C0C0, 2 scr_scale) at
// its centre. From the sleep button's 2 the screen is black for 14 frames, the player held 58 and the
// veil gone after 72. A bed that goes while it holds the player lets the player walk again.
#include "items/furniture_fields.h"
#include "items/tap_prompt.h"
#include "kinds.h"
#include "world/world_load.h"

struct ObjPlayer;

struct BedSkin {
  BedColourBgs bgs = kBedColourBgs[0];  // the textures, applied from t
};

struct Bed : GameObject, PromptFields, BedFields, BedSkin, MarkerObject {
  double r = 0;  // the turn, 0, 90, 180 or 270
  void create() override;
  void destroy() override;
  void draw_gui() override;
  void user_event(int n) override;
  void set_marker_turn(int degrees) override { r = degrees; }
};

struct BedHalf : GameObject, PromptFields, BedSkin {
  int t = 0;
  double r = 0;
  double alBlack = 0;
  eng::Handle old = eng::kNoHandle;  // the newest half at the last pairing check
  double rot = 0;                     // the turn of the bed it becomes
  void create() override;
  void alarm(int n) override;
  void draw_gui() override;
  void user_event(int n) override;
  // A new colour and fresh prompt fields; timer 0 restarts at 3.
  void reinit();
  // User event 6: the bed in this half's cell.
  void assemble();
};

inline constexpr int kEvBedAssemble = 6;
inline constexpr int kHalfCheck = 3, kHalfRemoval = 2;
inline constexpr double kPairNear = 10, kPairFar = 17;
inline constexpr double kBedReach = 16;  // the bed's second cell lies this far along its local -y

// The hotbar cell holding a Bed: the selected one if it does, else the first; -1 when none does.
int bed_item_cell(const ObjPlayer& p);
// A bed reaches into cell (X, Y, Z) with its second half.
bool bed_second_cell(int X, int Y, int Z);
// Every half draws a new colour (the developer key B).
void recolour_bed_halves();
// The sleep overlay of every bed, one GUI frame (the hook after the HUD).
void bed_sleep_overlay(ObjPlayer& p);

void register_beds();
