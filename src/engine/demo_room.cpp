/*
 * Registers a self-contained test scene: four sprites built in memory, one drawing kind and a room
 * holding a single instance of it. create builds a coloured pyramid once, and draw replays it
 * every frame among textured shapes, so create has to run first. draw goes from the opaque shapes
 * to the cut-out leaves and then the additive glow, changing renderer state between them, so the
 * order of its calls matters. Positions come from DemoLayout, which tests can read too.
 */
#include "engine/demo_room.h"

#include <array>
#include <cmath>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/image.h"
#include "engine/runtime.h"

namespace eng {

namespace {

constexpr Colour kSky = 0x6EA8E0;
constexpr Colour kFog = 0xB0B8C0;

Image make_checker() { return checker_image(32, 32, 8, rgba(230, 90, 40), rgba(250, 220, 120)); }

// Leaf texture: opaque green with round holes, plus a ring of alpha 200 that the alpha test at 210 drops.
Image make_leaf() {
  Image img(32, 32, rgba(40, 150, 50));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // 15.5 is the midpoint of pixels 0 to 31, so the hole and ring are symmetric. Pixel (8, 16)
      // lies 7.52 away and falls in the ring.
      const double d = std::hypot(x - 15.5, y - 15.5);
      if (d < 6) img.set(x, y, rgba(0, 0, 0, 0));
      else if (d < 9) img.set(x, y, rgba(200, 40, 200, 200));
    }
  return img;
}

Image make_glow() {
  Image img(32, 32, rgba(0, 0, 0, 255));
  // The gradient ends in black because additive blending adds nothing for black, so the sprite's
  // square edge does not show.
  img.gradient_radial(15.5, 15.5, 16, rgba(255, 220, 120, 255), rgba(0, 0, 0, 255));
  return img;
}

Image make_badge() {
  Image img(48, 48, rgba(0, 0, 0, 0));
  img.disc(23.5, 23.5, 22, rgba(255, 255, 255));
  img.rect(20, 4, 8, 40, rgba(40, 40, 40));
  img.outline(rgba(0, 0, 0));
  return img;
}

class DemoDrawer : public Instance {
 public:
  void create() override {
    model_ = UniqueModel::create();
    Gfx& g = gfx();
    // A square pyramid whose vertices carry their own colours.
    const int m = model_.get();
    g.model_begin(m);
    const std::array<glm::dvec3, 5> p = {{{-40, -40, 0}, {40, -40, 0}, {40, 40, 0}, {-40, 40, 0}, {0, 0, 90}}};
    const std::array<Colour, 4> side = {0xE04040, 0x40E040, 0x4040E0, 0xE0E040};
    // Four triangles share the apex p[4], and the modulo closes the loop: side 3 joins p[3] to
    // p[0]. The base gets no triangles.
    for (int i = 0; i < 4; ++i) {
      const auto& a = p[i];
      const auto& b = p[(i + 1) % 4];
      // Counter-clockwise seen from outside, so culling keeps the faces toward the camera.
      g.model_vertex_tex_colour(m, a.x, a.y, a.z, 0, 1, side[i], 1);
      g.model_vertex_tex_colour(m, b.x, b.y, b.z, 1, 1, side[i], 1);
      g.model_vertex_tex_colour(m, p[4].x, p[4].y, p[4].z, 0.5, 0, side[i], 1);
    }
    g.model_end(m);
  }

