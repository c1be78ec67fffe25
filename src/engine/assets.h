#pragma once
// Numbered image assets: sprites (frames + origin + collision box) and backgrounds, each also found by name.
// Numbers are stable (saves store sprite numbers); names are case-exact. Sounds live in the audio module.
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

// A number < 0 picks a fresh dynamic number; returns the number. An existing number is replaced.
int sprite_add(int number, std::string name, std::vector<Image> frames, int xorig = 0, int yorig = 0);
// Collision box in image pixels (right and bottom exclusive).
void sprite_set_box(int spr, int left, int top, int right, int bottom);
bool sprite_delete(int spr);
bool sprite_exists(int spr);
int sprite_index_of(std::string_view name);  // -1 when unknown
const Sprite* sprite_get(int spr);  // null when missing
int sub_count(int spr);  // a missing sprite counts 1: its placeholder
int sprite_width(int spr);
int sprite_height(int spr);
int sprite_xorigin(int spr);
int sprite_yorigin(int spr);
// Floor, then wrap modulo the frame count.
int sub_wrap(int spr, double sub);
// The placeholder when missing (logged once).
const Image& sprite_frame(int spr, double sub);
// A sprite of `frames` with its origin at the centre of the first frame.
SpriteDef centred_sprite(std::vector<Image> frames);
// fn() makes the sprite when assets_run_generators() runs.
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
// Runs each registered generator once, in number order.
void assets_run_generators();
// Generators registered for a number another name already had ("sprite N: OLD, NEW"), since the
// last assets_clear(): the later one replaced the earlier.
const std::vector<std::string>& generator_clashes();
// Forgets every asset and generator (tests).
void assets_clear();
// Lets the runtime read frame counts and collision boxes.
void assets_install_runtime_hooks();

// A magenta and black checker.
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
