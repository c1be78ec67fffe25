// Renderer pixels through an offscreen OpenGL context (SDL offscreen driver + Mesa), read back from the frame.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>

#include "engine/assets.h"
#include "engine/font.h"
#include "engine/gfx_renderer.h"
#include "engine/gfx_screenshot.h"
#include "engine/window.h"
#include "tile_atlas.h"

using namespace eng;

namespace {

constexpr int W = 200, H = 150;
bool g_gl = false;

Rgba px(const Image& img, int x, int y) { return img.get(x, y); }
bool near(Rgba a, Rgba b, int tol = 6) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class GfxGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    if (!window_open(W, H, true)) return;
    g_gl = gfx_use_gl(W, H);
  }
  static void TearDownTestSuite() {
    window_close();
    gfx_use_null();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_gl = false;
  }
  void SetUp() override {
    if (!g_gl) GTEST_SKIP() << "no OpenGL 3.3 context here";
    assets_clear();
    Gfx& g = gfx();
    g.reset_state();
    g.begin_room(W, H);
    g.set_interpolation(false);
  }

  // One frame: the 3D pass looks from `eye` at `target` (up +z, fov 60) and runs `draw3d`; then `gui`.
  static Image frame(glm::dvec3 eye, glm::dvec3 target, const std::function<void()>& draw3d,
                     const std::function<void()>& gui = nullptr, bool cull = true) {
    Gfx& g = gfx();
    g.set_3d_mode(true);
    g.frame_begin();
    g.begin_3d();
    g.set_culling(cull);
    g.set_projection(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0, 0, 1, 60, double(W) / H, 1, 10000);
    if (draw3d) draw3d();
    g.begin_gui();
    if (gui) gui();
    g.frame_end();
    return g.read_pixels();
  }

  // Where a world point lands, by the picking formula: r = up' x f, NDC x = q.r / (depth aspect tan(fov/2)).
  static glm::dvec2 pixel_of(glm::dvec3 eye, glm::dvec3 target, glm::dvec3 p, double fov = 60) {
    glm::dvec3 f = glm::normalize(target - eye), up(0, 0, 1);
    glm::dvec3 u = glm::normalize(up - glm::dot(up, f) * f);
    glm::dvec3 r = glm::cross(u, f);
    glm::dvec3 q = p - eye;
    double depth = glm::dot(q, f), t = std::tan(fov / 2 * std::numbers::pi / 180), aspect = double(W) / H;
    double nx = glm::dot(q, r) / (depth * aspect * t), ny = glm::dot(q, u) / (depth * t);
    return {(nx + 1) / 2 * W, (1 - ny) / 2 * H};
  }
};

int sprite_solid(int number, int w, int h, Rgba c) { return sprite_add(number, "", {Image(w, h, c)}, 0, 0); }

TEST_F(GfxGl, PointOnTheRightSideAppearsRightAndWhereTheFormulaPutsIt) {
  const glm::dvec3 eye(0, 0, 0), target(100, 0, 0), p(100, 30, 12);
  Image img = frame(eye, target, [&] {
    gfx().set_colour(0xFF0000);
    gfx().draw_cuboid(p.x - 2, p.y - 2, p.z - 2, p.x + 2, p.y + 2, p.z + 2, Tex::none());
  });
  glm::dvec2 at = pixel_of(eye, target, p);
  EXPECT_GT(at.x, W / 2.0);  // +y is the right of the screen when looking along +x with +z up
  EXPECT_LT(at.y, H / 2.0);
  EXPECT_TRUE(near(px(img, int(at.x), int(at.y)), rgba(255, 0, 0))) << at.x << "," << at.y;
  EXPECT_TRUE(near(px(img, W - 1 - int(at.x), int(at.y)), rgba(0, 0, 0)));
}

struct CullCase {
  const char* name;
  glm::dvec3 eye, target;
  std::function<void()> draw;
  bool visible;
};

