// The wolf and its kin: the bears, the fox and the tiger. All turn their head to the onlooker with the
// bite swing added, and wag a tail.
#include "models/animal_models.h"
#include "models/animal_parts.h"

using namespace model;
using animal::Call;

namespace {

constexpr int _ = -1;  // a shell face left out

// The head of the wolf and the bears, built around its pivot hx s in front of the body's origin at
// S(k); the muzzle reaches to x = muzzle (0: none).
void canine_head(const Call& c, double k, double hx, double lift, double muzzle, bool underside) {
  const double s = c.s();
  S(k);
  c.look(c.fields().headX);
  T(hx * s, 0, 0);
  c.place(lift);
  shell({-4, 4, -4, 4, 4, -4}, c.faces({2, underside ? 2 : _, 1, 1, _, 0}));
  if (muzzle > 0) shell({-2, muzzle, -2.3, 2.3, 0, -4}, c.faces({5, _, 4, 4, _, 3}));
  box(1, 2, -4, -2, 4, 6, c.img(2));
  box(1, 2, 4, 2, 4, 6, c.img(2));
  reset();
}

// The bears: one body box, a short tail, the head at 0.85 s, broad paws.
void bear(const GameObject& self, ModelFields& m, int kind, int skin, const Onlooker& viewer, bool muzzle) {
  const Call c(self, m, kind, skin, viewer);
  const double s = c.s();
  c.body(s);
  shell({-11, 9, -5, 5, 10, 0}, c.faces({7, 6, 7, 7, 6, 6}));
  reset();
  c.tail(s, 10, 7.5);
  box(-4, 0, 1.5, -1.5, 1.5, -1.5, c.img(9));
  reset();
  canine_head(c, 0.85 * s, 9, 8, muzzle ? 6.75 : 0, true);
  // Front paws reach back from the hip, hind paws forward; each pair mirrored across the middle.
  struct Paw {
    double x1, x2, y1, y2;
  };
  constexpr Paw kPaws[] = {{-4, 1.5, -1.5, 2.5}, {-1.5, 4.5, -1.5, 2.5}, {-4, 1.5, -2.5, 1.5}, {-1.5, 4.5, -2.5, 1.5}};
  animal::legs(c, s, animal::diagonal_hips(6, -8, 3.2, 2.6),
               [&](size_t i) { box(kPaws[i].x1, kPaws[i].x2, kPaws[i].y1, kPaws[i].y2, 1, -10, c.img(10)); });
}

// The fox and the tiger: a body built facing -x and turned, a head with back and underside.
struct FeLine {
  int kind;
  double half;                 // the body reaches half before and behind the origin
  std::array<int, 6> body;     // the body shell's faces
  double head_x;               // the head's pivot in front of the origin
  double head_front;           // the face's x
  double muzzle_half, muzzle_top, muzzle_low;
  std::array<int, 6> muzzle;
  double leg_low;
};

void feline(const GameObject& self, ModelFields& m, int skin, const Onlooker& viewer, const FeLine& f,
            void (*tail)(const Call&), void (*ears)(const Call&)) {
  const Call c(self, m, f.kind, skin, viewer);
  const double s = c.s();
  c.body(s, 0, 180);
  shell({f.half, -f.half, -3.9, 3.9, 9, 0.5}, c.faces(f.body));
  reset();
  tail(c);
  S(s);
  c.look(m.headX);
  T(f.head_x * s, 0, 0);
  c.place(8);
  shell({-2, f.head_front, -4, 4, 4, -4}, c.faces({2, 3, 1, 1, 15, 0}));
  shell({-2, 8.5, -f.muzzle_half, f.muzzle_half, f.muzzle_top, f.muzzle_low}, c.faces(f.muzzle));
  ears(c);
  reset();
  const double hip = f.half - 2;
  animal::legs(c, s, animal::diagonal_hips(hip, -hip, 2.5, 2.5), [&](size_t) { box(-2, 2, -2, 2, 1, f.leg_low, c.img(8)); });
}

}  // namespace

void anWolf(const GameObject& self, ModelFields& m, int skin, const Onlooker& viewer) {
  const Call c(self, m, o_wolf, skin, viewer);
  const double s = c.s();
  c.body(s);
  shell({1, 9, -5, 5, 10, 0}, c.faces({7, 6, 7, 7, 6, 6}));
  box(1, -11, -4, 4, 9, 0.5, c.img(8));
  reset();
  c.tail(s, 10, 7.5);
  box(-10, 0, 1.5, -1.5, 1.5, -1.5, c.img(9));
  reset();
  canine_head(c, s, 9, 5.5, 8.5, false);
  animal::legs(c, s, animal::diagonal_hips(6, -8, 3.2, 2.6), [&](size_t) { box(-1.5, 1.5, -1.5, 1.5, 1, -10, c.img(10)); });
}

void anBear(const GameObject& self, ModelFields& m, int skin, const Onlooker& viewer) {
  bear(self, m, o_bear, skin, viewer, true);
}

void anPhantomBear(const GameObject& self, ModelFields& m, int skin, const Onlooker& viewer) {
  bear(self, m, o_phantombear, skin, viewer, false);
}

void anFox(const GameObject& self, ModelFields& m, int skin, const Onlooker& viewer) {
  constexpr FeLine kFox = {o_fox, 7, {12, 13, 11, 11, 14, 10}, 7, 4, 1.5, -1, -4, {6, _, 5, 5, _, 4}, -10};
  feline(self, m, skin, viewer, kFox,
         [](const Call& c) {
           c.tail(c.s(), 7, 6.5);
           shell({-10, 0, 2.5, -2.5, 2.5, -2.5}, c.faces({9, 9, 9, 9, 3, _}));
           reset();
         },
         [](const Call& c) {
           box(1, 2, -3.5, -0.5, 4, 7, c.img(7));
           box(1, 2, 3.5, 0.5, 4, 7, c.img(7));
         });
}

void anTiger(const GameObject& self, ModelFields& m, int skin, const Onlooker& viewer) {
  constexpr FeLine kTiger = {o_tiger, 12, {6, 6, 6, 6, 6, 6}, 11, 7, 2.5, 0, -5, {5, _, 4, 4, _, 3}, -8};
  feline(self, m, skin, viewer, kTiger,
         [](const Call& c) {
           c.tail(c.s(), 11, 6.5);
           box(-10, 0, 0.5, -0.5, 0.5, -0.5, c.img(7));
           reset();
         },
         [](const Call& c) {
           wall(1, -3.5, 6, 1, -0.5, 4, c.img(9));
           wall(1, 3.5, 6, 1, 0.5, 4, c.img(9));
         });
}
