#include "items/station_standins.h"

void register_station_standins() {
  eng::register_kind<PortalStandin>(o_portal, kind_name_of(o_portal), kind_parents(o_portal));
}
