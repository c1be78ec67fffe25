/*
 * Checks how the level options are read from command-line words into one shared settings object.
 * Each test registers the options on a parser of its own, feeds it argument lists and then looks
 * at the parser's error text or at the values behind level_options(). That object is global and
 * outlives a test, so a test ends by assigning it an empty value. Refused input is judged by a
 * piece of its message, accepted input by the fields it leaves.
 */
#include "game_rooms.h"

#include <gtest/gtest.h>

#include "kinds.h"

#include <string>
#include <vector>

namespace {

// A value outside its range is refused with a message that states the range.
TEST(GameRoomOptions, RangesAreCheckedAndStated) {
  struct Case {
    std::vector<std::string> args;
    // Only a fragment that the error must contain, not the whole message. For example, 2@0 has a
    // good slot 2 and a bad step 0, and its error must still state the slots 1..4.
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
      {{"--warp", "5:10,20.5,-3"}, nullptr},  {{"--warp", "5:10,20,30,90,-10"}, nullptr},
      {{"--warp", "5:10,20"}, "three or five"}, {{"--warp", "5:1,2,3,4"}, "three or five"},
      {{"--warp", "5:1,2,3,"}, "three or five"}, {{"--warp", "5:1,2,nan"}, "three or five"},
      {{"--warp", "0:1,2,3"}, "step 1.."},    {{"--warp", "1,2,3"}, "STEP:[KIND,]X,Y,Z"},
      {{"--warp", "5:o_jacky,-28,0,0,0,17"}, nullptr}, {{"--warp", "5:o_jacky,1,2"}, "three or five"},
      {{"--warp", "5:o_nobody,1,2,3"}, "kind name"},  {{"--warp", "5:o_jacky"}, "three or five"},
      {{"--face", "5:o_mob_enemy"}, nullptr}, {{"--face", "5:o_other"}, "kind name"},
      {{"--face", "5:o_nobody"}, "kind name"}, {{"--face", "x:o_bear"}, "step 1.."},
      {{"--face", "5:"}, "kind name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    eng::OptionParser parser;
    register_level_options(parser);
    EXPECT_EQ(parser.parse(c.args), c.range == nullptr);
    if (c.range) {
      EXPECT_NE(parser.error().find(c.range), std::string::npos) << parser.error();
    }
    // The next case has to start from empty options; without this an accepted value would still be
    // set while the later ones are parsed.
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
  // The same parser runs a second time: the later value replaces the earlier one, and the word
  // portal is stored as the mode kOpenPortalMap in place of a number.
  ASSERT_TRUE(parser.parse({"--open-screen", "9:portal"}));
  EXPECT_EQ(level_options().open_screen->mode, kOpenPortalMap);
  level_options() = {};
}

// Warps and faces pile up in the order given; a warp of three numbers leaves the view alone.
TEST(GameRoomOptions, WarpsAndFacesAreKeptInOrder) {
  eng::OptionParser parser;
  register_level_options(parser);
  ASSERT_TRUE(parser.parse({"--warp", "3:1,2,3", "--face", "4:o_bear", "--warp", "9:4,5,6,180,-20", "--face",
                            "2:o_mob_enemy"}));
  // A reference to the live options, not a copy, so the reset has to stay behind the last check.
  const LevelOptions& o = level_options();
  ASSERT_EQ(o.warps.size(), 2u);
  EXPECT_EQ(o.warps[0].step, 3);
  EXPECT_FALSE(o.warps[0].turn);
  EXPECT_EQ(o.warps[0].pose.z, 3);
  EXPECT_EQ(o.warps[1].step, 9);
  EXPECT_TRUE(o.warps[1].turn);
  EXPECT_EQ(o.warps[1].pose.yaw, 180);
  EXPECT_EQ(o.warps[1].pose.pitch, -20);
  ASSERT_EQ(o.faces.size(), 2u);
  EXPECT_EQ(o.faces[0].step, 4);
  EXPECT_EQ(o.faces[0].kind, o_bear);
  EXPECT_EQ(o.faces[1].kind, o_mob_enemy);
  EXPECT_TRUE(o.given);
  level_options() = {};
}

}  // namespace
