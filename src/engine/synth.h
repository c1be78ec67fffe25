#pragma once
// Sound synthesis: every sound effect of the game is rendered from a small recipe.
//
// A recipe is a list of layers mixed together. Each layer is a tone (sine, square, saw or
// triangle, with a linear frequency sweep), noise (white, or low-passed with a sweeping cutoff)
// or crackle (random decaying pops), shaped by an attack/decay/sustain/release envelope and
// placed at a start offset for a duration. Rendering is deterministic: noise comes from a tiny
// generator of its own seeded by the recipe, never from the game's random numbers, so a recipe
// always gives the same samples. Output is mono 16-bit at 44.1 kHz.
//
// Layers are aggregates, so recipes read well with designated initialisers:
//   Recipe r{.layers = {{.wave = Wave::Sine, .freq = 440, .freq_end = 220, .duration = 0.2f}}};
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

constexpr int kSynthRate = 44100;

enum class Wave : std::uint8_t { Sine, Square, Saw, Triangle, Noise, Crackle };

// Times in seconds, levels 0..1. The envelope spans the layer's duration: it rises over `attack`,
// falls to `sustain` over `decay`, holds, and falls to silence over the last `release` seconds.
// When attack + decay + release exceed the duration they are scaled down to fit.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.02f;
};

struct Layer {
  Wave wave = Wave::Sine;
  // Tones: frequency in Hz at the layer's start and end (freq_end <= 0: no sweep).
  // Crackle: pops per second (freq_end unused). Noise: unused.
  float freq = 440.0f;
  float freq_end = 0.0f;
  float start = 0.0f;     // seconds from the start of the sound
  float duration = 0.1f;  // seconds
  float volume = 1.0f;
  Envelope env{};
  // Two-pole low-pass cutoff in Hz at the start and end of the layer (cutoff <= 0: unfiltered;
  // cutoff_end <= 0: no sweep). Applies to every wave; filtered noise is made up in level
  // so that a cutoff change does not change its loudness much.
  float cutoff = 0.0f;
  float cutoff_end = 0.0f;
};

struct Recipe {
  std::vector<Layer> layers;
  std::uint32_t seed = 1;  // seeds the noise and crackle layers
  float gain = 1.0f;       // applied to the mix before clipping
};

// Samples the recipe renders to: the end of its last layer (times round to whole samples). 0 for no layers.
std::size_t synth_length_samples(const Recipe& r);
double synth_length_seconds(const Recipe& r);

// Mono 16-bit samples at kSynthRate. Bad values (negative durations, NaN) give silence, not faults.
std::vector<std::int16_t> synth_render(const Recipe& r);

// Ready-made recipes for quick sound art; `pitch` scales every frequency.
Recipe synth_placeholder();                       // short plain beep for sounds not made yet
Recipe synth_click(float pitch = 1.0f);           // short UI tick
Recipe synth_thud(float pitch = 1.0f);            // low falling knock, with a puff of noise
Recipe synth_chime(float pitch = 1.0f);           // bright bell with a long ring
Recipe synth_level_up(float pitch = 1.0f);        // rising four-note arpeggio
Recipe synth_splash(float length = 0.45f);        // noise burst closing down from bright to dull
Recipe synth_crackle_loop(float length = 2.0f);   // fire bed with pops; starts and ends at full level, for looping

}  // namespace eng
