#pragma once
// A player that keeps its fields and user events but none of its start-up, step or drawing work, for
// tests that set the fields by hand.
#include "player/obj_player.h"

namespace test_support {

struct StillPlayer : ObjPlayer {
  void create() override {}
  void room_start() override {}
  void step() override {}
  void alarm(int) override {}
  void draw() override {}
  void draw_gui() override {}
  void room_end() override {}
  void game_end() override {}
};

}  // namespace test_support
