// The GUI pass in the game room: its order and gates (showGUI), the pause easing, the death that
// leaves through room_menu back into `level`, the pause menu's Resume and the --mode option.
#include "screens/gui_pass.h"

#include <gtest/gtest.h>

#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/options.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "engine/temp_dir.h"
#include "game_rooms.h"
#include "global.h"
#include "headless_game.h"
#include "player/player_room.h"
#include "player/obj_player.h"
#include "screens/screen_frame.h"
#include "screens/water_tint.h"

namespace {

TEST(GuiPassHelpers, ScreenEasingAndTheFallOutOfHeaven) {
  global.reset();
  ObjPlayer p;
  p.max_rangeMAX = 500;
  ease_screen_fields(p);
  // One step covers a fifth of the gap: 100 + 400 / 5 = 180, and 1000 - 600 / 5 = 880. After 80
  // paused steps only 0.8^80 of the gap is left, far below the tolerance.
  EXPECT_DOUBLE_EQ(p.max_range, 180);
  EXPECT_DOUBLE_EQ(p.deactW, 1000 - 600.0 / 5);
  p.pause = 1;
  for (int i = 0; i < 80; ++i) ease_screen_fields(p);
  EXPECT_NEAR(p.max_range, 100, 1e-3);
  EXPECT_NEAR(p.deactW, 100, 1e-3);
  EXPECT_NEAR(p.pauseA, 1, 1e-6);

  p.z = 20;
  p.zspeed = 7;
  heaven_fall(p);  // the Forest: nothing
  EXPECT_EQ(p.z, 20);
  // The same height of 20 is used in both worlds, so the location alone decides. The fall speed is
  // cleared with the move to 600.
  global.winiLoc[0] = 2;
  heaven_fall(p);
  EXPECT_EQ(p.z, 600);
  EXPECT_EQ(p.zspeed, 0);
  global.reset();
}

// The game room of a survival world.
class GuiRoom : public test_game::PlayerRoom {
 protected:
  // The options must be applied before enter() builds the room from them. with_draw makes steps()
  // run the GUI as well, and the service calls are cleared so that later advert counts start at
  // zero.
  void SetUp() override {
    PlayerRoom::SetUp();
    LevelOptions o;
    o.world_type = 2;
    o.trees = 0;
    o.mode = 1;
    apply_level_options(o);
    global.winiAnimals[0] = 0;
    with_draw = true;
    eng::services().clear_calls();
    enter();
  }
};

TEST_F(GuiRoom, ModeOptionMakesTheRoomSurvival) {
  EXPECT_EQ(global.Survival, 1);
  eng::OptionParser parser;
  register_level_options(parser);
  EXPECT_TRUE(parser.parse({"--mode", "creative"}));
  EXPECT_EQ(level_options().mode, 0);
  EXPECT_FALSE(parser.parse({"--mode", "hard"}));
  // The options are shared by the whole program, so the parsed mode is put back to its default for
  // the tests that follow.
  level_options() = {};
}

TEST_F(GuiRoom, WithoutTheGuiNothingDrainsAndDeathNeverLeaves) {
  close_journal();
  ObjPlayer& p = player();
  p.showGUI = 0;
  global.Hunger = 50;
  // Health is already 0, yet with showGUI off the overlay that would lead out of the room does not
  // run, however many steps pass.
  global.Health = 0;
  steps(200);
  EXPECT_EQ(global.Hunger, 50);
  EXPECT_EQ(eng::current_room(), "level");
  EXPECT_TRUE(eng::services().calls_of("ad_show").empty());
}

TEST_F(GuiRoom, DeathLeavesOnceForTheMenuRoomWithOneAdvert) {
  eng::register_room("room_menu", {});  // the menu's own controller is not needed here
  close_journal();
  global.Health = 0;
  int frames = 0;
  // The limit of 300 ends the loop should the room never change. At least 36 frames go to the
  // sinking eye and 70 to the fade; the three further steps would reveal a second advert.
  while (eng::current_room() == "level" && frames < 300) {
    steps(1);
    ++frames;
  }
  EXPECT_EQ(eng::current_room(), "room_menu");
  EXPECT_GT(frames, 36 + 70);
  steps(3);
  EXPECT_EQ(eng::services().calls_of("ad_show").size(), 1u);
}

TEST_F(GuiRoom, EscapeOpensThePauseMenuAndResumeClosesIt) {
  close_journal();
  ObjPlayer& p = player();
  eng::input().feed_key(eng::key::Escape, true);
  steps(1);
  EXPECT_EQ(p.menuShow, 1);
  EXPECT_EQ(p.pause, 1);
  eng::input().feed_key(eng::key::Escape, false);
  steps(12);
  EXPECT_GT(p.playAlpha, 0.99);
  // The button slides in with playAlpha, so its place is worked out from the current value after
  // twelve steps. On a 1280 x 720 screen with dScale 1 it settles at about (960, 160).
  const double x = p.screenw - p.screenw / 4 * p.playAlpha, y = p.screenh / 2 - 200 * global.dScale;
  eng::input().feed_pointer_down(0, 600, 300);  // a tap beside the buttons does nothing
  steps(1);
  eng::input().feed_pointer_up(0, 600, 300);
  steps(3);
  EXPECT_EQ(p.menuShow, 1);
  eng::input().feed_pointer_down(0, x, y);
  steps(1);
  eng::input().feed_pointer_up(0, x, y);
  steps(4);
  EXPECT_EQ(p.menuShow, 0);
  EXPECT_EQ(p.pause, 0);
}

}  // namespace
