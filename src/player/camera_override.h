#pragma once
// The runner's --camera option: where the player stands and looks on every entry of the game room,
// in place of the slot's start position; and its --view-distance option, the view distance in place
// of the profile's setting.
#include <algorithm>
#include <optional>

// A place and view to look from, in world units and degrees (pitch positive looking down).
struct CameraPose {
  double x = 0, y = 0, z = 0, yaw = 0, pitch = 0;
};

inline std::optional<CameraPose>& camera_override() {
  static std::optional<CameraPose> pose;
  return pose;
}

inline std::optional<double>& view_distance_override() {
  static std::optional<double> distance;
  return distance;
}

// Turns a player's aim and view (yaw and yawC, pitch and pitchC) to the angles, pitch held within
// -89.9..89.9.
template <class Player>
void turn_view(Player& p, double yaw, double pitch) {
  p.yawC = p.yaw = yaw;
  p.pitchC = p.pitch = std::clamp(pitch, -89.9, 89.9);
}

// Puts a player (x, y, z, yaw and pitch of the aim and the view) at the pose, when one is set.
// Returns whether it did.
template <class Player>
bool apply_camera_override(Player& p) {
  const auto& pose = camera_override();
  if (!pose) return false;
  p.x = pose->x;
  p.y = pose->y;
  p.z = pose->z;
  turn_view(p, pose->yaw, pose->pitch);
  return true;
}
