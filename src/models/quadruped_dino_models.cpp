// The four-legged rigs: one body, four legs and a five-joint tail for both; the triceratops's neck
// carries a horned skull and a frill, the stegosaurus's six-joint neck a small skull, and the
// stegosaurus wears its plate meshes along the back and the spike mesh at the tail's end.
#include "global.h"
#include "models/rig_models.h"

namespace {

using model::Shell;
using rig::Chain;

constexpr double kLift = 28;       // the body's centre above z, not scaled
constexpr double kFrontDrop = 6;   // the front legs' anchors below it, not scaled
constexpr double kToastRadius = 60;

// Skin images both kinds share.
enum : int { kSide = 0, kTop, kUnder, kFeet = 8 };
// The triceratops's own.
enum : int { kTriThigh = 3, kTriSkullSide, kTriSnoutSide, kTriSnoutFront, kTriHorn, kTriPlate = 9, kTriPlateOuter };
// The stegosaurus's own.
enum : int { kStegoSkullSide = 4, kStegoSnoutSide, kStegoSnoutFront, kStegoSpikes, kStegoLeg = 9, kStegoPlates };

struct Leg {
  double angle;  // from phi
  double reach;  // the anchor's distance from the centre, in s
  bool front;
};
constexpr Leg kLegs[4] = {{30, 12, false}, {-30, 12, false}, {140, 9, true}, {-140, 9, true}};

struct Quad {
  const char* name;
  int thigh, shin;       // skin images
  double tail_end;       // the last tail joint's offset, in s
  bool plated;           // the stegosaurus
};
constexpr Quad kTriceratops = {"Triceratops", kTriThigh, kUnder, 3, false};
constexpr Quad kStegosaurus = {"Stegosaurus", kStegoLeg, kStegoLeg, 4.5, true};

// A plate mesh in a segment's chain.
void plate(int mesh, double px, double py, double pz, int sk) {
  model::part_model(mesh, px, py, pz, model::skin(sk, kStegoPlates));
}

// The body, legs and tail; `neck` draws the neck and head in between with the neck's placement F.
template <class Neck>
void draw_quad(const Quad& q, const GameObject& self, ModelFields& m, RigFields& r, int sk,
               const model::Onlooker& viewer, Neck neck) {
  using namespace model;
  const double s = m.scale, phi = m.direction + 180, pz = self.z + kLift;
  const rig::QuadPose p = rig::quad_pose(r.bmov, m.lrot);
  r.bmov += 5;
  name_toast(self.x, self.y, pz, kToastRadius, q.name, viewer);

  Chain body;
  body.Rz(phi).T(self.x, self.y, pz);
  rig::put(s, body);
  rig::draw_segment(sk, {-7, 6, -7, 7, -10, 7}, kTop, kUnder, kSide);
  if (q.plated) plate(global.mStegoHorn, 0, 0, 3, sk);

  for (size_t k = 0; k < 4; ++k) {
    const Leg& l = kLegs[k];
    const auto& a = p.leg[k];
    const double dir = phi + l.angle, w = l.front ? 3 : 4, sh = l.front ? 2 : 2.5;
    const double anchor_z = pz - (l.front ? kFrontDrop : 0);
    const Chain k1 = Chain().Ry(a[0]).then(rig::anchored(self.x, self.y, l.reach * s, dir, anchor_z, phi));
    const Chain k2 = Chain().Ry(a[1]).T(0, 0, -10 * s).then(k1);
    const Chain k3 = Chain().Ry(a[2]).T(0, 0, -(l.front ? 5 : 8) * s).then(k2);
    rig::put(s, k1);
    shell({-w, w, -w, w, -10, 0}, rig::faces(sk, q.thigh, q.thigh, q.thigh, q.thigh, q.thigh, q.thigh));
    rig::put(s, k2);
    shell({-sh, sh, -sh, sh, l.front ? -5.0 : -8.0, 2}, rig::faces(sk, -1, -1, q.shin, q.shin, q.shin, q.shin));
    rig::put(s, k3);
    shell({-2.05, 2.05, -2.05, 2.05, l.front ? -3.0 : -5.0, 1}, rig::faces(sk, -1, -1, kFeet, kFeet, kFeet, kFeet));
  }
  reset();

  Chain f;
  f.Rz(m.direction).T(self.x, self.y, pz);
  neck(s, p.sway, f);
  reset();

  // The tail: segment 4 and 5 of the stegosaurus are longer and open at their root.
  constexpr double kOffset[5] = {6.3, 9, 7, 5, 0};
  constexpr double kHornAt[4][2] = {{5, 2}, {5, 1}, {5, 0}, {7.5, -1}};
  Chain t = body;
  for (size_t n = 0; n < 5; ++n) {
    const double off = n == 4 ? q.tail_end : kOffset[n];
    t = Chain().Ry(-3).Rz(p.tail[n]).T(off * s, 0, 0).then(t);
    rig::put(rig::kTailSizes[n] * s, t);
    double len = n == 4 ? 25 : 10;
    if (q.plated && n >= 3) len = n == 4 ? 35 : 15;
    const Shell sh{0, len, -6, 6, n == 0 ? -9.0 : -6.0, 6};
    ShellTex fc = rig::segment(sk, sh, kTop, kUnder, kSide);
    if (q.plated && n >= 3) fc[kEndA] = {};
    shell(sh, fc);
    if (q.plated && n < 4) plate(global.mStegoHorn, kHornAt[n][0], 0, kHornAt[n][1], sk);
    if (q.plated && n == 4) part_model(global.mStegoTail, 0, 0, 0, skin(sk, kStegoSpikes));
  }
  reset();
}

}  // namespace