TEST_F(GfxGl, CullingRemovesBackFacesOfEveryPrimitive) {
  auto cube = [] { gfx().draw_cuboid(-10, -10, -10, 10, 10, 10, Tex::none()); };
  auto cube_rev = [] { gfx().draw_cuboid(10, 10, 10, -10, -10, -10, Tex::none()); };
  auto cone_up = [] { gfx().draw_cone(-10, -10, -10, 10, 10, 10, Tex::none(), 1, 1, true, 5); };
  auto cone_down = [] { gfx().draw_cone(-10, -10, 10, 10, 10, -10, Tex::none(), 1, 1, true, 5); };
  auto ball = [] { gfx().draw_ellipsoid(-10, -10, -10, 10, 10, 10, Tex::none(), 1, 1, 12); };
  // Front: (x1,y1,z1) -> (x2,y2,z1) -> (x2,y2,z2) turns counter-clockwise seen from -x (right-handed).
  auto wall = [] { gfx().draw_wall(0, 10, -10, 0, -10, 10, Tex::none()); };
  auto floor_up = [] { gfx().draw_floor(10, -10, 0, -10, 10, 0, Tex::none()); };    // (x2-x1)(y2-y1) < 0
  auto floor_down = [] { gfx().draw_floor(-10, -10, 0, 10, 10, 0, Tex::none()); };  // > 0
  const glm::dvec3 o(0, 0, 0), side(-60, 3, 2), above(1, 2, 60), below(1, 2, -60);
  const CullCase cases[] = {
      {"cuboid from outside", side, o, cube, true},
      {"cuboid from inside", {0, 0, 0}, {1, 0, 0}, cube, false},
      {"reversed cuboid from inside", {0, 0, 0}, {1, 0, 0}, cube_rev, false},
      {"reversed cuboid from outside", side, o, cube_rev, true},
      {"cone from outside", side, o, cone_up, true},
      {"cone from inside", {0, 0, -8}, {1, 0, -8}, cone_up, false},
      {"downward cone from inside", {0, 0, 8}, {1, 0, 8}, cone_down, false},
      {"downward cone from outside", side, o, cone_down, true},
      {"ellipsoid from outside", side, o, ball, true},
      {"ellipsoid from inside", {0, 0, 0}, {1, 0, 0}, ball, false},
      {"wall front", {-60, 0, 0}, o, wall, true},
      {"wall back", {60, 0, 0}, o, wall, false},
      {"floor facing up, from above", above, o, floor_up, true},
      {"floor facing up, from below", below, o, floor_up, false},
      {"floor facing down, from below", below, o, floor_down, true},
      {"floor facing down, from above", above, o, floor_down, false},
  };
  for (const CullCase& c : cases) {
    Image img = frame(c.eye, c.target, c.draw);
    EXPECT_EQ(near(px(img, W / 2, H / 2), rgba(255, 255, 255)), c.visible) << c.name;
  }
  // With culling off every face shows.
  Image img = frame({0, 0, 0}, {1, 0, 0}, cube, nullptr, false);
  EXPECT_TRUE(near(px(img, W / 2, H / 2), rgba(255, 255, 255)));
}

TEST_F(GfxGl, ModelTrianglesFaceByRightHandedWindingAndKeepTheirOwnColour) {
  Gfx& g = gfx();
  int m = g.model_create();
  g.model_begin(m);
  // Seen from -x, counter-clockwise in right-handed axes: (0,10,-10) -> (0,-10,-10) -> (0,-10,10).
  g.model_vertex(m, 0, 10, -10);
  g.model_vertex(m, 0, -10, -10);
  g.model_vertex(m, 0, -10, 10);
  g.model_vertex_colour(m, 0, 10, -10, 0x00FF00, 1);
  g.model_vertex_colour(m, 0, -10, 10, 0x00FF00, 1);
  g.model_vertex_colour(m, 0, 10, 10, 0x00FF00, 1);
  g.model_end(m);
  auto draw = [&] {
    g.set_colour(0xFF0000);
    g.model_draw(m, 0, 0, 0, Tex::none());
  };
  Image front = frame({-60, 0, 0}, {0, 0, 0}, draw);
  glm::dvec2 a = pixel_of({-60, 0, 0}, {0, 0, 0}, {0, -6, -6});  // the colourless triangle
  glm::dvec2 b = pixel_of({-60, 0, 0}, {0, 0, 0}, {0, 6, 6});    // the green one
  EXPECT_TRUE(near(px(front, int(a.x), int(a.y)), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px(front, int(b.x), int(b.y)), rgba(0, 255, 0)));
  Image back = frame({60, 0, 0}, {0, 0, 0}, draw);
  EXPECT_TRUE(near(px(back, W / 2, H / 2), rgba(0, 0, 0)));
  g.model_destroy(m);
}

