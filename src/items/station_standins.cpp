/*
 * Gives each new portal a randomly drawn sprite and registers the portal kind with the engine.
 */
#include "items/station_standins.h"

#include "engine/random.h"

void PortalStandin::create() {
  PlaceholderObject::create();
  tx = kSprPortalFirst + static_cast<int>(eng::irandom(kPortalTextures - 1));
}

void register_station_standins() {
  eng::register_kind<PortalStandin>(o_portal, kind_name_of(o_portal), kind_parents(o_portal));
}
