/*
 * Holds the numbered sprites and backgrounds of the process in one registry and answers lookups by
 * number or by name. Images come in by a direct add, from manifest lines or from generators, and
 * all three end in sprite_add or background_add, which first delete what stood under the number.
 * Deleting hands the texture slots to the release hook, and both adding and deleting raise the
 * revision. Reads of a number nobody added fall back to the placeholder image or its size, so
 * drawing code needs no check of its own. The registry has no lock.
 */
#include "engine/assets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/runtime.h"

namespace eng {

namespace {

// `done` is set before `fn` runs, so a registration gets one run even when it yields nothing;
// registering the number again starts it afresh.
struct SpriteGen {
  std::string name;
  std::function<SpriteDef()> fn;
  bool done = false;
};
struct BackgroundGen {
  std::string name;
  std::function<Image()> fn;
  bool done = false;
};

// The assets sit behind unique_ptr, so a pointer from sprite_get or background_get survives a
// rehash of the map and dies when that asset is deleted or replaced. The name maps hold the latest
// number added under a name; an older asset of the same name is then reached by its number alone.
struct Registry {
  std::unordered_map<int, std::unique_ptr<Sprite>> sprites;
  std::unordered_map<std::string, int> sprite_names;
  std::unordered_map<int, std::unique_ptr<Background>> backgrounds;
  std::unordered_map<std::string, int> background_names;
  // Ordered maps, unlike the asset maps above, because the generators run in number order.
  std::map<int, SpriteGen> sprite_gens;
  std::map<int, BackgroundGen> background_gens;
  std::vector<std::string> clashes;  // "sprite N: OLD, NEW" for a number given to two names
  std::set<int> missing_sprites, missing_backgrounds;
  int next_dynamic = kFirstDynamicSprite;
  uint64_t revision = 1;
  std::function<void(const TexSlot&)> release;
};

// Built on first use, so a static initialiser in another source file can register generators
// whatever the initialisation order.
Registry& reg() {
  static Registry r;
  return r;
}

const Image& placeholder() {
  static const Image img = checker_image(16, 16, 4, rgba(255, 0, 255), rgba(0, 0, 0));
  return img;
}

// An id of 0 means no texture was made for the slot, so there is nothing to hand over.
void release_slot(const TexSlot& s) {
  if (s.id != 0 && reg().release) reg().release(s);
}

void release_sprite(const Sprite& s) {
  for (const TexSlot& t : s.tex) release_slot(t);
}

}  // namespace

const Image& placeholder_image() { return placeholder(); }

// Lives outside the Registry, which is why assets_clear() has to release and reset it separately.
TexSlot& placeholder_tex_slot() {
  static TexSlot slot;
  return slot;
}

// insert().second is true on the first miss only. sprite_add() takes the number out of the set
// again, so a sprite that is added and later lost is logged anew.
void note_missing_sprite(int spr) {
  if (reg().missing_sprites.insert(spr).second)
    std::fprintf(stderr, "assets: sprite %d is missing, drawing a placeholder\n", spr);
}

void note_missing_background(int bg) {
  if (reg().missing_backgrounds.insert(bg).second)
    std::fprintf(stderr, "assets: background %d is missing, drawing a placeholder\n", bg);
}

uint64_t assets_revision() { return reg().revision; }
void set_texture_release_hook(std::function<void(const TexSlot&)> hook) { reg().release = std::move(hook); }

// ---- sprites ----

int sprite_add(int number, std::string name, std::vector<Image> frames, int xorig, int yorig) {
  Registry& r = reg();
  // With nothing added yet, a negative number gives 100000 and the next one 100001.
  if (number < 0) number = r.next_dynamic++;
  // Keeps an explicit number from being handed out later as a dynamic one: adding 100005 makes the
  // next dynamic number 100006.
  if (number >= r.next_dynamic) r.next_dynamic = number + 1;
  // Must come before the new sprite is stored: it releases the old textures and drops the old
  // name, which a plain overwrite of the map entry would leave behind.
  sprite_delete(number);
  auto s = std::make_unique<Sprite>();
  s->number = number;
  s->name = std::move(name);
  // Frames of one sprite share a size: the first frame's; empty frames become placeholders.
  for (Image& f : frames)
    if (f.empty()) f = placeholder();
  s->frames = std::move(frames);
  // One empty slot per frame, index for index with `frames`.
  s->tex.resize(s->frames.size());
  if (!s->frames.empty()) {
    s->w = s->frames[0].w;
    s->h = s->frames[0].h;
  }
  s->xorig = xorig;
  s->yorig = yorig;
  // The default box is the whole first frame, right and bottom exclusive. A replaced sprite
  // therefore loses its earlier box until sprite_set_box() is called again.
  s->box_right = s->w;
  s->box_bottom = s->h;
  if (!s->name.empty()) r.sprite_names[s->name] = number;
  r.missing_sprites.erase(number);
  r.sprites[number] = std::move(s);
  ++r.revision;
  return number;
}

void sprite_set_box(int spr, int left, int top, int right, int bottom) {
  auto it = reg().sprites.find(spr);
  if (it == reg().sprites.end()) return;
  Sprite& s = *it->second;
  // Corners given in swapped order are sorted, so left <= right and top <= bottom hold. The
  // revision stays as it is.
  s.box_left = std::min(left, right);
  s.box_right = std::max(left, right);
  s.box_top = std::min(top, bottom);
  s.box_bottom = std::max(top, bottom);
}

bool sprite_delete(int spr) {
  Registry& r = reg();
  auto it = r.sprites.find(spr);
  if (it == r.sprites.end()) return false;
  // Needs the sprite alive, so it comes before the erase below.
  release_sprite(*it->second);
  auto n = r.sprite_names.find(it->second->name);
  // The name goes only if it still points here. With 5 and then 9 added under one name, the name
  // means 9, and deleting 5 must leave it alone.
  if (n != r.sprite_names.end() && n->second == spr) r.sprite_names.erase(n);
  r.sprites.erase(it);
  ++r.revision;
  return true;
}

const Sprite* sprite_get(int spr) {
  auto it = reg().sprites.find(spr);
  return it == reg().sprites.end() ? nullptr : it->second.get();
}

bool sprite_exists(int spr) { return sprite_get(spr) != nullptr; }

int sprite_index_of(std::string_view name) {
  auto it = reg().sprite_names.find(std::string(name));
  return it == reg().sprite_names.end() ? -1 : it->second;
}

// At least 1 in each case, which lets sub_wrap() divide by it.
int sub_count(int spr) {
  const Sprite* s = sprite_get(spr);
  return (s && !s->frames.empty()) ? static_cast<int>(s->frames.size()) : 1;
}

int sprite_width(int spr) {
  const Sprite* s = sprite_get(spr);
  return s && !s->frames.empty() ? s->w : placeholder().w;
}
int sprite_height(int spr) {
  const Sprite* s = sprite_get(spr);
  return s && !s->frames.empty() ? s->h : placeholder().h;
}
int sprite_xorigin(int spr) {
  const Sprite* s = sprite_get(spr);
  return s ? s->xorig : 0;
}
int sprite_yorigin(int spr) {
  const Sprite* s = sprite_get(spr);
  return s ? s->yorig : 0;
}

int sub_wrap(int spr, double sub) {
  int n = sub_count(spr);
  if (!std::isfinite(sub)) return 0;
  double f = std::floor(sub);
  double m = std::fmod(f, static_cast<double>(n));
  if (m < 0) m += n;
  return static_cast<int>(m) % n;
}

const Image& sprite_frame(int spr, double sub) {
  const Sprite* s = sprite_get(spr);
  // A sprite without frames is treated like a missing one, as there is nothing to index.
  if (!s || s->frames.empty()) {
    note_missing_sprite(spr);
    return placeholder();
  }
  return s->frames[sub_wrap(spr, sub)];
}

SpriteDef centred_sprite(std::vector<Image> frames) {
  SpriteDef def;
  // The size is read before the frames are moved away. Odd sizes round down: a width of 15 puts
  // the origin at 7.
  if (!frames.empty()) {
    def.xorig = frames[0].w / 2;
    def.yorig = frames[0].h / 2;
  }
  def.frames = std::move(frames);
  return def;
}

void register_sprite_generator(int number, std::string name, std::function<SpriteDef()> fn) {
  Registry& r = reg();
  // Registering the same name again is no clash. The text is built here because `name` is moved
  // from just below.
  if (auto it = r.sprite_gens.find(number); it != r.sprite_gens.end() && it->second.name != name)
    r.clashes.push_back("sprite " + std::to_string(number) + ": " + it->second.name + ", " + name);
  r.sprite_gens[number] = SpriteGen{std::move(name), std::move(fn), false};
}

// ---- backgrounds ----

int background_add(int number, std::string name, Image image) {
  Registry& r = reg();
  // Same order as in sprite_add(), but the number is used as given; backgrounds have no dynamic
  // range.
  background_delete(number);
  auto b = std::make_unique<Background>();
  b->number = number;
  b->name = std::move(name);
  // An empty image is swapped for the placeholder here, so background_width() and
  // background_height() need to check only for a missing background.
  b->image = image.empty() ? placeholder() : std::move(image);
  if (!b->name.empty()) r.background_names[b->name] = number;
  r.missing_backgrounds.erase(number);
  r.backgrounds[number] = std::move(b);
  ++r.revision;
  return number;
}

bool background_delete(int bg) {
  Registry& r = reg();
  auto it = r.backgrounds.find(bg);
  if (it == r.backgrounds.end()) return false;
  // The slot is handed to the hook while the background still exists, and the name is dropped
  // under the same rule as in sprite_delete().
  release_slot(it->second->tex);
  auto n = r.background_names.find(it->second->name);
  if (n != r.background_names.end() && n->second == bg) r.background_names.erase(n);
  r.backgrounds.erase(it);
  ++r.revision;
  return true;
}

const Background* background_get(int bg) {
  auto it = reg().backgrounds.find(bg);
  return it == reg().backgrounds.end() ? nullptr : it->second.get();
}

bool background_exists(int bg) { return background_get(bg) != nullptr; }

int background_index_of(std::string_view name) {
  auto it = reg().background_names.find(std::string(name));
  return it == reg().background_names.end() ? -1 : it->second;
}

int background_width(int bg) {
  const Background* b = background_get(bg);
  return b ? b->image.w : placeholder().w;
}
int background_height(int bg) {
  const Background* b = background_get(bg);
  return b ? b->image.h : placeholder().h;
}

const Image& background_image(int bg) {
  const Background* b = background_get(bg);
  if (!b) {
    note_missing_background(bg);
    return placeholder();
  }
  return b->image;
}

void register_background_generator(int number, std::string name, std::function<Image()> fn) {
  Registry& r = reg();
  if (auto it = r.background_gens.find(number); it != r.background_gens.end() && it->second.name != name)
    r.clashes.push_back("background " + std::to_string(number) + ": " + it->second.name + ", " + name);
  r.background_gens[number] = BackgroundGen{std::move(name), std::move(fn), false};
}

// ---- all ----

int assets_load_manifest(const std::string& dir, const std::string& file) {
  std::ifstream in(dir + "/" + file);
  if (!in) return 0;
  int added = 0, line_no = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++line_no;
    // getline leaves the carriage return of a CRLF file; without this a blank line would count as
    // content and be logged as bad.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream ls(line);
    std::string kind, name, image_file;
    int number = 0;
    // Fields are split at white space, so names and file names cannot contain blanks. One failed
    // read leaves the stream failed, so a single test afterwards covers all four.
    ls >> kind >> number >> name >> image_file;
    auto bad = [&](const char* why) {
      std::fprintf(stderr, "assets: %s line %d skipped: %s\n", file.c_str(), line_no, why);
    };
    // A negative number is refused here because sprite_add() would take it as a request for a
    // dynamic one.
    if (!ls || number < 0) {
      bad("expected kind, number, name and file");
      continue;
    }
    Image img = image_load(dir + "/" + image_file);
    if (img.empty()) {
      bad("image missing or unreadable");
      continue;
    }
    if (kind == "background") {
      background_add(number, name, std::move(img));
      ++added;
      continue;
    }
    if (kind != "sprite") {
      bad("unknown kind");
      continue;
    }
    int frames = 0, cols = 0, xo = 0, yo = 0;
    ls >> frames >> cols >> xo >> yo;
    if (!ls || frames <= 0 || cols <= 0 || frames > 4096) {
      bad("expected frames, columns and origin");
      continue;
    }
    // Rounds up so that a part-filled last row counts: 10 frames in 4 columns make (10 + 3) / 4 =
    // 3 rows.
    int rows = (frames + cols - 1) / cols;
    // Whole pixels per cell; a remainder at the right or bottom edge is left out, as 130 pixels in
    // 4 columns give cells of 32.
    int fw = img.w / cols, fh = img.h / rows;
    if (fw <= 0 || fh <= 0) {
      bad("image smaller than its grid");
      continue;
    }
    std::vector<Image> cut;
    // Frame 6 of a 4-column grid is column 2, row 1.
    for (int f = 0; f < frames; ++f) cut.push_back(img.sub((f % cols) * fw, (f / cols) * fh, fw, fh));
    sprite_add(number, name, std::move(cut), xo, yo);
    int bl, bt, br, bb;
    // The box counts only when all four numbers are read; otherwise the full-frame box from
    // sprite_add() stays.
    if (ls >> bl >> bt >> br >> bb) sprite_set_box(number, bl, bt, br, bb);
    ++added;
  }
  return added;
}

