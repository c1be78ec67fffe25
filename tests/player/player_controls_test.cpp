/*
 * Checks the on-screen keys, key actions, aiming angles and camera stick by calling their
 * functions directly, with no room or player object. The key layout is tested as plain geometry
 * first, then through real pointer input. Input fed to an eng::Input shows up in key and stick
 * state after begin_frame, so a frame is begun between feeding and checking. The aiming checks
 * pass plain numbers and compare the angles written back through the reference arguments.
 */
#include "player/player_controls.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PlayerControls, VirtualKeyRectanglesScaleWithTheWindow) {
  struct Case {
    int code;
    double W, H;
    double left, top, size;
  };
  // s = W / 1280, c = W / 1000.
  const Case cases[] = {
      {8, 1280, 720, 1192, 0, 88},           {49, 1280, 720, 352, 624, 96},
      {54, 1280, 720, 832, 624, 96},         {13, 1280, 720, 928, 624, 96},
      {87, 1280, 720, 208, 284, 128},        {32, 1280, 720, 1132, 582, 128},
      {17, 1280, 720, 18, 582, 128},         {77, 1280, 720, 1192, 115.2, 88},
      {82, 2560, 1440, 2560 - 464, 1440 - 584, 256},
  };
  // At 2560 wide s is 2, so code 82 is 128 * 2 = 256 across and starts 464 in from the right edge,
  // at 2096.
  for (const Case& c : cases) {
    const VirtualKeyLayout* key = nullptr;
    for (const VirtualKeyLayout& k : kVirtualKeys)
      if (k.code == c.code) key = &k;
    // Stops the test here if the code is not in the table, since key is dereferenced next.
    ASSERT_NE(key, nullptr) << c.code;
    const Rect r = virtual_key_rect(*key, c.W, c.H);
    EXPECT_NEAR(r.left, c.left, 1e-9) << c.code;
    EXPECT_NEAR(r.top, c.top, 1e-9) << c.code;
    EXPECT_NEAR(r.w, c.size, 1e-9) << c.code;
    EXPECT_NEAR(r.h, c.size, 1e-9) << c.code;
  }
  // A set merges repeats, so 17 counts distinct codes rather than table rows.
  std::set<int> codes;
  for (const VirtualKeyLayout& k : kVirtualKeys) codes.insert(k.code);
  EXPECT_EQ(codes.size(), 17u);
}

TEST(PlayerControls, VirtualKeysPressTheirCodesAndGoOnce) {
  eng::Input& in = eng::input();
  // eng::input() is shared, so it is reset here and at the end to keep keys and pointers out of
  // other tests.
  in.reset();
  std::array<int, kVirtualKeyCount> handles{};
  add_virtual_keys(handles, 1280, 720);
  add_virtual_keys(handles, 1280, 720);  // laid out again: the old ones go first
  EXPECT_EQ(in.vkeys().size(), 17u);
  // Code 32 covers 1132 to 1260 across and 582 to 710 down at this size, so (1200, 650) falls
  // inside.
  in.feed_pointer_down(1, 1200, 650);  // the jump key
  in.begin_frame();
  EXPECT_TRUE(in.key_held(32));
  // The pointer is still down here, so the key must be let go by the removal itself.
  remove_virtual_keys(handles);
  in.begin_frame();
  EXPECT_TRUE(in.vkeys().empty());
  EXPECT_FALSE(in.key_held(32));
  in.reset();
}

