/*
 * Runs the whole program: it parses options, opens the window, renderer and audio, enters the
 * first room, repeats frames until a quit or the frame limit, then tears everything down. Each
 * frame collects live and scripted input, runs the game passes, draws, presents and reports its
 * timing to the platform. Loop holds the state of one run, and g_loop lets the modal dialog reach
 * its quit flag and recorder. Setup order matters, since seeds, directories and environment
 * settings must be in place before what depends on them starts.
 */
#include "engine/runner.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/dialog.h"
#include "engine/files.h"
#include "engine/font.h"
#include "engine/gfx_renderer.h"
#include "engine/gfx_screenshot.h"
#include "engine/gl_pin.h"
#include "engine/input.h"
#include "engine/input_script.h"
#include "engine/keycodes.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "engine/window.h"

namespace eng {

namespace {

constexpr int kGuiW = 1280, kGuiH = 720;
constexpr double kFrameUs = 1e6 / 30.0;

using Clock = std::chrono::steady_clock;

double us_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

// `opt` refers to the options inside the parser in run(), so the parser must outlive this object.
struct Loop {
  const RunOptions& opt;
  InputScript script;
  InputRecorder recorder;
  // Per frame, for --stats: the work up to the finished picture, the whole frame with the present,
  // and what the renderer handed to its back end.
  std::vector<double> work_ms, whole_ms, draw_calls, vertices;
  std::vector<std::string> unwritten_shots;  // reported at the end; the run then fails
  bool quit = false;
  bool have_window = false;

  explicit Loop(const RunOptions& o) : opt(o) {
    // Reserving ahead avoids regrowth in the middle of measured frames. The cap of 2^20 entries
    // keeps a huge --frames value from claiming memory up front; longer runs still grow as needed,
    // and an unlimited run reserves nothing.
    const size_t expected = o.frames > 0 ? static_cast<size_t>(std::min(o.frames, 1L << 20)) : 0;
    for (auto* v : {&work_ms, &whole_ms, &draw_calls, &vertices}) v->reserve(expected);
  }

  // Feeds one SDL event to the input snapshot; returns false for a quit request.
  void handle(const SDL_Event& e) {
    Input& in = input();
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key sends repeated key-down events; dropping them leaves one press per hold.
        if (e.key.repeat) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
          window_toggle_fullscreen();
          break;
        }
        int code = key_from_scancode(e.key.keysym.scancode);
        if (code > 0) in.feed_key(code, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_MOUSEMOTION: {
        // SDL also reports touches as mouse events. Those are skipped here and for the buttons,
        // because the same touch arrives through the finger events and would otherwise count
        // twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        GuiPoint p = gui_from_window(e.motion.x, e.motion.y);
        in.feed_pointer_move(0, p.x, p.y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        GuiPoint p = gui_from_window(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          in.feed_pointer_down(0, p.x, p.y);
        else
          in.feed_pointer_up(0, p.x, p.y);
        break;
      }
      case SDL_MOUSEWHEEL: in.feed_wheel(e.wheel.y); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are normalised to the window.
        GuiPoint p = gui_from_window(int(e.tfinger.x * window_width()), int(e.tfinger.y * window_height()));
        if (e.type == SDL_FINGERDOWN) in.feed_finger_down(e.tfinger.fingerId, p.x, p.y);
        if (e.type == SDL_FINGERMOTION) in.feed_finger_move(e.tfinger.fingerId, p.x, p.y);
        if (e.type == SDL_FINGERUP) in.feed_finger_up(e.tfinger.fingerId, p.x, p.y);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          platform().notify_background();
          audio_pause_all(true);
          // A key let go while another window has the focus sends no key-up here, so without this
          // it would seem held after the return.
          in.release_all();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          // Minimising and restoring can send two events each. This test lets only the first one
          // of a return end the background state and resume the audio.
          if (platform().in_background()) {
            platform().notify_foreground();
            audio_pause_all(false);
          }
        }
        break;
      default: break;
    }
  }

