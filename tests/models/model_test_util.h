#pragma once
// The draw log of the null renderer as the model tests read it.
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace model_test
