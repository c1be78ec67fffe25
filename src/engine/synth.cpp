/*
 * Turns a Recipe into 16-bit samples in two stages. synth_render() sizes a float buffer from the
 * layer spans, then render_layer() adds each layer into it: oscillator or noise, optional
 * low-pass, envelope, volume. Only the finished mix gets the gain, the clipping and the conversion
 * to integers. Phase, filter and generator state are local to one layer's rendering, so layers do
 * not disturb each other. The functions at the end only fill in recipes and render nothing.
 */
#include "engine/synth.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Largest make-up gain for heavily filtered noise, so a very low cutoff cannot blow up.
constexpr double kMaxNoiseMakeup = 12.0;
// Each crackle pop fades with this time constant.
constexpr double kPopSeconds = 0.002;
// Upper bound on one layer, so a garbled recipe cannot ask for gigabytes.
constexpr double kMaxLayerSeconds = 600.0;

bool finite_nonneg(float v) { return std::isfinite(v) && v >= 0.0f; }

// Where a layer sits in the output, in samples; count 0 when the layer is unusable.
struct Span {
  std::size_t begin = 0;
  std::size_t count = 0;
};

// Sizing and rendering both go through this function, which is what keeps render_layer() inside
// the buffer. A negative start becomes 0, and times are capped before the conversion to samples. A
// positive duration yields at least one sample: 0.00001 s is 0.441 samples, rounds to 0 and is
// raised to 1.
Span layer_span(const Layer& l) {
  if (!std::isfinite(l.start) || !std::isfinite(l.duration) || l.duration <= 0.0f) return {};
  const double start = std::clamp(static_cast<double>(l.start), 0.0, kMaxLayerSeconds);
  const double dur = std::min(static_cast<double>(l.duration), kMaxLayerSeconds);
  return {static_cast<std::size_t>(std::llround(start * kSynthRate)),
          static_cast<std::size_t>(std::max(1LL, std::llround(dur * kSynthRate)))};
}

// xorshift32, seeded through a splitmix-style mix so nearby seeds give unrelated streams.
class TinyRng {
 public:
  explicit TinyRng(std::uint32_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    state_ = static_cast<std::uint32_t>(z ^ (z >> 31));
    // Zero is a fixed point of the shifts and xors in next(), so a zero state would give zeros
    // forever.
    if (state_ == 0) state_ = 0x6D2B79F5u;
  }
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
  // Uniform in [-1, 1).
  double signed_unit() { return unit() * 2.0 - 1.0; }

 private:
  std::uint32_t state_;
};

// Envelope level at time t (seconds) inside a layer of length dur.
class EnvelopeShape {
 public:
  EnvelopeShape(const Envelope& e, double dur) : dur_(dur) {
    a_ = finite_nonneg(e.attack) ? e.attack : 0.0;
    d_ = finite_nonneg(e.decay) ? e.decay : 0.0;
    r_ = finite_nonneg(e.release) ? e.release : 0.0;
    s_ = std::isfinite(e.sustain) ? std::clamp(static_cast<double>(e.sustain), 0.0, 1.0) : 1.0;
    // Scaling keeps the stages from overlapping. With a length of 0.1 s and attack 0.1, decay
    // 0.05, release 0.05, the sum is 0.2, k is 0.5 and the stages become 0.05, 0.025 and 0.025.
    const double sum = a_ + d_ + r_;
    if (sum > dur_ && sum > 0.0) {
      const double k = dur_ / sum;
      a_ *= k;
      d_ *= k;
      r_ *= k;
    }
  }

  // A zero attack or decay makes its branch unreachable, so neither division sees a zero divisor.
  // Release multiplies the level reached so far instead of replacing it, so it fades from the
  // sustain level without a jump.
  double at(double t) const {
    double level;
    if (t < a_) {
      level = t / a_;
    } else if (t < a_ + d_) {
      level = 1.0 - (1.0 - s_) * (t - a_) / d_;
    } else {
      level = s_;
    }
    const double left = dur_ - t;
    if (r_ > 0.0 && left < r_) level *= std::max(0.0, left / r_);
    return level;
  }

 private:
  double dur_, a_ = 0, d_ = 0, r_ = 0, s_ = 1;
};

