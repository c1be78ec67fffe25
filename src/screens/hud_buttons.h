#pragma once
// The on-screen buttons and the hotbar, drawn by block 5 of the GUI pass after the status: the pause
// and map buttons on the right edge, the fly button (creative only) and the jump button, the hotbar
// keys 1 to 6 (read also while paused or with a screen open; the later key of two wins), the four
// direction buttons of control layout 1 (each shrinks while its key is held), the use button while
// the held item has a use on its key, the six hotbar cells and the inventory button, which rise by
// 120d as a screen opens. The touch areas are the player's virtual keys and never move.
struct ObjPlayer;

void hud_buttons(ObjPlayer& p);
void hotbar_keys(ObjPlayer& p);
