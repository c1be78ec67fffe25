/*
 * Checks the object through which a game reads its surroundings: language, clock, pause state,
 * frame timing, window caption and size. Tests feed it what a runner would report, such as
 * finished frames or focus changes, or put fake values over the real ones, and then read the
 * result back. Fakes hold until they are cleared, and rejected input leaves the earlier value
 * standing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "engine/platform.h"

namespace {

using eng::Platform;

TEST(Platform, LanguageFromLocale) {
  // The part before the underscore is lowercased, so ru_RU.UTF-8 and RU both give ru. The neutral
  // locales C and POSIX and an empty name fall back to en, while de passes through although it is
  // not one of the others.
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "ru"}, {"RU", "ru"}, {"en_US", "en"}, {"de", "de"},
      {"C", "en"},           {"POSIX", "en"}, {"C.UTF-8", "en"}, {"", "en"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(eng::language_from_locale(in), out) << in;
  Platform p;
  p.init_language("ru");
  EXPECT_EQ(p.language(), "ru");
}

TEST(Platform, FakeDateKeepsRealTimeOfDayUnlessTimeSet) {
  Platform p;
  const eng::LocalTime real = p.local_time();
  EXPECT_GE(real.year, 2020);
  ASSERT_TRUE(p.set_fake_date("2024-02-29"));
  const eng::LocalTime t = p.local_time();
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_LE(std::abs((t.hour * 60 + t.minute) - (real.hour * 60 + real.minute)), 1);  // allow a tick past a minute
  p.set_fake_time(7, 5, 9);
  const eng::LocalTime u = p.local_time();
  EXPECT_EQ(u.hour, 7);
  EXPECT_EQ(u.minute, 5);
  EXPECT_EQ(u.second, 9);
  EXPECT_EQ(u.day, 29);
  // A refused date does not disturb the fake already set, so the year stays 2024 until the clock
  // is cleared.
  EXPECT_FALSE(p.set_fake_date("2023-02-29"));
  EXPECT_EQ(p.local_time().year, 2024);
  p.clear_fake_clock();
  EXPECT_EQ(p.local_time().year, real.year);
}

TEST(Platform, SystemPauseReadsTrueOnlyInFirstFrameAfterReturn) {
  Platform p;
  p.begin_frame();
  EXPECT_FALSE(p.system_paused());
  // Leaving and returning are only noted here; the next begin_frame turns them into a pause that
  // reads true, and the one after that clears it.
  p.notify_background();
  p.notify_foreground();
  p.begin_frame();
  EXPECT_TRUE(p.system_paused());
  p.begin_frame();
  EXPECT_FALSE(p.system_paused());
  p.notify_foreground();  // focus regained without having left: no pause
  p.begin_frame();
  EXPECT_FALSE(p.system_paused());
}

TEST(Platform, FrameRates) {
  Platform p;
  // Thirty frames of 33334 us make 1,000,020 us, just over the second needed for a count; at 33333
  // they would fall 10 us short. The second argument is the time spent working, and 5000 us of it
  // gives the 200 of fps_real.
  for (int i = 0; i < 30; ++i) p.record_frame(33334, 5000);
  EXPECT_EQ(p.fps(), 30);
  EXPECT_EQ(p.frame_us(), 33334);
  EXPECT_DOUBLE_EQ(p.fps_real(), 200.0);
  // A slow second: 10 frames of 100 ms.
  for (int i = 0; i < 10; ++i) p.record_frame(100000, 90000);
  EXPECT_EQ(p.fps(), 10);
  // Fakes stick over what the runner reports.
  p.set_frame_us(16667);
  p.set_fps(60);
  p.record_frame(33333, 1000);
  // Together with the call above this covers about 1.37 seconds, long enough for a measured rate
  // to replace the fake 60 if fakes did not take priority.
  for (int i = 0; i < 40; ++i) p.record_frame(33333, 1000);
  EXPECT_EQ(p.frame_us(), 16667);
  EXPECT_EQ(p.fps(), 60);
  p.clear_timing_fakes();
  p.record_frame(33333, 1000);
  EXPECT_EQ(p.frame_us(), 33333);
}

TEST(Platform, CaptionOnlyOnDesktopAndWindowSize) {
  Platform p;
  p.set_caption("X: 1 Y: 2 Z: 3");
  // The serial stays put when the same text is set again, so a reader can compare serials to see
  // whether the caption changed.
  const unsigned serial = p.caption_serial();
  p.set_caption("X: 1 Y: 2 Z: 3");
  EXPECT_EQ(p.caption_serial(), serial);
  p.set_type(eng::PlatformType::PhoneA);
  p.set_caption("Portals: 2");
  EXPECT_EQ(p.caption(), "X: 1 Y: 2 Z: 3");
  EXPECT_EQ(p.window_width(), 1280);
  // Width and height are judged separately: 800 is taken while the zero height leaves 720.
  p.set_window_size(800, 0);  // a bad height is ignored
  EXPECT_EQ(p.window_width(), 800);
  EXPECT_EQ(p.window_height(), 720);
  p.reset();
  EXPECT_TRUE(p.is_desktop());
  EXPECT_EQ(p.caption(), "");
}

}  // namespace
