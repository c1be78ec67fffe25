/*
 * Loads the menu's saved state in one pass, writes it back in another, and builds the size
 * summaries of the save slots. Loading sets the file names in global first, then reads options,
 * captions and profile. Selections, modes and the coin count are cleared after the profile read,
 * so nothing that read put there survives.
 */
#include "frontend/menu_files.h"

#include <cmath>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/ini.h"
#include "global.h"
#include "player/saves.h"

namespace {

constexpr const char* kJournals[] = {"world", "hell", "heaven"};

// A number of Sprites.ini, its default for anything that is not a finite number.
double read_finite(const eng::Ini& ini, const char* key, double def) {
  const double v = ini.read_real("Sprite", key, def);
  return std::isfinite(v) ? v : def;
}

}  // namespace

std::uint64_t slot_journal_bytes(int n) {
  std::uint64_t total = 0;
  for (const char* j : kJournals) {
    const std::string name = j + std::to_string(n) + ".TXT";
    if (eng::file_exists(eng::Root::Save, name)) total += eng::file_size(eng::Root::Save, name);
  }
  return total;
}

std::string slot_size_summary(int n) {
  // Journals of 100, 20 and 0 bytes end the summary in " [120 bytes]".
  return read_slot_info(n) + " [" + std::to_string(slot_journal_bytes(n)) + " bytes]";
}

void load_menu_files(InventoryOwner& panels, MenuFileFields& fields) {
  global.iniFile = "Appconfig.ini";
  global.worldIniFile = "WorldIni.ini";
  global.settFile = slot_file_name(1);
  {
    const eng::Ini sprites(eng::Root::Save, kSpritesIni);
    fields.timebonus = read_finite(sprites, "Count", 5);
    fields.timewait = read_finite(sprites, "Size", 0);
  }
  read_world_options();
  read_slot_captions();
  // Starts at 1 because slot 0 holds the options of a new world; fSize[0] is left as it was.
  for (int n = 1; n < FrontendGlobals::kSlots; ++n)
    fields.fSize[size_t(n)] = eng::file_exists(eng::Root::Save, slot_file_name(n)) ? slot_size_summary(n) : "";
  read_profile(kMenuProfileDefaults, panels);
  read_profile_look();
  panels.cellMode = panels.cellCalc = panels.uellMode = panels.uellCalc = 0;
  panels.hellMode = panels.hellCalc = panels.aellMode = panels.aellCalc = 0;
  panels.cCell = panels.uCell = panels.hCell = panels.aCell = 0;
  global.Coin = 0;
}

void write_menu_files(const InventoryPanels& panels) {
  write_profile(panels, true);
  eng::stop_all();
  write_world_options();
}
