// The farm animals and the horse. The five farm models grow their creature before anything else and
// show the love heart after their parts; the pig, sheep and cow turn their head to the onlooker.
#include "models/animal_models.h"
#include "models/animal_parts.h"
#include "models/creature_skins.h"

using namespace model;
using animal::Call;

namespace {

constexpr int _ = -1;  // a shell face left out

// The pig's and sheep's head chain: S(s) > [Look] > T(7s, 0, 0) > place(7s).
void sty_head(const Call& c) {
  const double s = c.s();
  S(s);
  c.look();
  T(7 * s, 0, 0);
  c.place(7 * s);
}

const std::array<animal::Hip, 4> kStyHips = animal::diagonal_hips(4, -5.5, 3.2, 3.2);

}  // namespace

void anPig(const GameObject& self, ModelFields& m, int, const Onlooker& viewer) {
  const Call c(self, m, o_pig, kSkinPig, viewer);
  const double s = c.s();
  c.body(s);
  box(-7, 7, -5, 5, 8, 0, c.img(2), 2, 1);
  wall(-7.05, -5, 8, -7.05, 5, 0, c.img(4));  // the rump, just behind the body's back face
  reset();
  sty_head(c);
  shell({-4, 4, -4, 4, 4, -4}, c.faces({2, _, 1, 1, 2, 0}));
  box(-3, 5, -2.5, 2.5, 0, -3, c.img(5));
  reset();
  animal::legs(c, s, kStyHips, [&](size_t) { box(-2, 2, -2, 2, 0, -5, c.img(3)); });
  c.heart();
}

void anSheep(const GameObject& self, ModelFields& m, int skin, const Onlooker& viewer) {
  const Call c(self, m, o_sheep, skin, viewer);
  const double s = c.s();
  c.body(s);
  box(-7, 7, -5, 5, 8, 0, c.img(0), 2, 1);
  reset();
  sty_head(c);
  box(-3, 3, -3, 3, 3, -3, c.img(0));
  box(-2.5, 3.5, -2.5, 2.5, 2.5, -2.5, c.img(1));
  reset();
  animal::legs(c, s, kStyHips, [&](size_t) {
    box(-2, 2, -2, 2, 0, -5, c.img(0));
    box(-1.5, 1.5, -1.5, 1.5, -5, -10, c.img(2));
  });
  c.heart();
}

void anCow(const GameObject& self, ModelFields& m, int, const Onlooker& viewer) {
  const Call c(self, m, o_cow, kSkinCow, viewer);
  const double s = c.s();
  c.body(s);
  shell({-9, 9, -5, 5, 8, 0}, c.faces({8, 5, 7, 6, 4, 3}));
  reset();
  S(s);
  c.look();
  T(9 * s, 0, 0);
  c.place(7 * s);
  shell({0, 4.5, -3, 3, 3, -3}, c.faces({2, _, 1, 1, _, 0}));
  reset();
  // The legs of the left side are 14 long, those of the right 13.
  animal::legs(c, s, animal::diagonal_hips(6, -6, 3.2, 3.2),
               [&](size_t i) { box(-1.5, 1.5, -1.5, 1.5, 0, i < 2 ? -14 : -13, c.img(9)); });
  c.heart();
}

void anChicken(const GameObject& self, ModelFields& m, int, const Onlooker& viewer) {
  const Call c(self, m, o_chicken, kSkinChicken, viewer);
  const double s = c.s();
  S(s);
  Ry(m.lrot / 2);  // the whole body rocks with the walk
  c.place();
  shell({-4, 4, -4, 4, 12, 0}, c.faces({0, 0, 0, 0, 0, 1}));
  for (double side : {-1.0, 1.0}) {
    const double y1 = 5 * side, y2 = 4 * side;
    box(-5, 2, y1, y2, 4, 3, c.img(4));
    box(-4, 3, y1, y2, 3, 2, c.img(4));
    box(-3, 3, y1, y2, 2, 1, c.img(4));
    box(-2, 2, y1, y2, 1, 0, c.img(4));
  }
  box(-7, -4, -4, 4, 4, 0, c.img(2));
  box(-8, -7, -2, 2, 4, 3, c.img(3));
  box(-8, -7, -1, 1, 5, 4, c.img(3));
  box(-2, 2, 0, 1, 14, 12, c.img(3));
  box(-2, 2, -1, 0, 14, 13, c.img(3));
  box(4, 8, -2, 2, 8, 6, c.img(5));
  box(4, 6, -1, 1, 6, 4, c.img(3));
  reset();
  for (double side : {-1.0, 1.0}) {
    c.leg(s, -side, 0, 3.2 * side);  // the left leg (-y) on +lrot
    box(-0.5, 0.5, -0.5, 0.5, 0, -3, c.img(5));
    box(0.5, 2.5, -0.5, 0.5, -3, -4, c.img(5));
    box(-0.5, 0.5, -1.5, 1.5, -3, -4, c.img(5));
    reset();
  }
  c.heart();
}

void anPenguin(const GameObject& self, ModelFields& m, int, const Onlooker& viewer) {
  const Call c(self, m, o_penguin, kSkinPenguin, viewer);
  const double s = c.s();
  c.body(s);
  shell({-7, 7, -7, 7, 44, 30}, c.faces({2, _, 1, 1, 2, 0}));
  box(7, 11, -1.8, 1.8, 34.6, 31, c.img(6));
  shell({-8.5, 8.5, -8.5, 8.5, 30, 0}, c.faces({_, _, 4, 4, 5, 3}));
  reset();
  // Flippers stand out 30 degrees; walking tilts both by lrot and swings them in opposite phase.
  for (double side : {-1.0, 1.0}) {
    S(s);
    Rx(-30 * side - m.lrot);
    Ry(-2 * side * m.lrot);
    T(0, 9 * s * side, 0);
    c.place(27 * s);
    box(-4, 4, -2, 2, 0, -20, c.img(2));
    reset();
  }
  for (double side : {-1.0, 1.0}) {
    c.leg(s, -side, 0, 5 * side);
    box(-8, 10, -4, 4, -4, -10, c.img(6));
    reset();
  }
  c.heart();
}

void anHorse(const GameObject& self, ModelFields& m, int, const Onlooker& viewer) {
  const Call c(self, m, o_horse, kSkinHorse, viewer);
  const double s = c.s();
  c.body(s);
  box(-7.5, 9, -5, 5, 8, 0, c.img(1));
  reset();
  // The neck's and tail's offsets come before their tilts, so the tilts also carry their places.
  S(s);
  T(10 * s, 0, 0);
  Ry(45);
  c.place(-2);
  box(-3, 8.9, -2, 2, 3, -3, c.img(2));
  shell({4, 9, -2.3, 2.3, 3, -6}, c.faces({_, 7, 0, 0, 7, 8}));
  reset();
  S(s);
  T(-14 * s, 0, 0);
  Ry(55);
  c.place(14);
  box(-4, 4, -1, 1, 3, -1, c.img(6));
  reset();
  animal::legs(c, s, animal::diagonal_hips(6, -5.5, 3.2, 3.2), [&](size_t) {
    box(-2, 2, -2, 2, 0, -3, c.img(3));
    box(-1.5, 1.5, -1.5, 1.5, 0, -10, c.img(4));
    box(-2, 2, -2, 2, -10, -7, c.img(5));
  });
}
