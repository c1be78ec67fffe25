#pragma once
// The map overlay over the inventory screen, run after the screen's pop-up step: mapAlpha eases
// toward mapShow by a fifth and, above 0.1, the overlay draws a black veil at 0.9 x mapAlpha, the
// page of mapMode (0 the map, 1 the journal: journal_page.h), then the map tab, the journal tab (not
// in portal mode) and the close button. Its buttons slide and fade with mapAlpha (slide s = (1 -
// mapAlpha) x 100 pixels) and act only while mapShow is 1.
//
// The map page renders the picture once per opening (mapRender 0 and pause 1; a tab switch keeps it),
// then draws the background of the location, the picture (five times, then once additive at 0.7),
// the frame, mapAdd += 10, the markers (kind by kind, in the table of map_overlay.cpp) or the portals
// of the portal map, the legend, and the player's arrow with its pulsing glow. A world point (x, y)
// lands on map_point: the world's 4096 units span 500w round the overlay centre (W/2 - s, H/2).
//
// Portal map (portalMode 1): every o_portal is made active again, the window caption reads
// "Portals: N", and each portal but objRotate is a marker; a tap within 22w of one moves the player
// there (z + 16), sets portA 2 and portID, and closes the map as the close button does.
//
// TexDrawMapClose at (-350w, 180w): sfx_click, portalMode 0, mapShow 0 and alarm 11 = 2, which closes
// the inventory screen too two frames later; it does not count toward the advert.
#include "engine/image.h"
#include "engine/runtime.h"

struct ObjPlayer;

void map_overlay(ObjPlayer& p);
void TexDrawMapMode(ObjPlayer& p, double dx, double dy, int mode);
void TexDrawMapClose(ObjPlayer& p, double dx, double dy);
// The close button's action, as a tap on it runs it.
void close_map(ObjPlayer& p);

// The picture of the running world's columns, 512 x 512 (two pixels a column): for x and then y from
// the last column down, h = get_max_z; above level 1 a black shadow at opacity h/32 moved h pixels
// toward +y, then the top kind's colour (spr_map_colours) at 0.75 + h/128.
eng::Image render_map_picture();
// render_map_picture into p.mapSpr (replacing the last picture) and mapRender 1.
void render_map(ObjPlayer& p);

struct MapPoint {
  double x, y;
};
MapPoint map_point(const ObjPlayer& p, double wx, double wy);

// Opens the inventory with the portal map, as a portal's prompt does, for the portal `from`.
void open_portal_map(ObjPlayer& p, eng::Handle from);