void anTriceratops(const GameObject& self, ModelFields& m, RigFields& r, int sk, const model::Onlooker& viewer) {
  draw_quad(kTriceratops, self, m, r, sk, viewer, [sk](double s, double w, const Chain& f) {
    using namespace model;
    const auto tex = [sk](int i) { return skin(sk, i); };
    const Chain n1 = Chain().Ry(-5).Rz(w).T(6.3 * s, 0, 0).then(f);
    const Chain n2 = Chain().Ry(-5).Rz(w).T(9 * s, 0, 0).then(n1);
    const Chain h = Chain().Rz(w).T(3.2 * s, 0, 0).then(n2);
    // Skull, snout and nose horn.
    rig::put(0.8 * s, Chain().Ry(-5).then(h));
    shell({0, 10, -5, 5, -5, 5}, rig::faces(sk, kTriThigh, kTriThigh, kTriSkullSide, kTriSkullSide, kTriSkullSide,
                                            kTriSkullSide));
    shell({9, 16, -4.75, 4.75, -3, 4.75},
          rig::faces(sk, kTriThigh, kUnder, kTriSnoutSide, kTriSnoutSide, -1, kTriSnoutFront));
    cone(12, 16, -2, 2, 4.75, 9, tex(kTriHorn), 3);
    // Brow horns in three segments each.
    const Chain brow = Chain().Ry(40).then(h);
    const Chain middle = Chain().Ry(-15).T(11.2 * s, 0, 0).then(brow);
    const Chain tip = Chain().Ry(15).T(4 * s, 0, 0).then(middle);
    const std::pair<const Chain*, double> horns[] = {{&brow, 14}, {&middle, 5}, {&tip, 4}};
    for (const auto& [c, len] : horns) {
      rig::put(0.8 * s, *c);
      box(c == &brow ? -1 : 0, len, -4.5, -2.5, -1, 1, tex(kTriHorn));
      box(c == &brow ? -1 : 0, len, 4.5, 2.5, -1, 1, tex(kTriHorn));
    }
    // The frill: five plates, each with two spikes.
    struct Plate {
      double rx, ry;
      int image;
    };
    constexpr Plate kPlates[] = {{0, 25, kTriPlate}, {30, 30, kTriPlate}, {65, 40, kTriPlateOuter},
                                 {-30, 30, kTriPlate}, {-65, 40, kTriPlateOuter}};
    for (const Plate& pl : kPlates) {
      Chain turn;
      if (pl.rx != 0) turn.Rx(pl.rx);
      rig::put(0.8 * s, turn.Ry(pl.ry).then(h));
      box(0, 2, -5, 5, 2, 15, tex(pl.image));
      cone(0, 2, -3, -1, 15, 17, tex(kTriHorn), 4);
      cone(0, 2, 3, 1, 15, 17, tex(kTriHorn), 4);
    }
    rig::put(0.8 * s, n2);
    rig::draw_segment(sk, {0, 10, -4, 4, -4, 4}, kTop, kUnder, kSide);
    rig::put(0.9 * s, n1);
    rig::draw_segment(sk, {0, 10, -6, 6, -8, 6}, kTop, kUnder, kSide);
  });
}

void anStegosaurus(const GameObject& self, ModelFields& m, RigFields& r, int sk, const model::Onlooker& viewer) {
  draw_quad(kStegosaurus, self, m, r, sk, viewer, [sk](double s, double w, const Chain& f) {
    using namespace model;
    // Six joints: tilt, offset (in s), the segment's shell and its plate mesh (none on the head).
    struct Joint {
      double tilt, offset;
      Shell shell;
      double px, pz;
      bool big_plate;
    };
    constexpr Joint kNeck[6] = {
        {-5, 6.3, {0, 10, -6, 6, -8, 6}, 5, 0, true},        {-5, 9, {0, 3, -5, 5, -7.5, 4}, 1.5, 3, false},
        {-5, 2.7, {0, 3.5, -4, 4, -7, 2}, 1.75, 1, false},   {5, 2.7, {0, 5.5, -3, 3, -6.5, 0}, 2.25, -1, false},
        {5, 4.5, {0, 5.5, -2, 2, -6, -2}, 2.25, -5, false},  {5, 4.5, {0, 4, -2.5, 2.5, -6.5, -1.5}, 0, 0, false},
    };
    std::array<Chain, 6> n;
    Chain parent = f;
    for (size_t k = 0; k < 6; ++k)
      parent = n[k] = Chain().Ry(kNeck[k].tilt).Rz(w).T(kNeck[k].offset * s, 0, 0).then(parent);
    // The head first: skull and snout.
    rig::put(0.9 * s, n[5]);
    shell(kNeck[5].shell, rig::faces(sk, kUnder, kTop, kStegoSkullSide, kStegoSkullSide, kSide, kSide));
    shell({4, 10, -2.25, 2.25, -6.25, -1.75},
          rig::faces(sk, kUnder, kTop, kStegoSnoutSide, kStegoSnoutSide, -1, kStegoSnoutFront));
    for (size_t k = 5; k-- > 0;) {
      const Joint& j = kNeck[k];
      rig::put(0.9 * s, n[k]);
      rig::draw_segment(sk, j.shell, kTop, kUnder, kSide);
      plate(j.big_plate ? global.mStegoHorn : global.mStegoHorn2, j.px, 0, j.pz, sk);
    }
  });
}
