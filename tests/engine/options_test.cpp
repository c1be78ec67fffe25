/*
 * Checks the command line parser: the built-in runner options, options a game adds for itself, and
 * the text of the error messages. Parsing returns a bool. On success the values are read from the
 * run options or from variables that the game's own callbacks fill; on failure the error text must
 * say what went wrong. The malformed cases each use a fresh parser so that no earlier result can
 * hide a failure.
 */
#include <gtest/gtest.h>

#include "engine/options.h"

using eng::OptionParser;

TEST(Options, ParsesEveryRunnerOption) {
  OptionParser p;
  // A value may follow its option as the next argument or after an equals sign, as with
  // --data-dir=/d. Repeated --screenshot options add up, each splitting at the colon into a frame
  // number and a path.
  ASSERT_TRUE(p.parse({"--headless", "--frames", "12", "--seed", "7", "--save-dir", "/tmp/s", "--data-dir=/d",
                       "--input", "in.txt", "--screenshot", "3:a.png", "--screenshot", "9:/x/b.png", "--lang", "ru",
                       "--date", "2024-02-29", "--room", "level", "--stats", "--developer"}))
      << p.error();
  const auto& r = p.run();
  EXPECT_TRUE(r.headless);
  EXPECT_EQ(r.frames, 12);
  EXPECT_EQ(*r.seed, 7u);
  EXPECT_EQ(r.save_dir, "/tmp/s");
  EXPECT_EQ(r.data_dir, "/d");
  EXPECT_EQ(r.input_file, "in.txt");
  ASSERT_EQ(r.screenshots.size(), 2u);
  EXPECT_EQ(r.screenshots[1].frame, 9);
  EXPECT_EQ(r.screenshots[1].path, "/x/b.png");
  EXPECT_EQ(r.lang, "ru");
  EXPECT_EQ(r.date, "2024-02-29");
  EXPECT_EQ(r.room, "level");
  EXPECT_TRUE(r.stats);
  EXPECT_TRUE(r.developer);
}

TEST(Options, RejectsUnknownAndMalformed) {
  // The rows cover a missing value, a wrong type or sign, a screenshot without a path or with
  // another extension, a date that is not in the calendar (2023 has no 29 February), a value given
  // to a plain flag, and an empty directory.
  const std::vector<std::vector<std::string>> bad = {
      {"--nope"},           {"--frames"},          {"--frames", "x"},        {"--frames", "-3"},
      {"--seed", "1.5"},    {"--screenshot", "5"}, {"--screenshot", "a:b.png"}, {"--screenshot", "5:b.jpg"},
      {"--lang", "de"},     {"--date", "2023-02-29"}, {"--date", "2023-13-01"}, {"--headless=1"},
      {"--save-dir", ""},
  };
  for (const auto& args : bad) {
    OptionParser p;
    EXPECT_FALSE(p.parse(args)) << args[0];
    EXPECT_FALSE(p.error().empty());
  }
}

TEST(Options, GameRegistersItsOwn) {
  OptionParser p;
  int slot = 0;
  // The callback judges the value as well as storing it: returning false makes the parse fail. It
  // writes slot after the range check, so the rejected 9 leaves the earlier 3 in place. It
  // captures slot by reference, so slot must outlive the parsing.
  p.add_option("--slot", "N", "save slot", [&](const std::string& a) {
    long v;
    if (!eng::parse_long(a, v) || v < 0 || v > 4) return false;
    slot = int(v);
    return true;
  });
  EXPECT_TRUE(p.parse({"--slot", "3"}));
  EXPECT_EQ(slot, 3);
  EXPECT_FALSE(p.parse({"--slot", "9"}));
  EXPECT_NE(p.help_text("blockvale").find("--slot N"), std::string::npos);
}

// Error messages are one short line that says what was wanted, however long or odd the value.
TEST(Options, ErrorsQuoteTheValueCutAndSayWhatIsAllowed) {
  const std::string long_value(200, 'x');
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The quoted text is cut at kQuotedMax characters. For an unknown option the two dashes count
  // too, hence two fewer x's. A newline is shown as a question mark to keep the message on one
  // line.
  const std::vector<Case> cases = {
      {{"--level", "9"}, "bad value '9' for --level (expected a level 1..3)"},
      {{"--frames", long_value}, "bad value '" + std::string(eng::kQuotedMax, 'x') + "...' for --frames (expected N)"},
      {{"--frames", "1\n2"}, "bad value '1?2' for --frames (expected N)"},
      {{"--" + long_value}, "unknown option '--" + std::string(eng::kQuotedMax - 2, 'x') + "...' (try --help)"},
  };
  for (const Case& c : cases) {
    OptionParser p;
    // The last argument is the wording used after "expected"; --frames shows its placeholder N
    // there instead.
    p.add_option("--level", "N", "a level", [](const std::string& a) { return a == "1"; }, "a level 1..3");
    EXPECT_FALSE(p.parse(c.args));
    EXPECT_EQ(p.error(), c.error);
  }
}
