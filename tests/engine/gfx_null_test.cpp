// The renderer front end on the null back end: state, transforms, batching, models and the draw log.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/assets.h"
#include "engine/gfx_backend.h"
#include "engine/gfx_renderer.h"
#include "tile_atlas.h"

using namespace eng;

namespace {

// Tests share the renderer that gfx() returns, so state left by one would reach the next. SetUp
// therefore empties the assets, installs a fresh null back end with a 1280 x 720 frame and resets
// the render state, in that order, before each test body runs.
class GfxNull : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_clear();
    gfx_use_null(1280, 720);
    gfx().reset_state();
  }
  // Compares component by component within 1e-4, which leaves room for the rounding of float
  // rotations. The failures are non-fatal, so one call can report x, y and z together, each tagged
  // with `what`.
  static void expect_vec(glm::vec3 got, glm::vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
  }
  // Runs `draw` in a 3D draw pass and returns the frame's log.
  static std::vector<DrawRecord> in_3d(const std::function<void()>& draw) {
    Gfx& g = gfx();
    g.set_3d_mode(true);
    g.frame_begin();
    g.begin_3d();
    // The eye sits at the origin looking along +x with +z up: a 60 degree field of view, near
    // plane 1, far plane 1000. Draws placed at positive x are in front of it.
    g.set_projection(0, 0, 0, 1, 0, 0, 0, 0, 1, 60, 16.0 / 9, 1, 1000);
    draw();
    g.begin_gui();
    // The log is copied, so callers can go on checking it after the frame has ended. Colour, blend
    // or transform changes made by `draw` are not undone here; a test that cares resets them
    // itself.
    std::vector<DrawRecord> log = g.draw_log();
    g.frame_end();
    return log;
  }
};

// One row of the transform table: `ops` is applied to a fresh identity transform, which must then
// carry the point `in` to `out`.
struct XfCase {
  const char* name;
  std::function<void(Gfx&)> ops;
  glm::vec3 in, out;
};

TEST_F(GfxNull, TransformOperationsActAfterThoseAlreadyThere) {
  // The two-step rows pin the order of composition. "scale then move" takes (1,1,1) to (2,3,4) and
  // then to (12,3,4); composed the other way round, x would come out as 22. "move then turn" takes
  // the origin to (1,0,0) and then to (0,-1,0).
  const XfCase cases[] = {
      {"Rz(90) turns +x to -y", [](Gfx& g) { g.transform_add_rotation_z(90); }, {1, 0, 0}, {0, -1, 0}},
      {"Rz(90) turns +y to +x", [](Gfx& g) { g.transform_add_rotation_z(90); }, {0, 1, 0}, {1, 0, 0}},
      {"Rx(90) turns +y to -z", [](Gfx& g) { g.transform_add_rotation_x(90); }, {0, 1, 0}, {0, 0, -1}},
      {"Ry(90) turns +x to +z", [](Gfx& g) { g.transform_add_rotation_y(90); }, {1, 0, 0}, {0, 0, 1}},
      {"scale then move", [](Gfx& g) { g.transform_set_scaling(2, 3, 4); g.transform_add_translation(10, 0, 0); },
       {1, 1, 1}, {12, 3, 4}},
      {"move then turn", [](Gfx& g) { g.transform_add_translation(1, 0, 0); g.transform_add_rotation_z(90); },
       {0, 0, 0}, {0, -1, 0}},
      {"set scaling replaces", [](Gfx& g) { g.transform_add_translation(5, 5, 5); g.transform_set_scaling(-1, 1, 1); },
       {1, 2, 3}, {-1, 2, 3}},
      {"add scaling after a move", [](Gfx& g) { g.transform_add_translation(1, 0, 0); g.transform_add_scaling(2, 2, 2); },
       {0, 0, 0}, {2, 0, 0}},
  };
  Gfx& g = gfx();
  for (const XfCase& c : cases) {
    // Without this reset each row would build on the transform of the row before it.
    g.transform_identity();
    c.ops(g);
    expect_vec(glm::vec3(g.transform() * glm::vec4(c.in, 1)), c.out, c.name);
  }
  // Primitives are logged with their transformed corners.
  auto log = in_3d([&] {
    // The wall's first corner (1,0,0) turns to (0,-1,0) and moves to (100,-1,0). The opposite
    // corner (2,0,5) turns to (0,-2,5) and moves to (100,-2,5).
    g.transform_identity();
    g.transform_add_rotation_z(90);
    g.transform_add_translation(100, 0, 0);
    g.draw_wall(1, 0, 0, 2, 0, 5, Tex::none());
    g.transform_identity();
  });
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].prim, "wall");
  EXPECT_TRUE(log[0].in_3d);
  expect_vec(log[0].corners[0], {100, -1, 0}, "wall corner 1");
  expect_vec(log[0].corners[2], {100, -2, 5}, "wall corner 3");
}

