// The exit report's sound lines: every play of a reported run is counted, past the audio log's limit,
// under the sound's name (its number when it has none); a run without the report leaves the log alone.
// The scripted warps and faces: at their steps of the first game room, the face looking at the centre
// of the nearest instance.
#include "run_report.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio.h"
#include "headless_game.h"
#include "kinds.h"
#include "player/player_controls.h"
#include "player/player_room.h"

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

class RunReportMoves : public test_game::PlayerRoom {
 protected:
  void TearDown() override {
    scripted_warps().clear();
    scripted_faces().clear();
    test_game::PlayerRoom::TearDown();
  }
  static GameObject& placed(int kind, double x, double y, double z) {
    auto* g = eng::get<GameObject>(eng::create(kind, x, y));
    g->z = z;
    return *g;
  }
  // The angle between the player's view and the line from its eye to (x, y, z), degrees.
  static double off_target(const ObjPlayer& p, double x, double y, double z) {
    double vx, vy, vz;
    look_vector(p.pitchC, p.yawC, vx, vy, vz);
    const double dx = x - p.x, dy = y - p.y, dz = z - (p.z + p.camHeight);
    const double cosine = (vx * dx + vy * dy + vz * dz) / std::sqrt(dx * dx + dy * dy + dz * dz);
    return std::acos(std::min(1.0, cosine)) * 180 / M_PI;
  }
};

TEST_F(RunReportMoves, WarpsAndFacesActAtTheirStepsOfTheFirstRoomOnly) {
  // On the Flat world's top (92), so the eye stays where the face looked from.
  scripted_warps() = {{2, {1990, 2010, 92, 0, 0}, false}, {3, {2100, 2050, 92, 45, 10}, true}};
  scripted_faces() = {{4, o_bear}, {6, o_fox}};
  enter();
  ObjPlayer& p = player();
  placed(o_bear, 2300, 2300, 100);
  const GameObject& bear = placed(o_bear, 2130, 2010, 120);  // the nearer
  steps(1);
  EXPECT_NE(p.x, 1990);
  const double yaw = p.yawC;
  steps(1);
  EXPECT_EQ(p.x, 1990);
  EXPECT_EQ(p.y, 2010);
  EXPECT_NEAR(p.z, 92, 1e-9);
  EXPECT_EQ(p.yawC, yaw);
  steps(1);
  EXPECT_EQ(p.x, 2100);
  EXPECT_EQ(p.y, 2050);
  EXPECT_EQ(p.yawC, 45);
  EXPECT_EQ(p.pitchC, 10);
  steps(1);
  EXPECT_LT(off_target(p, bear.x, bear.y, bear.z), 0.01);
  steps(2);  // no fox: the view stays
  EXPECT_LT(off_target(p, bear.x, bear.y, bear.z), 0.01);

  ASSERT_TRUE(eng::room_goto("elsewhere"));
  eng::end_frame();
  enter();
  steps(3);
  EXPECT_NE(player().x, 2100);
}

// Straight below the eye the view keeps its yaw and looks down as far as it can.
// A warp by a kind lands its offset from the instance nearest the player; with none, nowhere.
TEST_F(RunReportMoves, AWarpByAKindLandsBesideTheNearestInstance) {
  enter();
  ObjPlayer& p = player();
  placed(o_bear, p.x + 3000, p.y, 100);
  const GameObject& bear = placed(o_bear, p.x + 200, p.y + 50, 120);  // the nearer
  EXPECT_TRUE(warp_player(p, {1, {-28, 0, 4, 0, 17}, true, o_bear}));
  EXPECT_EQ(p.x, bear.x - 28);
  EXPECT_EQ(p.y, bear.y);
  EXPECT_EQ(p.z, bear.z + 4);
  EXPECT_EQ(p.pitchC, 17);
  EXPECT_FALSE(warp_player(p, {1, {-28, 0, 4}, false, o_fox}));
  EXPECT_EQ(p.x, bear.x - 28);
}

TEST_F(RunReportMoves, AFaceStraightDownKeepsTheYaw) {
  enter();
  ObjPlayer& p = player();
  placed(o_fox, p.x, p.y, p.z - 40);
  p.yawC = 33;
  EXPECT_TRUE(face_nearest(p, o_fox));
  EXPECT_EQ(p.yawC, 33);
  EXPECT_NEAR(p.pitchC, 89.9, 1e-9);
  EXPECT_FALSE(face_nearest(p, o_bear));
  EXPECT_EQ(p.yawC, 33);
}

}  // namespace
