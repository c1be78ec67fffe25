/*
 * Checks that events fed at any time turn into a steady picture per frame. The feed calls collect
 * changes, begin_frame takes them over, and the pressed, held and released queries answer for that
 * frame until the next one. Keyboard keys and pointers inside virtual key areas are merged into
 * one state per key code. Device 0 is the mouse and also the first finger slot. The last test
 * covers key names and SDL scancodes and needs no Input.
 */
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/keycodes.h"

namespace {

using eng::Input;
namespace key = eng::key;

// GoogleTest builds a new fixture object for each test, so every test starts with an Input that
// has no keys, pointers or areas.
class InputTest : public ::testing::Test {
 protected:
  Input in;
};

TEST_F(InputTest, PressAndReleaseBetweenFramesShowInTwoFrames) {
  // A tap shorter than a frame is spread over two frames, so that code polling once per frame sees
  // both the press and the release.
  in.feed_key(key::Space, true);
  in.feed_key(key::Space, false);
  in.feed_pointer_down(0, 10, 20);
  // This position is never seen: the first frame reports the place of the press and the second
  // that of the release.
  in.feed_pointer_move(0, 30, 40);
  in.feed_pointer_up(0, 50, 60);

  in.begin_frame();
  EXPECT_TRUE(in.key_pressed(key::Space));
  EXPECT_TRUE(in.key_held(key::Space));
  EXPECT_TRUE(in.device_pressed(0));
  EXPECT_EQ(in.device_x(0), 10);  // where the press happened
  EXPECT_EQ(in.device_y(0), 20);

  in.begin_frame();
  EXPECT_TRUE(in.key_released(key::Space));
  EXPECT_FALSE(in.key_held(key::Space));
  EXPECT_TRUE(in.device_released(0));
  EXPECT_EQ(in.device_x(0), 50);

  in.begin_frame();
  EXPECT_FALSE(in.key_released(key::Space));
  EXPECT_FALSE(in.device_released(0));
  EXPECT_EQ(in.device_x(0), 50);  // the last position stays readable
  EXPECT_EQ(in.device_y(0), 60);
}

TEST_F(InputTest, SnapshotIgnoresEventsUntilNextFrame) {
  in.begin_frame();
  in.feed_key(key::letter('W'), true);
  in.feed_wheel(1);
  EXPECT_FALSE(in.key_held(key::letter('W')));
  EXPECT_FALSE(in.wheel_up());
  in.feed_key(key::letter('W'), true);  // auto-repeat adds nothing
  in.begin_frame();
  EXPECT_TRUE(in.key_pressed(key::letter('W')));
  EXPECT_TRUE(in.wheel_up());
  EXPECT_FALSE(in.wheel_down());
  in.begin_frame();
  EXPECT_TRUE(in.key_held(key::letter('W')));
  EXPECT_FALSE(in.key_pressed(key::letter('W')));
  // A wheel step lasts one frame, unlike a held key.
  EXPECT_FALSE(in.wheel_up());
  // Codes and devices out of range read as not held, so callers need not check them first.
  EXPECT_FALSE(in.key_held(0));
  EXPECT_FALSE(in.key_held(999));
  EXPECT_FALSE(in.device_held(7));
}

TEST_F(InputTest, VirtualKeyEdgesAndRectangleBounds) {
  in.vkey_add(100, 200, 50, 40, key::letter('W'));  // [100,150) x [200,240)
  struct Case {
    double x, y;
    bool inside;
  };
  // The left and top edges belong to the area, the right and bottom ones do not: 100 + 50 = 150 is
  // already outside, so areas side by side don't overlap.
  const Case cases[] = {{100, 200, true},  {149.9, 239.9, true}, {150, 220, false},
                        {120, 240, false}, {99.9, 220, false},   {120, 199.9, false}};
  for (const auto& c : cases) {
    in.feed_pointer_down(1, c.x, c.y);
    in.begin_frame();
    EXPECT_EQ(in.key_pressed(key::letter('W')), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(in.key_held(key::letter('W')), c.inside);
    // Lifts the pointer in every round; otherwise the next position would be a move of a held
    // pointer and not a press.
    in.feed_pointer_up(1, c.x, c.y);
    in.begin_frame();
    EXPECT_EQ(in.key_released(key::letter('W')), c.inside);
    EXPECT_FALSE(in.key_held(key::letter('W')));
  }
}

TEST_F(InputTest, VirtualKeysMergeWithKeyboardAndHoldSeveralCodes) {
  in.vkey_add(0, 0, 10, 10, key::letter('W'));
  // The handle names this area for vkey_remove further down.
  const int space = in.vkey_add(20, 0, 10, 10, key::Space);
  ASSERT_EQ(in.vkeys().size(), 2u);
  EXPECT_EQ(in.vkeys()[1].handle, space);

  // Two fingers: walk and jump together.
  in.feed_pointer_down(0, 5, 5);
  in.feed_pointer_down(1, 25, 5);
  in.begin_frame();
  EXPECT_TRUE(in.key_pressed(key::letter('W')));
  EXPECT_TRUE(in.key_pressed(key::Space));
  // vkey_holds asks about the areas alone, while key_held also counts the keyboard.
  EXPECT_TRUE(in.vkey_holds(key::Space));

  // Keyboard joins while the finger holds: no new press; finger leaves: still held by the key.
  in.feed_key(key::Space, true);
  in.begin_frame();
  EXPECT_FALSE(in.key_pressed(key::Space));
  // The code is released only when its last holder lets go, and the keyboard still has it.
  in.feed_pointer_up(1, 25, 5);
  in.begin_frame();
  EXPECT_TRUE(in.key_held(key::Space));
  EXPECT_FALSE(in.key_released(key::Space));
  EXPECT_FALSE(in.vkey_holds(key::Space));
  in.feed_key(key::Space, false);
  in.begin_frame();
  EXPECT_TRUE(in.key_released(key::Space));

  // A finger sliding out of the area releases it; removing an area releases its code.
  in.feed_pointer_move(0, 50, 50);
  in.begin_frame();
  EXPECT_TRUE(in.key_released(key::letter('W')));
  in.feed_pointer_down(1, 25, 5);
  in.begin_frame();
  EXPECT_TRUE(in.key_held(key::Space));
  in.vkey_remove(space);
  in.begin_frame();
  EXPECT_TRUE(in.key_released(key::Space));
  in.vkey_clear();
  EXPECT_TRUE(in.vkeys().empty());
}

TEST_F(InputTest, FingersTakeLowestFreeSlot) {
  // The finger ids come from outside and may be any number; the result is the device slot that the
  // queries use.
  EXPECT_EQ(in.feed_finger_down(101, 1, 1), 0);
  EXPECT_EQ(in.feed_finger_down(102, 2, 2), 1);
  EXPECT_EQ(in.feed_finger_down(103, 3, 3), 2);
  in.begin_frame();
  EXPECT_EQ(in.feed_finger_up(101, 1, 1), 0);
  // Slot 0 still has its release queued for the next frame: a finger arriving now skips it.
  EXPECT_EQ(in.feed_finger_down(104, 4, 4), 3);
  in.begin_frame();
  EXPECT_TRUE(in.device_released(0));
  // The release was shown in this frame, so slot 0 is free again and is the lowest.
  EXPECT_EQ(in.feed_finger_down(105, 5, 5), 0);
  EXPECT_EQ(in.feed_finger_move(102, 9, 9), 1);
  EXPECT_EQ(in.feed_finger_down(106, 6, 6), 4);
  // Fingers 105, 102, 103, 104 and 106 fill slots 0 to 4, so there is no room left. -1 is also the
  // answer for an id that is not down.
  EXPECT_EQ(in.feed_finger_down(107, 7, 7), -1);
  EXPECT_EQ(in.feed_finger_up(999, 0, 0), -1);
  in.begin_frame();
  EXPECT_EQ(in.device_x(1), 9);
}

TEST_F(InputTest, MouseWarpDoesNotShowAsMotion) {
  in.feed_pointer_move(0, 700, 400);
  in.begin_frame();
  in.mouse_warp(640, 360);
  // The warp is only a request that the caller picks up to move the real cursor. It is handed out
  // once, so the second call gets nothing.
  auto req = in.take_warp_request();
  ASSERT_TRUE(req);
  EXPECT_EQ((*req)[0], 640);
  EXPECT_FALSE(in.take_warp_request());
  // Next events: the user's motion, then the warp's own echo arriving late.
  in.feed_pointer_move(0, 650, 365);
  // Equal to the warp target, so it is taken for the echo and dropped; otherwise it would hide the
  // user's motion to (650, 365).
  in.feed_pointer_move(0, 640, 360);
  in.begin_frame();
  EXPECT_EQ(in.device_x(0), 650);
  EXPECT_EQ(in.device_y(0), 365);
  // Without further motion the mouse reads the warp target.
  in.mouse_warp(640, 360);
  (void)in.take_warp_request();
  in.begin_frame();
  EXPECT_EQ(in.device_x(0), 640);
  // The echo has expired: a real move back to the centre counts.
  in.feed_pointer_move(0, 600, 300);
  in.begin_frame();
  in.feed_pointer_move(0, 640, 360);
  in.begin_frame();
  // Were an echo still awaited, this move would have been dropped and x would read 600.
  EXPECT_EQ(in.device_x(0), 640);
}

TEST_F(InputTest, ReleaseAllOnFocusLoss) {
  in.feed_key(key::Ctrl, true);
  in.feed_pointer_down(2, 5, 5);
  in.begin_frame();
  // Releases are queued like fed events and show in the next frame, so a key let go while the
  // window has no focus does not stay held.
  in.release_all();
  in.begin_frame();
  EXPECT_TRUE(in.key_released(key::Ctrl));
  EXPECT_TRUE(in.device_released(2));
  EXPECT_FALSE(in.any_key_held());
}

TEST(KeyCodes, NamesAndScancodes) {
  struct Case {
    const char* name;
    int code;
  };
  // Letters and digits use their character codes, names ignore case, and '#' gives a code by
  // number.
  const Case cases[] = {{"W", 87},       {"w", 87},         {"J", 74},      {"1", 49},     {"0", 48},
                        {"Space", 32},   {"Enter", 13},     {"Backspace", 8}, {"Shift", 16}, {"ctrl", 17},
                        {"Left", 37},    {"Down", 40},      {"F9", 120},    {"F11", 122},  {"Escape", 27},
                        {"Tab", 9},      {"#200", 200},     {"Numpad3", 99}};
  for (const auto& c : cases) {
    EXPECT_EQ(eng::key_from_name(c.name), c.code) << c.name;
    // Compares codes and not spellings, since "w" and "W" share one code and key_name returns a
    // single name for it.
    EXPECT_EQ(eng::key_from_name(eng::key_name(c.code)), c.code) << c.name;
  }
  // A '#' number has to lie within 1 to 255, and digits without '#' name a key only when single,
  // so "12" fails.
  for (const char* bad : {"", "Foo", "F13", "#0", "#256", "#x", "12"}) EXPECT_EQ(eng::key_from_name(bad), -1) << bad;

  // SDL scancodes (physical positions): 4 = A, 30 = 1, 39 = 0, 44 = Space, 225/229 = L/R Shift,
  // 224/228 = L/R Ctrl, 58 = F1, 82 = Up.
  const int scans[][2] = {{4, 65}, {29, 90}, {30, 49}, {39, 48}, {44, 32}, {225, 16}, {229, 16},
                          {224, 17}, {228, 17}, {58, 112}, {69, 123}, {82, 38}, {40, 13}, {0, 0}, {-5, 0}};
  for (const auto& s : scans) EXPECT_EQ(eng::key_from_scancode(s[0]), s[1]) << s[0];
}

}  // namespace
