/*
 * Moves the game's lasting state between the globals and ini files on the save root: the profile
 * (settings, counters, progress, item panels), a file for each save slot and the world options
 * with a section per slot. Static tables tie keys to their bounds and to the globals behind them,
 * so one row serves reading, clamping and writing alike. SaveStat is the main path: it stages the
 * slot file, options, journals and chests in one SaveCommit, and writes the profile only after
 * that group stands. LoadSett, SaveStat and other entry points that touch slot files first finish
 * a pending commit, so they work on the completed group.
 */
#include "player/saves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/files.h"
#include "engine/ini.h"
#include "engine/platform.h"
#include "global.h"
#include "player/save_commit.h"
#include "world/edit_journal.h"
#include "world/terrain.h"
#include "world/world_object.h"
#include "world/world_queries.h"

using eng::Root;

namespace {

constexpr const char* kData = "Data";
// Counters and item counts stay whole numbers a double holds exactly.
constexpr double kMaxWhole = 9007199254740992.0;  // 2^53

// A real read from the file, its default when missing or not finite, then kept within [lo, hi].
double read_clamped(const eng::Ini& ini, std::string_view section, std::string_view key, double def, double lo,
                    double hi) {
  // The finite test must come before the clamp: NaN compares false with both bounds, so std::clamp
  // would hand it back unchanged, and an infinity would land on a bound instead of the default.
  double v = ini.read_real(section, key, def);
  if (!std::isfinite(v)) v = def;
  return std::clamp(v, lo, hi);
}

// Rounds after clamping, so llround never meets a value outside the bounds. The bounds passed here
// are whole numbers, which keeps the rounded result inside them too: with bounds 0 to 2, a stored
// 1.5 gives 2 and a stored 7 also gives 2.
long long read_whole(const eng::Ini& ini, std::string_view section, std::string_view key, double def, double lo,
                     double hi) {
  return std::llround(read_clamped(ini, section, key, def, lo, hi));
}

std::string numbered(std::string_view stem, int i) { return std::string(stem) + std::to_string(i); }

// An Ini over a file's current text that never writes it back (its text is staged instead).
eng::Ini ini_over(std::string_view name) {
  eng::Ini ini;
  // A missing file counts as empty text, so the first save into a slot starts from nothing.
  ini.open_text(eng::read_file(Root::Save, name).value_or(""));
  return ini;
}

// ---- Profile tables ----

struct Setting {
  const char* key;
  // A member pointer, not a value: the caller of read_profile supplies the ProfileDefaults, and
  // each row picks its own default out of it.
  double ProfileDefaults::*def;
  double lo, hi;
  // Lambdas without captures convert to these plain pointers, which lets one table of doubles
  // reach both whole and real globals. The setters of whole values round with lround.
  double (*get)();
  void (*set)(double);
};

// The slider gives 100 to 1000 and 50 to 1000 and nothing caps them above, so the upper bounds only
// keep absurd values out.
const Setting kSettings[] = {
    {"ViewDistance", &ProfileDefaults::ViewDistance, 100, 20000, [] { return global.ViewDistance; },
     [](double v) { global.ViewDistance = v; }},
    {"Snow", &ProfileDefaults::Snow, 0, 2, [] { return double(global.Snow); },
     [](double v) { global.Snow = int(std::lround(v)); }},
    {"Tapmode", &ProfileDefaults::Tapmode, 0, 1, [] { return double(global.Tapmode); },
     [](double v) { global.Tapmode = int(std::lround(v)); }},
    {"Autojump", &ProfileDefaults::Autojump, 0, 1, [] { return double(global.Autojump); },
     [](double v) { global.Autojump = int(std::lround(v)); }},
    {"Senc", &ProfileDefaults::Senc, 50, 20000, [] { return global.Senc; }, [](double v) { global.Senc = v; }},
    {"Keys", &ProfileDefaults::Keys, 0, 1, [] { return double(global.Keys); },
     [](double v) { global.Keys = int(std::lround(v)); }},
    {"Clouds", &ProfileDefaults::Clouds, 0, 2, [] { return double(global.Clouds); },
     [](double v) { global.Clouds = int(std::lround(v)); }},
};

// The key must be spelled as in kSettings. An unknown key yields the first row, so write_settings
// would store the view distance under it.
const Setting& setting(std::string_view key) {
  for (const Setting& s : kSettings)
    if (key == s.key) return s;
  return kSettings[0];
}

// Progress values: default, bounds, whole number or not.
struct Progress {
  const char* key;
  double def, lo, hi;
  double (*get)();
  void (*set)(double);
};

// InitStat, LoadStat and SaveStat all walk this table, so a new row joins the reset, the load and
// the save together. HealthMax starts at 1 because LoadStat fills Health from it, and a stored 0
// would otherwise load a player without health.
const Progress kProgress[] = {
    {"LevelProcent", 0, 0, 1000, [] { return global.LevelProcent; }, [](double v) { global.LevelProcent = v; }},
    {"Level", 1, 1, 1e6, [] { return double(global.Level); }, [](double v) { global.Level = int(std::lround(v)); }},
    {"HealthMax", 100, 1, 1e6, [] { return global.HealthMax; }, [](double v) { global.HealthMax = v; }},
    {"ManaMax", 100, 0, 1e6, [] { return global.ManaMax; }, [](double v) { global.ManaMax = v; }},
    {"Armor", 0, 0, 100, [] { return global.Armor; }, [](double v) { global.Armor = v; }},
    {"Exp", 1, 0, 1e6, [] { return global.Exp; }, [](double v) { global.Exp = v; }},
    {"Day", 1, 1, 1e9, [] { return double(global.Day); }, [](double v) { global.Day = int(std::lround(v)); }},
};

struct Panel {
  const char* section;
  const char* count_key;
  const char* spr;
  const char* img;
  const char* cnt;
  // Gives pointers into the caller's panels, through which the cells are read and written in
  // place.
  PanelRef (*ref)(InventoryPanels&);
  int saved_cells;  // cells the slot save writes (the rest stay as the file had them)
};

// The bag must stay the first row: read_bag_section and write_bag_section take their key names
// from kPanels[0].
const Panel kPanels[] = {
    {"cInv", "cell", "cSpr", "cImg", "cCnt", [](InventoryPanels& p) { return bag_panel(p); }, kBagStored},
    {"uInv", "uell", "uSpr", "uImg", "uCnt", [](InventoryPanels& p) { return hotbar_panel(p); }, kHotbarUsed},
    {"hInv", "hell", "hSpr", "hImg", "hCnt", [](InventoryPanels& p) { return armor_panel(p); }, kArmorStored},
    {"aInv", "aell", "aSpr", "aImg", "aCnt", [](InventoryPanels& p) { return quiver_panel(p); }, kQuiverStored},
};

// Reads every stored cell whatever the fill count says, and a missing key gives 0. The bounds also
// keep the casts to int well defined: a sprite number of 1e12 in the file becomes 1e6 before it is
// narrowed.
void read_panels(const eng::Ini& ini, InventoryPanels& panels) {
  for (const Panel& t : kPanels) {
    const PanelRef p = t.ref(panels);
    *p.fill = int(read_whole(ini, t.section, t.count_key, 0, 0, p.stored));
    for (int i = 0; i < p.stored; ++i) {
      p.spr[i] = int(read_whole(ini, t.section, numbered(t.spr, i), 0, 0, 1e6));
      p.img[i] = int(read_whole(ini, t.section, numbered(t.img, i), 0, 0, 1e6));
      p.cnt[i] = read_whole(ini, t.section, numbered(t.cnt, i), 0, 0, kMaxWhole);
    }
  }
  // Runs once all four panels are filled, since it takes the set as a whole.
  CheckLoadedPanels(panels);
}

// Every stored cell, or only the cells the slot save writes.
void write_panels(eng::Ini& ini, const InventoryPanels& panels, bool slot_save) {
  auto& mutable_panels = const_cast<InventoryPanels&>(panels);  // the refs are only read here
  for (const Panel& t : kPanels) {
    const PanelRef p = t.ref(mutable_panels);
    ini.write_real(t.section, t.count_key, *p.fill);
    const int cells = slot_save ? t.saved_cells : p.stored;
    for (int i = 0; i < cells; ++i) {
      ini.write_real(t.section, numbered(t.spr, i), p.spr[i]);
      ini.write_real(t.section, numbered(t.img, i), p.img[i]);
      ini.write_real(t.section, numbered(t.cnt, i), double(p.cnt[i]));
    }
  }
}

// Writes only the named keys, and as the globals hold them: the bounds of the table are applied on
// reading, not here.
void write_settings(eng::Ini& ini, std::initializer_list<const char*> keys) {
  for (const char* k : keys) ini.write_real(kData, k, setting(k).get());
}

// The cast to double is exact for counters up to 2^53, the cap read_profile puts on them.
void write_counters(eng::Ini& ini) {
  for (int k = 0; k < int(global.eqoint.size()); ++k)
    ini.write_real(kData, numbered("eqoint", k), double(global.eqoint[size_t(k)]));
}

// ---- Slot tables ----

struct PositionKeys {
  const char* x;
  const char* y;
  const char* z;
  SlotPosition saved_default;  // LoadSett's default
};

// The row number is also the index into slotPos and the value of winiLoc: 0 the Forest, 1 Hell, 2
// Heaven. Reordering the rows would send stored positions to the wrong location.
const PositionKeys kPositions[3] = {
    {"PlayerPosX", "PlayerPosY", "PlayerPosZ", {1235, 2695, 102}},
    {"PlayerPosXhell", "PlayerPosYhell", "PlayerPosZhell", {3087, 2978, 150}},
    {"PlayerPosXheaven", "PlayerPosYheaven", "PlayerPosZheaven", {2063, 1960, 374}},
};
// The ground is 256 cells of 16 units; heights above are kept generously.
constexpr double kPosMin = 0, kPosMax = 4096, kHeightMin = -1024, kHeightMax = 100000;
// Stands in for the stored position while bossLoc is 1. PlayerPos returns early in that case, so
// the arena spot does not reach slotPos.
constexpr SlotPosition kArenaStart{2388, 2506, 246};

// The Forest start of a new world by world type; `on_ground`: z is 30 above the column's top.
struct ForestStart {
  double x, y, z;
  bool on_ground;
};
// Indexed by world type in the order of kWorldNames. Only the first row has a fixed height; the
// other three depend on the terrain.
const ForestStart kForestStarts[4] = {
    {1235, 2695, 102, false}, {1968, 1968, 30, true}, {2000, 2000, 30, true}, {3707, 2072, 30, true}};

struct Flag {
  const char* key;
  int PlayerGlobals::*field;
  double def, lo, hi;
};

// The ten "anim" rows must stay together and in order, because set_story_flag reaches them by
// offset. The "Scale" flags default to 1 and the others to 0, so a slot file without these keys
// loads as a fresh game.
const Flag kFlags[] = {
    {"ScaleWorld", &PlayerGlobals::BossWorld, 1, 0, 1}, {"ScaleEarth", &PlayerGlobals::BossEarth, 1, 0, 1},
    {"ScaleHell", &PlayerGlobals::BossHell, 1, 0, 1},   {"ScaleHeaven", &PlayerGlobals::BossHeaven, 1, 0, 1},
    {"anim0", &PlayerGlobals::levCont0, 0, 0, 1},       {"anim1", &PlayerGlobals::levCont1, 0, 0, 1},
    {"anim2", &PlayerGlobals::levCont2, 0, 0, 1},       {"anim3", &PlayerGlobals::levCont3, 0, 0, 1},
    {"anim4", &PlayerGlobals::levCont4, 0, 0, 1},       {"anim5", &PlayerGlobals::levCont5, 0, 0, 1},
    {"anim6", &PlayerGlobals::levCont6, 0, 0, 1},       {"anim7", &PlayerGlobals::levCont7, 0, 0, 1},
    {"anim8", &PlayerGlobals::levCont8, 0, 0, 1},       {"anim9", &PlayerGlobals::levCont9, 0, 0, 1},
    {"Princess", &PlayerGlobals::Princess, 0, 0, 2},
};
// Must move with the table: story flag 3 is row 4 + 3 = 7, "anim3", and a row inserted above
// "anim0" would shift that to "anim2".
constexpr int kStoryFlagsAt = 4;  // index of "anim0" in kFlags

// Each key falls back on its own, so a file holding only some of them gives a mix of stored values
// and defaults. Positions go to f, while the flags and indJach go straight to the globals.
void read_slot_keys(const eng::Ini& ini, SaveFields& f, const std::array<SlotPosition, 3>& defaults) {
  for (int loc = 0; loc < 3; ++loc) {
    const PositionKeys& k = kPositions[loc];
    const SlotPosition& d = defaults[size_t(loc)];
    SlotPosition& out = f.slotPos[size_t(loc)];
    out.x = read_clamped(ini, kData, k.x, d.x, kPosMin, kPosMax);
    out.y = read_clamped(ini, kData, k.y, d.y, kPosMin, kPosMax);
    out.z = read_clamped(ini, kData, k.z, d.z, kHeightMin, kHeightMax);
  }
  for (const Flag& fl : kFlags) global.*fl.field = int(read_whole(ini, kData, fl.key, fl.def, fl.lo, fl.hi));
  for (int k = 0; k < int(global.indJach.size()); ++k)
    global.indJach[size_t(k)] = int(read_whole(ini, kData, numbered("indJach", k), 0, 0, 1));
}

// The stored position of the slot's location.
SlotPosition& location_position(SaveFields& f) { return f.slotPos[size_t(std::clamp(global.winiLoc[global.slot()], 0, 2))]; }

void place_player(SaveView p) {
  // In the arena only the player is moved to the fixed start; the position just read stays in
  // slotPos for the way back.
  const SlotPosition at = global.bossLoc == 1 ? kArenaStart : location_position(p.save);
  global.PlayerPosX = p.x = at.x;
  global.PlayerPosY = p.y = at.y;
  global.PlayerPosZ = p.z = at.z;
}

// Indexed by the winiWorld, winiMode and winiSize values. A name added to one of these arrays also
// needs a wider clamp in slot_summary and a wider bound in kOptions.
const char* const kWorldNames[] = {"Original", "Terrain", "Flat", "Islands"};
const char* const kModeNames[] = {"Creative", "Survival"};
const char* const kSizeNames[] = {"Small", "Normal", "Big"};

std::string now_caption() {
  const eng::LocalTime t = eng::platform().local_time();
  return slot_caption(t.hour, t.minute, t.second, global.Day);
}

void write_slot_keys(eng::Ini& ini, const SaveFields& f, int n) {
  for (int loc = 0; loc < 3; ++loc) {
    const PositionKeys& k = kPositions[loc];
    const SlotPosition& at = f.slotPos[size_t(loc)];
    ini.write_real(kData, k.x, at.x);
    ini.write_real(kData, k.y, at.y);
    ini.write_real(kData, k.z, at.z);
  }
  for (const Flag& fl : kFlags) ini.write_real(kData, fl.key, global.*fl.field);
  for (int k = 0; k < int(global.indJach.size()); ++k)
    ini.write_real(kData, numbered("indJach", k), global.indJach[size_t(k)]);
  // The summary describes the world in play, slot s, while the keys carry the number of the slot
  // saved to: a game from slot 1 saved into slot 2 writes "Time2" and "Info2" from the options of
  // slot 1.
  const size_t s = global.slot();
  ini.write_string(kData, numbered("Time", n), now_caption());
  ini.write_string(kData, numbered("Info", n), slot_summary(global.winiWorld[s], global.winiMode[s], global.winiSize[s]));
}

// ---- World option table ----

struct Option {
  const char* stem;
  std::array<int, FrontendGlobals::kSlots> FrontendGlobals::*values;
  double def, lo, hi;
};

// The upper bounds match the tables these values index: winiLoc up to 2 for kPositions, winiWorld
// up to 3 for kForestStarts and kWorldNames.
const Option kOptions[] = {
    {"winiLoc", &FrontendGlobals::winiLoc, 0, 0, 2},         {"winiWorld", &FrontendGlobals::winiWorld, 0, 0, 3},
    {"winiSize", &FrontendGlobals::winiSize, 2, 0, 2},       {"winiMode", &FrontendGlobals::winiMode, 0, 0, 1},
    {"winiTrees", &FrontendGlobals::winiTrees, 1, 0, 1},     {"winiAnimals", &FrontendGlobals::winiAnimals, 1, 0, 1},
    {"winiEnemies", &FrontendGlobals::winiEnemies, 1, 0, 1},
};

// Both the section and its keys carry the slot number: slot 2 has "winiLoc2" in section "wIni2".
// The caller must have checked i, which indexes the option arrays directly.
void write_option_section(eng::Ini& ini, int i) {
  const std::string section = numbered("wIni", i);
  for (const Option& o : kOptions) ini.write_real(section, numbered(o.stem, i), (global.*o.values)[size_t(i)]);
}

}  // namespace

