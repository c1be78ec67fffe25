// Renders a small test world through the OpenGL renderer, headless, and writes the frame as a PNG:
// hills of grass over stone, a cave dug into a hillside, an overhang, a tree with see-through leaves,
// a glass block and the sea around low ground, seen from an angle.
//
//   world_snapshot OUT.png [VIEW [nearest]]   VIEW 0 (default) overview, 1 close to the tree and the
//                                             cave, 2 under the overhang, 3 from below the sea surface;
//                                             "nearest" samples textures without interpolation
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/gfx_screenshot.h"
#include "engine/window.h"
#include "global.h"
#include "world/block_atlas.h"
#include "world/world_textures.h"
#include "world/block_store.h"
#include "world/world_pass.h"

namespace {

constexpr int kW = 960, kH = 540;

// Ground height (top level) of a column: two hills on a plain that dips under the sea to the east.
int ground_top(int x, int y) {
  auto hill = [&](double cx, double cy, double r, double h) {
    const double d = std::hypot(x - cx, y - cy) / r;
    return d < 1 ? h * (1 - d * d) : 0.0;
  };
  double top = 3 + hill(118, 128, 14, 7) + hill(138, 116, 10, 5);
  if (x > 142) top -= (x - 142) * 0.5;  // slopes into the sea
  return std::clamp(static_cast<int>(top), 0, 15);
}

void build_world() {
  world_init(256, 256, 16, kCellSize, kChunkCells, kBgBlockAtlas, kAtlasSize, kAtlasTile);
  BlockStore& store = global.blocks;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const int top = ground_top(x, y);
      for (int z = 0; z <= top; ++z)
        store.set_cell(x, y, z, z == top ? (top <= 2 ? block::Sand : block::Grass) : block::Stone);
    }
  store.finish_generation();

  // A cave dug into the big hill's south side.
  for (int step = 0; step < 8; ++step) remove_ball(118, 114 + step, 5, 1.5);
  // An overhang: a stone-brick ledge sticking out of the small hill over open ground.
  for (int x = 131; x <= 136; ++x)
    for (int y = 126; y <= 128; ++y) add_block(x, y, 8, block::StoneBricks);
  // A tree: trunk and a ball of leaves.
  for (int z = 5; z <= 9; ++z) add_block(128, 136, z, block::Wood);
  add_ball_solid(128, 136, 10, 2.5, block::BirchLeaves);
  // A glass block on the plain.
  add_block(124, 140, 4, block::Glass);
}

struct View {
  double ex, ey, ez, tx, ty, tz;
};
constexpr View kViews[] = {
    {100, 96, 17, 126, 128, 5},      // overview from the south-west, looking down
    {117, 103, 8, 121, 124, 6},      // the cave mouth and the tree
    {134, 122, 7.2, 133, 140, 7.5},  // under the ledge
    {160, 112, 2.2, 128, 128, 5},    // from under the sea surface
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: world_snapshot OUT.png [VIEW]\n");
    return 2;
  }
  const int view_index = argc > 2 ? std::clamp(std::atoi(argv[2]), 0, 3) : 0;
  const View view = kViews[view_index];

  if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "world_snapshot: %s\n", SDL_GetError());
    return 1;
  }
  std::string error;
  if (!eng::window_open(kW, kH, true) || !eng::gfx_use_gl(kW, kH, &error)) {
    std::fprintf(stderr, "world_snapshot: no OpenGL 3.3 context: %s\n", error.c_str());
    return 1;
  }

  register_world_textures();
  eng::assets_run_generators();
  build_world();

  WorldPassFields world;
  set_chunk_counts(world);
  world.r = 255, world.g = 244, world.b = 230;  // late-morning light
  global.Time = 1200;
  global.ViewDistance = 900;

  const double cell = 16;
  const WorldPassViewer player{view.ex * cell, view.ey * cell, view.ez * cell,
                               -std::atan2(view.ty - view.ey, view.tx - view.ex) * 180 / 3.14159265358979};

  eng::Gfx& g = eng::gfx();
  g.begin_room(kW, kH);
  g.set_clear_colour(eng::rgb(150, 195, 235));
  g.set_3d_mode(true);
  g.frame_begin();
  g.begin_3d();
  g.set_projection(view.ex * cell, view.ey * cell, view.ez * cell, view.tx * cell, view.ty * cell, view.tz * cell, 0, 0,
                   1, 70, double(kW) / kH, 1, 8000);
  g.set_culling(true);
  g.set_depth_test(true);
  g.set_interpolation(!(argc > 3 && std::string(argv[3]) == "nearest"));
  g.set_fog(true, eng::rgb(150, 195, 235), 900, 2600);
  draw_world(world, player);
  g.begin_gui();
  g.frame_end();

  const bool ok = eng::write_png(argv[1], g.read_pixels());
  std::printf("%s %s\n", ok ? "wrote" : "could not write", argv[1]);
  destroy_world();
  eng::window_close();
  SDL_Quit();
  return ok ? 0 : 1;
}
