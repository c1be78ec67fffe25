/*
 * Converts pictures to height arrays and back on one scale, where black is 0 and full brightness
 * is `scale`. The tool looks up a loaded picture, puts its heights in the globals and then saves
 * that same array, while the registration at the end supplies a picture for it.
 */
#include "world/terrain_create.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "global.h"
#include "world/world_log.h"

eng::ListArray heights_from_picture(const eng::Image& picture, double scale) {
  // The width sets both sides, so rows of a taller picture past its width are ignored.
  const int w = std::max(picture.w, 0);
  eng::ListArray heights(w, w);
  for (int i = 0; i < w; ++i) {
    for (int j = 0; j < w; ++j) {
      // Rows beyond a picture that is wider than tall read as black.
      const eng::Rgba p = picture.get(i, j);
      const int value = std::max({p.r, p.g, p.b});
      heights.set(i, j, value / 255.0 * scale);
    }
  }
  return heights;
}

eng::Image picture_from_heights(const eng::ListArray& heights, double scale) {
  eng::Image img(heights.width(), heights.height(), eng::rgba(0, 0, 0));
  for (int j = 0; j < heights.height(); ++j) {
    for (int i = 0; i < heights.width(); ++i) {
      // A scale of zero or less gives black instead of a division by zero.
      const double t = scale > 0 ? heights.get(i, j) / scale : 0;
      // Clamping first keeps v within 0 to 255; height 16 at scale 32 gives 127.5, rounded to 128,
      // which reads back as about 16.06.
      const int v = static_cast<int>(std::lround(std::clamp(t, 0.0, 1.0) * 255));
      img.set(i, j, eng::rgba(v, v, v));
    }
  }
  return img;
}

void terrain_create(int image, double scale) {
  const eng::Image* picture = nullptr;
  if (eng::sprite_exists(image))
    picture = &eng::sprite_frame(image, 0);
  else if (eng::background_exists(image))
    picture = &eng::background_image(image);
  // Checked before any global is written, so a failed call keeps the old heights.
  if (!picture || picture->empty()) {
    world_log("terrain_create: no picture " + std::to_string(image));
    return;
  }
  global.gridparts = picture->w - 1;
  global.heights = heights_from_picture(*picture, scale);
  eng::file_text_write_array(eng::Root::Save, kTerrainToolFile, global.heights);
  eng::gfx().set_colour(eng::kWhite);
}

void register_terrain_picture() {
  eng::register_sprite_generator(kTerrainPictureAsset, "terrain_height", [] {
    eng::SpriteDef def;
    eng::Image img = eng::image_load(eng::data_root() + "/terrain_height.png");
    if (!img.empty()) def.frames.push_back(std::move(img));
    return def;
  });
}
