// Immediate 3D primitives: tessellated on the CPU under the world transform and streamed into the batch.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx_renderer.h"

namespace eng {

namespace {

// Cuboid corner c = ix | iy << 1 | iz << 2, where index 0 is the first coordinate and 1 the second.
// Each face lists its corners counter-clockwise seen from outside (for x1 < x2, y1 < y2, z1 < z2) with
// the texture's (u, v) at each; side faces stand upright, their top edge at the higher z.
struct FaceDef {
  int corner[4];
  float u[4], v[4];
};
constexpr FaceDef kCuboidFaces[6] = {
    {{6, 2, 0, 4}, {0, 0, 1, 1}, {0, 1, 1, 0}},  // x min
    {{5, 1, 3, 7}, {0, 0, 1, 1}, {0, 1, 1, 0}},  // x max
    {{4, 0, 1, 5}, {0, 0, 1, 1}, {0, 1, 1, 0}},  // y min
    {{7, 3, 2, 6}, {0, 0, 1, 1}, {0, 1, 1, 0}},  // y max
    {{0, 2, 3, 1}, {0, 0, 1, 1}, {0, 1, 1, 0}},  // z min
    {{4, 5, 7, 6}, {0, 1, 1, 0}, {0, 0, 1, 1}},  // z max
};

// Front keeps the corner order and Back swaps the last two indices of each triangle, which turns
// the facing while corners and texture coordinates stay put.
constexpr uint32_t kQuadFront[6] = {0, 1, 2, 0, 2, 3};
constexpr uint32_t kQuadBack[6] = {0, 2, 1, 0, 3, 2};

// Zero counts as positive, so a cuboid with no height still gets a definite winding from the
// product of signs.
int sgn(double v) { return v < 0 ? -1 : 1; }

// Fills one stream vertex whose position has already been through the world transform. The colour
// is copied into the vertex, so a change of drawing colour needs no new batch.
inline void put(GfxVertex& gv, const glm::vec3& p, float u, float v, const uint8_t (&c)[4]) {
  gv.x = p.x;
  gv.y = p.y;
  gv.z = p.z;
  gv.u = u;
  gv.v = v;
  gv.r = c[0];
  gv.g = c[1];
  gv.b = c[2];
  gv.a = c[3];
  gv.nx = gv.ny = gv.nz = 0;
  gv.own = 1;
}

}  // namespace

// A null faces means the caller has already chosen the texture through use. Otherwise each face
// selects its own inside the loop, and a change of texture there may flush the faces queued so
// far.
void Gfx::cuboid_faces(double x1, double y1, double z1, double x2, double y2, double z2, const Tex* faces,
                       const Tex& single, double hrep, double vrep) {
  glm::vec3 c8[8];
  const double xs[2] = {x1, x2}, ys[2] = {y1, y2}, zs[2] = {z1, z2};
  for (int i = 0; i < 8; ++i) c8[i] = xf(xs[i & 1], ys[(i >> 1) & 1], zs[(i >> 2) & 1]);
  if (log_on_) {
    log_draw(faces == nullptr ? "cuboid" : "cuboid6", faces ? faces[0] : single, std::vector<glm::vec3>(c8, c8 + 8));
    log_.back().hrep = hrep, log_.back().vrep = vrep;
  }
  uint8_t col[4];
  current_rgba(col);
  // An odd number of reversed extents mirrors the box and turns its faces inside out, so the index
  // order is turned too. With x from 10 to 0 and the others ascending, the product is -1 and
  // kQuadBack applies.
  const uint32_t* order = (sgn(x2 - x1) * sgn(y2 - y1) * sgn(z2 - z1) > 0) ? kQuadFront : kQuadBack;
  const float h = static_cast<float>(hrep), v = static_cast<float>(vrep);
  bool three_d = space3d();
  for (int f = 0; f < 6; ++f) {
    // The texture must be settled before reserve, because use may flush, and that would hand over
    // room claimed but not yet filled.
    if (faces) use(resolve(faces[f]), three_d);
    uint32_t base;
    GfxVertex* out = reserve(4, 6, base);
    const FaceDef& fd = kCuboidFaces[f];
    for (int k = 0; k < 4; ++k) put(out[k], c8[fd.corner[k]], fd.u[k] * h, fd.v[k] * v, col);
    // reserve has already moved ni_ past the new indices, so this face owns the last six.
    // idx_.data() is read afterwards because reserve may resize the array.
    uint32_t* ix = idx_.data() + ni_ - 6;
    for (int k = 0; k < 6; ++k) ix[k] = base + order[k];
  }
}

void Gfx::draw_cuboid(double x1, double y1, double z1, double x2, double y2, double z2, Tex tex, double hrep,
                      double vrep) {
  use(resolve(tex), space3d());
  cuboid_faces(x1, y1, z1, x2, y2, z2, nullptr, tex, hrep, vrep);
}

void Gfx::draw_cuboid6(double x1, double y1, double z1, double x2, double y2, double z2, const Tex (&faces)[6],
                       double hrep, double vrep) {
  cuboid_faces(x1, y1, z1, x2, y2, z2, faces, faces[0], hrep, vrep);
}

// One textured quad of the stream: corners in order, u 0 -> h along the first edge, v 0 -> v along the
// second, triangles in the given index order (which decides the facing).
void Gfx::emit_quad(const char* prim, Tex tex, const glm::vec3 (&p)[4], double hrep, double vrep,
                    const uint32_t (&order)[6]) {
  use(resolve(tex), space3d());
  if (log_on_) {
    log_draw(prim, tex, {p[0], p[1], p[2], p[3]});
    log_.back().hrep = hrep, log_.back().vrep = vrep;
  }
  uint8_t col[4];
  current_rgba(col);
  const float h = static_cast<float>(hrep), v = static_cast<float>(vrep);
  const float us[4] = {0, h, h, 0}, vs[4] = {0, 0, v, v};
  uint32_t base;
  GfxVertex* out = reserve(4, 6, base);
  for (int k = 0; k < 4; ++k) put(out[k], p[k], us[k], vs[k], col);
  uint32_t* ix = idx_.data() + ni_ - 6;
  for (int k = 0; k < 6; ++k) ix[k] = base + order[k];
}

void Gfx::draw_wall(double x1, double y1, double z1, double x2, double y2, double z2, Tex tex, double hrep,
                    double vrep) {
  // The line from (x1, y1) to (x2, y2) is taken at z1 and again at z2, so swapping its two ends
  // turns the wall's front to the other side.
  const glm::vec3 p[4] = {xf(x1, y1, z1), xf(x2, y2, z1), xf(x2, y2, z2), xf(x1, y1, z2)};
  emit_quad("wall", tex, p, hrep, vrep, kQuadFront);
}

void Gfx::draw_floor(double x1, double y1, double z1, double x2, double y2, double z2, Tex tex, double hrep,
                     double vrep) {
  // The height changes with y alone: both corners at y1 take z1 and both at y2 take z2. A slope
  // along x needs the world transform.
  const glm::vec3 p[4] = {xf(x1, y1, z1), xf(x2, y1, z1), xf(x2, y2, z2), xf(x1, y2, z2)};
  // A floor faces up exactly when (x2 - x1)(y2 - y1) < 0, the reverse of its corner order's right-hand normal.
  emit_quad("floor", tex, p, hrep, vrep, kQuadBack);
}

void Gfx::draw_cone(double x1, double y1, double z1, double x2, double y2, double z2, Tex tex, double hrep,
                    double vrep, bool closed, int sides) {
  // Fewer than three sides enclose no area, and the upper bound limits the size: 256 sides need
  // 513 vertices without the base.
  sides = std::clamp(sides, 3, 256);
  use(resolve(tex), space3d());
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
  if (log_on_) {
    log_draw("cone", tex, {xf(x1, y1, z1), xf(x2, y1, z1), xf(x2, y2, z1), xf(x1, y2, z1), xf(cx, cy, z2)});
  }
  uint8_t col[4];
  current_rgba(col);
  const bool outward = sgn(rx) * sgn(ry) * sgn(z2 - z1) > 0;
  const float h = static_cast<float>(hrep), v = static_cast<float>(vrep);
  const glm::vec3 apex = xf(cx, cy, z2);
  // Sides: base ring (sides + 1 points, the seam repeated for the texture) and one apex point per side.
  {
    uint32_t base;
    size_t nv = static_cast<size_t>(sides) * 2 + 1;
    GfxVertex* out = reserve(nv, static_cast<size_t>(sides) * 3, base);
    for (int i = 0; i <= sides; ++i) {
      double a = 2 * std::numbers::pi * i / sides;
      put(out[i], xf(cx + rx * std::cos(a), cy + ry * std::sin(a), z1), h * i / sides, v, col);
    }
    // The apex is repeated for each side, with u at the middle of that side: 4 sides and h = 1
    // give 0.125, 0.375, 0.625 and 0.875.
    for (int i = 0; i < sides; ++i) put(out[sides + 1 + i], apex, h * (i + 0.5f) / sides, 0, col);
    uint32_t* ix = idx_.data() + ni_ - static_cast<size_t>(sides) * 3;
    for (int i = 0; i < sides; ++i) {
      // With 4 sides the ring takes vertices 0 to 4 and the apexes 5 to 8, so side 0 joins 0, 1
      // and 5.
      uint32_t a = base + i, b = base + i + 1, t = base + sides + 1 + i;
      ix[i * 3] = a;
      ix[i * 3 + 1] = outward ? b : t;
      ix[i * 3 + 2] = outward ? t : b;
    }
  }
  if (closed) {
    uint32_t base;
    // The base has its own vertices because its texture coordinates differ from those of the
    // sides: they trace an ellipse inscribed in the repeated texture, centred at (h / 2, v / 2).
    GfxVertex* out = reserve(static_cast<size_t>(sides) + 1, static_cast<size_t>(sides) * 3, base);
    put(out[0], xf(cx, cy, z1), 0.5f * h, 0.5f * v, col);
    for (int i = 0; i < sides; ++i) {
      double a = 2 * std::numbers::pi * i / sides;
      put(out[1 + i], xf(cx + rx * std::cos(a), cy + ry * std::sin(a), z1),
          static_cast<float>((0.5 + 0.5 * std::cos(a)) * h), static_cast<float>((0.5 + 0.5 * std::sin(a)) * v), col);
    }
    uint32_t* ix = idx_.data() + ni_ - static_cast<size_t>(sides) * 3;
    for (int i = 0; i < sides; ++i) {
      // The rim wraps with the remainder instead of repeating a seam point; of 4 sides the last
      // joins rim points 4 and 1.
      uint32_t a = base + 1 + i, b = base + 1 + (i + 1) % sides;
      // The base faces away from the apex.
      ix[i * 3] = base;
      ix[i * 3 + 1] = outward ? b : a;
      ix[i * 3 + 2] = outward ? a : b;
    }
  }
}

void Gfx::draw_ellipsoid(double x1, double y1, double z1, double x2, double y2, double z2, Tex tex, double hrep,
                         double vrep, int steps) {
  steps = std::clamp(steps, 3, 256);
  // For 3 steps the division gives 1, which would leave the two poles with no ring between them,
  // hence the minimum of 2.
  const int rings = std::max(2, steps / 2);
  use(resolve(tex), space3d());
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, cz = (z1 + z2) / 2;
  const double rx = (x2 - x1) / 2, ry = (y2 - y1) / 2, rz = (z2 - z1) / 2;
  if (log_on_) {
    log_draw("ellipsoid", tex,
             {xf(x1, y1, z1), xf(x2, y1, z1), xf(x2, y2, z1), xf(x1, y2, z1), xf(x1, y1, z2), xf(x2, y1, z2),
              xf(x2, y2, z2), xf(x1, y2, z2)});
  }
  uint8_t col[4];
  current_rgba(col);
  const bool outward = sgn(rx) * sgn(ry) * sgn(rz) > 0;
  const float h = static_cast<float>(hrep), v = static_cast<float>(vrep);
  const size_t cols = static_cast<size_t>(steps) + 1;
  uint32_t base;
  // 24 steps give 25 * 13 = 325 vertices and 1728 indices. At 256 steps the 196608 indices exceed
  // kBatchIdx, and reserve enlarges the index array.
  GfxVertex* out = reserve(cols * (rings + 1), static_cast<size_t>(steps) * rings * 6, base);
  // u runs around, v from the top (z2) to the bottom.
  for (int j = 0; j <= rings; ++j) {
    double th = std::numbers::pi * j / rings;
    double st = std::sin(th), ct = std::cos(th);
    for (int i = 0; i <= steps; ++i) {
      double ph = 2 * std::numbers::pi * i / steps;
      put(out[j * cols + i], xf(cx + rx * st * std::cos(ph), cy + ry * st * std::sin(ph), cz + rz * ct),
          h * i / steps, v * j / rings, col);
    }
  }
  uint32_t* ix = idx_.data() + ni_ - static_cast<size_t>(steps) * rings * 6;
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < steps; ++i) {
      // In each cell b lies below a, c beside b and d beside a. At the poles two of the corners
      // coincide, so one triangle of such a cell has no area.
      uint32_t a = base + j * cols + i, b = base + (j + 1) * cols + i, c = b + 1, d = a + 1;
      uint32_t q[6] = {a, b, c, a, c, d};
      if (!outward) {
        std::swap(q[1], q[2]);
        std::swap(q[4], q[5]);
      }
      std::copy(q, q + 6, ix);
      ix += 6;
    }
}

