#pragma once
// `engine_demo`: a room that shows every drawing feature of the engine at once, used by the
// screenshot test and for a quick look at a new machine's renderer.
#include <glm/glm.hpp>

namespace eng {

// Kind and asset numbers the demo takes; far above anything the game uses.
inline constexpr int kDemoKind = 9000;
inline constexpr int kDemoSprChecker = 9000;
inline constexpr int kDemoSprLeaf = 9001;
inline constexpr int kDemoSprGlow = 9002;
inline constexpr int kDemoSprBadge = 9003;

// Registers the demo's kind, sprites and the room `engine_demo`.
void register_engine_demo();

// Where the demo puts things, so tests can look at the right pixels.
struct DemoLayout {
  static constexpr glm::dvec3 eye{-420, 0, 260};
  static constexpr glm::dvec3 target{0, 0, 40};
  glm::dvec3 cuboid_centre{0, -150, 40};     // checker cube, culled back faces
  glm::dvec3 leaf_wall_hole{0, 125, 60};     // the leaf wall's ring of alpha 200, below the alpha-test reference
  glm::dvec3 leaf_wall_solid{0, 108, 60};    // an opaque texel of the leaf wall
  glm::dvec3 glow_centre{-60, 0, 160};       // additive glow over the sky
  glm::dvec3 far_cuboid{1400, 600, 40};      // deep in the fog
  double sprite_x = 1100, sprite_y = 120;    // tinted, scaled and turned GUI sprite
  double text_x = 40, text_y = 40;           // English text; Russian below it
};

}  // namespace eng
