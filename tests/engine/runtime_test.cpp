/*
 * Checks the life of instances in the runtime: creation, destruction, activation, alarms, event
 * passes, families of kinds and room changes. A probe type writes each event it receives to a
 * shared log, and the tests compare that log with the exact order they expect. The fixture resets
 * the runtime, clears the log and registers the same kinds and families before each test. A test
 * often clears the log again after making its instances, so that create lines do not mix with the
 * events under study. Callbacks placed on single probes let a test act in the middle of a pass.
 */
#include "engine/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every event of a Probe lands here as "<kind>@<x> <event>".
std::vector<std::string> g_log;
// Counts Probe destructors. Together with the log it separates the destroy event, which runs at
// once, from the freeing of the memory, which happens later.
int g_dtors = 0;

// Kinds and families share one number space, so a call such as count or for_each accepts either.
enum : int { kA = 9101, kB = 9102, kC = 9103, kFamX = 9110, kFamY = 9111, kFamTop = 9112, kSelfKill = 9120 };

// The position is read when the event happens and cut to a whole number, so one probe's tag
// changes as it moves: A@2 in its step can be A@3 in the same frame's draw.
std::string tag(const eng::Instance& in) { return eng::kind_name(in.kind()) + "@" + std::to_string(int(in.x)); }

// Events are logged before the matching callback runs, so whatever the callback causes appears
// after the event's own line. Callbacks left empty are skipped.
struct Probe : eng::Instance {
  double z = 0;
  std::function<void(Probe&)> on_create, on_step, on_draw, on_alarm;
  ~Probe() override { ++g_dtors; }
  void log(const std::string& e) { g_log.push_back(tag(*this) + " " + e); }
  void create() override {
    log("create");
    // A nonzero mark that shows the create event ran before the caller got the pointer back.
    z = 1;
  }
  void destroy() override { log("destroy"); }
  void step() override {
    log("step");
    if (on_step) on_step(*this);
  }
  void alarm(int n) override {
    log("alarm" + std::to_string(n));
    if (on_alarm) on_alarm(*this);
  }
  void draw() override {
    log("draw");
    if (on_draw) on_draw(*this);
  }
  void draw_gui() override { log("gui"); }
  void room_start() override { log("room_start"); }
  void room_end() override { log("room_end"); }
  void game_end() override { log("game_end"); }
  void user_event(int n) override { log("user" + std::to_string(n)); }
};

// Destroys itself while it is still being created, the earliest moment an instance can vanish.
struct SelfKill : eng::Instance {
  double z = 0;
  void create() override { eng::destroy(this); }
  void destroy() override { g_log.push_back("selfkill destroy"); }
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the log and counter are cleared, because freeing leftover probes
    // raises g_dtors.
    eng::reset_runtime();
    g_log.clear();
    g_dtors = 0;
    eng::register_family(kFamTop, "top");
    // famx lists top as its parent, so top is registered first. A kind in famx thereby belongs to
    // top as well.
    eng::register_family(kFamX, "famx", {kFamTop});
    eng::register_family(kFamY, "famy");
    eng::register_kind<Probe>(kA, "A", {kFamX, kFamY});
    eng::register_kind<Probe>(kB, "B", {kFamX});
    eng::register_kind<Probe>(kC, "C");
    eng::register_kind<SelfKill>(kSelfKill, "selfkill");
  }
  void TearDown() override { eng::reset_runtime(); }

  static Probe* make(int kind, double x) { return eng::create_as<Probe>(kind, x, 0); }
  // Log lines containing `what`, in order.
  static std::vector<std::string> only(const std::string& what) {
    std::vector<std::string> out;
    for (const auto& l : g_log)
      if (l.find(what) != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST_F(RuntimeTest, CreateRunsInsideTheCallAndCreatorOverridesAfter) {
  Probe* p = make(kA, 5);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A@5 create"}));
  EXPECT_EQ(p->z, 1);  // written by the create event
  p->z = 7;            // creator's override
  EXPECT_EQ(p->z, 7);
  EXPECT_EQ(p->xstart, 5);
  EXPECT_TRUE(eng::exists(p->id()));
  EXPECT_EQ(eng::get<Probe>(p->id()), p);
  // A family number and an unknown number both yield kNoHandle instead of an instance.
  EXPECT_EQ(eng::create(kFamX, 0, 0), eng::kNoHandle);  // families are never made
  EXPECT_EQ(eng::create(4242, 0, 0), eng::kNoHandle);
}

TEST_F(RuntimeTest, InstanceDestroyedInItsOwnCreateIsGone) {
  // The pointer comes back non-null although the instance is already destroyed, so a caller can
  // still write fields after creation without a check. Lookups by handle and counts already leave
  // it out.
  SelfKill* s = eng::create_as<SelfKill>(kSelfKill, 0, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->alive());
  s->z = 3;  // harmless until the frame ends
  EXPECT_FALSE(eng::exists(s->id()));
  EXPECT_EQ(eng::get<SelfKill>(s->id()), nullptr);
  EXPECT_EQ(eng::count(kSelfKill), 0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"selfkill destroy"}));
  eng::run_frame();
  EXPECT_TRUE(eng::all(true).empty());
}

