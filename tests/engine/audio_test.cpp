#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/audio.h"

using namespace eng;

namespace {

// A sound lasting `seconds`.
Recipe tone(float seconds) { return Recipe{.layers = {{.duration = seconds}}}; }

int count_lines(const std::string& prefix) {
  const auto& log = audio().log();
  return static_cast<int>(
      std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

bool logged(const std::string& line) {
  const auto& log = audio().log();
  return std::find(log.begin(), log.end(), line) != log.end();
}

class AudioNull : public ::testing::Test {
 protected:
  void SetUp() override {
    audio_init(true);
    audio().sounds_clear();
    sound_add(1, "snd_long", tone(2.0f));      // 60 frames
    sound_add(2, "snd_half", tone(0.5f));      // 15 frames
    sound_add(3, "snd_other", tone(2.0f));
    audio().clear_log();
  }
  void TearDown() override {
    audio().sounds_clear();
    audio_shutdown();
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) audio_update();
  }
};

}  // namespace

TEST_F(AudioNull, LengthInFramesRoundsUp) {
  sound_add_samples(10, "s10", std::vector<float>(22050, 0.1f), 44100);
  sound_add_samples(11, "s11", std::vector<float>(100, 0.1f), 8000);
  sound_add_samples(12, "s12", std::vector<float>(8001, 0.1f), 8000);
  sound_add(13, "unmade", Recipe{});
  sound_add_samples(14, "bad_rate", std::vector<float>(100, 0.1f), 0);
  const int placeholder = sound_length_frames(999);
  const std::pair<int, int> cases[] = {{1, 60}, {2, 15}, {10, 15}, {11, 1}, {12, 31}, {13, placeholder},
                                       {14, placeholder}};
  for (auto [snd, want] : cases) EXPECT_EQ(sound_length_frames(snd), want) << snd;
  EXPECT_EQ(placeholder, 5);  // 0.15 s
}

TEST_F(AudioNull, IsPlayingHoldsForTheLength) {
  play(2, 5, false);
  frames(14);
  EXPECT_TRUE(is_playing(2));
  frames(1);
  EXPECT_FALSE(is_playing(2));
  EXPECT_EQ(audio().voices_busy(), 0);

  const Voice loop = play(2, 5, true);
  frames(1000);
  EXPECT_TRUE(audio().voice_playing(loop));
}

TEST_F(AudioNull, SystemPauseHoldsEveryVoice) {
  play(2, 5, false);
  frames(10);
  audio_pause_all(true);
  play(2, 5, false);  // started while paused: waits too
  frames(100);
  EXPECT_EQ(audio().voice_count(2), 2);
  audio_pause_all(false);
  frames(5);
  EXPECT_EQ(audio().voice_count(2), 1);
  frames(10);
  EXPECT_FALSE(is_playing(2));
  EXPECT_TRUE(logged("pause on"));
  EXPECT_TRUE(logged("pause off"));
}

TEST_F(AudioNull, SameSoundOverlapsAndStopsTogether) {
  for (int i = 0; i < 3; ++i) play(1, 2, false);
  play(3, 2, true);
  EXPECT_EQ(audio().voice_count(1), 3);
  stop(1);
  EXPECT_FALSE(is_playing(1));
  EXPECT_EQ(count_lines("stop 1 voice"), 3);
  EXPECT_TRUE(is_playing(3));
  stop_all();
  EXPECT_EQ(audio().voices_busy(), 0);
  stop(42);  // nothing of it plays: a no-op
}

TEST_F(AudioNull, FullPoolStealsTheLowestPriority) {
  // Every voice busy: two at priority 2 (the one in slot 5 older), the rest at 6.
  std::vector<Voice> v;
  for (int i = 0; i < kVoiceCount; ++i) v.push_back(play(1, (i == 5 || i == 9) ? 2 : 6, true));
  ASSERT_EQ(audio().voices_busy(), kVoiceCount);

  struct Step {
    int priority;
    int slot;  // the slot it takes, -1 when refused
  };
  const Step steps[] = {
      {1, -1},  // lower than everything playing
      {2, 5},   // at least as high: takes the oldest of the lowest
      {2, 9},
      {1, -1},
      {99, 5},  // clamped to 9; the two new 2s are now the lowest, the older goes
  };
  for (const Step& s : steps) {
    const Voice got = play(3, s.priority, false);
    EXPECT_EQ(got.slot, s.slot) << s.priority;
  }
  EXPECT_FALSE(audio().voice_playing(v[5]));
  EXPECT_FALSE(audio().voice_playing(v[9]));
  EXPECT_EQ(audio().voice_count(1), kVoiceCount - 2);
  EXPECT_EQ(audio().voice_count(3), 2);
  EXPECT_EQ(count_lines("busy 3 prio 1"), 2);
  EXPECT_TRUE(logged("play 3 voice 5 prio 9"));
}

TEST_F(AudioNull, FinishedVoicesFreeTheirSlotsBeforeStealing) {
  for (int i = 0; i < kVoiceCount - 1; ++i) play(1, 9, true);
  play(2, 9, false);
  frames(15);  // the short one ends
  EXPECT_TRUE(play(3, 0, false));
}

TEST_F(AudioNull, PitchAndGainAreClamped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::pair<float, float> pitch[] = {{-0.5f, 0.01f}, {0.0f, 0.01f}, {0.005f, 0.01f}, {1.5f, 1.5f}, {nan, 1.0f}};
  const Voice v = play(1, 5, false);
  for (auto [in, want] : pitch) {
    set_pitch(v, in);
    EXPECT_FLOAT_EQ(audio().voice_pitch(v), want) << in;
  }
  set_pitch(v, -2.0f);
  EXPECT_EQ(audio().log().back(), "pitch voice " + std::to_string(v.slot) + " 0.01");
  set_gain(v, -1.0f);
  EXPECT_FLOAT_EQ(audio().voice_gain(v), 0.0f);

  // A stale handle reaches nothing, not the voice that took its slot.
  stop_all();
  const Voice next = play(2, 5, false);
  ASSERT_EQ(next.slot, v.slot);
  set_pitch(v, 3.0f);
  EXPECT_FLOAT_EQ(audio().voice_pitch(next), 1.0f);
}

TEST_F(AudioNull, RegistryNamesAndPlaceholders) {
  EXPECT_EQ(sound_index("snd_half"), 2);
  EXPECT_EQ(sound_index("nope"), -1);
  sound_add(7, "snd_half", tone(1.0f));  // the name moves to the new number
  EXPECT_EQ(sound_index("snd_half"), 7);

  // Replacing a playing sound stops its voices.
  play(1, 5, true);
  sound_add(1, "snd_long", tone(0.1f));
  EXPECT_FALSE(is_playing(1));
  EXPECT_EQ(sound_length_frames(1), 3);

  // Not made yet, or no such number: a short beep, never a fault.
  sound_add(20, "snd_later", Recipe{});
  EXPECT_EQ(sound_index("snd_later"), 20);
  EXPECT_FALSE(audio().sound_made(20));
  for (int snd : {20, 500, -1}) {
    EXPECT_TRUE(play(snd, 5, false));
    EXPECT_TRUE(is_playing(snd));
  }
  EXPECT_EQ(count_lines("play 20 voice"), 1);
  EXPECT_TRUE(audio().log().back().ends_with(" placeholder"));
  frames(sound_length_frames(500));
  EXPECT_FALSE(is_playing(500));

  sound_add(-4, "negative", tone(1.0f));
  EXPECT_EQ(sound_index("negative"), -1);
}

// A number is known by its name, and a number given to a second name is reported, not hidden;
// adding the same name again (a refreshed sound) is no clash.
TEST_F(AudioNull, NamesByNumberAndClashes) {
  EXPECT_EQ(audio().sound_name(2), "snd_half");
  EXPECT_EQ(audio().sound_name(99), "");
  sound_add(2, "snd_half", tone(0.2f));
  EXPECT_TRUE(audio().sound_clashes().empty());
  sound_add(2, "snd_new", tone(0.2f));
  EXPECT_EQ(audio().sound_name(2), "snd_new");
  EXPECT_EQ(audio().sound_clashes(), std::vector<std::string>{"sound 2: snd_half, snd_new"});
  audio().sounds_clear();
  EXPECT_TRUE(audio().sound_clashes().empty());
}

TEST_F(AudioNull, EmittersPositionAndFreeTheirVoices) {
  Emitter keep = emitter_create();
  const std::uint32_t id = keep.id();
  {
    Emitter e = emitter_create();
    emitter_set_position(e, 10, 20, 30);
    emitter_set_position(e, 10, 20, 30);  // unchanged: not logged again
    EXPECT_EQ(count_lines("emitter " + std::to_string(e.id()) + " at 10 20 30"), 1);
    emitter_play(e, 1, 5, true);
    emitter_play(e, 1, 5, false);
    keep.play(1, 5, false);
    EXPECT_EQ(audio().voice_count(1), 3);
    const std::uint32_t eid = e.id();
    Emitter moved = std::move(e);  // the handle moves; the emitter lives on
    EXPECT_TRUE(audio().emitter_alive(eid));
    EXPECT_EQ(audio().voice_count(1), 3);
  }  // going out of scope frees it
  EXPECT_EQ(audio().voice_count(1), 1);
  EXPECT_EQ(count_lines("stop 1 voice"), 2);

  emitter_free(keep);
  EXPECT_FALSE(keep);
  EXPECT_FALSE(audio().emitter_alive(id));
  EXPECT_FALSE(is_playing(1));
  EXPECT_FALSE(keep.play(1, 5, false));  // freed: nothing plays
  emitter_free(keep);                    // twice is fine
}

TEST(AudioSpace, ListenerAndSourcesAreMirroredInY) {
  EXPECT_EQ(to_al_space(1, 2, 3), (std::array<float, 3>{1, -2, 3}));

  auto cross = [](std::array<float, 3> a, std::array<float, 3> b) {
    return std::array<float, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  };
  auto dot = [](std::array<float, 3> a, std::array<float, 3> b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  struct Case {
    std::array<float, 3> eye, target;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}},
      {{100, 50, 20}, {100, -50, 20}},
      {{-30, 7, 5}, {-60, 80, 40}},
  };
  for (const Case& c : cases) {
    const auto& e = c.eye;
    const std::array<float, 3> f{c.target[0] - e[0], c.target[1] - e[1], c.target[2] - e[2]};
    // The screen's right in the world: up x forward, as the mirrored view draws it
    // (looking along +x with +z up, the right is +y).
    const auto right = cross({0, 0, 1}, f);
    const AlListenerPose pose = al_listener_pose(e[0], e[1], e[2], c.target[0], c.target[1], c.target[2], 0, 0, 1);
    const auto al_right = cross(pose.at, pose.up);  // OpenAL's right-handed listener
    const auto src = to_al_space(e[0] + right[0], e[1] + right[1], e[2] + right[2]);
    const std::array<float, 3> rel{src[0] - pose.position[0], src[1] - pose.position[1], src[2] - pose.position[2]};
    EXPECT_GT(dot(rel, al_right), 0.0f);  // heard on the right
    const auto ahead = to_al_space(c.target[0], c.target[1], c.target[2]);
    const std::array<float, 3> rel2{ahead[0] - pose.position[0], ahead[1] - pose.position[1],
                                    ahead[2] - pose.position[2]};
    EXPECT_GT(dot(rel2, pose.at), 0.0f);  // and the target in front
  }
  EXPECT_EQ(cross({0, 0, 1}, {1, 0, 0}), (std::array<float, 3>{0, 1, 0}));
}

