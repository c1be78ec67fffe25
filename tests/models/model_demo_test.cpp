// The model room: a floor, a cube at the start of every row, each row drawn under the creatures'
// state with the room's still viewer at the camera pose, and every model's name written under it.
#include "models/model_demo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "global.h"
#include "headless_game.h"
#include "models/animal_models.h"
#include "models/creature_skins.h"
#include "models/model_demo_rows.h"
#include "models/rig_models.h"
#include "player/camera_override.h"

namespace {

class ModelRoom : public test_game::HeadlessGame {
 protected:
  ModelRoom() : HeadlessGame(3) {}
  void SetUp() override {
    test_game::HeadlessGame::SetUp();
    register_animal_demo_rows();
    register_model_demo_room();
    ASSERT_TRUE(eng::room_goto("model_demo"));
    eng::end_frame();
    eng::gfx().set_log_enabled(true);
  }
  void TearDown() override {
    camera_override().reset();
    test_game::HeadlessGame::TearDown();
  }
  std::vector<eng::DrawRecord> frame() {
    eng::Gfx& g = eng::gfx();
    g.clear_log();
    g.frame_begin();
    g.begin_3d();
    eng::draw_pass();
    g.begin_gui();
    eng::gui_pass();
    g.frame_end();
    return g.draw_log();
  }
};

TEST_F(ModelRoom, EveryRowOnTheFloorAndEveryModelNamed) {
  camera_override() = CameraPose{300, -170, 30, 270, 8};
  const auto log = frame();
  const size_t rows = model_demo_rows().size();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const eng::DrawRecord& r) { return r.prim == "floor"; }));
  size_t cubes = 0, wolves = 0, names = 0;
  for (const eng::DrawRecord& r : log) {
    if (r.prim == "cuboid" && r.corners[0].z == float(kModelDemoFloorZ) && r.corners[7].z == float(kModelDemoFloorZ) + 16)
      ++cubes;  // a block's cube on the floor
    wolves += r.tex == model::skin(kSkinWolf, 0);
    if (r.prim == "text" && r.text == "anWolf" && r.colour == eng::kWhite) {
      ++names;
      EXPECT_GT(r.corners[0].y, 360);  // under the horizon, on the floor
    }
  }
  EXPECT_EQ(cubes, rows);
  EXPECT_EQ(wolves, 2u);  // one face in each row
  EXPECT_EQ(names, 2u);
  const model::Onlooker v = model_demo_viewer();
  EXPECT_EQ(v.x, 300);
  EXPECT_EQ(v.z, 30);
  EXPECT_EQ(v.toast, nullptr);
  EXPECT_FALSE(eng::gfx().state().alpha_test);
  EXPECT_TRUE(eng::gfx().state().cull);
}

// A row after the animals' (whose brackets end with culling on) still starts with it off, as the
// walls and floors of the rigs need.
TEST_F(ModelRoom, EveryRowStartsWithCullingOff) {
  static std::vector<bool> culled;
  culled.clear();
  add_model_demo_row({"culling probe", [](double, double, double, int, const model::Onlooker&) {
                        culled.push_back(eng::gfx().state().cull);
                        eng::gfx().set_culling(true);
                      }});
  frame();
  frame();
  EXPECT_EQ(culled, (std::vector<bool>{false, false}));
}

// The room has no player to load the part meshes: the rig rows load them, and the pterodactyl's two
// wings and the stegosaurus's plates are drawn.
TEST_F(ModelRoom, RigRowsDrawThePartMeshes) {
  register_rig_model_rows();
  if (eng::gfx().model_exists(global.mPteroWing)) eng::gfx().model_destroy(global.mPteroWing);
  const auto log = frame();
  const auto drawn = [&](int mesh) {
    return std::count_if(log.begin(), log.end(),
                         [&](const eng::DrawRecord& r) { return r.prim == "model" && r.model == mesh; });
  };
  EXPECT_EQ(drawn(global.mPteroWing), 2);
  EXPECT_GT(drawn(global.mStegoHorn), 0);
}

}  // namespace
