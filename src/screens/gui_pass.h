#pragma once
// The player's GUI pass: the HUD, the screen of the current workMode, the pause menu and the
// frame-rate overlay, run once a frame in screen space, paused or not.
struct ObjPlayer;

void gui_pass(ObjPlayer& p);

// The eased fields of the GUI pass: max_range, deactW, pauseA.
void ease_screen_fields(ObjPlayer& p);
// At or below z 28 in Heaven the body is put back at z 600.
void heaven_fall(ObjPlayer& p);
// Keys 1 to 6 select hotbar cells 0 to 5.
void hotbar_keys(ObjPlayer& p);
