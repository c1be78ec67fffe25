/*
 * Animates and draws the jointed body. pose_step() advances the walk phase, has set_pose() turn a
 * row of formulas into target angles and eases the current angles toward them; draw_rig() only
 * reads the angles and builds a transform chain for each part. The state lives in the caller's
 * HumanoidFields. pose_step() rewrites the targets before it eases, so a pose set between two
 * steps is replaced at the next one, save the two arm targets a nonzero zamerovac protects.
 */
#include "models/humanoid.h"

#include <cmath>
#include <numbers>

#include "models/humanoid_art.h"
#include "models/model_frame.h"

namespace {

// A pose target: base + a n + b m + c z (n normal_sin, m inverse_sin, z the caller's height);
// `set` false leaves the target as it is.
struct Target {
  bool set;
  double base, n, m, z;
};
constexpr Target _ = {false, 0, 0, 0, 0};
constexpr Target k(double base, double n = 0, double m = 0, double z = 0) { return {true, base, n, m, z}; }

// Rows in the order of Pose; columns destrot1..destrot8. Columns 5 and 6 (the +y arm) give way to
// zamerovac 1.
constexpr std::array<std::array<Target, 8>, 8> kPoses = {{
    {k(5, 20), k(-20, 15), k(5, 0, 20), k(-20, 0, 15), k(0, 0, 25), k(20, 0, 10), k(0, 25), k(20, 10)},
    {k(0), k(0), k(0), k(0), k(0), k(0), k(0), k(0)},
    {k(0, 50), k(-38, 40), k(0, 0, 50), k(-38, 0, 40), k(0, 0, 40), k(50, 0, 40), k(0, 40), k(50, 40)},
    {k(80), k(-90), k(10), k(-80), k(10), k(70), k(-35), k(50)},
    {k(70, 25), k(-90, 25), k(35, 0, 50), k(-80, 20), k(10, 0, 15), k(70, 0, 10), k(-30, 20), k(50, 10)},
    {k(40, 0, 0, 1), k(-70, 0, 0, -1), k(0, 0, 0, 1), k(-50, 0, 0, -1), k(10, 0, 0, 0.5), k(60, 0, 0, 0.5),
     k(55, 0, 0, 0.5), k(40, 0, 0, 0.5)},
    {k(100), k(-100), k(100), k(-100), k(0), k(0), k(0), k(0)},
    {_, _, _, _, k(70), k(20), _, _},
}};
constexpr size_t kAimedFirst = 4, kAimedLast = 5;

constexpr double kLegSide = 6;     // the legs stand 6s to each side
constexpr double kArmSide = 15.5;  // the arms' centre lines 15.5s to each side
constexpr double kTorsoDrop = 10, kHeadDrop = 40;

using namespace rig;

}  // namespace

void set_pose(HumanoidFields& h, Pose p, double z) {
  const auto& row = kPoses[size_t(p)];
  // Shoot is exempt because it is the pose that sets those two targets; otherwise it could not aim
  // the arm while zamerovac is on.
  const bool aimed_kept = h.zamerovac != 0 && p != Pose::Shoot;
  for (size_t j = 0; j < row.size(); ++j) {
    const Target& t = row[j];
    if (!t.set || (aimed_kept && j >= kAimedFirst && j <= kAimedLast)) continue;
    // With i at pi/2, n is 1 and m is -1: walking gives the +y thigh 5 + 20 = 25 and the -y thigh
    // 5 - 20 = -15, so the legs swing in opposition.
    h.destrot[j] = t.base + t.n * h.normal_sin + t.m * h.inverse_sin + t.z * z;
  }
}

double change(double value, double target, double step) {
  if (value == target) return value;
  const double dif = target - value;
  // From 0 to 12 with step 5 the calls give 5, 10, 12: a remainder within the step lands on the
  // target instead of swinging past it.
  if (dif > 0) return dif > step ? value + step : target;
  return -dif > step ? value - step : target;
}

void pose_step(HumanoidFields& h, double w) {
  h.i += w / 3;
  // The excess is dropped, not carried over: at w = 3 the phase runs from 0 to 6 by ones, then 7
  // becomes 0.
  if (h.i >= 2 * std::numbers::pi) h.i = 0;
  h.normal_sin = std::sin(h.i);
  h.inverse_sin = -std::sin(h.i);
  if (w != 0) {
    set_walking(h);
  } else {
    // The sines still belong to the old phase here, which standing ignores because its row holds
    // bases alone.
    h.i = 0;
    set_standing(h);
  }
  for (size_t j = 0; j < h.rot.size(); ++j) h.rot[j] = change(h.rot[j], h.destrot[j], h.max_change);
}