TEST_F(GfxNull, ProjectionMatchesThePickingFormula) {
  Gfx& g = gfx();
  const double fov = 70, aspect = 1280.0 / 720;
  const glm::dvec3 eyes[] = {{0, 0, 0}, {100, -50, 30}, {-7, 3, 200}};
  const glm::dvec3 targets[] = {{1, 0, 0}, {60, 20, 10}, {-7, 40, 150}};
  for (int k = 0; k < 3; ++k) {
    glm::dvec3 e = eyes[k], t = targets[k], up(0, 0, 1);
    g.set_projection(e.x, e.y, e.z, t.x, t.y, t.z, 0, 0, 1, fov, aspect, 0.2, 100000);
    // Rebuilds the camera axes independently of the renderer: f is forward, u is the up vector
    // with its part along f removed, and r is u x f. With f = +x and u = +z this gives r = +y, the
    // screen's right, so swapping the operands would mirror the picture.
    glm::dvec3 f = glm::normalize(t - e), u = glm::normalize(up - glm::dot(up, f) * f), r = glm::cross(u, f);
    for (int i = 0; i < 5; ++i) {
      // Sample points run along a slanted line through the neighbourhood of the target, so most
      // are off the view axis. Some lie behind the eye: in the first case i = 0 gives (-10,-5,-4),
      // with a depth of -10. The formula still holds there because it divides by the signed depth.
      glm::dvec3 p = t + glm::dvec3(7.0 * i - 11, 3.0 * i - 5, 2.0 * i - 4);
      glm::dvec3 q = p - e;
      // The field of view is the vertical one, in degrees. Its half-angle tangent scales y
      // directly, while x is also divided by the aspect ratio.
      double depth = glm::dot(q, f), tn = std::tan(fov / 2 * std::numbers::pi / 180);
      glm::dvec3 ndc = g.world_to_ndc(p);
      EXPECT_NEAR(ndc.x, glm::dot(q, r) / (depth * aspect * tn), 1e-4);
      EXPECT_NEAR(ndc.y, glm::dot(q, u) / (depth * tn), 1e-4);
    }
  }
  // Looking along +x with +z up, +y is the right of the screen.
  g.set_projection(0, 0, 0, 1, 0, 0, 0, 0, 1, 60, 1, 1, 1000);
  EXPECT_GT(g.world_to_ndc({10, 1, 0}).x, 0);
  EXPECT_GT(g.world_to_ndc({10, 0, 1}).y, 0);
}

TEST_F(GfxNull, GuiPassTurnsThe3dStateOffAndTheNextDrawPassGetsItBack) {
  Gfx& g = gfx();
  // Switching 3D mode on is enough to enable culling and the depth test; neither is set separately
  // here.
  g.set_3d_mode(true);
  EXPECT_TRUE(g.state().cull);
  EXPECT_TRUE(g.state().depth);
  g.set_fog(true, 0x112233, -50, 200);
  g.set_alpha_test(true, 210);
  g.set_blend(Blend::Additive);
  g.set_colour(0x808080);
  g.set_alpha(0.3);
  g.transform_add_translation(1, 2, 3);
  g.frame_begin();
  g.begin_3d();
  g.begin_gui();
  // `s` is a reference to the renderer's live state, not a snapshot. The checks after the second
  // begin_3d() read through the same reference and rely on it showing the restored values.
  const RenderState& s = g.state();
  EXPECT_FALSE(s.cull || s.depth || s.fog || s.alpha_test);
  EXPECT_EQ(g.transform(), glm::mat4(1.0f));
  EXPECT_EQ(s.blend, Blend::Additive);  // colour, alpha and blend persist into the GUI pass
  EXPECT_EQ(s.colour, 0x808080u);
  EXPECT_DOUBLE_EQ(s.alpha, 0.3);
  g.frame_end();
  g.frame_begin();
  g.begin_3d();
  EXPECT_TRUE(s.cull && s.depth && s.fog && s.alpha_test);
  EXPECT_EQ(s.alpha_ref, 210);
  EXPECT_EQ(s.fog_start, -50);
  // The translation set before the first frame comes back with the other 3D state, although the
  // GUI pass in between ran with an identity transform.
  EXPECT_NE(g.transform(), glm::mat4(1.0f));
  g.frame_end();
}

// Alpha is held to 0..1 and the alpha-test reference to 0..255. Values out of range are pulled to
// the nearer end rather than rejected, so 300 becomes 255 and -3 becomes 0.
TEST_F(GfxNull, AlphaAndReferenceAreClamped) {
  Gfx& g = gfx();
  const std::pair<double, double> alphas[] = {{-0.5, 0}, {0, 0}, {0.25, 0.25}, {1, 1}, {1.5, 1}};
  for (auto [in, out] : alphas) {
    g.set_alpha(in);
    EXPECT_DOUBLE_EQ(g.state().alpha, out) << in;
  }
  g.set_alpha_test(true, 300);
  EXPECT_EQ(g.state().alpha_ref, 255);
  g.set_alpha_test(true, -3);
  EXPECT_EQ(g.state().alpha_ref, 0);
}

