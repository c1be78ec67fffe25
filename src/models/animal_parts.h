#pragma once
// What the animal model files share: one call's setting-up (the growth easing, the base height, the
// look-at step and the toast test, in that order) and the chain endings the family repeats. A part's
// chain is written as S(...), its own joints, then place(): the facing and the move to the creature.
// Skin images go through img(), so a part's number is the one its model's table gives.
#include "models/animal_models.h"

namespace animal {

class Call {
 public:
  // Grows the creature (farm kinds), computes pz, runs the look step and the toast test.
  Call(const GameObject& self, ModelFields& m, int kind, int skin, const model::Onlooker& viewer);
  // The love heart of the farm kinds, after the parts.
  void heart() const;

  eng::Tex img(int i) const { return model::skin(skin_, i); }
  // A shell's faces in the order of model::ShellFace; -1 leaves a face out.
  model::ShellTex faces(const std::array<int, model::kShellFaces>& images) const;
  double s() const { return m_.scale; }
  double pz() const { return pz_; }
  bool near() const { return near_; }
  const ModelFields& fields() const { return m_; }

  // Rz(direction + turn) > T(x, y, pz + lift): the end of every chain.
  void place(double lift = 0, double turn = 0) const;
  // S(k) > place(lift, turn): a part on the body.
  void body(double k, double lift = 0, double turn = 0) const;
  // [Look + extra] while the toast test passed: Ry(-rx) > Rz(ry + extra).
  void look(double extra = 0) const;
  // S(k) > Ry(sign lrot) > T(lx k, ly k, 0) > place(): a leg of the diagonal pairs.
  void leg(double k, double sign, double lx, double ly) const;
  // S(k) > Ry(45 + tailX) > T(-root k, 0, 0) > place(lift): the wagging tail.
  void tail(double k, double root, double lift) const;

 private:
  const GameObject& self_;
  ModelFields& m_;
  const AnimalMember& member_;
  int skin_;
  double pz_ = 0;
  bool near_ = false;
};

// A hip of the leg scheme: its point in model units and the sign of its swing.
struct Hip {
  double lx, ly, sign;
};
// Front left and hind right +lrot, hind left and front right -lrot, in that order.
inline std::array<Hip, 4> diagonal_hips(double front, double hind, double side_front, double side_hind) {
  return {{{front, -side_front, 1}, {hind, -side_hind, -1}, {front, side_front, -1}, {hind, side_hind, 1}}};
}

// The four legs: each hip's chain with scale k, then draw(hip index), then reset.
template <class Draw>
void legs(const Call& c, double k, const std::array<Hip, 4>& hips, Draw&& draw) {
  for (size_t i = 0; i < hips.size(); ++i) {
    c.leg(k, hips[i].sign, hips[i].lx, hips[i].ly);
    draw(i);
    model::reset();
  }
}

}  // namespace animal