void assets_run_generators() {
  Registry& r = reg();
  for (auto& [number, g] : r.sprite_gens) {
    if (g.done) continue;
    g.done = true;
    // A null function gives an empty definition and is reported like a generator that made no
    // frames.
    SpriteDef d = g.fn ? g.fn() : SpriteDef{};
    if (d.frames.empty()) {
      std::fprintf(stderr, "assets: generator of sprite %d (%s) made no frames\n", number, g.name.c_str());
      continue;
    }
    // Replaces whatever holds the number at this moment, so a generator run after the manifest
    // wins over a manifest sprite.
    sprite_add(number, g.name, std::move(d.frames), d.xorig, d.yorig);
    if (d.has_box) sprite_set_box(number, d.box_left, d.box_top, d.box_right, d.box_bottom);
  }
  for (auto& [number, g] : r.background_gens) {
    if (g.done) continue;
    g.done = true;
    background_add(number, g.name, g.fn ? g.fn() : Image{});
  }
}

const std::vector<std::string>& generator_clashes() { return reg().clashes; }

void assets_clear() {
  Registry& r = reg();
  // The textures are released while the hook is still in the registry, before the reset wipes it.
  for (auto& [n, s] : r.sprites) release_sprite(*s);
  for (auto& [n, b] : r.backgrounds) release_slot(b->tex);
  release_slot(placeholder_tex_slot());
  placeholder_tex_slot() = TexSlot{};
  // The hook outlives the reset, and the revision goes on from its old value instead of returning
  // to 1, so a cache made before the clear sees a difference.
  auto release = std::move(r.release);
  uint64_t rev = r.revision;
  r = Registry{};
  r.release = std::move(release);
  r.revision = rev + 1;
}

void assets_install_runtime_hooks() {
  // A missing sprite reports 0 frames here, where sub_count() would say 1 for its placeholder.
  sprite_frame_count = [](int spr) { return sprite_exists(spr) ? sub_count(spr) : 0; };
  sprite_box = [](int spr, double& left, double& top, double& right, double& bottom) {
    const Sprite* s = sprite_get(spr);
    if (!s) return false;
    // Turns image pixels into offsets from the origin: a box from 2 to 30 with xorig 16 becomes
    // -14 to 14. For a missing sprite the outputs are left untouched.
    left = s->box_left - s->xorig;
    top = s->box_top - s->yorig;
    right = s->box_right - s->xorig;
    bottom = s->box_bottom - s->yorig;
    return true;
  };
}

}  // namespace eng
