/*
 * Runs the world clock one step at a time and checks the time, day count and light colour it
 * leaves. Each step eases global.dayspeed toward its target, or pins it while the fast flag is
 * set, and moves global.Time by 98 times that rate. The DayLight carries the base colour and phase
 * from one step to the next, so the order of calls matters, and phases run 1, 2, 3, 4 and back to
 * 1.
 */
#include "world/day_clock.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input.h"
#include "engine/keycodes.h"
#include "engine/platform.h"
#include "global.h"

namespace {

class DayClock : public ::testing::Test {
 protected:
  void SetUp() override {
    global.reset();
    clock_reset(light);
  }
  // The input and platform objects outlive a test, so a held L or developer mode would leak into
  // the next one.
  void TearDown() override {
    global.reset();
    eng::input().reset();
    eng::platform().set_developer(false);
  }
  DayLight light;
};

TEST_F(DayClock, FirstStepGivesFullDayLight) {
  EXPECT_EQ(global.Time, 1920);
  EXPECT_DOUBLE_EQ(global.dayspeed, 0.00001);
  clock_step(light, false, false);
  // The rate eases before the time moves: 0.00001 becomes 0.000159, so this step adds 0.015582.
  const double ds = 0.00001 + (0.0015 - 0.00001) / 10;
  EXPECT_DOUBLE_EQ(global.dayspeed, ds);
  EXPECT_DOUBLE_EQ(global.Time, 1920 + 98 * ds);
  EXPECT_EQ(light.r, 255);
  EXPECT_EQ(light.g, 255);
  EXPECT_NEAR(light.b, 242.2, 0.01);
  EXPECT_EQ(light.dayCycle, 1);
}

TEST_F(DayClock, RateFollowsKeyAndEasesBackAfterSleep) {
  // Holding L runs the clock at 0.5: 49 units of time a step.
  clock_step(light, true, false);
  EXPECT_DOUBLE_EQ(global.dayspeed, 0.5);
  EXPECT_DOUBLE_EQ(global.Time, 1920 + 49);

  // A bed's 1.5 eases back a tenth of the way each step, toward 0.0015.
  global.dayspeed = 1.5;
  clock_step(light, false, false);
  EXPECT_DOUBLE_EQ(global.dayspeed, 1.5 + (0.0015 - 1.5) / 10);
  // The gap to 0.0015 shrinks by 0.9 a step, so 300 steps leave far less than the tolerance.
  for (int i = 0; i < 300; ++i) clock_step(light, false, false);
  EXPECT_NEAR(global.dayspeed, 0.0015, 1e-9);
}

TEST_F(DayClock, CrossingTheDayCountsOneMoreDay) {
  global.Day = 3;
  global.Time = 3840.5;
  clock_step(light, false, false);
  EXPECT_EQ(global.Day, 4);
  // The half unit past 3840 is dropped, not carried over; the new day starts at 0 plus this step's
  // move.
  EXPECT_DOUBLE_EQ(global.Time, 98 * global.dayspeed);
  // Exactly 3840 is not yet above the day's length.
  global.Time = 3840;
  clock_step(light, false, false);
  EXPECT_EQ(global.Day, 4);
}

TEST_F(DayClock, EndingPhaseHandsOverInTheSameStepButDawnWaits) {
  global.dayspeed = 0.0015;
  const double ds = 0.0015;
  // Day ends: dusk's block runs in the same step, so the time moves twice.
  light.rC = 183 + ds / 2;
  global.Time = 100;
  clock_step(light, false, false);
  EXPECT_EQ(light.dayCycle, 2);
  EXPECT_NEAR(global.Time, 100 + 2 * 98 * ds, 1e-9);
  // Day's own step takes ds, landing at 183 - ds / 2 and ending the phase; dusk then takes 17.6 *
  // ds.
  EXPECT_NEAR(light.rC, 183 + ds / 2 - ds - 17.6 * ds, 1e-9);

  // Dawn ends: the base colour starts again and day's block waits for the next step.
  light.dayCycle = 4;
  light.rC = 191 - ds / 2;
  global.Time = 100;
  clock_step(light, false, false);
  EXPECT_EQ(light.dayCycle, 1);
  EXPECT_EQ(light.rC, 192);
  EXPECT_EQ(light.gC, 191);
  EXPECT_EQ(light.bC, 173);
  EXPECT_NEAR(global.Time, 100 + 98 * ds, 1e-9);
}

TEST_F(DayClock, OneLightCycleReachesTheDarkestAndComesBack) {
  double darkest_r = 255, darkest_g = 255, darkest_b = 255;
  int phases_seen = 0, last = 1;
  double time_run = 0;
  long steps = 0;
  while (steps < 40000) {
    const double before = global.Time;
    clock_step(light, false, false);
    // A step that wraps leaves a smaller time, so one day's length is added back.
    time_run += global.Time >= before ? global.Time - before : global.Time + 3840 - before;
    ++steps;
    // Green and blue are sampled where red is lowest, not at their own minima.
    if (light.r < darkest_r) darkest_r = light.r, darkest_g = light.g, darkest_b = light.b;
    if (light.dayCycle != last) {
      ++phases_seen;
      last = light.dayCycle;
      if (last == 1) break;
    }
  }
  EXPECT_EQ(phases_seen, 4);
  EXPECT_NEAR(darkest_r, 2, 0.1);
  EXPECT_NEAR(darkest_g, 45.4, 0.5);
  EXPECT_NEAR(darkest_b, 94.1, 0.5);
  EXPECT_NEAR(time_run, 3870, 15);
  // At the settled rate a step adds 0.147, and 3870 / 0.147 is about 26330.
  EXPECT_NEAR(steps, 26340, 150);

  // The night setting is the darkest point of that cycle.
  DayLight night;
  set_light_night(night, false);
  EXPECT_EQ(night.dayCycle, 3);
  EXPECT_NEAR(night.r, darkest_r, 0.05);
  EXPECT_NEAR(night.g, darkest_g, 0.1);
  EXPECT_NEAR(night.b, darkest_b, 0.1);
}

TEST_F(DayClock, HellArenaLightIsFixedAndDuskNeverEnds) {
  light.dayCycle = 2;
  global.dayspeed = 0.0015;
  for (int i = 0; i < 20000; ++i) clock_step(light, false, true);
  EXPECT_EQ(light.dayCycle, 2);
  EXPECT_EQ(light.r, 252);
  EXPECT_EQ(light.g, 112);
  EXPECT_EQ(light.b, 8);
}

TEST_F(DayClock, FastKeyOnlyWithDeveloperKeys) {
  eng::input().feed_key(eng::key::letter('L'), true);
  eng::input().begin_frame();
  EXPECT_FALSE(clock_fast_key_held());
  eng::platform().set_developer(true);
  EXPECT_TRUE(clock_fast_key_held());
}

}  // namespace