// ---- Profile ----------------------------------------------------------------------------------------

void read_profile(const ProfileDefaults& defaults, InventoryPanels& panels) {
  // No pending commit is finished first, because SaveStat writes the profile on its own, after the
  // commit.
  const eng::Ini ini(Root::Save, global.iniFile);
  for (const Setting& s : kSettings) s.set(read_clamped(ini, kData, s.key, defaults.*s.def, s.lo, s.hi));
  for (int k = 0; k < int(global.eqoint.size()); ++k)
    global.eqoint[size_t(k)] = read_whole(ini, kData, numbered("eqoint", k), 0, 0, kMaxWhole);
  read_panels(ini, panels);
}

void read_profile_look() {
  const eng::Ini ini(Root::Save, global.iniFile);
  // The member initialisers of SaveGlobals serve as the defaults: a missing "armorBody4" gives
  // body scale 4, a missing "armorBody3" gives -1, no hat.
  const SaveGlobals fresh;
  for (int k = 0; k < int(global.armorBody.size()); ++k)
    global.armorBody[size_t(k)] =
        int(read_whole(ini, kData, numbered("armorBody", k), fresh.armorBody[size_t(k)], -1, 1000));
  // The bonus date is stored under "Jump". write_profile uses the same key, so the two must change
  // together.
  global.BonusDay = ini.read_string(kData, "Jump", "no");
}