double wave_value(Wave w, double phase) {
  switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Saw: return 2.0 * phase - 1.0;
    case Wave::Triangle: return 1.0 - 4.0 * std::fabs(phase - 0.5);
    default: return 0.0;
  }
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Gain that brings white noise through the two-pole low-pass (two one-pole stages with
// coefficient a) back to its unfiltered level: the filter's power gain is
// a^4 (1 + b^2) / (1 - b^2)^3 with b = 1 - a.
double noise_makeup(double a) {
  const double b = 1.0 - a;
  const double q = 1.0 - b * b;
  const double power = a * a * a * a * (1.0 + b * b) / (q * q * q);
  return std::min(kMaxNoiseMakeup, 1.0 / std::sqrt(power));
}

// Adds to out, which must start zeroed and reach at least to the end of this layer's span.
void render_layer(const Layer& l, std::uint32_t layer_seed, float* out) {
  const Span span = layer_span(l);
  if (span.count == 0 || !std::isfinite(l.volume)) return;
  // Taken from the rounded sample count, so the envelope and sweeps end with the samples actually
  // written.
  const double dur = static_cast<double>(span.count) / kSynthRate;
  const EnvelopeShape env(l.env, dur);
  TinyRng rng(layer_seed);

  const double f0 = std::isfinite(l.freq) ? std::max(0.0f, l.freq) : 0.0;
  const double f1 = (std::isfinite(l.freq_end) && l.freq_end > 0.0f) ? l.freq_end : f0;
  const bool filtered = std::isfinite(l.cutoff) && l.cutoff > 0.0f;
  const double c0 = filtered ? l.cutoff : 0.0;
  const double c1 = (filtered && std::isfinite(l.cutoff_end) && l.cutoff_end > 0.0f) ? l.cutoff_end : c0;
  // Per-sample factor, about 0.989: a pop drops to some 37% after 88 samples.
  const double pop_fade = std::exp(-1.0 / (kPopSeconds * kSynthRate));

  double phase = 0.0, lp1 = 0.0, lp2 = 0.0, pop = 0.0;
  for (std::size_t i = 0; i < span.count; ++i) {
    const double t = static_cast<double>(i) / kSynthRate;
    const double u = t / dur;
    double x;
    switch (l.wave) {
      case Wave::Noise: x = rng.signed_unit(); break;
      case Wave::Crackle:
        // The rate is spread over the samples: 14 pops a second is a chance of 14/44100 for each
        // one. The rate sweeps towards freq_end when that is positive. A new pop replaces what is
        // left of the previous one.
        if (rng.unit() < lerp(f0, f1, u) / kSynthRate) pop = 0.3 + 0.7 * rng.unit();
        x = pop * rng.signed_unit();
        pop *= pop_fade;
        break;
      default:
        x = wave_value(l.wave, phase);
        // Accumulating phase keeps the wave continuous while the frequency sweeps; the floor below
        // returns it to the [0, 1) that wave_value() expects.
        phase += lerp(f0, f1, u) / kSynthRate;
        phase -= std::floor(phase);
        break;
    }
    if (filtered) {
      // The cap is 19845 Hz, just under half the sample rate.
      const double c = std::min(lerp(c0, c1, u), kSynthRate * 0.45);
      const double a = 1.0 - std::exp(-kTwoPi * c / kSynthRate);
      lp1 += a * (x - lp1);
      lp2 += a * (lp1 - lp2);
      x = lp2;
      // Recomputed for each sample because a depends on the sweeping cutoff. Tones and crackle get
      // no make-up.
      if (l.wave == Wave::Noise) x *= noise_makeup(a);
    }
    out[span.begin + i] += static_cast<float>(x * env.at(t) * l.volume);
  }
}

}  // namespace

// Takes the furthest layer end, not a sum, since layers may overlap. Unusable layers are skipped,
// but one with a non-finite volume still counts and stays silent.
std::size_t synth_length_samples(const Recipe& r) {
  std::size_t n = 0;
  for (const Layer& l : r.layers) {
    const Span s = layer_span(l);
    if (s.count > 0) n = std::max(n, s.begin + s.count);
  }
  return n;
}

double synth_length_seconds(const Recipe& r) {
  return static_cast<double>(synth_length_samples(r)) / kSynthRate;
}

std::vector<std::int16_t> synth_render(const Recipe& r) {
  const std::size_t n = synth_length_samples(r);
  std::vector<float> mix(n, 0.0f);
  // The seed depends on the layer's index, so two noise layers differ, and reordering layers
  // changes their noise.
  for (std::size_t i = 0; i < r.layers.size(); ++i)
    render_layer(r.layers[i], r.seed + static_cast<std::uint32_t>(i) * 0x9E3779B9u, mix.data());

  const float gain = std::isfinite(r.gain) ? r.gain : 0.0f;
  std::vector<std::int16_t> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Summed layers can exceed full scale, so the mix is hard clipped here; without it the 16-bit
    // conversion could overflow.
    const float v = std::clamp(mix[i] * gain, -1.0f, 1.0f);
    out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

Recipe synth_placeholder() {
  return Recipe{.layers = {{.wave = Wave::Sine, .freq = 660, .duration = 0.15f, .volume = 0.4f,
                            .env = {.attack = 0.005f, .release = 0.04f}}}};
}

// Only the square tone follows p; the noise cutoff stays at 6000.
Recipe synth_click(float p) {
  return Recipe{.layers = {
      {.wave = Wave::Square, .freq = 2000 * p, .freq_end = 1400 * p, .duration = 0.025f, .volume = 0.35f,
       .env = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.0f, .release = 0.004f}},
      {.wave = Wave::Noise, .duration = 0.01f, .volume = 0.25f,
       .env = {.attack = 0.0f, .release = 0.006f}, .cutoff = 6000},
  }};
}

