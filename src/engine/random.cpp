/*
 * Produces repeatable random numbers from one 64-bit state, which next_u32 advances and all other
 * draws go through. The range functions are built on next_unit for reals and on below for whole
 * numbers. The free functions forward to one shared generator, kept together with the optional
 * fixed seed that seed_from_clock obeys.
 */
#include "engine/random.h"

#include <chrono>
#include <cmath>

namespace eng {

namespace {

// PCG's default multiplier and a fixed odd stream increment.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

// The flag is separate from the value because every seed, 0 included, is valid.
struct Shared {
  Rng gen{0};
  bool fixed = false;
  std::uint64_t fixed_seed = 0;
};

Shared& shared() {
  static Shared s;
  return s;
}

// splitmix64 finaliser: spreads clock ticks over all 64 bits.
std::uint64_t mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

void Rng::seed(std::uint64_t n) {
  state_ = 0;
  next_u32();
  // Seeds 1 and 2 differ only in low bits here; the step that follows multiplies that difference
  // across the state before the first number is drawn.
  state_ += n;
  next_u32();
}

std::uint32_t Rng::next_u32() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // `rot` is the top five bits, 0 to 31. For 0 the mask turns a left shift by 32, which is
  // undefined, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint64_t Rng::next_u64() {
  // The high half is drawn in its own statement because two calls in one expression could run in
  // either order and change the sequence.
  const std::uint64_t hi = next_u32();
  return (hi << 32) | next_u32();
}

double Rng::next_unit() {
  return static_cast<double>(next_u64() >> 11) * 0x1.0p-53;
}

std::uint64_t Rng::below(std::uint64_t bound) {
  if (bound == 0) return 0;
  // Rejection sampling on the top of the range keeps every value equally likely.
  const std::uint64_t threshold = (0 - bound) % bound;  // 2^64 mod bound
  for (;;) {
    const std::uint64_t r = next_u64();
    // For bound 10 the threshold is 6: values 0 to 5 are redrawn, and the count of the rest is a
    // multiple of 10.
    if (r >= threshold) return r % bound;
  }
}

double Rng::random(double n) {
  double r = n * next_unit();
  // Rounding can land on n itself for huge n; keep the end open.
  if (n > 0 && r >= n) r = std::nextafter(n, 0.0);
  return r;
}

double Rng::random_range(double a, double b) {
  double r = a + (b - a) * next_unit();
  if (a != b && r == b) r = a;
  return r;
}

long long Rng::irandom(long long n) {
  return n >= 0 ? irandom_range(0, n) : irandom_range(n, 0);
}

long long Rng::irandom_range(long long a, long long b) {
  if (a > b) {
    const long long t = a;
    a = b;
    b = t;
  }
  const std::uint64_t span = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
  // Unsigned arithmetic keeps wide ranges from overflowing: -3 to 4 gives span 7 and below(8). For
  // the full 64-bit range span + 1 would wrap to 0, so a raw draw is used.
  const std::uint64_t offset = span == UINT64_MAX ? next_u64() : below(span + 1);
  return static_cast<long long>(static_cast<std::uint64_t>(a) + offset);
}

Rng& rng() { return shared().gen; }

void seed(std::uint64_t n) { rng().seed(n); }

std::uint64_t seed_from_clock() {
  Shared& s = shared();
  std::uint64_t n = s.fixed_seed;
  if (!s.fixed) {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    n = mix(static_cast<std::uint64_t>(ticks) ^ mix(static_cast<std::uint64_t>(steady)));
  }
  s.gen.seed(n);
  return n;
}

void fix_seed(std::uint64_t n) {
  Shared& s = shared();
  s.fixed = true;
  s.fixed_seed = n;
  s.gen.seed(n);
}

// The generator itself is not reseeded and carries on from its present state.
void unfix_seed() { shared().fixed = false; }
bool seed_is_fixed() { return shared().fixed; }

std::uint64_t get_state() { return rng().get_state(); }
void set_state(std::uint64_t s) { rng().set_state(s); }

double random(double n) { return rng().random(n); }
double random_range(double a, double b) { return rng().random_range(a, b); }
long long irandom(long long n) { return rng().irandom(n); }
long long irandom_range(long long a, long long b) { return rng().irandom_range(a, b); }

}  // namespace eng
