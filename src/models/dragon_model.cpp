// The dragon: jaws on a four-joint skull chain, a three-part neck, a spiked body, two wings of two
// panels, a five-joint tail and two hind legs; and the freeing of the chained dragon.
#include "engine/audio.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "global.h"
#include "items/item_ref.h"
#include "models/rig_models.h"
#include "player/obj_player.h"
#include "player/saves.h"
#include "screens/screen_art.h"

namespace {

using model::Shell;
using rig::Chain;

constexpr double kEase = 10;                      // wings and neck move a tenth of the gap a call
// Resting targets in degrees. Both panels turn about x and the outer hangs on the inner, so folded
// it stands at -30 + 150 = 120.
constexpr double kFoldInner = -30, kFoldOuter = 150;
constexpr double kBeat = 30;
constexpr double kChainedBow = 10;
constexpr double kRestHeight = 15;                // the body above z, in s
constexpr double kToastPerScale = 20;
constexpr int kFreedFlag = 4;                     // story flag levCont4
constexpr int kPortalPriority = 2;

enum : int {
  kFace = 0, kSkullSide, kUpper, kSkullUnder, kSegSide, kSpar, kLegSide, kUnder, kFoot, kJawSide, kSnout,
  kTeeth, kClaw, kMouth, kSpike, kInnerMembrane = 17, kOuterMembrane
};

// Each row is x1, x2, y1, y2, z1, z2 in the units of the current transform, so the part's put must
// come first.
void spikes(int sk, std::initializer_list<std::array<double, 6>> cones) {
  for (const auto& c : cones) model::cone(c[0], c[1], c[2], c[3], c[4], c[5], model::skin(sk, kSpike), 3);
}

}  // namespace

namespace rig {

// Advances the animation one step and returns the angles to draw. The phases are kept in r, so a
// second call in one frame would double the speed; bmov gains 5 degrees a call, a full cycle in
// 72.
DragonPose dragon_step(double z, double scale, double lrot, RigFields& r) {
  const double b0 = r.bmov;
  if (r.flight == 1) {
    // The outer target trails the inner by 90 degrees, or 18 calls, so the beat ripples outward:
    // at b0 = 90 the inner target is 30 and the outer 0.
    r.wset += (kBeat * eng::dcos(b0 - 90) - r.wset) / kEase;
    r.wset2 += (kBeat * eng::dcos(b0 - 180) - r.wset2) / kEase;
  } else {
    r.wset += (kFoldInner - r.wset) / kEase;
    r.wset2 += (kFoldOuter - r.wset2) / kEase;
  }
  DragonPose p{};
  // Takes the wset just eased, so the body bobs with the inner panel. Folded at -30 it sinks by
  // 15, which at scale 1 cancels the rest height.
  p.pz = z + kRestHeight * scale + r.wset / 2 + r.zflight;
  const double t1 = 10 * eng::dcos(b0);
  r.bset2 += ((r.bset2m == 1 ? kChainedBow : t1 / 10) - r.bset2) / kEase;
  // The skull adds up two j1 and two j2, so the opposed 10s cancel and the head is level while
  // bset2 and lrot are 0. Bowed to 10, the joints become 0 and 20 and the skull tips by 40.
  p.j1 = r.bset2 - 10 + lrot / 5;
  p.j2 = r.bset2 + 10 + lrot / 5;
  r.bmov = b0 + 5;
  p.tail = tail_wave(b0);  // t1 from b0; t3 to t5 from the advanced bmov
  r.jawsX += 5;
  // Stays between 0 and 20. The upper jaw takes it negated, so the gape reaches 40.
  p.jaw = 10 * eng::dcos(r.jawsX) + 10;
  for (size_t k = 0; k < 2; ++k) {
    const double l = (k == 0 ? 1 : -1) * lrot;
    p.leg[k] = {-30 + l, 70 + l, -60 + l, -45 - l, -70 - l};
  }
  return p;
}

// Spends one dragon fire from the selected hotbar cell to release the dragon. The tests all come
// before the first write, so a refusal costs the player nothing.
bool free_caged_dragon(RigFields& r) {
  auto* p = dynamic_cast<ObjPlayer*>(eng::first(obj_player));
  if (!p || r.bset2m != 1) return false;
  const size_t c = selected_hotbar_cell(*p);
  if (p->uSpr[c] != kSheetItems || p->uImg[c] != kImgDragonFire) return false;
  p->uCnt[c] -= 1;
  if (p->uCnt[c] < 1) {
    global._uCell = int(c);
    p->user_event(kEvClearCell);
  }
  // Ends the bow, which the neck then eases out of over later steps, and makes the next call
  // return false, so no second item is spent.
  r.bset2m = 0;
  r.bexp = 1;
  set_story_flag(p->saveSlot, kFreedFlag, 1);
  eng::play(kSndPortal, kPortalPriority, false);
  return true;
}

}  // namespace rig

