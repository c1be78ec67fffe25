#pragma once
// The profile, slot and world-option files, read and written with the same keys by the game room
// and the menu.
//
//   Appconfig.ini  (global.iniFile)       settings, achievement counters, look, progress, four panels
//   Sett<n>.ini    (global.settFile)      positions per location, boss and story flags, caption, summary
//   WorldIni.ini   (global.worldIniFile)  world options of slots 0 to 4, section [wIni<i>]
//
// Every reader gives a missing file, section or key its default, and clamps a value out of its range
// into bounds wide enough to keep everything the game writes. A slot save (SaveStat) is all or
// nothing (player/save_commit.h); the profile is one file, replaced atomically on its own. Single-key
// writes of story and boss flags write nothing while the game in play is unsaved (slot 0).
//
// The scripts run as the player: they take a SaveView of it (its SaveFields, its panels and its
// position). The game room and the menu pass their own defaults for the profile's settings.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ini.h"
#include "items/inventory.h"

class SaveCommit;

struct SlotPosition {
  double x = 0, y = 0, z = 0;
};

// What the save scripts keep on the player.
struct SaveFields {
  int saveSlot = 0;  // the slot a save writes to: 0 while the world is unsaved, else 1 to 4
  // Stored start position of each location: 0 Forest, 1 Frozenland, 2 Heaven.
  std::array<SlotPosition, 3> slotPos{};
  int arenaRoom = 0;  // 1 when this room is the Hell arena: no save files the arena's position
};

// The player as the save scripts see it.
struct SaveView {
  SaveFields& save;
  InventoryPanels& panels;
  double& x;
  double& y;
  double& z;
};
template <class Holder>
SaveView save_view(Holder& p) {
  return SaveView{p, p, p.x, p.y, p.z};
}

// ---- Profile ----------------------------------------------------------------------------------------

struct ProfileDefaults {
  double ViewDistance, Snow, Tapmode, Autojump, Senc, Keys, Clouds;
};
inline constexpr ProfileDefaults kGameProfileDefaults{350, 1, 1, 0, 750, 1, 0};
inline constexpr ProfileDefaults kMenuProfileDefaults{500, 0, 1, 1, 750, 1, 0};

// The seven settings and the ten counters into the globals, the four panels into `panels` (through
// the checked loader; the selected cells become 0).
void read_profile(const ProfileDefaults& defaults, InventoryPanels& panels);
// The menu's own keys: the look (global.armorBody) and the bonus date (global.BonusDay).
void read_profile_look();
// Room end and menu end: the settings, the counters, every panel cell (hotbar 0 to 7) and, for the
// menu, the look; with_bonus_day also the daily bonus's date (global.BonusDay as "Jump").
bool write_profile(const InventoryPanels& panels, bool with_look, bool with_bonus_day = false);
// The pause menu's Resume: five settings (neither the tap mode nor the sky) and every stored panel cell.
bool write_resume_profile(const InventoryPanels& panels);
// "eqoint" + id at once (SetAchieve's write).
bool write_achievement(int id);
// User event 8: the start position globals from the player, then five settings and the panels
// (hotbar cells 0 to 5) into the profile.
bool save_settings_event(SaveView p);

// ---- Progress values ---------------------------------------------------------------------------------

// A new world's progress values. The caller runs BlockIndex on itself afterwards.
void InitStat();
// The progress values of the profile; health, mana, endurance and hunger full. Then BlockIndex.
void LoadStat();

// ---- Slot file ---------------------------------------------------------------------------------------

// Where a new Forest world of world type t (0 to 3; others count as the nearest) starts the player;
// the generated worlds' start stands 30 above its column top, so the ground must be built.
SlotPosition forest_start(int world_type);
// The slot keys of Sett0.ini (which nothing writes) with the new-world defaults, then the player is
// placed. Run after the location's terrain is generated (the default heights stand on it).
void InitSett(SaveView p);
// The slot keys of global.settFile with the saved-slot defaults, then the player is placed.
void LoadSett(SaveView p);
// The player's position into the triple of the slot's location (nothing in the Hell arena, whose
// start is fixed).
void PlayerPos(SaveView p);
// The full save to slot p.save.saveSlot (1 to 4): its slot file, journal, tree and cave log copies
// and chests as one all-or-nothing commit, then the profile. Once the commit is made global.settFile
// names the slot's file, so the game in play's single-key writes go there. False (and the old save
// and global.settFile intact) when a write failed, and for slot 0, which saves nothing.
bool SaveStat(SaveView p);
// The save screen's row n: saveSlot = n, SaveStat, the caption refreshed, the options of
// global.SaveSlot copied into index n and section n written.
bool save_to_slot(SaveView p, int n);

// One key into [Data] of global.settFile at once; nothing while save_slot is 0.
bool write_slot_key(int save_slot, std::string_view key, double value);
// Story flag k (0 to 9): global.levCont<k> = value, then "anim" + k as above.
bool set_story_flag(int save_slot, int k, int value);
// Leaving the Hell arena after its boss fell: "ScaleWorld", "ScaleHell", "ScaleHeaven".
bool write_arena_boss_flags(int save_slot);

// global.SaveTime[1..4]: "" for a slot without a file, else its "Time" + i (default "slot").
void read_slot_captions();
// The same for slot n alone (1 to 4; nothing for any other n).
void read_slot_caption(int n);
// "Info" + n of an existing slot file, default "slot".
std::string read_slot_info(int n);

// ---- World options --------------------------------------------------------------------------------------

// Reads the options of the five slots from WorldIni.ini. A file that cannot be read as an ini (empty,
// garbage, NUL bytes) is first kept aside as WorldIni.ini.damaged, replacing an older one, and said on
// stderr: the defaults are used and the next write starts a fresh file.
void read_world_options();
// The options of slot i back to those of a new world.
void default_world_options(int i);
// All five sections, or section i alone, from the option arrays.
bool write_world_options();
bool write_world_option_section(int i);

// ---- Chests ---------------------------------------------------------------------------------------------

// Filled by the chests: re-files every plain chest under the slot (global.SaveSlotChest), staging its
// files into the save's commit. Empty by default.
std::function<void(int slot, SaveCommit& commit)>& chest_saver();
// A bag in the layout of the profile's bag section ("cell", then "cSpr", "cImg", "cCnt" + i for all 34
// cells) under `section`: read with 0 for every missing or bad key and checked by CheckLoadedBag, written
// whole.
void read_bag_section(const eng::Ini& ini, std::string_view section, BagCells& bag);
void write_bag_section(eng::Ini& ini, std::string_view section, const BagCells& bag);
// Deletes every "store0_*.ini" (a new world's chests that were never saved).
void clear_unsaved_chests();

// ---- Texts ----------------------------------------------------------------------------------------------

// "Sett<n>.ini", the file of slot n.
std::string slot_file_name(int n);
// "9:5:30  Day: 3".
std::string slot_caption(int hour, int minute, int second, int day);
// "Original. Survival. Big."
std::string slot_summary(int world, int mode, int size);
