#pragma once
// Bringing a generated world to its saved state: replaying map templates and edit journals, cave and
// tree logs, the bed-turn table, and turning marker blocks into their objects.
//
// Templates are shipped data and are read from the data root; journals and logs live on the save
// root. A template and a slot journal whose names differ only in letter case ("world1.txt",
// "world1.TXT") are therefore never the same file.
#include <string_view>

#include "engine/files.h"

// What a replay did: records applied (including edits of cells outside the grid, which change
// nothing) and damaged lines skipped.
struct ReplayStats {
  int applied = 0;
  int skipped = 0;
};

// Replays a template (default) or journal, adding the cell offset (ox, oy, oz) to every record:
// an add overwrites its cell through add_block, a remove empties it through remove_block, a bed add
// also keeps its turn in the bed-turn table under its cell. Lines that are not well-formed records
// are skipped and counted in the developer log; a missing file replays nothing.
ReplayStats LoadWorld(std::string_view name, int ox, int oy, int oz, eng::Root root = eng::Root::Data);
// The same over text held in memory (fuzzing, benchmarks); `name` is used for the log line only.
ReplayStats replay_journal_text(std::string_view text, int ox, int oy, int oz, std::string_view name = "text");

// Replays a cave log: each record empties the sphere of radius V / 10 around its cell (plus the
// offset). A radius above 14.5 is damage and the record is skipped.
ReplayStats LoadCaveMap(std::string_view name, int ox, int oy, int oz, eng::Root root = eng::Root::Save);
ReplayStats replay_cave_text(std::string_view text, int ox, int oy, int oz, std::string_view name = "text");

// Tree-log readers: each record grows the tree its type names in column (X, Y); Z and the offsets
// are not used. Forest and Heaven: 0 treeFir, 1 treeBirch, 2 treeFirLong. Frozenland: 0 or 1
// treeFirLong. Any other type grows nothing.
ReplayStats LoadTreeMap(std::string_view name, int ox, int oy, int oz, eng::Root root = eng::Root::Save);
ReplayStats LoadTreeMapSavanna(std::string_view name, int ox, int oy, int oz, eng::Root root = eng::Root::Save);
ReplayStats LoadTreeMapSnow(std::string_view name, int ox, int oy, int oz, eng::Root root = eng::Root::Save);

// ---- Bed turns ----------------------------------------------------------------------------------
// global._rot: the turn of the last bed record whose cell has this x and this y + z. Two beds with the
// same x and y + z share one entry; the later record decides both.

void bed_rotation_set(int x, int y, int z, int rot);
// The stored turn, or `fallback` when there is none.
int bed_rotation(int x, int y, int z, int fallback = 0);
void bed_rotations_clear();

// ---- Marker objects -----------------------------------------------------------------------------

// The object kind made from a marker gets its height through GameObject::z (src/kinds.h). A bed
// receives its turn and a portal its number through this interface, which their kinds implement;
// all three are set right after the object's creation step has run.
class MarkerObject {
 public:
  virtual ~MarkerObject() = default;
  virtual void set_marker_turn(int /*degrees*/) {}
  virtual void set_marker_number(int /*n*/) {}
};

// Marker kinds and the object each becomes.
inline constexpr int kMarkerChest = 42, kMarkerFence = 43, kMarkerTrap = 44, kMarkerTable = 45, kMarkerChair = 46,
                     kMarkerBed = 47, kMarkerDoor = 48, kMarkerWorkbench = 49, kMarkerOven = 50,
                     kMarkerPortal0 = 59, kMarkerPortal1 = 60, kMarkerPortal2 = 61, kMarkerMagicBench = 62;

struct MarkerRule {
  int kind;          // the BlockKind of the marker
  int object;        // the object kind made from it (src/kinds.h)
  int height_add;    // the object's height is 16 * z plus this
  bool keeps_block;  // stations and portals keep their block; furniture replaces it
  int number;        // a portal's number, -1 for everything else
};

// The rule of a marker kind, or null for any other kind.
const MarkerRule* marker_rule(int kind);

// Turns every marker cell of the world into its object, visiting x outermost, then y, then the level:
// the object is created at the cell's centre (16x + 8, 16y + 8), then given its height, a bed its
// turn from the bed-turn table (0 when there is none) and a portal its number. Markers 42 to 48 are
// removed through remove_block; 49, 50 and 59 to 62 stay. A marker whose object kind is not
// registered is treated the same, without an object. Returns the number of objects made.
int LoadObjects();
