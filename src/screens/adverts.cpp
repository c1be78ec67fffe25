/*
 * Uses global.adsLoaded as a latch, so a run of steps with the status "Not Ready" makes one load
 * request instead of many.
 */
#include "screens/adverts.h"

#include "engine/platform.h"
#include "engine/services.h"
#include "global.h"

void preload_advert() {
  const eng::Platform& pf = eng::platform();
  if (pf.is_desktop()) return;
  if (pf.system_paused()) {
    global.adsLoaded = 0;
  } else if (eng::services().ad_status() == "Not Ready") {
    if (global.adsLoaded == 0) eng::services().ad_request_load();
    global.adsLoaded = 1;
  } else {
    global.adsLoaded = 0;
  }
}
