#pragma once
// The menu rooms run frame by frame on the null renderer with a scripted pointer and keys, and the
// places of the play panel's and the look screen's controls at rest (dScale 1).
#include <gtest/gtest.h>

#include <string>

#include "../engine/temp_dir.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "frontend/front_rooms.h"
#include "frontend/menu_art.h"
#include "frontend/o_menu.h"
#include "game_rooms.h"
#include "headless_game.h"

namespace menu_test {

constexpr double W = 1280, H = 720;  // the null renderer's window: dScale 1

class Menu : public test_game::HeadlessGame {
 protected:
  Menu() : HeadlessGame(5) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    eng::platform().reset();
    eng::services().reset();
    register_menu_art();
    register_front_kinds();
    register_front_rooms();
    register_level_room();  // its placements are not registered here: an empty game room
  }
  void TearDown() override {
    eng::services().reset();
    eng::platform().reset();
    HeadlessGame::TearDown();
  }

  // Enters a room now.
  static void enter(const std::string& room) {
    eng::room_goto(room);
    eng::end_frame();
  }
  static OMenu& menu() { return *static_cast<OMenu*>(eng::first(o_menu)); }
  // One frame with the pointer events fed before it.
  static void frame() {
    eng::input().begin_frame();
    eng::run_frame();
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  static void tap(double x, double y) {
    eng::input().feed_pointer_down(0, x, y);
    frame();
    eng::input().feed_pointer_up(0, x, y);
    frame();
  }
  static void key(int code) {
    eng::input().feed_key(code, true);
    frame();
    eng::input().feed_key(code, false);
    frame();
  }
  static bool saved(const std::string& name) { return eng::file_exists(eng::Root::Save, name); }

  // START on the main menu, New, START on the panel and START on the look screen, each once the
  // screen before has settled.
  static void start_new_world() {
    frames(60);
    tap(W / 2, H / 2);
    frames(60);
    tap(kTabX, kNewTabY);
    frames(10);
    tap(kGoX, kGoY);
    frames(40);
    tap(kLookGoX, kLookGoY);
  }

  // The play panel at rest: the tabs, the New tab's START, the Load rows; the look screen's START.
  static constexpr double kTabX = W / 2 - 290, kNewTabY = H / 2 - 150, kLoadTabY = H / 2 - 40;
  static constexpr double kGoX = W / 2 + 230, kGoY = H / 2 + 170;
  static constexpr double kLookGoX = W / 2 + 490, kLookGoY = H / 2 + 280;

  eng::test::ScopedRoots roots;
};


}  // namespace menu_test
