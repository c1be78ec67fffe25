#pragma once
// The jointed rigs of the dinosaurs and the dragon. Each body is built with its head toward -x (the
// quadrupeds' neck and head toward +x under their own turn), placed by Rz(direction + 180) >
// T(x, y, pz), and drawn part by part in a fixed order, every part applying its own scaling, then
// every joint between it and the body, then the body's placement (there is no stack of transforms).
// All joints of a call come from one pose function of the fields as the call begins. A call adds 5
// to bmov (never wrapped; an undrawn creature keeps it), writes the name toast while the viewer's eye
// is strictly inside its radius, and draws. Part meshes go through the engine's model draw with their
// offset before the chain; an empty mesh (a missing file) draws nothing. The rigs leave the transform
// at identity and touch neither culling, colour nor alpha.
//
// The two-legged rigs stand their body at z + 43 (the raptor z + 10); the pterodactyl is drawn at zzz
// whatever its z, its wing mesh twice, the second mirrored across the body's mid-plane; the
// quadrupeds stand at z + 28 and swing their diagonal legs together. The dragon eases its wings a
// tenth a call toward the beat (flight 1) or the fold, lifts its body by wset / 2 + zflight, and bows
// its neck toward bset2 10 while chained.
//
// The freeing: while a dragon is chained (bset2m 1) and its toast's test passes with Dragon Fire in
// the player's selected hotbar cell, one fire is taken (the last empties the cell through the
// player's user event 10), bset2m becomes 0 and bexp 1, story flag 4 is set (written at once while
// the player's slot is above 0) and sfxPortal plays.
#include <array>
#include <string>

#include "kinds.h"
#include "models/model_fields.h"
#include "models/model_frame.h"

// What the rigs read besides ModelFields, kept by the dinosaur and dragon kinds.
struct RigFields {
  double bmov = 0;      // phase, degrees
  double zzz = 0;       // the pterodactyl's drawing height
  int flight = 0;       // 1: the dragon beats its wings, 0: folds them
  double zflight = 0;   // the dragon's lift above its rest
  double wset = 0, wset2 = 0;  // inner and outer wing panels
  double bset2 = 0;     // neck bend
  int bset2m = 0;       // 1: chained
  int bexp = 0;         // 1: the cage bursts
  double jawsX = 0;     // jaw phase
  std::string name;     // the dragon's toast
};

namespace rig {

// A chain of transforms in the order of application: a joint's chain is its own rotation and offset
// followed by its parent joint's chain. put(k, chain) starts a part: S(k) (which resets), the chain.
class Chain {
 public:
  Chain& T(double dx, double dy, double dz) { return add({Op::T, dx, dy, dz}); }
  Chain& Rx(double a) { return add({Op::Rx, a, 0, 0}); }
  Chain& Ry(double a) { return add({Op::Ry, a, 0, 0}); }
  Chain& Rz(double a) { return add({Op::Rz, a, 0, 0}); }
  Chain& then(const Chain& parent) {
    for (int i = 0; i < parent.n_; ++i) add(parent.steps_[size_t(i)]);
    return *this;
  }
  void apply() const;

