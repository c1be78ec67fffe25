#pragma once
// The pause menu, block 9 of the player's GUI pass (after the screens, before the frame-rate
// overlay). The pause key sets menuShow, settingsA and playA; each frame the menu alpha a eases
// toward menuShow and the panels s and p toward settingsA and playA by a fifth, and only while a is
// above 0.1 does the menu draw and answer: the veils (0.6a over all, the left and right halves by s
// and p), the two large tiles that give way to the panels on the first opening, Resume and Return to
// Menu on the play panel (circles of 100d at x = W - (W/4)p), the six settings controls of
// settings_widgets.h at x scaled by s, then one more easing step of s and p and the lower limits of
// the view distance and the sensitivity.
//
// Resume: sfx_click, the shared advert count (count_toward_advert), the profile's Resume keys
// (write_resume_profile: neither the tap mode nor the sky), then alarm 11 = 2, which closes the menu.
// Return to Menu: global.Survival -1, sfx_click, an advert every time, room_menu.
#include "frontend/settings_widgets.h"

struct ObjPlayer;

void pause_menu(ObjPlayer& p);
// Where the pause menu puts the settings controls at panel slide s.
SettingsPlaces pause_settings_places(double W, double H, double d, double s);