// The fullest profile write: all seven settings, the counters and every stored cell. The look and
// the bonus date are left out unless asked for. The results of the single writes are not looked
// at; success is what close returns.
bool write_profile(const InventoryPanels& panels, bool with_look, bool with_bonus_day) {
  eng::Ini ini(Root::Save, global.iniFile);
  write_settings(ini, {"ViewDistance", "Snow", "Tapmode", "Autojump", "Senc", "Keys", "Clouds"});
  write_counters(ini);
  if (with_look)
    for (int k = 0; k < int(global.armorBody.size()); ++k)
      ini.write_real(kData, numbered("armorBody", k), global.armorBody[size_t(k)]);
  if (with_bonus_day) ini.write_string(kData, "Jump", global.BonusDay);
  write_panels(ini, panels, false);
  return ini.close();
}

// Leaves out Tapmode, Clouds, the counters and the look, but unlike a slot save writes every
// stored cell of the panels.
bool write_resume_profile(const InventoryPanels& panels) {
  eng::Ini ini(Root::Save, global.iniFile);
  write_settings(ini, {"ViewDistance", "Snow", "Autojump", "Senc", "Keys"});
  write_panels(ini, panels, false);
  return ini.close();
}

// Writes the one counter as the global holds it, so the global must be raised before the call.
bool write_achievement(int id) {
  if (id < 0 || id >= int(global.eqoint.size())) return false;
  eng::Ini ini(Root::Save, global.iniFile);
  ini.write_real(kData, numbered("eqoint", id), double(global.eqoint[size_t(id)]));
  return ini.close();
}

