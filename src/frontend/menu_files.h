#pragma once
// What the menu reads when it starts (its user event 0) and writes when it ends, through the saves
// module: the world options of slots 0 to 4, the slot captions and summaries, the profile with the
// menu's defaults and its look, and the advert-reward values of Sprites.ini (read only; nothing
// writes that file). A missing or garbled file gives the defaults key by key; a missing journal
// counts 0 bytes; the writes create the files they need.
#include <array>
#include <cstdint>
#include <string>

#include "items/inventory.h"

struct MenuFileFields {
  double timewait = 0;   // wait before the shop's advert reward ("Size", default 0)
  double timebonus = 5;  // coins of the next advert reward ("Count", default 5)
  // Slot n's summary with the size of its three journals, for slots whose file exists; "" otherwise.
  std::array<std::string, 5> fSize{};
};

inline constexpr const char* kSpritesIni = "Sprites.ini";

// User event 0: the file names, Sprites.ini, WorldIni.ini, the captions and summaries, the profile
// (settings, counters, panels with their modes, holds and selections 0, the look, the bonus date) and
// Coin 0.
void load_menu_files(InventoryOwner& panels, MenuFileFields& fields);
// The room end's writes: the profile with the look ("Jump" not written), every sound stopped, then
// WorldIni.ini.
void write_menu_files(const InventoryPanels& panels);

// The byte size of world<n>.TXT, hell<n>.TXT and heaven<n>.TXT together (a missing one counts 0).
std::uint64_t slot_journal_bytes(int n);
// "Info" + n + " [" + the journals' size + " bytes]".
std::string slot_size_summary(int n);
