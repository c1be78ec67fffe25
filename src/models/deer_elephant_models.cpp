// The deer with its branched antlers on a fixed head, and the elephant at twice the creature's scale
// with its jointed trunk and tusks. A jointed part repeats the chain of the part it hangs from after
// its own joints.
#include <span>

#include "models/animal_models.h"
#include "models/animal_parts.h"

using namespace model;
using animal::Call;

namespace {

constexpr int _ = -1;  // a shell face left out

// One step of an antler's chain: a rotation about x, y or z, or a lift along z in model units.
struct Joint {
  char op;  // 'x', 'y', 'z' or 't'
  double v;
};
struct AntlerBar {
  double length;
  std::span<const Joint> chain;  // after S(s), before the head's place
};

constexpr Joint kRightBeam[] = {{'x', 50}, {'y', 30}};
constexpr Joint kRightBranch[] = {{'x', -50}, {'y', 30}, {'z', -90}, {'t', 7}, {'x', 50}, {'y', 30}};
constexpr Joint kRightTip[] = {{'x', -50}, {'y', 30}, {'z', 90}, {'t', 3}, {'x', -50},
                               {'y', 30},  {'z', -90}, {'t', 7}, {'x', 50}, {'y', 30}};
constexpr Joint kLeftBeam[] = {{'x', -50}, {'y', 30}};
constexpr Joint kLeftBranch[] = {{'x', 50}, {'y', -50}, {'z', 30}, {'t', 7}, {'x', -50}, {'y', 30}};
constexpr Joint kLeftTip[] = {{'x', 50}, {'y', 30}, {'t', 3}, {'x', 50}, {'y', -50},
                              {'z', 30}, {'t', 7},  {'x', -50}, {'y', 30}};
// The two sides are not mirror images: each branch has rotations of its own.
constexpr AntlerBar kAntlers[] = {{14, kRightBeam}, {10, kRightBranch}, {7, kRightTip},
                                  {14, kLeftBeam},  {10, kLeftBranch},  {7, kLeftTip}};

void apply(const Joint& j, double s) {
  switch (j.op) {
    case 'x': Rx(j.v); break;
    case 'y': Ry(j.v); break;
    case 'z': Rz(j.v); break;
    default: T(0, 0, j.v * s); break;
  }
}

}  // namespace

void anDeer(const GameObject& self, ModelFields& m, int skin, const Onlooker& viewer) {
  const Call c(self, m, o_deer, skin, viewer);
  const double s = c.s();
  c.body(s, 0, 180);
  shell({8, -8, -3.9, 3.9, 9, 0.5}, c.faces({2, 3, 0, 0, 1, 1}));
  reset();
  c.tail(s, 8, 6.5 * s);
  shell({-6, 0, 1, -1, 1, -1}, c.faces({6, 6, 6, 6, 7, _}));
  reset();
  // The head, neck and antlers keep the body's facing.
  auto head_place = [&] {
    T(8 * s, 0, 0);
    c.place(15 * s);
  };
  S(s);
  head_place();
  shell({-2, 3, -3, 3, 2, -3}, c.faces({6, 7, 4, 4, 5, 5}));
  shell({-2, 6, -1.5, 1.5, 0, -4}, c.faces({6, _, 5, 5, _, 8}));
  reset();
  for (const AntlerBar& bar : kAntlers) {
    S(s);
    for (const Joint& j : bar.chain) apply(j, s);
    head_place();
    box(-0.5, 0.5, -0.5, 0.5, bar.length, 0, c.img(7));
    reset();
  }
  S(s);
  T(8 * s, 0, 0);
  Ry(-15);  // after the offset, so the tilt also lowers the neck's top a little
  c.place(15 * s);
  box(-1.4, 1.4, -1.4, 1.4, 0, -10, c.img(15));
  reset();
  animal::legs(c, s, animal::diagonal_hips(6, -6, 2.5, 2.5), [&](size_t) { box(-1.5, 1.5, -1.5, 1.5, 1, -13, c.img(9)); });
}

void anElephant(const GameObject& self, ModelFields& m, int skin, const Onlooker& viewer) {
  const Call c(self, m, o_elephant, skin, viewer);
  const double e = 2 * c.s();
  c.body(e);
  wall(-3.5, -7, -5, 3.5, -7, -1, c.img(7));
  wall(-3.5, 7, -5, 3.5, 7, -1, c.img(7));
  wall(-9, -3.5, -4, -9, 3.5, 0, c.img(7));
  wall(9, -3.5, -4, 9, 3.5, 0, c.img(7));
  box(-9, 9, -6, 6, 0, 11, c.img(5));
  box(-6, 6, -7, 7, -1, 9, c.img(5));
  reset();
  c.tail(e, 9, 4 * e);
  box(-5, 0, 0.6, -0.6, 0.6, -0.6, c.img(3));
  reset();
  S(0.85 * e);
  c.look(m.headX);
  T(12 * e, 0, 0);
  Ry(13);  // after the offset: the tilt also raises the head's place
  c.place(15);
  box(-2.5, 2.5, -2.5, 2.5, 6, 8, c.img(2));
  shell({-4, 4, -4, 4, 6, -4}, c.faces({2, 2, 1, 1, _, 0}));
  box(-1, 1, -8, -2.5, 7, 0, c.img(8));
  box(-1, 1, 2.5, 8, 7, 0, c.img(8));
  reset();
  // The trunk hangs from the front, built along -x and turned; every joint sways with the tail.
  const double t = m.tailX / 5;
  auto trunk_root = [&] {
    Ry(50 + t);
    T(-13 * e, 0, 0);
    c.place(5.5 * e, 180);
  };
  constexpr double kHalf[] = {2.5, 2, 1.5, 1};
  for (int seg = 0; seg < 4; ++seg) {
    S(e);
    for (int j = seg - 1; j >= 1; --j) {
      Ry(-20 + t);
      T(-4 * e, 0, 0);
    }
    if (seg >= 1) {
      Ry(-20 + t);
      T(-5 * e, 0, 0);
    }
    trunk_root();
    const double h = kHalf[seg];
    box(seg == 0 ? -5 : -4, 0, h, -h, h, -h, c.img(3));
    reset();
  }
  // Turned with the trunk, the tusk built at local y -3 stands on the right; each splays outward.
  for (double side : {-1.0, 1.0}) {
    auto tusk_root = [&] {
      Rz(10 * side);
      Ry(40);
      T(-13 * e, 3 * e * side, 0);
      c.place(4.5 * e, 180);
    };
    S(e);
    tusk_root();
    box(-5, 0, 0.7, -0.7, 0.7, -0.7, c.img(4));
    reset();
    S(e);
    Ry(-20);
    T(-5 * e, 0, 0);
    tusk_root();
    box(-3, 0, 0.6, -0.6, 0.6, -0.6, c.img(4));
    reset();
  }
  animal::legs(c, e, animal::diagonal_hips(6, -5, 3.8, 3.8), [&](size_t) { box(-2.2, 2.2, -2.2, 2.2, 1, -11, c.img(6)); });
}