// The position goes to the globals only. The file gets five settings and just the cells a slot
// save covers.
bool save_settings_event(SaveView p) {
  global.PlayerPosX = p.x;
  global.PlayerPosY = p.y;
  global.PlayerPosZ = p.z;
  eng::Ini ini(Root::Save, global.iniFile);
  write_settings(ini, {"ViewDistance", "Snow", "Autojump", "Senc", "Keys"});
  write_panels(ini, p.panels, true);
  return ini.close();
}

// ---- Progress values ---------------------------------------------------------------------------------

void InitStat() {
  for (const Progress& v : kProgress) v.set(v.def);
  // Must follow the loop, which has just set HealthMax and ManaMax.
  global.Health = global.HealthMax;
  global.Mana = global.ManaMax;
  global.Endurance = 100;
  global.Hunger = 100;
}

void LoadStat() {
  const eng::Ini ini(Root::Save, global.iniFile);
  // Only the maxima are stored, not the current health or mana, so loading refills both, and sets
  // endurance and hunger back to 100.
  for (const Progress& v : kProgress) v.set(read_clamped(ini, kData, v.key, v.def, v.lo, v.hi));
  global.Health = global.HealthMax;
  global.Mana = global.ManaMax;
  global.Endurance = 100;
  global.Hunger = 100;
}

