/*
 * Collects raw input events as they come and releases them to the program one snapshot at a time.
 * The feed calls update a live state and queue each press or release, and begin_frame() takes at
 * most one queued change per button, so fast taps spread over several frames. It then derives
 * virtual keys from the pointer snapshot and merges them with the keyboard, which is why pointers
 * are stepped first. Key and pointer queries read only those results, never the live state.
 * Listeners hear events when they are fed, not when they are shown.
 */
#include "engine/input.h"

#include <cmath>

namespace eng {

namespace {
// Changes kept per button before the oldest press/release pair is dropped.
constexpr std::size_t kMaxPending = 16;
// How close (GUI pixels) a motion event must be to a warp target to count as the warp's own echo.
constexpr double kWarpEchoTolerance = 0.5;

// Code 0 is rejected as well, so feeding it does nothing and queries for it answer false.
bool valid_code(int code) { return code > 0 && code < key::Count; }
}  // namespace

Input& input() {
  static Input in;
  return in;
}

void Input::push_change(Button& b, bool down, double x, double y) {
  if (b.live == down) return;  // auto-repeat and duplicate events
  b.live = down;
  b.pending.push_back({down, x, y});
  // The 17th queued change triggers this and leaves 15.
  if (b.pending.size() > kMaxPending) {
    // Dropping a pair keeps the queue alternating against the shown state.
    b.pending.pop_front();
    b.pending.pop_front();
  }
}

// Shows the next queued change. Copying held to prev first makes an edge last one frame, since
// with an empty queue both are equal on the next call. For a press at (10, 10) and a release at
// (50, 50) between two frames, the first frame shows held at (10, 10) and the second shows the
// release at the live position.
bool Input::step(Button& b, double* x, double* y) {
  b.prev = b.held;
  if (b.pending.empty()) return false;
  const Change c = b.pending.front();
  b.pending.pop_front();
  b.held = c.down;
  if (b.pending.empty()) return false;
  // More changes are queued behind this one: show the position where this one happened.
  if (x) *x = c.x;
  if (y) *y = c.y;
  return true;
}

void Input::feed_key(int code, bool down) {
  if (!valid_code(code)) return;
  // push_change() ignores repeats too, but the test is needed here to keep them from the listener.
  if (keys_[code].live == down) return;
  push_change(keys_[code], down, 0, 0);
  if (listener_) listener_->on_key(code, down);
}

void Input::feed_pointer_down(int dev, double x, double y) {
  if (!valid_dev(dev)) return;
  Pointer& p = pointers_[dev];
  p.live_x = x;
  p.live_y = y;
  // Comes after the position update, so a repeated press still moves the pointer but is neither
  // queued nor reported.
  if (p.b.live) return;
  push_change(p.b, true, x, y);
  if (listener_) listener_->on_pointer(PointerAction::Down, dev, x, y);
}

void Input::feed_pointer_move(int dev, double x, double y) {
  if (!valid_dev(dev)) return;
  // Only one motion event is swallowed per warp, and the listener does not hear of it. The live
  // position already holds the target from mouse_warp().
  if (dev == 0 && warp_echo_ && std::fabs(x - (*warp_echo_)[0]) <= kWarpEchoTolerance &&
      std::fabs(y - (*warp_echo_)[1]) <= kWarpEchoTolerance) {
    warp_echo_.reset();
    return;
  }
  Pointer& p = pointers_[dev];
  p.live_x = x;
  p.live_y = y;
  if (listener_) listener_->on_pointer(PointerAction::Move, dev, x, y);
}

void Input::feed_pointer_up(int dev, double x, double y) {
  if (!valid_dev(dev)) return;
  Pointer& p = pointers_[dev];
  p.live_x = x;
  p.live_y = y;
  if (!p.b.live) return;
  push_change(p.b, false, x, y);
  if (listener_) listener_->on_pointer(PointerAction::Up, dev, x, y);
}

void Input::feed_wheel(int dy) {
  // Only the sign counts; a larger dy adds one step like a small one.
  if (dy > 0) ++wheel_pending_up_;
  if (dy < 0) ++wheel_pending_down_;
  if (dy != 0 && listener_) listener_->on_wheel(dy);
}

int Input::finger_slot(std::int64_t finger) const {
  for (int d = 0; d < kDevices; ++d)
    if (pointers_[d].finger == finger) return d;
  return -1;
}

int Input::pointer_lowest_free_slot() const {
  for (int d = 0; d < kDevices; ++d) {
    const Pointer& p = pointers_[d];
    // A finger that tapped and left may still have changes queued. Reusing its slot then would mix
    // two touches in one queue.
    if (!p.b.live && p.b.pending.empty() && !p.finger) return d;
  }
  return -1;
}

int Input::feed_finger_down(std::int64_t finger, double x, double y) {
  // A finger that is already known keeps its slot, so a repeated down does not occupy a second
  // one.
  int dev = finger_slot(finger);
  if (dev < 0) dev = pointer_lowest_free_slot();
  if (dev < 0) return -1;
  pointers_[dev].finger = finger;
  feed_pointer_down(dev, x, y);
  return dev;
}

int Input::feed_finger_move(std::int64_t finger, double x, double y) {
  const int dev = finger_slot(finger);
  if (dev >= 0) feed_pointer_move(dev, x, y);
  return dev;
}

int Input::feed_finger_up(std::int64_t finger, double x, double y) {
  const int dev = finger_slot(finger);
  if (dev < 0) return -1;
  feed_pointer_up(dev, x, y);
  pointers_[dev].finger.reset();
  return dev;
}

// Goes through the feed calls so that the releases are queued and the listener hears them. Fingers
// are forgotten too, so a later up for one of them returns -1.
void Input::release_all() {
  for (int c = 1; c < key::Count; ++c)
    if (keys_[c].live) feed_key(c, false);
  for (int d = 0; d < kDevices; ++d) {
    Pointer& p = pointers_[d];
    if (p.b.live) feed_pointer_up(d, p.live_x, p.live_y);
    p.finger.reset();
  }
}

void Input::begin_frame() {
  ++frame_serial_;
  for (Button& k : keys_) step(k, nullptr, nullptr);
  for (Pointer& p : pointers_) {
    // The live position is the default; step() replaces it only while later changes are still
    // queued.
    double x = p.live_x, y = p.live_y;
    step(p.b, &x, &y);
    p.x = x;
    p.y = y;
  }

  vk_held_.fill(false);
  for (const VirtualKey& v : vkeys_) {
    if (!valid_code(v.code)) continue;
    for (const Pointer& p : pointers_) {
      // The right and bottom edges are excluded, so two keys that share an edge are not both held
      // by one pointer on it.
      if (p.b.held && p.x >= v.left && p.x < v.left + v.w && p.y >= v.top && p.y < v.top + v.h) {
        vk_held_[v.code] = true;
        break;
      }
    }
  }
  // Edges are taken from the merged state: if the keyboard still holds a code when its virtual key
  // is let go, no release shows.
  merged_prev_ = merged_;
  for (int c = 0; c < key::Count; ++c) merged_[c] = keys_[c].held || vk_held_[c];

  // Several wheel steps within one frame show as a single true, and both directions can be true at
  // once.
  wheel_up_ = wheel_pending_up_ > 0;
  wheel_down_ = wheel_pending_down_ > 0;
  wheel_pending_up_ = wheel_pending_down_ = 0;

  // A warp asked for during the last frame is performed before this frame's events are pumped,
  // so its echo, if any, has arrived by now.
  warp_echo_.reset();
}

bool Input::key_held(int code) const { return valid_code(code) && merged_[code]; }
bool Input::key_pressed(int code) const { return valid_code(code) && merged_[code] && !merged_prev_[code]; }
bool Input::key_released(int code) const { return valid_code(code) && !merged_[code] && merged_prev_[code]; }

bool Input::any_key_held() const {
  for (int c = 1; c < key::Count; ++c)
    if (merged_[c]) return true;
  return false;
}

bool Input::any_key_pressed() const {
  for (int c = 1; c < key::Count; ++c)
    if (merged_[c] && !merged_prev_[c]) return true;
  return false;
}

bool Input::vkey_holds(int code) const { return valid_code(code) && vk_held_[code]; }

bool Input::device_held(int dev) const { return valid_dev(dev) && pointers_[dev].b.held; }
bool Input::device_pressed(int dev) const {
  return valid_dev(dev) && pointers_[dev].b.held && !pointers_[dev].b.prev;
}
bool Input::device_released(int dev) const {
  return valid_dev(dev) && !pointers_[dev].b.held && pointers_[dev].b.prev;
}
double Input::device_x(int dev) const { return valid_dev(dev) ? pointers_[dev].x : 0.0; }
double Input::device_y(int dev) const { return valid_dev(dev) ? pointers_[dev].y : 0.0; }

void Input::mouse_warp(double x, double y) {
  warp_request_ = std::array<double, 2>{x, y};
  // The request waits for the runner while this copy identifies the echo. take_warp_request()
  // clears only the request.
  warp_echo_ = warp_request_;
  pointers_[0].live_x = x;
  pointers_[0].live_y = y;
}

std::optional<std::array<double, 2>> Input::take_warp_request() {
  auto r = warp_request_;
  warp_request_.reset();
  return r;
}

int Input::vkey_add(double left, double top, double w, double h, int code) {
  // Handles count up from 1 and are not reused after a removal, but reset() starts them again at
  // 1.
  const int handle = next_vkey_++;
  vkeys_.push_back({handle, left, top, w, h, code});
  return handle;
}

void Input::vkey_remove(int handle) {
  for (auto it = vkeys_.begin(); it != vkeys_.end(); ++it) {
    if (it->handle == handle) {
      vkeys_.erase(it);
      return;
    }
  }
}

void Input::vkey_clear() { vkeys_.clear(); }

void Input::reset() {
  // The assignment below overwrites every member, so these two are carried across it. Held keys
  // vanish without a release reaching the listener.
  InputListener* l = listener_;
  const std::uint64_t serial = frame_serial_;
  *this = Input{};
  listener_ = l;
  frame_serial_ = serial;
}

}  // namespace eng