TEST_F(GfxNull, BatchesSplitOnTextureAndStateChangesOnly) {
  sprite_add(1, "a", {Image(4, 4, rgba(255, 0, 0))});
  sprite_add(2, "b", {Image(4, 4, rgba(0, 255, 0))});
  Gfx& g = gfx();
  // Runs `each` 50 times in a single 3D pass and returns that frame's draw-call count. The count
  // is read after the frame has ended, so the statistics must survive frame_end().
  auto calls = [&](const std::function<void(int)>& each) {
    in_3d([&] {
      for (int i = 0; i < 50; ++i) each(i);
    });
    return g.stats().draw_calls;
  };
  EXPECT_EQ(calls([&](int) { g.draw_cuboid(0, 0, 0, 1, 1, 1, Tex::sprite(1)); }), 1);
  EXPECT_EQ(calls([&](int i) {
              // Colour, alpha (0, 0.5 or 1) and transform differ from one cuboid to the next, yet
              // the 50 still go out as one call. None of these three may therefore end a batch.
              g.set_colour(i % 2 ? 0xFF0000 : 0x00FF00);
              g.set_alpha(i % 3 / 2.0);
              g.transform_add_rotation_z(7);
              g.draw_cuboid(0, 0, 0, 1, 1, 1, Tex::sprite(1));
            }),
            1);
  // Sprites 1 and 2 alternate, so each draw has a different texture from the one before it and no
  // two neighbours can merge.
  EXPECT_EQ(calls([&](int i) { g.draw_cuboid(0, 0, 0, 1, 1, 1, Tex::sprite(1 + i % 2)); }), 50);
  EXPECT_EQ(calls([&](int i) {
              g.set_blend(i % 2 ? Blend::Additive : Blend::Normal);
              g.draw_wall(0, 0, 0, 1, 1, 1, Tex::sprite(1));
            }),
            50);
  // The last pass of the loop, i = 49, left additive blending on, and blend outlives the frame.
  g.set_blend(Blend::Normal);
  // Each of the two sprites holds one texture by now, and deleting a sprite must release its
  // texture at once, not at some later frame.
  EXPECT_EQ(g.stats().textures, 2);
  sprite_delete(2);
  EXPECT_EQ(g.stats().textures, 1);
}

// A back end that keeps what the front end hands it: the held-picture copies and every draw's state.
class SpyBackend final : public GfxBackend {
 public:
  int holds = 0, restores = 0, swaps = 0;
  std::vector<DrawCall> calls;

  bool is_gl() const override { return false; }
  void resize_frame(int, int) override {}
  void bind_frame() override {}
  void clear(bool, bool, Colour, float) override {}
  void hold_frame() override { ++holds; }
  void restore_held() override { ++restores; }
  void swap_held() override { ++swaps; }
  Image read_frame() override { return Image(1, 1); }
  void present(int, int) override {}
  // Textures, tiled textures, models and targets draw their handles from one counter, so a handle
  // is not reused across kinds. It is incremented before use, which makes the first handle 1 and
  // keeps 0 out of the results.
  uint32_t texture_create(const Image&) override { return ++next_; }
  void texture_destroy(uint32_t) override {}
  uint32_t texture_create_tiled(const Image&, int, int) override { return ++next_; }
  void draw_stream(const DrawCall& dc, const GfxVertex*, size_t, const uint32_t*, size_t) override {
    // Stores a copy of the draw state, so tests can examine it after the pass. Streamed draws,
    // model draws and face draws go into the same list in the order they arrive.
    calls.push_back(dc);
  }
  uint32_t model_create() override { return ++next_; }
  void model_upload(uint32_t, const GfxVertex*, size_t) override {}
  void model_upload_packed(uint32_t, const PackedVertex*, size_t) override {}
  void model_draw(uint32_t, const DrawCall& dc, size_t) override { calls.push_back(dc); }
  void model_upload_faces(uint32_t, std::span<const std::span<const FaceRecord>>) override {}
  void model_draw_faces(uint32_t, const DrawCall& dc, const FaceDraw&) override { calls.push_back(dc); }
  void model_destroy(uint32_t) override {}
  uint32_t target_create(int, int) override { return ++next_; }
  void target_bind(uint32_t) override {}
  void target_copy_frame(uint32_t) override {}
  Image target_read(uint32_t) override { return {}; }
  void target_destroy(uint32_t) override {}

 private:
  uint32_t next_ = 0;
};

// Installs a spy and hands its ownership to the renderer. The reference is taken before the move,
// because the unique_ptr is empty afterwards, and it stays good only until another back end
// replaces the spy.
SpyBackend& use_spy() {
  auto spy = std::make_unique<SpyBackend>();
  SpyBackend& s = *spy;
  gfx().use_backend(std::move(spy), 1280, 720);
  return s;
}