// ---- Slot file ---------------------------------------------------------------------------------------

SlotPosition forest_start(int world_type) {
  const ForestStart& f = kForestStarts[std::clamp(world_type, 0, 3)];
  double z = f.z;
  // The column's top is counted in cells of 16 units. For Terrain, x and y of 1968 fall in cell
  // 123; with a top of 10 the start height is 30 + 160 = 190. The column heights must therefore be
  // in place before InitSett runs.
  if (f.on_ground) z += 16.0 * get_max_z(int(f.x) / 16, int(f.y) / 16);
  return {f.x, f.y, z};
}

void InitSett(SaveView p) {
  std::array<SlotPosition, 3> defaults{kPositions[0].saved_default, kPositions[1].saved_default,
                                       kPositions[2].saved_default};
  // Only the Forest default depends on the world type; Hell and Heaven keep their table values.
  defaults[0] = forest_start(global.winiWorld[global.slot()]);
  // SaveStat refuses slot 0, so this is not a file it saves into. Keys found in it still win over
  // the defaults, and without the file every field takes its default.
  const eng::Ini ini(Root::Save, "Sett0.ini");
  read_slot_keys(ini, p.save, defaults);
  place_player(p);
}

void LoadSett(SaveView p) {
  // Must come before the file is opened: after a save cut off midway, the new slot file may still
  // sit under its temporary name, and the old one would be read.
  complete_pending_commit();
  const std::array<SlotPosition, 3> defaults{kPositions[0].saved_default, kPositions[1].saved_default,
                                             kPositions[2].saved_default};
  const eng::Ini ini(Root::Save, global.settFile);
  read_slot_keys(ini, p.save, defaults);
  place_player(p);
}

