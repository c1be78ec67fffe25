// The model room's rows of the rigs: every dinosaur skin walking, the pterodactyl lowered into its
// row, and the dragons flying, folded and chained. Each body keeps its fields from frame to frame,
// as a creature does.
#include <vector>

#include "engine/mathx.h"
#include "models/creature_skins.h"
#include "models/model_demo_rows.h"
#include "models/rig_models.h"

namespace {

using RigModel = void (*)(const GameObject&, ModelFields&, RigFields&, int, const model::Onlooker&);

struct Shown {
  RigModel model;
  int skin;
  double scale;
  double gap;      // along +x before this body
  int flight = 0;
  int chained = 0;
  double lift = 0;  // the pterodactyl's zzz above the row
};

struct Body {
  GameObject self;
  ModelFields m;
  RigFields r;
};

// Draws `shown` from the row's origin, each body facing -y (toward the room's front), walking with
// the room's frames.
void draw_row(std::vector<Body>& bodies, const std::vector<Shown>& shown, double x0, double y0, double z0, int frame,
              const model::Onlooker& viewer) {
  if (bodies.size() != shown.size()) {
    bodies = std::vector<Body>(shown.size());
    for (size_t k = 0; k < shown.size(); ++k) {
      bodies[k].m.scale = shown[k].scale;
      bodies[k].r.flight = shown[k].flight;
      bodies[k].r.bset2m = shown[k].chained;
      bodies[k].r.name = "Dragon";
    }
  }
  double x = x0;
  for (size_t k = 0; k < shown.size(); ++k) {
    Body& b = bodies[k];
    x += shown[k].gap;
    b.self.x = x, b.self.y = y0, b.self.z = z0;
    b.m.direction = 90;
    b.m.lrot = shown[k].model == anDragon ? 0 : 15 * eng::dcos(frame * 7.0);
    b.r.zzz = z0 + shown[k].lift;
    shown[k].model(b.self, b.m, b.r, shown[k].skin, viewer);
  }
}

void biped_row(double x0, double y0, double z0, int frame, const model::Onlooker& viewer) {
  static std::vector<Body> bodies;
  static const std::vector<Shown> shown = {
      {anTRex, kSkinBiped, 2.8, 60}, {anTRex, kSkinBipedDark, 2.8, 120}, {anVelociraptor, kSkinBiped, 3, 120},
      {anPterodactyl, kSkinPterodactyl, 2, 140, 0, 0, 45}};
  draw_row(bodies, shown, x0, y0, z0, frame, viewer);
}

void quad_row(double x0, double y0, double z0, int frame, const model::Onlooker& viewer) {
  static std::vector<Body> bodies;
  std::vector<Shown> shown;
  for (int k = 0; k < kSkinTriceratopsCount; ++k) shown.push_back({anTriceratops, kSkinTriceratopsFirst + k, 2, 70});
  for (int k = 0; k < kSkinStegosaurusCount; ++k) shown.push_back({anStegosaurus, kSkinStegosaurusFirst + k, 2, 70});
  draw_row(bodies, shown, x0, y0, z0, frame, viewer);
}

void dragon_row(double x0, double y0, double z0, int frame, const model::Onlooker& viewer) {
  static std::vector<Body> bodies;
  static const std::vector<Shown> shown = {
      {anDragon, kSkinBiped, 3, 60, 1},              // the Voyager flying
      {anDragon, kSkinDragonFirst, 4, 200, 0},       // the Froster folded
      {anDragon, kSkinDragonFirst + 1, 2.5, 200, 0, 1},  // the Prophet chained
      {anDragon, kSkinDragonFirst + 2, 4, 200, 1}};  // the dragon of Hell
  draw_row(bodies, shown, x0, y0, z0, frame, viewer);
}

}  // namespace

void register_rig_model_rows() {
  add_model_demo_row({"Biped dinosaurs and the pterodactyl", biped_row, 140});
  add_model_demo_row({"Triceratops and stegosaurus skins", quad_row, 120});
  add_model_demo_row({"Dragons flying, folded and chained", dragon_row, 260});
}
