/*
 * Holds the machine state that the game reads, fed by the runner's reports and by setters that can
 * replace measured values. Background, foreground and begin_frame form a small latch: a return
 * from the background is noted at once but shows as a pause only from the next begin_frame, for
 * one frame. Timing and clock fakes sit beside the real sources and win over them until cleared.
 */
#include "engine/platform.h"

#include <cctype>
#include <cstdlib>
#include <ctime>

#include "engine/options.h"

namespace eng {

Platform& platform() {
  static Platform p;
  return p;
}

std::string language_from_locale(const std::string& locale) {
  if (locale.size() < 2 || !std::isalpha(static_cast<unsigned char>(locale[0])) ||
      !std::isalpha(static_cast<unsigned char>(locale[1])))
    return "en";
  // "C", "POSIX" and the like are not languages: a third letter means it is no two-letter code.
  if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) return "en";
  std::string lang(2, ' ');
  for (int i = 0; i < 2; ++i) lang[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
  return lang;
}

void Platform::init_language(const std::string& cli) {
  if (!cli.empty()) {
    set_language(cli);
    return;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty variable counts as unset and the next one is tried. The first non-empty one
    // decides, so LC_ALL=C gives "en" even when LANG names another language.
    const char* v = std::getenv(var);
    if (v && *v) {
      set_language(v);
      return;
    }
  }
  language_ = "en";
}

void Platform::notify_foreground() {
  // Only a return that follows notify_background counts; a lone focus gain causes no pause.
  if (in_background_) returned_ = true;
  in_background_ = false;
}

void Platform::begin_frame() {
  paused_ = returned_;
  returned_ = false;
}

void Platform::record_frame(long long frame_us, long long work_us) {
  if (frame_us < 0) frame_us = 0;
  if (!fake_frame_us_) frame_us_ = frame_us;
  if (!fake_fps_real_) fps_real_ = 1e6 / static_cast<double>(work_us > 0 ? work_us : 1);
  ++frames_this_second_;
  us_this_second_ += frame_us;
  // Frames of 30000 µs reach the limit at the 34th, with 1020000 µs: fps_ becomes 34 and the spare
  // 20000 µs count toward the next second. The counters run on under a fake, which only blocks the
  // store.
  if (us_this_second_ >= 1000000) {
    if (!fake_fps_) fps_ = frames_this_second_;
    frames_this_second_ = 0;
    us_this_second_ %= 1000000;
  }
}

void Platform::set_frame_us(long long us) {
  frame_us_ = us;
  fake_frame_us_ = true;
}

void Platform::set_fps(int fps) {
  fps_ = fps;
  fake_fps_ = true;
}

void Platform::set_fps_real(double fps) {
  fps_real_ = fps;
  fake_fps_real_ = true;
}

// Only the flags are dropped; the faked numbers stay readable until record_frame next replaces
// them.
void Platform::clear_timing_fakes() { fake_frame_us_ = fake_fps_ = fake_fps_real_ = false; }

void Platform::set_window_size(int w, int h) {
  if (w > 0) width_ = w;
  if (h > 0) height_ = h;
}

LocalTime Platform::local_time() const {
  LocalTime t;
  // The clock is needed unless both halves are faked. If the conversion fails, the LocalTime
  // defaults remain.
  if (!fake_date_ || !fake_time_) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (localtime_r(&now, &tm)) {
      t.year = tm.tm_year + 1900;
      t.month = tm.tm_mon + 1;
      t.day = tm.tm_mday;
      t.hour = tm.tm_hour;
      t.minute = tm.tm_min;
      t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as :59
    }
  }
  if (fake_date_) {
    t.year = fake_date_->year;
    t.month = fake_date_->month;
    t.day = fake_date_->day;
  }
  if (fake_time_) {
    t.hour = fake_time_->hour;
    t.minute = fake_time_->minute;
    t.second = fake_time_->second;
  }
  return t;
}

void Platform::set_fake_date(int year, int month, int day) { fake_date_ = Date{year, month, day}; }
void Platform::set_fake_time(int hour, int minute, int second) { fake_time_ = Time{hour, minute, second}; }

bool Platform::set_fake_date(const std::string& yyyy_mm_dd) {
  int y = 0, m = 0, d = 0;
  if (!parse_date(yyyy_mm_dd, y, m, d)) return false;
  set_fake_date(y, m, d);
  return true;
}

void Platform::clear_fake_clock() {
  fake_date_.reset();
  fake_time_.reset();
}

void Platform::set_caption(const std::string& text) {
  // Setting the same text again leaves the serial alone, so a game may set its caption every frame
  // without causing window updates.
  if (type_ != PlatformType::Desktop || text == caption_) return;
  caption_ = text;
  ++caption_serial_;
}

void Platform::reset() { *this = Platform{}; }

}  // namespace eng