TEST(AudioDevice, OpenAlPlaysWithoutFaults) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (!audio_init(false)) {
    audio_shutdown();
    GTEST_SKIP() << "no OpenAL device";
  }
  EXPECT_FALSE(audio().is_null());
  sound_add(1, "chime", synth_chime());
  sound_add_samples(2, "raw", std::vector<float>(4410, 0.2f), 22050);
  listener_set(0, 0, 0, 1, 0, 0, 0, 0, 1);
  const Voice v = play(1, 5, false);
  EXPECT_TRUE(is_playing(1));
  set_pitch(v, -1.0f);
  play(2, 5, true);
  play(77, 5, false);  // placeholder
  {
    Emitter e = emitter_create();
    e.set_position(64, -32, 10);
    e.play(2, 9, true);
    EXPECT_EQ(audio().voice_count(2), 2);
    audio_pause_all(true);
    audio_update();
    EXPECT_EQ(audio().voice_count(2), 2);
    audio_pause_all(false);
  }
  EXPECT_EQ(audio().voice_count(2), 1);
  sound_add(2, "raw", synth_click());  // replaces a sound in use
  EXPECT_FALSE(is_playing(2));
  audio_update();
  stop_all();
  EXPECT_TRUE(audio().log().empty());
  audio().sounds_clear();
  audio_shutdown();
  EXPECT_TRUE(audio().is_null());
}