void Gfx::draw_fan(std::span<const FanVertex> pts, Tex tex) {
  if (pts.size() < 3) return;
  use(resolve(tex), space3d());
  uint8_t col[4];
  current_rgba(col);
  uint32_t base;
  size_t tris = pts.size() - 2;
  GfxVertex* out = reserve(pts.size(), tris * 3, base);
  for (size_t i = 0; i < pts.size(); ++i)
    put(out[i], xf(pts[i].x, pts[i].y, pts[i].z), static_cast<float>(pts[i].u), static_cast<float>(pts[i].v), col);
  uint32_t* ix = idx_.data() + ni_ - tris * 3;
  for (size_t i = 0; i < tris; ++i) {
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, in the caller's winding.
    ix[i * 3] = base;
    ix[i * 3 + 1] = base + static_cast<uint32_t>(i + 1);
    ix[i * 3 + 2] = base + static_cast<uint32_t>(i + 2);
  }
  // Logged after the vertices are written, so the transformed positions can be read back from out,
  // which is still valid as no reserve or flush has come between.
  if (log_on_) {
    std::vector<glm::vec3> corners(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) corners[i] = glm::vec3(out[i].x, out[i].y, out[i].z);
    log_draw("fan", tex, std::move(corners));
  }
}

}  // namespace eng
