// Blockvale: the desktop build's entry point.
#include "engine/runner.h"
#include "game_setup.h"

namespace {

class Blockvale : public eng::Game {
 public:
  void register_options(eng::OptionParser& parser) override { register_game_options(parser); }
  void setup(const eng::RunOptions& options) override { register_game(options); }
};

}  // namespace

int main(int argc, char** argv) {
  Blockvale game;
  return eng::run(argc, argv, game);
}
