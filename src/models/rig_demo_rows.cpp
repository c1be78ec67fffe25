// The model room's rows of the rigs: every dinosaur skin walking, the pterodactyl lowered into its
// row, and the dragons flying, folded and chained (the dragon of Hell at its double beat).
#include <vector>

#include "engine/gfx_renderer.h"
#include "engine/mathx.h"
#include "global.h"
#include "models/creature_skins.h"
#include "models/model_demo_rows.h"
#include "models/part_models.h"
#include "models/rig_models.h"

namespace {

constexpr double kLengthPerScale = 80;  // room along +x a body takes, per unit of its scale
constexpr double kLabelDrop = 16;       // the name under the model

struct Shown {
  RigModel model;
  int skin;
  double scale;
  const char* label;
  int flight = 0;
  int chained = 0;
  double lift = 0;  // the pterodactyl's zzz above the row
  double beat = 0;  // added to bmov before the rig, as the dragon of Hell does
  double zflight = 0;
};

struct Body {
  GameObject self;
  ModelFields m;
  RigFields r;
};

// The room has no player to load the part meshes: the rows load them when first drawn.
void ensure_part_models() {
  if (!eng::gfx().model_exists(global.mPteroWing)) load_part_models();
}

// Draws `shown` along +x from the row's origin (dy further back), each body facing +x and walking
// with the room's frames; the bodies keep their fields from frame to frame.
void draw_row(std::vector<Body>& bodies, const std::vector<Shown>& shown, double x0, double y0, double z0, int frame,
              const model::Onlooker& viewer) {
  ensure_part_models();
  if (bodies.size() != shown.size()) {
    bodies = std::vector<Body>(shown.size());
    for (size_t k = 0; k < shown.size(); ++k) {
      bodies[k].m.scale = shown[k].scale;
      bodies[k].r.flight = shown[k].flight;
      bodies[k].r.bset2m = shown[k].chained;
      bodies[k].r.name = shown[k].label;
      bodies[k].r.zflight = shown[k].zflight;
    }
  }
  double x = x0;
  for (size_t k = 0; k < shown.size(); ++k) {
    Body& b = bodies[k];
    const double half = kLengthPerScale * shown[k].scale / 2;
    x += half;
    b.self.x = x, b.self.y = y0, b.self.z = z0;
    b.m.lrot = shown[k].model == anDragon ? 0 : 15 * eng::dcos(frame * 7.0);
    b.r.zzz = z0 + shown[k].lift;
    b.r.bmov += shown[k].beat;
    shown[k].model(b.self, b.m, b.r, shown[k].skin, viewer);
    model_demo_label(x, y0, z0 - kLabelDrop, shown[k].label);
    x += half;
  }
}

void biped_row(double x0, double y0, double z0, int frame, const model::Onlooker& viewer) {
  static std::vector<Body> bodies;
  static const std::vector<Shown> shown = {{anTRex, kSkinBiped, 2.8, "anTRex 177"},
                                           {anTRex, kSkinBipedDark, 2.8, "anTRex 178"},
                                           {anVelociraptor, kSkinBiped, 3, "anVelociraptor"},
                                           {anPterodactyl, kSkinPterodactyl, 2, "anPterodactyl", 0, 0, 45}};
  draw_row(bodies, shown, x0, y0, z0, frame, viewer);
}

void quad_row(double x0, double y0, double z0, int frame, const model::Onlooker& viewer) {
  static std::vector<Body> bodies;
  static const std::vector<Shown> shown = [] {
    std::vector<Shown> v;
    for (int k = 0; k < kSkinTriceratopsCount; ++k)
      v.push_back({anTriceratops, kSkinTriceratopsFirst + k, 2, "anTriceratops"});
    for (int k = 0; k < kSkinStegosaurusCount; ++k)
      v.push_back({anStegosaurus, kSkinStegosaurusFirst + k, 2, "anStegosaurus"});
    return v;
  }();
  draw_row(bodies, shown, x0, y0, z0, frame, viewer);
}

// The dragons' wings reach 60 s to either side: the row stands them in the middle of its depth.
constexpr double kDragonRowDepth = 500;

void dragon_row(double x0, double y0, double z0, int frame, const model::Onlooker& viewer) {
  static std::vector<Body> bodies;
  static const std::vector<Shown> shown = {
      {anDragon, kSkinBiped, 3, "Dragon Voyager flying", 1, 0, 0, 0, 40},
      {anDragon, kSkinDragonFirst, 4, "Dragon Froster folded", 0, 0, 0, 0, 30},
      {anDragon, kSkinDragonFirst + 1, 2.5, "Dragon Prophet chained", 0, 1, 0, 0, 20},
      {anDragon, kSkinDragonFirst + 2, 4, "Dragon Hell", 1, 0, 0, 5, 0}};
  draw_row(bodies, shown, x0, y0 + kDragonRowDepth / 2, z0, frame, viewer);
}

}  // namespace

void register_rig_model_rows() {
  add_model_demo_row({"Biped dinosaurs and the pterodactyl", biped_row, 140});
  add_model_demo_row({"Triceratops and stegosaurus skins", quad_row, 120});
  add_model_demo_row({"Dragons flying, folded and chained", dragon_row, kDragonRowDepth});
}
