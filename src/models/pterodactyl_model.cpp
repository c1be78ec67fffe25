// The pterodactyl: a head line of four joints and a neck line of three, all at one nod angle, the
// body at zzz, the wing mesh twice (the second mirrored in y with its flap negated) and a short tail
// carrying the trailing legs.
#include "global.h"
#include "models/rig_models.h"

namespace {

constexpr double kToastRadius = 40;
constexpr double kWingLift = 4;  // the wings' pivot above the body's centre, not scaled

enum : int { kBody = 0, kHeadSide, kHeadEnd, kWing };

}  // namespace

void anPterodactyl(const GameObject& self, ModelFields& m, RigFields& r, int sk, const model::Onlooker& viewer) {
  using namespace model;
  using rig::Chain;
  const double s = m.scale, phi = m.direction + 180, pz = r.zzz;
  const rig::PteroPose p = rig::ptero_pose(r.bmov, m.lrot);
  r.bmov += 5;
  name_toast(self.x, self.y, pz, kToastRadius, "Pterodactyl", viewer);
  const auto tex = [sk](int i) { return skin(sk, i); };
  const double g = p.gamma;

  Chain body;
  body.Rz(phi).T(self.x, self.y, pz);
  const Chain head = Chain().Ry(g).T(-5.4 * s, 0, 0).Ry(g).T(-4.8 * s, 0, 0).Ry(g).T(-5.4 * s, 0, 0).Ry(g)
                         .T(-3.6 * s, 0, 0).then(body);
  const Chain n1 = Chain().Ry(g).T(-4.8 * s, 0, 0).then(body);
  const Chain n2 = Chain().Ry(g).T(-7.2 * s, 0, 0).then(n1);
  const Chain n3 = Chain().Ry(g).T(-4.8 * s, 0, 0).then(n2);

  rig::put(1.6 * s, Chain().Ry(25).T(-4.8 * s, 0, 0).then(head));
  part_model(global.mPteroBeak, 0, 0, 0, tex(kHeadEnd));
  rig::put(1.44 * s, Chain().Ry(35).T(-4.8 * s, 0, -1.68 * s).then(head));
  part_model(global.mPteroBeak2, 0, 0, 0, tex(kHeadEnd));
  rig::put(0.8 * s, head);
  shell({0, -6, -3.5, 3.5, 3.5, -3.5}, rig::faces(sk, kHeadEnd, kHeadEnd, kHeadSide, kHeadSide, kHeadEnd, kHeadEnd));
  const ShellTex all = rig::faces(sk, kBody, kBody, kBody, kBody, kBody, kBody);
  rig::put(0.6 * s, n3);
  shell({2, -8, -2.5, 2.5, -2.5, 2.5}, all);
  rig::put(0.6 * s, n2);
  shell({5, -8, -3, 3, -3, 3}, all);
  rig::put(0.8 * s, n1);
  shell({0, -9, -3, 3, -3, 3}, all);
  rig::put(s, body);
  shell({-4, 6, -5, 5, -5, 4}, all);
  ShellTex chest = all;
  chest[kEndB] = {};
  shell({-10, -3, -3.5, 3.5, -3.5, 5}, chest);

  const Chain wing = Chain().Rz(m.direction).T(self.x, self.y, pz + kWingLift);
  rig::put(s / 3, Chain().Rx(p.flap).then(wing));
  part_model(global.mPteroWing, 0, 0, 0, tex(kWing));
  rig::put(s / 3, -s / 3, s / 3, Chain().Rx(-p.flap).then(wing));
  part_model(global.mPteroWing, 0, 0, 0, tex(kWing));

  constexpr double kLength[5] = {10, 4, 3, 2, 10};
  const auto q = rig::tail_joints(body, p.tail, {5.4, 9, 2.8, 1.5, 0.6}, s);
  for (size_t n = 0; n < 5; ++n) {
    rig::put(rig::kTailSizes[n] * s, q[n]);
    shell({0, kLength[n], -4, 4, -4, 4}, all);
    if (n == 0) {  // the legs trail from the first segment
      box(0, 35, -6, -4, -1, 1, tex(kBody));
      box(0, 35, 6, 4, -1, 1, tex(kBody));
    }
  }
  reset();
}
