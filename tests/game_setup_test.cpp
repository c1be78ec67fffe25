#include "game_setup.h"

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "world/sky_art.h"

namespace {

// Every picture of the game has a number of its own: a number given to two generators would show
// one picture in the other's place.
TEST(GameArt, NoTwoPicturesShareANumber) {
  eng::assets_clear();
  register_game_art();
  register_sky_art();
  EXPECT_TRUE(eng::generator_clashes().empty()) << ::testing::PrintToString(eng::generator_clashes());
  eng::assets_clear();
}

}  // namespace
