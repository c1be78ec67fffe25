#pragma once
// Blocks 3 and 4 of the GUI pass, below the water line (z 28). Outside Heaven (the Hell arena
// counts): a selected Bucket fills (Bucket Water) and a Fire match goes out (a Stick), and the screen
// is tinted additively, by the animated spr_underwater from the bottom edge, reaching higher the
// further the view is pitched, or in the arena by a lava gradient. In Heaven the player falls back
// in from z 600 instead.
struct ObjPlayer;

void water_tint(ObjPlayer& p);
void heaven_fall(ObjPlayer& p);
// The current location is Heaven (never in the Hell arena).
bool in_heaven();
