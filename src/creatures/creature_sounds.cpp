#include "creatures/creature_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio.h"

namespace {

using eng::Layer;
using eng::Recipe;
using eng::Wave;

// A point of a pitch contour: seconds from the start, Hz, and the level there.
struct Pitch {
  float t, hz, level = 1.0f;
};

// Stretches of a glide overlap by this much, each faded in and out over it, so the joins do not click.
constexpr float kGlideOverlap = 0.012f;

// A tone whose pitch follows the points: one layer a stretch, sweeping from one point to the next,
// at the mean level of its two ends.
void glide(Recipe& r, Wave wave, const std::vector<Pitch>& pts, float volume, float cutoff) {
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const Pitch& a = pts[i];
    const Pitch& b = pts[i + 1];
    const float begin = std::max(0.0f, a.t - kGlideOverlap / 2);
    r.layers.push_back({.wave = wave, .freq = a.hz, .freq_end = b.hz, .start = begin,
                        .duration = b.t - a.t + kGlideOverlap, .volume = volume * (a.level + b.level) / 2,
                        .env = {.attack = kGlideOverlap, .release = kGlideOverlap}, .cutoff = cutoff});
  }
}

// The contour from (t0, hz0) to (t1, hz1) with a vibrato of `rate` a second and `depth` (a fraction
// of the pitch), fading out over its last third.
std::vector<Pitch> vibrato(float t0, float t1, float hz0, float hz1, float rate, float depth) {
  std::vector<Pitch> pts;
  const int n = std::max(2, static_cast<int>((t1 - t0) * rate * 4));
  for (int i = 0; i <= n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    const float t = t0 + (t1 - t0) * u;
    const float wobble = 1.0f + depth * std::sin(2 * std::numbers::pi_v<float> * rate * (t - t0));
    pts.push_back({t, (hz0 + (hz1 - hz0) * u) * wobble, std::min(1.0f, 3.0f * (1.0f - u))});
  }
  return pts;
}

// A growl: a train of short low buzzes, `rate` a second, each a saw at the growl's pitch, over a
// breath of dull noise. The pulses give the rasp of a throat; the level swells in and dies away.
struct Growl {
  float start, length;
  float hz0, hz1;  // pitch at the start and the end
  float rate;      // pulses a second
  float cutoff;    // brightness of the buzz
  float volume;
};

void growl(Recipe& r, const Growl& g) {
  const int n = std::max(1, static_cast<int>(g.length * g.rate));
  const float pulse = 1.6f / g.rate;
  for (int i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    const float swell = std::min(1.0f, u / 0.15f) * std::min(1.0f, (1.0f - u) / 0.35f);
    const float rough = 1.0f + 0.05f * std::sin(static_cast<float>(i) * 2.3f);
    const float hz = (g.hz0 + (g.hz1 - g.hz0) * u) * rough;
    r.layers.push_back({.wave = Wave::Saw, .freq = hz, .freq_end = hz * 0.97f,
                        .start = g.start + static_cast<float>(i) / g.rate, .duration = pulse,
                        .volume = g.volume * swell * (0.8f + 0.2f * std::sin(static_cast<float>(i) * 1.37f)),
                        .env = {.attack = 0.2f / g.rate, .decay = 0.6f / g.rate, .sustain = 0.3f, .release = 0.6f / g.rate},
                        .cutoff = g.cutoff});
  }
  r.layers.push_back({.wave = Wave::Noise, .start = g.start, .duration = g.length, .volume = 0.3f * g.volume,
                      .env = {.attack = g.length * 0.15f, .release = g.length * 0.35f}, .cutoff = g.cutoff * 0.7f});
}

// A yip: a quick rise and a longer fall, bright, with a soft octave above.
void yip(Recipe& r, float start, float pitch, float length) {
  const std::vector<Pitch> pts = {{start, 800 * pitch, 0.6f},
                                  {start + length * 0.25f, 1500 * pitch, 1.0f},
                                  {start + length, 850 * pitch, 0.3f}};
  glide(r, Wave::Triangle, pts, 0.55f, 0);
  glide(r, Wave::Saw, pts, 0.15f, 3500);
}

