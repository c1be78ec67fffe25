/*
 * Turns block edits into one-line text records, reads such lines back strictly, and manages the
 * working journal each location's edits are kept in. The builders return an empty string for
 * values that don't fit, and write_record drops those, so a bad edit leaves no partial line. The
 * parsers share read_number, which walks a position through the line one terminator at a time.
 * Preparing the journals picks the file behind global.WorldFile from the save slot's location, and
 * this has to happen before the first journal_ call, because records are dropped while that file
 * is closed.
 */
#include "world/edit_journal.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/files.h"
#include "global.h"
#include "world/block_store.h"

namespace {

// Must agree with the digit limit in read_number, or the writer could produce records that the
// parser refuses.
constexpr int kMaxNumber = 999;  // three digits
constexpr std::array<int, 4> kBedTurns = {0, 90, 180, 270};
constexpr int kBedKind = 47;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Carriage returns count as blanks, so lines with Windows line ends parse the same.
std::string_view trim_right(std::string_view s) {
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool valid_turn(int r) {
  for (int t : kBedTurns)
    if (t == r) return true;
  return false;
}

// Reads 1 to 3 digits at `pos` followed by `end`; moves past the terminator.
bool read_number(std::string_view s, std::size_t& pos, char end, int& out) {
  // With "12#" and end '#', v goes 1, 12 and pos moves on by 3. A fourth digit, no digit or
  // another terminator fails, leaving pos and out untouched.
  int v = 0;
  std::size_t n = 0;
  while (pos + n < s.size() && s[pos + n] >= '0' && s[pos + n] <= '9') {
    if (++n > 3) return false;
    v = v * 10 + (s[pos + n - 1] - '0');
  }
  if (n == 0 || pos + n >= s.size() || s[pos + n] != end) return false;
  pos += n + 1;
  out = v;
  return true;
}

bool fits(int v) { return v >= 0 && v <= kMaxNumber; }

std::string join(char first, std::initializer_list<std::pair<int, char>> parts) {
  std::string out(1, first);
  for (const auto& [v, end] : parts) {
    // One unfit number discards the whole record, not just its own field.
    if (!fits(v)) return {};
    out += std::to_string(v);
    out += end;
  }
  return out;
}

void write_record(const std::string& rec) {
  if (global.bossLoc == 1 || rec.empty() || !global.WorldFile.is_open()) return;
  global.WorldFile.write_string(rec);
  global.WorldFile.writeln();
}

// One row per location with a journal.
constexpr std::array<const char*, kJournalLocations> kJournalStems = {"world", "hell", "heaven"};

void prepare(JournalFields& self, int location, std::string JournalFields::*field) {
  using eng::Root;
  const std::string work = journal_name(location, 0);
  const int slot = global.SaveSlot;
  const bool keep = global.arenaTrip == 1;  // a trip into or out of the arena keeps unsaved edits
  // Deleting first matters when the slot has no saved journal: nothing is copied then, and edits
  // left from an earlier game would otherwise remain.
  if (!keep) eng::file_delete(Root::Save, work);
  if (!keep && slot >= 1 && slot <= 4) {
    const std::string saved = journal_name(location, slot);
    if (eng::file_exists(Root::Save, saved)) eng::file_copy(Root::Save, saved, Root::Save, work);
  }
  self.*field = work;
  // A slot out of range gives -1, which matches no location, so global.WorldFile is left as it
  // was.
  const int loc = (slot >= 0 && slot < FrontendGlobals::kSlots) ? global.winiLoc[static_cast<std::size_t>(slot)] : -1;
  if (loc == location) {
    global.WorldFile.close();
    // Slot 0 on an arena trip has to append, since open_log would empty the edits being kept.
    if (slot == 0 && !keep)
      global.WorldFile.open_log(Root::Save, work);
    else
      global.WorldFile.open_append(Root::Save, work);
  } else if (!eng::file_exists(Root::Save, work)) {
    eng::TextWriter w;
    w.open_append(Root::Save, work);
    w.close();
  }
}

}  // namespace

bool is_blank_line(std::string_view line) { return trim_right(line).empty(); }

std::optional<EditRecord> parse_edit_record(std::string_view line) {
  const std::string_view s = trim_right(line);
  if (s.empty()) return std::nullopt;
  EditRecord r;
  std::size_t pos = 1;
  if (s[0] == 'a') {
    r.type = EditRecord::Type::Add;
    if (!read_number(s, pos, '@', r.x) || !read_number(s, pos, '#', r.y) || !read_number(s, pos, '$', r.z) ||
        !read_number(s, pos, '&', r.kind))
      return std::nullopt;
    if (r.kind < 1 || r.kind > kMaxBlockKind) return std::nullopt;
    // "a5@12#3$47&90%" still has "90%" left here and yields rot 90; "a5@12#3$47&" ends here and
    // keeps rot at -1.
    if (pos < s.size()) {  // only the bed add carries more
      int turn = 0;
      if (r.kind != kBedKind || !read_number(s, pos, '%', turn) || pos != s.size() || !valid_turn(turn))
        return std::nullopt;
      r.rot = turn;
    }
    return r;
  }
  if (s[0] == 'r') {
    r.type = EditRecord::Type::Remove;
    // Z ends in '&' here but in '$' in a log record, so neither parser accepts the other's lines.
    if (!read_number(s, pos, '@', r.x) || !read_number(s, pos, '#', r.y) || !read_number(s, pos, '&', r.z) ||
        pos != s.size())
      return std::nullopt;
    return r;
  }
  return std::nullopt;
}

std::optional<LogRecord> parse_log_record(std::string_view line) {
  const std::string_view s = trim_right(line);
  if (s.empty() || s[0] != 'r') return std::nullopt;
  LogRecord r;
  std::size_t pos = 1;
  if (!read_number(s, pos, '@', r.x) || !read_number(s, pos, '#', r.y) || !read_number(s, pos, '$', r.z) ||
      !read_number(s, pos, '&', r.value) || pos != s.size())
    return std::nullopt;
  return r;
}

std::string add_record(int x, int y, int z, int kind) {
  if (kind < 1 || kind > kMaxBlockKind) return {};
  return join('a', {{x, '@'}, {y, '#'}, {z, '$'}, {kind, '&'}});
}

std::string bed_record(int x, int y, int z, int rot) {
  if (!valid_turn(rot)) return {};
  return join('a', {{x, '@'}, {y, '#'}, {z, '$'}, {kBedKind, '&'}, {rot, '%'}});
}

std::string remove_record(int x, int y, int z) { return join('r', {{x, '@'}, {y, '#'}, {z, '&'}}); }

std::string log_record(int x, int y, int z, int value) {
  return join('r', {{x, '@'}, {y, '#'}, {z, '$'}, {value, '&'}});
}

void journal_add(int x, int y, int z, int kind) { write_record(add_record(x, y, z, kind)); }
void journal_bed(int x, int y, int z, int rot) { write_record(bed_record(x, y, z, rot)); }
void journal_remove(int x, int y, int z) { write_record(remove_record(x, y, z)); }

int cell_of(double world_units) {
  const double cell = global.size > 0 ? global.size : 16;
  // Floor rather than truncation: with cells of 16, -8 gives -1, not 0, and the record builders
  // then refuse it.
  const double c = std::floor(world_units / cell);
  if (!(c > -1e6 && c < 1e6)) return -1;  // NaN or far outside: no representable cell
  return static_cast<int>(c);
}

std::string journal_name(int location, int slot) {
  if (location < 0 || location >= kJournalLocations) return {};
  return std::string(kJournalStems[static_cast<std::size_t>(location)]) + std::to_string(slot) + ".TXT";
}

void world_file(JournalFields& self) { prepare(self, 0, &JournalFields::wFile); }
void world_file_hell(JournalFields& self) { prepare(self, 1, &JournalFields::wFileHell); }
void world_file_heaven(JournalFields& self) { prepare(self, 2, &JournalFields::wFileHeaven); }

void prepare_journals(JournalFields& self) {
  world_file(self);
  world_file_hell(self);
  world_file_heaven(self);
}

void close_world_file() { global.WorldFile.close(); }

void reopen_world_file() {
  const int slot = global.SaveSlot;
  if (slot < 0 || slot >= FrontendGlobals::kSlots) return;
  const std::string work = journal_name(global.winiLoc[static_cast<std::size_t>(slot)], 0);
  // Leaving before the close keeps the current file open when the slot's location has no journal.
  if (work.empty()) return;
  global.WorldFile.close();
  global.WorldFile.open_append(eng::Root::Save, work);
}
