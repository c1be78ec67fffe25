// The mine's big spider and the sea crab. Their legs hang from the body's origin splayed 60 degrees to
// their side and fanned about the vertical; all legs of a side swing together, the sides in opposite
// phase. Side +1 is the left (-y), -1 the right.
#include "models/animal_models.h"
#include "models/animal_parts.h"

using namespace model;
using animal::Call;

namespace {

constexpr int _ = -1;  // a shell face left out
constexpr double kSides[] = {1, -1};
constexpr double kFans[] = {-30, 0, 30};

// Ry(side lrot) > Rx(side 60) > Rz(dir + f) > T(x, y, pz): after S(s) and the leg's own joints.
void splay(const Call& c, double side, double fan) {
  Ry(side * c.fields().lrot);
  Rx(side * 60);
  c.place(0, fan);
}

}  // namespace

void anSpider(const GameObject& self, ModelFields& m, int skin, const Onlooker& viewer) {
  const Call c(self, m, o_spider_mine, skin, viewer);
  const double s = c.s();
  c.body(s);
  box(-2, -8, -2.75, 2.75, -3, 3, c.img(4));
  box(-6, 6, -1.5, 1.5, -1.5, 1.5, c.img(3));
  shell({2.5, 7.5, -2.5, 2.5, 2.5, -2.5}, c.faces({2, _, 1, 1, 2, 0}));
  reset();
  for (double side : kSides)
    for (double fan : kFans) {
      S(s);
      splay(c, side, fan);
      box(-0.5, 0.5, -0.5, 0.5, 1, -14, c.img(5));
      reset();
    }
}

void anCrab(const GameObject& self, ModelFields& m, int skin, const Onlooker& viewer) {
  const Call c(self, m, o_spider, skin, viewer);
  const double s = c.s();
  c.body(s);
  ellipsoid(-8, 8, -7, 7, -1.5, 1.5, c.img(0), 6);
  ellipsoid(4, 6, 3, 1, 0, 4, c.img(3), 6);
  ellipsoid(4, 6, -3, -1, 0, 4, c.img(3), 6);
  ellipsoid(5, 6.05, 2.4, 1.6, 2, 3.8, c.img(4), 6);
  ellipsoid(5, 6.05, -2.4, -1.6, 2, 3.8, c.img(4), 6);
  reset();
  // Each arm lies level, out to its side and turned 30 degrees forward; the forearm hangs from its end
  // and the two jaws, 40 degrees apart, from the forearm's.
  for (double side : kSides) {
    auto arm = [&] {
      Ry(side * m.lrot);
      Rx(side * 90);
      c.place(0, -30 * side);
    };
    auto forearm = [&] {
      Ry(45);
      Rx(side * 45);
      T(0, 0, -7);
      arm();
    };
    S(s);
    arm();
    box(-0.5, 0.5, -0.5, 0.5, 0, -7, c.img(1));
    reset();
    S(s);
    forearm();
    box(-0.5, 0.5, -0.5, 0.5, 0, -5, c.img(1));
    reset();
    for (double open : {60.0, 20.0}) {
      S(s);
      Rx(side * 30);
      Ry(open);
      T(0, 0, -5);
      forearm();
      cone(-2, 2, -2, 2, 0, -5, c.img(5), 4);
      reset();
    }
  }
  // The lower legs hang from the upper ones' ends, 30 degrees steeper: each leg bends at its knee.
  for (double side : kSides)
    for (double fan : kFans) {
      S(s);
      splay(c, side, fan);
      box(-1, 1, -1, 1, 1, -9, c.img(1));
      reset();
      S(s);
      Rx(-30 * side);
      T(0, 0, -9);
      splay(c, side, fan);
      cone(-1, 1, -1, 1, 0, -10, c.img(2), 4);
      reset();
    }
}
