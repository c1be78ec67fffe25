#pragma once
// A minimal player and held weapon for the game room, standing in until the real player object
// exists: the player stands at the location's start position (or where the runner's camera option
// puts it), keeps the view and aim vectors, the eye height, the pause flag, the hurt flash and the
// eased view range that the world object reads, and holds a weapon whose field-of-view kick is 0.
#include <optional>

#include "kinds.h"
#include "world/world_object.h"

struct WeaponStandin : GameObject, WeaponViewFields {};

struct PlayerStandin : GameObject, WorldCameraFields {
  double yaw = 0, pitch = 0;  // aim angles
  double max_rangeMAX = 100;  // the view range's target

  void create() override;
  void room_start() override;
  void step() override;
  void draw_gui() override;
};

// A place and view to look from, in world units and degrees (pitch positive looking down).
struct CameraPose {
  double x = 0, y = 0, z = 0, yaw = 0, pitch = 0;
};
// Where the runner's --camera option puts the player on every entry of the room.
std::optional<CameraPose>& standin_camera_override();

struct StartPosition {
  double x = 0, y = 0, z = 0;
};
// The start position of the slot's location: the Hell arena's fixed spot, a saved slot's stored
// position (its slot file, with the defaults of a missing key), or a new world's default, which for
// the Terrain, Flat and Islands worlds stands 30 units above the ground of its column.
StartPosition start_position();

// The aim and view vectors from the angles and the yaw sway.
void update_look_vectors(PlayerStandin& self);
// The view range eased a fifth of the way toward its target (a fifth of it while paused).
void ease_view_range(PlayerStandin& self);

// Registers obj_player and o_weapon as the stand-ins.
void register_player_standin();
