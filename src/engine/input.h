#pragma once
// Keyboard, pointer devices, wheel and virtual keys, read once per frame.
//
// The runner feeds raw events (from SDL or from an input script) with the feed_* calls at any
// time; begin_frame() then fixes the snapshot that every query answers from until the next
// begin_frame(). Edges are never lost: a press and release that both arrive between two frames
// show as a press in the first frame and a release in the next.
//
// Pointer devices 0..4 are the mouse (device 0, left button) and touch fingers. Positions are in
// GUI pixels and the last position stays readable after release.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/keycodes.h"

namespace eng {

enum class PointerAction { Down, Move, Up };

// Receives every raw event as it is fed (the input recorder listens here).
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void on_key(int code, bool down) = 0;
  virtual void on_pointer(PointerAction action, int dev, double x, double y) = 0;
  virtual void on_wheel(int dy) = 0;
};

// A rectangle [left, left + w) x [top, top + h) in GUI pixels that holds `code` while any pointer
// device is held inside it.
struct VirtualKey {
  int handle = 0;
  double left = 0, top = 0, w = 0, h = 0;
  int code = 0;
};

class Input {
 public:
  static constexpr int kDevices = 5;

  // ---- raw feed (runner, script) ----
  void feed_key(int code, bool down);
  void feed_pointer_down(int dev, double x, double y);
  void feed_pointer_move(int dev, double x, double y);
  void feed_pointer_up(int dev, double x, double y);
  // dy > 0: wheel up, dy < 0: wheel down.
  void feed_wheel(int dy);

  // Touch fingers by the platform's finger id: a new finger takes the lowest free device slot.
  // Returns the device used, or -1 when all slots are taken / the finger is unknown.
  int feed_finger_down(std::int64_t finger, double x, double y);
  int feed_finger_move(std::int64_t finger, double x, double y);
  int feed_finger_up(std::int64_t finger, double x, double y);
  // Lowest device that is neither held nor waiting for queued events; -1 when none.
  int pointer_lowest_free_slot() const;

  // Everything held goes up (focus lost). The releases show like fed releases.
  void release_all();

  // Fixes the snapshot for the coming frame.
  void begin_frame();

  // ---- queries (answer from the snapshot) ----
  // Keyboard merged with virtual keys: held if either holds the code.
  bool key_held(int code) const;
  bool key_pressed(int code) const;
  bool key_released(int code) const;
  bool any_key_held() const;
  bool any_key_pressed() const;

  bool device_held(int dev) const;
  bool device_pressed(int dev) const;
  bool device_released(int dev) const;
  double device_x(int dev) const;
  double device_y(int dev) const;

  bool wheel_up() const { return wheel_up_; }
  // How many snapshots begin_frame() has fixed; it keeps counting through reset(), so a number
  // remembered for one snapshot never matches a later one.
  std::uint64_t frame_serial() const { return frame_serial_; }
  bool wheel_down() const { return wheel_down_; }

  // ---- mouse warp ----
  // Requests the mouse be moved to (x, y). Device 0 reads that position from the next frame on;
  // the motion event the warp itself causes is swallowed, so it never shows as motion.
  void mouse_warp(double x, double y);
  // The runner takes the pending request and performs it before pumping the next frame's events
  // (the echo is only swallowed until the next begin_frame).
  std::optional<std::array<double, 2>> take_warp_request();

  // ---- virtual keys (take effect at the next begin_frame) ----
  int vkey_add(double left, double top, double w, double h, int code);
  void vkey_remove(int handle);
  void vkey_clear();
  const std::vector<VirtualKey>& vkeys() const { return vkeys_; }
  // Whether a virtual key (not the keyboard) holds `code` in this snapshot.
  bool vkey_holds(int code) const;

  void set_listener(InputListener* l) { listener_ = l; }

  // Back to the start state: nothing held, no virtual keys, positions 0.
  void reset();

 private:
  struct Change {
    bool down;
    double x, y;
  };
  struct Button {
    bool held = false, prev = false;  // snapshot
    bool live = false;                // state after every fed event
    std::deque<Change> pending;       // changes not yet shown
  };
  struct Pointer {
    Button b;
    double x = 0, y = 0;            // snapshot position
    double live_x = 0, live_y = 0;  // latest fed position
    std::optional<std::int64_t> finger;
  };

  static void push_change(Button& b, bool down, double x, double y);
  static bool step(Button& b, double* x, double* y);
  bool valid_dev(int dev) const { return dev >= 0 && dev < kDevices; }
  int finger_slot(std::int64_t finger) const;

  std::array<Button, key::Count> keys_{};
  std::array<Pointer, kDevices> pointers_{};
  std::array<bool, key::Count> vk_held_{};
  std::array<bool, key::Count> merged_{};
  std::array<bool, key::Count> merged_prev_{};

  int wheel_pending_up_ = 0, wheel_pending_down_ = 0;
  bool wheel_up_ = false, wheel_down_ = false;
  std::uint64_t frame_serial_ = 0;

  std::optional<std::array<double, 2>> warp_request_;
  std::optional<std::array<double, 2>> warp_echo_;

  std::vector<VirtualKey> vkeys_;
  int next_vkey_ = 1;

  InputListener* listener_ = nullptr;
};

// The shared input state.
Input& input();

}  // namespace eng
