#pragma once
// The stations and portals stand in the world without behaviour for now; the portal already carries
// its number `n` (0, 1 or 2, from its marker block), which its travel screen will read, and its
// texture `tx`, one of the four animated portal sprites, drawn at random when it is made (its
// image_index is the frame the HUD's arrival flash shows).
#include "kinds.h"
#include "screens/screen_art.h"
#include "world/world_load.h"

struct PortalStandin : PlaceholderObject, MarkerObject {
  int n = 0;
  int tx = kSprPortalFirst;
  void create() override;
  void set_marker_number(int v) override { n = v; }
};

// Registers o_portal; the benches stay plain placeholders.
void register_station_standins();
