// The animals' two rows of the model room: every member at rest with the viewer far, and every member
// walking, wagging and biting with the viewer near enough to be looked at (each model sees the room's
// viewer drawn in along the line toward it, to 0.7 of its toast radius), a young and a loving adult of
// each farm kind, and the wolf flashing red.
#include <cmath>

#include "models/animal_models.h"
#include "models/model_demo_rows.h"

namespace {

constexpr double kFacing = 0;        // every animal faces +x
constexpr double kFlashEvery = 40;   // frames between the wolf's hits
constexpr double kNearShare = 0.7;   // the live row's viewer, as a share of the toast radius

// Room along +x the member takes.
double width(const AnimalMember& a) {
  const double drawn = a.kind == o_elephant ? 2 * a.scale : a.scale;
  return 34 + 46 * drawn;
}

struct Animal : GameObject {};

void draw_one(const AnimalMember& a, double x, double y, double z, ModelFields& m, int red,
              const model::Onlooker& viewer) {
  Animal self;
  self.x = x, self.y = y, self.z = z;
  model::Bracket bracket(&red);
  a.draw(self, m, a.skins[0], viewer);
}

void rest_row(double x0, double y0, double z0, int, const model::Onlooker&) {
  model::Onlooker far;
  far.z = 1e9;
  double x = x0;
  for (const AnimalMember& a : animal_members()) {
    x += width(a) / 2;
    ModelFields m;
    m.direction = kFacing, m.scale = a.scale;
    draw_one(a, x, y0, z0, m, 0, far);
    model_demo_label(x, y0, z0 - 16, a.model_name);
    x += width(a) / 2;
  }
}

// The room's viewer drawn in toward the model's toast point (x, y, pz + 7) to 0.7 of the radius.
model::Onlooker drawn_in(const AnimalMember& a, double x, double y, double z, double s, const model::Onlooker& v) {
  if (!a.toast) return v;
  const double tz = animal_base(a, z, s) + 7;
  const double ex = v.x - x, ey = v.y - y, ez = v.z + 12 - tz;
  const double len = std::hypot(ex, ey, ez);
  if (!(len > 0)) return v;
  const double k = kNearShare * a.radius / len;
  model::Onlooker near = v;
  near.x = x + ex * k, near.y = y + ey * k, near.z = tz + ez * k - 12;
  return near;
}

void live_row(double x0, double y0, double z0, int frame, const model::Onlooker& viewer) {
  const double f = frame;
  double x = x0;
  for (const AnimalMember& a : animal_members()) {
    x += width(a) / 2;
    ModelFields m;
    m.direction = kFacing, m.scale = a.scale;
    m.lrot = 30 * std::cos(10 * f * M_PI / 180);
    m.tailXX = 8 * f;
    m.tailX = 35 * std::cos(m.tailXX * M_PI / 180);
    m.headX = 40 * std::cos(25 * f * M_PI / 180);
    m.love = a.heart > 0 ? 3 : 0;
    const int phase = frame % int(kFlashEvery);
    const int red = a.kind == o_wolf && phase < 8 ? 8 - phase : 0;
    draw_one(a, x, y0, z0, m, red, drawn_in(a, x, y0, z0, m.scale, viewer));
    model_demo_label(x, y0, z0 - 16, a.model_name);
    if (a.young > 0) {  // its young beside it, toward the back
      ModelFields young = m;
      young.scale = a.young, young.love = 0;
      draw_one(a, x, y0 + 40, z0, young, 0, drawn_in(a, x, y0 + 40, z0, young.scale, viewer));
    }
    x += width(a) / 2;
  }
}

}  // namespace

void register_animal_demo_rows() {
  add_model_demo_row({"animals at rest", rest_row, 110});
  add_model_demo_row({"animals walking", live_row, 130});
}