void PlayerPos(SaveView p) {
  // The arena always starts at its fixed spot; also a save on the way out of it keeps the stored one.
  if (global.bossLoc == 1 || p.save.arenaRoom == 1) return;
  // Only the entry of the current location changes; the other two keep where the player last stood
  // there.
  location_position(p.save) = {p.x, p.y, p.z};
}

// Saves the game in play into p.save.saveSlot (n), which may differ from the slot it is played
// from (s). A false from the last step means only the profile write failed; the slot's files are
// already replaced by then.
bool SaveStat(SaveView p) {
  const int n = p.save.saveSlot;
  if (n < 1 || n >= FrontendGlobals::kSlots) return false;
  // An older list has to be carried out first: the new one gets the same name, and the staging
  // below starts from the current slot and option files.
  complete_pending_commit();
  const int s = static_cast<int>(global.slot());
  const std::string sett_file = slot_file_name(n);
  // Has to precede write_slot_keys, which writes slotPos and not the live position.
  PlayerPos(p);

  SaveCommit commit;
  {
    eng::Ini sett = ini_over(sett_file);
    write_slot_keys(sett, p.save, n);
    commit.stage_text(sett_file, sett.text());
  }
  // The slot's world options travel with it.
  std::array<int, std::size(kOptions)> old_options{};
  {
    // The globals change before the text is built because write_option_section reads them. The old
    // values are kept since the commit can still fail. When n equals s this copies each value onto
    // itself.
    for (size_t i = 0; i < std::size(kOptions); ++i) {
      auto& values = global.*kOptions[i].values;
      old_options[i] = values[size_t(n)];
      values[size_t(n)] = values[size_t(s)];
    }
    eng::Ini options = ini_over(global.worldIniFile);
    write_option_section(options, n);
    commit.stage_text(global.worldIniFile, options.text());
  }
  const bool journal_open = global.WorldFile.is_open();
  // Closed before the copies so that edits still buffered reach the working journals, and reopened
  // after the commit only if it was open here.
  close_world_file();
  // Number 0 is the working journal. Where it does not exist, stage_copy deletes the slot's copy,
  // so edits from an older save in that slot do not linger.
  for (int loc = 0; loc < kJournalLocations; ++loc) commit.stage_copy(journal_name(loc, 0), journal_name(loc, n));
  // Saving into the slot being played needs no copy, as source and target would be the same file.
  if (s != n) {
    if (global.winiWorld[size_t(s)] == 1) commit.stage_copy(cave_log_name(s), cave_log_name(n));
    if (global.winiTrees[size_t(s)] == 1)
      for (WorldLocation where : {WorldLocation::Forest, WorldLocation::Frozenland, WorldLocation::Heaven})
        commit.stage_copy(tree_log_name(where, s), tree_log_name(where, n));
  }
  // Set before the saver runs, which adds the chest files to this same commit so that they stand
  // or fall with the rest.
  global.SaveSlotChest = n;
  if (chest_saver()) chest_saver()(n, commit);
  // The results of the stage calls are not checked one by one: a failed one is remembered in the
  // commit, which then changes no target and returns false.
  bool ok = commit.commit();
  if (journal_open) reopen_world_file();
  if (!ok) {  // the game goes on as before the attempt: flag writes keep going to the old slot file
    for (size_t i = 0; i < std::size(kOptions); ++i) (global.*kOptions[i].values)[size_t(n)] = old_options[i];
    return false;
  }
  global.settFile = sett_file;  // the game in play's flags now go to the slot just saved

  // The profile: one file, replaced on its own.
  eng::Ini ini(Root::Save, global.iniFile);
  // Written only once the group stands, so a first save that fails leaves this mark unset.
  ini.write_real(kData, "isSaved", 1);
  for (const Progress& v : kProgress) ini.write_real(kData, v.key, v.get());
  write_settings(ini, {"ViewDistance", "Snow", "Autojump"});
  write_panels(ini, p.panels, true);
  return ini.close();
}

