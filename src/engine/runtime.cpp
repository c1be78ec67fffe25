/*
 * Keeps the table of kinds, the living instances and the rooms in one shared state, and runs the
 * passes that make up a frame. Kinds get dense slots, from which ancestry and solidity are derived
 * on demand after a table change. Instances are stored in creation order and reached by handle, by
 * kind or by the passes, which call their events. Destroying an instance or asking for another
 * room only records the fact; the end of the frame frees the dead and then switches room. Kinds
 * must be registered before an instance of them can be created.
 */
#include "engine/runtime.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unordered_map>

#include "engine/collision.h"
#include "engine/motion.h"

namespace eng {

namespace {

void log_warn(const char* what, const std::string& detail) {
  std::fprintf(stderr, "[runtime] %s: %s\n", what, detail.c_str());
}

// One entry of the kind table, at a fixed slot. Parents are kept as kind numbers and resolved to
// slots only in rebuild_kinds, so a parent may be registered after its children.
struct KindInfo {
  int number = -1;
  std::string name;
  std::vector<int> parents;  // numbers
  int draw_order = 0;
  int gui_order = 0;
  bool gui_order_set = false;
  bool family = false;
  bool solid_flag = false;
  Factory make;
  // Derived (rebuilt when the table changes).
  std::vector<int> ancestry;        // slots, self first
  // Slot k is bit k & 63 of word k >> 6, so slot 70 is bit 6 of word 1. This makes an is_a test a
  // single bit lookup.
  std::vector<uint64_t> ancestors;  // bit per slot
  bool solid = false;               // own or inherited flag
};

struct Room {
  std::string name;
  std::vector<Placement> placements;
};

struct HookSet {
  std::vector<std::function<void()>> before, after;
};

// Everything the runtime remembers between calls. The draw lists and by_handle hold raw pointers
// into instances, so they have to be emptied of an instance before it is freed.
struct State {
  std::vector<std::unique_ptr<Instance>> instances;  // creation order
  std::unordered_map<Handle, Instance*> by_handle;   // living ones
  // Only ever goes up, even across reset_runtime, so a stale handle does not come to name a newer
  // instance. It also lets a pass tell instances made after it began by their larger ids.
  Handle next_id = 1;
  // Number of destroyed instances still held in instances; end_frame sweeps only when it is above
  // zero.
  size_t dead = 0;

  // Held by pointer so that a KindInfo stays at its address while the vector grows.
  std::vector<std::unique_ptr<KindInfo>> kinds;  // by slot
  std::unordered_map<int, int> slot_by_number;
  bool kinds_dirty = false;
  // Goes up with each table change, so a holder of data derived from the kinds can tell that it is
  // stale.
  uint64_t kinds_version = 1;
  bool any_solid = false;

  // Living instances sorted for drawing, inactive ones included; the passes test activity as they
  // go, so switching it needs no rebuild.
  std::vector<Instance*> draw_list, gui_list;
  bool lists_dirty = true;

  std::vector<Room> rooms;
  // Index into rooms, or -1 before the first room. Rooms are not reordered or removed singly, so
  // the index stays good until reset_runtime.
  int current_room = -1;
  int pending_room = -1;
  std::string current_name;
  std::vector<std::function<void()>> room_listeners;