TEST_F(GfxGl, PackedModelDrawsTheSamePixelsAsTheFullLayout) {
  // A textured quad with its own colours and a triangle that takes the draw colour, at whole units
  // and at the texture's ends, so both layouts hold the same values.
  Image tex(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex.set(x, y, (x + y) % 2 ? rgba(255, 255, 255) : rgba(90, 160, 220));
  sprite_add(3, "checks", {tex});
  const GfxVertex tris[] = {
      Gfx::make_vertex(0, 20, -20, 0, 1, 0xFFFF00, 1), Gfx::make_vertex(0, -20, -20, 1, 1, 0x00FFFF, 1),
      Gfx::make_vertex(0, -20, 20, 1, 0, 0xFF00FF, 1), Gfx::make_vertex(0, 20, -20, 0, 1, 0xFFFF00, 1),
      Gfx::make_vertex(0, -20, 20, 1, 0, 0xFF00FF, 1), Gfx::make_vertex(0, 20, 20, 0, 0, 0xFFFFFF, 1),
      Gfx::make_vertex(-5, 30, -10, 0, 0, kWhite, 1, false), Gfx::make_vertex(-5, 22, -10, 1, 0, kWhite, 1, false),
      Gfx::make_vertex(-5, 22, 10, 1, 1, kWhite, 1, false),
  };
  std::vector<PackedVertex> packed;
  for (const GfxVertex& v : tris) packed.push_back(pack_vertex(v));
  Gfx& g = gfx();
  UniqueModel full = UniqueModel::create(), small = UniqueModel::create();
  g.model_upload(full.get(), tris);
  g.model_upload_packed(small.get(), packed);
  auto shot = [&](int m) {
    return frame({-70, 0, 0}, {0, 0, 0}, [&] {
      g.set_colour(0xFF4000);
      g.model_draw(m, 0, 3, 2, Tex::sprite(3, 0));
      g.set_colour(kWhite);
    });
  };
  const Image a = shot(full.get()), b = shot(small.get());
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  int differ = 0, lit = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (!near(px(a, x, y), px(b, x, y), 1)) ++differ;
      if (!near(px(a, x, y), rgba(0, 0, 0), 0)) ++lit;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, W * H / 10) << "the model is on screen";
  // The colourless triangle took the draw colour (no blue in it, whichever texel lies under).
  const glm::dvec2 p = pixel_of({-70, 0, 0}, {0, 0, 0}, {-5, 27, -5});
  const Rgba c = px(b, int(p.x), int(p.y));
  EXPECT_GE(c.r, 80);
  EXPECT_EQ(c.b, 0);
}

TEST_F(GfxGl, AlphaTestDiscardsTexelsBelowTheReference) {
  Image tex(2, 1);
  tex.set(0, 0, rgba(255, 255, 255, 200));
  tex.set(1, 0, rgba(255, 255, 255, 220));
  sprite_add(1, "halves", {tex});
  Gfx& g = gfx();
  // The wall fills the view: left half of the screen shows texel 0, right half texel 1.
  Image img = frame({-50, 0, 0}, {0, 0, 0}, [&] {
    g.set_alpha_test(true, 210);
    g.draw_wall(0, -200, 200, 0, 200, -200, Tex::sprite(1, 0));
  });
  EXPECT_TRUE(near(px(img, W / 4, H / 2), rgba(0, 0, 0))) << "alpha 200 < 210 is discarded";
  EXPECT_GT(px(img, 3 * W / 4, H / 2).r, 200) << "alpha 220 is drawn";
  // With the test off (the program without a discard) both halves blend in.
  img = frame({-50, 0, 0}, {0, 0, 0}, [&] {
    g.set_alpha_test(false);
    g.draw_wall(0, -200, 200, 0, 200, -200, Tex::sprite(1, 0));
  });
  EXPECT_TRUE(near(px(img, W / 4, H / 2), rgba(200, 200, 200), 2));
  EXPECT_TRUE(near(px(img, 3 * W / 4, H / 2), rgba(220, 220, 220), 2));
  // The GUI pass ignores the 3D alpha test.
  g.frame_begin();
  g.begin_gui();
  g.draw_sprite_ext(1, 0, 0, 0, W / 2.0, H, 0, kWhite, 1);
  g.frame_end();
  img = g.read_pixels();
  EXPECT_GT(px(img, W / 8, H / 2).r, 150);
}