TEST_F(RuntimeTest, DestroyedDuringIterationLeavesAtOnceAndIsFreedAtFrameEnd) {
  Probe* a = make(kA, 1);
  Probe* b = make(kB, 2);
  Probe* c = make(kA, 3);
  const eng::Handle hc = c->id();
  std::vector<int> seen;
  // The walk starts with 1, 2 and 3. While visiting 1, the third is destroyed and therefore
  // skipped, and the count falls to 2 at once. The instance made at 4 joins too late for this
  // walk, so only 1 and 2 are seen.
  eng::for_each(kFamX, [&](eng::Instance& in) {
    seen.push_back(int(in.x));
    if (&in == a) {
      eng::destroy(hc);
      EXPECT_EQ(eng::count(kFamX), 2);
      EXPECT_EQ(eng::nth(kFamX, 1), b);
      make(kB, 4);  // made during the walk: not visited
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(only("destroy"), (std::vector<std::string>{"A@3 destroy"}));
  EXPECT_FALSE(eng::exists(hc));
  // The destroy event has been logged, yet the object itself lives until run_frame ends, which
  // keeps pointers held during the walk usable.
  EXPECT_EQ(g_dtors, 0);
  eng::run_frame();
  EXPECT_EQ(g_dtors, 1);
  // The destroyed instance missed the frame's passes.
  EXPECT_TRUE(only("A@3 step").empty());
  // Handles are never reused.
  EXPECT_GT(make(kC, 9)->id(), hc);
}

TEST_F(RuntimeTest, InstanceMadeInAPassMissesTheRestOfThatPassOnly) {
  Probe* maker = make(kA, 1);
  make(kA, 2);
  bool made = false;
  maker->on_step = [&made](Probe&) {
    if (!made) make(kC, 3);
    made = true;
  };
  g_log.clear();
  eng::step_pass();
  eng::draw_pass();
  // C@3 is created between the two steps and gets no step itself, but the draw pass that follows
  // includes it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A@1 step", "C@3 create", "A@2 step", "A@1 draw", "A@2 draw",
                                             "C@3 draw"}));
}

TEST_F(RuntimeTest, DrawAndGuiFollowKindOrderThenCreationOrder) {
  eng::set_draw_order(kC, -1);
  eng::set_gui_order(kA, 5);
  make(kA, 1);
  make(kB, 2);
  make(kC, 3);
  make(kA, 4);
  g_log.clear();
  eng::draw_pass();
  eng::gui_pass();
  // A lower order draws first. C has -1; A and B share the default, so they interleave by creation
  // as 1, 2, 4 instead of being grouped by kind.
  EXPECT_EQ(only("draw"), (std::vector<std::string>{"C@3 draw", "A@1 draw", "B@2 draw", "A@4 draw"}));
  // C still leads although no gui order was set for it and B is older, so its draw order carries
  // over to this pass. A's own gui order of 5 moves it to the end.
  EXPECT_EQ(only("gui"), (std::vector<std::string>{"C@3 gui", "B@2 gui", "A@1 gui", "A@4 gui"}));
}

// Frame numbers count alarm passes from 1; 0 means "set before the first frame" (a create event).
struct AlarmCase {
  const char* name;
  double k;
  int again_at;  // frame in whose step the alarm is set again (0: never)
  double again_k;
  std::vector<int> fires;
};

