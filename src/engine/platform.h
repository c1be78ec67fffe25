#pragma once
// What the game may ask about the machine it runs on: platform type, language, system pause,
// frame timing, window size, local date and time, window caption and developer mode.
//
// The runner keeps these up to date; tests set them directly (every setter is also a fake).
#include <optional>
#include <string>

namespace eng {

enum class PlatformType { Desktop, PhoneA, PhoneB };

struct LocalTime {
  int year = 2000, month = 1, day = 1;  // four-digit year, month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
};

// Lowercase two-letter language of a locale string such as "ru_RU.UTF-8"; "en" for an empty,
// "C" or "POSIX" locale or anything that does not start with two letters.
std::string language_from_locale(const std::string& locale);

class Platform {
 public:
  PlatformType type() const { return type_; }
  void set_type(PlatformType t) { type_ = t; }
  bool is_desktop() const { return type_ == PlatformType::Desktop; }

  // Lowercase two letters, e.g. "en", "ru".
  const std::string& language() const { return language_; }
  void set_language(const std::string& lang) { language_ = language_from_locale(lang); }
  // From the command line when given (`cli` non-empty), else from LC_ALL, LC_MESSAGES, LANG.
  void init_language(const std::string& cli);

  // ---- system pause ----
  // The runner reports the app going to and coming back from the background (or focus lost and
  // regained); system_paused() reads true in the first frame after the return.
  void notify_background() { in_background_ = true; }
  void notify_foreground();
  bool in_background() const { return in_background_; }
  bool system_paused() const { return paused_; }
  void set_system_paused(bool p) { paused_ = p; }

  // Called by the runner at the start of each frame, before the game reads anything.
  void begin_frame();

  // ---- frame timing ----
  // The runner reports each frame: µs since the previous frame start (time away excluded) and
  // µs of the frame's own work (start to end of submission, no pacing wait).
  void record_frame(long long frame_us, long long work_us);
  long long frame_us() const { return frame_us_; }
  // Whole frames shown in the last full second.
  int fps() const { return fps_; }
  // 10^6 / µs of the last frame's own work.
  double fps_real() const { return fps_real_; }
  // Fakes: a value set here sticks until clear_timing_fakes(), whatever record_frame() reports.
  void set_frame_us(long long us);
  void set_fps(int fps);
  void set_fps_real(double fps);
  void clear_timing_fakes();

  // ---- window ----
  int window_width() const { return width_; }
  int window_height() const { return height_; }
  void set_window_size(int w, int h);

  // ---- local date and time ----
  LocalTime local_time() const;
  // A fake date keeps the real time of day unless a fake time is set too.
  void set_fake_date(int year, int month, int day);
  void set_fake_time(int hour, int minute, int second);
  // "YYYY-MM-DD"; false (and nothing changed) when malformed.
  bool set_fake_date(const std::string& yyyy_mm_dd);
  void clear_fake_clock();

  // ---- window caption (desktop only; ignored on phones) ----
  void set_caption(const std::string& text);
  const std::string& caption() const { return caption_; }
  // Grows at each change, so the runner pushes the caption to the window only when it changed.
  unsigned caption_serial() const { return caption_serial_; }

  bool developer() const { return developer_; }
  void set_developer(bool on) { developer_ = on; }

  // Back to the start state (desktop, "en", 1280 x 720, no fakes).
  void reset();

 private:
  struct Date {
    int year, month, day;
  };
  struct Time {
    int hour, minute, second;
  };

  PlatformType type_ = PlatformType::Desktop;
  std::string language_ = "en";
  bool in_background_ = false;
  bool returned_ = false;
  bool paused_ = false;

  long long frame_us_ = 33333;
  int fps_ = 30;  // the target rate until a full second has been measured
  double fps_real_ = 30;
  int frames_this_second_ = 0;
  long long us_this_second_ = 0;
  bool fake_frame_us_ = false, fake_fps_ = false, fake_fps_real_ = false;

  int width_ = 1280, height_ = 720;

  std::optional<Date> fake_date_;
  std::optional<Time> fake_time_;

  std::string caption_;
  unsigned caption_serial_ = 0;
  bool developer_ = false;
};

// The shared platform state.
Platform& platform();

}  // namespace eng