void rig_box(const RigBox& b, eng::Tex t) { model::box(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2, t); }

void draw_rig(double x, double y, double z, const HumanoidFields& h, int skin, const RigStyle& st) {
  using namespace model;
  // hhh is added unscaled while shoulder_height is multiplied by s, so hhh must already be in
  // world units for the chosen scale.
  const double s = st.s, zh = h.zheight, hip = z + h.hhh, shoulder = hip + h.shoulder_height * s;
  const auto tex = [skin](int i) { return model::skin(skin, i); };
  for (int side : {1, -1}) {
    const double thigh = h.rot[side > 0 ? 0 : 2], shin = h.rot[side > 0 ? 1 : 3];
    const double splay = -side * (3 * zh + st.leg_spread);
    S(5 * s), T(0, kLegSide * s * side, 0), Rx(splay), Ry(thigh), Rz(h.dir), T(x, y, hip);
    box(-1, 1, -1, 1, -5, -0.2, tex(kThigh));
    st.dress(RigPart::Thigh, side);
    // The shin bends about the knee first and then takes the thigh's own turns, so its angle is
    // relative to the thigh. The knee lies 25s down, the 5 model units the thigh box reaches;
    // another leg_length parts or overlaps them.
    S(5 * s), Ry(shin), T(0, kLegSide * s * side, -h.leg_length * s), Rx(splay), Ry(thigh), Rz(h.dir), T(x, y, hip);
    rig_box(st.shin, tex(kShin));
    st.dress(RigPart::Shin, side);
  }
  S(5 * s), T(0, 0, -kTorsoDrop * s), Rz(h.dir + 180 + st.torso_turn), T(x, y, hip);
  for (const RigBox& b : st.torso) rig_box(b, tex(kTorso));
  st.dress(RigPart::Torso, 0);
  S(5 * s), T(0, 0, -kHeadDrop * s), Rz(h.dir), T(x, y, hip);
  ShellTex head{};
  head[kEndB] = tex(kFace), head[kSideC] = head[kSideD] = tex(kHeadSide), head[kEndA] = tex(kHeadBack);
  head[kFloorE] = tex(kHeadTop);
  shell({-1.7, 1.7, -st.head_half_width, st.head_half_width, 17, 13.2}, head);
  st.dress(RigPart::Head, 0);
  for (int side : {1, -1}) {
    const double upper = h.rot[side > 0 ? 4 : 6], fore = h.rot[side > 0 ? 5 : 7];
    const double kick = side > 0 || st.kick_both ? h.rotKick : 0;
    const double splay = -side * (3 * zh + st.arm_spread);
    S(5 * s), T(0, kArmSide * s * side, 0), Rx(splay), Ry(upper + 2 * zh + kick + h.stRot), Rz(h.dir),
        T(x, y, shoulder);
    rig_box(st.upper_arm, tex(kUpperArm));
    // The upper arm box ends at -2.5 and the elbow lies 18s, or 3.6 model units, down; this band
    // bridges most of the gap.
    box(-1, 1, -1, 1, -3.5, -2.5, tex(kForearm));
    st.dress(RigPart::UpperArm, side);
    S(5 * s), T(0, kArmSide * s * side, 0), Ry(fore), T(0, 0, -h.arm_length * s), Rx(splay),
        Ry(upper + 2 * zh + kick + 2 * h.stRot), Rz(h.dir), T(x, y, shoulder);
    rig_box(st.forearm, tex(kForearm));
    st.dress(RigPart::Forearm, side);
  }
  reset();
}

void draw_weapon(const HumanoidFields& h) {
  using namespace model;
  if (h.warType == "sword") {
    box(-1, 10, -0.1, 0.1, -3.5, -2.5, bg(kBgSword));
    box(1, 2, -0.2, 0.2, -4.5, -1.5, bg(kBgSword), 0.2, 1);
  } else if (h.warType == "crossbow") {
    box(1, 2, -0.5, 0.5, -8, -2.5, bg(kBgCrossbow));
    box(1.5, 2.1, -4, 4, -7, -6, bg(kBgCrossbow));
  }
}

namespace {

// Borrows the fields for one draw: h must be set before draw_rig(), since dress() reads it without
// a test.
struct NpcStyle : RigStyle {
  const HumanoidFields* h = nullptr;
  void dress(RigPart part, int side) const override {
    if (part == RigPart::Forearm && side > 0 && h->war == 1) draw_weapon(*h);
  }
};

}  // namespace

void DrawNPC(const GameObject& self, const HumanoidFields& h, int skin) {
  NpcStyle st;
  st.s = h._scale;
  st.h = &h;
  draw_rig(self.x, self.y, self.z, h, skin, st);
}
