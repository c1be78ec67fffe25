#include "game_rooms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A value outside its range is refused with a message that states the range.
TEST(GameRoomOptions, RangesAreCheckedAndStated) {
  struct Case {
    std::vector<std::string> args;
    const char* range;  // nullptr: accepted
  };
  const Case cases[] = {
      {{"--time", "0"}, nullptr},          {{"--time", "3840"}, nullptr},
      {{"--time", "-0.5"}, "0..3840"},     {{"--time", "3840.01"}, "0..3840"},
      {{"--time", "nan"}, "0..3840"},      {{"--save-to-slot", "4@1"}, nullptr},
      {{"--save-to-slot", "0@10"}, "1..4"}, {{"--save-to-slot", "5@10"}, "1..4"},
      {{"--save-to-slot", "2@0"}, "1..4"},
      {{"--open-screen", "5:1"}, nullptr},   {{"--open-screen", "5:16:2"}, nullptr},
      {{"--open-screen", "5:5"}, "screen"},  {{"--open-screen", "5:1:3"}, "page"},
      {{"--open-screen", "0:1"}, "step"},    {{"--open-screen", "5"}, "FRAME:MODE"},
      {{"--open-screen", "5:x"}, "screen"},  {{"--open-screen", "5:portal"}, nullptr},
      {{"--open-screen", "5:portals"}, "portal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    eng::OptionParser parser;
    register_level_options(parser);
    EXPECT_EQ(parser.parse(c.args), c.range == nullptr);
    if (c.range) {
      EXPECT_NE(parser.error().find(c.range), std::string::npos) << parser.error();
    }
    level_options() = {};
  }
}

TEST(GameRoomOptions, OpenScreenKeepsStepModeAndPage) {
  eng::OptionParser parser;
  register_level_options(parser);
  ASSERT_TRUE(parser.parse({"--open-screen", "7:15:1"}));
  ASSERT_TRUE(level_options().open_screen);
  EXPECT_EQ(level_options().open_screen->step, 7);
  EXPECT_EQ(level_options().open_screen->mode, 15);
  EXPECT_EQ(level_options().open_screen->page, 1);
  ASSERT_TRUE(parser.parse({"--open-screen", "9:portal"}));
  EXPECT_EQ(level_options().open_screen->mode, kOpenPortalMap);
  level_options() = {};
}

}  // namespace
