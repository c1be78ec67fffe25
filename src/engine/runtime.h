#pragma once
// Instances, kinds, families, handles, events, alarms, deactivation, rooms and the frame passes.
//
// One global runtime, reached through free functions. Each frame the runner calls, in order:
//   alarm_pass(), step_pass(), motion_pass(), collision_pass(), draw_pass(), gui_pass(), end_frame()
// (run_frame() does exactly that). Inside a pass instances are visited in creation order (draw and
// GUI passes: by the kind's order number first); an instance made during a pass misses the rest of
// it, a destroyed one drops out at once and is freed in end_frame(), which then runs any pending
// room change.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/mathx.h"

namespace eng {

using Handle = uint64_t;  // 0 = none; never reused within a run
inline constexpr Handle kNoHandle = 0;
inline constexpr int kAlarmCount = 12;
inline constexpr int kUserEventCount = 16;

class Instance;

// ---- velocity -------------------------------------------------------------------------------

// One velocity kept in both polar (speed, direction) and component (hspeed, vspeed) form.
struct Velocity {
  double speed = 0, direction = 0, h = 0, v = 0;
  void set_polar(double s, double d) {
    speed = s;
    direction = wrap_degrees(d);
    h = lendir_x(s, direction);
    v = lendir_y(s, direction);
  }
  void set_components(double hs, double vs) {
    h = hs;
    v = vs;
    speed = std::hypot(hs, vs);
    if (speed != 0) direction = bearing(0, 0, hs, vs);  // a standstill keeps its heading
  }
};

// A field-like view of one side of the velocity: reads as a double, and writing it updates the
// other view. Not copyable, so `double s = inst.speed;` copies the value, never the view.
enum class VelocityPart { Speed, Direction, HSpeed, VSpeed };

template <VelocityPart P>
class VelocityView {
 public:
  explicit VelocityView(Velocity& v) : v_(v) {}
  VelocityView(const VelocityView&) = delete;

  operator double() const {
    switch (P) {
      case VelocityPart::Speed: return v_.speed;
      case VelocityPart::Direction: return v_.direction;
      case VelocityPart::HSpeed: return v_.h;
      case VelocityPart::VSpeed: return v_.v;
    }
    return 0;
  }
  double value() const { return double(*this); }

  VelocityView& operator=(double d) {
    switch (P) {
      case VelocityPart::Speed: v_.set_polar(d, v_.direction); break;
      case VelocityPart::Direction: v_.set_polar(v_.speed, d); break;
      case VelocityPart::HSpeed: v_.set_components(d, v_.v); break;
      case VelocityPart::VSpeed: v_.set_components(v_.h, d); break;
    }
    return *this;
  }
  VelocityView& operator=(const VelocityView& o) { return *this = double(o); }
  VelocityView& operator+=(double d) { return *this = double(*this) + d; }
  VelocityView& operator-=(double d) { return *this = double(*this) - d; }
  VelocityView& operator*=(double d) { return *this = double(*this) * d; }
  VelocityView& operator/=(double d) { return *this = double(*this) / d; }

 private:
  Velocity& v_;
};

// ---- hooks the graphics side installs --------------------------------------------------------------

// Number of sub-images of a sprite, for wrapping image_index (0 or less: unknown, no wrap).
inline std::function<int(int sprite)> sprite_frame_count;
// Frame box of a sprite relative to its origin, in units; the default collision shape.
inline std::function<bool(int sprite, double& left, double& top, double& right, double& bottom)> sprite_box;

// ---- per-instance motion settings -------------------------------------------------------------

enum class PathMode { Absolute, Relative };
enum class PathEnd { Stop, Restart };

struct PathState {
  int index = -1;         // path being followed, -1 none
  double position = 0;    // 0..1 along the path
  double speed = 0;       // units a frame along the path (negative runs backwards)
  PathEnd end = PathEnd::Stop;
  double xoff = 0, yoff = 0;  // offset added to the path's points (relative paths)
};

// Settings of pf_step().
struct PfSettings {
  double max_turn = 30;   // degrees a step
  double increment = 10;  // degrees between headings tried
  int look_ahead = 3;     // steps checked ahead
  bool turn_on_spot = true;
};

// ---- instances --------------------------------------------------------------------------------

namespace detail {
struct RuntimeAccess;
}

class Instance {
 public:
  Instance() = default;
  virtual ~Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // Events. An event without a body does nothing.
  virtual void create() {}
  virtual void destroy() {}
  virtual void step() {}
  virtual void alarm(int /*n*/) {}
  virtual void draw() {}
  virtual void draw_gui() {}
  virtual void room_start() {}
  virtual void room_end() {}
  virtual void game_end() {}
  virtual void user_event(int /*n*/) {}