  void poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
  }

  void take_screenshots(long frame) {
    for (const auto& s : opt.screenshots) {
      if (s.frame != frame) continue;
      Image img = gfx().read_pixels();
      // A failed write does not stop the run: the path is kept, and run() reports it at the end
      // and returns 1.
      if (!write_png(s.path, img)) unwritten_shots.push_back(s.path);
    }
  }

  void warp_mouse() {
    auto req = input().take_warp_request();
    if (!req || opt.headless || !window_sdl()) return;
    // Convert GUI pixels back to window coordinates through the letterbox.
    const GuiPoint origin = gui_from_window(0, 0);
    const GuiPoint far = gui_from_window(window_width(), window_height());
    // The window's two corners, mapped to GUI space, give the scale to invert. If a window 1600
    // wide maps to x from -160 to 1440, sx is 1 and GUI x 0 goes to window x 160. The tiny minimum
    // prevents a division by zero.
    const double sx = window_width() / std::max(1e-9, far.x - origin.x);
    const double sy = window_height() / std::max(1e-9, far.y - origin.y);
    SDL_WarpMouseInWindow(window_sdl(), int(((*req)[0] - origin.x) * sx), int(((*req)[1] - origin.y) * sy));
  }

  void run_one(long frame) {
    const auto start = Clock::now();
    // This comes before the events are polled, so a return to the foreground found by poll() shows
    // as a pause in the next frame, while one handled in run()'s waiting loop shows in this frame.
    platform().begin_frame();
    recorder.set_frame(frame);
    poll();
    // The script follows the live events and precedes input().begin_frame(), so both sources
    // belong to the same frame when the game passes run.
    script.apply_frame(frame, input(), services());
    input().begin_frame();

    alarm_pass();
    step_pass();
    motion_pass();
    collision_pass();

    Gfx& g = gfx();
    g.frame_begin();
    g.begin_3d();
    draw_pass();
    // The GUI is drawn after the 3D scene so that it lies on top.
    g.begin_gui();
    gui_pass();
    g.frame_end();
    const GfxStats drawn = g.stats();
    take_screenshots(frame);

    // The work time stops before the present, which may wait for the display; only `whole_ms`
    // includes that wait.
    const auto work_end = Clock::now();
    if (have_window) window_present();
    // Both serials start at 0, so the title given at startup stays until the game sets a caption.
    // Outside developer mode the change is noted but the window title is left alone.
    if (platform().caption_serial() != caption_serial_) {
      caption_serial_ = platform().caption_serial();
      if (platform().developer()) window_set_caption(platform().caption());
    }
    warp_mouse();
    end_frame();
    audio_update();

    const double work_us = us_between(start, work_end);
    work_ms.push_back(work_us / 1000.0);
    whole_ms.push_back(us_between(start, Clock::now()) / 1000.0);
    draw_calls.push_back(drawn.draw_calls);
    vertices.push_back(static_cast<double>(drawn.vertices));
    if (!opt.headless) {
      const double spent = us_between(start, Clock::now());
      // Only the unused part of the frame is slept: after 12000 µs of work and present the wait is
      // 21333 µs. A frame that ran over does not sleep, and later frames are not shortened to
      // catch up.
      if (spent < kFrameUs) std::this_thread::sleep_for(std::chrono::microseconds(long(kFrameUs - spent)));
    }
    // A headless run is not paced: its frames stand for frames shown at the target rate (rounded up to
    // whole µs, so a second holds 30 of them), and the game's timing does not hang on this machine's speed.
    const double frame_us = opt.headless ? std::ceil(kFrameUs) : us_between(start, Clock::now());
    platform().record_frame(static_cast<long long>(frame_us), static_cast<long long>(work_us));
    if (services().quit_requested()) quit = true;
  }