bool save_to_slot(SaveView p, int n) {
  if (n < 1 || n >= FrontendGlobals::kSlots) return false;
  const int before = p.save.saveSlot;
  // Set before the call because SaveStat takes its target from this field.
  p.save.saveSlot = n;
  const bool ok = SaveStat(p);
  if (!ok) p.save.saveSlot = before;  // a failed save does not make the slot the one in use
  if (ok) read_slot_caption(n);
  return ok;
}

// save_slot only tells whether the game has a slot yet; the file written is global.settFile, which
// SaveStat points at the slot it last saved.
bool write_slot_key(int save_slot, std::string_view key, double value) {
  if (save_slot < 1 || save_slot >= FrontendGlobals::kSlots) return false;
  // If a pending list were carried out later, its rename would replace the file and lose the key
  // written here.
  complete_pending_commit();
  eng::Ini ini(Root::Save, global.settFile);
  ini.write_real(kData, key, value);
  return ini.close();
}

bool set_story_flag(int save_slot, int k, int value) {
  if (k < 0 || k > 9) return false;
  const Flag& fl = kFlags[kStoryFlagsAt + k];
  // The global is set even when the game has no slot and the write is refused; the next SaveStat
  // stores it with the rest of kFlags. The value is not clamped here, but reading it back keeps it
  // within 0 to 1.
  global.*fl.field = value;
  return write_slot_key(save_slot, fl.key, value);
}

// Writes the flags as the globals hold them, in one pass over the file, so the globals must be set
// first. BossEarth is not among them.
bool write_arena_boss_flags(int save_slot) {
  if (save_slot < 1 || save_slot >= FrontendGlobals::kSlots) return false;
  complete_pending_commit();
  eng::Ini ini(Root::Save, global.settFile);
  ini.write_real(kData, "ScaleWorld", global.BossWorld);
  ini.write_real(kData, "ScaleHell", global.BossHell);
  ini.write_real(kData, "ScaleHeaven", global.BossHeaven);
  return ini.close();
}

void read_slot_captions() {
  complete_pending_commit();
  for (int i = 1; i < FrontendGlobals::kSlots; ++i) read_slot_caption(i);
}

void read_slot_caption(int n) {
  if (n < 1 || n >= FrontendGlobals::kSlots) return;
  const std::string file = slot_file_name(n);
  std::string& caption = global.SaveTime[size_t(n)];
  // An empty caption means the slot has no file, while "slot" means a file without a time entry.
  if (!eng::file_exists(Root::Save, file)) {
    caption.clear();
    return;
  }
  const eng::Ini sett(Root::Save, file);
  caption = sett.read_string(kData, numbered("Time", n), "slot");
}

// Unlike read_slot_caption, does not tell a missing file apart: it gives "slot" as well.
std::string read_slot_info(int n) {
  complete_pending_commit();
  const eng::Ini sett(Root::Save, slot_file_name(n));
  return sett.read_string(kData, numbered("Info", n), "slot");
}

// ---- World options --------------------------------------------------------------------------------------

namespace {

// A world-option file that is no ini at all goes aside, so that the defaults written back do not
// bury what it held.
void keep_damaged_world_options() {
  const std::string& name = global.worldIniFile;
  const std::optional<std::string> bytes = eng::read_file(Root::Save, name);
  if (!bytes) return;  // missing: the defaults, and nothing to keep
  eng::Ini parsed;
  parsed.open_text(*bytes);
  // Three things count as damage: an empty file, a zero byte anywhere, or text in which no entry
  // is found. A file with odd values but readable entries passes, and read_whole clamps those
  // values later.
  if (!bytes->empty() && bytes->find('\0') == std::string::npos && parsed.has_entries()) return;
  const std::string aside = name + ".damaged";
  // The delete runs only if the copy succeeded, so the contents are not dropped without a copy. If
  // either step fails the original stays in place.
  if (eng::file_copy(Root::Save, name, Root::Save, aside) && eng::file_delete(Root::Save, name))
    std::fprintf(stderr, "blockvale: %s cannot be read as an ini file: kept as %s, the defaults are used\n",
                 name.c_str(), aside.c_str());
  else
    std::fprintf(stderr, "blockvale: %s cannot be read as an ini file and could not be kept aside\n", name.c_str());
}

}  // namespace

