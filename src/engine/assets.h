#pragma once
// Numbered image assets: sprites (frames + origin + collision box) and backgrounds, each also found by name.
// Numbers are stable (saves store sprite numbers); names are case-exact. Sounds live in the audio module.
//
// Public API
//   Sprites
//     int  sprite_add(number, name, frames, xorig, yorig)   number < 0 picks a fresh dynamic number; returns it.
//                                                           An existing number is replaced.
//     void sprite_set_box(spr, left, top, right, bottom)    collision box in image pixels (right/bottom exclusive)
//     bool sprite_delete(spr)      bool sprite_exists(spr)      int sprite_index_of(name)  (-1 when unknown)
//     int  sub_count(spr)          (a missing sprite counts 1: its placeholder)
//     int  sprite_width/height/xorigin/yorigin(spr)
//     int  sub_wrap(spr, sub)      floor, then wrap modulo the count
//     const Image& sprite_frame(spr, sub)                   placeholder when missing (logged once)
//     register_sprite_generator(number, name, fn)           fn() -> SpriteDef, run by assets_run_generators()
//   Backgrounds
//     background_add(number, name, image)  background_delete  background_exists  background_index_of(name)
//     background_width/height(bg)  const Image& background_image(bg)  register_background_generator(number, name, fn)
//   assets_load_manifest(dir, file)  authored PNGs listed in a manifest in the data directory (see below)
//   assets_run_generators()   runs each registered generator once (in number order)
//   assets_clear()            forgets every asset and generator (tests)
//   assets_install_runtime_hooks()   lets the runtime read frame counts and collision boxes
//   const Image& placeholder_image()  magenta/black checker
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"

namespace eng {

// A GPU texture made lazily by the renderer for one image; `gen` tells which renderer made it.
struct TexSlot {
  uint32_t id = 0;
  uint32_t gen = 0;
};

struct SpriteDef {
  std::vector<Image> frames;
  int xorig = 0, yorig = 0;
  bool has_box = false;
  int box_left = 0, box_top = 0, box_right = 0, box_bottom = 0;
};

struct Sprite {
  int number = -1;
  std::string name;
  std::vector<Image> frames;
  mutable std::vector<TexSlot> tex;  // one per frame
  int w = 0, h = 0, xorig = 0, yorig = 0;
  int box_left = 0, box_top = 0, box_right = 0, box_bottom = 0;
};

struct Background {
  int number = -1;
  std::string name;
  Image image;
  mutable TexSlot tex;
};

constexpr int kFirstDynamicSprite = 100000;

int sprite_add(int number, std::string name, std::vector<Image> frames, int xorig = 0, int yorig = 0);
void sprite_set_box(int spr, int left, int top, int right, int bottom);
bool sprite_delete(int spr);
bool sprite_exists(int spr);
int sprite_index_of(std::string_view name);
const Sprite* sprite_get(int spr);  // null when missing
int sub_count(int spr);
int sprite_width(int spr);
int sprite_height(int spr);
int sprite_xorigin(int spr);
int sprite_yorigin(int spr);
int sub_wrap(int spr, double sub);
const Image& sprite_frame(int spr, double sub);
void register_sprite_generator(int number, std::string name, std::function<SpriteDef()> fn);

int background_add(int number, std::string name, Image image);
bool background_delete(int bg);
bool background_exists(int bg);
int background_index_of(std::string_view name);
const Background* background_get(int bg);  // null when missing
int background_width(int bg);
int background_height(int bg);
const Image& background_image(int bg);
void register_background_generator(int number, std::string name, std::function<Image()> fn);

// Manifest lines (blank lines and "#" comments skipped; a bad line is logged and skipped):
//   sprite NUMBER NAME FILE FRAMES COLUMNS XORIG YORIG [BOX_LEFT BOX_TOP BOX_RIGHT BOX_BOTTOM]
//   background NUMBER NAME FILE
// A sprite's frames are cut from a grid of COLUMNS columns, row by row. Returns the number of assets added;
// a missing manifest adds none.
int assets_load_manifest(const std::string& dir, const std::string& file = "assets.txt");
void assets_run_generators();
void assets_clear();
void assets_install_runtime_hooks();

const Image& placeholder_image();
TexSlot& placeholder_tex_slot();
// Logs "missing" once per asset; used by the renderer for textures it cannot find.
void note_missing_sprite(int spr);
void note_missing_background(int bg);

// Bumped whenever an asset is added, replaced or deleted (renderer caches compare it).
uint64_t assets_revision();
// Called with every texture slot that dies with its asset, so the renderer can free the texture.
void set_texture_release_hook(std::function<void(const TexSlot&)> hook);

}  // namespace eng
