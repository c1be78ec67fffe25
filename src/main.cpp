// Blockvale: the desktop build's entry point.
#include "engine/runner.h"
#include "game_setup.h"
#include "run_report.h"

namespace {

class Blockvale : public eng::Game {
 public:
  void register_options(eng::OptionParser& parser) override { register_game_options(parser); }
  void setup(const eng::RunOptions& options) override {
    player_exit_report() = options.stats;
    register_game(options);
  }
  std::string start_room(const eng::RunOptions& options) override { return game_start_room(options); }
};

}  // namespace

int main(int argc, char** argv) {
  Blockvale game;
  const int code = eng::run(argc, argv, game);
  // Scripted runs check where the player ended up: this line follows the --stats line.
  print_player_exit_line();
  return code;
}
