#pragma once
// A headless GUI frame for the screen widgets of the items: the null renderer at 1280 x 720, the
// inventory's and the craft dialog's art, a plain white icon for every image of each item sheet, and
// a scripted primary pointer. frame() fixes the input snapshot, runs the widgets in one GUI pass and
// returns what they drew.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "items/crafting_art.h"
#include "items/gui_art.h"
#include "items/item_ref.h"

namespace test_game {

inline constexpr double kS = 1.28;  // scr_scale of a 1280-pixel-wide screen
inline constexpr double kCx = 640, kCy = 360;

struct WidgetFrame : HeadlessGame {
  WidgetFrame() : HeadlessGame(1) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    eng::gfx().reset_state();
    register_gui_art();
    register_crafting_art();
    eng::assets_run_generators();
    for (const ItemSheet& s : kItemSheets)
      eng::sprite_add(s.sheet, "",
                      std::vector<eng::Image>(static_cast<size_t>(s.images), eng::Image(32, 32, eng::rgba(0xFFFFFF))));
    eng::audio().clear_log();
  }

  static std::vector<eng::DrawRecord> frame(const std::function<void()>& widgets) { return test_gui::frame(widgets); }
  static void down(double x, double y) { eng::input().feed_pointer_down(0, x, y); }
  static void up(double x, double y) { eng::input().feed_pointer_up(0, x, y); }

  static int plays(int snd) { return test_gui::plays(snd); }
  static std::vector<eng::DrawRecord> sprites(const std::vector<eng::DrawRecord>& log, int spr) {
    return test_gui::sprites(log, spr);
  }
  static std::vector<eng::DrawRecord> texts(const std::vector<eng::DrawRecord>& log) {
    std::vector<eng::DrawRecord> out;
    for (const auto& r : log)
      if (r.prim == "text") out.push_back(r);
    return out;
  }
  static glm::vec2 centre(const eng::DrawRecord& r) {
    return {(r.corners[0].x + r.corners[2].x) / 2, (r.corners[0].y + r.corners[2].y) / 2};
  }
  static double width(const eng::DrawRecord& r) { return r.corners[1].x - r.corners[0].x; }
};

}  // namespace test_game
