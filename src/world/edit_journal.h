#pragma once
// Edit journals: the one-line records of block edits, their strict reader, the record writer, and
// the working journals of the three locations.
//
// Record forms (numbers are 1 to 3 decimal digits, nothing else is allowed on the line but trailing
// blanks):
//   add       "a" X "@" Y "#" Z "$" K "&"          K a block kind 1..64
//   bed add   "a" X "@" Y "#" Z "$47&" R "%"       R the bed's turn: 0, 90, 180 or 270
//   remove    "r" X "@" Y "#" Z "&"
//   log       "r" X "@" Y "#" Z "$" V "&"          tree logs (Z 0, V the tree type) and cave logs
//                                                 (V the sphere radius times ten)
// Map templates use the add and remove forms. The game keeps one working journal per location on the
// save root (world0.TXT, hell0.TXT, heaven0.TXT) and a copy per save slot (world<n>.TXT and so on).
#include <optional>
#include <string>
#include <string_view>

// ---- Records -------------------------------------------------------------------------------

struct EditRecord {
  enum class Type { Add, Remove };
  Type type = Type::Add;
  int x = 0, y = 0, z = 0;
  int kind = 0;  // add: the block kind; remove: 0
  int rot = -1;  // bed add: its turn; -1 when the record carries none
};

struct LogRecord {
  int x = 0, y = 0, z = 0;
  int value = 0;  // tree type or cave radius times ten
};

// The record on a line, or nullopt when the line is not a well-formed add, bed add or remove record
// (an empty line is not a record either).
std::optional<EditRecord> parse_edit_record(std::string_view line);
// The same for a tree or cave log line.
std::optional<LogRecord> parse_log_record(std::string_view line);
// True for a line that holds nothing but blanks.
bool is_blank_line(std::string_view line);

// Record texts without the line break; "" when a number does not fit the form (negative, more than
// three digits, a kind outside 1..64 or a turn other than 0, 90, 180, 270).
std::string add_record(int x, int y, int z, int kind);
std::string bed_record(int x, int y, int z, int rot);
std::string remove_record(int x, int y, int z);
std::string log_record(int x, int y, int z, int value);
// A tree log record: column (x, y), tree type t.
inline std::string tree_record(int x, int y, int t) { return log_record(x, y, 0, t); }

// ---- The record writer --------------------------------------------------------------------------
// Appends one record and a line break to global.WorldFile at the moment of the edit. While
// global.bossLoc is 1 (the Hell arena) nothing is written: the arena keeps no edits. A record that
// does not fit the form is not written either.

void journal_add(int x, int y, int z, int kind);
void journal_bed(int x, int y, int z, int rot);
void journal_remove(int x, int y, int z);
// Objects write their own cell: their position divided by the cell size, rounded down.
int cell_of(double world_units);

// ---- Working journals ------------------------------------------------------------------------------

// Locations with a journal: 0 Forest, 1 Frozenland, 2 Heaven.
inline constexpr int kJournalLocations = 3;

// "world", "hell", "heaven" joined with the slot number and ".TXT" ("world0.TXT" is the Forest's
// working journal, "world2.TXT" its copy in slot 2). "" for a location outside 0..2.
std::string journal_name(int location, int slot);

// The player's fields that hold the working journals' names (on the save root), for the save.
struct JournalFields {
  std::string wFile;        // the Forest's working journal
  std::string wFileHell;    // Frozenland's
  std::string wFileHeaven;  // Heaven's
};

// Prepare one location's working journal: reset it to the save slot's journal (global.SaveSlot 1..4)
// or to empty (slot 0), store its name in the caller's field and, when the slot's location
// (global.winiLoc) is this one, open it as global.WorldFile (emptied for slot 0, for appending
// otherwise). Run in this order from the player's creation, before anything touches the world.
void world_file(JournalFields& self);
void world_file_hell(JournalFields& self);
void world_file_heaven(JournalFields& self);
// All three in order.
void prepare_journals(JournalFields& self);
// Closes global.WorldFile (room end, or before a save copies the journals).
void close_world_file();
// Reopens the working journal of the slot's location for appending (after a save).
void reopen_world_file();