  double x = 0, y = 0;
  double xstart = 0, ystart = 0;
  double xprevious = 0, yprevious = 0;  // position at the start of the frame

 private:
  Velocity vel_;

 public:
  VelocityView<VelocityPart::Speed> speed{vel_};
  VelocityView<VelocityPart::Direction> direction{vel_};
  VelocityView<VelocityPart::HSpeed> hspeed{vel_};
  VelocityView<VelocityPart::VSpeed> vspeed{vel_};
  double friction = 0;

  int sprite_index = -1;  // -1 none
  double image_index = 0;
  double image_speed = 1;
  double image_xscale = 1, image_yscale = 1;
  double image_angle = 0;
  int mask_index = -1;  // collision sprite; -1 uses sprite_index

  PathState path;
  PfSettings pf;

  // Alarms 0..11 count frames; -1 when not running.
  int alarm_get(int n) const { return (n >= 0 && n < kAlarmCount) ? alarms_[n] : -1; }
  // k is truncated toward zero; k <= 0 cancels; setting a running alarm restarts it.
  void alarm_set(int n, double k);

  // Explicit collision box relative to the origin (before scale and turn); overrides the sprite's box.
  void set_box(double left, double top, double right, double bottom) {
    box_[0] = left, box_[1] = top, box_[2] = right, box_[3] = bottom;
    has_box_ = true;
  }
  void clear_box() { has_box_ = false; }
  bool has_box() const { return has_box_; }
  const double* box() const { return box_; }  // left, top, right, bottom

  int kind() const { return kind_; }
  Handle id() const { return id_; }
  bool active() const { return active_; }
  bool alive() const { return alive_; }

