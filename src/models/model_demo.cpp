/*
 * Draws the registered model rows on a checker floor in a room of their own and writes the models'
 * names over the picture. One controller object does both passes: draw sets the camera and the
 * drawing state, empties the label list and runs the rows, which add labels as they draw, and
 * draw_gui then projects those labels onto the screen. The projection and the viewer handed to the
 * rows both come from pose(), so the models turn to the point the picture is seen from.
 */
#include "models/model_demo.h"

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/image.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "kinds.h"
#include "models/model_demo_rows.h"
#include "player/camera_override.h"
#include "world/block_store.h"

namespace {

constexpr int kRoomKind = 9130;  // a viewer of our own, outside the game's kind table
constexpr int kSprFloor = 9130;  // its floor's picture
constexpr double kCell = kCellSize;  // a block's edge
constexpr double kRowLift = 12;  // a standing creature's z above the floor it stands on
constexpr double kFloorHalf = 1600;
constexpr eng::Colour kSky = 0x8CB8E0;

CameraPose pose() {
  if (const auto& p = camera_override()) return *p;
  return {300, -170, 30, 270, 8};
}

eng::Image floor_picture() {
  return eng::checker_image(32, 32, 16, eng::rgba(196, 204, 188), eng::rgba(150, 162, 146));
}

class ModelDemo : public GameObject {
 public:
  void draw() override {
    eng::Gfx& g = eng::gfx();
    const CameraPose p = pose();
    const double ez = p.z + model::kEyeLift;
    // A unit direction with y negated, since yaw turns from +x toward -y. The default yaw 270 and
    // pitch 8 give about (0, 0.99, -0.14): along the rows and slightly down.
    const double dx = eng::dcos(p.yaw) * eng::dcos(p.pitch), dy = -eng::dsin(p.yaw) * eng::dcos(p.pitch);
    const double dz = -eng::dsin(p.pitch);
    g.set_clear_colour(kSky);
    g.set_3d_mode(true);
    g.set_projection(p.x, p.y, ez, p.x + dx, p.y + dy, ez + dz, 0, 0, 1, 70,
                     double(g.gui_width()) / std::max(1, g.gui_height()), 0.2, 100000);
    g.set_depth_test(true);
    g.set_fog_enabled(false);
    g.set_colour(eng::kWhite);
    g.set_alpha(1);
    g.set_culling(false);
    g.transform_identity();
    const eng::Tex floor = eng::Tex::sprite(kSprFloor);
    const double z0 = kModelDemoFloorZ;
    // The floor is 3200 wide and repeats its picture 1600 / 16 = 100 times, so one repeat covers
    // 32 units, two checks of 16.
    g.draw_floor(-kFloorHalf, -kFloorHalf, z0, kFloorHalf, kFloorHalf, z0, floor, kFloorHalf / kCell,
                 kFloorHalf / kCell);

    // The creatures' state of the world pass.
    g.set_alpha_test(true, model::kAlphaCut);
    // Must come before the rows run, or each frame's labels would pile up on those of the frames
    // before.
    model_demo_labels().clear();
    const model::Onlooker viewer = model_demo_viewer();
    double y0 = 0;
    for (const ModelDemoRow& row : model_demo_rows()) {
      // Half a repeat each way puts a single check on each face of the cube.
      g.draw_cuboid(-2 * kCell, y0 - kCell / 2, z0, -kCell, y0 + kCell / 2, z0 + kCell, floor, 0.5, 0.5);
      g.set_culling(false);  // a row's own bracket turns culling back on as it ends
      if (row.draw) row.draw(0, y0, z0 + kRowLift, frame_, viewer);
      // The next cube is given in world coordinates, so no transform of this row may reach it.
      g.transform_identity();
      y0 += row.depth;
    }
    g.set_alpha_test(false);
    g.set_culling(true);
    ++frame_;
  }

  void draw_gui() override {
    eng::Gfx& g = eng::gfx();
    const double W = g.gui_width(), H = g.gui_height();
    g.set_halign(eng::HAlign::Centre);
    g.set_valign(eng::VAlign::Top);
    for (const ModelDemoLabel& l : model_demo_labels()) {
      const glm::dvec3 n = g.world_to_ndc({l.x, l.y, l.z});
      // Written as a negated range so that a depth that is not a number is skipped too.
      if (!(n.z > -1 && n.z < 1)) continue;  // behind the eye or past the far plane
      // From -1..1 to GUI units; y flips because it grows upward in NDC and downward on the
      // screen, so n.y = 1 lands on 0.
      const double sx = (n.x + 1) / 2 * W, sy = (1 - n.y) / 2 * H;
      g.draw_text_colour(sx + 1, sy + 1, l.text, 0.6, 0.6, eng::kBlack, eng::kBlack, eng::kBlack, eng::kBlack, 1);
      g.draw_text_colour(sx, sy, l.text, 0.6, 0.6, eng::kWhite, eng::kWhite, eng::kWhite, eng::kWhite, 1);
    }
    g.set_halign(eng::HAlign::Left);
  }

 private:
  int frame_ = 0;
};

}  // namespace

model::Onlooker model_demo_viewer() {
  const CameraPose p = pose();
  model::Onlooker o;
  // This is the player's z, not the eye's: the models' shared steps add kEyeLift themselves, as
  // draw does for the camera.
  o.x = p.x, o.y = p.y, o.z = p.z;
  return o;
}

void register_model_demo_room() {
  if (!eng::sprite_exists(kSprFloor))
    eng::register_sprite_generator(kSprFloor, "model_demo_floor", [] { return eng::SpriteDef{{floor_picture()}, 0, 0}; });
  if (!eng::kind_exists(kRoomKind)) eng::register_kind<ModelDemo>(kRoomKind, "model_demo_viewer");
  eng::register_room("model_demo", {{kRoomKind, 0, 0}});
}
