#pragma once
// The game's one random number generator.
//
// A 64-bit-state PCG (XSH-RR, 32-bit output) with our own range mapping, so one seed gives one
// sequence on every compiler and standard library. All game randomness goes through the free
// functions below, which draw from the single shared generator `rng()`.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace eng {

class Rng {
 public:
  explicit Rng(std::uint64_t seed_value = 0) { seed(seed_value); }

  void seed(std::uint64_t n);
  // The whole generator state; set_state(get_state()) resumes the same sequence.
  std::uint64_t get_state() const { return state_; }
  void set_state(std::uint64_t s) { state_ = s; }

  std::uint32_t next_u32();
  std::uint64_t next_u64();
  // Uniform real in [0, 1) with 53 random bits.
  double next_unit();
  // Uniform whole number in [0, bound); 0 when bound is 0. Unbiased.
  std::uint64_t below(std::uint64_t bound);

  double random(double n);                           // [0, n)  (n < 0: (n, 0])
  double random_range(double a, double b);           // [a, b)
  long long irandom(long long n);                    // 0..n inclusive (n < 0: n..0)
  long long irandom_range(long long a, long long b); // both ends inclusive, either order

 private:
  std::uint64_t state_ = 0;
};

// The shared generator.
Rng& rng();

// Seeds the shared generator.
void seed(std::uint64_t n);
// Seeds from the wall clock, unless a fixed seed is in force (see fix_seed), in which case it
// reseeds with that fixed seed so a run stays repeatable. Returns the seed used.
std::uint64_t seed_from_clock();
// A run started with a fixed seed: seeds now and makes every later seed_from_clock() use `n`.
void fix_seed(std::uint64_t n);
// Lifts a fixed seed; seed_from_clock() reads the clock again.
void unfix_seed();
bool seed_is_fixed();

std::uint64_t get_state();
void set_state(std::uint64_t s);

double random(double n);
double random_range(double a, double b);
long long irandom(long long n);
long long irandom_range(long long a, long long b);

// Equal chance per listed value, so a value listed twice is twice as likely.
// An empty list gives a value-initialised T.
template <class T>
T choose(std::initializer_list<T> values) {
  if (values.size() == 0) return T{};
  return values.begin()[rng().below(values.size())];
}

template <class First, class... Rest>
std::common_type_t<First, Rest...> choose(First first, Rest... rest) {
  using T = std::common_type_t<First, Rest...>;
  const T values[] = {static_cast<T>(first), static_cast<T>(rest)...};
  return values[rng().below(sizeof...(Rest) + 1)];
}

}  // namespace eng
