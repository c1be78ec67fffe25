#pragma once
// The game's main loop: options, set-up of every engine module, the frame loop and shut-down.
//
//   struct MyGame : eng::Game { ... };
//   int main(int argc, char** argv) { MyGame g; return eng::run(argc, argv, g); }
//
// Frame order: poll events and fix the input snapshot, alarm, step, motion, collision, draw (3D),
// GUI, present, free destroyed instances, then a pending room change. Frame numbers count from 0;
// `--frames N` runs frames 0 to N-1, and a scripted event or screenshot for frame F happens in frame F.
#include <string>
#include <vector>

#include "engine/options.h"

namespace eng {

class Game {
 public:
  virtual ~Game() = default;
  // Adds the game's own command-line options before the command line is parsed.
  virtual void register_options(OptionParser& /*parser*/) {}
  // Registers kinds, rooms, asset generators and sounds. Runs once every module is up.
  virtual void setup(const RunOptions& options) = 0;
  // The room to start in once set-up has run: by default the one --room names ("" is the first room).
  virtual std::string start_room(const RunOptions& options) { return options.room; }
};

// Runs the game; returns the process exit code (2 for a bad command line).
int run(int argc, char** argv, Game& game);

// Frame-time statistics as printed by --stats: "frames N, frame ms median M p95 P" over the work of
// each frame up to its finished picture (the present and the frame pacing left out).
std::string frame_stats_line(std::vector<double> frame_ms);
// The line --stats prints after it: the whole frame with the present (without the pacing sleep), and
// the draw calls and vertices the renderer handed to its back end per frame, each as median and p95.
std::string frame_detail_line(std::vector<double> whole_ms, std::vector<double> draw_calls,
                              std::vector<double> vertices);

}  // namespace eng