TEST_F(RuntimeTest, AlarmTable) {
  // In the restart case, 3 is counted down to 1 by the second frame, whose step sets it to 3
  // again; frames 3, 4 and 5 then count it down, so it fires in 5. Values are truncated first,
  // which is why 2.9 acts as 2 and 0.5 as 0.
  const AlarmCase cases[] = {
      {"two from create fires in the second frame", 2, 0, 0, {2}},
      {"fraction truncated", 2.9, 0, 0, {2}},
      {"one fires next frame", 1, 0, 0, {1}},
      {"zero cancels", 0, 0, 0, {}},
      {"negative cancels", -3, 0, 0, {}},
      {"below one cancels", 0.5, 0, 0, {}},
      {"set again restarts", 3, 2, 3, {5}},
      {"set again to zero cancels", 3, 2, 0, {}},
  };
  for (const AlarmCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs an empty runtime, or probes from earlier rows would go on running callbacks
    // that refer to variables of a finished loop pass.
    SetUp();
    Probe* p = make(kA, 1);
    p->alarm_set(3, c.k);
    int frame = 0;
    std::vector<int> fired;
    p->on_alarm = [&](Probe&) { fired.push_back(frame); };
    // Steps come after the alarm pass of the same frame, so a value set here is first counted down
    // in the next frame.
    p->on_step = [&](Probe& self) {
      if (frame == c.again_at) self.alarm_set(3, c.again_k);
    };
    for (frame = 1; frame <= 8; ++frame) eng::run_frame();
    EXPECT_EQ(fired, c.fires);
    // An idle alarm reads -1, whether it fired or was cancelled.
    EXPECT_EQ(p->alarm_get(3), -1);
  }
}

TEST_F(RuntimeTest, AlarmSetInItsOwnEventRepeats) {
  Probe* p = make(kA, 1);
  p->alarm_set(0, 2);
  int fired = 0;
  p->on_alarm = [&](Probe& self) {
    ++fired;
    // The alarm is already spent when its event runs, so a new value set here stands. Starting
    // from 2, it fires in frames 2, 4 and 6.
    self.alarm_set(0, 2);
  };
  for (int i = 0; i < 6; ++i) eng::run_frame();
  EXPECT_EQ(fired, 3);
}

TEST_F(RuntimeTest, DeactivatedInstancesGetNoEventsAndResumeUnchanged) {
  Probe* p = make(kA, 1);
  Probe* keep = make(kB, 2);
  p->alarm_set(0, 2);
  p->hspeed = 1;
  p->image_speed = 1;
  const eng::Handle h = p->id();
  // This frame lowers the alarm from 2 to 1, moves x from 1 to 2 and advances image_index to 1.
  // These are the values that must still be there after the freeze.
  eng::run_frame();  // alarm now at 1
  eng::set_active(*p, false);
  g_log.clear();
  for (int i = 0; i < 3; ++i) eng::run_frame();
  // Direct events, events by kind and the game end are all tried on the frozen instance, and none
  // may reach its log.
  eng::user_event(h, 2);
  eng::user_event_kind(kA, 2);
  eng::game_end();
  EXPECT_TRUE(only("A@").empty());
  EXPECT_FALSE(only("B@2 step").empty());
  EXPECT_EQ(p->x, 2);  // one frame of motion before the freeze
  EXPECT_EQ(p->image_index, 1);
  EXPECT_FALSE(eng::exists(h));
  EXPECT_EQ(eng::get(h), nullptr);
  // Normal lookups treat a deactivated instance as absent; find_any still reaches it, which is how
  // code can get hold of it to wake it.
  EXPECT_EQ(eng::find_any(h), p);
  EXPECT_EQ(eng::count(kFamX), 1);
  EXPECT_EQ(eng::first(kFamX), keep);
  EXPECT_EQ(p->alarm_get(0), 1);
  // Activation works through a family too, as A belongs to famy.
  eng::activate_kind(kFamY);
  g_log.clear();
  eng::run_frame();
  // The pending alarm fires first, then the step runs, both at x = 2. Motion comes next, so the
  // draw and gui passes see x = 3.
  EXPECT_EQ(only("A@"), (std::vector<std::string>{"A@2 alarm0", "A@2 step", "A@3 draw", "A@3 gui"}));
}

TEST_F(RuntimeTest, DeactivatingLaterInstanceInAStepSkipsItsStep) {
  Probe* a = make(kA, 1);
  Probe* b = make(kB, 2);
  // Whether an instance is active is checked when its turn comes, not when the pass begins, so b
  // loses its step in this very pass.
  a->on_step = [b](Probe&) { eng::set_active(*b, false); };
  g_log.clear();
  eng::step_pass();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A@1 step"}));
}

