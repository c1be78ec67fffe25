#pragma once
// The game room `level` and the runner options that choose what it shows.
//
//   --slot 0..4              the save slot (1 to 4 read their world options and story flags)
//   --location forest|frozenland|heaven|hell
//   --world-type 0..3        Original, Terrain, Flat, Islands (the Forest's ground)
//   --size 0..2              16, 24 or 32 levels; Original and Islands are always 32
//   --trees 0|1
//   --time T                 time of day (0 to 3840) at every entry
//   --light day|night        full day or the darkest light at every entry
//   --camera X,Y,Z,YAW,PITCH where the player stands and looks
//   --view-distance N        the view distance (100 to 20000) in place of the profile's, kept as a
//                            setting the player chose
//   --sky hd|pixel|off       the sky setting
//   --mode creative|survival the slot's play mode (winiMode), so global.Survival at room start
//   --save-to-slot N@STEP    the save screen's row N pressed at that step after room start
//   --open-screen F:MODE[:P] screen MODE opened on page P at step F, as its prompt would (MODE
//                            "portal": the portal map of the nearest portal)
//   --warp STEP:X,Y,Z[,YAW,PITCH]  the player put there (and its view turned) at that step
//   --face STEP:KIND         the view turned to the nearest instance of KIND at that step
//                            (both repeatable; the run's first game room only)
//   --probe-cells X,Y,Z;...  cells whose kinds the --stats report lists at the end
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/options.h"
#include "player/camera_override.h"
#include "run_report.h"

struct LevelOptions {
  std::optional<int> slot;
  std::optional<int> location;  // 0 Forest, 1 Frozenland, 2 Heaven, 3 the Hell arena
  std::optional<int> world_type;
  std::optional<int> size;
  std::optional<int> trees;
  std::optional<double> time;
  std::optional<bool> night;
  std::optional<CameraPose> camera;
  std::optional<double> view_distance;
  std::optional<int> sky;
  std::optional<int> mode;  // 0 creative, 1 survival
  std::optional<std::pair<int, long>> save_to_slot;
  std::optional<ScriptedOpen> open_screen;
  std::vector<ScriptedWarp> warps;
  std::vector<ScriptedFace> faces;
  bool given = false;  // any option of the game room was on the command line
};

// The options the command line gave (filled by the parser's handlers).
LevelOptions& level_options();
void register_level_options(eng::OptionParser& parser);

// "X,Y,Z,YAW,PITCH": five numbers.
bool parse_camera(const std::string& text, CameraPose& out);

// The test seam into the game room, run only when the run enters `level` directly (an option of the
// game room, or --room level): puts the options into the globals and the room's start overrides: the
// slot and its world options (read from WorldIni.ini and the slot file for slots 1 to 4, the new-world
// defaults for slot 0), then the forced location, world type, size and trees, and the size rule of the
// Original and Islands; then WorldIni.ini is written back as the menu leaves it. --save-to-slot,
// --open-screen, --warp and --face are handed to the player.
void apply_level_options(const LevelOptions& options);
// Whether the run enters `level` directly, and the room it starts in: `level` for an option of the
// game room without --room, else what --room names ("" the first room, the boot room).
bool enters_level_directly(const eng::RunOptions& run);
std::string start_room(const eng::RunOptions& run);

// The kinds and art of the room that have behaviour: obj_world, the player with its held weapon and
// the camera stick, the sky pictures and the level-up sound. Runs before the placeholders of the other kinds.
void register_level_kinds();
// The room `level`: one world object, one player and the camera stick. Every entry from another room
// (or as the first room) with a new, unsaved world (slot 0) first deletes the chest files of an
// abandoned unsaved one.
void register_level_room();
