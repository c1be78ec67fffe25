#pragma once
// Screen and widget tests on the null renderer: one GUI frame of widgets with what it drew, the plays
// of a sound in the null audio log, and the sprites of one number or a text in a draw log.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/runtime.h"

namespace test_gui {

// The input snapshot, then `widgets` inside a GUI frame; returns the frame's draw log.
inline std::vector<eng::DrawRecord> frame(const std::function<void()>& widgets) {
  eng::Gfx& g = eng::gfx();
  eng::input().begin_frame();
  g.frame_begin();
  g.begin_gui();
  g.clear_log();
  widgets();
  std::vector<eng::DrawRecord> log = g.draw_log();
  g.frame_end();
  return log;
}

inline int plays(int snd) {
  int n = 0;
  for (const std::string& line : eng::audio().log())
    if (line.rfind("play " + std::to_string(snd) + " ", 0) == 0) ++n;
  return n;
}

inline std::vector<eng::DrawRecord> sprites(const std::vector<eng::DrawRecord>& log, int spr) {
  std::vector<eng::DrawRecord> out;
  for (const auto& r : log)
    if (r.prim == "sprite" && r.tex.index == spr) out.push_back(r);
  return out;
}

// How many draws of the log are textured from sprite `spr` (a model's parts in its skin).
inline int textured_by(const std::vector<eng::DrawRecord>& log, int spr) {
  int n = 0;
  for (const eng::DrawRecord& r : log) n += r.tex.kind == eng::Tex::Kind::Sprite && r.tex.index == spr;
  return n;
}

// What one user event 1 of `in` drew (a creature draws its model there).
inline std::vector<eng::DrawRecord> drawn_by(eng::Instance& in) {
  eng::gfx().clear_log();
  in.user_event(1);
  return eng::gfx().draw_log();
}

// Whether the log holds a text draw of exactly `text`.
inline bool has_text(const std::vector<eng::DrawRecord>& log, const std::string& text) {
  for (const auto& r : log)
    if (r.prim == "text" && r.text == text) return true;
  return false;
}

}  // namespace test_gui