  unsigned caption_serial_ = 0;
};

// Points at the Loop on run()'s stack and is set only while that run lasts. The dialog hook is a
// plain function and reaches the loop through it, testing for null first.
Loop* g_loop = nullptr;

// The modal dialog: redraws only itself over a copy of the last frame until it is answered.
bool run_dialog(DialogKind kind, const std::string& text) {
  Gfx& g = gfx();
  const int w = g.gui_width(), h = g.gui_height();
  const int target = g.target_create(w, h);
  g.target_copy_frame(target);
  // The sprite is made from the copied frame, so the target can be freed at once; the sprite
  // itself is needed until the dialog closes and is deleted after it.
  const int backdrop = g.target_to_sprite(target, 0, 0);
  g.target_free(target);
  // Hands over one event per call and leaves the rest queued for the next. Events that mean
  // nothing to the dialog are skipped within the same call, and an empty queue gives the default
  // event.
  auto pump = []() -> DialogEvent {
    SDL_Event e;
    DialogEvent out;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          out.type = DialogEvent::Type::Close;
          // Closing the window ends the game as well as the dialog: the main loop sees the flag
          // once the current frame is done.
          if (g_loop) g_loop->quit = true;
          return out;
        case SDL_MOUSEMOTION: {
          GuiPoint p = gui_from_window(e.motion.x, e.motion.y);
          return DialogEvent{DialogEvent::Type::PointerMove, p.x, p.y, 0};
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.button != SDL_BUTTON_LEFT) break;
          GuiPoint p = gui_from_window(e.button.x, e.button.y);
          return DialogEvent{e.type == SDL_MOUSEBUTTONDOWN ? DialogEvent::Type::PointerDown : DialogEvent::Type::PointerUp,
                             p.x, p.y, 0};
        }
        case SDL_KEYDOWN: {
          if (e.key.repeat) break;
          if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
            window_toggle_fullscreen();
            break;
          }
          return DialogEvent{DialogEvent::Type::Key, 0, 0, key_from_scancode(e.key.keysym.scancode)};
        }
        default: break;
      }
    }
    return out;
  };
  auto begin = [&g, backdrop]() {
    g.frame_begin();
    g.begin_gui();
    g.set_colour(kWhite);
    g.set_alpha(1);
    g.draw_sprite(backdrop, 0, 0, 0);
  };
  auto present = [&g]() {
    g.frame_end();
    window_present();
    // The pause keeps the dialog from using a full processor core while it waits, at the cost of
    // at most about 60 redraws a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  };
  const bool answer = dialog_run(kind, text, w, h, pump, begin, present);
  // A message has nothing to choose, so it is recorded as Ok whatever dialog_run returned.
  if (g_loop) g_loop->recorder.record_answer(kind == DialogKind::Message ? Answer::Ok : answer ? Answer::Yes : Answer::No);
  sprite_delete(backdrop);
  // The keys and pointer held when the dialog opened were released inside it.
  input().release_all();
  return answer;
}

// Median and 95th percentile of a frame statistic.
struct Spread {
  double median = 0, p95 = 0;
};

// Takes its own copy because sorting would destroy the frame order of the caller's data.
Spread spread(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  // The rank is rounded up and made zero-based: 30 values give 28.5, rank 29, index 28. A single
  // value gives index 0.
  const size_t i95 = std::min(n - 1, static_cast<size_t>(std::ceil(0.95 * double(n))) - 1);
  return {median, v[i95]};
}

}  // namespace

std::string frame_stats_line(std::vector<double> ms) {
  char buf[128];
  // The count is read before the vector is moved away on the next line.
  const size_t n = ms.size();
  const Spread s = spread(std::move(ms));
  std::snprintf(buf, sizeof buf, "frames %zu, frame ms median %.2f p95 %.2f", n, s.median, s.p95);
  return buf;
}