 private:
  enum class Op : unsigned char { T, Rx, Ry, Rz };
  struct Step {
    Op op;
    double a, b, c;
  };
  static constexpr int kMax = 24;  // deeper than the deepest part (the stegosaurus's head, 20)
  Chain& add(Step s) {
    if (n_ < kMax) steps_[size_t(n_++)] = s;
    return *this;
  }
  std::array<Step, kMax> steps_{};
  int n_ = 0;
};
void put(double k, const Chain& c);
void put(double kx, double ky, double kz, const Chain& c);
// Rz(turn) > T(P(r, dir), z): a limb's turn and its anchor r from (x, y) in the game's direction dir.
Chain anchored(double x, double y, double r, double dir, double z, double turn);

// Shell faces from skin images in the order floor z = e, floor z = f, side y = c, side y = d, end
// x = a, end x = b; -1 leaves a face out.
model::ShellTex faces(int skin, int fe, int ff, int sc, int sd, int ea, int eb);
// A body segment: `top` on the higher floor, `under` on the lower, `sides` on all four walls.
model::ShellTex segment(int skin, const model::Shell& s, int top, int under, int sides);
// The shell with those faces.
void draw_segment(int skin, const model::Shell& s, int top, int under, int sides);

// The tail segments' scalings, tail base first; every rig's five segments take them.
inline constexpr std::array<double, 5> kTailSizes = {0.9, 0.8, 0.7, 0.5, 0.3};
// The chains of the tail joints Q1..Q5 that bend about y: Qn = Ry(angle n) > T(offset n s, 0, 0) > Q(n-1),
// Q0 the body.
std::array<Chain, 5> tail_joints(const Chain& body, const std::array<double, 5>& angles,
                                 const std::array<double, 5>& offsets, double s);

// The hind leg of the bipeds and the dragon from its thigh's chain (the hip's angle on it): the
// thigh, the shin 10s below the hip turned by knee, the metatarsus (box, `foot` image) 8s below the
// knee turned by ankle. Returns the metatarsus's chain.
Chain draw_hind_leg(int skin, double s, const Chain& thigh, double knee, double ankle, const model::ShellTex& faces,
                    int foot);
// Two toes 4s below the metatarsus, the outer one toward -y on side +1 (toward +y on side -1), the
// inner one toward the other side, each turned by its angle. Returns the inner toe's chain.
Chain draw_toes(int skin, double s, const Chain& metatarsus, double outer, double inner, int side, int image);

// Tail joints Q1..Q5 from the phase m on entry: 10 cos m twice, then 10 sin(m + 5), -15 cos(m + 5)
// and -20 cos(m + 5).
std::array<double, 5> tail_wave(double m);

// Joint angles of the two-legged rigs. Side 0 is the arm at phi + 150 and the leg at phi + 45.
struct BipedPose {
  double b1, b2, b3, b4;                    // neck and head lines (b4: the raptor's outer joints)
  std::array<std::array<double, 3>, 2> arm;  // shoulder, elbow, wrist
  std::array<std::array<double, 4>, 2> leg;  // hip, knee, ankle, toe joint
  std::array<std::array<double, 3>, 2> foot; // the raptor's outer toe, inner toe, claw
  std::array<double, 5> tail;
};
BipedPose biped_pose(double bmov, double lrot);

struct PteroPose {
  double gamma;  // every head and neck joint
  double flap;   // the wing's Rx; the mirrored wing takes -flap
  std::array<double, 5> tail;
};
PteroPose ptero_pose(double bmov, double lrot);

// Legs in drawing order: phi + 30, phi - 30 (rear), phi + 140, phi - 140 (front).
struct QuadPose {
  double sway;
  std::array<std::array<double, 3>, 4> leg;  // hip, knee, ankle
  std::array<double, 5> tail;
};
QuadPose quad_pose(double bmov, double lrot);

// One dragon call's easing and phases: the wings and neck eased, bmov and jawsX advanced.
struct DragonPose {
  double pz;      // the body's height
  double j1, j2;  // the inner and outer neck joints
  double jaw;     // 0 to 20
  std::array<double, 5> tail;
  std::array<std::array<double, 5>, 2> leg;  // thigh, shin, foot, first and second claw; side 0 is leg A
};
DragonPose dragon_step(double z, double scale, double lrot, RigFields& r);

// Dragon Fire in the player's selected cell frees a chained dragon (above); false when it did not.
bool free_caged_dragon(RigFields& r);

}  // namespace rig

void anTRex(const GameObject& self, ModelFields& m, RigFields& r, int texture,
            const model::Onlooker& viewer = model::onlooker());
void anVelociraptor(const GameObject& self, ModelFields& m, RigFields& r, int texture,
                    const model::Onlooker& viewer = model::onlooker());
void anPterodactyl(const GameObject& self, ModelFields& m, RigFields& r, int texture,
                   const model::Onlooker& viewer = model::onlooker());
void anTriceratops(const GameObject& self, ModelFields& m, RigFields& r, int texture,
                   const model::Onlooker& viewer = model::onlooker());
void anStegosaurus(const GameObject& self, ModelFields& m, RigFields& r, int texture,
                   const model::Onlooker& viewer = model::onlooker());
void anDragon(const GameObject& self, ModelFields& m, RigFields& r, int texture,
              const model::Onlooker& viewer = model::onlooker());

// A rig's call, and the rig that draws a kind: the five dinosaurs and the four dragons; null for
// any other kind.
using RigModel = void (*)(const GameObject&, ModelFields&, RigFields&, int, const model::Onlooker&);
RigModel rig_model_of(int kind);

// The model room's rows of the rigs.
void register_rig_model_rows();
