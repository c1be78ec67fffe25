// The exit report's sound lines: every play of a reported run is counted, past the audio log's limit,
// under the sound's name (its number when it has none); a run without the report leaves the log alone.
#include "run_report.h"

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "headless_game.h"

namespace {

class RunReportSounds : public test_game::HeadlessGame {
 protected:
  RunReportSounds() : HeadlessGame(1) {}
  void SetUp() override {
    test_game::HeadlessGame::SetUp();
    eng::sound_add(5, "snd_knock", eng::synth_thud());
    sounds_played().clear();
  }
  void TearDown() override {
    player_exit_report() = false;
    sounds_played().clear();
    eng::audio().sounds_clear();
    test_game::HeadlessGame::TearDown();
  }
};

TEST_F(RunReportSounds, CountsEveryPlayPastTheLogLimit) {
  player_exit_report() = true;
  // A full voice pool logs a stop beside each play; each round still fits the log.
  const long rounds = 4, per_round = static_cast<long>(eng::kAudioLogLimit) / 3;
  for (long r = 0; r < rounds; ++r) {
    for (long i = 0; i < per_round; ++i) eng::play(5, 5, false);
    tally_played_sounds();  // as each step does
  }
  eng::play(999, 5, false);  // no such sound: the placeholder plays, under its number
  eng::audio().set_gain(eng::play(5, 5, false), 0.5f);  // other calls are not plays
  tally_played_sounds();
  EXPECT_EQ(sounds_played(), (std::map<int, long>{{5, rounds * per_round + 1}, {999, 1}}));
  EXPECT_TRUE(eng::audio().log().empty());
}

TEST_F(RunReportSounds, WithoutTheReportTheLogIsLeftAlone) {
  eng::play(5, 5, false);
  tally_played_sounds();
  EXPECT_TRUE(sounds_played().empty());
  EXPECT_EQ(eng::audio().log().size(), 1u);
}

}  // namespace
