#pragma once
// The runner's --camera option: where the player stands and looks on every entry of the game room,
// in place of the slot's start position.
#include <optional>

// A place and view to look from, in world units and degrees (pitch positive looking down).
struct CameraPose {
  double x = 0, y = 0, z = 0, yaw = 0, pitch = 0;
};

inline std::optional<CameraPose>& camera_override() {
  static std::optional<CameraPose> pose;
  return pose;
}
