#pragma once
// The player's GUI pass, run once a frame in screen space, paused or not, in ten blocks: 1 the move
// stick (move_stick.h), 2 the text state, 3 the underwater or lava tint and 4 the fall out of Heaven
// (water_tint.h), 5 the HUD while showGUI is 1 (hud_status.h, survival_drain.h, hud_toast.h,
// hud_buttons.h, death_overlay.h), 6 the pause easing, 7 smoothing off, 8 the screen of workMode
// (screen_frame.h), 9 the pause menu (pause_menu.h), 10 the frame-rate overlay (fps_overlay.h). An overlay that must cover the HUD
// (a bed's sleep veil) adds itself to after_hud_hooks(), which run in order right after block 5,
// whether or not the HUD is shown.
#include <vector>

struct ObjPlayer;

using GuiHook = void (*)(ObjPlayer& p);
std::vector<GuiHook>& after_hud_hooks();

void gui_pass(ObjPlayer& p);

// Block 6: max_range, deactW and pauseA ease toward their paused or playing targets by a fifth.
void ease_screen_fields(ObjPlayer& p);
// Block 5: the whole HUD, in its order.
void hud_block(ObjPlayer& p);
