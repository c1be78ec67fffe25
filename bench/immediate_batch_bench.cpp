// Engine CPU cost of 10,000 textured cuboids a frame through the immediate API, measured on the null
// renderer up to the vertex buffers handed to the back end. Target: under 4 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"

namespace {

void BM_ImmediateBatch(benchmark::State& state) {
  using namespace eng;
  gfx_use_null(1280, 720);
  Gfx& g = gfx();
  g.set_log_enabled(false);
  // A handful of textures, drawn in runs the way creatures and furniture draw them.
  for (int s = 0; s < 4; ++s) sprite_add(9000 + s, "", {Image(16, 16, rgba(60 * s, 100, 200))});
  g.set_3d_mode(true);
  for (auto _ : state) {
    g.frame_begin();
    g.begin_3d();
    g.set_projection(0, 0, 100, 500, 500, 0, 0, 0, 1, 70, 16.0 / 9, 0.2, 100000);
    g.set_alpha_test(true, 210);
    for (int i = 0; i < 10000; ++i) {
      if (i % 25 == 0) {
        g.transform_identity();
        g.transform_add_rotation_z(i * 0.1);
        g.transform_add_translation(i % 100 * 16, i / 100 * 16, 0);
      }
      double x = (i % 5) * 3;
      g.draw_cuboid(x, 0, 0, x + 2, 2, 2, Tex::sprite(9000 + (i / 250) % 4), 1, 1);
    }
    g.transform_identity();
    g.begin_gui();
    g.frame_end();
    benchmark::DoNotOptimize(g.stats().vertices);
  }
  state.counters["draw_calls"] = g.stats().draw_calls;
  state.counters["vertices"] = static_cast<double>(g.stats().vertices);
  for (int s = 0; s < 4; ++s) sprite_delete(9000 + s);
  g.set_3d_mode(false);
}

}  // namespace

BENCHMARK(BM_ImmediateBatch)->Unit(benchmark::kMillisecond);