void read_world_options() {
  complete_pending_commit();
  // Follows the pending commit, which may just have put a new option file in place; that is the
  // one to examine. Once a damaged file is set aside, the Ini below finds none and every option
  // gets its default.
  keep_damaged_world_options();
  const eng::Ini ini(Root::Save, global.worldIniFile);
  for (int i = 0; i < FrontendGlobals::kSlots; ++i) {
    const std::string section = numbered("wIni", i);
    for (const Option& o : kOptions)
      (global.*o.values)[size_t(i)] = int(read_whole(ini, section, numbered(o.stem, i), o.def, o.lo, o.hi));
  }
}

// Changes memory only; the file keeps its values until one of the writers below runs.
void default_world_options(int i) {
  if (i < 0 || i >= FrontendGlobals::kSlots) return;
  for (const Option& o : kOptions) (global.*o.values)[size_t(i)] = int(o.def);
}

bool write_world_options() {
  eng::Ini ini(Root::Save, global.worldIniFile);
  for (int i = 0; i < FrontendGlobals::kSlots; ++i) write_option_section(ini, i);
  return ini.close();
}

bool write_world_option_section(int i) {
  if (i < 0 || i >= FrontendGlobals::kSlots) return false;
  eng::Ini ini(Root::Save, global.worldIniFile);
  write_option_section(ini, i);
  return ini.close();
}

// ---- Chests ---------------------------------------------------------------------------------------------

std::function<void(int, SaveCommit&)>& chest_saver() {
  // Built on first use, so it can be assigned from another file's static initialisation whatever
  // the order. It is empty until then, which is why SaveStat tests it before calling.
  static std::function<void(int, SaveCommit&)> saver;
  return saver;
}

// A chest uses the bag's key names under a section of its own, so many bags fit in one file. The
// fill count is capped at kBagUsed, not at the number of stored cells as in read_panels.
void read_bag_section(const eng::Ini& ini, std::string_view section, BagCells& bag) {
  const Panel& t = kPanels[0];
  bag.cell = int(read_whole(ini, section, t.count_key, 0, 0, kBagUsed));
  for (int i = 0; i < kBagStored; ++i) {
    const size_t c = size_t(i);
    bag.cSpr[c] = int(read_whole(ini, section, numbered(t.spr, i), 0, 0, 1e6));
    bag.cImg[c] = int(read_whole(ini, section, numbered(t.img, i), 0, 0, 1e6));
    bag.cCnt[c] = read_whole(ini, section, numbered(t.cnt, i), 0, 0, kMaxWhole);
  }
  CheckLoadedBag(bag);
}

void write_bag_section(eng::Ini& ini, std::string_view section, const BagCells& bag) {
  const Panel& t = kPanels[0];
  ini.write_real(section, t.count_key, bag.cell);
  for (int i = 0; i < kBagStored; ++i) {
    const size_t c = size_t(i);
    ini.write_real(section, numbered(t.spr, i), bag.cSpr[c]);
    ini.write_real(section, numbered(t.img, i), bag.cImg[c]);
    ini.write_real(section, numbered(t.cnt, i), double(bag.cCnt[c]));
  }
}

void clear_unsaved_chests() {
  // Only names ending exactly in ".ini" go: "store0_3.ini" is deleted, "store0_3.ini.save-new" is
  // not. The size test keeps size() - 4 from wrapping below zero.
  for (const std::string& name : eng::list_files(Root::Save, "store0_"))
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ini") == 0) eng::file_delete(Root::Save, name);
}

// ---- Texts ----------------------------------------------------------------------------------------------

std::string slot_file_name(int n) { return "Sett" + std::to_string(n) + ".ini"; }

// The parts are not padded: 9, 5, 7 on day 3 gives "9:5:7  Day: 3".
std::string slot_caption(int hour, int minute, int second, int day) {
  return std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second) +
         "  Day: " + std::to_string(day);
}

// World 2, mode 1, size 2 gives "Flat. Survival. Big."; a value out of range takes the nearest
// name, so world 7 reads "Islands".
std::string slot_summary(int world, int mode, int size) {
  return std::string(kWorldNames[std::clamp(world, 0, 3)]) + ". " + kModeNames[std::clamp(mode, 0, 1)] + ". " +
         kSizeNames[std::clamp(size, 0, 2)] + ".";
}
