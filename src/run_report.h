#pragma once
// What the runner asks of a scripted game room and what it prints after the run: a save to a slot
// row at a given step after room start (--save-to-slot), a screen opened at a given step
// (--open-screen), the player moved (--warp) or its view turned to a kind (--face) at given steps of
// the run's first game room, and, with --stats, the exit report that the end-to-end scripts read:
//   player X Y Z          where the player stood at game end (three decimals)
//   hotbar S:I:C ...      sheet, image and count of the six hotbar cells
//   cell X Y Z K          one line per probed cell (--probe-cells) and its kind
//   room starts N         how often the game room started in the run
//   bag CELLS ITEMS       filled bag cells and the items in them
//   bagged S:I:C ...      sheet, image and count of each filled bag cell, in order
//   clock T H E           the day clock, global.Health and global.Endurance
//   open W K F=V ...      workMode, the kind of objRotate (-1 none) and the fields of its screen
//                         that it carries (x, y, r, t, lock, chest cells, price)
//   trader PAGE S:I TEXT  with a trader in objRotate: alTelectMode, the offered item and the talktext
//   toast TEXT            the HUD toast while it shows (none once it is cleared)
//   dialog KIND A VIA TEXT one line per message box or question of the run, in order: message or
//                         question, the answer (yes, no, ok) and who gave it (script, hook, default)
// (texts on one line: their line breaks dropped)
//   piece KIND X Y Z ...  one line per bed and furniture piece
//   sound NAME N          one line per sound played in the run, by number: how often it started
//                         (refused plays not counted; the number stands for a sound without a name)
//   health H              global.Health (three decimals)
//   creature KIND X Y Z HP one line per living instance of each kind of --probe-kinds, in its order
// The options are registered with the game room's (game_rooms.h); the player calls the hooks below
// at its room start, step and game end.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "player/camera_override.h"

struct ObjPlayer;

struct ScriptedSlotSave {
  int slot = 0;   // the save screen's row, 1 to 4
  long step = 0;  // steps after room start
};
std::optional<ScriptedSlotSave>& scripted_slot_save();

// A screen opened at a given step as its prompt would (--open-screen): workMode `mode` on page `page`,
// objRotate the nearest instance of a kind whose prompt opens it (at any distance), else none.
// The portal map stands under its own name: --open-screen FRAME:portal.
inline constexpr int kOpenPortalMap = -1;
inline constexpr const char* kOpenPortalName = "portal";
struct ScriptedOpen {
  long step = 0;
  int mode = 0;
  int page = 0;
};
std::optional<ScriptedOpen>& scripted_open();
// Opens screen `mode` on `page` as a prompt does: pause, objRotate, workMode, alTelectMode, Telect;
// the travel screen as the Dragontamer's prompt (its message first), kOpenPortalMap as a portal's.
void open_screen_as_prompt(ObjPlayer& p, int mode, int page);

// The player put at (x, y, z) at a given step (--warp); with `turn`, its view too, to the pose's yaw
// and pitch (the player's camera fields, pitch positive looking down). With a kind, (x, y, z) is an
// offset from the place of the instance of that kind nearest the player at that step, and without
// one there the player stays.
struct ScriptedWarp {
  long step = 0;
  CameraPose pose;
  bool turn = false;
  int kind = -1;
};
// The view turned at a given step to the centre (x, y, z) of the nearest instance of a kind (--face).
struct ScriptedFace {
  long step = 0;
  int kind = 0;
};
// In the order given; the step runs a step's warps before its faces.
std::vector<ScriptedWarp>& scripted_warps();
std::vector<ScriptedFace>& scripted_faces();
// One of each, callable alone. The warp stops the player's fall; false when its kind has no instance. The face looks from the player's
// eye (camHeight above z) at the instance nearest in the plane; false, and the view kept, when the
// kind has none.
bool warp_player(ObjPlayer& p, const ScriptedWarp& w);
bool face_nearest(ObjPlayer& p, int kind);

struct PlayerExitPosition {
  double x, y, z;
  std::string hotbar;                     // "spr:img:cnt" of the six hotbar cells, blank-separated
  std::vector<std::array<int, 4>> cells;  // probed cells and their kinds
  std::vector<std::string> lines;         // the bag, clock and open lines, a line per piece and per sound
};
std::vector<std::array<int, 3>>& exit_cell_probes();
// Plays of each sound number so far in a reported run, read from the audio call log of the null
// device (headless runs). tally_played_sounds moves the log's plays into it and empties the log, so a
// long run loses none to the log's limit; it does nothing unless the report is asked for, as nothing
// else reads the log then. The player's step and game end call it.
std::map<int, long>& sounds_played();
void tally_played_sounds();
std::vector<int>& exit_kind_probes();  // kind numbers (--probe-kinds)
std::optional<PlayerExitPosition>& player_exit_position();
bool& player_exit_report();  // print the report (set from --stats)
// Prints the report when asked and known.
void print_player_exit_line();

// The player's hooks: room start restarts the step count; each step runs the scripted save and the
// scripted opening when their step comes (toast "Game Saved" or "Save failed"), and, in the run's
// first game room only, the warps and faces of that step; game end records the exit position.
void run_report_room_start();
void run_report_step(ObjPlayer& p);
void run_report_game_end(const ObjPlayer& p);
