#pragma once
// The frame every creature model draws in. A part is drawn as: S(...) (which resets the transform and
// scales), the rest of its chain in the order written, its primitives, reset(). Every part starts from
// identity and repeats the whole chain from the body's root; there is no stack of transforms.
//
// Rotation senses, each the right-handed rotation by -a: Rz(a) takes +x to (cos a, -sin a, 0),
// Rx(a) takes +y to (0, cos a, -sin a), Ry(a) takes +x to (cos a, 0, sin a). The engine turns the same
// way, so these pass straight through; if it ever differs, this file is the one place that maps it.
//
// Primitives take model-space coordinates in the order the models write them: box over the ranges
// [x1..x2, y1..y2, z1..z2]; wall with corners (x1, y1, z1), (x2, y2, z1), (x2, y2, z2), (x1, y1, z2),
// the texture's left edge at (x1, y1) and its top at z1; a level floor at z with u along x from x1 and
// v along y from y1; a cone with its open base at z1 and apex at z2; an ellipsoid; a part mesh moved by
// an offset. A repeat h x v below 1 shows that leading part of the texture, above 1 tiles it. Every
// primitive takes the caller's drawing colour and alpha.
//
// A shell is up to six quads in a fixed corner order (floors at z = e and z = f; the y = c and y = d
// sides; the x = a and x = b ends; the walls' texture top at z = e); a face given no texture is skipped.
//
// Shared steps: the look-at step toward the player's eye, the name toast (written while the eye is
// strictly inside the radius), the love heart (sprite 133 image 2, spinning with tailXX), the growth
// easing, and the caller's bracket (culling off, the hit flash, the colour back to white, culling on).
#include <array>
#include <string>

#include "engine/gfx_types.h"

struct HudToast;

namespace model {

inline constexpr int kSprHeartSheet = 133;  // the creature marks; image 2 is the love heart
inline constexpr int kImgLoveHeart = 2;
inline constexpr int kAlphaCut = 210;       // the alpha-test reference creatures are drawn under
inline constexpr double kEyeLift = 12;      // the player's eye above the player's z
inline constexpr double kToastLift = 7;     // a model's toast point above its base

// Texture sub-image i of sprite s, and the whole background n.
eng::Tex skin(int s, int i);
eng::Tex bg(int n);

void reset();
void S(double k);
void S(double kx, double ky, double kz);
void T(double dx, double dy, double dz);
void Rx(double a);
void Ry(double a);
void Rz(double a);

void box(double x1, double x2, double y1, double y2, double z1, double z2, eng::Tex t, double h = 1, double v = 1);
void wall(double x1, double y1, double z1, double x2, double y2, double z2, eng::Tex t, double h = 1, double v = 1);
void floor(double x1, double y1, double x2, double y2, double z, eng::Tex t, double h = 1, double v = 1);
void cone(double x1, double x2, double y1, double y2, double z1, double z2, eng::Tex t, int sides);
void ellipsoid(double x1, double x2, double y1, double y2, double z1, double z2, eng::Tex t, int steps);
void part_model(int mesh, double px, double py, double pz, eng::Tex t);

struct Shell {
  double a, b, c, d, e, f;  // x a->b, y c->d, z e->f
};
enum ShellFace { kFloorE = 0, kFloorF, kSideC, kSideD, kEndA, kEndB, kShellFaces };
using ShellTex = std::array<eng::Tex, kShellFaces>;
void shell(const Shell& s, const ShellTex& faces);

// Where the player's eye is and the toast it reads; a model asks for nothing else of the player.
struct Onlooker {
  double x = 0, y = 0, z = 0;  // the player's position; the eye is at z + 12
  HudToast* toast = nullptr;   // null: nobody to tell
};
// The player object of the room, or an onlooker far away with no toast.
Onlooker onlooker();

// The look-at fields a creature keeps (objto is the player the step looked at).
struct LookFields {
  int objto = 0;
  double d = 0, a = 0, b = 0, zdirection = 0, rx = 0, ry = 0;
};
// The look-at step from a creature at (x, y, z) facing `direction` with the look origin z + k.
void look_at(LookFields& f, double x, double y, double z, double direction, double k, const Onlooker& p);

// True while the eye is strictly inside radius r of (x, y, pz + 7); then the toast reads `text`.
bool name_toast(double x, double y, double pz, double r, const std::string& text, const Onlooker& p);

// The heart over a farm animal: nothing while love is 0 or below.
void love_heart(double love, double tail_xx, double x, double y, double top);

// scale += (target - scale) / 300: the very first step of a growing model.
void grow(double& scale, double target);

// The caller's bracket around a model call, for creatures that flash when hit (red counts down while
// drawn: red above 3 after the step draws red). Without the flash the colour stays white.
class Bracket {
 public:
  explicit Bracket(int* red = nullptr);
  ~Bracket();
  Bracket(const Bracket&) = delete;
  Bracket& operator=(const Bracket&) = delete;
};

}  // namespace model
