#pragma once
// The jointed humanoid: two two-part legs from the hip (x, y, z + hhh), a torso, an open box head and
// two two-part arms from the shoulder (hhh + shoulder_height s above z), one model unit 5s world units
// (s = _scale), the body built facing +x and turned by dir. Skin images: 0 face, 1 head sides, 2 back
// of the head, 3 top of the head, 4 torso, 5 thigh, 6 shin, 7 upper arm, 8 forearm and hand. rot[0..7]
// are rot1..rot8 (thigh and shin of the +y leg, then of the -y leg, upper arm and forearm of the +y
// arm, then of the -y arm); zheight splays every limb by 3 zheight outward (the arms also 2 zheight
// forward); rotKick swings the +y arm (a RigStyle may swing both); stRot twists the upper arms once
// and the forearms twice. With war 1 the +y hand holds the weapon warType names ("sword",
// "crossbow"; anything else nothing).
//
// The pose contract every humanoid (and the menu's preview) runs once a step is pose_step(): the walk
// phase i grows by w/3 and wraps to 0 at 2 pi, normal_sin = sin i, inverse_sin = -sin i, set_walking
// while w is not 0 (else i = 0 and set_standing), then every angle eases to its target by at most
// max_change. The pose scripts are one table of target formulas; zamerovac 1 keeps the +y arm's two
// targets (set_shoot sets only those two).
#include <array>
#include <span>
#include <string>

#include "engine/gfx_types.h"
#include "kinds.h"

namespace rig {
// Images of a humanoid skin.
enum SkinImage : int { kFace = 0, kHeadSide, kHeadBack, kHeadTop, kTorso, kThigh, kShin, kUpperArm, kForearm };
}  // namespace rig

struct HumanoidFields {
  double hhh = 0;
  double _scale = 0.35;
  double dir = 0;
  double zheight = 0;
  std::array<double, 8> rot{};      // rot1..rot8
  std::array<double, 8> destrot{};  // destrot1..destrot8
  double rotKick = 0, stRot = 0;
  double leg_length = 25, arm_length = 18, shoulder_height = 26;
  int war = 0;
  std::string warType;
  double i = 0, normal_sin = 0, inverse_sin = 0;
  int zamerovac = 0;
  double max_change = 5;
};

enum class Pose { Walking, Standing, Running, Crouching, CrouchWalking, Jumping, Sitting, Shoot };

// Sets the caller's targets for a pose; z is the caller's height field (set_jumping reads it).
void set_pose(HumanoidFields& h, Pose p, double z = 0);
inline void set_walking(HumanoidFields& h) { set_pose(h, Pose::Walking); }
inline void set_standing(HumanoidFields& h) { set_pose(h, Pose::Standing); }

// value moved toward target by at most step, landing exactly on it.
double change(double value, double target, double step);

// One step of the pose contract with walk speed w.
void pose_step(HumanoidFields& h, double w);

// The body's parts, for what a model adds inside a part's chain (side +1 is +y, -1 is -y).
enum class RigPart { Thigh, Shin, Torso, Head, UpperArm, Forearm };

// A box of a part in model units: [x1..x2, y1..y2, z1..z2].
struct RigBox {
  double x1, x2, y1, y2, z1, z2;
};
inline constexpr RigBox kRigTorso[] = {{-1.2, 1.2, -2, 2, 7, 1.5}};
// Draws a part's box in the current chain.
void rig_box(const RigBox& b, eng::Tex t);

// What a model built on the rig changes: the size, an outward spread of the legs and of the arms, the
// boxes of the shins, torso, upper arms (the first box; the band stays) and forearms, the head's half
// width, a turn of the torso, whether the -y arm also takes rotKick, and what it draws in a part's
// chain after the part's own boxes.
struct RigStyle {
  double s = 0.35;
  double leg_spread = 0, arm_spread = 0;
  RigBox shin{-1, 1, -1, 1, -4, 0};
  std::span<const RigBox> torso = kRigTorso;
  double head_half_width = 2;
  RigBox upper_arm{-1, 1, -1, 1, -2.5, -0.2};
  RigBox forearm{-1, 1, -1, 1, -4, 0};
  double torso_turn = 0;
  bool kick_both = false;
  virtual void dress(RigPart /*part*/, int /*side*/) const {}
  virtual ~RigStyle() = default;
};

// Draws the ten parts of the rig for the body at (x, y, z) in `skin`.
void draw_rig(double x, double y, double z, const HumanoidFields& h, int skin, const RigStyle& style);

// The weapon the +y hand holds, in the forearm's chain.
void draw_weapon(const HumanoidFields& h);

// DrawNPC(skin): the rig at _scale with the weapon while war is 1.
void DrawNPC(const GameObject& self, const HumanoidFields& h, int skin);
