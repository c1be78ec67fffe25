/*
 * Turns keys, mouse and touches into screen state, view and aim. Key codes pass through
 * key_action_of to apply_key_action, which changes the player's fields. Two pairs of angles are
 * kept apart: yawC and pitchC are the view, turned by the mouse and the stick, while phone_aim
 * derives yaw and pitch from them without changing them. The stick keeps its place and its finger
 * between GUI frames.
 */
#include "player/player_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/mathx.h"
#include "engine/platform.h"
#include "player/obj_player.h"
#include "global.h"

namespace k = eng::key;

// Pause, the six hotbar cells, inventory, the pad (W, A, centre O, D, S), jump, flight, map and use.
const std::array<VirtualKeyLayout, kVirtualKeyCount> kVirtualKeys = {{
    {k::Backspace, 1, -88, 0, 0, 0, 88},
    {k::digit(1), 0.5, -288, 1, -96, 0, 96},
    {k::digit(2), 0.5, -192, 1, -96, 0, 96},
    {k::digit(3), 0.5, -96, 1, -96, 0, 96},
    {k::digit(4), 0.5, 0, 1, -96, 0, 96},
    {k::digit(5), 0.5, 96, 1, -96, 0, 96},
    {k::digit(6), 0.5, 192, 1, -96, 0, 96},
    {k::Enter, 0.5, 288, 1, -96, 0, 96},
    {k::letter('W'), 0, 208, 1, -436, 0, 128},
    {k::letter('A'), 0, 80, 1, -308, 0, 128},
    {k::letter('O'), 0, 208, 1, -308, 0, 128},
    {k::letter('D'), 0, 336, 1, -308, 0, 128},
    {k::letter('S'), 0, 208, 1, -180, 0, 128},
    {k::Space, 1, -148, 1, -138, 0, 128},
    {k::Ctrl, 0, 18, 1, -138, 0, 128},
    {k::letter('M'), 1, -88, 0, 0, 90, 88},
    {k::letter('R'), 1, -232, 1, -292, 0, 128},
}};

// Offsets and sizes scale with the width alone, so keys stay square; the height only picks the
// edge they hang from. At 1280 by 720 the key for digit 1 lands at left 640 - 288 = 352, top 720 -
// 96 = 624, and the M key's top is 90 * 1.28 = 115.2.
Rect virtual_key_rect(const VirtualKeyLayout& key, double W, double H) {
  const double s = W / 1280, c = W / 1000;
  return {key.left_w * W + key.left_s * s, key.top_h * H + key.top_s * s + key.top_c * c, key.size_s * s,
          key.size_s * s};
}

// A handle of 0 means no key, so a second call does nothing.
void remove_virtual_keys(std::array<int, kVirtualKeyCount>& handles) {
  for (int& h : handles) {
    if (h != 0) eng::input().vkey_remove(h);
    h = 0;
  }
}

void add_virtual_keys(std::array<int, kVirtualKeyCount>& handles, double W, double H) {
  // Drops keys from an earlier call first, since their handles are about to be overwritten.
  remove_virtual_keys(handles);
  for (size_t i = 0; i < kVirtualKeys.size(); ++i) {
    const Rect r = virtual_key_rect(kVirtualKeys[i], W, H);
    handles[i] = eng::input().vkey_add(r.left, r.top, r.w, r.h, kVirtualKeys[i].code);
  }
}

// ---- key handlers ---------------------------------------------------------------------------------

namespace {
struct KeyBinding {
  int code;
  KeyAction action;
};
constexpr KeyBinding kKeyBindings[] = {
    {k::letter('M'), KeyAction::Map},
    {k::Enter, KeyAction::Inventory},
    {k::Backspace, KeyAction::PauseMenu},
    {k::Escape, KeyAction::PauseMenu},  // the desktop keyboard: the mouse is held at the centre, so the
                                        // on-screen pause button cannot be reached
    {k::Ctrl, KeyAction::Flight},
};
}  // namespace

KeyAction key_action_of(int code) {
  for (const KeyBinding& b : kKeyBindings)
    if (b.code == code) return b.action;
  return KeyAction::None;
}

// Returns true only when the action took effect, which the caller answers with a click. The
// targets come by value, so their members must refer to the player's fields for the writes to
// last. Once one key has paused the game, another pressed in the same step is refused.
bool apply_key_action(KeyTargets t, KeyAction a, int survival, const char*& toast) {
  toast = nullptr;
  if (t.pause != 0) return false;
  switch (a) {
    case KeyAction::Map:
      t.mapMode = 0;
      t.mapShow = 1;
      // The map is a page of the inventory screen, so the rest of the opening is shared.
      [[fallthrough]];
    case KeyAction::Inventory:
      t.pause = 1;
      t.workMode = 0;
      t.alTelectMode = 0;
      t.Telect = 1;
      return true;
    case KeyAction::PauseMenu:
      t.settingsA = 1;
      t.playA = 1;
      t.pause = 1;
      t.menuShow = 1;
      return true;
    case KeyAction::Flight:
      if (survival != 0) return false;
      t.flightMode = 1 - t.flightMode;
      toast = t.flightMode == 1 ? "Flight On" : "Flight Off";
      return true;
    case KeyAction::None: break;
  }
  return false;
}