// A 2 x 2 atlas of 8-px tiles as background 5: red, green, blue and `last`.
constexpr int kAtlasBg = 5;
void add_tile_atlas(const std::function<Rgba(int x, int y)>& last) {
  background_add(kAtlasBg, "tiles", test::tile_atlas(8, [&](int tile, int x, int y) {
                   const Rgba c[3] = {rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255)};
                   return tile < 3 ? c[tile] : last(x, y);
                 }));
}

// One corner set: a square in the plane x = 0 that faces -x, anchors in steps of 20 units.
FaceLayout wall_layout() {
  FaceLayout l;
  l.step = 20;
  l.tiles = 2;
  l.cutout_ref = 210;
  l.sets[0][0] = {0, 1, 0, 0, 1};
  l.sets[0][1] = {0, 0, 0, 1, 1};
  l.sets[0][2] = {0, 1, 1, 0, 0};
  l.sets[0][3] = {0, 0, 1, 1, 0};
  return l;
}

// A face model draws exactly the pixels of its expanded triangles drawn as a plain model, with the
// state in force: fog, and the alpha test on or off (faces of alpha 100 are blended or dropped).
TEST_F(GfxGl, FaceModelDrawsTheSamePixelsAsItsTriangles) {
  add_tile_atlas([](int, int) { return rgba(255, 0, 0, 100); });  // a translucent red
  Gfx& g = gfx();
  const FaceRecord faces[] = {{0, 0, 0, 0, 0, 0, 255, 0}, {0, 1, 0, 0, 1, 0, 128, 0}, {0, 0, 1, 0, 0, 1, 200, 0},
                              {0, 1, 1, 0, 1, 1, 255, 0}};
  std::vector<GfxVertex> tris;
  expand_faces(faces, wall_layout(), tris);
  UniqueModel face = UniqueModel::create(), plain = UniqueModel::create();
  const std::span<const FaceRecord> parts[] = {faces};
  g.model_upload_faces(face.get(), parts, wall_layout());
  g.model_upload(plain.get(), tris);
  for (const bool alpha_test : {false, true}) {
    SCOPED_TRACE(alpha_test);
    auto shot = [&](int m) {
      return frame({-60, 0, 0}, {0, 0, 0}, [&] {
        g.set_fog(true, 0x0000FF, 40, 200);
        g.set_alpha_test(alpha_test, 210);
        g.set_colour(0x00FF00);  // faces keep their own grey
        g.model_draw(m, 0, -20, -20, Tex::background(kAtlasBg));
        g.set_colour(kWhite);
        g.set_alpha_test(false);
        g.set_fog_enabled(false);
      });
    };
    const Image a = shot(plain.get()), b = shot(face.get());
    int differ = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) differ += near(px(a, x, y), px(b, x, y), 2) ? 0 : 1;
    EXPECT_EQ(differ, 0);
    // The translucent tile (top right of the wall, seen from -x) is blended, or dropped by the test.
    const glm::dvec2 p = pixel_of({-60, 0, 0}, {0, 0, 0}, {0, 10, 10});
    EXPECT_EQ(px(b, int(p.x), int(p.y)).r > 40, !alpha_test);
  }
}