Recipe synth_thud(float p) {
  return Recipe{.layers = {
      {.wave = Wave::Sine, .freq = 140 * p, .freq_end = 45 * p, .duration = 0.22f, .volume = 0.7f,
       .env = {.attack = 0.002f, .decay = 0.15f, .sustain = 0.2f, .release = 0.06f}},
      {.wave = Wave::Noise, .duration = 0.07f, .volume = 0.3f,
       .env = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.1f, .release = 0.02f}, .cutoff = 900 * p,
       .cutoff_end = 200 * p},
  }};
}

// Higher partials are quieter and end sooner, at 0.3 and 0.6 s against 0.9 s. Only frequencies
// scale with p, not the ring time.
Recipe synth_chime(float p) {
  const Envelope ring{.attack = 0.002f, .decay = 0.5f, .sustain = 0.15f, .release = 0.35f};
  return Recipe{.layers = {
      {.wave = Wave::Sine, .freq = 1046.5f * p, .duration = 0.9f, .volume = 0.5f, .env = ring},
      {.wave = Wave::Sine, .freq = 2099.0f * p, .duration = 0.6f, .volume = 0.25f,
       .env = {.attack = 0.002f, .decay = 0.3f, .sustain = 0.1f, .release = 0.25f}},
      {.wave = Wave::Sine, .freq = 3136.0f * p, .duration = 0.3f, .volume = 0.12f,
       .env = {.attack = 0.002f, .decay = 0.15f, .sustain = 0.05f, .release = 0.12f}},
  }};
}

Recipe synth_level_up(float p) {
  static constexpr float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  // Notes start 0.09 s apart but last 0.16 s, so neighbours overlap. The last starts at 0.27 s and
  // lasts 0.4 s, for 0.67 s in total.
  constexpr float kStep = 0.09f;
  Recipe r;
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const float start = i * kStep;
    const float dur = last ? 0.4f : 0.16f;
    const Envelope env{.attack = 0.004f, .decay = 0.06f, .sustain = 0.6f, .release = last ? 0.25f : 0.06f};
    r.layers.push_back({.wave = Wave::Triangle, .freq = kNotes[i] * p, .start = start, .duration = dur,
                        .volume = 0.45f, .env = env});
    r.layers.push_back({.wave = Wave::Square, .freq = kNotes[i] * 2 * p, .start = start, .duration = dur,
                        .volume = 0.06f, .env = env});
  }
  return r;
}

Recipe synth_splash(float length) {
  // At the 0.05 s minimum the noise stages sum to 0.055 s and are scaled to fit, while the fixed
  // 0.08 s sine then sets the total length.
  const float len = std::max(0.05f, length);
  return Recipe{.layers = {
                    {.wave = Wave::Noise, .duration = len, .volume = 0.5f,
                     .env = {.attack = 0.01f, .decay = len * 0.5f, .sustain = 0.3f, .release = len * 0.4f},
                     .cutoff = 5000, .cutoff_end = 400},
                    {.wave = Wave::Sine, .freq = 180, .freq_end = 90, .duration = 0.08f, .volume = 0.3f,
                     .env = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.2f, .release = 0.02f}},
                },
                .seed = 3};
}

Recipe synth_crackle_loop(float length) {
  const float len = std::max(0.25f, length);
  // Each stage is set explicitly because the Envelope defaults include an attack and a release,
  // which would dip the level at every loop.
  const Envelope flat{.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};
  return Recipe{.layers = {
                    {.wave = Wave::Noise, .duration = len, .volume = 0.22f, .env = flat, .cutoff = 500},
                    {.wave = Wave::Noise, .duration = len, .volume = 0.05f, .env = flat, .cutoff = 2500},
                    {.wave = Wave::Crackle, .freq = 14, .duration = len, .volume = 0.8f, .env = flat,
                     .cutoff = 3000},
                },
                .seed = 7};
}

}  // namespace eng