// The last live picture stays in the frame until something draws over it, and only then is copied
// aside; a live frame after an untouched picture swaps buffers instead; only a paused frame copies
// a held picture back, once, when it is not still in the frame.
TEST_F(GfxNull, HeldPictureIsCopiedOnlyWhenSomethingWouldDrawOverIt) {
  SpyBackend& spy = use_spy();
  Gfx& g = gfx();
  g.set_3d_mode(true);
  // Plays one whole frame. What makes it live is the call to set_projection(); a paused frame
  // leaves that call out, and may still issue 3D draws.
  auto frame = [&](bool live, bool draw3d, bool gui) {
    g.frame_begin();
    g.begin_3d();
    if (live) g.set_projection(0, 0, 0, 1, 0, 0, 0, 0, 1, 60, 16.0 / 9, 1, 1000);
    if (draw3d) g.draw_cuboid(5, -1, -1, 6, 1, 1, Tex::none());
    g.begin_gui();
    if (gui) g.draw_rect(0, 0, 10, 10);
    g.frame_end();
  };
  // The three counts are running totals since the spy was installed, not per-frame values.
  struct Step {
    const char* what;
    bool live, draw3d, gui;
    int holds, restores, swaps;
  };
  // Each row depends on what the row before left in the frame, so the rows cannot be reordered. In
  // row four the picture is still in the frame and only needs copying aside (holds 1 to 2). Row
  // four's GUI then draws over it, so row five has to copy it back (restores 0 to 1).
  const Step steps[] = {
      {"live with a GUI: copied aside", true, true, true, 1, 0, 0},
      {"live without a GUI: kept in the frame", true, true, false, 1, 0, 0},
      {"live after that: swapped", true, false, false, 1, 0, 1},
      {"paused on it: copied aside before the GUI", false, false, true, 2, 0, 1},
      {"paused again: copied back", false, true, true, 2, 1, 1},
      {"live with a GUI", true, true, true, 3, 1, 1},
      {"paused, drawing nothing: copied back", false, false, false, 3, 2, 1},
  };
  for (const Step& s : steps) {
    frame(s.live, s.draw3d, s.gui);
    EXPECT_EQ(spy.holds, s.holds) << s.what;
    EXPECT_EQ(spy.restores, s.restores) << s.what;
    EXPECT_EQ(spy.swaps, s.swaps) << s.what;
  }
  // Replacing the back end ends the use of the spy, so `spy` must not be touched after this.
  gfx_use_null(1280, 720);
}

// A backdrop draw is depth-tested whatever the depth setting, writes no depth, and its clip z equals
// its clip w (depth 1 everywhere); the next ordinary draw is back to normal.
TEST_F(GfxNull, BackdropDrawsLieOnTheFarPlaneAndWriteNoDepth) {
  SpyBackend& spy = use_spy();
  Gfx& g = gfx();
  in_3d([&] {
    // The depth test is switched off on purpose: the backdrop wall must come out depth-tested all
    // the same, while the later wall gets its test from the setting restored below.
    g.set_depth_test(false);
    g.set_backdrop(true);
    g.draw_wall(10, -1, 1, 10, 1, -1, Tex::none());
    g.set_backdrop(false);
    g.set_depth_test(true);
    g.draw_wall(20, -1, 1, 20, 1, -1, Tex::none());
  });
  ASSERT_EQ(spy.calls.size(), 2u);
  const DrawCall& back = spy.calls[0];
  EXPECT_TRUE(back.depth);
  EXPECT_FALSE(back.depth_write);
  // glm indexes by column and then row, so [c][2] and [c][3] are the rows that produce clip z and
  // clip w. Equal rows give z = w for whatever vertex goes through the matrix, hence depth 1 after
  // the divide.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(back.mvp[c][2], back.mvp[c][3]);
  const DrawCall& plain = spy.calls[1];
  EXPECT_TRUE(plain.depth && plain.depth_write);
  EXPECT_NE(plain.mvp[3][2], plain.mvp[3][3]);
  gfx_use_null(1280, 720);
}

TEST_F(GfxNull, ModelRebuiltEveryFrameLeavesOneModel) {
  Gfx& g = gfx();
  UniqueModel held = UniqueModel::create();
  // Each round clears and refills the same model. Afterwards there must be one model with the 36
  // vertices of the last round, not a new model or a longer vertex list per frame.
  for (int frame = 0; frame < 1800; ++frame) {
    g.model_clear(held.get());
    g.model_begin(held.get());
    for (int i = 0; i < 36; ++i) g.model_vertex_tex(held.get(), i, 0, 0, 0, 0);
    g.model_end(held.get());
  }
  EXPECT_EQ(g.stats().models, 1);
  EXPECT_EQ(g.model_vertex_count(held.get()), 36u);
  // Batches merge at end(); a trailing partial triangle is dropped.
  g.model_clear(held.get());
  g.model_begin(held.get());
  g.model_vertex(held.get(), 0, 0, 0);
  g.model_vertex(held.get(), 1, 0, 0);
  g.model_vertex(held.get(), 0, 1, 0);
  g.model_begin(held.get());
  g.model_vertex(held.get(), 0, 0, 1);
  g.model_vertex(held.get(), 1, 0, 1);
  g.model_vertex(held.get(), 0, 1, 1);
  // This seventh vertex starts a third triangle that is never completed, so the count after
  // model_end() is 6.
  g.model_vertex(held.get(), 9, 9, 9);
  g.model_end(held.get());
  EXPECT_EQ(g.model_vertex_count(held.get()), 6u);
  // Bulk upload replaces the contents.
  std::vector<GfxVertex> prebuilt(300, Gfx::make_vertex(0, 0, 0, 0, 0, 0x808080, 1));
  g.model_upload(held.get(), prebuilt);
  EXPECT_EQ(g.model_vertex_count(held.get()), 300u);
  // The handle owns the model, so resetting it destroys the model and the live count falls to
  // zero.
  held.reset();
  EXPECT_EQ(g.stats().models, 0);
  g.model_draw(12345, 0, 0, 0, Tex::none());  // a stale id draws nothing
}

