#pragma once
// A clean headless game for a test. start_headless_game: the globals at their start values, the
// runtime without instances, kinds or rooms, no assets, the null renderer (1280 x 720, its draw log
// as it starts), no input, no sounds, the generator seeded. end_headless_game clears the runtime, the
// world, the assets, the input and the globals again. A fixture derives from HeadlessGame, or calls
// the two functions when it already derives from another base (a temporary save root).
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "global.h"
#include "world/block_store.h"

namespace test_game {

inline void start_headless_game(std::uint64_t seed) {
  global.reset();
  eng::reset_runtime();
  eng::assets_clear();
  eng::gfx_use_null();
  eng::input().reset();
  eng::audio().sounds_clear();
  eng::audio().clear_log();
  eng::seed(seed);
}

inline void end_headless_game() {
  eng::reset_runtime();
  destroy_world();
  eng::assets_clear();
  eng::input().reset();
  global.reset();
}

class HeadlessGame : public ::testing::Test {
 protected:
  explicit HeadlessGame(std::uint64_t seed) : seed_(seed) {}
  void SetUp() override { start_headless_game(seed_); }
  void TearDown() override { end_headless_game(); }

 private:
  std::uint64_t seed_;
};

}  // namespace test_game