// Up close a face's tile edge shows its own texels only, and from afar its mip levels show its own
// colour; a wall of cut-out faces keeps its texels under the alpha test from afar, where averaged
// alpha would fall under the reference.
TEST_F(GfxGl, FaceTilesShowNoNeighbouringTileUpCloseOrFromAfar) {
  Gfx& g = gfx();
  add_tile_atlas([](int x, int y) { return rgba(255, 255, 255, (x / 4 + y / 4) % 2 ? 255 : 0); });  // a cut-out
  g.set_interpolation(true);  // what the game draws with; face models filter on their own
  // A wall of n x n faces of one tile, centred on the origin, seen from `distance` along -x.
  auto wall = [&](double distance, int n, int col, int row, bool cutout, int* foreign) {
    std::vector<FaceRecord> faces;
    for (int y = 0; y < n; ++y)
      for (int z = 0; z < n; ++z)
        faces.push_back({0, static_cast<uint8_t>(y), static_cast<uint8_t>(z), 0, static_cast<uint8_t>(col),
                         static_cast<uint8_t>(row), 255, 0});
    UniqueModel m = UniqueModel::create();
    const std::span<const FaceRecord> parts[] = {faces};
    g.model_upload_faces(m.get(), parts, wall_layout());
    const Image img = frame({-distance, 0, 0}, {0, 0, 0}, [&] {
      g.set_alpha_test(cutout, 210);
      g.model_draw(m.get(), 0, -10.0 * n, -10.0 * n, Tex::background(kAtlasBg));
      g.set_alpha_test(false);
    });
    int lit = 0;
    *foreign = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const Rgba p = px(img, x, y);
        if (p.r == 0 && p.g == 0 && p.b == 0) continue;
        ++lit;
        if (cutout ? !(p.r == p.g && p.g == p.b) : (p.g > 0 || p.b > 0)) ++*foreign;
      }
    return lit;
  };
  int foreign = 0;
  EXPECT_GT(wall(25, 1, 0, 0, false, &foreign), W * H / 4) << "up close";
  EXPECT_EQ(foreign, 0) << "up close";
  for (const double d : {400.0, 1500.0, 4000.0}) {
    SCOPED_TRACE(d);
    const int area = wall(d, 8, 0, 0, false, &foreign);
    EXPECT_GT(area, 0);
    EXPECT_EQ(foreign, 0) << "red from afar";
    const int kept = wall(d, 8, 1, 1, true, &foreign);
    EXPECT_GE(kept * 5, area * 2) << "the cut-out's half stays near half";
    EXPECT_EQ(foreign, 0) << "cut-out from afar";
  }
}

// The backdrop shows only where nothing was drawn, even when it lies nearer, and leaves the depth
// alone: what comes after it still draws wherever the backdrop went. Its own pieces blend in order.
TEST_F(GfxGl, BackdropFillsOnlyTheEmptyPixelsAndWritesNoDepth) {
  Gfx& g = gfx();
  // Looking along +x, +y lies to the right: the red wall covers the left half at distance 100.
  Image img = frame(
      {0, 0, 0}, {1, 0, 0},
      [&] {
        g.set_colour(0xFF0000);
        g.draw_wall(100, -500, 500, 100, 0, -500, Tex::none());
        g.set_backdrop(true);
        g.set_colour(0x0000FF);
        g.draw_wall(50, -500, 500, 50, 500, -500, Tex::none());
        g.set_colour(0xFFFFFF);
        g.set_alpha(0.5);
        g.draw_wall(40, -500, 500, 40, 500, -500, Tex::none());
        g.set_alpha(1);
        g.set_backdrop(false);
        g.set_colour(0x00FF00);
        g.draw_wall(200, 0, 50, 200, 500, -500, Tex::none());
        g.set_colour(kWhite);
      },
      nullptr, false);
  EXPECT_TRUE(near(px(img, W / 4, H / 2), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px(img, 5 * W / 8, H / 2), rgba(0, 255, 0)));
  // Above the green wall's top edge nothing but the two backdrop pieces: blue, then half white.
  const glm::dvec2 above = pixel_of({0, 0, 0}, {1, 0, 0}, {200, 100, 90});
  ASSERT_GT(above.y, 0);
  ASSERT_LT(above.x, W);
  EXPECT_TRUE(near(px(img, int(above.x), int(above.y)), rgba(128, 128, 255), 3));
}

TEST_F(GfxGl, AdditiveBlendAddsAndNormalBlendMixes) {
  Gfx& g = gfx();
  Image img = frame({-50, 0, 0}, {0, 0, 0}, nullptr, [&] {
    g.set_colour(0x404040);
    g.draw_rect(0, 0, W, H);
    g.set_blend(Blend::Additive);
    g.draw_rect(0, 0, W / 2.0, H);
    g.set_blend(Blend::Normal);
    g.set_colour(0xFFFFFF);
    g.set_alpha(0.5);
    g.draw_rect(W / 2.0, 0, W, H);
    g.set_alpha(1);
  });
  EXPECT_TRUE(near(px(img, W / 4, H / 2), rgba(0x80, 0x80, 0x80), 3));
  EXPECT_TRUE(near(px(img, 3 * W / 4, H / 2), rgba(0xA0, 0xA0, 0xA0), 3));
}