TEST(PlayerControls, KeyHandlersActOnlyUnpausedAndFlightOnlyInCreative) {
  // Several values start nonzero so that the resets to 0 made by opening the map can be seen.
  int pause = 0, mapMode = 5, mapShow = 0, workMode = 3, alTelectMode = 2, Telect = 0, menuShow = 0, flight = 0;
  double settingsA = 0, playA = 0;
  KeyTargets t{pause, mapMode, mapShow, workMode, alTelectMode, Telect, settingsA, playA, menuShow, flight};
  const char* toast = nullptr;
  EXPECT_FALSE(apply_key_action(t, key_action_of(17), 1, toast));  // survival
  EXPECT_EQ(flight, 0);
  EXPECT_TRUE(apply_key_action(t, key_action_of(17), 0, toast));
  EXPECT_EQ(flight, 1);
  EXPECT_STREQ(toast, "Flight On");
  EXPECT_TRUE(apply_key_action(t, key_action_of(77), 0, toast));
  EXPECT_EQ(pause, 1);
  EXPECT_EQ(mapMode, 0);
  EXPECT_EQ(mapShow, 1);
  EXPECT_EQ(workMode, 0);
  EXPECT_EQ(alTelectMode, 0);
  EXPECT_EQ(Telect, 1);
  // While a screen is open M, Enter and Backspace do nothing.
  EXPECT_FALSE(apply_key_action(t, key_action_of(8), 0, toast));
  EXPECT_EQ(menuShow, 0);
  // t refers to these locals, so clearing pause here is enough for the same key to be accepted.
  pause = 0;
  EXPECT_TRUE(apply_key_action(t, key_action_of(8), 0, toast));
  EXPECT_EQ(menuShow, 1);
  EXPECT_EQ(key_action_of(79), KeyAction::None);  // the pad's centre
}

TEST(PlayerControls, AimAndViewAngles) {
  double yaw = 0, pitch = 0;
  phone_aim(yaw, pitch, 40, 10, 640, 360, 1280, 720, 1, 0);
  EXPECT_NEAR(yaw, 40 - 1.001, 1e-12);
  EXPECT_NEAR(pitch, 10 + 1.001, 1e-12);
  phone_aim(yaw, pitch, 40, 10, 900, 100, 1280, 720, 1, 3);  // at full walking speed the offset vanishes
  EXPECT_DOUBLE_EQ(yaw, 40);
  EXPECT_DOUBLE_EQ(pitch, 10);

  double yc = 0, pc = 0;
  // 60 pixels left of centre turns the yaw by +10, a sixth of a degree per pixel; 6000 down would
  // give 1000 and is held at 89.9.
  mouse_look(yc, pc, 640 - 60, 360 + 6000, 640, 360);
  EXPECT_DOUBLE_EQ(yc, 10);
  EXPECT_DOUBLE_EQ(pc, 89.9);
  // Direction 0 has no vertical part, so the pitch moves from 89.9 to 89 only because the stick's
  // limit is tighter than the mouse's.
  stick_turn(yc, pc, 0, 75, 1, 500);  // a drag to the right lowers the yaw
  EXPECT_NEAR(yc, 10 - 0.06 * 75, 1e-12);
  EXPECT_DOUBLE_EQ(pc, 89);

  double vx, vy, vz;
  // The pitch comes first and the yaw second: a yaw of 90 looks along -y, a pitch of 90 straight
  // down.
  look_vector(0, 90, vx, vy, vz);
  EXPECT_NEAR(vx, 0, 1e-12);
  EXPECT_NEAR(vy, -1, 1e-12);
  look_vector(90, 0, vx, vy, vz);
  EXPECT_NEAR(vz, -1, 1e-12);
}

TEST(PlayerControls, CameraStickTrailsTheFingerAndComesToRest) {
  eng::Input in;
  AnalogStick s;
  s.analog_x = 1280 - 185;
  s.analog_y = 720 - 185;
  in.feed_pointer_down(1, 1000, 500);  // right half: the box centres on the touch
  in.begin_frame();
  stick_frame(s, in, 1280, 1);
  EXPECT_DOUBLE_EQ(s.analog_x, 925);
  EXPECT_EQ(s.device_used, 1);
  EXPECT_DOUBLE_EQ(s.analog_distance, 0);
  // The finger moves once and then rests, so the distance must shrink towards 0 as the box catches
  // up.
  in.feed_pointer_move(1, 1060, 500);
  double last = 1e9;
  for (int i = 0; i < 40; ++i) {
    in.begin_frame();
    stick_frame(s, in, 1280, 1);
    if (i > 0) {
      EXPECT_LE(s.analog_distance, last);
    }
    last = s.analog_distance;
  }
  EXPECT_LT(last, 0.01);
  EXPECT_NEAR(s.analog_direction, 0, 1e-6);
  // Device 0 (the desktop mouse) is left out.
  eng::Input mouse;
  AnalogStick m;
  mouse.feed_pointer_down(0, 1000, 500);
  mouse.begin_frame();
  stick_frame(m, mouse, 1280, 1);
  EXPECT_EQ(m.device_used, -1);
}

}  // namespace