// A pincer click: a tick of bright noise with a tiny metallic ring.
void click(Recipe& r, float start, float pitch) {
  r.layers.push_back({.wave = Wave::Noise, .start = start, .duration = 0.006f, .volume = 0.6f,
                      .env = {.attack = 0.0005f, .decay = 0.003f, .sustain = 0.2f, .release = 0.002f}});
  r.layers.push_back({.wave = Wave::Square, .freq = 3200 * pitch, .freq_end = 2400 * pitch, .start = start,
                      .duration = 0.01f, .volume = 0.3f,
                      .env = {.attack = 0.0005f, .decay = 0.006f, .sustain = 0.0f, .release = 0.002f}});
}

// A bite: the snap of the jaws and a heavy knock.
void snap(Recipe& r, float start) {
  r.layers.push_back({.wave = Wave::Noise, .start = start, .duration = 0.035f, .volume = 0.45f,
                      .env = {.attack = 0.001f, .decay = 0.015f, .sustain = 0.3f, .release = 0.015f}, .cutoff = 6000});
  r.layers.push_back({.wave = Wave::Sine, .freq = 130, .freq_end = 45, .start = start, .duration = 0.18f, .volume = 0.55f,
                      .env = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.4f, .release = 0.08f}});
}

// The five bear calls: a long growl, a shorter sharper one, a deep rumble, a roar that rises and
// falls, and three huffing grunts.
std::vector<Recipe> bear_calls() {
  std::vector<Recipe> out(kSndBearCallsCount);
  growl(out[0], {0, 1.0f, 95, 75, 28, 900, 0.6f});
  growl(out[1], {0, 0.7f, 120, 85, 34, 1100, 0.6f});
  growl(out[2], {0, 1.3f, 80, 68, 24, 700, 0.7f});
  growl(out[3], {0, 0.45f, 90, 135, 30, 1300, 0.6f});
  growl(out[3], {0.4f, 0.65f, 135, 80, 30, 1100, 0.6f});
  for (int i = 0; i < 3; ++i) growl(out[4], {0.24f * static_cast<float>(i), 0.18f, 115, 95, 36, 1000, 0.6f});
  return out;
}

// The four fox calls: a run of three yips, two high yips, a long wavering scream and a chatter.
std::vector<Recipe> fox_calls() {
  std::vector<Recipe> out(kSndFoxCallsCount);
  for (int i = 0; i < 3; ++i)
    yip(out[0], 0.16f * static_cast<float>(i), 1.0f + 0.05f * static_cast<float>(i % 2), 0.11f);
  yip(out[1], 0, 1.2f, 0.1f);
  yip(out[1], 0.14f, 1.25f, 0.12f);
  std::vector<Pitch> scream = {{0, 600, 0.4f}};
  for (const Pitch& p : vibrato(0.08f, 0.65f, 1400, 800, 9, 0.06f)) scream.push_back(p);
  glide(out[2], Wave::Saw, scream, 0.6f, 3000);
  glide(out[2], Wave::Triangle, scream, 0.45f, 0);
  for (int i = 0; i < 5; ++i)
    yip(out[3], 0.085f * static_cast<float>(i), 0.9f + 0.04f * static_cast<float>(i % 3), 0.06f);
  return out;
}

// A neigh: the whinny climbs fast, quavers down, and ends in a snort.
void neigh(Recipe& r, float length, float pitch) {
  std::vector<Pitch> pts = {{0, 420 * pitch, 0.5f}};
  for (const Pitch& p : vibrato(0.12f, length, 950 * pitch, 480 * pitch, 11, 0.09f)) pts.push_back(p);
  glide(r, Wave::Saw, pts, 0.45f, 2800);
  glide(r, Wave::Square, pts, 0.08f, 1200);
  r.layers.push_back({.wave = Wave::Noise, .start = length, .duration = 0.22f, .volume = 0.5f,
                      .env = {.attack = 0.02f, .decay = 0.08f, .sustain = 0.5f, .release = 0.1f},
                      .cutoff = 1400, .cutoff_end = 500});
}

// The four horse calls: a full neigh, a short one, two snorts and a low nicker.
std::vector<Recipe> horse_calls() {
  std::vector<Recipe> out(kSndHorseCallsCount);
  neigh(out[0], 1.1f, 1.0f);
  neigh(out[1], 0.65f, 1.1f);
  for (int i = 0; i < 2; ++i)
    out[2].layers.push_back({.wave = Wave::Noise, .start = 0.3f * static_cast<float>(i), .duration = 0.22f,
                             .volume = 0.5f, .env = {.attack = 0.01f, .decay = 0.06f, .sustain = 0.5f, .release = 0.1f},
                             .cutoff = 1600, .cutoff_end = 400});
  growl(out[3], {0, 0.6f, 110, 90, 12, 650, 0.7f});
  return out;
}

