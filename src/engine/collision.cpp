/*
 * Places instances as rectangles in the world, tests them for overlap and runs the handlers
 * registered for the kinds that meet. on_collision() only stores a handler and raises a version;
 * the next collision_run() sees the change, works out again which handler serves which pair of
 * kinds, sorts the active instances by kind and then tests pair by pair. The pass keeps shapes in
 * a cache that it empties at its start, while the placement queries compute every shape afresh.
 * Handlers, tables and cache share one static State, so collision_run() must not be called from
 * inside a handler.
 */
#include "engine/collision.h"

#include <algorithm>
#include <deque>

namespace eng {

namespace {

constexpr double kTouch = 1e-9;  // overlaps thinner than this count as touching

// Kinds are kept as numbers and turned into slots in resolve(). An entry whose number has no slot
// is skipped there until the kinds change.
struct HandlerEntry {
  int kind, other;  // numbers
  CollisionHandler fn;
};

// Which handler runs for a pair of kinds, worked out once per change of handlers or kinds.
struct Resolution {
  uint64_t kinds_version = 0;
  uint64_t handlers_version = 0;
  size_t kinds = 0;
  std::vector<std::vector<int>> handlers;  // per kind a: its handlers in registration order
  // Runs parallel to handlers: targets[a][i] belongs to handlers[a][i].
  std::vector<std::vector<std::vector<int>>> targets;  // per kind a, per handler: the kinds b it runs for
};

// Inputs of a shape, so a cached shape is reused only while they are unchanged.
struct ShapeKey {
  double x, y, xs, ys, angle;
  int sprite, mask;
  bool has_box;
  double box[4];
  bool operator==(const ShapeKey& o) const {
    return x == o.x && y == o.y && xs == o.xs && ys == o.ys && angle == o.angle && sprite == o.sprite &&
           mask == o.mask && has_box == o.has_box && box[0] == o.box[0] && box[1] == o.box[1] &&
           box[2] == o.box[2] && box[3] == o.box[3];
  }
};

// An instance without a shape is cached too: valid is then true and has is false.
struct CachedShape {
  bool valid = false;
  bool has = false;
  ShapeKey key{};
  Shape shape{};
};

struct State {
  std::deque<HandlerEntry> handlers;  // stable while a handler runs
  // Starts above the 0 in Resolution, so the first resolve() cannot mistake its empty tables for
  // current ones.
  uint64_t handlers_version = 1;
  Resolution res;
  std::vector<CachedShape> cache;
  std::vector<std::vector<size_t>> buckets;  // per kind: slots of the pass's active instances
  std::vector<size_t> merged;
};

State& st() {
  static State s;
  return s;
}

ShapeKey key_of(const Instance& in) {
  ShapeKey k{in.x, in.y, in.image_xscale, in.image_yscale, in.image_angle, in.sprite_index, in.mask_index,
             in.has_box(), {0, 0, 0, 0}};
  // Without an explicit box the four values stay zero, so two such keys compare equal.
  if (k.has_box) std::copy(in.box(), in.box() + 4, k.box);
  return k;
}

int index_in(const std::vector<int>& list, int v) {
  auto it = std::find(list.begin(), list.end(), v);
  return it == list.end() ? -1 : int(it - list.begin());
}

void resolve() {
  State& s = st();
  Resolution& r = s.res;
  if (r.kinds_version == detail::kinds_version() && r.handlers_version == s.handlers_version) return;
  r.kinds_version = detail::kinds_version();
  r.handlers_version = s.handlers_version;
  const size_t K = detail::kind_slot_total();
  r.kinds = K;
  r.handlers.assign(K, {});
  r.targets.assign(K, {});
  for (size_t a = 0; a < K; ++a) {
    const std::vector<int>& la = detail::ancestry(int(a));
    // Per target: the handler of the nearest kind in a's ancestry (earliest registered on a tie).
    struct Pick {
      int target, handler, distance;
    };
    std::vector<Pick> picks;
    for (size_t h = 0; h < s.handlers.size(); ++h) {
      const int ka = detail::kind_slot(s.handlers[h].kind), kb = detail::kind_slot(s.handlers[h].other);
      if (ka < 0 || kb < 0) continue;
      // The position in the ancestry list serves as the distance, and a lower one is nearer.
      const int d = index_in(la, ka);
      if (d < 0) continue;
      auto it = std::find_if(picks.begin(), picks.end(), [&](const Pick& p) { return p.target == kb; });
      if (it == picks.end()) picks.push_back({kb, int(h), d});
      else if (d < it->distance) *it = Pick{kb, int(h), d};
    }
    if (picks.empty()) continue;
    // A replaced pick keeps its old place in the list, so registration order has to be restored.
    std::sort(picks.begin(), picks.end(), [](const Pick& p, const Pick& q) { return p.handler < q.handler; });
    for (const Pick& p : picks) r.handlers[a].push_back(p.handler);
    r.targets[a].assign(picks.size(), {});
    // Per other kind: the pick whose target is nearest in the other's ancestry.
    for (size_t b = 0; b < K; ++b) {
      const std::vector<int>& lb = detail::ancestry(int(b));
      int best = -1, best_d = 0;
      for (size_t i = 0; i < picks.size(); ++i) {
        const int d = index_in(lb, picks[i].target);
        if (d >= 0 && (best < 0 || d < best_d)) best = int(i), best_d = d;
      }
      // Each b goes to one pick at most, so for a given a and b no more than one handler runs with
      // a as self.
      if (best >= 0) r.targets[a][size_t(best)].push_back(int(b));
    }
  }
}

// An explicit box wins over the mask, and the mask over the sprite. Returns false when there is no
// index, no sprite_box function, or no box from it.
bool raw_box(const Instance& in, double& l, double& t, double& r, double& b) {
  if (in.has_box()) {
    l = in.box()[0], t = in.box()[1], r = in.box()[2], b = in.box()[3];
    return true;
  }
  const int spr = in.mask_index >= 0 ? in.mask_index : in.sprite_index;
  return spr >= 0 && sprite_box && sprite_box(spr, l, t, r, b);
}

// The pointer leads into the cache, which keeps its size during a pass, so it stays good while
// other slots are looked up. A changed key recomputes the shape in place.
const Shape* cached_shape(size_t slot, const Instance& in) {
  CachedShape& c = st().cache[slot];
  const ShapeKey k = key_of(in);
  if (!c.valid || !(c.key == k)) {
    c.valid = true;
    c.key = k;
    c.has = instance_shape(in, c.shape);
  }
  return c.has ? &c.shape : nullptr;
}

// Instances with an id above the bound take no part in the pass, on either side.
bool visible(const Instance* in, Handle bound) { return in->alive() && in->active() && in->id() <= bound; }

}  // namespace

Shape make_shape(double x, double y, double l, double t, double r, double b, double xscale, double yscale,
                 double angle) {
  l *= xscale, r *= xscale, t *= yscale, b *= yscale;
  // A negative scale swaps the edges: -4..12 at scale -1 becomes 4..-12 and is put back in order
  // as -12..4.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  Shape s;
  const double c = dcos(angle), n = dsin(angle);
  // Box x turns to heading `angle`, box y (down) to heading angle - 90.
  s.ux = c, s.uy = -n, s.vx = n, s.vy = c;
  const double px[4] = {l, r, r, l}, py[4] = {t, t, b, b};
  for (int i = 0; i < 4; ++i) {
    // With c = 0 and n = 1, the box point (10, 0) lands at (x, y - 10), which is up on the screen.
    s.cx[i] = x + px[i] * s.ux + py[i] * s.vx;
    s.cy[i] = y + px[i] * s.uy + py[i] * s.vy;
  }
  s.left = *std::min_element(s.cx, s.cx + 4);
  s.right = *std::max_element(s.cx, s.cx + 4);
  s.top = *std::min_element(s.cy, s.cy + 4);
  s.bottom = *std::max_element(s.cy, s.cy + 4);
  // The comparison is exact. A value just off zero only sends the pair through the slower axis
  // test.
  s.aligned = c == 0 || n == 0;
  return s;
}

bool instance_shape(const Instance& in, Shape& out, double dx, double dy) {
  double l, t, r, b;
  if (!raw_box(in, l, t, r, b)) return false;
  out = make_shape(in.x + dx, in.y + dy, l, t, r, b, in.image_xscale, in.image_yscale, in.image_angle);
  return true;
}

bool shapes_overlap(const Shape& a, const Shape& b) {
  if (a.right <= b.left + kTouch || b.right <= a.left + kTouch || a.bottom <= b.top + kTouch ||
      b.bottom <= a.top + kTouch)
    return false;
  // For two aligned rectangles the bounds are the rectangles themselves, so the test above has
  // settled it.
  if (a.aligned && b.aligned) return true;
  // Two rectangles are apart exactly when their projections onto one of these four edge directions
  // are apart. The axes have unit length, so kTouch is the same distance here as in the bounds
  // test.
  const double axes[4][2] = {{a.ux, a.uy}, {a.vx, a.vy}, {b.ux, b.uy}, {b.vx, b.vy}};
  for (const auto& ax : axes) {
    double amin = 0, amax = 0, bmin = 0, bmax = 0;
    for (int i = 0; i < 4; ++i) {
      const double pa = a.cx[i] * ax[0] + a.cy[i] * ax[1];
      const double pb = b.cx[i] * ax[0] + b.cy[i] * ax[1];
      if (i == 0 || pa < amin) amin = pa;
      if (i == 0 || pa > amax) amax = pa;
      if (i == 0 || pb < bmin) bmin = pb;
      if (i == 0 || pb > bmax) bmax = pb;
    }
    if (amax <= bmin + kTouch || bmax <= amin + kTouch) return false;
  }
  return true;
}

bool instances_overlap(const Instance& a, const Instance& b) {
  Shape sa, sb;
  return instance_shape(a, sa) && instance_shape(b, sb) && shapes_overlap(sa, sb);
}

// A handler registered while a pass runs joins in the next pass, since the tables are resolved
// only at its start.
void on_collision(int kind_or_family, int other, CollisionHandler fn) {
  State& s = st();
  s.handlers.push_back(HandlerEntry{kind_or_family, other, std::move(fn)});
  ++s.handlers_version;
}

namespace {
Instance* first_overlap(const Instance& inst, const Shape& shape, int kind_or_family) {
  const int k = detail::kind_slot(kind_or_family);
  if (k < 0) return nullptr;
  const size_t n = detail::slot_count();
  for (size_t i = 0; i < n; ++i) {
    Instance* o = detail::slot(i);
    // The cheap tests come first, so shapes are built only for candidates of the right kind.
    if (o == &inst || !o->alive() || !o->active() || !detail::is_a_slot(*o, k)) continue;
    Shape so;
    if (instance_shape(*o, so) && shapes_overlap(shape, so)) return o;
  }
  return nullptr;
}
}  // namespace

Instance* place_meeting(const Instance& inst, double dx, double dy, int kind_or_family) {
  Shape s;
  if (!instance_shape(inst, s, dx, dy)) return nullptr;
  return first_overlap(inst, s, kind_or_family);
}

Instance* instance_place(const Instance& inst, double x, double y, int kind_or_family) {
  // An instance at x = 100 asked about x = 130 is tested with dx = 30.
  return place_meeting(inst, x - inst.x, y - inst.y, kind_or_family);
}

double shape_width(const Instance& inst) {
  Shape s;
  // These are the bounds after turning: a 10 by 20 box turned a quarter is 20 wide.
  return instance_shape(inst, s) ? s.right - s.left : 0;
}
double shape_height(const Instance& inst) {
  Shape s;
  return instance_shape(inst, s) ? s.bottom - s.top : 0;
}

void detail::collision_run(Handle bound) {
  State& s = st();
  if (s.handlers.empty()) return;
  resolve();
  const Resolution& r = s.res;
  const size_t K = r.kinds;
  // The count is fixed here, so slots added by handlers wait for the next pass and never index
  // past the cache.
  const size_t n = slot_count();
  s.cache.assign(n, CachedShape{});
  // Active instances by kind, each list in creation order.
  s.buckets.resize(K);
  for (auto& b : s.buckets) b.clear();
  for (size_t j = 0; j < n; ++j) {
    const Instance* b = slot(j);
    const size_t kb = size_t(slot_of(*b));
    // The test against K also drops a negative slot, which becomes a huge number when cast.
    if (visible(b, bound) && kb < K) s.buckets[kb].push_back(j);
  }
  // Every pair is met from both sides, so handlers for a against b and for b against a can both
  // run.
  for (size_t i = 0; i < n; ++i) {
    Instance* a = slot(i);
    if (!visible(a, bound)) continue;
    const size_t ka = size_t(slot_of(*a));
    if (ka >= K) continue;
    for (size_t hi = 0; hi < r.handlers[ka].size(); ++hi) {
      const int h = r.handlers[ka][hi];
      const std::vector<int>& kinds = r.targets[ka][hi];
      if (kinds.empty()) continue;
      const std::vector<size_t>* others = &s.buckets[size_t(kinds[0])];
      if (kinds.size() > 1) {
        s.merged.clear();
        for (int kb : kinds) s.merged.insert(s.merged.end(), s.buckets[size_t(kb)].begin(), s.buckets[size_t(kb)].end());
        // Buckets {0, 5} and {2} are joined as {0, 5, 2} and sorted to {0, 2, 5}, which gives
        // creation order across kinds. A slot sits in one bucket only, so none appears twice.
        std::sort(s.merged.begin(), s.merged.end());
        others = &s.merged;
      }
      // a's shape is looked up again only after a handler ran (it may have moved a).
      const Shape* sa = nullptr;
      for (size_t oi = 0; oi < others->size(); ++oi) {
        const size_t j = (*others)[oi];
        if (j == i) continue;
        Instance* b = slot(j);
        // Checked again because an earlier handler may have destroyed or deactivated b since the
        // buckets were filled.
        if (!visible(b, bound)) continue;
        // Without a shape a can hit nothing, so its remaining handlers are skipped as well.
        if (!sa && !(sa = cached_shape(i, *a))) goto next_a;
        const Shape* sb = cached_shape(j, *b);
        if (!sb || !shapes_overlap(*sa, *sb)) continue;
        s.handlers[size_t(h)].fn(*a, *b);
        if (!visible(a, bound)) goto next_a;
        sa = nullptr;
      }
    }
  next_a:;
  }
}

void detail::reset_collision() {
  State& s = st();
  s.handlers.clear();
  // Raised rather than set back to 1, so that tables resolved earlier are seen as out of date.
  ++s.handlers_version;
  s.cache.clear();
  sprite_box = nullptr;
}

bool detail::solid_meeting(const Instance& self, double x, double y) {
  if (!any_solid()) return false;
  Shape me;
  // Without a shape, self is tested as a single point. At x = 50 it can hit a solid spanning
  // 40..60, while at x = 40 it only touches the edge and does not count.
  if (!instance_shape(self, me, x - self.x, y - self.y)) me = make_shape(x, y, 0, 0, 0, 0, 1, 1, 0);
  const size_t n = slot_count();
  for (size_t i = 0; i < n; ++i) {
    Instance* o = slot(i);
    if (o == &self || !o->alive() || !o->active() || !is_solid(*o)) continue;
    Shape so;
    if (instance_shape(*o, so) && shapes_overlap(me, so)) return true;
  }
  return false;
}

}  // namespace eng