TEST_F(GfxNull, PackedVerticesRoundAndClampToTheirRanges) {
  struct Case {
    const char* name;
    GfxVertex in;
    PackedVertex want;
  };
  // Positions round to whole units and clamp to 16 bits: -3.4 gives -3, 2.5 gives 3, 40000 gives
  // 32767. Texture coordinates scale by 65535, so 0.5 becomes 32767.5 and rounds to 32768. `own`
  // packs to 0 or 1, so 7 becomes 1. NaN needs its own row because converting it to an integer is
  // undefined in C++.
  const Case cases[] = {
      {"whole units and exact ends", {16, 128, 0, 0, 1, 10, 20, 30, 40, 0, 0, 127, 1},
       {16, 128, 0, 1, 0, 0, 65535, 10, 20, 30, 40}},
      {"rounded to the nearest step", {-3.4f, 2.5f, 7.6f, 0.5f, 0.25f, 0, 0, 0, 255, 0, 0, 0, 0},
       {-3, 3, 8, 0, 0, 32768, 16384, 0, 0, 0, 255}},
      {"clamped", {40000, -40000, 0, -0.5f, 2, 1, 1, 1, 1, 0, 0, 0, 7},
       {32767, -32768, 0, 1, 0, 0, 65535, 1, 1, 1, 1}},
      {"not a number packs as zero", {NAN, 0, 0, NAN, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PackedVertex p = pack_vertex(c.in);
    // Compares raw bytes, so pack_vertex() must set the whole struct, including the member the
    // message below does not print.
    EXPECT_EQ(std::memcmp(&p, &c.want, sizeof p), 0)
        << p.x << " " << p.y << " " << p.z << " own " << int(p.own) << " uv " << p.u << " " << p.v;
  }
  // Unpacking gives back what was packed, to the step.
  const GfxVertex back = unpack_vertex(cases[1].want);
  EXPECT_EQ(back.x, -3.0f);
  // 32768 / 65535 is about 0.500008, less than one step away from the 0.5 that was packed.
  EXPECT_NEAR(back.u, 0.5f, 1.0 / 65535);
  EXPECT_EQ(back.own, 0);
  EXPECT_EQ(unpack_vertex(cases[0].want).v, 1.0f);
}

TEST_F(GfxNull, PackedModelsKeepTheirLayoutUntilTheNextUpload) {
  Gfx& g = gfx();
  UniqueModel m = UniqueModel::create();
  // 301 is one more than 100 triangles need, so the odd vertex must be dropped at upload.
  std::vector<PackedVertex> packed(301, pack_vertex(Gfx::make_vertex(1, 2, 3, 0, 0, 0x808080, 1)));
  g.model_upload_packed(m.get(), packed);
  EXPECT_TRUE(g.model_is_packed(m.get()));
  EXPECT_EQ(g.model_vertex_count(m.get()), 300u) << "whole triangles only";
  auto log = in_3d([&] { g.model_draw(m.get(), 5, 0, 0, Tex::none()); });
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].prim, "model");
  EXPECT_EQ(log[0].model, m.get());
  EXPECT_EQ(g.stats().draw_calls, 1);
  EXPECT_EQ(g.stats().vertices, 300u);
  // A full upload or a vertex-by-vertex build turns it back.
  std::vector<GfxVertex> full(6, Gfx::make_vertex(0, 0, 0, 0, 0, kWhite, 1));
  g.model_upload(m.get(), full);
  EXPECT_FALSE(g.model_is_packed(m.get()));
  g.model_upload_packed(m.get(), packed);
  // There is no model_clear() before this begin, yet the 300 packed vertices must not be kept: the
  // count below is 3, not 303.
  g.model_begin(m.get());
  for (int i = 0; i < 3; ++i) g.model_vertex(m.get(), i, 0, 0);
  g.model_end(m.get());
  EXPECT_FALSE(g.model_is_packed(m.get()));
  EXPECT_EQ(g.model_vertex_count(m.get()), 3u);
  g.model_upload_packed(12345, packed);  // a stale id is ignored
  EXPECT_FALSE(g.model_is_packed(12345));
}

TEST_F(GfxNull, ModelDrawIsLoggedAtItsPositionUnderTheTransform) {
  Gfx& g = gfx();
  // A plain id with no owning handle, hence the explicit model_destroy() at the end. The model has
  // no vertices, and drawing it is logged even so.
  int m = g.model_create();
  auto log = in_3d([&] {
    // The current transform applies after the draw position, so (128,256,0) is doubled to
    // (256,512,0). Scaling the model alone would leave its origin at 128, 256.
    g.transform_set_scaling(2, 2, 2);
    g.set_colour(0xFF0000);
    g.model_draw(m, 128, 256, 0, Tex::background(0));
    g.transform_identity();
    g.set_colour(kWhite);
  });
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].prim, "model");
  EXPECT_EQ(log[0].model, m);
  EXPECT_EQ(log[0].colour, 0xFF0000u);
  expect_vec(log[0].corners[0], {256, 512, 0}, "model origin");
  g.model_destroy(m);
}

// One placement of the test sprite. The two expected points are diagonally opposite corners,
// enough to tell a mirrored or turned box from a plain one.
struct SpriteCase {
  const char* name;
  double x, y, xs, ys, rot;
  glm::vec2 first_corner, third_corner;
};

