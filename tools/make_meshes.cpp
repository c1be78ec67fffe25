// Writes the game's thirteen part meshes (dinosaur plates, tail spikes, wings and beaks; the held tools,
// hands and arrow) as OBJ text in the subset the mesh loader reads: one group per file, a run of
// positions, a run of normals, a run of texture coordinates and a run of faces, each run closed by a
// comment line.
//
//   make_meshes [data_dir]        (default: the source tree's data directory)
//
// Sizes are in file units; the game loads every mesh at scale 2. The dinosaur parts are drawn in their
// creature's body units, the held items at a scale of 0.2 from the eye, with +y pointing ahead, +z up
// and the right hand at x about 5.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/files.h"

namespace {

struct V3 {
  double x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 unit(V3 a) {
  const double l = std::sqrt(dot(a, a));
  return l > 0 ? a * (1 / l) : V3{0, 0, 1};
}

// Rounds to the precision the files keep, so equal entries are shared.
double q(double v) {
  const double r = std::round(v * 1000) / 1000;
  return r == 0 ? 0 : r;  // no "-0"
}

class Mesh {
 public:
  // A flat convex polygon facing away from `inside` (a point inside the solid it bounds): the corners
  // are put counter-clockwise seen from the front. Texture coordinates spread over the polygon's
  // extent in its own plane.
  void polygon(std::vector<V3> pts, V3 inside) {
    if (pts.size() < 3) return;
    V3 centre{0, 0, 0};
    for (const V3& p : pts) centre = centre + p * (1.0 / static_cast<double>(pts.size()));
    if (dot(cross(pts[1] - pts[0], pts[2] - pts[0]), centre - inside) < 0) std::reverse(pts.begin(), pts.end());
    const V3 n = unit(cross(pts[1] - pts[0], pts[2] - pts[0]));
    // Two axes in the plane for the texture.
    const V3 a = unit(pts[1] - pts[0]);
    const V3 b = cross(n, a);
    double amin = 1e9, amax = -1e9, bmin = 1e9, bmax = -1e9;
    for (const V3& p : pts) {
      amin = std::min(amin, dot(p, a));
      amax = std::max(amax, dot(p, a));
      bmin = std::min(bmin, dot(p, b));
      bmax = std::max(bmax, dot(p, b));
    }
    std::vector<Corner> face;
    const int ni = normal(n);
    for (const V3& p : pts) {
      const double u = amax > amin ? (dot(p, a) - amin) / (amax - amin) : 0;
      const double v = bmax > bmin ? (dot(p, b) - bmin) / (bmax - bmin) : 0;
      face.push_back({position(p), tex(u, v), ni});
    }
    faces_.push_back(face);
  }

  // An axis-aligned box.
  void box(V3 lo, V3 hi) {
    const V3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                     {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const V3 mid = (lo + hi) * 0.5;
    polygon({c[0], c[3], c[2], c[1]}, mid);  // bottom
    polygon({c[4], c[5], c[6], c[7]}, mid);  // top
    polygon({c[0], c[1], c[5], c[4]}, mid);  // -y
    polygon({c[2], c[3], c[7], c[6]}, mid);  // +y
    polygon({c[3], c[0], c[4], c[7]}, mid);  // -x
    polygon({c[1], c[2], c[6], c[5]}, mid);  // +x
  }

  // A prism: a convex outline in the plane across `axis` (0 x, 1 y, 2 z; its two coordinates are
  // (y, z), (x, z) or (x, y)) swept from centre - t/2 to centre + t/2 along the axis.
  void slab(const std::vector<std::array<double, 2>>& outline, int axis, double centre, double t) {
    auto at = [&](const std::array<double, 2>& p, double w) -> V3 {
      switch (axis) {
        case 0: return {w, p[0], p[1]};
        case 1: return {p[0], w, p[1]};
        default: return {p[0], p[1], w};
      }
    };
    const double w0 = centre - t / 2, w1 = centre + t / 2;
    std::array<double, 2> c2{0, 0};
    for (const auto& p : outline) {
      c2[0] += p[0] / static_cast<double>(outline.size());
      c2[1] += p[1] / static_cast<double>(outline.size());
    }
    const V3 mid = at(c2, centre);
    std::vector<V3> front, back;
    for (const auto& p : outline) front.push_back(at(p, w1));
    for (const auto& p : outline) back.push_back(at(p, w0));
    polygon(front, mid);
    polygon(back, mid);
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const auto& p = outline[i];
      const auto& n = outline[(i + 1) % outline.size()];
      polygon({at(p, w0), at(n, w0), at(n, w1), at(p, w1)}, mid);
    }
  }

