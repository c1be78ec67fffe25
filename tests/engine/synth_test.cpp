/*
 * Renders small recipes to 16-bit samples and measures the result by length, peak and sign changes
 * instead of comparing stored audio. Times in seconds are turned into sample positions first, so
 * each window lines up with a stage of the layer being tested. Limits leave some slack around the
 * computed level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/synth.h"

using namespace eng;

namespace {

// The range is half-open and cut at the end of the buffer, so an empty window gives 0. In int,
// -32768 has a valid absolute value.
int peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int p = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
  return p;
}

// Zero counts as non-negative. Unlike peak, nothing clips the range, so `to` must not exceed
// s.size().
int sign_changes(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

// Rounding, not truncating, keeps a product just below a whole number on the right sample: 0.1 s
// is 4410.
std::size_t at(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kSynthRate)); }

}  // namespace

TEST(Synth, RenderIsDeterministicAndSeeded) {
  const Recipe a = synth_crackle_loop(0.5f);
  EXPECT_EQ(synth_render(a), synth_render(a));
  Recipe b = a;
  b.seed += 1;
  EXPECT_NE(synth_render(a), synth_render(b));
}

TEST(Synth, LengthIsTheEndOfTheLastLayer) {
  struct Case {
    std::vector<Layer> layers;
    std::size_t samples;
  };
  const Case cases[] = {
      {{}, 0},
      {{{.duration = 0.5f}}, 22050},
      {{{.duration = 0.1f}, {.start = 0.25f, .duration = 0.25f}}, 22050},
      {{{.start = 1.0f, .duration = 1.0f / kSynthRate}}, 44101},
      // unusable layers add nothing
      {{{.duration = -1.0f}, {.duration = std::numeric_limits<float>::quiet_NaN()}, {.duration = 0.0f}}, 0},
      {{{.start = -3.0f, .duration = 0.5f}}, 22050},
  };
  for (const Case& c : cases) {
    // The length is the latest end, not the sum of durations: the third case ends at 0.25 + 0.25 =
    // 0.5 s, or 22050 samples. A start of -3 s counts as 0.
    const Recipe r{.layers = c.layers};
    EXPECT_EQ(synth_length_samples(r), c.samples);
    EXPECT_EQ(synth_render(r).size(), c.samples);
  }
}

TEST(Synth, EnvelopeShapesTheLayer) {
  // Silent 0.1 s, then 0.1 s attack, decay to half over 0.1 s, hold, 0.1 s release.
  const Recipe r{.layers = {{.wave = Wave::Square, .freq = 441, .start = 0.1f, .duration = 0.6f, .volume = 0.8f,
                             .env = {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.1f}}}};
  const auto s = synth_render(r);
  ASSERT_EQ(s.size(), at(0.7));
  // This is 26213. By 0.02 s into the attack the level is a fifth of it, about 5243, below the
  // limit of 6553.
  const int full = static_cast<int>(0.8 * 32767);
  EXPECT_EQ(peak(s, 0, at(0.1)), 0);
  EXPECT_LT(peak(s, at(0.1), at(0.12)), full / 4);      // early attack
  EXPECT_NEAR(peak(s, at(0.19), at(0.21)), full, 400);  // top of the attack
  EXPECT_NEAR(peak(s, at(0.35), at(0.45)), full / 2, 200);
  EXPECT_LT(peak(s, at(0.69), s.size()), full / 10);  // release ends in silence
}

TEST(Synth, OverlongEnvelopeIsScaledToFit) {
  // Attack and release ask for 2 s in a 0.2 s layer, so each shrinks to 0.1 s and they meet in the
  // middle. After 0.01 s the level is a tenth, about 3277.
  const Recipe r{.layers = {{.wave = Wave::Square, .duration = 0.2f,
                             .env = {.attack = 1.0f, .decay = 0.0f, .sustain = 1.0f, .release = 1.0f}}}};
  const auto s = synth_render(r);
  ASSERT_EQ(s.size(), at(0.2));
  EXPECT_GT(peak(s, at(0.095), at(0.105)), 30000);  // the peak lands mid-layer
  EXPECT_LT(peak(s, 0, at(0.01)), 4000);
  EXPECT_LT(peak(s, at(0.19), s.size()), 4000);
}

TEST(Synth, FrequencySweeps) {
  // The sweep is linear, falling 1800 Hz in one second. The first tenth runs from 2000 to 1820 Hz,
  // averaging 1910, so 191 cycles; the last runs from 380 to 200, averaging 290, so 29 cycles.
  const Recipe r{.layers = {{.wave = Wave::Sine, .freq = 2000, .freq_end = 200, .duration = 1.0f,
                             .env = {.attack = 0.0f, .release = 0.0f}}}};
  const auto s = synth_render(r);
  // ~1 kHz mean over the first tenth vs ~290 Hz over the last: 2 sign changes a cycle.
  EXPECT_NEAR(sign_changes(s, 0, at(0.1)), 2 * 191, 6);
  EXPECT_NEAR(sign_changes(s, at(0.9), s.size()), 2 * 29, 4);
}

TEST(Synth, LowPassDullsNoise) {
  auto roughness = [](const std::vector<std::int16_t>& s) {
    double diff = 0, level = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
      diff += std::fabs(static_cast<double>(s[i]) - s[i - 1]);
      level += std::fabs(static_cast<double>(s[i]));
    }
    // Dividing by the level makes the measure independent of volume; the input must not be all
    // zeros.
    return diff / level;
  };
  const Layer white{.wave = Wave::Noise, .duration = 0.3f, .volume = 0.3f};
  Layer dull = white;
  dull.cutoff = 300;
  const auto w = synth_render(Recipe{.layers = {white}});
  const auto d = synth_render(Recipe{.layers = {dull}});
  EXPECT_GT(roughness(w), 10 * roughness(d));
  EXPECT_GT(peak(d, 0, d.size()), 3000);  // made up in level, not faded away
}

TEST(Synth, GarbledValuesGiveSilenceNotFaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Recipe r{.layers = {{.wave = Wave::Saw, .freq = nan, .duration = 0.05f, .volume = inf},
                            {.wave = Wave::Noise, .duration = 0.05f, .env = {nan, nan, nan, nan}, .cutoff = -5},
                            {.wave = Wave::Crackle, .freq = inf, .start = inf, .duration = 1e12f}},
                 .gain = nan};
  const auto s = synth_render(r);
  // Only the first two layers have a usable start and duration, so the length is 2205 samples.
  EXPECT_EQ(s.size(), at(0.05));
  EXPECT_EQ(peak(s, 0, s.size()), 0);
}

TEST(Synth, PresetsAreShortAndAudible) {
  const Recipe presets[] = {synth_placeholder(), synth_click(),  synth_thud(),
                            synth_chime(),       synth_level_up(), synth_splash(),
                            synth_crackle_loop()};
  for (const Recipe& r : presets) {
    const auto s = synth_render(r);
    EXPECT_GT(s.size(), at(0.01));
    EXPECT_LE(s.size(), at(2.5));
    EXPECT_GT(peak(s, 0, s.size()), 3000);
  }
  // The loop holds its level to both ends, so it repeats without a dip.
  const auto loop = synth_render(synth_crackle_loop(1.0f));
  EXPECT_GT(peak(loop, at(0.02), at(0.1)), 1000);
  EXPECT_GT(peak(loop, at(0.9), loop.size()), 1000);
}