TEST_F(GfxNull, SpriteCornersFollowOriginScaleAndRotation) {
  // The image is 20 x 10 with its origin at (10,5), the middle. Drawn plainly at (100,100), the
  // first corner is (90,95). Mirroring in x moves it to (110,95). A 90 degree turn maps the offset
  // (-10,-5) to (-5,10), giving (95,110), since y grows downwards.
  sprite_add(7, "box", {Image(20, 10)}, 10, 5);
  const SpriteCase cases[] = {
      {"plain", 100, 100, 1, 1, 0, {90, 95}, {110, 105}},
      {"scaled", 100, 100, 2, 3, 0, {80, 85}, {120, 115}},
      {"mirrored", 100, 100, -1, 1, 0, {110, 95}, {90, 105}},
      {"turned 90 counter-clockwise", 100, 100, 1, 1, 90, {95, 110}, {105, 90}},
  };
  Gfx& g = gfx();
  for (const SpriteCase& c : cases) {
    g.frame_begin();
    g.begin_gui();
    g.draw_sprite_ext(7, 3.7, c.x, c.y, c.xs, c.ys, c.rot, 0x00FF00, 0.5);
    ASSERT_EQ(g.draw_log().size(), 1u);
    // `r` refers into the renderer's own log, so it is used up here before another draw is issued.
    const DrawRecord& r = g.draw_log()[0];
    EXPECT_EQ(r.prim, "sprite");
    EXPECT_EQ(r.tex, Tex::sprite(7, 0)) << "one sub-image: 3.7 wraps to 0";
    EXPECT_EQ(r.colour, 0x00FF00u);
    EXPECT_DOUBLE_EQ(r.alpha, 0.5);
    EXPECT_FALSE(r.in_3d);
    expect_vec(r.corners[0], glm::vec3(c.first_corner, 0), c.name);
    expect_vec(r.corners[2], glm::vec3(c.third_corner, 0), c.name);
    g.frame_end();
  }
}

TEST_F(GfxNull, MissingAssetsDrawPlaceholdersWithoutFailing) {
  Gfx& g = gfx();
  // Standard error is redirected until GetCapturedStderr() is called. The two calls must stay
  // paired, with the draws between them.
  testing::internal::CaptureStderr();
  in_3d([&] {
    // Sprite 555 is asked for twice, here as sub-image 2 and below as sub-image 0, but may be
    // reported only once. The warning therefore goes by sprite, not by sub-image.
    g.draw_cuboid(0, 0, 0, 1, 1, 1, Tex::sprite(555, 2));
    g.draw_floor(0, 0, 0, 1, 1, 0, Tex::background(556));
    g.draw_sprite(555, 0, 10, 10);
  });
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("sprite 555"), std::string::npos);
  EXPECT_NE(err.find("background 556"), std::string::npos);
  // Searches again from one character past the first hit; finding nothing means there was no
  // second report.
  EXPECT_EQ(err.find("sprite 555", err.find("sprite 555") + 1), std::string::npos) << "logged once";
  // The cuboid and the floor name different missing assets but share the placeholder texture, so
  // they fall into one batch.
  EXPECT_EQ(g.stats().draw_calls, 2);  // the 3D batch and the 2D one, both on the placeholder
}

TEST_F(GfxNull, TwoDShapesAreLoggedInGuiPixels) {
  Gfx& g = gfx();
  g.frame_begin();
  g.begin_gui();
  g.set_alpha(0.6);
  g.draw_roundrect(10, 10, 30, 14, 8);
  g.draw_healthbar(0, 0, 100, 10, 25, 0x000000, 0xFF0000, 0x00FF00, true, true);
  g.draw_rect_colour(0, 0, 5, 5, 1, 2, 3, 4);
  g.draw_line(0, 0, 10, 0, 3);
  g.draw_text(640, 360, "Hi#there");
  const auto& log = g.draw_log();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0].prim, "roundrect");
  EXPECT_EQ(log[1].prim, "healthbar");
  // A value of 25 on the 0 to 100 scale mixes the two end colours a quarter of the way from red to
  // green. The same quarter of the 100 pixel width puts the logged corner at x = 25.
  EXPECT_EQ(log[1].colour, merge_colour(0xFF0000, 0x00FF00, 0.25));
  EXPECT_NEAR(log[1].corners[4].x, 25, 1e-4);
  EXPECT_EQ(log[3].prim, "line");
  EXPECT_EQ(log[4].prim, "text");
  // The log keeps the string as it was passed in, with the # still in it.
  EXPECT_EQ(log[4].text, "Hi#there");
  for (const DrawRecord& r : log) EXPECT_DOUBLE_EQ(r.alpha, 0.6) << r.prim;
  g.frame_end();
  // Alpha persists between frames, so it is put back to opaque.
  g.set_alpha(1);
}

TEST_F(GfxNull, TargetsTurnIntoSpritesOfTheirSize) {
  Gfx& g = gfx();
  int t = g.target_create(512, 256);
  ASSERT_NE(t, 0);
  g.target_set(t);
  g.draw_rect(0, 0, 10, 10);
  EXPECT_EQ(g.draw_log().back().target, t);
  g.target_reset();
  // The last two arguments become the sprite's origin, while its size comes from the target: 512
  // wide although the x origin is 256.
  int spr = g.target_to_sprite(t, 256, 128);
  EXPECT_GE(spr, kFirstDynamicSprite);
  EXPECT_EQ(sprite_width(spr), 512);
  EXPECT_EQ(sprite_yorigin(spr), 128);
  g.target_free(t);
  EXPECT_FALSE(g.target_exists(t));
  // A zero-sized target is refused with id 0, the value the check after the first target_create()
  // treats as failure.
  EXPECT_EQ(g.target_create(0, 10), 0);
}

