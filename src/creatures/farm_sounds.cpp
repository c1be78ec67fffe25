/*
 * Synthesises the farm animals' calls and registers them under consecutive numbers.
 * register_farm_sounds walks kVoices in order and hands each maker a call number from 1, from
 * which it derives its variation and seed.
 */
#include "creatures/farm_sounds.h"

#include <string>

#include "engine/audio.h"

namespace {

using eng::Layer;
using eng::Recipe;
using eng::Wave;

// A lowing moo: a filtered saw falling a little, with a breathy start.
Recipe moo(int i) {
  // Pitch repeats after four calls but length does not: calls 1 and 5 both centre on 104, lasting
  // 0.88 and 1.2 s.
  const float f = 95.0f + 9.0f * float(i % 4), len = 0.8f + 0.08f * float(i);
  return {.layers = {{.wave = Wave::Saw, .freq = f * 1.15f, .freq_end = f * 0.85f, .duration = len, .volume = 0.7f,
                      .env = {.attack = 0.12f, .decay = 0.2f, .sustain = 0.8f, .release = 0.25f},
                      .cutoff = 700, .cutoff_end = 350},
                     {.wave = Wave::Noise, .duration = 0.15f, .volume = 0.15f, .cutoff = 900}},
          .seed = std::uint32_t(11 + i)};
}

// Clucks: two or three short bright squares.
Recipe cluck(int i) {
  Recipe r{.seed = std::uint32_t(31 + i)};
  const int n = 2 + i % 2;
  // Notes of 0.07 s starting 0.11 s apart leave short gaps. Call 1 has three, from 690, 760 and
  // 620, each falling to 480.
  for (int k = 0; k < n; ++k)
    r.layers.push_back({.wave = Wave::Square, .freq = 620.0f + 70.0f * float((i + k) % 3), .freq_end = 480,
                        .start = 0.11f * float(k), .duration = 0.07f, .volume = 0.45f, .cutoff = 2400});
  return r;
}

// A grunt: a low buzz with rough noise.
Recipe grunt(int i) {
  const float f = 75.0f + 12.0f * float(i);
  return {.layers = {{.wave = Wave::Square, .freq = f, .freq_end = f * 0.8f, .duration = 0.28f, .volume = 0.6f,
                      .env = {.attack = 0.02f, .decay = 0.08f, .sustain = 0.6f, .release = 0.08f}, .cutoff = 500},
                     {.wave = Wave::Noise, .duration = 0.25f, .volume = 0.3f, .cutoff = 600}},
          .seed = std::uint32_t(51 + i)};
}

// A bleat: a nasal saw wavering up and down.
Recipe bleat(int i) {
  Recipe r{.seed = std::uint32_t(71 + i)};
  const float f = 330.0f + 25.0f * float(i);
  // Pieces last 0.1 s but start 0.09 s apart, so one's release overlaps the next one's attack.
  // Call 1 swaps between 340.8 and 376.3.
  for (int k = 0; k < 6; ++k)
    r.layers.push_back({.wave = Wave::Saw, .freq = f * (k % 2 ? 1.06f : 0.96f), .start = 0.09f * float(k),
                        .duration = 0.1f, .volume = 0.5f, .env = {.attack = 0.01f, .release = 0.01f},
                        .cutoff = 1800});
  return r;
}

Recipe squawk() {
  return {.layers = {{.wave = Wave::Square, .freq = 900, .freq_end = 1500, .duration = 0.18f, .volume = 0.5f,
                      .cutoff = 3000},
                     {.wave = Wave::Noise, .start = 0.05f, .duration = 0.15f, .volume = 0.3f, .cutoff = 2500}},
          .seed = 91};
}

struct Voice {
  const char* stem;
  int count;
  Recipe (*make)(int);
};
// Order and counts fix the numbers: cows 360 to 367, chickens 368 to 373, pigs 374 to 377, sheep
// 378 to 382, leaving 383 for the squawk.
constexpr Voice kVoices[] = {{"sfxCow", 8, moo}, {"sfxChicken", 6, cluck}, {"sfxPig", 4, grunt}, {"sfxSheep", 5, bleat}};

}  // namespace

void register_farm_sounds() {
  int number = kSndFarmFirst;
  for (const Voice& v : kVoices)
    for (int i = 1; i <= v.count; ++i) eng::sound_add(number++, v.stem + std::to_string(i), v.make(i));
  eng::sound_add(number, "sfxChickenKill", squawk());
}
