#pragma once
// Building and mining with one finger (the mouse's left button on the desktop): a short tap on the
// empty cell in front of the aimed face places the held block, furniture piece, egg, fire or water;
// holding on a block mines it. Two scripts run the control from the player's step, chosen by the
// profile's tap mode: ControlMobile places on one tap, ControlMobileDouble (the default) on two taps on
// the same cell. Every block edit is appended to the location's working journal before the cell
// changes (the journal writer keeps nothing in the Hell arena).
//
// The steps that carry out the edits live here too; the control calls them directly, and the
// player's user events (PlayerEvent, obj_player.h) fire them by number: build_drop (0) the drop and
// debris of a mined block, build_station (1) the object of a placed station or portal block,
// build_egg (4) hatching an egg, build_fire_water (5) fire or water, build_clear_cell (10) clearing a
// hotbar cell that a creature ate the last bait of, and build_item_pass (11) the pass over loose
// items, drops, fire and water inside the view circle (fired by the world pass). The target highlight
// (glow or crack) is drawn in the player's 3D draw.
#include <array>

#include "items/inventory.h"
#include "world/block_store.h"

struct ObjPlayer;

struct BuildFields {
  // Target cells: the solid cell under the aim and the empty cell in front of the aimed face. They
  // keep the last target found when the ray finds nothing.
  int x1 = 0, y1 = 0, z1 = 0;
  int x2 = 0, y2 = 0, z2 = 0;
  double buildRT = 0;    // mining progress of the hold; the block breaks above 34
  double buildTime = 0;  // length of the hold in frame-time units
  double buildSet = 0;   // length of the camera drag in frame-time units
  int buildDisable = 0;  // 1 after a block broke, until the next press
  int dTap = 0, dTapX = -1, dTapY = -1, dTapZ = -1;  // the first tap of a double tap
  int egg = 0;           // image of the egg being hatched
  int inRect = 0;        // 1 while touch 0 is on the movement pad
  double block_dir = 0;  // phase of the target glow, degrees
  std::array<double, kBlockKindCount> buildRT_Speed{};  // mining speed factor by block kind
};

// What the hand holds, as the control tells it apart.
enum class HeldClass { Other, Egg, FireWater, Block };
HeldClass held_class(int spr, int img, ItemCount cnt);

struct BuildInput {
  bool pressed = false, released = false, held = false;  // touch 0
  double tx = 0, ty = 0;                                  // its position in GUI pixels
  bool guard_keys = false;  // one of the keys 1 to 6, Enter or Space held
  bool t_held = false;
  double stick_distance = 0;  // o_Analog_2.analog_distance
  int mode = 0, modeMod = 0;  // of the held weapon
};
BuildInput read_build_input();

// One step of the control with the given input.
void build_control(ObjPlayer& p, const BuildInput& in, bool double_tap);
// The two scripts: read the input and run the control.
void ControlMobile(ObjPlayer& p);
void ControlMobileDouble(ObjPlayer& p);

// A cell of the loaded world.
bool in_grid(int x, int y, int z);
// The hotbar pass after a cell emptied.
void close_hotbar_gap(InventoryPanels& p);
// The tool power of the held item.
double mining_power(const ObjPlayer& p, int mode, int modeMod);

struct BlockDrop {
  int spr = 0, img = 0;
  ItemCount cnt = 0;
};
// What a mined block yields with (sel_spr, sel_img) selected (the count is drawn from the generator).
BlockDrop drop_of_block(int kind, int sel_spr, int sel_img);

void build_drop(ObjPlayer& p);
void build_station(ObjPlayer& p);
void build_egg(ObjPlayer& p);
void build_fire_water(ObjPlayer& p);
void build_clear_cell(ObjPlayer& p);
void build_item_pass(ObjPlayer& p);

// The table rows: the creature of an egg (-1 none), the station of a block kind (null none).
int egg_creature(int img);
struct StationRule {
  int kind;    // block kind
  int object;  // object kind made at the cell
  int n;       // portal number, -1 for the benches
};
const StationRule* station_of(int kind);

// The 3D draw's pick ray and, on a hit, the highlight: the crack while mining, else the glow.
void build_target(ObjPlayer& p, int mode);