TEST(GfxLetterbox, FrameIsScaledToFitAndCentred) {
  struct Case {
    int ww, wh;
    Letterbox want;
  };
  // The scale is the smaller of the two window-to-frame ratios. For 1000 x 1000 that is 1000/1280
  // = 0.78125, so the height is 562.5, rounded to 563, and the top bar is (1000 - 563) / 2 =
  // 218.5, cut to 218.
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720, 1.0}},
      {1920, 1080, {0, 0, 1920, 1080, 1.5}},
      {1000, 1000, {0, 218, 1000, 563, 0.78125}},  // bars above and below
      {2000, 720, {360, 0, 1280, 720, 1.0}},       // bars left and right
  };
  for (const Case& c : cases) {
    Letterbox lb = letterbox_fit(1280, 720, c.ww, c.wh);
    EXPECT_EQ(lb.x, c.want.x) << c.ww << "x" << c.wh;
    EXPECT_EQ(lb.y, c.want.y) << c.ww << "x" << c.wh;
    EXPECT_EQ(lb.w, c.want.w) << c.ww << "x" << c.wh;
    EXPECT_EQ(lb.h, c.want.h) << c.ww << "x" << c.wh;
    EXPECT_DOUBLE_EQ(lb.scale, c.want.scale);
  }
}

}  // namespace

namespace {

// A layout of one corner set: the unit square in z = 0 facing +z, u along x, v along y.
FaceLayout square_layout(float step, int tiles) {
  // Each corner holds an x, y, z offset followed by u, v. Only set 0 is filled in, so faces using
  // this layout must select it, directly or by wrapping.
  FaceLayout l;
  l.step = step;
  l.tiles = tiles;
  l.sets[0][0] = {0, 0, 0, 0, 0};
  l.sets[0][1] = {1, 0, 0, 1, 0};
  l.sets[0][2] = {0, 1, 0, 0, 1};
  l.sets[0][3] = {1, 1, 0, 1, 1};
  return l;
}

TEST_F(GfxNull, FacesExpandToTwoTrianglesOfTheirCornerSet) {
  const FaceLayout l = square_layout(16, 4);
  // The first record is anchored at (2,3,1), uses set 0 and the tile in column 1, row 2, and has
  // shade 200. The second is at the origin with shade 9.
  const FaceRecord f[] = {{2, 3, 1, 0, 1, 2, 200, 0}, {0, 0, 0, 8, 0, 0, 9, 0}};  // set 8 wraps to 0
  std::vector<GfxVertex> v;
  expand_faces(f, l, v);
  ASSERT_EQ(v.size(), 12u);
  // Corners 0, 1, 2 then 1, 3, 2, at (anchor + offset) x step; u, v over the tile of column 1, row 2.
  const glm::vec2 corner[6] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
  // For n = 4, corner (1,1), this expects x = 3 x 16 = 48, y = 64, u = 2/4 and v = 3/4. Step and
  // tile count are powers of two, so exact float comparison is sound.
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(v[n].x, (2 + corner[n].x) * 16);
    EXPECT_EQ(v[n].y, (3 + corner[n].y) * 16);
    EXPECT_EQ(v[n].z, 16.0f);
    EXPECT_EQ(v[n].u, (1 + corner[n].x) / 4);
    EXPECT_EQ(v[n].v, (2 + corner[n].y) / 4);
    EXPECT_EQ(v[n].r, 200);
    EXPECT_EQ(v[n].a, 255);
    EXPECT_EQ(v[n].own, 1);
  }
  // Vertex 7 is the second face's corner 1, at (0 + 1) x 16. It shows that set 8 really read the
  // corners of set 0.
  EXPECT_EQ(v[7].x, 16.0f);
  EXPECT_EQ(v[7].r, 9);
}

