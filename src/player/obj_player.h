#pragma once
// obj_player, the one player of the game room `level`, and its held weapon o_weapon.
//
// Creation sets the screen, body, view and screen fields, fills the item tables, prepares the working
// edit journals, lays out the virtual keys, creates the held weapon, loads the dinosaur part models
// (models/part_models.h) and starts alarm 0. Room start loads the progress values and the slot (a new
// world's or the saved slot's, player/saves.h), which place the player, then the captions, the world
// options and the profile's settings and panels. Room end saves a live player's slot outside the Hell
// arena, then writes the profile and the world options. Every step keeps the creature population
// around the player, preloads an advert (screens/adverts.h) and, while unpaused, eases the frame-time
// factor, checks the level-up, deactivates far instances, moves the body (player_physics.h) by the
// controls (player_controls.h) and runs the build control (build_control.h). The GUI handler is the
// GUI pass of screens/gui_pass.h (HUD, the screen of the workMode, where alarm 0 opens the journal of
// a new world, and the pause menu); user event 3, which its death overlay fires, shows an advert and
// enters room_menu. A scripted run's slot save and exit report hook into the room start, step and
// game end (run_report.h).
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
#include "player/held_weapon.h"
#include "items/craft_fields.h"
#include "screens/fps_overlay.h"
#include "screens/hud_fields.h"
#include "screens/hud_toast.h"
#include "screens/screen_frame.h"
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
struct PlayerScreenFields : HudToast {
  double screenw = 1280, screenh = 720;  // the window in pixels
  double center_x = 640, center_y = 360;
  int Telect = 0;        // 1 while a screen is shown (the one workMode names)
  int workMode = 0;      // which screen: 0 inventory and map, 1 workbench, ...
  int alTelectMode = 0;  // the open screen's tab
  int mapMode = 0, portalMode = 0;  // the map overlay's page (1 the journal) and the portal map
  int menuShow = 0;      // 1 while the pause menu is up
  double settingsA = 0, playA = 0, pauseA = 0;  // fades of the pause menu's panels and of the pause
  int showGUI = 1;       // 0: the GUI pass skips the HUD (developer key G)
  double alBlack = 2;    // black over the screen: fades in at room start, out after death
  int popLevel = 0;      // 1 while the level-up notice shows
  double portA = 0;      // a portal's arrival flash and the portal it shows
  eng::Handle portID = eng::kNoHandle;
  double blueA = 0;      // the blue flash of a quest pick-up
  double bldX = 0, bldY = 0, bldScale = 1, bldAlpha = 0;  // the blood splash of a melee hit
  double hBar = 0, hHP = 0;  // the target's health bar: frames left and percent filled
  int gotoLoc = -1;      // the location to enter when the room ends, -1 none
  int timerPause = 2;    // close counter shared by the screens' close buttons and the pause menu
  double portalScl = 0;
  int portalAds = 0;
  int mapRender = 0;     // 1 once the open map was rendered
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
                   SaveFields,
                   CraftFields,
                   HudFields,
                   PlayerFrameRate,
                   ScreenFrameFields {
  std::array<int, kVirtualKeyCount> vkeys{};  // handles of the virtual keys of this room
  eng::TextWriter levelFile;                  // level.txt, with --developer only
  int build_mod = 0;                          // developer flag of the Q key
  eng::Handle bedID = eng::kNoHandle;         // the newest bed half (items/beds.h)

  void create() override;
  void room_start() override;
  void step() override;
  void alarm(int n) override;
  void draw() override;
  void draw_gui() override;
  void room_end() override;
  void game_end() override;
  // Fires the PlayerEvent numbered n; the world pass, the animals and saves fire by number.
  void user_event(int n) override;
};

// The player's user events. The player's own code calls the named step directly (build_drop,
// level_up, ...); the numbers are for callers that fire an event by number.
enum PlayerEvent {
  kEvDrop = 0,          // drops and debris of the mined block (build_drop)
  kEvStation = 1,       // the object of a placed station or portal block (build_station)
  kEvLevelUp = 2,       // level_up
  kEvDeathExit = 3,     // death_exit: an advert, then the menu
  kEvEgg = 4,           // hatch the held egg (build_egg)
  kEvFireWater = 5,     // fire or water by the held item (build_fire_water)
  kEvSaveSettings = 8,  // the start position, settings and panels into the profile
  kEvClearCell = 10,    // empty the cell a creature ate the last bait of (build_clear_cell)
  kEvItemPass = 11,     // loose items, fire and water in the view circle (build_item_pass)
};
void level_up(ObjPlayer& p);
void death_exit();

// Helpers of the step and the GUI pass, open to tests.
// Frame-time factor from the last frame's length (guards a frame of zero length).
void ease_delta(double frame_us);
// 30 over the frame rate; 1 for a rate of 0.
double fps_count(double fps);
// Alarm 0: the journal pages, the journal of a new world, deactivation on.
void open_first_journal(ObjPlayer& p);
// Footsteps and splash, and the lava of the Hell arena.
void footsteps_and_lava(ObjPlayer& p);

// Alarm 11, the closing of a screen: when it runs out, pause, menuShow and Telect go to 0.
inline constexpr int kCloseAlarm = 11;

// The room's player, or null.
ObjPlayer* world_player();

// Sound numbers of the player.
inline constexpr int kSndJump = 210;
inline constexpr int kSndStepL = 211, kSndStepR = 212;
inline constexpr int kSndWaterL = 213, kSndWaterR = 214;
inline constexpr int kSndSplash = 215;

void register_player();
