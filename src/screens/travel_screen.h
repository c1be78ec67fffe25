#pragma once
// The Dragontamer's travel screen (workMode 4): a map of the four locations as quarters (Frozenland
// top left, Forest top right, Heaven bottom left, Hell bottom right), or, while the world was never
// saved (saveSlot 0), the save rows of the save tab instead (the tab is forced to 2 each frame).
//
// A press (this frame's pointer-down inside a quarter's box, edges included, slid with the screen)
// on a quarter that answers asks its question while m < 0.5 and on yes runs its actions in order;
// either way the picture is red in that frame. The table of quarters in travel_screen.cpp says
// which answers when (never the current location; only the Forest while the princess follows, the
// other three then dark grey). A yes sets gotoLoc; a yes to Hell first saves (SaveStat) and goes
// nowhere when that save fails (the toast "Save failed").
//
// Departure, while gotoLoc > -1 (drawn after the screen, also once it has faded): portalScl eases
// toward 2 by a tenth under a black veil of that opacity with "Flight to <place>..." and three
// dragons; the advert shows once above 1.8 (portalAds; the 22nd frame) and the game room `level` is
// entered again above 1.95 (the 36th). From the yes on the game stays paused (a pending close timer
// is cancelled) and the screen takes no press or tap, so nothing runs in the old location meanwhile.
#include "engine/runtime.h"

struct ObjPlayer;

void travel_screen(ObjPlayer& p);
// The Dragontamer's prompt: "Please save the game first!" while saveSlot is 0, then the screen
// opened with objRotate `jacky` on tab 0.
void open_travel_screen(ObjPlayer& p, eng::Handle jacky);