TEST_F(GfxGl, FogIsLinearInEyeDistance) {
  Gfx& g = gfx();
  auto wall_at = [&](double d, double start, double end) {
    return frame({0, 0, 0}, {1, 0, 0}, [&] {
      g.set_fog(true, 0x0000FF, start, end);
      g.draw_wall(d, -500, 500, d, 500, -500, Tex::none());
      g.set_fog_enabled(false);
    });
  };
  EXPECT_TRUE(near(px(wall_at(100, 0, 200), W / 2, H / 2), rgba(128, 128, 255), 4));
  EXPECT_TRUE(near(px(wall_at(100, -50, 200), W / 2, H / 2), rgba(102, 102, 255), 4));
  EXPECT_TRUE(near(px(wall_at(300, 0, 200), W / 2, H / 2), rgba(0, 0, 255), 2));
}

TEST_F(GfxGl, TextureRepeatTilesAndClampStopsIt) {
  Image tex(2, 1);
  tex.set(0, 0, rgba(255, 0, 0));
  tex.set(1, 0, rgba(0, 0, 255));
  sprite_add(2, "", {tex});
  Gfx& g = gfx();
  auto draw = [&](bool repeat) {
    return frame({0, 0, 0}, {1, 0, 0}, [&] {
      g.set_texture_repeat(repeat);
      // u from 0 at the left edge of the screen to 2 at the right edge.
      double half = 100 * std::tan(30 * std::numbers::pi / 180) * double(W) / H;
      g.draw_wall(100, -half, 500, 100, half, -500, Tex::sprite(2, 0), 2, 1);
    });
  };
  Image rep = draw(true), clamp = draw(false);
  const int xs[4] = {W / 8, 3 * W / 8, 5 * W / 8, 7 * W / 8};
  const Rgba want_rep[4] = {rgba(255, 0, 0), rgba(0, 0, 255), rgba(255, 0, 0), rgba(0, 0, 255)};
  const Rgba want_clamp[4] = {rgba(255, 0, 0), rgba(0, 0, 255), rgba(0, 0, 255), rgba(0, 0, 255)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(near(px(rep, xs[i], H / 2), want_rep[i])) << "repeat at " << xs[i];
    EXPECT_TRUE(near(px(clamp, xs[i], H / 2), want_clamp[i])) << "clamp at " << xs[i];
  }
  g.set_texture_repeat(true);
}

TEST_F(GfxGl, SpriteTurnsAndScalesAboutItsOrigin) {
  sprite_solid(3, 20, 10, rgba(255, 255, 0));
  Gfx& g = gfx();
  // Origin at the top left, turned 90 degrees counter-clockwise: it now rises from (50, 50) up to y = 30.
  Image img = frame({-50, 0, 0}, {0, 0, 0}, nullptr, [&] { g.draw_sprite_ext(3, 0, 50, 50, 1, 1, 90, kWhite, 1); });
  EXPECT_TRUE(near(px(img, 55, 35), rgba(255, 255, 0)));
  EXPECT_TRUE(near(px(img, 55, 55), rgba(0, 0, 0)));
  EXPECT_TRUE(near(px(img, 65, 45), rgba(0, 0, 0)));
  // Origin at the centre, scaled 2 x 3 and tinted red: covers (80..120, 85..115).
  sprite_add(4, "", {Image(20, 10, rgba(255, 255, 255))}, 10, 5);
  img = frame({-50, 0, 0}, {0, 0, 0}, nullptr, [&] { g.draw_sprite_ext(4, 0, 100, 100, 2, 3, 0, 0xFF0000, 1); });
  EXPECT_TRUE(near(px(img, 82, 87), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px(img, 118, 113), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px(img, 78, 100), rgba(0, 0, 0)));
  EXPECT_TRUE(near(px(img, 100, 117), rgba(0, 0, 0)));
}

TEST_F(GfxGl, TextDrawsInsideItsMeasuredBox) {
  Gfx& g = gfx();
  for (const char* s : {"Hello", "Привет"}) {
    g.set_halign(HAlign::Left);
    g.set_valign(VAlign::Top);
    Image img = frame({-50, 0, 0}, {0, 0, 0}, nullptr, [&] { g.draw_text(10, 20, s); });
    int w = int(std::ceil(text_width(s))), h = int(text_height(s));
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        bool lit = img.get(x, y).r > 64;
        bool in = x >= 9 && x <= 11 + w && y >= 19 && y <= 21 + h;
        (in ? inside : outside) += lit;
      }
    EXPECT_GT(inside, 40) << s;
    EXPECT_EQ(outside, 0) << s;
  }
}

