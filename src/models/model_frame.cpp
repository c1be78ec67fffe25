/*
 * Maps the models' short drawing calls onto the engine and holds the steps that creature models
 * share. The calls work on the engine's single current transform: S starts it afresh, T and the
 * rotations add to it in the order called, the primitives draw under it and reset clears it.
 * Colour and culling are engine-wide as well, and Bracket sets them around a model call.
 */
#include "models/model_frame.h"


#include "engine/gfx_renderer.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "kinds.h"
#include "player/obj_player.h"
#include "screens/hud_toast.h"

namespace model {

namespace {

constexpr double kGrowthRate = 300;

}  // namespace

eng::Tex skin(int s, int i) { return eng::Tex::sprite(s, i); }
eng::Tex bg(int n) { return eng::Tex::background(n); }

void reset() { eng::gfx().transform_identity(); }
void S(double k) { eng::gfx().transform_set_scaling(k, k, k); }
void S(double kx, double ky, double kz) { eng::gfx().transform_set_scaling(kx, ky, kz); }
void T(double dx, double dy, double dz) { eng::gfx().transform_add_translation(dx, dy, dz); }
void Rx(double a) { eng::gfx().transform_add_rotation_x(a); }
void Ry(double a) { eng::gfx().transform_add_rotation_y(a); }
void Rz(double a) { eng::gfx().transform_add_rotation_z(a); }

void box(double x1, double x2, double y1, double y2, double z1, double z2, eng::Tex t, double h, double v) {
  // The models pair the bounds by axis while the engine takes two opposite corners, so the
  // arguments change order here, as in cone and ellipsoid.
  eng::gfx().draw_cuboid(x1, y1, z1, x2, y2, z2, t, h, v);
}
void wall(double x1, double y1, double z1, double x2, double y2, double z2, eng::Tex t, double h, double v) {
  eng::gfx().draw_wall(x1, y1, z1, x2, y2, z2, t, h, v);
}
void floor(double x1, double y1, double x2, double y2, double z, eng::Tex t, double h, double v) {
  eng::gfx().draw_floor(x1, y1, z, x2, y2, z, t, h, v);
}
void cone(double x1, double x2, double y1, double y2, double z1, double z2, eng::Tex t, int sides) {
  eng::gfx().draw_cone(x1, y1, z1, x2, y2, z2, t, 1, 1, false, sides);
}
void ellipsoid(double x1, double x2, double y1, double y2, double z1, double z2, eng::Tex t, int steps) {
  eng::gfx().draw_ellipsoid(x1, y1, z1, x2, y2, z2, t, 1, 1, steps);
}
void part_model(int mesh, double px, double py, double pz, eng::Tex t) { eng::gfx().model_draw(mesh, px, py, pz, t); }

void shell(const Shell& s, const ShellTex& f) {
  const eng::Tex none{};
  if (!(f[kFloorE] == none)) floor(s.a, s.c, s.b, s.d, s.e, f[kFloorE]);
  if (!(f[kFloorF] == none)) floor(s.a, s.c, s.b, s.d, s.f, f[kFloorF]);
  if (!(f[kSideC] == none)) wall(s.a, s.c, s.e, s.b, s.c, s.f, f[kSideC]);
  if (!(f[kSideD] == none)) wall(s.a, s.d, s.e, s.b, s.d, s.f, f[kSideD]);
  if (!(f[kEndA] == none)) wall(s.a, s.c, s.e, s.a, s.d, s.f, f[kEndA]);
  if (!(f[kEndB] == none)) wall(s.b, s.c, s.e, s.b, s.d, s.f, f[kEndB]);
}

Onlooker onlooker() {
  Onlooker o;
  // With the default 0 this onlooker would stand at the origin, and name_toast would return true
  // for models close to it even without a toast.
  o.z = 1e12;  // nobody near
  if (auto* p = dynamic_cast<ObjPlayer*>(eng::first(obj_player))) {
    o.x = p->x, o.y = p->y, o.z = p->z;
    o.toast = p;
  }
  return o;
}

void look_at(LookFields& f, double x, double y, double z, double direction, double k, const Onlooker& p) {
  f.objto = obj_player;
  // Not wrapped: a bearing of 10 with a direction of 350 gives -340, which as a rotation equals
  // 20.
  f.d = eng::bearing(x, y, p.x, p.y) - direction;
  f.a = p.z + kEyeLift;
  f.b = eng::point_distance(x, y, p.x, p.y);
  // The pitch is a bearing in the upright plane through both points, with level distance as x and
  // height as y, so b and a must be set first.
  f.zdirection = eng::bearing(0, z + k, f.b, f.a);
  f.rx = f.zdirection;
  f.ry = f.d;
}

bool name_toast(double x, double y, double pz, double r, const std::string& text, const Onlooker& p) {
  const bool near = eng::point_distance_3d(x, y, pz + kToastLift, p.x, p.y, p.z + kEyeLift) < r;
  // The result does not depend on the toast: a near onlooker with none still returns true.
  if (near && p.toast) toast(*p.toast, text);
  return near;
}

void love_heart(double love, double tail_xx, double x, double y, double top) {
  if (love <= 0) return;
  // Scale and spin come before the move, so the heart turns about its own centre and its position
  // is not scaled. A love of 1 makes it 10 * 0.2 = 2 units high.
  S(0.2 * love);
  Rz(tail_xx);
  T(x, y, top);
  wall(-5, -5, 5, 5, 5, -5, skin(kSprHeartSheet, kImgLoveHeart));
  reset();
}

// Each call closes 1/300 of the gap that is left, so growth slows near the target: after 300 calls
// about 37% of the gap remains.
void grow(double& scale, double target) { scale += (target - scale) / kGrowthRate; }

Bracket::Bracket(int* red) {
  eng::Gfx& g = eng::gfx();
  g.set_culling(false);
  if (red) {
    // Counted down before the test, so a value of 10 draws red six times (9 down to 4) and then
    // white. It counts brackets, not time: two brackets in a frame take off two.
    if (*red > 0) --*red;
    g.set_colour(*red > 3 ? eng::rgb(255, 0, 0) : eng::kWhite);
  }
}

Bracket::~Bracket() {
  eng::Gfx& g = eng::gfx();
  // Sets fixed values instead of restoring the earlier ones, so a caller that wants culling off
  // must turn it off again afterwards.
  g.set_colour(eng::kWhite);
  g.set_culling(true);
}

}  // namespace model
