#pragma once
// The map overlay over the inventory screen, run after the screen's pop-up step: mapAlpha eases
// toward mapShow by a fifth and, above 0.1, the overlay draws a black backdrop at 0.9 x mapAlpha,
// its page (mapMode 1 the journal pages infoM; 0 the map, for now its title) and the close button.
// Its buttons slide and fade with mapAlpha and act only while mapShow is 1.
//
// TexDrawMapClose at (-350w, 180w): sfx_click, portalMode 0, mapShow 0 and alarm 11 = 2, which closes
// the inventory screen too two frames later; it does not count toward the advert.
struct ObjPlayer;

void map_overlay(ObjPlayer& p);
void TexDrawMapClose(ObjPlayer& p, double dx, double dy);
// The close button's action, as a tap on it runs it.
void close_map(ObjPlayer& p);
