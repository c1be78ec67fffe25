// The wild animals' sounds: every one the creatures play is in the registry under its name after the
// game's set-up, each is audible, neither clipped nor too long, and growls sit low where yips and
// whinnies sit high; and no sound number of the game is given to two names.
#include "creatures/creature_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/options.h"
#include "game_setup.h"
#include "headless_game.h"

namespace {

class CreatureSounds : public test_game::HeadlessGame {
 protected:
  CreatureSounds() : HeadlessGame(1) {}
  void SetUp() override {
    test_game::HeadlessGame::SetUp();
    register_game(eng::RunOptions{});
  }
  void TearDown() override {
    eng::audio().sounds_clear();
    test_game::HeadlessGame::TearDown();
  }
};

struct Named {
  int number;
  std::string name;
};

// The sounds the creatures play, by the names they are known by.
std::vector<Named> expected() {
  std::vector<Named> out = {{kSfxWolfScrm, "sfxWolfScrm"}, {kSfxBearKick1, "sfxBearKick1"},
                            {kSfxAnimalEat, "sfx_animal_eat"}, {kSfxWolfRoar, "sfxWolfRoar"},
                            {kSfxCrab1, "sfxCrab1"},         {kSfxCrab2, "sfxCrab2"}};
  struct Group {
    int first, count;
    const char* stem;
  };
  for (const Group& g : {Group{kSndBearCallsFirst, 5, "sfxBear"}, Group{kSndFoxCallsFirst, 4, "sfxFox"},
                         Group{kSndHorseCallsFirst, 4, "sfxHorse"}})
    for (int k = 0; k < g.count; ++k) out.push_back({g.first + k, g.stem + std::to_string(k + 1)});
  return out;
}

TEST_F(CreatureSounds, EveryOneIsMadeUnderItsName) {
  const std::vector<Named> want = expected();
  for (const Named& n : want) {
    EXPECT_EQ(eng::sound_index(n.name), n.number) << n.name;
    EXPECT_TRUE(eng::audio().sound_made(n.number)) << n.name;
  }
  EXPECT_EQ(creature_sounds().size(), want.size());  // nothing made that no creature names
}

TEST_F(CreatureSounds, NoSoundNumberOfTheGameHasTwoNames) {
  EXPECT_TRUE(eng::audio().sound_clashes().empty()) << ::testing::PrintToString(eng::audio().sound_clashes());
}

// Loud enough to hear, never clipped, no longer than a call should be; the pitch, read from the zero
// crossings of the loud part, tells a low growl or snort from a yip, a neigh or a click.
struct Level {
  double peak, rms, clipped, seconds, crossings_hz;
};

Level measure(const eng::Recipe& r) {
  const std::vector<std::int16_t> pcm = eng::synth_render(r);
  Level l{0, 0, 0, static_cast<double>(pcm.size()) / eng::kSynthRate, 0};
  double sum = 0;
  std::size_t loud = 0, crossings = 0;
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    const int v = std::abs(static_cast<int>(pcm[i]));
    l.peak = std::max(l.peak, v / 32767.0);
    sum += double(pcm[i]) * pcm[i];
    if (v >= 32767) l.clipped += 1;
    if (v > 300) ++loud;
    if (i > 0 && (pcm[i - 1] < 0) != (pcm[i] < 0)) ++crossings;
  }
  if (!pcm.empty()) l.rms = std::sqrt(sum / double(pcm.size())) / 32767.0, l.clipped /= double(pcm.size());
  if (loud > 0) l.crossings_hz = crossings / 2.0 / (double(loud) / eng::kSynthRate);
  return l;
}

TEST_F(CreatureSounds, AudibleUnclippedAndPitchedByKind) {
  const std::set<std::string> low = {"sfxBear1", "sfxBear2", "sfxBear3", "sfxBear4", "sfxBear5", "sfxHorse4"};
  const std::set<std::string> high = {"sfxWolfScrm", "sfxFox1", "sfxFox2", "sfxFox3", "sfxFox4",
                                      "sfxHorse1",   "sfxHorse2", "sfxCrab1", "sfxCrab2"};
  for (const CreatureSound& s : creature_sounds()) {
    const Level l = measure(s.recipe);
    EXPECT_GT(l.peak, 0.3) << s.name;
    EXPECT_GT(l.rms, 0.04) << s.name;
    EXPECT_LT(l.clipped, 0.001) << s.name;
    EXPECT_GT(l.seconds, 0.1) << s.name;
    EXPECT_LT(l.seconds, 1.5) << s.name;
    if (low.contains(s.name)) {
      EXPECT_LT(l.crossings_hz, 600) << s.name;
    }
    if (high.contains(s.name)) {
      EXPECT_GT(l.crossings_hz, 800) << s.name;
    }
  }
}

}  // namespace
