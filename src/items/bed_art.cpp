#include "items/bed_art.h"

#include <cstddef>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/synth.h"
#include "models/furniture_skins.h"

namespace {

using eng::Image;
using eng::Rgba;

constexpr int kTile = 32;
constexpr int kFrameRows = 10;  // the wooden frame's band at the foot of a side or back

struct Cover {
  Rgba light, dark, seam;
};
// Colours 1 to 3; colour 0's backgrounds come with the furniture skins.
constexpr Cover kCovers[] = {
    {{70, 120, 205, 255}, {45, 85, 160, 255}, {230, 235, 245, 255}},   // 1 blue
    {{80, 160, 80, 255}, {50, 115, 55, 255}, {235, 225, 150, 255}},    // 2 green
    {{225, 175, 55, 255}, {185, 130, 35, 255}, {120, 60, 30, 255}},    // 3 amber
};

Image wood(uint32_t seed, int rows) {
  Image img(kTile, rows);
  img.noise(seed, 3, {115, 75, 40, 255}, {155, 105, 58, 255});
  for (int y = 3; y < rows; y += 4) img.rect(0, y, kTile, 1, {85, 55, 28, 255});
  img.rect_outline(0, 0, kTile, rows, {70, 44, 22, 255});
  return img;
}

// A quilted blanket: noise in the cover's two tones with stitched seams.
Image blanket(uint32_t seed, const Cover& c) {
  Image img(kTile, kTile);
  img.noise(seed, 4, c.dark, c.light);
  for (int k = 8; k < kTile; k += 8) {
    img.rect(k, 0, 1, kTile, c.seam);
    img.rect(0, k, kTile, 1, c.seam);
  }
  return img;
}

Image top(uint32_t seed, const Cover& c) {
  Image img = blanket(seed, c);
  img.rect(0, 0, kTile, 2, {70, 44, 22, 255});  // the head board's edge
  img.rect(3, 3, kTile - 6, 7, {240, 240, 232, 255});  // the pillow
  img.rect_outline(3, 3, kTile - 6, 7, {190, 190, 180, 255});
  img.rect(3, 10, kTile - 6, 1, c.dark);
  return img;
}

// A side or the back: the blanket hangs over the wooden frame.
Image side(uint32_t seed, const Cover& c) {
  Image img = blanket(seed, c);
  img.rect(0, kTile - kFrameRows - 1, kTile, 1, c.dark);
  img.blit(wood(seed + 7, kFrameRows), 0, kTile - kFrameRows, false);
  return img;
}

Image back(uint32_t seed, const Cover& c) {
  Image img = wood(seed, kTile);
  img.blit(side(seed + 3, c), 0, kTile / 2, false);  // the blanket's end over the foot board
  img.rect(0, 0, kTile, 3, {70, 44, 22, 255});
  return img;
}

eng::Recipe door_sound() {
  using eng::Wave;
  eng::Recipe r;
  r.seed = 0xD00E;
  r.layers.push_back({.wave = Wave::Sine, .freq = 140, .freq_end = 90, .duration = 0.12f, .volume = 0.6f,
                      .env = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.3f, .release = 0.05f}});
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.06f, .volume = 0.25f, .cutoff = 900});
  r.layers.push_back({.wave = Wave::Saw, .freq = 320, .freq_end = 410, .start = 0.05f, .duration = 0.18f,
                      .volume = 0.15f, .env = {.attack = 0.03f, .decay = 0.05f, .sustain = 0.6f, .release = 0.06f}});
  return r;
}

}  // namespace

void register_bed_art() {
  for (std::size_t t = 1; t < kBedColourBgs.size(); ++t) {
    const Cover& c = kCovers[t - 1];
    const BedColourBgs& bg = kBedColourBgs[t];
    const uint32_t seed = 0xBED0 + static_cast<uint32_t>(t) * 16;
    const std::string n = std::to_string(t);
    eng::register_background_generator(bg.top, "tex_bed_top" + n, [=] { return top(seed, c); });
    eng::register_background_generator(bg.sides, "tex_bed_side" + n, [=] { return side(seed + 1, c); });
    eng::register_background_generator(bg.back, "tex_bed_back" + n, [=] { return back(seed + 2, c); });
  }
  eng::sound_add(kSndDoor, "sfxDoor", door_sound());
}
