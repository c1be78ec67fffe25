/*
 * Runs the advert preload against scripted advert states, platform types and system pauses,
 * counting the load requests that reach the services and the flag kept in global between calls.
 */
#include "screens/adverts.h"

#include <gtest/gtest.h>

#include "engine/platform.h"
#include "engine/services.h"
#include "global.h"

namespace {

class AdvertPreload : public ::testing::Test {
 protected:
  void TearDown() override {
    eng::platform().set_type(eng::PlatformType::Desktop);
    eng::platform().set_system_paused(false);
    eng::services().reset();
    global.reset();
  }
  static size_t loads() { return eng::services().calls_of("ad_request_load").size(); }
};

TEST_F(AdvertPreload, APhoneAsksOnceWhileNotReadyAndTheDesktopNever) {
  eng::services().reset();
  global.reset();
  struct Step {
    const char* status;
    bool system_paused;
    size_t loads;  // asked for so far
    int flag;      // global.adsLoaded after the step
  };
  // The rows run in order on one shared state: the second "Not Ready" asks for nothing because the
  // flag is still 1, and "Ready" or a system pause sets it back to 0.
  const Step steps[] = {
      {"Not Ready", false, 1, 1}, {"Not Ready", false, 1, 1},  // asked once
      {"Ready", false, 1, 0},     {"Not Ready", false, 2, 1},  // loaded, shown: asked again
      {"Not Ready", true, 2, 0},  {"Not Ready", false, 3, 1},  // the system pause forgets the ask
  };
  eng::platform().set_type(eng::PlatformType::PhoneA);
  for (const Step& s : steps) {
    eng::services().script_ad_status(s.status);
    eng::platform().set_system_paused(s.system_paused);
    preload_advert();
    EXPECT_EQ(loads(), s.loads) << s.status << " " << s.system_paused;
    EXPECT_EQ(global.adsLoaded, s.flag);
  }
  // The flag is cleared first, so only the platform type can hold the request back; the total
  // stays at the phone's 3.
  eng::platform().set_type(eng::PlatformType::Desktop);
  global.adsLoaded = 0;
  eng::services().script_ad_status("Not Ready");
  preload_advert();
  EXPECT_EQ(loads(), 3u);
  EXPECT_EQ(global.adsLoaded, 0);
}

}  // namespace
