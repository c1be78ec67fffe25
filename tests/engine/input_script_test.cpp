/*
 * Takes input events through their text form in both directions. InputScript parses lines into
 * events sorted by frame, and apply_frame feeds those of one frame to Input and Services.
 * InputRecorder listens to an Input and writes live events as lines that InputScript can load. In
 * playback apply_frame has to come before begin_frame, which takes the snapshot that the queries
 * read. A bad line becomes an error with its number and does not stop the others from loading.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/input_script.h"
#include "engine/keycodes.h"
#include "engine/options.h"

namespace {

using eng::Input;
using eng::InputScript;
using eng::Services;

TEST(InputScript, ParsesEveryEventKindAndReportsBadLines) {
  InputScript s;
  // Line numbers start at 1 and count comments and blank lines, so the bad lines run from 9 to 17.
  // The last line is good: key names ignore case and the \r is dropped.
  s.load_string(
      "# a comment\n"
      "\n"
      "3 key down W\n"
      "3 touch down 2 10.5 20\n"
      "1 mouse move 640 360\n"
      "4 mouse down 5 6\n"
      "5 wheel up\n"
      "6 answer yes\n"
      "7 key down Nope\n"     // unknown key
      "7 touch down 5 1 1\n"  // device out of range
      "x key up W\n"          // bad frame
      "8 mouse move 1\n"      // missing y
      "8 wheel sideways\n"
      "8 jump\n"
      "-1 wheel up\n"
      "9 key up W extra\n"
      "9 mouse move nan 3\n"
      "9 key up w\r\n");
  ASSERT_EQ(s.events().size(), 7u);
  // Sorted by frame, file order kept within a frame.
  EXPECT_EQ(s.events()[0].frame, 1);
  EXPECT_EQ(s.events()[1].code, eng::key::letter('W'));
  EXPECT_EQ(s.events()[2].dev, 2);
  EXPECT_DOUBLE_EQ(s.events()[2].x, 10.5);
  EXPECT_EQ(s.events()[5].answer, eng::Answer::Yes);
  EXPECT_EQ(s.last_frame(), 9);

  std::vector<int> bad_lines;
  for (const auto& e : s.errors()) bad_lines.push_back(e.line);
  EXPECT_EQ(bad_lines, (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16, 17}));
  EXPECT_NE(s.error_report().find("line 9: unknown key 'Nope'"), std::string::npos);
}

TEST(InputScript, AppliesEventsFrameByFrame) {
  InputScript s;
  // Press and release share frame 2, yet neither may get lost: the press shows in frame 2 and the
  // release in frame 3.
  s.load_string(
      "2 key down Space\n"
      "2 key up Space\n"
      "2 touch down 1 30 40\n"
      "4 mouse down 7 8\n"
      "4 answer no\n"
      "5 touch up 1 31 41\n");
  Input in;
  Services sv;
  for (long f = 0; f <= 6; ++f) {
    s.apply_frame(f, in, sv);
    in.begin_frame();
    if (f == 2) {
      EXPECT_TRUE(in.key_pressed(eng::key::Space));
      EXPECT_TRUE(in.device_pressed(1));
    }
    if (f == 3) {
      EXPECT_TRUE(in.key_released(eng::key::Space));
    }
    if (f == 4) {
      EXPECT_TRUE(in.device_pressed(0));
      EXPECT_EQ(in.device_x(0), 7);
      // The scripted "no" answers the question in place of a user, and the call log names the
      // script as the source.
      EXPECT_FALSE(sv.show_question("Quit?"));
      EXPECT_EQ(sv.calls().back().via, "script");
    }
    if (f == 5) {
      EXPECT_TRUE(in.device_released(1));
    }
  }
  EXPECT_TRUE(s.finished());
}

// Read from a file, each error names the file and line, and a long token is cut.
TEST(InputScript, FileErrorsNameFileAndLineAndCutLongTokens) {
  const std::string long_word(300, 'q');
  const auto path = std::filesystem::temp_directory_path() / "blockvale_script_errors_test.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // load_file reads it. The control character in the last line is reported as '?'.
  std::ofstream(path) << "0 key down W\n1 " << long_word << "\n2 key down " << long_word << "\n3 key down \x01\n";
  InputScript s;
  ASSERT_TRUE(s.load_file(path.string()));
  // Works only while kQuotedMax is below the 300 characters of long_word; otherwise nothing would
  // be cut.
  const std::string cut = "'" + std::string(eng::kQuotedMax, 'q') + "...'";
  EXPECT_EQ(s.error_report(), path.string() + ":2: unknown event " + cut + "\n" +  //
                                  path.string() + ":3: unknown key " + cut + "\n" +   //
                                  path.string() + ":4: unknown key '?'\n");
  std::filesystem::remove(path);
}

TEST(InputScript, MissingFileIsAnErrorNotACrash) {
  InputScript s;
  EXPECT_FALSE(s.load_file("/nonexistent/dir/script.txt"));
  ASSERT_EQ(s.errors().size(), 1u);
  EXPECT_EQ(s.errors()[0].line, 0);
  EXPECT_TRUE(s.events().empty());
  Input in;
  Services sv;
  s.apply_frame(100, in, sv);  // nothing to do
}

TEST(InputRecorder, RecordsLiveEventsThatReplayTheSame) {
  eng::InputRecorder rec;
  Input live;
  // rec is declared before live and so outlives the Input that reports to it.
  live.set_listener(&rec);
  rec.set_frame(3);
  live.feed_key(eng::key::letter('D'), true);
  live.feed_key(eng::key::letter('D'), true);  // repeat: not recorded
  live.feed_pointer_down(0, 12.25, 7);
  live.feed_pointer_move(2, 100, 200);
  rec.set_frame(4);
  live.feed_key(eng::key::F11, false);  // not held: nothing happens, nothing recorded
  live.feed_key(eng::key::letter('D'), false);
  live.feed_pointer_up(0, 13, 8);
  live.feed_wheel(-2);
  // Answers do not pass through Input, so they are handed to the recorder directly.
  rec.record_answer(eng::Answer::Ok);
  // Device 0 is written as the mouse and the others as touch with their number. A wheel step of -2
  // gives one "wheel down", so the amount is not kept.
  EXPECT_EQ(rec.text(),
            "3 key down D\n"
            "3 mouse down 12.25 7\n"
            "3 touch move 2 100 200\n"
            "4 key up D\n"
            "4 mouse up 13 8\n"
            "4 wheel down\n"
            "4 answer ok\n");

  InputScript s;
  s.load_string(rec.text());
  EXPECT_TRUE(s.errors().empty());
  EXPECT_EQ(s.events().size(), 7u);

  const auto path = std::filesystem::temp_directory_path() / "blockvale_recorder_test.txt";
  {
    eng::InputRecorder file_rec;
    ASSERT_TRUE(file_rec.open(path.string()));
    file_rec.set_frame(9);
    // Called directly, without an Input in between; the frame set before becomes the first word of
    // the line.
    file_rec.on_wheel(1);
    // Flushed per line: readable before the recorder closes.
    std::ifstream f(path);
    std::string line;
    std::getline(f, line);
    EXPECT_EQ(line, "9 wheel up");
  }
  // The recorder and the reading stream are gone by now, since some systems refuse to remove an
  // open file.
  std::filesystem::remove(path);
}

}  // namespace
