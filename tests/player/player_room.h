#pragma once
// The game room `level` over empty roots with a Flat new world without trees or animals, for tests
// that drive the player frame by frame. enter() starts the room; steps(n) runs n frames of input,
// alarms, steps, motion and GUI, with the draw pass too when `with_draw` is set (the world pass marks
// a player dead there); tap() presses and releases the pointer over two frames; close_journal() closes
// the journal a new world opens.
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/temp_dir.h"
#include "game_rooms.h"
#include "global.h"
#include "headless_game.h"
#include "player/obj_player.h"
#include "screens/map_overlay.h"

namespace test_game {

class PlayerRoom : public HeadlessGame {
 protected:
  PlayerRoom() : HeadlessGame(3) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    eng::gfx().set_log_enabled(false);
    register_level_kinds();
    register_placeholder_kinds();
    register_level_room();
    eng::register_room("elsewhere", {});
    LevelOptions o;
    o.world_type = 2;
    o.trees = 0;
    apply_level_options(o);
    global.winiAnimals[0] = 0;
  }
  void enter() {
    ASSERT_TRUE(eng::room_goto("level"));
    eng::end_frame();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      eng::input().begin_frame();
      eng::alarm_pass();
      eng::step_pass();
      eng::motion_pass();
      if (with_draw) eng::draw_pass();
      eng::gui_pass();
      eng::end_frame();
    }
  }
  // A press in one frame and its release in the next.
  void tap(double x, double y) {
    eng::input().feed_pointer_down(0, x, y);
    steps(1);
    eng::input().feed_pointer_up(0, x, y);
    steps(1);
  }
  void close_journal() {
    steps(6);
    close_map(player());
    steps(3);
  }
  static ObjPlayer& player() { return *eng::get<ObjPlayer>(eng::first(obj_player)->id()); }

  eng::test::ScopedRoots roots;
  bool with_draw = false;
};

}  // namespace test_game
