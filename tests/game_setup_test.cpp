#include "game_setup.h"

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/options.h"
#include "headless_game.h"

namespace {

class GameArt : public test_game::HeadlessGame {
 protected:
  GameArt() : HeadlessGame(1) {}
};

// Every picture of the game has a number of its own: a number given to two generators would show
// one picture in the other's place. The kinds register art of their own, so the whole game is set up.
TEST_F(GameArt, NoTwoPicturesShareANumber) {
  eng::assets_clear();
  register_game(eng::RunOptions{});
  EXPECT_TRUE(eng::generator_clashes().empty()) << ::testing::PrintToString(eng::generator_clashes());
  eng::assets_clear();
}

}  // namespace