  void draw() override {
    Gfx& g = gfx();
    const DemoLayout L;
    ++t_;
    g.set_clear_colour(kSky);
    g.set_3d_mode(true);
    g.set_projection(L.eye.x, L.eye.y, L.eye.z, L.target.x, L.target.y, L.target.z, 0, 0, 1, 60,
                     double(g.gui_width()) / g.gui_height(), 1, 16000);
    g.set_culling(true);
    g.set_depth_test(true);
    // Fog runs from 600 to 1600 units. The eye is about 497 from the near cuboid, which stays
    // clear, and about 1929 from the far one, which is past the end of the range.
    g.set_fog(true, kFog, 600, 1600);
    g.set_colour(kWhite);
    g.set_alpha(1);
    g.transform_identity();

    // Ground, repeated 8 times each way.
    g.draw_floor(2000, -2000, 0, -600, 2000, 0, Tex::sprite(kDemoSprChecker), 16, 16);
    g.draw_cuboid(L.cuboid_centre.x - 40, L.cuboid_centre.y - 40, 0, L.cuboid_centre.x + 40, L.cuboid_centre.y + 40, 80,
                  Tex::sprite(kDemoSprChecker), 2, 2);
    g.draw_cuboid(L.far_cuboid.x - 60, L.far_cuboid.y - 60, 0, L.far_cuboid.x + 60, L.far_cuboid.y + 60, 120,
                  Tex::sprite(kDemoSprChecker), 1, 1);
    g.draw_cone(140, -60, 0, 220, 20, 110, Tex::sprite(kDemoSprChecker), 2, 1, false, 5);
    g.draw_ellipsoid(140, 60, 10, 220, 140, 90, Tex::sprite(kDemoSprChecker), 2, 2, 16);
    g.model_draw(model_.get(), 300, -220, 0, Tex::none());

    // Leaves: alpha test at 210, both sides visible.
    g.set_culling(false);
    g.set_alpha_test(true, 210);
    g.set_interpolation(false);
    // The wall maps 32 texels onto 100 units, so the layout's hole point at y 125, z 60 lands near
    // texel (8, 16), inside the ring. Interpolation is off so that ring alpha 200 is not mixed
    // with its neighbours across the 210 limit.
    g.draw_wall(0, 100, 110, 0, 200, 10, Tex::sprite(kDemoSprLeaf), 1, 1);
    g.set_interpolation(true);
    g.set_alpha_test(false);

    // A turning triangle fan overhead.
    std::array<FanVertex, 10> fan;
    // Vertex 0 is the centre and 1 to 9 are the rim in steps of 45 degrees. Vertex 9 sits 360
    // degrees after vertex 1, which closes the octagon.
    fan[0] = {260, 0, 200, 0.5, 0.5};
    for (int i = 1; i < 10; ++i) {
      const double a = (i - 1) * 45.0 + t_ * 2;
      const double rad = a * M_PI / 180;
      fan[i] = {260 + 60 * std::cos(rad), -60 * std::sin(rad), 200, 0.5 + 0.5 * std::cos(rad), 0.5 - 0.5 * std::sin(rad)};
    }
    g.draw_fan(fan, Tex::sprite(kDemoSprChecker));

    // Additive glow facing the camera.
    g.set_fog_enabled(false);
    g.set_depth_test(false);
    g.set_blend(Blend::Additive);
    g.draw_wall(L.glow_centre.x, L.glow_centre.y - 50, L.glow_centre.z + 50, L.glow_centre.x, L.glow_centre.y + 50,
                L.glow_centre.z - 50, Tex::sprite(kDemoSprGlow), 1, 1);
    // draw sets no blend mode before its first shapes, so it relies on Normal being put back here.
    g.set_blend(Blend::Normal);
    g.set_depth_test(true);
    g.set_culling(true);
  }

  void draw_gui() override {
    Gfx& g = gfx();
    const DemoLayout L;
    g.set_halign(HAlign::Left);
    g.set_valign(VAlign::Top);
    g.set_colour(kBlack);
    g.set_alpha(0.5);
    g.draw_roundrect(L.text_x - 12, L.text_y - 10, L.text_x + 520, L.text_y + 110, 10);
    g.set_alpha(1);
    g.draw_text_colour(L.text_x, L.text_y, "Blockvale engine demo", 1.2, 1.2, kWhite, kWhite, 0xFFD040, 0xFFD040, 1);
    g.set_colour(0x90E0FF);
    g.draw_text(L.text_x, L.text_y + 52, "Привет, мир!#Строка два");
    g.draw_sprite_ext(kDemoSprBadge, 0, L.sprite_x, L.sprite_y, 2, 1.5, 30, 0x40FF60, 1);
    g.set_colour(kWhite);
  }

 private:
  UniqueModel model_;
  // Counts draws, not time: at 2 degrees per draw the fan turns once in 180 draws.
  long t_ = 0;
};

}  // namespace

void register_engine_demo() {
  register_sprite_generator(kDemoSprChecker, "demo_checker", [] { return SpriteDef{{make_checker()}, 0, 0}; });
  register_sprite_generator(kDemoSprLeaf, "demo_leaf", [] { return SpriteDef{{make_leaf()}, 0, 0}; });
  register_sprite_generator(kDemoSprGlow, "demo_glow", [] { return SpriteDef{{make_glow()}, 0, 0}; });
  register_sprite_generator(kDemoSprBadge, "demo_badge", [] { return SpriteDef{{make_badge()}, 24, 24}; });
  // The guard lets this function run again without registering the kind twice.
  if (!kind_exists(kDemoKind)) register_kind<DemoDrawer>(kDemoKind, "engine_demo_drawer");
  register_room("engine_demo", {{kDemoKind, 0, 0}});
}

}  // namespace eng
