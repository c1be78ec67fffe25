#pragma once
// The melee hit volume of a swing or punch (o_kick): made at the player's x and y, it takes the
// player's z + 5 and view yaw at once and does not move; it reaches 30 units ahead and 12 across.
// Timer 0 ends it after 10 frames. The first creature it touches whose z lies within -25 .. +30 of
// its own receives the blow and the volume ends, so it strikes at most once.
//
// The damage is read at the hit: the held weapon's melee value when the hand holds a tool of the
// weapon sheet (0 for one without), else the bare hand's. The crossbowman and the bosses struck by
// number take the numbered rules; animals and others the family rule, first match wins: a Fire match
// (one used, the last closing the hotbar gap) or Dragon Fire sets it on fire; Shears on a woolly
// sheep shear it (twice fires its shearing drop); anything else hurts it, with the target bar and the
// blood splash.
#include "kinds.h"

inline constexpr int kSndSwordHeavy = 236;  // "sfxSwordHeavy"

struct Kick : GameObject {
  void create() override;
  void alarm(int n) override;
};

// Registers o_kick and its hit rules.
void register_melee_kick();