  // Indexed by int(Pass), so a new Pass value needs a larger array.
  HookSet hooks[7];
};

// Built on first use, so the state exists even for code that registers things during static
// initialisation.
State& st() {
  static State s;
  return s;
}

// Recomputes ancestry, ancestor bits and solidity for the whole table, and returns at once if
// nothing changed. Readers of these derived fields call it first, so several registrations in a
// row cost one rebuild.
void rebuild_kinds() {
  State& s = st();
  if (!s.kinds_dirty) return;
  s.kinds_dirty = false;
  const size_t n = s.kinds.size();
  // Rounds up to whole 64-bit words: 64 kinds need (64 + 63) / 64 = 1 word, 65 need 2.
  const size_t words = (n + 63) / 64;
  s.any_solid = false;
  for (size_t k = 0; k < n; ++k) {
    KindInfo& info = *s.kinds[k];
    info.ancestry.clear();
    info.ancestors.assign(words, 0);
    // Breadth first over parents in listed order, so nearer families come first.
    std::vector<int> queue{int(k)};
    for (size_t q = 0; q < queue.size(); ++q) {
      const int cur = queue[q];
      // A slot already seen is skipped, which keeps a shared ancestor from being listed twice and
      // ends the walk if parents form a cycle.
      if (info.ancestors[size_t(cur) >> 6] & (uint64_t(1) << (cur & 63))) continue;
      info.ancestors[size_t(cur) >> 6] |= uint64_t(1) << (cur & 63);
      info.ancestry.push_back(cur);
      for (int p : s.kinds[size_t(cur)]->parents) {
        // A parent number that is not registered is left out silently; registering it later marks
        // the table dirty and brings it in.
        auto it = s.slot_by_number.find(p);
        if (it != s.slot_by_number.end()) queue.push_back(it->second);
      }
    }
    info.solid = false;
    for (int a : info.ancestry) info.solid = info.solid || s.kinds[size_t(a)]->solid_flag;
    // Families cannot be instantiated, so a solid family counts only through a concrete kind that
    // inherits from it.
    s.any_solid = s.any_solid || (info.solid && !info.family);
  }
}

KindInfo* kind_info(int number) {
  State& s = st();
  auto it = s.slot_by_number.find(number);
  return it == s.slot_by_number.end() ? nullptr : s.kinds[size_t(it->second)].get();
}

// Needed after a change that affects ancestry, solidity or slots. It marks the derived data and
// draw lists stale and moves the version on.
void table_changed() {
  State& s = st();
  s.kinds_dirty = true;
  ++s.kinds_version;
  s.lists_dirty = true;
}

// Adds a kind or resets an existing one. A repeated number keeps its slot, so instances already
// made and other kinds' ancestry still point at the right entry, but its orders, solid flag,
// parents and factory start afresh.
KindInfo& add_kind(int number, std::string name) {
  State& s = st();
  KindInfo* info = kind_info(number);
  if (info) {
    log_warn("kind registered again", std::to_string(number));
    *info = KindInfo{};
  } else {
    s.slot_by_number[number] = int(s.kinds.size());
    s.kinds.push_back(std::make_unique<KindInfo>());
    info = s.kinds.back().get();
  }
  info->number = number;
  info->name = std::move(name);
  table_changed();
  return *info;
}

// The test for receiving an event in a pass. With bound taken at the start, say 40, an instance
// created during the pass gets id 41 or more and waits for a later pass.
bool visible(const Instance* in, Handle bound) { return in->alive() && in->active() && in->id() <= bound; }

void run_hooks(Pass p, HookWhen w) {
  auto& list = w == HookWhen::Before ? st().hooks[int(p)].before : st().hooks[int(p)].after;
  for (size_t i = 0; i < list.size(); ++i) list[i]();
}

// Drops every instance without destroy events. Destructors run after the tables are empty, so one
// that reaches back into the runtime finds a consistent state.
void remove_all_instances() {
  State& s = st();
  std::vector<std::unique_ptr<Instance>> gone;
  gone.swap(s.instances);
  s.by_handle.clear();
  s.dead = 0;
  s.draw_list.clear();
  s.gui_list.clear();
  s.lists_dirty = true;
  // All are marked dead before the first destructor runs, so a destructor calling destroy on a
  // neighbour that still exists gets an immediate return instead of a destroy event.
  for (auto& in : gone) detail::RuntimeAccess::set_alive(*in, false);
  gone.clear();
}

void rebuild_lists() {
  State& s = st();
  if (!s.lists_dirty) return;
  s.lists_dirty = false;
  rebuild_kinds();
  s.draw_list.clear();
  for (auto& in : s.instances)
    if (in->alive()) s.draw_list.push_back(in.get());
  // Copied before draw_list is sorted, so equal GUI orders fall back to creation order and not to
  // draw order.
  s.gui_list = s.draw_list;
  auto order = [&](const Instance* in, bool gui) {
    const KindInfo& k = *s.kinds[size_t(detail::RuntimeAccess::slot(*in))];
    // A kind without its own GUI order uses its draw order: draw_order 5 with no GUI order set
    // sorts at 5 in both lists.
    return gui && k.gui_order_set ? k.gui_order : k.draw_order;
  };
  std::stable_sort(s.draw_list.begin(), s.draw_list.end(),
                   [&](const Instance* a, const Instance* b) { return order(a, false) < order(b, false); });
  std::stable_sort(s.gui_list.begin(), s.gui_list.end(),
                   [&](const Instance* a, const Instance* b) { return order(a, true) < order(b, true); });
}

// Called from end_frame, outside the loops over instances, because it replaces them all. The index
// must be a valid one.
void change_room(int index) {
  State& s = st();
  // 1. Room end for every active instance, in creation order.
  const Handle bound = s.next_id - 1;
  // The size is read each round because a room_end event may create instances. Those have ids
  // above bound, get no room_end themselves and are removed with the rest.
  for (size_t i = 0; i < s.instances.size(); ++i) {
    Instance* in = s.instances[i].get();
    if (visible(in, bound)) in->room_end();
  }
  // 2. Only then remove them all, without destroy events.
  remove_all_instances();
  s.current_room = index;
  s.current_name = s.rooms[size_t(index)].name;
  // Listeners run between the rooms: the old instances are gone, current_room already gives the
  // new name, and the placements have not been made.
  for (size_t i = 0; i < s.room_listeners.size(); ++i) s.room_listeners[i]();
  // 3. The new room's instances, in list order (a copy: a create event may register rooms).
  const std::vector<Placement> placements = s.rooms[size_t(index)].placements;
  for (const Placement& p : placements) {
    if (create(p.kind, p.x, p.y) == kNoHandle) log_warn("room placement skipped", std::to_string(p.kind));
  }
  // 4. Room start once all exist.
  const Handle made = s.next_id - 1;
  // Instances made by create events also have ids up to made and so get room_start; those made by
  // a room_start event do not.
  for (size_t i = 0; i < s.instances.size(); ++i) {
    Instance* in = s.instances[i].get();
    if (visible(in, made)) in->room_start();
  }
}

}  // namespace

// ---- Instance -------------------------------------------------------------------------------------

void Instance::alarm_set(int n, double k) {
  if (n < 0 || n >= kAlarmCount) return;
  if (!(k >= 1)) {  // also NaN
    alarms_[n] = -1;
    alarm_mask_ = uint16_t(alarm_mask_ & ~(1u << n));
    return;
  }
  // Fractions are cut off: 3.7 is stored as 3 and counts down to zero on the third tick. The clamp
  // is needed because converting a double beyond the int range is undefined.
  alarms_[n] = k >= double(INT_MAX) ? INT_MAX : int(k);
  alarm_mask_ = uint16_t(alarm_mask_ | (1u << n));
}

// Counts the running alarms down by one and fires those that reach zero. Returns true if some
// alarm was running at the start, whether or not one fired.
bool detail::RuntimeAccess::tick_alarms(Instance& in) {
  if (in.alarm_mask_ == 0) return false;
  for (int n = 0; n < kAlarmCount; ++n) {
    // Checked for each alarm, since an earlier alarm event may have destroyed or deactivated this
    // instance.
    if (!in.alive_ || !in.active_) break;
    if (!(in.alarm_mask_ & (1u << n))) continue;
    if (--in.alarms_[n] > 0) continue;
    // Cleared before the event, so a new value set inside it survives. An alarm with a higher
    // number set there is still ahead in this loop and is ticked in the same pass; this one or a
    // lower one waits for the next.
    in.alarms_[n] = -1;
    in.alarm_mask_ = uint16_t(in.alarm_mask_ & ~(1u << n));
    in.alarm(n);  // may set the alarm again
  }
  return true;
}

// ---- kinds ------------------------------------------------------------------------------------------

void register_kind_factory(int number, std::string name, std::vector<int> parents, int draw_order, Factory make) {
  KindInfo& k = add_kind(number, std::move(name));
  k.parents = std::move(parents);
  k.draw_order = draw_order;
  k.make = std::move(make);
}

void register_family(int number, std::string name, std::vector<int> parents) {
  KindInfo& k = add_kind(number, std::move(name));
  k.parents = std::move(parents);
  k.family = true;
}

bool kind_exists(int number) { return kind_info(number) != nullptr; }
bool is_family(int number) {
  const KindInfo* k = kind_info(number);
  return k && k->family;
}
int kind_number(const std::string& name) {
  for (const auto& k : st().kinds)
    if (k->name == name) return k->number;
  return -1;
}
std::string kind_name(int number) {
  const KindInfo* k = kind_info(number);
  return k ? k->name : std::string();
}
// Only the draw lists go stale here; ancestry and solidity do not depend on the order, so the
// table version stays as it is.
void set_draw_order(int kind, int order) {
  if (KindInfo* k = kind_info(kind)) {
    k->draw_order = order;
    st().lists_dirty = true;
  }
}
void set_gui_order(int kind, int order) {
  if (KindInfo* k = kind_info(kind)) {
    k->gui_order = order;
    k->gui_order_set = true;
    st().lists_dirty = true;
  }
}
// Goes through table_changed because the flag is inherited: setting it on a family makes its
// descendants solid at the next rebuild.
void set_solid(int kind_or_family, bool solid) {
  if (KindInfo* k = kind_info(kind_or_family)) {
    k->solid_flag = solid;
    table_changed();
  }
}
bool is_solid(const Instance& inst) {
  rebuild_kinds();
  const int s = detail::RuntimeAccess::slot(inst);
  return s >= 0 && st().kinds[size_t(s)]->solid;
}

bool is_a(const Instance& inst, int kind_or_family) {
  const int k = detail::kind_slot(kind_or_family);
  return k >= 0 && detail::is_a_slot(inst, k);
}

// Instances go first because they refer to their kinds by slot, which means nothing once the table
// is empty.
void clear_kinds() {
  remove_all_instances();
  State& s = st();
  s.kinds.clear();
  s.slot_by_number.clear();
  table_changed();
}

// ---- creation and handles ---------------------------------------------------------------------------

Handle create(int kind, double x, double y) {
  State& s = st();
  auto it = s.slot_by_number.find(kind);
  if (it == s.slot_by_number.end()) {
    log_warn("unknown kind", std::to_string(kind));
    return kNoHandle;
  }
  const int slot = it->second;
  KindInfo& info = *s.kinds[size_t(slot)];
  if (info.family || !info.make) {
    log_warn("a family cannot be made", info.name);
    return kNoHandle;
  }
  // A factory that returns null makes create give kNoHandle without a warning and without using up
  // a handle.
  std::unique_ptr<Instance> made = info.make();
  if (!made) return kNoHandle;
  Instance* in = made.get();
  const Handle h = s.next_id++;
  detail::RuntimeAccess::init(*in, kind, slot, h);
  // The position is set before the create event, so the event can read it. Start and previous
  // positions match it, so a new instance shows no movement.
  in->x = in->xstart = in->xprevious = x;
  in->y = in->ystart = in->yprevious = y;
  s.instances.push_back(std::move(made));
  s.by_handle.emplace(h, in);
  s.lists_dirty = true;
  // Last, once the instance is stored and its handle resolves, so the event may look itself up,
  // create others or destroy itself. In that last case the returned handle no longer finds
  // anything.
  in->create();
  return h;
}

// The instance is marked dead and its handle dropped before the destroy event, so a second destroy
// from inside the event does nothing. The object itself stays in memory until end_frame or a full
// removal, which keeps pointers held by a running pass valid.
void destroy(Instance* in) {
  if (!in || !in->alive()) return;
  State& s = st();
  detail::RuntimeAccess::set_alive(*in, false);
  s.by_handle.erase(in->id());
  ++s.dead;
  in->destroy();
}

void destroy(Handle h) { destroy(find_any(h)); }

// Finds inactive instances too, while find treats them as absent. Destroyed ones have left the
// map, so neither returns them.
Instance* find_any(Handle h) {
  if (h == kNoHandle) return nullptr;
  auto& m = st().by_handle;
  auto it = m.find(h);
  return it == m.end() ? nullptr : it->second;
}

Instance* find(Handle h) {
  Instance* in = find_any(h);
  return in && in->active() ? in : nullptr;
}

bool exists(Handle h) { return find(h) != nullptr; }

// ---- queries ----------------------------------------------------------------------------------------

size_t detail::slot_count() { return st().instances.size(); }
Instance* detail::slot(size_t i) { return st().instances[i].get(); }
Handle detail::last_handle() { return st().next_id - 1; }
int detail::kind_slot(int number) {
  auto& m = st().slot_by_number;
  auto it = m.find(number);
  return it == m.end() ? -1 : it->second;
}
bool detail::is_a_slot(const Instance& inst, int k) {
  rebuild_kinds();
  const int s = RuntimeAccess::slot(inst);
  if (s < 0 || k < 0) return false;
  const auto& bits = st().kinds[size_t(s)]->ancestors;
  const size_t w = size_t(k) >> 6;
  return w < bits.size() && (bits[w] >> (k & 63)) & 1;
}
int detail::slot_of(const Instance& inst) { return RuntimeAccess::slot(inst); }
size_t detail::kind_slot_total() { return st().kinds.size(); }
// The kind_slot is not checked and must be valid. The reference is to live table data that the
// next rebuild rewrites, so it should not be kept across kind changes.
const std::vector<int>& detail::ancestry(int kind_slot) {
  rebuild_kinds();
  return st().kinds[size_t(kind_slot)]->ancestry;
}
uint64_t detail::kinds_version() { return st().kinds_version; }
bool detail::any_solid() {
  rebuild_kinds();
  return st().any_solid;
}

namespace {
// Calls fn for each active member until it returns true.
template <class F>
void scan(int kind_or_family, F&& fn) {
  // An unknown kind matches nothing. The loop iterates the live vector, so fn must not create
  // instances: growth would invalidate the iterators.
  const int k = detail::kind_slot(kind_or_family);
  if (k < 0) return;
  for (auto& p : st().instances) {
    Instance* in = p.get();
    if (!in->alive() || !in->active() || !detail::is_a_slot(*in, k)) continue;
    if (fn(*in)) return;
  }
}
}  // namespace

int count(int kind_or_family) {
  int n = 0;
  scan(kind_or_family, [&](Instance&) {
    ++n;
    return false;
  });
  return n;
}
bool any(int kind_or_family) { return first(kind_or_family) != nullptr; }
Instance* first(int kind_or_family) { return nth(kind_or_family, 0); }
Instance* nth(int kind_or_family, int n) {
  Instance* found = nullptr;
  if (n < 0) return nullptr;
  scan(kind_or_family, [&](Instance& in) {
    // Counts down over matches: n = 2 passes over two and stops at the third. With too few matches
    // the result stays null.
    if (n-- > 0) return false;
    found = &in;
    return true;
  });
  return found;
}
Instance* nearest(int kind_or_family, double x, double y) {
  Instance* best = nullptr;
  double best_d = 0;
  scan(kind_or_family, [&](Instance& in) {
    // Squared distances order the same as real ones, so no root is taken. The strict comparison
    // below keeps the earliest created on a tie.
    const double d = (in.x - x) * (in.x - x) + (in.y - y) * (in.y - y);
    if (!best || d < best_d) best = &in, best_d = d;
    return false;
  });
  return best;
}
std::vector<Instance*> all(bool include_inactive) {
  std::vector<Instance*> out;
  for (auto& p : st().instances)
    if (p->alive() && (include_inactive || p->active())) out.push_back(p.get());
  return out;
}

// ---- user events ------------------------------------------------------------------------------------

void user_event(Instance& inst, int n) {
  if (n < 0 || n >= kUserEventCount || !inst.alive() || !inst.active()) return;
  inst.user_event(n);
}
void user_event(Handle h, int n) {
  if (Instance* in = find(h)) user_event(*in, n);
}
void user_event_kind(int kind_or_family, int n) {
  for_each(kind_or_family, [n](Instance& in) { user_event(in, n); });
}

// ---- deactivation -----------------------------------------------------------------------------------

void activate_all() {
  for (auto& p : st().instances) detail::RuntimeAccess::set_active(*p, true);
}
void deactivate_outside(double x1, double y1, double x2, double y2, const Instance* except) {
  // Corners may come in either order: x1 = 100, x2 = 0 gives l = 0, r = 100. Only the instance's
  // position is tested, and one exactly on the edge stays active.
  const double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  for (auto& p : st().instances) {
    Instance& in = *p;
    if (&in == except || !in.active()) continue;
    if (in.x < l || in.x > r || in.y < t || in.y > b) detail::RuntimeAccess::set_active(in, false);
  }
}
void activate_kind(int kind_or_family) {
  // Walks the instances itself because scan skips the inactive ones that are wanted here.
  const int k = detail::kind_slot(kind_or_family);
  if (k < 0) return;
  for (auto& p : st().instances)
    if (!p->active() && detail::is_a_slot(*p, k)) detail::RuntimeAccess::set_active(*p, true);
}
void set_active(Instance& inst, bool active) { detail::RuntimeAccess::set_active(inst, active); }

// ---- rooms ------------------------------------------------------------------------------------------

void register_room(std::string name, std::vector<Placement> placements) {
  State& s = st();
  // A known name has its placements replaced in place, so room indices hold. Instances already in
  // that room are untouched; the new list applies the next time it is entered.
  for (Room& r : s.rooms) {
    if (r.name == name) {
      r.placements = std::move(placements);
      return;
    }
  }
  s.rooms.push_back(Room{std::move(name), std::move(placements)});
}

// Only records the request, which end_frame carries out. The last successful request in a frame
// wins, and an unknown name leaves an earlier one standing.
bool room_goto(const std::string& name) {
  State& s = st();
  for (size_t i = 0; i < s.rooms.size(); ++i) {
    if (s.rooms[i].name == name) {
      s.pending_room = int(i);
      return true;
    }
  }
  log_warn("unknown room", name);
  return false;
}
bool room_goto_next() {
  State& s = st();
  // Before any room has been entered current_room is -1, so this gives 0, the first room. There is
  // no wrap-around after the last.
  const int next = s.current_room + 1;
  if (next >= int(s.rooms.size())) return false;
  s.pending_room = next;
  return true;
}
void room_restart() {
  State& s = st();
  if (s.current_room >= 0) s.pending_room = s.current_room;
}
const std::string& current_room() { return st().current_name; }
std::string pending_room() {
  const State& s = st();
  return s.pending_room >= 0 ? s.rooms[size_t(s.pending_room)].name : std::string();
}
int room_count() { return int(st().rooms.size()); }
std::vector<std::string> room_names() {
  std::vector<std::string> names;
  for (const Room& r : st().rooms) names.push_back(r.name);
  return names;
}
void on_room_change(std::function<void()> listener) { st().room_listeners.push_back(std::move(listener)); }

// Only sends the event; the instances stay in place afterwards.
void game_end() {
  State& s = st();
  const Handle bound = s.next_id - 1;
  for (size_t i = 0; i < s.instances.size(); ++i) {
    Instance* in = s.instances[i].get();
    if (visible(in, bound)) in->game_end();
  }
}

// ---- passes -----------------------------------------------------------------------------------------

void alarm_pass() {
  run_hooks(Pass::Alarm, HookWhen::Before);
  State& s = st();
  const Handle bound = s.next_id - 1;
  const size_t n = s.instances.size();
  // Previous positions are saved for all active instances before the first alarm fires, so a move
  // made by an alarm event, even on another instance, counts as movement in this frame.
  for (size_t i = 0; i < n; ++i) {
    Instance* in = s.instances[i].get();
    if (!in->active()) continue;
    in->xprevious = in->x;
    in->yprevious = in->y;
  }
  for (size_t i = 0; i < n; ++i) {
    Instance* in = s.instances[i].get();
    if (visible(in, bound)) detail::RuntimeAccess::tick_alarms(*in);
  }
  run_hooks(Pass::Alarm, HookWhen::After);
}

void step_pass() {
  run_hooks(Pass::Step, HookWhen::Before);
  State& s = st();
  const Handle bound = s.next_id - 1;
  // Fixed after the Before hooks, so instances they create still take part. The vector may grow
  // during the loop, but indexing and separately allocated instances keep this valid.
  const size_t n = s.instances.size();
  for (size_t i = 0; i < n; ++i) {
    Instance* in = s.instances[i].get();
    if (visible(in, bound)) in->step();
  }
  run_hooks(Pass::Step, HookWhen::After);
}

void motion_pass() {
  run_hooks(Pass::Motion, HookWhen::Before);
  State& s = st();
  const Handle bound = s.next_id - 1;
  const size_t n = s.instances.size();
  for (size_t i = 0; i < n; ++i) {
    Instance* in = s.instances[i].get();
    if (visible(in, bound)) detail::motion_update(*in);
  }
  run_hooks(Pass::Motion, HookWhen::After);
}

void collision_pass() {
  run_hooks(Pass::Collision, HookWhen::Before);
  detail::collision_run(st().next_id - 1);
  run_hooks(Pass::Collision, HookWhen::After);
}

void draw_pass() {
  run_hooks(Pass::Draw, HookWhen::Before);
  State& s = st();
  rebuild_lists();
  const Handle bound = s.next_id - 1;
  // Indexing a list that nothing rebuilds until the next pass.
  for (size_t i = 0; i < s.draw_list.size(); ++i) {
    Instance* in = s.draw_list[i];
    if (visible(in, bound)) in->draw();
  }
  run_hooks(Pass::Draw, HookWhen::After);
}

void gui_pass() {
  run_hooks(Pass::Gui, HookWhen::Before);
  State& s = st();
  // An instance created by a draw event marks the lists stale, so it is picked up here and gets
  // draw_gui in the same frame, though its first draw comes a frame later.
  rebuild_lists();
  const Handle bound = s.next_id - 1;
  for (size_t i = 0; i < s.gui_list.size(); ++i) {
    Instance* in = s.gui_list[i];
    if (visible(in, bound)) in->draw_gui();
  }
  run_hooks(Pass::Gui, HookWhen::After);
}

void end_frame() {
  run_hooks(Pass::EndFrame, HookWhen::Before);
  State& s = st();
  if (s.dead > 0) {
    std::vector<std::unique_ptr<Instance>> gone;
    // Stable, so the survivors stay in creation order, on which the passes and the tie-breaking in
    // the draw lists rely.
    auto keep = std::stable_partition(s.instances.begin(), s.instances.end(),
                                      [](const std::unique_ptr<Instance>& p) { return p->alive(); });
    for (auto it = keep; it != s.instances.end(); ++it) gone.push_back(std::move(*it));
    s.instances.erase(keep, s.instances.end());
    s.dead = 0;
    s.lists_dirty = true;
    // The lists still point at the dead instances, so they are emptied before those are freed;
    // lists_dirty makes the next draw pass refill them.
    s.draw_list.clear();
    s.gui_list.clear();
    gone.clear();  // destructors run with the tables already consistent
  }
  if (s.pending_room >= 0) {
    const int target = s.pending_room;
    s.pending_room = -1;  // requests made during the change wait for the next frame's end
    change_room(target);
  }
  run_hooks(Pass::EndFrame, HookWhen::After);
}

// One frame of the game logic, drawing and clean-up. The alarm pass has to come first, as it saves
// the previous positions, and end_frame last, as it frees instances.
void run_frame() {
  alarm_pass();
  step_pass();
  motion_pass();
  collision_pass();
  draw_pass();
  gui_pass();
  end_frame();
}

// Hooks run in the order added and outlast room changes; they are dropped only by reset_runtime.
void add_pass_hook(Pass pass, HookWhen when, std::function<void()> fn) {
  auto& set = st().hooks[int(pass)];
  (when == HookWhen::Before ? set.before : set.after).push_back(std::move(fn));
}

// Returns to an empty runtime, instances first while their kinds still exist. The handle counter
// and table version carry on, so handles and cached versions from before do not match by accident.
void reset_runtime() {
  State& s = st();
  remove_all_instances();
  s.kinds.clear();
  s.slot_by_number.clear();
  table_changed();
  s.rooms.clear();
  s.current_room = -1;
  s.pending_room = -1;
  s.current_name.clear();
  s.room_listeners.clear();
  for (auto& h : s.hooks) h = HookSet{};
  detail::reset_motion();
  detail::reset_collision();
}

}  // namespace eng
