/*
 * Checks the program's outer loop: the statistics lines it prints, a complete headless run, and
 * the modal dialog box. Statistics are tested as pure text from lists of samples. The headless
 * test builds a real argument list, runs a small game for 45 frames and then reads the shared
 * platform object. The dialog tests use the null renderer, take button positions from the layout
 * function and feed scripted events into the dialog loop until it answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/demo_room.h"
#include "engine/dialog.h"
#include "engine/gfx_renderer.h"
#include "engine/platform.h"
#include "engine/runner.h"
#include "engine/runtime.h"
#include "temp_dir.h"

TEST(Runner, StatsLineMedianAndP95) {
  EXPECT_EQ(eng::frame_stats_line({}), "frames 0, frame ms median 0.00 p95 0.00");
  // Samples may arrive unsorted. The 95th percentile is an actual sample, at rank 0.95 * n rounded
  // up: the third of 3, or the 95th of 100. The median of an even count is the mean of the middle
  // two, so 1 to 100 gives 50.5.
  EXPECT_EQ(eng::frame_stats_line({3, 1, 2}), "frames 3, frame ms median 2.00 p95 3.00");
  std::vector<double> ms;
  for (int i = 1; i <= 100; ++i) ms.push_back(i);
  EXPECT_EQ(eng::frame_stats_line(ms), "frames 100, frame ms median 50.50 p95 95.00");
}

TEST(Runner, DetailLineGivesWholeFrameDrawsAndVertices) {
  EXPECT_EQ(eng::frame_detail_line({}, {}, {}),
            "whole frame ms median 0.00 p95 0.00, draw calls median 0 p95 0, vertices median 0 p95 0");
  // The three lists are ranked independently, so the medians need not come from the same frame:
  // here 3.00 ms is the third sample and 40000 vertices the first.
  EXPECT_EQ(eng::frame_detail_line({4, 2, 3}, {80, 82, 81}, {40000, 40851, 39000}),
            "whole frame ms median 3.00 p95 4.00, draw calls median 81 p95 82, vertices median 40000 p95 40851");
}

// A headless run goes as fast as the machine allows; the game still reads a frame of the target
// rate and 30 frames a second, so a seeded headless run plays the same on any machine.
TEST(Runner, HeadlessFramesKeepTheTargetRate) {
  // The game does nothing but register the engine's demo room, which --room then picks by name.
  struct Demo : eng::Game {
    void setup(const eng::RunOptions&) override { eng::register_engine_demo(); }
  } game;
  eng::test::TempDir dir;
  std::vector<std::string> args = {"blockvale", "--headless", "--frames", "45", "--room", "engine_demo",
                                   "--save-dir", dir.path().string() + "/save"};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete before this loop and stay
  // unchanged until the run is over.
  for (auto& a : args) argv.push_back(a.data());
  ASSERT_EQ(eng::run(int(argv.size()), argv.data(), game), 0);
  // Kinds, assets and the platform object are shared by the whole process. They are emptied by
  // hand so that later tests do not meet what the demo registered; the platform is reset last,
  // after its timing has been read.
  eng::clear_kinds();
  eng::assets_clear();
  // A thirtieth of a second is 33333.33 us; the margin of 1 allows for a whole number of
  // microseconds.
  EXPECT_NEAR(eng::platform().frame_us(), 1e6 / 30, 1);
  EXPECT_EQ(eng::platform().fps(), 30);
  eng::platform().reset();
}

TEST(Dialog, ButtonsSitInsideTheBoxAndAnswer) {
  eng::gfx_use_null(1280, 720);
  for (auto kind : {eng::DialogKind::Message, eng::DialogKind::Question}) {
    const auto l = eng::dialog_layout(kind, "Delete save slot 2?", 1280, 720);
    ASSERT_EQ(l.buttons, kind == eng::DialogKind::Question ? 2 : 1);
    for (int b = 0; b < l.buttons; ++b) {
      EXPECT_GE(l.btn_x1[b], l.box_x1);
      EXPECT_LE(l.btn_x2[b], l.box_x2);
      EXPECT_LE(l.btn_y2[b], l.box_y2);
      // The centre of a button must map back to its own index, which ties the drawn layout to the
      // hit test. The screen corner lies outside the buttons and gives -1.
      EXPECT_EQ(eng::dialog_button_at(l, (l.btn_x1[b] + l.btn_x2[b]) / 2, (l.btn_y1[b] + l.btn_y2[b]) / 2), b);
    }
    EXPECT_EQ(eng::dialog_button_at(l, 0, 0), -1);
  }
  // A very long text still fits the screen.
  const auto wide = eng::dialog_layout(eng::DialogKind::Message, std::string(400, 'W'), 1280, 720);
  EXPECT_GE(wide.box_x1, 0);
  EXPECT_LE(wide.box_x2, 1280);
}

TEST(Dialog, ModalLoopAnswersFromPointerAndKeys) {
  eng::gfx_use_null(1280, 720);
  const auto l = eng::dialog_layout(eng::DialogKind::Question, "Quit?", 1280, 720);
  // Button 1 of a question is the refusing one, so a full click on its centre is expected to
  // return false.
  const double nx = (l.btn_x1[1] + l.btn_x2[1]) / 2, ny = (l.btn_y1[1] + l.btn_y2[1]) / 2;
  using T = eng::DialogEvent::Type;
  struct Case {
    eng::DialogKind kind;
    std::vector<eng::DialogEvent> events;
    bool answer;
  };
  // Key 27 is Escape and 13 is Enter. Closing counts as a refusal, and a click takes both a press
  // and a release on the same button.
  const std::vector<Case> cases = {
      {eng::DialogKind::Question, {{T::PointerDown, nx, ny, 0}, {T::PointerUp, nx, ny, 0}}, false},
      {eng::DialogKind::Question, {{T::Key, 0, 0, 'Y'}}, true},
      {eng::DialogKind::Question, {{T::Key, 0, 0, 27}}, false},
      {eng::DialogKind::Message, {{T::Key, 0, 0, 13}}, true},
      {eng::DialogKind::Question, {{T::Close, 0, 0, 0}}, false},
      // A press that slides off its button before release answers nothing; Enter then says yes.
      {eng::DialogKind::Question, {{T::PointerDown, nx, ny, 0}, {T::PointerUp, 5, 5, 0}, {T::Key, 0, 0, 13}}, true},
  };
  for (const auto& c : cases) {
    size_t next = 0;
    int frames = 0;
    auto pump = [&]() -> eng::DialogEvent {
      // One event a frame, so the loop redraws between them.
      if (next < c.events.size() && frames > int(next)) return c.events[next++];
      return {};
    };
    const bool got = eng::dialog_run(c.kind, "Quit?", 1280, 720, pump, [] {}, [&] { ++frames; });
    EXPECT_EQ(got, c.answer);
  }
}
