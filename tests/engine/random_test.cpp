/*
 * Checks the random number generator, both as separate objects and as the shared generator behind
 * the free functions. Seeds are fixed throughout, so even the statistical tests give the same
 * result on each run. The tests cover repeatable sequences, saving and restoring state, which ends
 * a range includes, weighted choice, and a fixed seed that overrides seeding from the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/random.h"

namespace {

class RandomTest : public ::testing::Test {
 protected:
  // The free functions share one generator, so the fixed seed is lifted and the sequence restarted
  // to keep one test from affecting the next.
  void TearDown() override {
    eng::unfix_seed();
    eng::seed(0);
  }
};

TEST_F(RandomTest, SameSeedSameSequenceAndKnownValues) {
  eng::Rng a(42), b(42), c(43);
  std::vector<std::uint32_t> sa, sb, sc;
  for (int i = 0; i < 100; ++i) {
    sa.push_back(a.next_u32());
    sb.push_back(b.next_u32());
    sc.push_back(c.next_u32());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  // Pinned output for seed 42, so the sequence never silently changes between builds.
  eng::Rng pinned(42);
  EXPECT_EQ(pinned.next_u32(), 3270867926u);
  EXPECT_EQ(pinned.next_u32(), 1795671209u);
  EXPECT_EQ(pinned.next_u32(), 1924641435u);
  eng::Rng draws(42);
  EXPECT_EQ(draws.irandom_range(1, 6), 2);
  // This also pins how many words a draw uses: the third pinned word, 1924641435, divided by 2^32
  // is about 0.4481155, so the range draw before it consumed two.
  EXPECT_DOUBLE_EQ(draws.random(1), 0.44811550417592128);
}

TEST_F(RandomTest, StateGetSetResumesSequence) {
  eng::seed(7);
  for (int i = 0; i < 5; ++i) eng::irandom(100);
  // The state is taken in mid-sequence, after five draws, so restoring it must resume from that
  // point and not from the seed.
  const auto state = eng::get_state();
  std::vector<long long> first;
  for (int i = 0; i < 20; ++i) first.push_back(eng::irandom_range(-50, 50));
  eng::set_state(state);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(eng::irandom_range(-50, 50), first[i]);
}

TEST_F(RandomTest, IntegerRangesIncludeBothEnds) {
  struct Case {
    long long a, b, lo, hi;
  };
  // The bounds may come in either order, as 6, 3 shows, and equal bounds give that one value. With
  // 2000 draws over at most five values, the size check on the map below proves that both ends
  // turn up.
  const Case cases[] = {{3, 6, 3, 6}, {6, 3, 3, 6}, {-2, 2, -2, 2}, {5, 5, 5, 5}};
  eng::seed(1);
  for (const auto& c : cases) {
    std::map<long long, int> seen;
    for (int i = 0; i < 2000; ++i) {
      const long long v = eng::irandom_range(c.a, c.b);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      ++seen[v];
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1)) << c.a << ".." << c.b;
  }
  std::map<long long, int> seen;
  for (int i = 0; i < 2000; ++i) ++seen[eng::irandom(3)];
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.begin()->first, 0);
  EXPECT_EQ(seen.rbegin()->first, 3);
}

TEST_F(RandomTest, RealRangesAreHalfOpen) {
  eng::seed(2);
  // The extremes start out of reach so that the first draw replaces both. Of 5000 draws over a
  // width of 3, about 17 should fall within 0.01 of each end, enough to show that the range is
  // used right up to its limits.
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 5000; ++i) {
    const double r = eng::random(10);
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 10.0);
    const double s = eng::random_range(-4, -1);
    ASSERT_GE(s, -4.0);
    ASSERT_LT(s, -1.0);
    lo = std::min(lo, s);
    hi = std::max(hi, s);
  }
  EXPECT_LT(lo, -3.99);
  EXPECT_GT(hi, -1.01);
}

TEST_F(RandomTest, ChooseWeightsByRepeats) {
  eng::seed(3);
  std::array<int, 3> counts{};
  const int n = 40000;
  // Zero fills two of the four arguments and so should come up half the time. The tolerance of
  // 0.02 is 800 draws, against a standard deviation of about 100 for the first count.
  for (int i = 0; i < n; ++i) ++counts[eng::choose(0, 0, 1, 2)];
  EXPECT_NEAR(counts[0] / double(n), 0.5, 0.02);
  EXPECT_NEAR(counts[1] / double(n), 0.25, 0.02);
  EXPECT_NEAR(counts[2] / double(n), 0.25, 0.02);

  std::map<std::string, int> words;
  for (int i = 0; i < 300; ++i) ++words[eng::choose({std::string("a"), std::string("b")})];
  EXPECT_EQ(words.size(), 2u);
}

TEST_F(RandomTest, FixedSeedMakesClockSeedingRepeatable) {
  eng::fix_seed(99);
  const auto s1 = eng::seed_from_clock();
  const auto v1 = eng::irandom(1000000);
  // Seeding again with the fixed seed rewinds the sequence, so the next draw must repeat v1.
  const auto s2 = eng::seed_from_clock();
  EXPECT_EQ(s1, 99u);
  EXPECT_EQ(s2, 99u);
  EXPECT_EQ(eng::irandom(1000000), v1);
  eng::unfix_seed();
  EXPECT_FALSE(eng::seed_is_fixed());
}

}  // namespace