TEST_F(RuntimeTest, DeactivateOutsideUsesClosedRectangleAndSparesTheExcepted) {
  struct P {
    double x, y;
    bool active_after;
  };
  // Points on the edge count as inside, so (0,0) and (10,10) stay while 10.01 and -0.5 fall out.
  // The last point is far outside but is passed as the exception.
  const P pts[] = {{0, 0, true}, {10, 10, true}, {10.01, 5, false}, {5, -0.5, false}, {5, 5, true}, {-50, 0, true}};
  std::vector<Probe*> made;
  for (const P& p : pts) {
    made.push_back(make(kC, p.x));
    made.back()->y = p.y;
  }
  eng::deactivate_outside(0, 0, 10, 10, made.back());
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->active(), pts[i].active_after) << i;
  eng::activate_all();
  EXPECT_EQ(eng::count(kC), 6);
}

TEST_F(RuntimeTest, RoomChangeOrder) {
  eng::register_room("first", {{kA, 1, 0}, {kB, 2, 0}});
  eng::register_room("second", {{kB, 3, 0}, {kA, 4, 0}});
  eng::on_room_change([] { g_log.push_back("listener " + eng::current_room()); });
  EXPECT_TRUE(eng::room_goto("first"));
  // room_goto merely records the request; the change happens at the end of a frame, so this call
  // carries it out without running any passes.
  eng::end_frame();
  EXPECT_EQ(eng::current_room(), "first");
  Probe* a = eng::get<Probe>(eng::first(kA)->id());
  a->on_draw = [](Probe&) { g_log.push_back("still drawing"); };
  a->on_step = [](Probe&) {
    // Both requests are made during the step, yet the frame finishes its draw and gui passes in
    // the old room. The later request replaces the earlier one.
    eng::room_goto("first");
    eng::room_goto_next();  // the last request wins
  };
  g_log.clear();
  g_dtors = 0;
  eng::run_frame();
  // The old instances get room_end, then the listener runs with the new room already current but
  // still empty. All new instances are created before the first room_start, so that event can find
  // the others. Creation follows the order of the room's list.
  const std::vector<std::string> want = {
      "A@1 step", "B@2 step", "A@1 draw", "still drawing", "B@2 draw", "A@1 gui", "B@2 gui",
      "A@1 room_end", "B@2 room_end", "listener second", "B@3 create", "A@4 create", "B@3 room_start",
      "A@4 room_start"};
  EXPECT_EQ(g_log, want);
  EXPECT_EQ(g_dtors, 2);  // removed without destroy events
  EXPECT_EQ(eng::current_room(), "second");
  EXPECT_EQ(eng::count(kFamX), 2);

  // Rooms follow each other in the order of registration. A request that cannot be met returns
  // false and leaves the current room alone.
  EXPECT_FALSE(eng::room_goto_next());  // no room after the last
  EXPECT_FALSE(eng::room_goto("nowhere"));
  eng::room_restart();
  // A restart is a request for the current room, pending like any other until the frame ends.
  EXPECT_EQ(eng::pending_room(), "second");
  g_log.clear();
  eng::end_frame();
  EXPECT_EQ(only("create"), (std::vector<std::string>{"B@3 create", "A@4 create"}));
  EXPECT_EQ(eng::count(kFamX), 2);
}

TEST_F(RuntimeTest, DeactivatedInstancesAreRemovedByRoomChangeWithoutRoomEnd) {
  eng::register_room("r", {{kA, 1, 0}, {kC, 2, 0}});
  eng::room_goto("r");
  eng::end_frame();
  eng::set_active(*eng::first(kC), false);
  eng::room_restart();
  g_log.clear();
  eng::end_frame();
  // The sleeping C is taken away without being told.
  EXPECT_EQ(only("room_end"), (std::vector<std::string>{"A@1 room_end"}));
  // Passing true includes deactivated instances, so a leftover C from before the restart would
  // make this 3.
  EXPECT_EQ(eng::all(true).size(), 2u);
}