TEST_F(GfxNull, FaceModelsDrawByPartAndCountSixVerticesAFace) {
  Gfx& g = gfx();
  UniqueModel m = UniqueModel::create();
  const std::vector<FaceRecord> a(5, FaceRecord{}), b(2, FaceRecord{});
  // The spans only point into `a` and `b`, so both vectors must outlive the uploads, including the
  // one to a stale id at the end.
  const std::span<const FaceRecord> parts[] = {a, {}, b};
  g.model_upload_faces(m.get(), parts, square_layout(1, 1));
  EXPECT_EQ(g.model_face_count(m.get()), 7u);
  EXPECT_EQ(g.model_face_count(m.get(), 0), 5u);
  EXPECT_EQ(g.model_face_count(m.get(), 1), 0u);
  EXPECT_EQ(g.model_face_count(m.get(), 2), 2u);
  // Asking for a part past the last one gives zero faces, not an error.
  EXPECT_EQ(g.model_face_count(m.get(), 3), 0u);
  EXPECT_EQ(g.model_vertex_count(m.get()), 42u);
  struct Case {
    int part;  // -1: the whole model through model_draw
    int calls;
    size_t vertices;
  };
  // At six vertices a face, the whole model of 5 + 0 + 2 faces gives 42, part 0 gives 30 and part
  // 2 gives 12. The empty part 1 and the nonexistent part 7 issue no draw call.
  const Case cases[] = {{-1, 1, 42}, {0, 1, 30}, {1, 0, 0}, {2, 1, 12}, {7, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    auto log = in_3d([&] {
      if (c.part < 0)
        g.model_draw(m.get(), 1, 2, 3, Tex::background(4));
      else
        g.model_draw_part(m.get(), c.part, 1, 2, 3, Tex::background(4));
    });
    ASSERT_EQ(log.size(), 1u);  // an empty part is still logged where it was asked for
    EXPECT_EQ(log[0].prim, "model");
    expect_vec(log[0].corners[0], {1, 2, 3}, "drawn at its origin");
    EXPECT_EQ(g.stats().draw_calls, c.calls);
    EXPECT_EQ(g.stats().vertices, c.vertices);
    EXPECT_EQ(g.stats().faces, c.vertices / 6);
  }
  // Any other upload turns it back into a plain model.
  std::vector<GfxVertex> full(6, Gfx::make_vertex(0, 0, 0, 0, 0, kWhite, 1));
  g.model_upload(m.get(), full);
  EXPECT_EQ(g.model_face_count(m.get()), 0u);
  EXPECT_EQ(g.model_vertex_count(m.get()), 6u);
  g.model_upload_faces(12345, parts, square_layout(1, 1));  // a stale id is ignored
  EXPECT_EQ(g.model_face_count(12345), 0u);
}

// Alpha of a level's tile, by the tile's place in the atlas.
int layer_alpha_at_or_above(const Image& level, int layer, int ref) {
  int n = 0;
  // A level is one tile wide with its tiles stacked downwards, so its width is also the tile's
  // edge and tile `layer` starts at row layer * w.
  for (int y = 0; y < level.w; ++y)
    for (int x = 0; x < level.w; ++x) n += level.get(x, layer * level.w + y).a >= ref ? 1 : 0;
  return n;
}

TEST_F(GfxNull, TiledMipLevelsKeepEachTileApartAndCutOutsCovered) {
  // 2 x 2 tiles of 8 px: red, green, a blue cut-out with a checker of 2 px squares clear, and white.
  const Image atlas = test::tile_atlas(8, [](int tile, int x, int y) {
    // The cut-out's squares alternate every 2 px: texel (0,0) is clear and (2,0) opaque, so
    // exactly half of the tile is opaque.
    const Rgba c[4] = {rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255, (x / 2 + y / 2) % 2 ? 255 : 0),
                       rgba(255, 255, 255)};
    return c[tile];
  });
  const std::vector<Image> levels = tiled_mip_levels(atlas, 2, 210);
  ASSERT_EQ(levels.size(), 4u);  // 8, 4, 2, 1
  for (size_t l = 0; l < levels.size(); ++l) {
    SCOPED_TRACE(l);
    const Image& lv = levels[l];
    const int e = 8 >> l;
    ASSERT_EQ(lv.w, e);
    // Stacking the four tiles makes each level four edges high.
    ASSERT_EQ(lv.h, e * 4);
    // Every texel of the red and green tiles keeps its own colour, edges included.
    for (int y = 0; y < e; ++y)
      for (int x = 0; x < e; ++x) {
        EXPECT_EQ(lv.get(x, y), rgba(255, 0, 0));
        EXPECT_EQ(lv.get(x, e + y), rgba(0, 255, 0));
        EXPECT_EQ(lv.get(x, 3 * e + y), rgba(255, 255, 255));
        // The clear texels lend the cut-out no colour.
        const Rgba c = lv.get(x, 2 * e + y);
        // Blue is checked only where something is visible; red and green must be zero even in
        // fully clear texels.
        if (c.a > 0) {
          EXPECT_EQ(c.b, 255);
        }
        EXPECT_EQ(c.r, 0);
      }
    // Half the cut-out passes the alpha test while the checker can still be told apart, and never
    // less than half once its squares have merged; plain averages pass none of it there.
    const int passing = layer_alpha_at_or_above(lv, 2, 210);
    // At level 0, 32 of 64 texels pass. At level 1 each 2 px square has shrunk to one texel, so 8
    // of 16 pass. From level 2 on a texel averages clear and opaque squares alike, which gives
    // about half alpha, below 210 unless it is raised.
    if (l <= 1)
      EXPECT_EQ(passing * 2, e * e);
    else
      EXPECT_GE(passing * 2, e * e);
  }
  // With a reference of -1 the levels are left as plain averages, and at the 2 x 2 level none of
  // the cut-out reaches 210. This is the contrast that shows the loop above tests the coverage
  // correction.
  EXPECT_EQ(layer_alpha_at_or_above(tiled_mip_levels(atlas, 2, -1)[2], 2, 210), 0);
  // An empty image gives magenta tiles of one texel.
  const std::vector<Image> none = tiled_mip_levels(Image{}, 3, 210);
  ASSERT_EQ(none.size(), 1u);
  // Three tiles a side make nine one-texel tiles in a column; (0,4) is the fifth of them.
  EXPECT_EQ(none[0].h, 9);
  EXPECT_EQ(none[0].get(0, 4), rgba(255, 0, 255));
}

}  // namespace