void anDragon(const GameObject& self, ModelFields& m, RigFields& r, int sk, const model::Onlooker& viewer) {
  using namespace model;
  const double s = m.scale, f = m.direction + 180;
  const rig::DragonPose p = rig::dragon_step(self.z, s, m.lrot, r);
  if (name_toast(self.x, self.y, p.pz, kToastPerScale * s, r.name, viewer) && r.bset2m == 1) rig::free_caged_dragon(r);
  const auto tex = [sk](int i) { return skin(sk, i); };

  Chain d;
  d.Rz(f).T(self.x, self.y, p.pz);
  const Chain base = Chain().Ry(p.j1).T(-4.8 * s, 0, 0).then(d);
  const Chain middle = Chain().Ry(p.j1).T(-10.4 * s, 0, 0).then(base);
  const Chain outer = Chain().Ry(p.j2).T(-8.4 * s, 0, 0).then(middle);
  // Written out from the body with offsets of its own, not hung on outer: they add up to 27 s
  // against outer's 23.6 s. A change to the neck's joints has to be made here too.
  const Chain skull =
      Chain().Ry(p.j2).T(-7.2 * s, 0, 0).Ry(p.j2).T(-8.4 * s, 0, 0).Ry(p.j1).T(-7.8 * s, 0, 0).Ry(p.j1)
          .T(-3.6 * s, 0, 0).then(d);

  // Upper jaw, its roof and teeth.
  rig::put(0.8 * s, Chain().Ry(-p.jaw).T(-4.8 * s, 0, 0).then(skull));
  shell({0, -9, -3, 3, -2, 2}, rig::faces(sk, kUpper, kUpper, kJawSide, kJawSide, -1, kSnout));
  // 0.05 below the shell's underside, so the two surfaces do not flicker through each other.
  floor(0, -3, -9, 3, -2.05, tex(kMouth));
  wall(-9, -3, -3, -9, 3, -2, tex(kTeeth));
  wall(0, -3, -3.5, -9, -3, -2, tex(kTeeth));
  wall(0, 3, -3.5, -9, 3, -2, tex(kTeeth));
  // Lower jaw.
  rig::put(0.8 * s, Chain().Ry(p.jaw).T(-4.8 * s, 0, -1.68 * s).then(skull));
  floor(0, -1.8, -8.5, 1.8, 0.05, tex(kMouth));
  wall(-8.4, -1.7, 1, -8.4, 1.7, 0, tex(kTeeth));
  wall(0, -1.7, 1, -8.5, -1.7, 0, tex(kTeeth));
  wall(0, 1.7, 1, -8.5, 1.7, 0, tex(kTeeth));
  box(0, -8.5, -1.8, 1.8, -1.8, 0, tex(kUnder));
  // Skull with its horns.
  rig::put(0.8 * s, skull);
  spikes(sk, {{-2.5, -5.5, -3.5, -0.5, 6, 10}, {-2.5, -5.5, 3.5, 0.5, 6, 10}});
  shell({0, -8, -3.5, 3.5, 6, -3.5}, rig::faces(sk, kUpper, kSkullUnder, kSkullSide, kSkullSide, kUpper, kFace));
  // Neck, outer part first.
  rig::put(0.6 * s, outer);
  spikes(sk, {{-1, -3, -1, 1, 2.5, 7.5}});
  rig::draw_segment(sk, {2, -12, -2.5, 2.5, -2.5, 2.5}, kUpper, kUnder, kSegSide);
  rig::put(0.6 * s, middle);
  spikes(sk, {{-3, -6, -1.5, 1.5, 3, 9}, {-9, -12, -1.5, 1.5, 3, 9}});
  // 14 units at 0.6 s make 8.4 s, the offset from middle to outer, so this part ends on the next
  // joint; the base's 13 at 0.8 s make 10.4 s likewise. Keep length and offset in step.
  rig::draw_segment(sk, {5, -14, -3, 3, -3, 3}, kUpper, kUnder, kSegSide);
  rig::put(0.8 * s, base);
  spikes(sk, {{-4, -8, -2, 2, 3, 10}, {-9.5, -13.5, -2, 2, 2, 8.5}});
  rig::draw_segment(sk, {0, -13, -3, 3, -3, 3}, kUpper, kUnder, kSegSide);
  // Body and chest.
  rig::put(s, d);
  spikes(sk, {{-2.5, 2.5, -2.5, 2.5, 4, 12}, {-7, -3, -2, 2, 2.5, 10}});
  rig::draw_segment(sk, {-4, 6, -5, 5, -5, 4}, kUpper, kUnder, kSegSide);
  // The chest is left open at the back: its faces end at x = -3 and -2, inside the body that
  // starts at -4.
  floor(-10, -2.5, -3, 2.5, 4, tex(kUpper));
  floor(-10, -2.5, -3, 2.5, -2.5, tex(kUnder));
  wall(-10, -2.5, -2.5, -10, 2.5, 4, tex(kSegSide));
  wall(-10, -2.5, -2.5, -2, -2.5, 4, tex(kSegSide));
  wall(-10, 2.5, -2.5, -2, 2.5, 4, tex(kSegSide));
  // Wings: wing B is wing A turned half round about the vertical, its membranes spanning -x.
  for (int side : {1, -1}) {
    const Chain root = Chain().Rx(r.wset).Rz(side > 0 ? f : f + 180).T(self.x, self.y, p.pz + s);
    // The outer panel hinges on the inner one's far edge, at y = 30, so it inherits that panel's
    // angle before adding its own.
    const Chain panels[2] = {root, Chain().Rx(r.wset2).T(0, 30 * s, 0).then(root)};
    for (int k = 0; k < 2; ++k) {
      rig::put(s, panels[k]);
      // The half turn also reverses x, so wing B spans to -30 for both membranes to trail toward
      // the tail.
      floor(0, 0, 30 * side, 30, 0, tex(k == 0 ? kInnerMembrane : kOuterMembrane));
      box(-1, 1, 0, 30, -1, 1, tex(kSpar));
    }
  }
  // Tail.
  constexpr double kLength[5] = {10, 10, 10, 15, 40};
  const auto t = rig::tail_joints(d, p.tail, {5.4, 9, 7, 5, 4.5}, s);
  for (size_t n = 0; n < 5; ++n) {
    rig::put(rig::kTailSizes[n] * s, t[n]);
    if (n < 3) spikes(sk, {{3, 7, -2, 2, 4, 9}});
    if (n == 3) spikes(sk, {{5.5, 9.5, -2, 2, 4, 9}});
    if (n == 4) spikes(sk, {{18, 22, -2, 2, 4, 9}, {30, 34, -2, 2, 4, 9}});
    rig::draw_segment(sk, {0, kLength[n], -4, 4, -4, 4}, kUpper, kUnder, kSegSide);
  }
  // Hind legs: A toward f + 45, B toward f - 45 with its claws on the other side of the foot.
  const ShellTex leg_faces = rig::faces(sk, -1, -1, kLegSide, kLegSide, kUpper, kUnder);
  for (size_t k = 0; k < 2; ++k) {
    const double dir = f + (k == 0 ? 45 : -45);
    const auto& a = p.leg[k];
    const Chain thigh = Chain().Ry(a[0]).then(rig::anchored(self.x, self.y, 5.5 * s, dir, p.pz, f));
    const Chain foot = rig::draw_hind_leg(sk, s, thigh, a[1], a[2], leg_faces, kFoot);
    rig::draw_toes(sk, s, foot, a[3], a[4], k == 0 ? 1 : -1, kClaw);
  }
  // One reset is enough: each put above sets a full chain down to the world, and this clears the
  // last one for whatever is drawn next.
  reset();
}