 private:
  friend struct detail::RuntimeAccess;
  int kind_ = -1;
  int slot_ = -1;  // dense kind index
  Handle id_ = kNoHandle;
  bool active_ = true;
  bool alive_ = true;
  bool has_box_ = false;
  uint16_t alarm_mask_ = 0;  // bit n set while alarm n runs
  int alarms_[kAlarmCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  double box_[4] = {0, 0, 0, 0};
};

// ---- kinds and families -------------------------------------------------------------------------

using Factory = std::function<std::unique_ptr<Instance>()>;

void register_kind_factory(int number, std::string name, std::vector<int> parents, int draw_order, Factory make);

// A kind that can be instantiated as T. Parents are families (or kinds) it belongs to.
template <class T>
void register_kind(int number, std::string name, std::vector<int> parents = {}, int draw_order = 0) {
  register_kind_factory(number, std::move(name), std::move(parents), draw_order,
                        [] { return std::unique_ptr<Instance>(new T()); });
}
// A family: a kind that is never instantiated; members may belong to several, nested.
void register_family(int number, std::string name, std::vector<int> parents = {});

bool kind_exists(int number);
bool is_family(int number);
int kind_number(const std::string& name);  // -1 if unknown
std::string kind_name(int number);         // "" if unknown
// Draw pass and GUI pass order numbers (lower first). The GUI order follows the draw order until set.
void set_draw_order(int kind, int order);
void set_gui_order(int kind, int order);
// Obstacles of pf_step(); off for every kind until set. A family's flag covers its members.
void set_solid(int kind_or_family, bool solid);
bool is_solid(const Instance& inst);

bool is_a(const Instance& inst, int kind_or_family);
// Removes every instance (no events) and every kind.
void clear_kinds();

// ---- creation, destruction, handles -------------------------------------------------------------

// Makes an instance and runs its create event before returning. 0 for an unknown kind or a family.
Handle create(int kind, double x, double y);
// As create(), typed. If the instance destroyed itself in its create event the pointer still
// refers to it until the frame ends (alive() is false; writes have no effect on the game).
// Null for an unknown kind or when the kind is not a T.
template <class T>
T* create_as(int kind, double x, double y);

// Runs the destroy event at once; the instance leaves every later iteration and query.
void destroy(Handle h);
void destroy(Instance* inst);

bool exists(Handle h);        // alive and active
Instance* find(Handle h);     // alive and active, else null
Instance* find_any(Handle h); // alive, active or not
template <class T = Instance>
T* get(Handle h) {
  return dynamic_cast<T*>(find(h));
}

// ---- queries (active instances only) ------------------------------------------------------------

namespace detail {
size_t slot_count();
Instance* slot(size_t i);
Handle last_handle();
int kind_slot(int number);  // dense index, -1 unknown
bool is_a_slot(const Instance& inst, int kind_slot);
}  // namespace detail

// Calls fn(Instance&) for each active member of a kind or family, in creation order. Instances made
// during the walk are not visited; ones destroyed or deactivated during it are skipped.
template <class F>
void for_each(int kind_or_family, F&& fn) {
  const int k = detail::kind_slot(kind_or_family);
  if (k < 0) return;
  const size_t n = detail::slot_count();
  const Handle bound = detail::last_handle();
  for (size_t i = 0; i < n; ++i) {
    Instance* in = detail::slot(i);
    if (!in->alive() || !in->active() || in->id() > bound || !detail::is_a_slot(*in, k)) continue;
    fn(*in);
  }
}

int count(int kind_or_family);
bool any(int kind_or_family);
Instance* first(int kind_or_family);
Instance* nth(int kind_or_family, int n);  // 0-based
// Nearest by 2D distance; ties go to the earliest made; null when there is none.
Instance* nearest(int kind_or_family, double x, double y);
// Every living instance in creation order (active ones only unless asked).
std::vector<Instance*> all(bool include_inactive = false);

// ---- user events ---------------------------------------------------------------------------------

void user_event(Handle h, int n);
void user_event(Instance& inst, int n);
void user_event_kind(int kind_or_family, int n);

// ---- deactivation ----------------------------------------------------------------------------------

void activate_all();
// Deactivates every instance whose point lies outside the closed rectangle, except `except`.
void deactivate_outside(double x1, double y1, double x2, double y2, const Instance* except);
void activate_kind(int kind_or_family);
void set_active(Instance& inst, bool active);

// ---- rooms ---------------------------------------------------------------------------------------

struct Placement {
  int kind;
  double x, y;
};

// Rooms keep their registration order (room_goto_next). A name registered again is replaced.
void register_room(std::string name, std::vector<Placement> placements);
// Requests; the change happens at the end of the frame, and the last request of a frame wins.
bool room_goto(const std::string& name);
bool room_goto_next();
void room_restart();
const std::string& current_room();  // "" before the first room
std::string pending_room();         // "" when none
int room_count();
std::vector<std::string> room_names();  // in registration order
// Called at every room change, after the old instances are gone and before the new ones exist.
void on_room_change(std::function<void()> listener);
// Runs the game-end event of every active instance.
void game_end();

// ---- frame passes --------------------------------------------------------------------------------

void alarm_pass();
void step_pass();
void motion_pass();
void collision_pass();
void draw_pass();
void gui_pass();
void end_frame();  // frees destroyed instances, then runs a pending room change
void run_frame();  // every pass above, in order

enum class Pass { Alarm, Step, Motion, Collision, Draw, Gui, EndFrame };
enum class HookWhen { Before, After };
// Inspection and injection around a pass.
void add_pass_hook(Pass pass, HookWhen when, std::function<void()> fn);

// Everything back to an empty runtime: instances (no events), kinds, rooms, collision handlers,
// paths, listeners, hooks. Handles keep counting up.
void reset_runtime();

// ---- internals shared with motion and collision ---------------------------------------------------

namespace detail {
int slot_of(const Instance& inst);
size_t kind_slot_total();
// Self first, then the families nearest first (parents in listed order).
const std::vector<int>& ancestry(int kind_slot);
uint64_t kinds_version();  // changes whenever the kind table changes
bool any_solid();

struct RuntimeAccess {
  static void init(Instance& in, int kind, int slot, Handle id) {
    in.kind_ = kind;
    in.slot_ = slot;
    in.id_ = id;
  }
  static void set_alive(Instance& in, bool v) { in.alive_ = v; }
  static void set_active(Instance& in, bool v) { in.active_ = v; }
  static int slot(const Instance& in) { return in.slot_; }
  static bool tick_alarms(Instance& in);
};
}  // namespace detail

template <class T>
T* create_as(int kind, double x, double y) {
  const Handle h = create(kind, x, y);
  if (h == kNoHandle) return nullptr;
  // The newest instance is the one just made, even if it destroyed itself in its create event.
  const size_t n = detail::slot_count();
  for (size_t i = n; i-- > 0;) {
    Instance* in = detail::slot(i);
    if (in->id() == h) return dynamic_cast<T*>(in);
  }
  return nullptr;
}

}  // namespace eng
