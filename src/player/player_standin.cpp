/*
 * Places a simple player in the room and keeps its view data up to date. room_start takes the
 * place from start_position, lets a camera pose replace it, and then derives the look vectors from
 * the angles. After that step refreshes the vectors and the range target while unpaused, and
 * draw_gui eases max_range toward that target even during a pause.
 */
#include "player/player_standin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ini.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "global.h"
#include "world/world_queries.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180;

// Start positions of the three lands; `ground` puts z 30 above the column instead.
struct LandStart {
  // Keys in the slot file's Data section. The numbers beside them serve both as the fallback for a
  // missing key and as the start of an unsaved game.
  const char* kx;
  const char* ky;
  const char* kz;
  double x, y, z;
};
constexpr LandStart kLandStarts[] = {
    {"PlayerPosX", "PlayerPosY", "PlayerPosZ", 1235, 2695, 102},
    {"PlayerPosXhell", "PlayerPosYhell", "PlayerPosZhell", 3087, 2978, 150},
    {"PlayerPosXheaven", "PlayerPosYheaven", "PlayerPosZheaven", 2063, 1960, 374},
};
// New Forest worlds by world type: Original's fixed spot, then three spots on the ground.
struct TypeStart {
  double x, y;
  bool on_ground;
  double z;
};
// Indexed by winiWorld[0]. The z of 0 in the ground entries is not read; start_position computes
// it from the column.
constexpr TypeStart kForestTypeStarts[] = {
    {1235, 2695, false, 102}, {1968, 1968, true, 0}, {2000, 2000, true, 0}, {3707, 2072, true, 0}};
constexpr StartPosition kArenaStart{2388, 2506, 246};
constexpr double kAboveGround = 30;

}  // namespace

// Returns a reference so that the caller can set the pose. While it is empty, room_start keeps the
// normal start position.
std::optional<CameraPose>& standin_camera_override() {
  static std::optional<CameraPose> pose;
  return pose;
}

StartPosition start_position() {
  // The arena comes first, so neither the slot nor its location matters there.
  if (global.bossLoc == 1) return kArenaStart;
  const int slot = std::clamp(global.SaveSlot, 0, FrontendGlobals::kSlots - 1);
  const int loc = std::clamp(global.winiLoc[static_cast<size_t>(slot)], 0, 2);
  const LandStart& land = kLandStarts[loc];
  // Slot 0 reads no file and takes its start from the tables.
  if (slot > 0) {
    eng::Ini sett(eng::Root::Save, "Sett" + std::to_string(slot) + ".ini");
    return {sett.read_real("Data", land.kx, land.x), sett.read_real("Data", land.ky, land.y),
            sett.read_real("Data", land.kz, land.z)};
  }
  if (loc != 0) return {land.x, land.y, land.z};
  const int type = std::clamp(global.winiWorld[0], 0, 3);
  const TypeStart& t = kForestTypeStarts[type];
  if (!t.on_ground) return {t.x, t.y, t.z};
  const int top = get_max_z(static_cast<int>(t.x) / global.size, static_cast<int>(t.y) / global.size);
  // A column height of 5 gives 5 * 16 + 30 = 110.
  return {t.x, t.y, top * 16.0 + kAboveGround};
}

void update_look_vectors(PlayerStandin& self) {
  auto look = [&](double pitch, double yaw, double& vx, double& vy, double& vz) {
    // The sway self.bear is added to both yaws, so aim and view swing together. Angles of 0 look
    // along +x; a pitch of 90 gives z = -1, straight down.
    const double p = pitch * kDegToRad, y = (yaw + self.bear) * kDegToRad;
    vx = std::cos(p) * std::cos(y);
    vy = -std::cos(p) * std::sin(y);
    vz = -std::sin(p);
  };
  look(self.pitch, self.yaw, self.cam_x, self.cam_y, self.cam_z);
  look(self.pitchC, self.yawC, self.cam_xC, self.cam_yC, self.cam_zC);
}

void ease_view_range(PlayerStandin& self) {
  // With a maximum of 100 a pause sets the target to 20, and the range goes 100, 84, 71.2 and so
  // on.
  const double target = self.pause == 1 ? self.max_rangeMAX / 5 : self.max_rangeMAX;
  self.max_range += (target - self.max_range) / 5;
}

void PlayerStandin::create() {
  // At least 1 in both directions, so a window without size cannot cause a division by zero.
  const double w = std::max(1, eng::platform().window_width());
  const double h = std::max(1, eng::platform().window_height());
  screena = w / h;
  set_view_size(0, w, h);
  update_look_vectors(*this);
  eng::create(o_weapon, x, y);
}

void PlayerStandin::room_start() {
  const StartPosition s = start_position();
  x = s.x;
  y = s.y;
  z = s.z;
  if (const auto& pose = standin_camera_override()) {
    x = pose->x;
    y = pose->y;
    z = pose->z;
    yawC = yaw = pose->yaw;
    // Stops short of 90 degrees, where the horizontal part of the look vector would vanish.
    pitchC = pitch = std::clamp(pose->pitch, -89.9, 89.9);
  }
  // Set after the pose is applied, so the start and previous positions agree with the final place.
  xstart = xprevious = x;
  ystart = yprevious = y;
  update_look_vectors(*this);
}

void PlayerStandin::step() {
  if (pause == 1) return;
  // Read again on unpaused steps, so a changed view distance takes effect without entering the
  // room anew.
  max_rangeMAX = global.ViewDistance;
  update_look_vectors(*this);
}

void PlayerStandin::draw_gui() { ease_view_range(*this); }

void register_player_standin() {
  register_game_families();
  eng::register_kind<PlayerStandin>(obj_player, kind_name_of(obj_player), kind_parents(obj_player));
  eng::register_kind<WeaponStandin>(o_weapon, kind_name_of(o_weapon), kind_parents(o_weapon));
}