TEST_F(GfxGl, PausedFrameStartsFromTheLastFrameThatSetAProjection) {
  Gfx& g = gfx();
  auto red_cube = [&] {
    g.set_colour(0xFF0000);
    g.draw_cuboid(90, -10, -10, 110, 10, 10, Tex::none());
    g.set_colour(kWhite);
  };
  Image a = frame({0, 0, 0}, {1, 0, 0}, red_cube);
  ASSERT_TRUE(near(px(a, W / 2, H / 2), rgba(255, 0, 0)));
  // Paused: the draw pass sets no projection and draws only a GUI veil.
  auto paused_frame = [&] {
    g.frame_begin();
    g.begin_3d();
    g.begin_gui();
    g.set_colour(0x000000);
    g.set_alpha(0.5);
    g.draw_rect(0, 0, W, H);
    g.set_alpha(1);
    g.set_colour(kWhite);
    g.frame_end();
    return g.read_pixels();
  };
  Image b = paused_frame();
  EXPECT_TRUE(near(px(b, W / 2, H / 2), rgba(128, 0, 0), 3));
  // A second paused frame does not darken further: it starts again from the held picture.
  EXPECT_TRUE(near(px(paused_frame(), W / 2, H / 2), rgba(128, 0, 0), 3));
  // A live frame clears.
  Image c = frame({0, 0, 0}, {1, 0, 0}, nullptr);
  EXPECT_TRUE(near(px(c, W / 2, H / 2), rgba(0, 0, 0)));
  // Live frames in a row trade buffers: each still starts clear, and a pause shows the last of them.
  for (int n = 0; n < 3; ++n) ASSERT_TRUE(near(px(frame({0, 0, 0}, {1, 0, 0}, red_cube), W / 2, H / 2), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px(frame({0, 0, 0}, {1, 0, 0}, nullptr), W / 2, H / 2), rgba(0, 0, 0)));
  frame({0, 0, 0}, {1, 0, 0}, red_cube);
  EXPECT_TRUE(near(px(paused_frame(), W / 2, H / 2), rgba(128, 0, 0), 3));
}

TEST_F(GfxGl, TargetBecomesASpriteWithItsPixels) {
  Gfx& g = gfx();
  g.frame_begin();
  int t = g.target_create(32, 16);
  ASSERT_NE(t, 0);
  g.target_set(t);
  g.set_colour(0x00FF00);
  g.draw_rect(0, 0, 16, 16);  // left half green, right half stays transparent
  g.target_reset();
  int spr = g.target_to_sprite(t, 0, 0);
  g.target_free(t);
  g.set_colour(kWhite);
  const Image& im = sprite_frame(spr, 0);
  ASSERT_EQ(im.w, 32);
  EXPECT_EQ(im.get(2, 2), rgba(0, 255, 0, 255));  // top row first, as drawn
  EXPECT_EQ(im.get(30, 2).a, 0);
  g.begin_gui();
  g.draw_sprite(spr, 0, 100, 100);
  g.frame_end();
  Image img = g.read_pixels();
  EXPECT_TRUE(near(px(img, 105, 105), rgba(0, 255, 0)));
  EXPECT_TRUE(near(px(img, 125, 105), rgba(0, 0, 0)));
  EXPECT_EQ(g.stats().targets, 0);
}

TEST_F(GfxGl, ScreenshotWritesAPngThatReadsBack) {
  Gfx& g = gfx();
  Image img = frame({-50, 0, 0}, {0, 0, 0}, nullptr, [&] {
    g.set_colour(0x3366CC);
    g.draw_rect(0, 0, W / 2.0, H / 2.0);
  });
  // Other builds of this suite may run at the same time: the name is per process.
  std::string path =
      (std::filesystem::temp_directory_path() / ("bv_gfx_shot_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(save_screenshot(path));
  Image back = image_load(path);
  std::filesystem::remove(path);

  EXPECT_TRUE(compare_images(img, back, 0, 0).ok);
  EXPECT_EQ(back.get(10, 10), rgba(0x33, 0x66, 0xCC));
  EXPECT_EQ(back.get(W - 10, H - 10), rgba(0, 0, 0));
}

}  // namespace
