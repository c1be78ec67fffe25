#pragma once
// The rooms before the game room, registered in this order: room_load (the boot room: moves on; the
// engine's frame buffer is left alone, since the window letterboxes from it and screenshots read
// it), room_logo (logo_control: dScale, adsLoaded 0, the advert service initialised on the phones,
// then on at once), room_menu (o_menu, frontend/o_menu.h) and room_cutscene (cut_scene).
//
// cut_scene: 38 GUI passes from its creation to `level`, whatever the input. Each pass the first
// loading picture and its caption "..." fade out (a1 by 1/20), the black cover of the entry clears
// (a0 by 1/10), and a black layer with the loading screen over it fades in (lAlpha toward 1 by 1/10:
// the interstitial is asked for once in the pass it first passes 0.95, the 29th; `level` follows in
// the one it passes 0.98): picture global.lbarImg dimmed and enlarged behind itself, the tip with
// global.Tapmode + 1 taps in English or Russian (loading_help, screens/death_overlay.h, the game room's loading face shows the same), and "Generation Map".
#include <string>

// On the two phone platforms: the advert service initialised with that platform's unit.
void init_phone_adverts();

// The kinds of the rooms (the boot room's code, logo_control, o_menu, cut_scene), before the
// placeholders; then the four rooms.
void register_front_kinds();
void register_front_rooms();