// ---- view and aim -------------------------------------------------------------------------------------

void stick_turn(double& yawC, double& pitchC, double direction, double distance, double delta, double senc) {
  // A senc of 500 gives factor 1: with delta 1, a pull of 50 to the right turns the yaw by -3, and
  // the same pull downward adds 1.5 to the pitch.
  const double k = senc / 500;
  yawC -= 0.06 * delta * k * eng::dcos(direction) * distance;
  pitchC += 0.03 * delta * k * eng::dsin(direction) * distance;
  pitchC = std::clamp(pitchC, -89.0, 89.0);
}

void phone_aim(double& yaw, double& pitch, double yawC, double pitchC, double tx, double ty, double W, double H,
               double s, double mSpeed) {
  // Fades the touch offset out as walking speed rises: at 0 a touch 100 pixels right of centre
  // with s = 1 shifts yaw by 11.001 degrees, at 1.5 by half that, and at 3 the aim equals the
  // view.
  const double fade = (3 - mSpeed) / 3;
  yaw = yawC - ((tx - W / 2) / (10 * s) + 1.001) * fade;
  pitch = pitchC + ((ty - H / 2) / (10 * s) + 1.001) * fade;
}

void mouse_look(double& yawC, double& pitchC, double mx, double my, double cx, double cy) {
  // The offset from the centre counts as this frame's motion, so the caller must warp the cursor
  // back after each read. 30 pixels to the right turn the yaw by -5.
  yawC += (cx - mx) / 6;
  pitchC = std::clamp(pitchC + (my - cy) / 6, -89.9, 89.9);
}

// Gives a vector of length 1. Yaw 90 at pitch 0 points along negative y, and a positive pitch
// makes vz negative.
void look_vector(double pitch, double yaw, double& vx, double& vy, double& vz) {
  vx = eng::dcos(pitch) * eng::dcos(yaw);
  vy = -eng::dcos(pitch) * eng::dsin(yaw);
  vz = -eng::dsin(pitch);
}

// ---- the camera stick -----------------------------------------------------------------------------

void AnalogStick::create() {
  const double W = std::max(1, eng::platform().window_width());
  const double H = std::max(1, eng::platform().window_height());
  analog_x = W - 185;
  analog_y = H - 185;
}

void stick_frame(AnalogStick& s, const eng::Input& in, double W, int first_device) {
  s.analog_distance = 0;
  if (s.device_used >= 0 && !in.device_held(s.device_used)) s.device_used = -1;
  const double half = s.analog_width / 2;
  for (int d = first_device; d < eng::Input::kDevices; ++d) {
    const double tx = in.device_x(d), ty = in.device_y(d);
    // A new press in the right half centres the stick under the finger, so it starts with no pull.
    if (tx > W / 2 && in.device_pressed(d)) {
      s.analog_x = tx - half;
      s.analog_y = ty - half;
    }
    const bool inside = tx >= s.analog_x - s.deadzone && tx <= s.analog_x + s.analog_width + s.deadzone &&
                        ty >= s.analog_y - s.deadzone && ty <= s.analog_y + s.analog_height + s.deadzone;
    if ((in.device_held(d) && inside) || d == s.device_used) {
      // The stick closes a fifth of the gap each frame before the pull is measured: a finger 100
      // pixels off leaves 80, then 64, so a finger held still turns the view less and less.
      s.analog_x += (tx - half - s.analog_x) / 5;
      s.analog_y += (ty - half - s.analog_y) / 5;
      // Remembering the device keeps the drag going after the finger leaves the square, until it
      // is released.
      s.device_used = d;
      const double ox = tx - (s.analog_x + half), oy = ty - (s.analog_y + half);
      s.analog_direction = std::atan2(oy, ox) * 180 / 3.14159265358979323846;
      s.analog_distance = std::min(half, std::hypot(ox, oy));
    }
  }
}

void AnalogStick::draw_gui() {
  const eng::Platform& pf = eng::platform();
  // On the desktop build device 0 is the mouse, which never feeds the stick.
  stick_frame(*this, eng::input(), std::max(1, pf.window_width()), pf.is_desktop() ? 1 : 0);
  ObjPlayer* p = world_player();
  // Tested after stick_frame, so a finger lifted during a pause is still let go.
  if (!p || p->pause != 0 || p->dead != 0) return;
  stick_turn(p->yawC, p->pitchC, analog_direction, analog_distance, global.Delta, global.Senc);
}