// The wolf's yelp when hurt: two high cries, falling.
Recipe wolf_scream() {
  Recipe r;
  for (const float at : {0.0f, 0.34f}) {
    const std::vector<Pitch> pts = {{at, 700, 0.5f}, {at + 0.04f, 1300}, {at + 0.28f, 560, 0.3f}};
    glide(r, Wave::Saw, pts, 0.8f, 3000);
    glide(r, Wave::Sine, pts, 0.6f, 0);
  }
  return r;
}

// A biter's jaws striking the player: the snap, the knock and a short angry growl.
Recipe bear_kick() {
  Recipe r;
  snap(r, 0);
  growl(r, {0.02f, 0.25f, 140, 100, 40, 1500, 0.5f});
  return r;
}

// Meat crunched in four chomps, each a burst of crackle over a dull bite.
Recipe animal_eat() {
  Recipe r;
  for (int i = 0; i < 4; ++i) {
    const float at = 0.15f * static_cast<float>(i);
    const float v = 1.0f - 0.12f * static_cast<float>(i);
    r.layers.push_back({.wave = Wave::Crackle, .freq = 900, .start = at, .duration = 0.09f, .volume = 0.8f * v,
                        .env = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.4f, .release = 0.03f}, .cutoff = 4000});
    r.layers.push_back({.wave = Wave::Noise, .start = at, .duration = 0.07f, .volume = 0.4f * v,
                        .env = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.2f, .release = 0.02f}, .cutoff = 1200});
    r.layers.push_back({.wave = Wave::Sine, .freq = 200, .freq_end = 120, .start = at, .duration = 0.05f,
                        .volume = 0.3f * v});
  }
  return r;
}

// A retaliator's bite: a snarl behind the snap of the jaws.
Recipe wolf_roar() {
  Recipe r;
  growl(r, {0, 0.55f, 170, 140, 45, 2200, 0.6f});
  snap(r, 0.05f);
  return r;
}

// The crab's bite: four pincer snaps; its hurt sound: three quick clicks and a dry chitter.
Recipe crab_bite() {
  Recipe r;
  const float at[] = {0, 0.05f, 0.09f, 0.16f};
  for (int i = 0; i < 4; ++i) click(r, at[i], 1.0f + 0.08f * static_cast<float>(i % 2));
  return r;
}

Recipe crab_hurt() {
  Recipe r;
  for (int i = 0; i < 3; ++i) click(r, 0.03f * static_cast<float>(i), 0.85f);
  r.layers.push_back({.wave = Wave::Crackle, .freq = 250, .start = 0.08f, .duration = 0.25f, .volume = 0.6f,
                      .env = {.attack = 0.01f, .release = 0.08f}, .cutoff = 5000});
  return r;
}

// A group of calls numbered from `first`, named `stem` plus 1, 2, ...
void add_group(std::vector<CreatureSound>& out, int first, const char* stem, std::vector<Recipe> calls) {
  for (std::size_t k = 0; k < calls.size(); ++k)
    out.push_back({first + static_cast<int>(k), stem + std::to_string(k + 1), std::move(calls[k])});
}

}  // namespace

std::vector<CreatureSound> creature_sounds() {
  std::vector<CreatureSound> out;
  add_group(out, kSndBearCallsFirst, "sfxBear", bear_calls());
  out.push_back({kSfxWolfScrm, "sfxWolfScrm", wolf_scream()});
  out.push_back({kSfxBearKick1, "sfxBearKick1", bear_kick()});
  out.push_back({kSfxAnimalEat, "sfx_animal_eat", animal_eat()});
  add_group(out, kSndFoxCallsFirst, "sfxFox", fox_calls());
  add_group(out, kSndHorseCallsFirst, "sfxHorse", horse_calls());
  out.push_back({kSfxWolfRoar, "sfxWolfRoar", wolf_roar()});
  out.push_back({kSfxCrab1, "sfxCrab1", crab_bite()});
  out.push_back({kSfxCrab2, "sfxCrab2", crab_hurt()});
  for (CreatureSound& s : out) s.recipe.seed = static_cast<std::uint32_t>(s.number) * 0x9E37u;  // noise of its own
  return out;
}

void register_creature_sounds() {
  for (CreatureSound& s : creature_sounds()) eng::sound_add(s.number, s.name, std::move(s.recipe));
}
