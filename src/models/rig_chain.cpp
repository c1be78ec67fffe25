/*
 * Turns a creature's phase and swing into joint angles, and replays chains of transforms to place
 * its parts. The pose functions only read their arguments, so advancing the phase is left to the
 * caller. A chain copies its parent's steps when joined to it, so parents must be finished before
 * their children. Each part is then drawn by one put and one shell or box, as put starts the
 * transform afresh.
 */
#include <cstddef>

#include "engine/mathx.h"
#include "models/rig_models.h"

namespace rig {

void Chain::apply() const {
  for (int i = 0; i < n_; ++i) {
    const Step& s = steps_[size_t(i)];
    switch (s.op) {
      case Op::T: model::T(s.a, s.b, s.c); break;
      case Op::Rx: model::Rx(s.a); break;
      case Op::Ry: model::Ry(s.a); break;
      case Op::Rz: model::Rz(s.a); break;
    }
  }
}

// Scaling first sizes only the part's own geometry; offsets in the chain are not scaled by k and
// must already carry s. A tail tip can thus shrink to 0.3 without moving its joint.
void put(double k, const Chain& c) {
  model::S(k);
  c.apply();
}

void put(double kx, double ky, double kz, const Chain& c) {
  model::S(kx, ky, kz);
  c.apply();
}

Chain anchored(double x, double y, double r, double dir, double z, double turn) {
  return Chain().Rz(turn).T(x + eng::lendir_x(r, dir), y + eng::lendir_y(r, dir), z);
}

model::ShellTex faces(int skin, int fe, int ff, int sc, int sd, int ea, int eb) {
  const auto t = [skin](int i) { return i < 0 ? eng::Tex{} : model::skin(skin, i); };
  return {t(fe), t(ff), t(sc), t(sd), t(ea), t(eb)};
}

// A shell may be given with either floor higher: for e -10 and f 7, face e gets `under` and face f
// gets `top`.
model::ShellTex segment(int skin, const model::Shell& s, int top, int under, int sides) {
  const bool e_high = s.e > s.f;
  return faces(skin, e_high ? top : under, e_high ? under : top, sides, sides, sides, sides);
}

void draw_segment(int skin, const model::Shell& s, int top, int under, int sides) {
  model::shell(s, segment(skin, s, top, under, sides));
}

std::array<Chain, 5> tail_joints(const Chain& body, const std::array<double, 5>& angles,
                                 const std::array<double, 5>& offsets, double s) {
  std::array<Chain, 5> q;
  const Chain* parent = &body;
  for (size_t n = 0; n < 5; ++n) {
    q[n] = Chain().Ry(angles[n]).T(offsets[n] * s, 0, 0).then(*parent);
    parent = &q[n];
  }
  return q;
}

Chain draw_hind_leg(int skin, double s, const Chain& thigh, double knee, double ankle, const model::ShellTex& faces,
                    int foot) {
  const Chain shin = Chain().Ry(knee).T(0, 0, -10 * s).then(thigh);
  const Chain metatarsus = Chain().Ry(ankle).T(0, 0, -8 * s).then(shin);
  put(s, thigh);
  model::shell({-2.5, 2.5, -2.5, 2.5, -10, 0}, faces);
  put(s, shin);
  model::shell({-1.5, 1.5, -1.5, 1.5, -8, 1}, faces);
  put(s, metatarsus);
  model::box(-0.5, 0.5, -1.5, 1.5, -4, 0, model::skin(skin, foot));
  return metatarsus;
}

Chain draw_toes(int skin, double s, const Chain& metatarsus, double outer, double inner, int side, int image) {
  const Chain in = Chain().Ry(inner).T(0, 0, -4 * s).then(metatarsus);
  put(s, Chain().Ry(outer).T(0, 0, -4 * s).then(metatarsus));
  model::box(-0.5, 0.5, side > 0 ? -1.5 : 0, side > 0 ? 0 : 1.5, -4, 0, model::skin(skin, image));
  put(s, in);
  // On side -1 the y bounds run from -0.1 to -1.5, so the gap to the centre line stays.
  model::box(-0.5, 0.5, 0.1 * side, 1.5 * side, -4, 0, model::skin(skin, image));
  return in;
}

std::array<double, 5> tail_wave(double m) {
  const double w = 10 * eng::dcos(m), n = m + 5;
  return {w, w, 10 * eng::dsin(n), -15 * eng::dcos(n), -20 * eng::dcos(n)};
}

BipedPose biped_pose(double bmov, double lrot) {
  const double c = eng::dcos(bmov), l5 = lrot / 5, w = 10 * c;
  BipedPose p{};
  p.b1 = c - 30 + l5, p.b2 = c - 10 + l5, p.b3 = c + 40 + l5, p.b4 = c + 20 + l5;
  for (int k = 0; k < 2; ++k) {
    const double sg = k == 0 ? 1 : -1, sw = sg * w, sl = sg * lrot;
    p.arm[size_t(k)] = {10 + sw, -50 + sw, 60 + sw};
    // The toe joint takes the swing with the opposite sign, undoing part of what the three joints
    // above add: lrot 10 gives side 0 the angles -20, 80, -50 and -55.
    p.leg[size_t(k)] = {-30 + sl, 70 + sl, -60 + sl, -45 - sl};
    p.foot[size_t(k)] = {-45 - sl, -100 - sl, 60 - sl};
  }
  p.tail = tail_wave(bmov);
  return p;
}

PteroPose ptero_pose(double bmov, double lrot) {
  const double c = eng::dcos(bmov);
  return {c + lrot / 5, 30 * c, tail_wave(bmov)};
}

QuadPose quad_pose(double bmov, double lrot) {
  // Rear legs (phi +- 30) and front legs (phi -+ 140): hip, knee, ankle at rest; the sign of lrot.
  struct Leg {
    double hip, knee, ankle, sign;
  };
  constexpr Leg kLegs[4] = {{-30, 50, -20, 1}, {-30, 50, -20, -1}, {20, -40, 20, -1}, {20, -40, 20, 1}};
  QuadPose p{};
  p.sway = 10 * eng::dcos(bmov);
  for (size_t k = 0; k < 4; ++k) {
    // The swing enters at all three joints and adds up down the chain: at lrot 15 leg 0 gets -15,
    // 65 and -5, a sum of 45, where each leg's rest angles sum to 0.
    const double l = kLegs[k].sign * lrot;
    p.leg[k] = {kLegs[k].hip + l, kLegs[k].knee + l, kLegs[k].ankle + l};
  }
  p.tail = tail_wave(bmov);
  return p;
}

}  // namespace rig
