#pragma once
// obj_player, the one player of the game room `level`, and its held weapon o_weapon.
//
// Creation sets the screen, body, view and screen fields, fills the item tables, prepares the working
// edit journals, lays out the virtual keys, creates the held weapon, loads the dinosaur part models and
// starts alarm 0. Room start loads the progress values and the slot (a new world's or the saved slot's,
// player/saves.h), which place the player, then the captions, the world options and the profile's
// settings and panels. Room end saves a live player's slot outside the Hell arena, then writes the
// profile and the world options. Every step keeps the creature
// population around the player and, while unpaused, eases the frame-time factor, checks the level-up,
// deactivates far instances and moves the body (player_physics.h) by the controls
// (player_controls.h). The GUI pass eases the shared fields and runs the hotbar keys, the fall out of
// Heaven and the close button of the journal that alarm 0 opens for a new world.
//
// Public API
//   struct ObjPlayer, struct WeaponObject (fields below)
//   void register_player()                 obj_player, o_weapon, o_Analog_2 and the player's sounds
//   ObjPlayer* world_player()              the room's player, or null
//   toast(p, text)                         the HUD toast
//   std::optional<PlayerExitPosition>& player_exit_position()   where the player stood at game end
//   bool& player_exit_report()             print "player X Y Z" after the run (set from --stats)
//   void print_player_exit_line()          prints it when asked and known: "player X Y Z", "hotbar ..."
//                                          and a "cell X Y Z K" line per probed cell
//   journal close button: journal_close_box(), journal_close_released(p, x, y)
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "items/inventory.h"
#include "items/item_tables.h"
#include "kinds.h"
#include "player/build_control.h"
#include "player/player_controls.h"
#include "player/saves.h"
#include "player/weapon_standin.h"
#include "world/edit_journal.h"
#include "world/world_object.h"

// Body and motion fields (player_physics.h).
struct PlayerBodyFields {
  double zspeed = 0;  // vertical speed, positive downward
  int jump = 0;       // 1 while the body may jump
  int fly = 0;        // free flight through blocks (developer key F)
  int flightMode = 0; // creative flight (Ctrl)
  double mSpeed = 0;  // walking speed of the direction pad, 0 to 3
  int canWalk = 1;    // 0 while a bed's sleep fade holds the player
  double sfxFoot = 0; // footstep counter
  int sfxFootM = 0;   // which foot steps next
  int sfxSplash = 0;  // 1 once the splash of this descent has played
  int xXX = 0, yYY = 0, zZZ = 0;  // the body cell at the end of the step
};

// Screen, effect, save and population fields that the GUI pass and the screens share.
struct PlayerScreenFields {
  double screenw = 1280, screenh = 720;
  double center_x = 640, center_y = 360;
  int Telect = 0, workMode = 0, alTelectMode = 0, mapMode = 0, portalMode = 0, menuShow = 0;
  double settingsA = 0, playA = 0, pauseA = 0;
  int showGUI = 1;
  std::string txtT;  // the HUD toast and its alpha
  double txtA = 0;
  double alBlack = 2;
  int popLevel = 0;
  double portA = 0;
  int portID = 0;
  double blueA = 0, bldX = 0, bldY = 0, bldScale = 1, bldAlpha = 0, hBar = 0, hHP = 0;
  int gotoLoc = -1, timerPause = 2;
  double portalScl = 0;
  int portalAds = 0;
  int mapRender = 0;
  int deact = 0;          // 1 once far instances are deactivated
  double deactW = 1000;   // half-side of the active square
  double rangeSec = 1;
  double fpsCount = 1;    // 30 over the frame rate
  double max_rangeMAX = 100;
  double guiWait = 0;
  // The journal pages.
  std::array<std::string, 4> infoM{};
  int infoMac = 0, infoMacS = 0, infoMax = 2;
};

struct ObjPlayer : GameObject,
                   WorldCameraFields,
                   InventoryOwner,
                   JournalFields,
                   ItemTables,
                   PlayerBodyFields,
                   PlayerViewFields,
                   PlayerScreenFields,
                   BuildFields,
                   SaveFields {
  std::array<int, kVirtualKeyCount> vkeys{};  // handles of the virtual keys of this room
  eng::TextWriter levelFile;                  // level.txt, with --developer only
  int build_mod = 0;                          // developer flag of the Q key
  long stepsSinceStart = 0;                   // steps since room start (scripted saves)

  void create() override;
  void room_start() override;
  void step() override;
  void alarm(int n) override;
  void draw() override;
  void draw_gui() override;
  void room_end() override;
  void game_end() override;
  void user_event(int n) override;
};

// Helpers of the step and the GUI pass, open to tests.
// Frame-time factor from the last frame's length (guards a frame of zero length).
void ease_delta(double frame_us);
// 30 over the frame rate; 1 for a rate of 0.
double fps_count(double fps);
// The eased fields of the GUI pass: max_range, deactW, pauseA.
void ease_screen_fields(ObjPlayer& p);
// Alarm 0: the journal pages, the journal of a new world, deactivation on.
void open_first_journal(ObjPlayer& p);
// The journal's close button, in GUI pixels: centre and half-side.
struct ScreenBox {
  double cx, cy, half;
};
ScreenBox journal_close_box(const ObjPlayer& p);
// A release inside the box while the journal is up: closes it and starts alarm 11.
bool journal_close_released(ObjPlayer& p, double x, double y);
// At or below z 28 in Heaven the body is put back at z 600.
void heaven_fall(ObjPlayer& p);
// Keys 1 to 6 select hotbar cells 0 to 5.
void hotbar_keys(ObjPlayer& p);
// Footsteps and splash, and the lava of the Hell arena.
void footsteps_and_lava(ObjPlayer& p);

struct PlayerExitPosition {
  double x, y, z;
  std::string hotbar;                       // "spr:img:cnt" of the six hotbar cells, blank-separated
  std::vector<std::array<int, 4>> cells;    // probed cells and their kinds
};
// Cells whose kinds the exit report lists (set from --probe-cells).
std::vector<std::array<int, 3>>& exit_cell_probes();
std::optional<PlayerExitPosition>& player_exit_position();
// The room's player, or null.
ObjPlayer* world_player();
// Shows a text in the HUD toast at full alpha.
void toast(ObjPlayer& p, const std::string& text);
bool& player_exit_report();
void print_player_exit_line();

// Sound numbers of the player.
inline constexpr int kSndJump = 210;
inline constexpr int kSndStepL = 211, kSndStepR = 212;
inline constexpr int kSndWaterL = 213, kSndWaterR = 214;
inline constexpr int kSndSplash = 215;

// A save to a slot row at a given step after room start, set by the runner's --save-to-slot option.
struct ScriptedSlotSave {
  int slot = 0;
  long step = 0;
};
std::optional<ScriptedSlotSave>& scripted_slot_save();

void register_player();