  // A pyramid from a quad base (corners in order around it) to a tip.
  void pyramid(const std::array<V3, 4>& base, V3 tip) {
    V3 mid = tip * 0.2;
    for (const V3& b : base) mid = mid + b * 0.2;
    polygon({base[0], base[1], base[2], base[3]}, mid);
    for (int i = 0; i < 4; ++i) polygon({base[(i + 1) % 4], base[i], tip}, mid);
  }

  // A solid tapering from one quad cross-section to another: corners in the same order around both.
  void taper(const std::array<V3, 4>& a, const std::array<V3, 4>& b) {
    V3 mid{0, 0, 0};
    for (int i = 0; i < 4; ++i) mid = mid + (a[i] + b[i]) * 0.125;
    polygon({a[3], a[2], a[1], a[0]}, mid);
    polygon({b[0], b[1], b[2], b[3]}, mid);
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      polygon({a[i], a[j], b[j], b[i]}, mid);
    }
  }

  std::string obj(const std::string& title) const {
    std::string s = "# " + title + "\n# Blockvale part mesh, written by tools/make_meshes\no " + title + "\n";
    for (const V3& p : positions_) s += "v " + num(p.x) + " " + num(p.y) + " " + num(p.z) + "\n";
    s += "# " + std::to_string(positions_.size()) + " positions\n";
    for (const V3& n : normals_) s += "vn " + num(n.x) + " " + num(n.y) + " " + num(n.z) + "\n";
    s += "# " + std::to_string(normals_.size()) + " normals\n";
    for (const auto& t : texcoords_) s += "vt " + num(t[0]) + " " + num(t[1]) + "\n";
    s += "# " + std::to_string(texcoords_.size()) + " texture coordinates\n";
    for (const auto& f : faces_) {
      s += "f";
      for (const Corner& c : f)
        s.append(" ").append(std::to_string(c.p)).append("/").append(std::to_string(c.t)).append("/").append(
            std::to_string(c.n));
      s += "\n";
    }
    s += "# " + std::to_string(faces_.size()) + " faces\n";
    return s;
  }

 private:
  struct Corner {
    int p, t, n;
  };
  static std::string num(double v) { return eng::format_real(q(v)); }

  int position(V3 p) { return index(pos_index_, positions_, {q(p.x), q(p.y), q(p.z)}); }
  int normal(V3 n) { return index(nrm_index_, normals_, {q(n.x), q(n.y), q(n.z)}); }
  int tex(double u, double v) {
    const std::array<double, 2> key{q(u), q(v)};
    auto it = tex_index_.find(key);
    if (it != tex_index_.end()) return it->second;
    texcoords_.push_back(key);
    return tex_index_[key] = static_cast<int>(texcoords_.size());
  }
  static int index(std::map<std::tuple<double, double, double>, int>& idx, std::vector<V3>& list, V3 v) {
    const auto key = std::make_tuple(v.x, v.y, v.z);
    auto it = idx.find(key);
    if (it != idx.end()) return it->second;
    list.push_back(v);
    return idx[key] = static_cast<int>(list.size());
  }

