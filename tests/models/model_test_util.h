#pragma once
// The draw log of the null renderer as the model tests read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx_renderer.h"

namespace model_test {

inline void start_log() {
  eng::gfx_use_null();
  eng::gfx().reset_state();
  eng::gfx().set_log_enabled(true);
  eng::gfx().clear_log();
}

inline std::vector<eng::DrawRecord> records_with(const eng::Tex& t) {
  std::vector<eng::DrawRecord> out;
  for (const eng::DrawRecord& r : eng::gfx().draw_log())
    if (r.tex == t) out.push_back(r);
  return out;
}

inline int count_sprite(int spr) {
  const auto& log = eng::gfx().draw_log();
  return int(std::count_if(log.begin(), log.end(), [&](const eng::DrawRecord& r) {
    return r.tex.kind == eng::Tex::Kind::Sprite && r.tex.index == spr;
  }));
}

inline glm::vec3 centre(const eng::DrawRecord& r) {
  glm::vec3 c(0);
  for (const glm::vec3& p : r.corners) c += p;
  return c / float(r.corners.size());
}

inline void expect_near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A limb box's axis from its upper end (the z2 face) to its lower end (the z1 face).
inline glm::vec3 limb_axis(const eng::DrawRecord& r) {
  const glm::vec3 upper = (r.corners[4] + r.corners[5] + r.corners[6] + r.corners[7]) / 4.f;
  const glm::vec3 lower = (r.corners[0] + r.corners[1] + r.corners[2] + r.corners[3]) / 4.f;
  return glm::normalize(lower - upper);
}
// How far the lower end leans toward +y, and how far it swings forward (+x) in the x-z plane.
inline double side_angle(const eng::DrawRecord& r) { return std::asin(limb_axis(r).y) * 180 / M_PI; }
inline double fore_angle(const eng::DrawRecord& r) {
  const glm::vec3 d = limb_axis(r);
  return std::atan2(d.x, -d.z) * 180 / M_PI;
}

}  // namespace model_test