TEST_F(RuntimeTest, FamiliesWithMultipleAndNestedMembership) {
  Probe* a = make(kA, 1);
  Probe* b = make(kB, 2);
  Probe* c = make(kC, 3);
  struct Row {
    eng::Instance* in;
    int kind;
    bool member;
  };
  // Membership passes through nested families: A and B reach top by way of famx. Asking about the
  // unregistered number 4242 gives false.
  const Row rows[] = {{a, kA, true},     {a, kFamX, true},  {a, kFamY, true}, {a, kFamTop, true},
                      {a, kB, false},    {b, kFamX, true},  {b, kFamY, false}, {b, kFamTop, true},
                      {c, kFamX, false}, {c, kFamTop, false}, {c, 4242, false}};
  for (const Row& r : rows) EXPECT_EQ(eng::is_a(*r.in, r.kind), r.member) << tag(*r.in) << " in " << r.kind;
  EXPECT_EQ(eng::count(kFamTop), 2);
  EXPECT_EQ(eng::count(kFamY), 1);
  EXPECT_EQ(eng::kind_number("famx"), kFamX);
  EXPECT_EQ(eng::kind_name(kB), "B");
  EXPECT_TRUE(eng::is_family(kFamTop));
  EXPECT_FALSE(eng::is_family(kA));
}

TEST_F(RuntimeTest, NearestAndCounts) {
  EXPECT_EQ(eng::nearest(kFamX, 0, 0), nullptr);
  EXPECT_FALSE(eng::any(kFamX));
  EXPECT_EQ(eng::first(kFamX), nullptr);
  Probe* far = make(kA, 10);
  Probe* tie1 = make(kB, -4);
  Probe* tie2 = make(kA, 4);
  Probe* other = make(kC, 1);
  struct Q {
    int kind;
    double x;
    eng::Instance* want;
  };
  // From 0 the instances at -4 and 4 are equally near, and the one created first wins. Asking for
  // famy leaves out the B at -4, so 4 is the nearest to -100.
  const Q qs[] = {{kFamX, 0, tie1}, {kFamX, 9, far}, {kA, 0, tie2}, {kC, 100, other}, {kFamY, -100, tie2}};
  for (const Q& q : qs) EXPECT_EQ(eng::nearest(q.kind, q.x, 0), q.want) << q.kind << " " << q.x;
  eng::set_active(*tie1, false);
  EXPECT_EQ(eng::nearest(kFamX, 0, 0), tie2);
  EXPECT_EQ(eng::count(kFamX), 2);
  EXPECT_EQ(eng::nth(kFamX, 1), tie2);
  // Positions count from 0 over active members, so with two left, 2 is past the end and gives
  // null.
  EXPECT_EQ(eng::nth(kFamX, 2), nullptr);
  EXPECT_TRUE(eng::any(kC));
}

TEST_F(RuntimeTest, UserEventsOnOneInstanceAndOnAKind) {
  Probe* a1 = make(kA, 1);
  make(kB, 2);
  make(kA, 3);
  make(kC, 4);
  g_log.clear();
  eng::user_event(a1->id(), 5);
  eng::user_event_kind(kFamX, 6);
  eng::user_event(eng::kNoHandle, 1);
  eng::user_event(*a1, 16);  // out of range
  // The family call visits its members in creation order and passes over C; the calls with no
  // handle and with number 16 leave no trace.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A@1 user5", "A@1 user6", "B@2 user6", "A@3 user6"}));
  const eng::Handle h = a1->id();
  eng::destroy(h);
  g_log.clear();
  eng::user_event(h, 1);  // a gone handle does nothing
  EXPECT_TRUE(g_log.empty());
}

TEST_F(RuntimeTest, GameEndRunsForEveryActiveInstance) {
  make(kA, 1);
  make(kC, 2);
  g_log.clear();
  eng::game_end();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A@1 game_end", "C@2 game_end"}));
}

TEST_F(RuntimeTest, PassHooksRunAroundTheirPass) {
  make(kA, 1);
  eng::add_pass_hook(eng::Pass::Step, eng::HookWhen::Before, [] { g_log.push_back("before step"); });
  eng::add_pass_hook(eng::Pass::Draw, eng::HookWhen::After, [] { g_log.push_back("after draw"); });
  g_log.clear();
  eng::run_frame();
  // The hook after Draw runs as soon as that pass ends, so it comes before the gui event and not
  // at the end of the frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"before step", "A@1 step", "A@1 draw", "after draw", "A@1 gui"}));
}

}  // namespace
