#pragma once
// Building and mining with one finger (the mouse's left button on the desktop): a short tap on the
// empty cell in front of the aimed face places the held block, furniture piece, egg, fire or water;
// holding on a block mines it. Two scripts run the control from the player's step, chosen by the
// profile's tap mode: ControlMobile places on one tap, ControlMobileDouble (the default) on two taps on
// the same cell. Every block edit is appended to the location's working journal before the cell
// changes (the journal writer keeps nothing in the Hell arena).
//
// The player's user events that carry out the edits live here too: 0 the drop and debris of a mined
// block, 1 the object of a placed station or portal block, 4 hatching an egg, 5 fire or water, 10
// clearing a hotbar cell that a creature ate the last bait of, and 11 the pass over loose items, drops,
// fire and water inside the view circle (fired by the world pass). The target highlight (glow or
// crack) is drawn in the player's 3D draw.
//
// Public API
//   struct BuildFields                         target cells, hold timers, double tap, mining speeds
//   enum class HeldClass / held_class(spr, img, cnt)   egg, fire or water, block or other
//   struct BuildInput / read_build_input()     touch 0, keys, camera stick and weapon mode of one step
//   build_control(p, in, double_tap)           one step of the control with the given input
//   ControlMobile(p) / ControlMobileDouble(p)  the two scripts: read the input and run the control
//   bool in_grid(x, y, z)                      a cell of the loaded world
//   close_hotbar_gap(p)                        the hotbar pass after a cell emptied
//   mining_power(p, mode, modeMod)             the tool power of the held item
//   drop_of_block(kind, selected spr, img)     what a mined block yields (count drawn from the generator)
//   build_drop(p) build_station(p) build_egg(p) build_fire_water(p) build_clear_cell(p) build_item_pass(p)
//                                              user events 0, 1, 4, 5, 10, 11
//   egg_creature(img) station_of(kind)         the table rows, -1 / null when none
//   build_target(p, mode)                      the 3D draw's pick ray and, on a hit, the highlight:
//                                              the crack while mining, else the glow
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

void build_control(ObjPlayer& p, const BuildInput& in, bool double_tap);
void ControlMobile(ObjPlayer& p);
void ControlMobileDouble(ObjPlayer& p);

bool in_grid(int x, int y, int z);
void close_hotbar_gap(InventoryPanels& p);
double mining_power(const ObjPlayer& p, int mode, int modeMod);

struct BlockDrop {
  int spr = 0, img = 0;
  ItemCount cnt = 0;
};
BlockDrop drop_of_block(int kind, int sel_spr, int sel_img);

void build_drop(ObjPlayer& p);
void build_station(ObjPlayer& p);
void build_egg(ObjPlayer& p);
void build_fire_water(ObjPlayer& p);
void build_clear_cell(ObjPlayer& p);
void build_item_pass(ObjPlayer& p);

int egg_creature(int img);
struct StationRule {
  int kind;    // block kind
  int object;  // object kind made at the cell
  int n;       // portal number, -1 for the benches
};
const StationRule* station_of(int kind);

void build_target(ObjPlayer& p, int mode);
