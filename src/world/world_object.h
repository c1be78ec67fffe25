#pragma once
// obj_world, the world object of the game room `level`: exactly one stands in the room.
//
// Creation builds and generates the location of the save slot at once; alarm 0, two steps later,
// completes it in the location's load order (templates, sculpt lists, houses, trees, the placed
// characters, the slot's journal, the objects of marker blocks). Every unpaused step runs the
// clock; every unpaused draw sets the camera and the listener from the player, draws the sky, sets
// the fog and the pick ray and runs the world pass. Room end frees the world.
#include <optional>
#include <string>

#include "kinds.h"
#include "world/day_clock.h"
#include "world/projection.h"
#include "world/world_pass.h"

// What the world object reads and writes of the player; the player kind derives from it.
struct WorldCameraFields : ProjectionSlots {
  // Read: the view yaw, the view and aim vectors, the screen's aspect, the pause flag, the hurt flash
  // and the view range (eased toward the view distance by the player's GUI pass).
  double yawC = 0, pitchC = 0;                // view angles in degrees (pitch positive looking down)
  double cam_xC = 1, cam_yC = 0, cam_zC = 0;  // view vector
  double cam_x = 1, cam_y = 0, cam_z = 0;     // aim vector
  double screena = 16.0 / 9.0;
  int pause = 0;
  double bloomA = 0;
  double max_range = 100;
  // Written every drawn frame: eased speed, bob phase, yaw sway, death, eye height, sky drift.
  double viewSpd = 0, camAngle = 0, bear = 0;
  int dead = 0;
  double camHeight = 12;
  double SkyV = 0;
};

// What the world object reads of the held weapon: its field-of-view kick.
struct WeaponViewFields {
  double cbX = 0;
};

// Settings the runner may force on every entry of the room, applied at the end of the creation step.
struct WorldStartOverrides {
  std::optional<double> time;   // the time of day
  std::optional<bool> night;    // true: the darkest light; false: full day
};
WorldStartOverrides& world_start_overrides();

struct WorldObject : GameObject, WorldPassFields {
  DayLight light;      // rC, gC, bC, dayCycle and the drawn colour (copied into r, g, b)
  int cldTxtName = 2;  // cloud picture: 2, 4 or 6; 8 in the Hell arena

  void create() override;
  void alarm(int n) override;
  void step() override;
  void draw() override;
  void room_end() override;

  // The drawn light colour into the world pass's r, g, b.
  void sync_light();
};

// ---- The parts the events run, open to tests ----------------------------------------------------

// Builds and generates the location of the slot (creation step, before the fields are set).
void build_location();
// The load order of the slot's location (alarm 0).
void run_load_order();

// Tree logs of a slot: "TreeMap<s>.txt" (Forest), "TreeMapHell<s>.txt" (Frozenland),
// "TreeMapHeaven<s>.txt" (Heaven).
std::string tree_log_name(WorldLocation where, int slot);

// Registers obj_world.
void register_world_object();
