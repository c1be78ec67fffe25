#pragma once
// Controls and camera of the player: the virtual keys, the key handlers, the camera stick o_Analog_2,
// the desktop mouse-look, the aim and the look vectors.
//
// One set of key codes drives the game: the on-screen virtual keys hold the same codes the desktop
// keyboard sends. On the desktop build the mouse turns the view (the aim follows the view) and is
// put back at the screen centre while playing; it never feeds the camera stick. Touches (pointer
// devices the mouse does not use) drive the camera stick and aim at the touched point.
#include <array>

#include "engine/input.h"
#include "kinds.h"

// Aim angles and the move stick of layout 0.
struct PlayerViewFields {
  double yaw = 0, pitch = 0;  // aim: the pick ray's direction
  double analog_x = 35, analog_y = 0, analog_width = 150, analog_height = 150;
  double analog_direction = 0, analog_distance = 0, deadzone = 5;
  int device_used = -1;
  bool mouseCaptured = false;  // desktop: the mouse was put at the centre last step
};

// ---- virtual keys ------------------------------------------------------------------------------

inline constexpr int kVirtualKeyCount = 17;

// A key's rectangle as sums of the window size W, H, s = W/1280 and c = W/1000.
struct VirtualKeyLayout {
  int code;
  double left_w, left_s;          // left = left_w * W + left_s * s
  double top_h, top_s, top_c;     // top = top_h * H + top_s * s + top_c * c
  double size_s;                  // width = height = size_s * s
};
extern const std::array<VirtualKeyLayout, kVirtualKeyCount> kVirtualKeys;

struct Rect {
  double left, top, w, h;
};
Rect virtual_key_rect(const VirtualKeyLayout& k, double W, double H);
// Adds the 17 keys to the engine's input and stores their handles; any left from before are removed.
void add_virtual_keys(std::array<int, kVirtualKeyCount>& handles, double W, double H);
void remove_virtual_keys(std::array<int, kVirtualKeyCount>& handles);

// ---- key handlers ---------------------------------------------------------------------------------

// The fields the key handlers open screens with.
struct KeyTargets {
  int& pause;
  int& mapMode;
  int& mapShow;
  int& workMode;
  int& alTelectMode;
  int& Telect;
  double& settingsA;
  double& playA;
  int& menuShow;
  int& flightMode;
};

enum class KeyAction { None, Map, Inventory, PauseMenu, Flight };
// The handler a key code runs.
KeyAction key_action_of(int code);
// Runs one handler; returns true when it acted (the caller plays the click), and the toast text of the
// flight key in `toast`.
bool apply_key_action(KeyTargets t, KeyAction a, int survival, const char*& toast);

// ---- view and aim -------------------------------------------------------------------------------------

// The camera stick's turn of one frame: yawC and pitchC (pitch within -89..89).
void stick_turn(double& yawC, double& pitchC, double direction, double distance, double delta, double senc);
// The phone's aim toward a touch at (tx, ty) in a W by H window at scale s, walking at mSpeed.
void phone_aim(double& yaw, double& pitch, double yawC, double pitchC, double tx, double ty, double W, double H,
               double s, double mSpeed);
// The desktop mouse-look from the mouse at (mx, my) against the centre; pitch within -89.9..89.9.
void mouse_look(double& yawC, double& pitchC, double mx, double my, double cx, double cy);
// A look vector: (cos p cos y, -cos p sin y, -sin p), angles in degrees.
void look_vector(double pitch, double yaw, double& vx, double& vy, double& vz);

// ---- the camera stick -----------------------------------------------------------------------------

// o_Analog_2.
struct AnalogStick : GameObject {
  double analog_x = 0, analog_y = 0, analog_width = 150, analog_height = 150;
  double deadzone = 5;
  int device_used = -1;
  double analog_direction = 0, analog_distance = 0;

  void create() override;
  void draw_gui() override;
};
// One frame of the stick over the given devices (the touches it may use).
void stick_frame(AnalogStick& s, const eng::Input& in, double W, int first_device);