  std::vector<V3> positions_, normals_;
  std::vector<std::array<double, 2>> texcoords_;
  std::map<std::tuple<double, double, double>, int> pos_index_, nrm_index_;
  std::map<std::array<double, 2>, int> tex_index_;
  std::vector<std::vector<Corner>> faces_;
};

// A dorsal plate standing in the x-z plane, base centre (x, base) and height h.
void plate(Mesh& m, double x, double base, double half_width, double h, double thickness) {
  m.slab({{x - half_width, base},
          {x + half_width, base},
          {x + half_width * 0.7, base + h * 0.6},
          {x, base + h},
          {x - half_width * 0.7, base + h * 0.6}},
         1, 0, thickness);
}

Mesh stego_horn() {
  Mesh m;  // three plates along the back
  plate(m, -2.4, 2, 1.1, 3.4, 0.3);
  plate(m, 0, 2, 1.3, 4.4, 0.3);
  plate(m, 2.4, 2, 1.1, 3.4, 0.3);
  return m;
}

Mesh stego_horn2() {
  Mesh m;  // one small neck plate
  plate(m, 0, 0.5, 0.7, 2.2, 0.25);
  return m;
}

Mesh stego_tail() {
  Mesh m;  // four spikes near the tail's end, two a side, pointing out and up
  for (double x : {12.5, 15.0}) {
    for (int side : {-1, 1}) {
      const double s = side;
      const double y0 = 2.2 * s;
      const std::array<V3, 4> base = {V3{x - 0.5, y0, 0.8}, V3{x + 0.5, y0, 0.8}, V3{x + 0.5, y0, 1.8},
                                V3{x - 0.5, y0, 1.8}};
      m.pyramid(base, V3{x + 1.2, 7.5 * s, 4.8});
    }
  }
  return m;
}

Mesh ptero_wing() {
  Mesh m;  // one wing reaching out along +y from the body, leading edge toward +x, the tip swept back
  m.slab({{8, 1}, {9, 18}, {4, 34}, {-6, 46}, {-12, 14}, {-10, 1}}, 2, 0, 0.3);
  // The arm along the leading edge.
  m.taper({V3{7.3, 1, -0.4}, V3{8.7, 1, -0.4}, V3{8.7, 1, 0.4}, V3{7.3, 1, 0.4}},
          {V3{8.6, 18, -0.3}, V3{9.4, 18, -0.3}, V3{9.4, 18, 0.3}, V3{8.6, 18, 0.3}});
  return m;
}

// A beak from a base at x = 0 toward -x, ending in a point.
Mesh beak(double length, double half_width, double z0, double z1, double tip_z) {
  Mesh m;
  const std::array<V3, 4> base = {V3{0, -half_width, z0}, V3{0, -half_width, z1}, V3{0, half_width, z1},
                                  V3{0, half_width, z0}};
  m.pyramid(base, V3{-length, 0, tip_z});
  return m;
}

// The tools are held in a right fist around the grip point G.
const V3 kGrip{5, 4.2, 1.1};

void handle(Mesh& m, double z0, double z1, double half) {
  m.box({kGrip.x - half, kGrip.y - half, z0}, {kGrip.x + half, kGrip.y + half, z1});
}

Mesh pickaxe() {
  Mesh m;
  handle(m, -0.6, 6.4, 0.2);
  const double gx = kGrip.x, gy = kGrip.y;
  m.box({gx - 0.32, gy - 0.45, 5.7}, {gx + 0.32, gy + 0.45, 6.7});  // the eye of the head
  // Two picks bending down, toward +y and -y.
  m.taper({V3{gx - 0.3, gy + 0.45, 5.75}, V3{gx + 0.3, gy + 0.45, 5.75}, V3{gx + 0.3, gy + 0.45, 6.65},
           V3{gx - 0.3, gy + 0.45, 6.65}},
          {V3{gx - 0.08, gy + 3.4, 5.3}, V3{gx + 0.08, gy + 3.4, 5.3}, V3{gx + 0.08, gy + 3.4, 5.5},
           V3{gx - 0.08, gy + 3.4, 5.5}});
  m.taper({V3{gx + 0.3, gy - 0.45, 5.75}, V3{gx - 0.3, gy - 0.45, 5.75}, V3{gx - 0.3, gy - 0.45, 6.65},
           V3{gx + 0.3, gy - 0.45, 6.65}},
          {V3{gx + 0.08, gy - 3.4, 5.3}, V3{gx - 0.08, gy - 3.4, 5.3}, V3{gx - 0.08, gy - 3.4, 5.5},
           V3{gx + 0.08, gy - 3.4, 5.5}});
  return m;
}

Mesh axe() {
  Mesh m;
  handle(m, -0.6, 6.6, 0.2);
  const double gy = kGrip.y;
  // The blade, flat in the y-z plane, on the front of the handle.
  m.slab({{gy + 0.2, 4.6}, {gy + 2.0, 3.9}, {gy + 2.5, 5.4}, {gy + 2.1, 7.1}, {gy + 0.2, 6.5}}, 0, kGrip.x, 0.3);
  m.box({kGrip.x - 0.3, gy - 0.6, 5.2}, {kGrip.x + 0.3, gy + 0.2, 6.2});  // the back of the head
  return m;
}

Mesh sword() {
  Mesh m;
  const double gx = kGrip.x, gy = kGrip.y;
  m.box({gx - 0.28, gy - 0.28, -0.8}, {gx + 0.28, gy + 0.28, -0.4});  // pommel
  handle(m, -0.4, 1.9, 0.17);                                         // grip
  m.box({gx - 0.3, gy - 1.1, 1.9}, {gx + 0.3, gy + 1.1, 2.2});        // guard
  m.box({gx - 0.1, gy - 0.4, 2.2}, {gx + 0.1, gy + 0.4, 8.4});        // blade
  m.pyramid({V3{gx - 0.1, gy - 0.4, 8.4}, V3{gx + 0.1, gy - 0.4, 8.4}, V3{gx + 0.1, gy + 0.4, 8.4},
             V3{gx - 0.1, gy + 0.4, 8.4}},
            V3{gx, gy, 9.4});
  return m;
}

Mesh pick_hand() {
  Mesh m;  // the right fist around the grip and its forearm reaching back
  m.box({kGrip.x - 0.9, kGrip.y - 0.9, kGrip.z - 0.9}, {kGrip.x + 0.9, kGrip.y + 0.9, kGrip.z + 0.9});
  m.box({kGrip.x - 0.7, kGrip.y - 6.5, kGrip.z - 0.9}, {kGrip.x + 0.7, kGrip.y - 0.9, kGrip.z + 0.5});
  return m;
}

// The bow and crossbow are drawn 5 behind and 7.4 below the eye (in loaded units, twice these), so the
// stock runs well ahead of the eye and high enough that the whole weapon sits 10 to 32 degrees below
// the view's centre, inside a field of view of 70: the prod across the front, the drawn string back
// to the nut where the arrow lies, the grip under the rear of the stock.
constexpr double kStockBack = 7, kStockFront = 16;
constexpr double kStockLow = 0.85, kStockTop = 1.45;
constexpr double kNut = 11.6;            // where the drawn string holds the arrow's end
constexpr double kProdTip = 4.6;         // the prod's half span
constexpr double kGripY = 8.1;           // the rear fist, round the grip
constexpr double kForeGripY = 12.8;      // the front fist, under the stock

Mesh crossbow() {
  Mesh m;
  m.box({-0.35, kStockBack, kStockLow}, {0.35, kStockFront, kStockTop});  // the stock
  m.box({-0.4, kGripY - 0.5, 0.15}, {0.4, kGripY + 0.5, kStockLow});     // the grip below it
  m.box({-0.25, kNut - 0.35, kStockTop}, {0.25, kNut, kStockTop + 0.2});   // the nut holding the string
  for (int side : {-1, 1}) {
    const double s = side;
    // A limb of the prod, from the stock's front out to its tip, swept back a little.
    m.taper({V3{0.35 * s, 14.8, 1.0}, V3{0.35 * s, 15.6, 1.0}, V3{0.35 * s, 15.6, 1.35}, V3{0.35 * s, 14.8, 1.35}},
            {V3{kProdTip * s, 14.0, 1.12}, V3{kProdTip * s, 14.35, 1.12}, V3{kProdTip * s, 14.35, 1.24},
             V3{kProdTip * s, 14.0, 1.24}});
    // The string from the tip back to the nut.
    m.taper({V3{(kProdTip - 0.1) * s, 14.12, 1.15}, V3{(kProdTip - 0.1) * s, 14.2, 1.15},
             V3{(kProdTip - 0.1) * s, 14.2, 1.22}, V3{(kProdTip - 0.1) * s, 14.12, 1.22}},
            {V3{0.2 * s, kNut - 0.08, 1.5}, V3{0.2 * s, kNut, 1.5}, V3{0.2 * s, kNut, 1.57},
             V3{0.2 * s, kNut - 0.08, 1.57}});
  }
  return m;
}

Mesh hands() {
  Mesh m;  // the right fist round the grip, the left under the stock, their forearms reaching back
  const V3 shift{2.5, 3.5, 0};  // the hands are drawn 2.5 to the side and 3.5 behind the bow's origin
  const struct {
    V3 fist;
    double half;   // the fist's half size
    double arm_x;  // the forearm's side of the fist: the right one from the right, the left from the left
  } kFists[] = {{{0.35, kGripY, 0.35}, 0.6, 1.1}, {{-0.1, kForeGripY, 0.4}, 0.7, -1.3}};
  for (const auto& h : kFists) {
    const V3 f = h.fist + shift;
    m.box({f.x - h.half, f.y - h.half, f.z - h.half}, {f.x + h.half, f.y + h.half, f.z + h.half});
    m.box({f.x + h.arm_x - 0.5, f.y - 6, f.z - 0.6}, {f.x + h.arm_x + 0.5, f.y - h.half, f.z + 0.3});
  }
  return m;
}

Mesh arrow() {
  Mesh m;  // lying on the stock from the nut, pointing ahead
  const double z0 = kStockTop + 0.02, z1 = z0 + 0.14, mid = (z0 + z1) / 2;
  m.box({-0.07, kNut, z0}, {0.07, kStockFront + 0.4, z1});
  m.pyramid({V3{-0.2, kStockFront + 0.4, mid - 0.14}, V3{0.2, kStockFront + 0.4, mid - 0.14},
             V3{0.2, kStockFront + 0.4, mid + 0.14}, V3{-0.2, kStockFront + 0.4, mid + 0.14}},
            V3{0, kStockFront + 1.3, mid});
  m.slab({{kNut + 0.1, z1}, {kNut + 1.3, z1}, {kNut + 0.9, z1 + 0.34}, {kNut + 0.1, z1 + 0.34}}, 0, 0, 0.04);  // fletching
  return m;
}

struct Output {
  const char* file;
  Mesh (*make)();
};

const Output kOutputs[] = {
    {"StegoHorn.obj", stego_horn},
    {"StegoHorn2.obj", stego_horn2},
    {"StegoTail.obj", stego_tail},
    {"PteroWing.obj", ptero_wing},
    {"PteroBeak.obj", [] { return beak(3.6, 0.9, 0, 1.1, 0.25); }},
    {"PteroBeak2.obj", [] { return beak(3.2, 0.8, -0.6, 0, -0.2); }},
    {"pickaxeN.obj", pickaxe},
    {"axeN.obj", axe},
    {"swordN2.obj", sword},
    {"crossbowN.obj", crossbow},
    {"hands.obj", hands},
    {"pAxeHand.obj", pick_hand},
    {"arrowN.obj", arrow},
};

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : BLOCKVALE_SOURCE_DATA_DIR;
  eng::set_save_root(dir);
  int failures = 0;
  for (const Output& o : kOutputs) {
    std::string name = o.file;
    const std::string title = name.substr(0, name.size() - 4);
    if (!eng::write_file_atomic(eng::Root::Save, name, o.make().obj(title))) {
      std::fprintf(stderr, "make_meshes: could not write %s\n", name.c_str());
      ++failures;
    }
  }
  std::printf("make_meshes: %d meshes written to %s\n", static_cast<int>(std::size(kOutputs)) - failures,
              dir.c_str());
  return failures == 0 ? 0 : 1;
}