std::string frame_detail_line(std::vector<double> whole_ms, std::vector<double> draw_calls,
                              std::vector<double> vertices) {
  char buf[192];
  const Spread whole = spread(std::move(whole_ms)), calls = spread(std::move(draw_calls)),
               verts = spread(std::move(vertices));
  std::snprintf(buf, sizeof buf,
                "whole frame ms median %.2f p95 %.2f, draw calls median %.0f p95 %.0f, vertices median %.0f p95 %.0f",
                whole.median, whole.p95, calls.median, calls.p95, verts.median, verts.p95);
  return buf;
}

// Returns 0 on success or help, 2 for bad options, an unusable script or record file or a missing
// room, and 1 when the save directory, SDL or the renderer fails or a screenshot could not be
// written.
int run(int argc, char** argv, Game& game) {
  OptionParser parser;
  // The parser's constructor has already added the built-in options, so the game can replace one
  // by using its name, and the help lists both kinds.
  game.register_options(parser);
  if (!parser.parse(argc, argv)) {
    std::fprintf(stderr, "blockvale: %s\n", parser.error().c_str());
    return 2;
  }
  const RunOptions& opt = parser.run();
  // Help is answered only after every word has parsed, and before any directory, file or window is
  // touched.
  if (opt.help) {
    std::fputs(parser.help_text("blockvale").c_str(), stdout);
    return 0;
  }

  // Random numbers: a fixed seed makes the whole run repeatable (menus reseed from the clock otherwise).
  if (opt.seed) {
    fix_seed(*opt.seed);
  } else {
    seed_from_clock();
  }

  Platform& pf = platform();
  pf.init_language(opt.lang);
  // The --date handler has already checked this text with parse_date, so the result is not tested
  // here.
  if (!opt.date.empty()) pf.set_fake_date(opt.date);
  pf.set_developer(opt.developer);
  pf.set_window_size(kGuiW, kGuiH);

  const std::string save = opt.save_dir.empty() ? default_save_root() : opt.save_dir;
  if (!set_save_root(save)) {
    std::fprintf(stderr, "blockvale: cannot use save directory %s\n", save.c_str());
    return 1;
  }
  set_data_root(opt.data_dir.empty() ? find_data_root(executable_dir()) : opt.data_dir);

  Loop loop(opt);
  g_loop = &loop;
  if (!opt.input_file.empty()) {
    if (!loop.script.load_file(opt.input_file)) {
      std::fprintf(stderr, "blockvale: cannot read input script %s\n", opt.input_file.c_str());
      return 2;
    }
    // Only an unreadable file stops the run; errors found inside the script are printed and the
    // run goes on.
    if (!loop.script.errors().empty()) std::fputs(loop.script.error_report().c_str(), stderr);
  }

  if (!opt.record_file.empty()) {
    if (!loop.recorder.open(opt.record_file)) {
      std::fprintf(stderr, "blockvale: cannot write %s\n", opt.record_file.c_str());
      return 2;
    }
    input().set_listener(&loop.recorder);
  }

  if (opt.headless) {
    // SDL picks its video driver in SDL_Init, so the hint must come first. The environment
    // variable must likewise be set before audio starts; the final 0 keeps a value that the user
    // has already set.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    setenv("ALSOFT_DRIVERS", "null", 0);
  }
  // The click that gives the window focus is also delivered as a normal click instead of being
  // swallowed.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "blockvale: SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  std::string gl_error;
  // The renderer is tried only if the window opened. An empty gl_error below therefore usually
  // means that the window failed, and SDL's own message is shown instead.
  if (window_open(kGuiW, kGuiH, opt.headless) && gfx_use_gl(kGuiW, kGuiH, &gl_error)) {
    loop.have_window = true;
    pin_gl_driver_libraries();
    if (opt.stats) {
      // Which renderer the frame times belong to; the software renderer's speed depends on its threads.
      const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
      std::string line = std::string("blockvale: renderer ") + (name ? name : "unknown");
      if (name && std::strstr(name, "llvmpipe")) {
        const char* env = std::getenv("LP_NUM_THREADS");
        const unsigned threads = env && *env ? unsigned(std::atoi(env)) : std::min(16u, std::thread::hardware_concurrency());
        line += ", " + std::to_string(threads) + " threads";
      }
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  } else {
    std::fprintf(stderr, "blockvale: no OpenGL 3.3 context (%s)\n", gl_error.empty() ? SDL_GetError() : gl_error.c_str());
    // A window run cannot go on without a picture. A headless run still can, with have_window left
    // false so that nothing is presented.
    if (!opt.headless) {
      SDL_Quit();
      return 1;
    }
    std::fprintf(stderr, "blockvale: running with the null renderer; screenshots will be empty\n");
    gfx_use_null(kGuiW, kGuiH);
  }
  gfx().begin_room(kGuiW, kGuiH);
  window_set_caption("Blockvale");
  audio_init(opt.headless);
  font0();  // stops with a message when the font is missing

  // Dialogs are answered by the script first; a window run asks the player.
  services().set_system_backends(!opt.headless);
  if (!opt.headless) services().set_dialog_hook(run_dialog);

  game.setup(opt);
  assets_run_generators();
  assets_install_runtime_hooks();
  on_room_change([] { input().vkey_clear(); });

  int code = 0;
  // The names are read after game.setup() so that rooms registered there are included in the check
  // and in the error message.
  const std::vector<std::string> rooms = room_names();
  const std::string start = game.start_room(opt);
  if (!start.empty() && std::find(rooms.begin(), rooms.end(), start) == rooms.end()) {
    std::string known;
    for (const std::string& r : rooms) known += (known.empty() ? "" : ", ") + r;
    std::fprintf(stderr, "blockvale: no room %s (rooms: %s)\n", message_quote(start).c_str(), known.c_str());
    code = 2;
  } else if (!(start.empty() ? room_goto_next() : room_goto(start))) {
    std::fprintf(stderr, "blockvale: no room to start in\n");
    code = 2;
  } else {
    // The same call closes every frame in run_one, so a room change asked for during play takes
    // effect between frames, and frame 0 already runs inside the start room.
    end_frame();  // enters the first room
    // With --frames 0 the first room is entered and the game ended without a single frame; a
    // negative count sets no limit.
    for (long frame = 0; !loop.quit && (opt.frames < 0 || frame < opt.frames); ++frame) {
      // No frames run in the background and the frame number stands still. Waiting up to 100 ms
      // for an event avoids a busy loop, and since run_one takes its own start time, the time away
      // is not counted in any frame. A headless run never waits.
      while (pf.in_background() && !loop.quit && !opt.headless) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100)) loop.handle(e);
      }
      // A quit can arrive during the wait above; without this test one more frame would run.
      if (loop.quit) break;
      loop.run_one(frame);
    }
    eng::game_end();
    if (opt.stats) {
      std::printf("%s\n", frame_stats_line(loop.work_ms).c_str());
      std::printf("%s\n", frame_detail_line(loop.whole_ms, loop.draw_calls, loop.vertices).c_str());
    }
  }

  g_loop = nullptr;
  // The listener is a member of `loop`, which dies when this function returns, so it is detached
  // before the recorder is closed.
  input().set_listener(nullptr);
  loop.recorder.close();
  // The runtime is reset while audio and window are still open; SDL goes last because the window
  // belongs to it.
  reset_runtime();
  audio_shutdown();
  window_close();
  SDL_Quit();
  for (const std::string& path : loop.unwritten_shots)
    std::fprintf(stderr, "blockvale: could not write screenshot %s\n", path.c_str());
  // A failed screenshot turns a successful run into a failure but does not hide an earlier error
  // code.
  return code == 0 && !loop.unwritten_shots.empty() ? 1 : code;
}

}  // namespace eng
