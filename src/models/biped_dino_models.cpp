// The two-legged rigs: the T-rex and the raptor share every joint and part; the raptor differs by
// the rows of its table (a lower body, a fourth head joint, longer jaws with a ridge, a crested third
// neck segment, a shorter body, longer hands and clawed feet).
#include "models/rig_models.h"

#include <algorithm>

namespace {

using model::Shell;
using rig::Chain;

struct Biped {
  double lift;         // the body's centre above z
  double leg_reach;    // hip to sole per unit of scale: a larger body stands this high instead
  double toast_radius;
  const char* name;
  double upper_jaw, lower_jaw;  // lengths along -x
  bool raptor;         // fourth head joint, jaw ridge, third neck segment, clawed feet
  double body_front;   // the body shell's x start
  double chest_back;   // the chest's open end
  double hand;         // the hand's length
};
constexpr Biped kTRex = {43, 0, 60, "Tyrannosaurus Rex", 6, 5.5, false, -7, -5, 2};
constexpr Biped kRaptor = {10, 16, 40, "Velociraptor", 9, 8.5, true, -4, -3, 4};

// Skin images (the raptor adds its crest and claws).
enum : int {
  kHeadSide = 0, kHeadEnd, kHeadTop, kUnder, kSegSide, kSegTop, kLegSide, kLegFront, kArm, kJawSide,
  kJawTop, kTeeth, kHand, kMouth, kCrest, kClaw
};

void draw_biped(const Biped& b, const GameObject& self, ModelFields& m, RigFields& r, int sk,
                const model::Onlooker& viewer) {
  using namespace model;
  const double s = m.scale, phi = m.direction + 180, pz = self.z + std::max(b.lift, b.leg_reach * m.scale);
  const rig::BipedPose p = rig::biped_pose(r.bmov, m.lrot);
  r.bmov += 5;
  name_toast(self.x, self.y, pz, b.toast_radius, b.name, viewer);
  const auto tex = [sk](int i) { return skin(sk, i); };

  Chain body;
  body.Rz(phi).T(self.x, self.y, pz);
  const Chain h1 = Chain().Ry(p.b1).T(-3.6 * s, 0, 0).then(body);
  const Chain h2 = Chain().Ry(p.b2).T(-5.4 * s, 0, 0).then(h1);
  const Chain head = b.raptor ? Chain().Ry(p.b4).T(-5.4 * s, 0, 0).Ry(p.b4).T(-4.8 * s, 0, 0).then(h2)
                              : Chain().Ry(p.b3).T(-5.4 * s, 0, 0).then(h2);
  const Chain n1 = Chain().Ry(p.b1).T(-4.8 * s, 0, 0).then(body);
  const Chain n2 = Chain().Ry(p.b2).T(-7.2 * s, 0, 0).then(n1);

  // Upper jaw: the snout box, its mouth roof and the tooth strip below it.
  const double uj = b.upper_jaw, lj = b.lower_jaw;
  rig::put(0.8 * s, Chain().T(-4.8 * s, 0, 0).then(head));
  shell({0, -uj, -3, 3, -2, 3}, rig::faces(sk, kJawTop, kJawTop, kJawSide, kJawSide, -1, kJawTop));
  floor(0, -3, -uj, 3, -2.05, tex(kMouth));
  shell({0, -uj, -3, 3, -3, -2}, rig::faces(sk, -1, -1, kTeeth, kTeeth, -1, kTeeth));
  if (b.raptor) cone(5, -5, -1, 1, 3, 5, tex(kJawTop), 3);
  reset();
  // Lower jaw.
  rig::put(0.8 * s, Chain().T(-4.8 * s, 0, -1.68 * s).then(head));
  floor(0, -1.8, -lj, 1.8, 0.05, tex(kMouth));
  wall(0, -1.7, 1, -lj, -1.7, 0, tex(kTeeth));
  wall(0, 1.7, 1, -lj, 1.7, 0, tex(kTeeth));
  wall(-(lj - 0.1), -1.7, 1, -(lj - 0.1), 1.7, 0, tex(kTeeth));
  box(0, -lj, -1.8, 1.8, -1.8, 0, tex(kUnder));
  reset();
  // Head box.
  rig::put(0.8 * s, head);
  shell({0, -6, -3.5, 3.5, 3.5, -3.5}, rig::faces(sk, kHeadTop, kUnder, kHeadSide, kHeadSide, kHeadEnd, kHeadEnd));
  reset();
  // Neck, from the head back.
  if (b.raptor) {
    rig::put(0.6 * s, Chain().Ry(p.b4).T(-4.8 * s, 0, 0).then(n2));
    wall(6, 0, 1.5, -12, 0, 10, tex(kCrest));
    rig::draw_segment(sk, {2, -8, -2.5, 2.5, -2.5, 2.5}, kSegTop, kUnder, kSegSide);
    reset();
  }
  rig::put(0.6 * s, n2);
  rig::draw_segment(sk, {5, -8, -3, 3, -3, 3}, kSegTop, kUnder, kSegSide);
  reset();
  rig::put(0.8 * s, n1);
  rig::draw_segment(sk, {0, -9, -3, 3, -3, 3}, kSegTop, kUnder, kSegSide);
  reset();
  // Body and chest.
  rig::put(s, body);
  rig::draw_segment(sk, {b.body_front, 6, -5, 5, -5, 4}, kSegTop, kUnder, kSegSide);
  const Shell chest{-10, b.chest_back, -3.5, 3.5, -3.5, 5};
  ShellTex chest_faces = rig::segment(sk, chest, kSegTop, kUnder, kSegSide);
  chest_faces[kEndB] = {};
  shell(chest, chest_faces);
  reset();
  // Arms: upper arm, forearm, hand.
  for (size_t k = 0; k < 2; ++k) {
    const double dir = phi + (k == 0 ? 150 : -150);
    const auto& a = p.arm[k];
    const Chain a1 = Chain().Ry(a[0]).then(rig::anchored(self.x, self.y, 10 * s, dir, pz, phi));
    const Chain a2 = Chain().Ry(a[1]).T(0, 0, -4 * s).then(a1);
    const Chain a3 = Chain().Ry(a[2]).T(0, 0, -3 * s).then(a2);
    rig::put(s, a1);
    box(-0.7, 0.7, -0.7, 0.7, -5, 0, tex(kArm));
    rig::put(s, a2);
    box(-0.6, 0.6, -0.6, 0.6, -3, 0, tex(kArm));
    rig::put(s, a3);
    box(-0.5, 0.5, -0.5, 0.5, -b.hand, 0, tex(kHand));
    reset();
  }
  // Legs: thigh, shin, metatarsus, then the toes (the raptor: two toes and a claw on the inner one).
  const ShellTex leg_faces = rig::faces(sk, -1, -1, kLegSide, kLegSide, kLegFront, kUnder);
  for (size_t k = 0; k < 2; ++k) {
    const double dir = phi + (k == 0 ? 45 : -45);
    const int side = k == 0 ? 1 : -1;
    const auto& l = p.leg[k];
    const Chain thigh = Chain().Ry(l[0]).then(rig::anchored(self.x, self.y, 5.5 * s, dir, pz, phi));
    const Chain k3 = rig::draw_hind_leg(sk, s, thigh, l[1], l[2], leg_faces, kArm);
    if (!b.raptor) {
      rig::put(s, Chain().Ry(l[3]).T(0, 0, -4 * s).then(k3));
      box(-0.5, 0.5, -1.5, 1.5, -4, 0, tex(kHand));
    } else {
      const auto& f = p.foot[k];
      const Chain k5 = rig::draw_toes(sk, s, k3, f[0], f[1], side, kHand);
      rig::put(s, Chain().Ry(f[2]).T(0, 0, -4 * s).then(k5));
      box(-0.5, 0.5, 0.1 * side, 1.5 * side, -2, 0, tex(kClaw));
    }
    reset();
  }
  // Tail: five segments, each hung on the joint before it.
  const auto q = rig::tail_joints(body, p.tail, {5.4, 9, 7, 5, 3}, s);
  for (size_t n = 0; n < 5; ++n) {
    rig::put(rig::kTailSizes[n] * s, q[n]);
    rig::draw_segment(sk, {0, n == 4 ? 25.0 : 10.0, -4, 4, -4, 4}, kSegTop, kUnder, kSegSide);
  }
  reset();
}

}  // namespace

void anTRex(const GameObject& self, ModelFields& m, RigFields& r, int texture, const model::Onlooker& viewer) {
  draw_biped(kTRex, self, m, r, texture, viewer);
}

void anVelociraptor(const GameObject& self, ModelFields& m, RigFields& r, int texture,
                    const model::Onlooker& viewer) {
  draw_biped(kRaptor, self, m, r, texture, viewer);
}
