/*
 * Turns drawing requests into back-end calls. Shapes pick a texture and state through resolve and
 * use, take room with reserve, and wait in one shared batch until flush hands it over. Work
 * outside the batch, such as a model draw or a change of target, flushes first so that the drawing
 * order holds. A frame runs frame_begin, begin_3d, begin_gui, frame_end and present, and a few
 * flags decide whether the last 3D picture is kept for a paused frame. Models and targets are
 * found by number, and use_backend drops them together with the textures.
 */
#include "engine/gfx_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets.h"

namespace eng {

namespace {

constexpr size_t kBatchVerts = 1 << 16;  // a batch is handed over when it holds this many vertices
// A quad takes 4 vertices and 6 indices, so 65536 vertices of quads need exactly 98304 indices and
// both arrays fill together.
constexpr size_t kBatchIdx = kBatchVerts * 3 / 2;

uint8_t unit_byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

glm::mat4 rot_deg(double deg, glm::vec3 axis) {
  // Each rotation is the right-handed rotation by -deg.
  return glm::rotate(glm::mat4(1.0f), static_cast<float>(glm::radians(-deg)), axis);
}

}  // namespace

Colour merge_colour(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Works on one 8-bit channel. The subtraction is in double, so a falling channel gives a
  // negative step: 200 toward 100 at t = 0.25 gives 175.
  auto ch = [&](int shift) {
    double x = ((a >> shift) & 255) + ((((b >> shift) & 255)) - double((a >> shift) & 255)) * t;
    return static_cast<Colour>(std::lround(x)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

// Maps 0..1 onto the full 16 bits, 0.5 becoming 32768. Values outside are pinned, so texture
// coordinates that run past 1 lose their repeats.
uint16_t pack_unit(double t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 65535;
  return static_cast<uint16_t>(std::lround(t * 65535.0));
}

// Positions become whole units in 16 bits, so 12.4 is stored as 12 and 40000 as 32767; normals are
// not carried over.
PackedVertex pack_vertex(const GfxVertex& v) {
  auto step = [](float f) -> int16_t {
    if (!(f == f)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(static_cast<double>(f), -32768.0, 32767.0)));
  };
  PackedVertex p{};
  p.x = step(v.x);
  p.y = step(v.y);
  p.z = step(v.z);
  p.own = v.own ? 1 : 0;
  p.u = pack_unit(v.u);
  p.v = pack_unit(v.v);
  p.r = v.r;
  p.g = v.g;
  p.b = v.b;
  p.a = v.a;
  return p;
}

GfxVertex unpack_vertex(const PackedVertex& p) {
  GfxVertex v{};
  v.x = p.x;
  v.y = p.y;
  v.z = p.z;
  v.u = static_cast<float>(p.u / 65535.0);
  v.v = static_cast<float>(p.v / 65535.0);
  v.r = p.r;
  v.g = p.g;
  v.b = p.b;
  v.a = p.a;
  v.own = p.own ? 1 : 0;
  return v;
}

// Appends to out without clearing it, six vertices a face. The corner's offset is added to the
// tile's column before scaling, so column 3 of 16 tiles spans u from 3/16 to 4/16 when the offsets
// run from 0 to 1.
void expand_faces(std::span<const FaceRecord> faces, const FaceLayout& layout, std::vector<GfxVertex>& out) {
  // The triangles share the edge between corners 1 and 2 and run along it in opposite directions,
  // which gives both the same winding.
  static constexpr int kQuadOrder[6] = {0, 1, 2, 1, 3, 2};
  const float inv = 1.0f / static_cast<float>(std::max(layout.tiles, 1));
  out.reserve(out.size() + faces.size() * 6);
  for (const FaceRecord& f : faces) {
    const QuadCorner(&set)[4] = layout.sets[f.set % kFaceCornerSets];
    for (int n : kQuadOrder) {
      const QuadCorner& c = set[n];
      GfxVertex v{};
      v.x = (f.x + c.x) * layout.step;
      v.y = (f.y + c.y) * layout.step;
      v.z = (f.z + c.z) * layout.step;
      v.u = (f.col + c.u) * inv;
      v.v = (f.row + c.v) * inv;
      v.r = v.g = v.b = f.grey;
      v.a = 255;
      v.own = 1;
      out.push_back(v);
    }
  }
}

namespace {

// One tile halved: colours averaged by alpha, alpha averaged.
Image halve_tile(const Image& t) {
  const int w = std::max(t.w / 2, 1), h = std::max(t.h / 2, 1);
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sum[4] = {0, 0, 0, 0}, n = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const Rgba c = t.get(std::min(2 * x + dx, t.w - 1), std::min(2 * y + dy, t.h - 1));
          // Weighting by alpha keeps the colour of clear texels out of the result: one opaque red
          // texel among three clear ones gives pure red with alpha 64.
          sum[0] += c.r * c.a;
          sum[1] += c.g * c.a;
          sum[2] += c.b * c.a;
          sum[3] += c.a;
          ++n;
        }
      Rgba c{};
      // With all texels clear the division would be by zero, so the colour stays black.
      if (sum[3] > 0) {
        c.r = static_cast<uint8_t>((sum[0] + sum[3] / 2) / sum[3]);
        c.g = static_cast<uint8_t>((sum[1] + sum[3] / 2) / sum[3]);
        c.b = static_cast<uint8_t>((sum[2] + sum[3] / 2) / sum[3]);
      }
      c.a = static_cast<uint8_t>((sum[3] + n / 2) / n);
      out.set(x, y, c);
    }
  return out;
}

// Counts the texels whose alpha, scaled and capped at 255, reaches ref, and returns their share of
// the tile; an image without texels gives 0.
double coverage(const Image& t, int ref, double scale) {
  int n = 0;
  for (size_t i = 3; i < t.rgba.size(); i += 4) n += std::min(255.0, t.rgba[i] * scale) >= ref ? 1 : 0;
  return t.w * t.h > 0 ? static_cast<double>(n) / (t.w * t.h) : 0;
}

// Scales the tile's alpha so that the share of texels at or above `ref` comes as near `want` as it can.
// The texels lifted over the reference are lifted a little past it, so that filtering between
// texels and levels does not drop them back under it.
void keep_coverage(Image& t, int ref, double want) {
  if (coverage(t, ref, 1) >= want) return;  // never thinner than the plain average
  constexpr int kMargin = 16;
  const int lift = std::min(ref + kMargin, 255);
  double lo = 1, hi = 64;
  // Bisection: hi is the smallest factor found so far that reaches want, or stays 64 when even
  // that is not enough. Twenty-four halvings narrow the range of 63 to a few millionths.
  for (int step = 0; step < 24; ++step) {
    const double mid = (lo + hi) / 2;
    (coverage(t, lift, mid) < want ? lo : hi) = mid;
  }
  for (size_t i = 3; i < t.rgba.size(); i += 4)
    t.rgba[i] = static_cast<uint8_t>(std::lround(std::min(255.0, t.rgba[i] * hi)));
}

}  // namespace

// Each level is one image with the tiles stacked in a single column, and each tile is halved by
// itself so that neighbours do not mix. A 256 by 256 atlas with 16 tiles a side gives tiles of 16
// texels and five levels, the first 16 by 4096.
std::vector<Image> tiled_mip_levels(const Image& atlas, int tiles, int cutout_ref) {
  tiles = std::max(tiles, 1);
  const int edge = std::max(std::min(atlas.w, atlas.h) / tiles, 1);
  const int layers = tiles * tiles;
  std::vector<Image> levels;
  for (int e = edge;; e = std::max(e / 2, 1)) {
    levels.emplace_back(e, e * layers);
    if (e == 1) break;
  }
  for (int layer = 0; layer < layers; ++layer) {
    // Magenta remains wherever the atlas has no texels for the tile, which is the whole tile when
    // the atlas is empty.
    Image tile(edge, edge, Rgba{255, 0, 255, 255});
    if (!atlas.empty())
      for (int y = 0; y < edge; ++y)
        for (int x = 0; x < edge; ++x) {
          const int ax = (layer % tiles) * edge + x, ay = (layer / tiles) * edge + y;
          if (ax < atlas.w && ay < atlas.h) tile.set(x, y, atlas.get(ax, ay));
        }
    // Measured on the full-size tile before any halving, so each smaller level is held to that
    // share and not to the one of the level above it. A negative cutout_ref turns this off.
    const double want = cutout_ref >= 0 ? coverage(tile, cutout_ref, 1) : 0;
    for (size_t l = 0; l < levels.size(); ++l) {
      if (l > 0) {
        tile = halve_tile(tile);
        if (cutout_ref >= 0) keep_coverage(tile, cutout_ref, want);
      }
      Image& out = levels[l];
      const size_t row = static_cast<size_t>(tile.w) * 4;
      // The layer's rows go below those of the earlier layers. They fit because halve_tile shrinks
      // the side just as the loop that sized the levels did.
      for (int y = 0; y < tile.h; ++y)
        std::copy_n(tile.rgba.data() + static_cast<size_t>(y) * row, row,
                    out.rgba.data() + (static_cast<size_t>(layer) * tile.h + static_cast<size_t>(y)) * row);
    }
  }
  return levels;
}

Letterbox letterbox_fit(int gui_w, int gui_h, int win_w, int win_h) {
  Letterbox lb;
  if (gui_w <= 0 || gui_h <= 0 || win_w <= 0 || win_h <= 0) return lb;
  // The smaller ratio makes the whole picture fit: 640 by 480 in 1920 by 1080 gives 2.25, a
  // picture of 1440 by 1080, and x = 240.
  lb.scale = std::min(double(win_w) / gui_w, double(win_h) / gui_h);
  lb.w = static_cast<int>(std::lround(gui_w * lb.scale));
  lb.h = static_cast<int>(std::lround(gui_h * lb.scale));
  lb.x = (win_w - lb.w) / 2;
  lb.y = (win_h - lb.h) / 2;
  return lb;
}

Tex Tex::sprite(int spr, double sub) {
  if (spr < 0) return {};
  // floor sends -0.5 to -1, where a plain cast would give 0; the clamp then keeps the value within
  // the range of int.
  double f = std::isfinite(sub) ? std::floor(sub) : 0.0;
  f = std::clamp(f, -1e9, 1e9);
  return Tex{Kind::Sprite, spr, static_cast<int>(f)};
}

std::string Tex::describe() const {
  char buf[48];
  switch (kind) {
    case Kind::None: return "none";
    case Kind::Sprite: std::snprintf(buf, sizeof buf, "spr %d:%d", index, sub); return buf;
    case Kind::Background: std::snprintf(buf, sizeof buf, "bg %d", index); return buf;
    case Kind::Internal: std::snprintf(buf, sizeof buf, "internal %d", index); return buf;
  }
  return "?";
}

// ---------------------------------------------------------------- set-up

Gfx::Gfx() {
  verts_.resize(kBatchVerts);
  idx_.resize(kBatchIdx);
  // The hook frees a released texture together with the tiled form made from it. Slots of an
  // earlier gen_ are ignored, as their ids belonged to a back end that is gone and may now name
  // another texture.
  set_texture_release_hook([this](const TexSlot& s) {
    if (s.id == 0 || s.gen != gen_ || !backend_) return;
    // Queued triangles may still refer to the texture, so they are drawn before it is destroyed.
    flush();
    backend_->texture_destroy(s.id);
    if (auto t = tiled_.find(s.id); t != tiled_.end()) {
      backend_->texture_destroy(t->second.id);
      tiled_.erase(t);
    }
    --textures_alive_;
    // Overwrites the remembered key so that resolve does not go on returning the destroyed id.
    last_tex_ = Tex{Tex::Kind::Internal, -99, 0};
  });
}

// The hook holds this, so it must not outlast the object.
Gfx::~Gfx() { set_texture_release_hook(nullptr); }

void Gfx::use_backend(std::unique_ptr<GfxBackend> backend, int gui_w, int gui_h) {
  // Everything the old back end made dies with it.
  nv_ = ni_ = 0;
  backend_.reset();
  backend_ = std::move(backend);
  // Raising gen_ makes each TexSlot filled so far stale, wherever it is kept, and texture_for
  // uploads its image again at the next use.
  ++gen_;
  textures_alive_ = 0;
  white_slot_ = TexSlot{};
  models_.clear();
  tiled_.clear();
  face_layouts_.clear();
  targets_.clear();
  cur_target_ = 0;
  last_tex_ = Tex{Tex::Kind::Internal, -99, 0};
  key_dirty_ = true;
  have_held_ = held_in_frame_ = false;
  restore_pending_ = false;
  pass_ = Pass::None;
  saved3d_valid_ = false;
  log_on_ = backend_ && !backend_->is_gl();
  log_.clear();
  gui_w_ = std::max(gui_w, 1);
  gui_h_ = std::max(gui_h, 1);
  if (backend_) {
    backend_->resize_frame(gui_w_, gui_h_);
    backend_->bind_frame();
  }
}

// Returns the drawing state to its defaults but keeps textures, models and targets, which other
// code may still hold by number.
void Gfx::reset_state() {
  flush();
  if (cur_target_ != 0) target_reset();
  saved3d_valid_ = false;
  st_ = RenderState{};
  world_ = glm::mat4(1.0f);
  world_identity_ = true;
  clear_colour_ = kBlack;
  mode3d_ = false;
  have_held_ = held_in_frame_ = false;
  restore_pending_ = false;
  proj_this_frame_ = false;
  pass_ = Pass::None;
  key_dirty_ = true;
}

GfxStats Gfx::stats() const {
  GfxStats s;
  s.draw_calls = frame_calls_;
  s.vertices = frame_verts_;
  s.faces = frame_faces_;
  s.textures = textures_alive_;
  s.models = static_cast<int>(models_.size());
  s.targets = static_cast<int>(targets_.size());
  return s;
}

// ---------------------------------------------------------------- frame

void Gfx::begin_room(int gui_w, int gui_h) {
  flush();
  gui_w_ = std::max(gui_w, 1);
  gui_h_ = std::max(gui_h, 1);
  // A held picture has the size of the old frame, so it is given up before the resize.
  have_held_ = held_in_frame_ = false;
  restore_pending_ = false;
  backend_->resize_frame(gui_w_, gui_h_);
  if (cur_target_ == 0) backend_->bind_frame();
  key_dirty_ = true;
}

// Undoes what begin_gui borrowed, once: with nothing saved it does nothing, so callers need not
// check first. Colour, blend and alpha reference are not saved and carry over.
void Gfx::restore_3d_state() {
  if (!saved3d_valid_) return;
  st_.cull = saved3d_.cull;
  st_.depth = saved3d_.depth;
  st_.fog = saved3d_.fog;
  st_.alpha_test = saved3d_.alpha_test;
  world_ = saved3d_.world;
  world_identity_ = saved3d_.identity;
  saved3d_valid_ = false;
  key_dirty_ = true;
}

// Carries out the restore that begin_3d put off: the held picture is put back if it has left the
// frame, then depth is cleared while the colours stay. A bound target is left for the frame and
// bound again afterwards.
void Gfx::settle_frame() {
  if (!restore_pending_) return;
  restore_pending_ = false;
  const auto target = targets_.find(cur_target_);
  if (target != targets_.end()) backend_->bind_frame();
  if (!held_in_frame_) backend_->restore_held();
  backend_->clear(false, true, clear_colour_, 1);
  if (target != targets_.end()) backend_->target_bind(target->second.id);
}

// Has the held picture put aside just before the first thing that would paint over it, so a frame
// that draws nothing over it pays for no copy. Drawing into a target leaves the frame alone and
// needs none.
void Gfx::before_frame_draw() {
  settle_frame();
  if (!held_in_frame_ || cur_target_ != 0) return;
  backend_->hold_frame();
  held_in_frame_ = false;
}

void Gfx::frame_begin() {
  flush();
  settle_frame();
  restore_3d_state();
  cur_target_ = 0;
  backend_->bind_frame();
  pass_ = Pass::None;
  proj_this_frame_ = false;
  frame_calls_ = 0;
  frame_verts_ = 0;
  frame_faces_ = 0;
  log_.clear();
  key_dirty_ = true;
}

void Gfx::begin_3d() {
  flush();
  restore_3d_state();
  pass_ = Pass::Draw;
  key_dirty_ = true;
  if (cur_target_ != 0) target_reset();
  if (mode3d_ && have_held_) {
    // Until the pass sets a projection this is a paused frame: it starts from the last 3D picture,
    // settled only when something draws or reads (a live frame clears instead).
    restore_pending_ = true;
  } else {
    backend_->clear(true, true, clear_colour_, 1);
  }
}

void Gfx::begin_gui() {
  flush();
  settle_frame();
  // No 3D pass has cleared the frame, so it is done here, after the held picture has been put
  // aside.
  if (pass_ == Pass::None) {
    before_frame_draw();
    backend_->clear(true, true, clear_colour_, 1);
  }
  // A pass that set a projection has left its 3D picture in the frame. Marking it here copies
  // nothing; before_frame_draw sees to that when the first GUI batch arrives.
  if (pass_ == Pass::Draw && mode3d_ && proj_this_frame_) have_held_ = held_in_frame_ = true;
  // A second begin_gui must not save the flat GUI state over the 3D state.
  if (!saved3d_valid_) {
    saved3d_ = Saved3d{st_.cull, st_.depth, st_.fog, st_.alpha_test, world_, world_identity_};
    saved3d_valid_ = true;
  }
  st_.cull = st_.depth = st_.fog = st_.alpha_test = false;
  world_ = glm::mat4(1.0f);
  world_identity_ = true;
  pass_ = Pass::Gui;
  key_dirty_ = true;
}

void Gfx::frame_end() {
  flush();
  settle_frame();
  // Covers frames without a GUI pass; after begin_gui, pass_ is no longer Draw.
  if (pass_ == Pass::Draw && mode3d_ && proj_this_frame_) have_held_ = held_in_frame_ = true;
  if (cur_target_ != 0) target_reset();
  // Between frames the state is the 3D state again (the GUI pass only borrowed it).
  restore_3d_state();
  pass_ = Pass::None;
}

void Gfx::present(int win_w, int win_h) {
  flush();
  // A paused frame in which nothing was drawn still owes its restore, and could show the wrong
  // picture without this.
  settle_frame();
  backend_->present(win_w, win_h);
}

Image Gfx::read_pixels() {
  flush();
  settle_frame();
  return backend_->read_frame();
}

// ---------------------------------------------------------------- 3D mode and projection

void Gfx::set_3d_mode(bool on) {
  flush();
  mode3d_ = on;
  if (on) {
    st_.colour = kWhite;
    // During the GUI pass st_ is borrowed, so the switch goes into the saved copy and takes effect
    // with restore_3d_state.
    if (pass_ == Pass::Gui && saved3d_valid_) {
      saved3d_.cull = saved3d_.depth = true;
    } else {
      st_.cull = st_.depth = true;
    }
  } else {
    have_held_ = held_in_frame_ = false;
  }
  key_dirty_ = true;
}

void Gfx::set_projection(double ex, double ey, double ez, double tx, double ty, double tz, double ux, double uy,
                         double uz, double fov_y, double aspect, double znear, double zfar) {
  flush();
  Projection p;
  p.eye = {ex, ey, ez};
  p.target = {tx, ty, tz};
  p.up = {ux, uy, uz};
  p.fov_y = fov_y;
  // Unusable values fall back, NaN included, since it fails each comparison. A znear of 1 with a
  // zfar of 0.5 gives a zfar of 2.
  p.aspect = aspect > 0 ? aspect : 1.0;
  p.znear = znear > 0 ? znear : 0.01;
  p.zfar = zfar > p.znear ? zfar : p.znear + 1;

  glm::dvec3 f = p.target - p.eye;
  f = glm::length(f) > 1e-12 ? glm::normalize(f) : glm::dvec3(1, 0, 0);
  // Takes out the part of up that lies along the view, so that the two are at right angles: f =
  // (1, 0, 0) with up (1, 0, 1) leaves (0, 0, 1).
  glm::dvec3 up = p.up - glm::dot(p.up, f) * f;
  // Nothing is left when up is parallel to the view, so z is used, or y when the view itself runs
  // close to z.
  if (glm::length(up) < 1e-12) {
    glm::dvec3 alt = std::fabs(f.z) < 0.9 ? glm::dvec3(0, 0, 1) : glm::dvec3(0, 1, 0);
    up = alt - glm::dot(alt, f) * f;
  }
  up = glm::normalize(up);
  glm::dvec3 r = glm::cross(up, f);  // the right of the screen
  glm::dmat4 view(1.0);
  for (int c = 0; c < 3; ++c) {
    // glm indexes by column first, so r, up and f become the rows of the rotation.
    view[c][0] = r[c];
    view[c][1] = up[c];
    view[c][2] = f[c];
  }
  view[3][0] = -glm::dot(r, p.eye);
  view[3][1] = -glm::dot(up, p.eye);
  view[3][2] = -glm::dot(f, p.eye);
  double fov = std::clamp(fov_y, 1.0, 179.0);
  glm::dmat4 proj = glm::perspectiveLH_NO(glm::radians(fov), p.aspect, p.znear, p.zfar);
  p.view = glm::mat4(view);
  p.proj = glm::mat4(proj);
  proj_ = p;
  key_dirty_ = true;

  if (pass_ == Pass::Draw && mode3d_) {
    // Holds for the first projection of the frame alone, so a second view in the same pass draws
    // over the first without a clear.
    if (!proj_this_frame_ && cur_target_ == 0) {
      // A live frame after all: the last picture, still in the frame, becomes the held one without a
      // copy, and the frame starts afresh in the other buffer.
      restore_pending_ = false;
      if (held_in_frame_) backend_->swap_held();
      held_in_frame_ = false;
      backend_->clear(true, true, clear_colour_, 1);
    }
    proj_this_frame_ = true;
  }
}

glm::dvec3 Gfx::world_to_ndc(glm::dvec3 p) const {
  glm::dvec4 c = glm::dmat4(proj_.proj) * glm::dmat4(proj_.view) * glm::dvec4(p, 1.0);
  // w is the depth along the view, so a point level with the eye would divide by zero and gives
  // the origin instead. Behind the eye w is negative and the result comes out mirrored.
  if (std::fabs(c.w) < 1e-12) return {0, 0, 0};
  return glm::dvec3(c) / c.w;
}

// ---------------------------------------------------------------- world transform

void Gfx::transform_identity() {
  world_ = glm::mat4(1.0f);
  world_identity_ = true;
}
// Replaces the transform, while the add functions multiply from the left and so act after what is
// already there: scaling by 2 and then moving x by 10 takes 1 to 12. None of them flushes, because
// queued vertices were already transformed.
void Gfx::transform_set_scaling(double x, double y, double z) {
  world_ = glm::scale(glm::mat4(1.0f), glm::vec3(x, y, z));
  world_identity_ = false;
}
void Gfx::transform_add_scaling(double x, double y, double z) {
  world_ = glm::scale(glm::mat4(1.0f), glm::vec3(x, y, z)) * world_;
  world_identity_ = false;
}
void Gfx::transform_add_rotation_x(double deg) {
  world_ = rot_deg(deg, {1, 0, 0}) * world_;
  world_identity_ = false;
}
void Gfx::transform_add_rotation_y(double deg) {
  world_ = rot_deg(deg, {0, 1, 0}) * world_;
  world_identity_ = false;
}
// By 90 degrees it takes (1, 0, 0) to (0, -1, 0).
void Gfx::transform_add_rotation_z(double deg) {
  world_ = rot_deg(deg, {0, 0, 1}) * world_;
  world_identity_ = false;
}
void Gfx::transform_add_translation(double x, double y, double z) {
  world_ = glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)) * world_;
  world_identity_ = false;
}

glm::vec3 Gfx::xf(double x, double y, double z) const {
  glm::vec3 p(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  if (world_identity_) return p;
  return glm::vec3(world_ * glm::vec4(p, 1.0f));
}

// ---------------------------------------------------------------- state

void Gfx::set_culling(bool on) {
  // A real change marks the key dirty, so that use builds the draw call again; triangles already
  // queued keep the state in batch_call_.
  if (st_.cull != on) key_dirty_ = true;
  st_.cull = on;
}
void Gfx::set_depth_test(bool on) {
  if (st_.depth != on) key_dirty_ = true;
  st_.depth = on;
}
void Gfx::set_backdrop(bool on) {
  if (st_.backdrop != on) key_dirty_ = true;
  st_.backdrop = on;
}
void Gfx::set_state(const RenderState& saved) {
  st_ = saved;
  key_dirty_ = true;
}
void Gfx::set_fog(bool on, Colour c, double start, double end) {
  st_.fog = on;
  st_.fog_colour = c & 0xFFFFFF;
  st_.fog_start = start;
  st_.fog_end = end;
  key_dirty_ = true;
}
void Gfx::set_fog_enabled(bool on) {
  if (st_.fog != on) key_dirty_ = true;
  st_.fog = on;
}
void Gfx::set_alpha_test(bool on, int ref) {
  st_.alpha_test = on;
  st_.alpha_ref = std::clamp(ref, 0, 255);
  key_dirty_ = true;
}
void Gfx::set_blend(Blend b) {
  if (st_.blend != b) key_dirty_ = true;
  st_.blend = b;
}
// Needs no key_dirty_, because alpha travels in each stream vertex and model_draw reads it afresh.
void Gfx::set_alpha(double a) { st_.alpha = std::isfinite(a) ? std::clamp(a, 0.0, 1.0) : 0.0; }
void Gfx::set_texture_repeat(bool on) {
  if (st_.repeat != on) key_dirty_ = true;
  st_.repeat = on;
}
void Gfx::set_interpolation(bool linear) {
  if (st_.linear != linear) key_dirty_ = true;
  st_.linear = linear;
}

void Gfx::current_rgba(uint8_t (&c)[4]) const {
  c[0] = static_cast<uint8_t>(st_.colour >> 16);
  c[1] = static_cast<uint8_t>(st_.colour >> 8);
  c[2] = static_cast<uint8_t>(st_.colour);
  c[3] = unit_byte(st_.alpha);
}

// ---------------------------------------------------------------- textures and batching

uint32_t Gfx::texture_for(const Image& img, TexSlot& slot) {
  // An id counts only for the back end that made it; otherwise the image is uploaded now, on first
  // use.
  if (slot.id != 0 && slot.gen == gen_) return slot.id;
  slot.id = backend_->texture_create(img);
  slot.gen = gen_;
  ++textures_alive_;
  return slot.id;
}

uint32_t Gfx::resolve(const Tex& t) {
  // Runs of draws with one texture skip the lookup. The revision is part of the test, since the
  // same Tex may mean another image after the assets change.
  if (t == last_tex_ && last_rev_ == assets_revision()) return last_tex_id_;
  uint32_t id = 0;
  switch (t.kind) {
    case Tex::Kind::None: {
      static const Image white(1, 1, Rgba{255, 255, 255, 255});
      id = texture_for(white, white_slot_);
      break;
    }
    case Tex::Kind::Sprite: {
      const Sprite* s = sprite_get(t.index);
      if (!s || s->frames.empty()) {
        note_missing_sprite(t.index);
        id = texture_for(placeholder_image(), placeholder_tex_slot());
      } else {
        int sub = sub_wrap(t.index, t.sub);
        id = texture_for(s->frames[sub], s->tex[sub]);
      }
      break;
    }
    case Tex::Kind::Background: {
      const Background* b = background_get(t.index);
      if (!b) {
        note_missing_background(t.index);
        id = texture_for(placeholder_image(), placeholder_tex_slot());
      } else {
        id = texture_for(b->image, b->tex);
      }
      break;
    }
    case Tex::Kind::Internal: {
      Font& f = font0();
      id = texture_for(f.atlas(), f.atlas_slot());
      break;
    }
  }
  last_tex_ = t;
  last_tex_id_ = id;
  last_rev_ = assets_revision();
  return id;
}

DrawCall Gfx::make_call(uint32_t tex, bool three_d, bool clamp2d) const {
  DrawCall dc;
  dc.tex = tex;
  dc.repeat = clamp2d ? false : st_.repeat;
  dc.linear = st_.linear;
  dc.blend = st_.blend;
  dc.alpha_test = st_.alpha_test;
  dc.alpha_ref = static_cast<float>(st_.alpha_ref);
  if (three_d) {
    // A backdrop tests depth even when testing is off, so earlier drawing stays in front, but it
    // does not write depth.
    dc.depth = st_.depth || st_.backdrop;
    dc.depth_write = !st_.backdrop;
    dc.cull = st_.cull;
    dc.fog = st_.fog;
    if (dc.fog) {
      dc.fog_colour = glm::vec3(((st_.fog_colour >> 16) & 255) / 255.0f, ((st_.fog_colour >> 8) & 255) / 255.0f,
                                (st_.fog_colour & 255) / 255.0f);
      dc.fog_start = static_cast<float>(st_.fog_start);
      // Keeps the end past the start, so the fog range cannot be zero: 50 to 50 becomes 50 to
      // 50.001.
      dc.fog_end = static_cast<float>(std::max(st_.fog_end, st_.fog_start + 1e-3));
    }
    // world_ is absent because stream vertices already include it; the model draws multiply it in
    // themselves.
    dc.mvp = proj_.proj * proj_.view;
    dc.mv = proj_.view;
    // Clip z made equal to clip w puts every point at depth 1, the cleared depth, which the LEQUAL
    // test passes; anything drawn before is nearer and keeps its pixel.
    if (st_.backdrop)
      for (int c = 0; c < 4; ++c) dc.mvp[c][2] = dc.mvp[c][3];
  } else {
    float w = static_cast<float>(gui_w_), h = static_cast<float>(gui_h_);
    if (cur_target_ != 0) {
      auto it = targets_.find(cur_target_);
      if (it != targets_.end()) {
        w = static_cast<float>(it->second.w);
        h = static_cast<float>(it->second.h);
      }
    }
    // Bottom is h and top is 0, so y grows downward from the upper left corner, in units of the
    // GUI or of the current target.
    dc.mvp = glm::ortho(0.0f, w, h, 0.0f, -1.0f, 1.0f);
  }
  return dc;
}

void Gfx::use(uint32_t tex, bool three_d, bool clamp2d) {
  if (!key_dirty_ && batch_open_ && tex == batch_tex_ && three_d == batch_3d_ && clamp2d == batch_clamp_) return;
  DrawCall dc = make_call(tex, three_d, clamp2d);
  // A dirty key need not break the batch: if the state was changed and set back, the new call
  // equals the old one and the batch goes on.
  if (batch_open_ && !(dc == batch_call_)) flush();
  batch_call_ = dc;
  batch_tex_ = tex;
  batch_3d_ = three_d;
  batch_clamp_ = clamp2d;
  batch_open_ = true;
  key_dirty_ = false;
}

void Gfx::flush() {
  if (!backend_) return;
  if (ni_ > 0) {
    // Must come before the draw, since it may restore the held picture or put it aside.
    before_frame_draw();
    backend_->draw_stream(batch_call_, verts_.data(), nv_, idx_.data(), ni_);
    ++frame_calls_;
    frame_verts_ += nv_;
  }
  nv_ = ni_ = 0;
}

GfxVertex* Gfx::reserve(size_t nv, size_t ni, uint32_t& base) {
  // After a flush the same call stays open, so the new geometry continues under batch_call_. A
  // request larger than the arrays enlarges them, and the returned pointer holds until the next
  // reserve.
  if (nv_ + nv > verts_.size() || ni_ + ni > idx_.size()) {
    flush();
    if (nv > verts_.size()) verts_.resize(nv);
    if (ni > idx_.size()) idx_.resize(ni);
  }
  base = static_cast<uint32_t>(nv_);
  GfxVertex* v = verts_.data() + nv_;
  nv_ += nv;
  ni_ += ni;
  return v;
}

void Gfx::log_draw(const char* prim, const Tex& tex, std::vector<glm::vec3> corners, std::string text, int model) {
  DrawRecord r;
  r.prim = prim;
  r.tex = tex;
  r.colour = st_.colour;
  r.alpha = st_.alpha;
  r.blend = st_.blend;
  r.in_3d = space3d();
  r.corners = std::move(corners);
  r.text = std::move(text);
  r.model = model;
  r.target = cur_target_;
  log_.push_back(std::move(r));
}

// ---------------------------------------------------------------- models

int Gfx::model_create() {
  // Numbers go up, and use_backend does not reset them, so an old number does not come to name a
  // newer model.
  int m = next_model_++;
  Model& md = models_[m];
  md.id = backend_->model_create();
  return m;
}

void Gfx::model_begin(int m) {
  auto it = models_.find(m);
  if (it == models_.end()) return;
  // Vertices of an earlier build stay in pending; model_clear is what empties it.
  it->second.building = true;
}

// own tells whether the vertex brings a colour given by the caller; the variants without one pass
// white and false.
GfxVertex Gfx::make_vertex(double x, double y, double z, double u, double v, Colour c, double alpha, bool own) {
  GfxVertex gv{};
  gv.x = static_cast<float>(x);
  gv.y = static_cast<float>(y);
  gv.z = static_cast<float>(z);
  gv.u = static_cast<float>(u);
  gv.v = static_cast<float>(v);
  gv.r = static_cast<uint8_t>(c >> 16);
  gv.g = static_cast<uint8_t>(c >> 8);
  gv.b = static_cast<uint8_t>(c);
  gv.a = unit_byte(alpha);
  gv.own = own ? 1 : 0;
  return gv;
}

void Gfx::model_add(int m, const GfxVertex& v) {
  auto it = models_.find(m);
  if (it == models_.end()) return;
  it->second.pending.push_back(v);
}

void Gfx::model_vertex(int m, double x, double y, double z) { model_add(m, make_vertex(x, y, z, 0, 0, kWhite, 1, false)); }
void Gfx::model_vertex_tex(int m, double x, double y, double z, double u, double v) {
  model_add(m, make_vertex(x, y, z, u, v, kWhite, 1, false));
}
void Gfx::model_vertex_colour(int m, double x, double y, double z, Colour c, double alpha) {
  model_add(m, make_vertex(x, y, z, 0, 0, c, alpha, true));
}
void Gfx::model_vertex_tex_colour(int m, double x, double y, double z, double u, double v, Colour c, double alpha) {
  model_add(m, make_vertex(x, y, z, u, v, c, alpha, true));
}
// Maps -1..1 to -127..127 and never reaches -128, so opposite normals stay exact opposites.
static int8_t normal_byte(double n) { return static_cast<int8_t>(std::lround(std::clamp(n, -1.0, 1.0) * 127.0)); }
void Gfx::model_vertex_normal_tex(int m, double x, double y, double z, double nx, double ny, double nz, double u,
                                  double v) {
  GfxVertex gv = make_vertex(x, y, z, u, v, kWhite, 1, false);
  gv.nx = normal_byte(nx);
  gv.ny = normal_byte(ny);
  gv.nz = normal_byte(nz);
  model_add(m, gv);
}
void Gfx::model_vertex_normal_tex_colour(int m, double x, double y, double z, double nx, double ny, double nz,
                                         double u, double v, Colour c, double alpha) {
  GfxVertex gv = make_vertex(x, y, z, u, v, c, alpha, true);
  gv.nx = normal_byte(nx);
  gv.ny = normal_byte(ny);
  gv.nz = normal_byte(nz);
  model_add(m, gv);
}

void Gfx::model_end(int m) {
  auto it = models_.find(m);
  if (it == models_.end()) return;
  Model& md = it->second;
  md.building = false;
  // Only whole triangles are kept.
  md.pending.resize(md.pending.size() / 3 * 3);
  flush();
  backend_->model_upload(md.id, md.pending.data(), md.pending.size());
  md.count = md.pending.size();
  md.packed = false;
  md.faces = -1;
  md.part_ends.clear();
}

void Gfx::model_clear(int m) {
  auto it = models_.find(m);
  if (it == models_.end()) return;
  Model& md = it->second;
  md.pending.clear();
  if (md.pending.capacity() > (1u << 16)) md.pending.shrink_to_fit();
  // The back end keeps its data, but a count of 0 stops model_draw before it gets there.
  md.count = 0;
  md.building = false;
  md.part_ends.clear();
}

void Gfx::model_destroy(int m) {
  auto it = models_.find(m);
  if (it == models_.end()) return;
  flush();
  backend_->model_destroy(it->second.id);
  models_.erase(it);
}

// Shared start of the direct uploads: drops vertices gathered through model_add, marks the model
// as having no faces and flushes. An unknown number gives null, and the callers stop.
Gfx::Model* Gfx::begin_upload(int m) {
  auto it = models_.find(m);
  if (it == models_.end()) return nullptr;
  Model& md = it->second;
  md.pending.clear();
  md.building = false;
  md.faces = -1;
  md.part_ends.clear();
  flush();
  return &md;
}

void Gfx::model_upload(int m, std::span<const GfxVertex> verts) {
  Model* md = begin_upload(m);
  if (!md) return;
  md->count = verts.size() / 3 * 3;  // whole triangles only
  backend_->model_upload(md->id, verts.data(), md->count);
  md->packed = false;
}

void Gfx::model_upload_packed(int m, std::span<const PackedVertex> verts) {
  Model* md = begin_upload(m);
  if (!md) return;
  md->count = verts.size() / 3 * 3;
  backend_->model_upload_packed(md->id, verts.data(), md->count);
  md->packed = true;
}

bool Gfx::model_is_packed(int m) const {
  auto it = models_.find(m);
  return it != models_.end() && it->second.packed;
}

size_t Gfx::model_vertex_count(int m) const {
  auto it = models_.find(m);
  return it == models_.end() ? 0 : it->second.count;
}

void Gfx::model_upload_faces(int m, std::span<const std::span<const FaceRecord>> parts, const FaceLayout& layout) {
  auto it = models_.find(m);
  // Has to be read before begin_upload, which sets faces to -1.
  const bool was_empty = it != models_.end() && it->second.faces >= 0 && it->second.count == 0;
  Model* md = begin_upload(m);
  if (!md) return;
  // A layout seen before keeps its number (the newest match first).
  const auto seen = std::find(face_layouts_.rbegin(), face_layouts_.rend(), layout);
  if (seen == face_layouts_.rend()) {
    md->faces = static_cast<int>(face_layouts_.size());
    face_layouts_.push_back(layout);
  } else {
    // Turns a reverse iterator into an index: with 3 layouts and a match on the newest, rend -
    // seen is 3 and the index is 2.
    md->faces = static_cast<int>(face_layouts_.rend() - seen) - 1;
  }
  size_t total = 0;
  // Stores running totals: parts of 4, 0 and 6 faces give 4, 4, 10.
  for (std::span<const FaceRecord> part : parts) md->part_ends.push_back(total += part.size());
  md->count = total * 6;
  md->packed = false;
  if (total > 0 || !was_empty) backend_->model_upload_faces(md->id, parts);  // an empty model stays empty
}

// The first face and the face count of one part of a face model, or of every part (-1).
std::pair<size_t, size_t> Gfx::part_range(const Model& md, int part) {
  // With ends 4, 4, 10, part 2 starts at 4 and has 6 faces, and part 1 is empty. A part past the
  // end gives an empty range.
  const std::vector<size_t>& ends = md.part_ends;
  if (part < 0) return {0, ends.empty() ? 0 : ends.back()};
  if (static_cast<size_t>(part) >= ends.size()) return {0, 0};
  const size_t first = part == 0 ? 0 : ends[static_cast<size_t>(part) - 1];
  return {first, ends[static_cast<size_t>(part)] - first};
}

size_t Gfx::model_face_count(int m, int part) const {
  auto it = models_.find(m);
  if (it == models_.end() || it->second.faces < 0) return 0;
  return part_range(it->second, part).second;
}

const Image* Gfx::image_of(const Tex& t) const {
  switch (t.kind) {
    case Tex::Kind::Sprite: {
      const Sprite* s = sprite_get(t.index);
      return s && !s->frames.empty() ? &s->frames[static_cast<size_t>(sub_wrap(t.index, t.sub))] : nullptr;
    }
    case Tex::Kind::Background: {
      const Background* b = background_get(t.index);
      return b ? &b->image : nullptr;
    }
    case Tex::Kind::Internal: return &font0().atlas();
    case Tex::Kind::None: break;
  }
  return nullptr;
}

// The tiled form lives as long as the plain texture it was made from: the release hook frees both.
uint32_t Gfx::resolve_tiled(const Tex& t, const FaceLayout& layout) {
  const uint32_t plain = resolve(t);
  TiledTex& tt = tiled_[plain];
  // One tiled form is kept per plain texture, so a different tile count or cutout reference
  // destroys it and builds another.
  if (tt.id != 0 && tt.tiles == layout.tiles && tt.cutout_ref == layout.cutout_ref) return tt.id;
  if (tt.id != 0) backend_->texture_destroy(tt.id);
  const Image* img = image_of(t);
  static const Image kNone;
  tt = TiledTex{backend_->texture_create_tiled(img ? *img : kNone, layout.tiles, layout.cutout_ref), layout.tiles,
                layout.cutout_ref};
  return tt.id;
}

void Gfx::draw_faces(const Model& md, size_t first, size_t count, double x, double y, double z, const Tex& tex,
                     int m) {
  // The model is first moved by x, y, z and then put through world_, so the offset is scaled and
  // rotated too.
  glm::mat4 model = world_ * glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
  if (log_on_) log_draw("model", tex, {glm::vec3(model * glm::vec4(0, 0, 0, 1))}, {}, m);
  if (count == 0) return;
  const FaceLayout& layout = face_layouts_[static_cast<size_t>(md.faces)];
  FaceDraw fd{resolve_tiled(tex, layout), &layout, static_cast<uint32_t>(md.faces) + 1, first, count};
  bool three_d = space3d();
  flush();
  DrawCall dc = make_call(0, three_d, false);
  dc.mvp = dc.mvp * model;
  if (three_d) dc.mv = dc.mv * model;
  before_frame_draw();
  backend_->model_draw_faces(md.id, dc, fd);
  ++frame_calls_;
  frame_verts_ += count * 6;
  frame_faces_ += count;
}

void Gfx::model_draw_part(int m, int part, double x, double y, double z, Tex tex) {
  auto it = models_.find(m);
  if (it == models_.end() || it->second.faces < 0) return;
  const auto [first, n] = part_range(it->second, part);
  draw_faces(it->second, first, n, x, y, z, tex, m);
}

void Gfx::model_draw(int m, double x, double y, double z, Tex tex) {
  auto it = models_.find(m);
  if (it == models_.end()) return;
  const Model& md = it->second;
  if (md.faces >= 0) return draw_faces(md, 0, md.count / 6, x, y, z, tex, m);
  glm::mat4 model = world_ * glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
  if (log_on_) log_draw("model", tex, {glm::vec3(model * glm::vec4(0, 0, 0, 1))}, {}, m);
  if (md.count == 0) return;
  uint32_t t = resolve(tex);
  bool three_d = space3d();
  // Stream geometry asked for earlier has to be drawn first, or the drawing order would change.
  flush();
  DrawCall dc = make_call(t, three_d, false);
  dc.mvp = dc.mvp * model;
  if (three_d) dc.mv = dc.mv * model;
  // Model vertices are not rebuilt when the colour changes, so the current colour and alpha go
  // along with the call.
  dc.colour = glm::vec4(((st_.colour >> 16) & 255) / 255.0f, ((st_.colour >> 8) & 255) / 255.0f,
                        (st_.colour & 255) / 255.0f, static_cast<float>(st_.alpha));
  before_frame_draw();
  backend_->model_draw(md.id, dc, md.count);
  ++frame_calls_;
  frame_verts_ += md.count;
}

// ---------------------------------------------------------------- targets

int Gfx::target_create(int w, int h) {
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return 0;
  // Queued triangles belong to what is bound now, so they are drawn before another target is
  // bound.
  flush();
  uint32_t id = backend_->target_create(w, h);
  if (id == 0) return 0;
  int t = next_target_++;
  targets_[t] = Target{id, w, h};
  // A new target is transparent.
  backend_->target_bind(id);
  backend_->clear(true, false, kBlack, 0);
  if (cur_target_ != 0)
    backend_->target_bind(targets_[cur_target_].id);
  else
    backend_->bind_frame();
  return t;
}

void Gfx::target_clear(int t, Colour c, double alpha) {
  auto it = targets_.find(t);
  if (it == targets_.end()) return;
  flush();
  backend_->target_bind(it->second.id);
  backend_->clear(true, false, c, static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
  if (cur_target_ != 0 && targets_.count(cur_target_))
    backend_->target_bind(targets_[cur_target_].id);
  else
    backend_->bind_frame();
}

void Gfx::target_set(int t) {
  auto it = targets_.find(t);
  if (it == targets_.end()) return;
  flush();
  backend_->target_bind(it->second.id);
  cur_target_ = t;
  // The 2D projection depends on the target's size, so the draw call must be built again.
  key_dirty_ = true;
}

void Gfx::target_reset() {
  // Has to run before cur_target_ changes, as before_frame_draw looks at it to tell whether the
  // frame is being drawn on.
  flush();
  backend_->bind_frame();
  cur_target_ = 0;
  key_dirty_ = true;
}

void Gfx::target_copy_frame(int t) {
  auto it = targets_.find(t);
  if (it == targets_.end()) return;
  flush();
  // The copy must see the restored picture, not a restore still pending.
  settle_frame();
  backend_->target_copy_frame(it->second.id);
}

int Gfx::target_to_sprite(int t, int xorig, int yorig) {
  auto it = targets_.find(t);
  if (it == targets_.end()) return -1;
  flush();
  Image img = backend_->target_read(it->second.id);
  return sprite_add(-1, "", {std::move(img)}, xorig, yorig);
}

void Gfx::target_free(int t) {
  auto it = targets_.find(t);
  if (it == targets_.end()) return;
  flush();
  // Leaves the target before destroying it, so cur_target_ does not name one that is gone.
  if (cur_target_ == t) target_reset();
  backend_->target_destroy(it->second.id);
  targets_.erase(it);
}

// ---------------------------------------------------------------- global renderer

Gfx& gfx() {
  // Never destroyed: objects that own models may outlive any other static, and no GL call may run at exit.
  static Gfx* g = [] {
    Gfx* r = new Gfx();
    // A null back end is in place from the start, so drawing calls have one to go to before
    // gfx_use_gl has run.
    r->use_backend(make_null_backend(1280, 720), 1280, 720);
    return r;
  }();
  return *g;
}

void gfx_begin_room(int w, int h) { gfx().begin_room(w, h); }

void gfx_use_null(int w, int h) { gfx().use_backend(make_null_backend(w, h), w, h); }

bool gfx_use_gl(int w, int h, std::string* error) {
  std::string err;
  auto b = make_gl_backend(w, h, &err);
  // On failure the current back end stays in use, and the message goes to stderr whether or not
  // the caller passed error.
  if (!b) {
    if (error) *error = err;
    std::fprintf(stderr, "gfx: %s\n", err.c_str());
    return false;
  }
  gfx().use_backend(std::move(b), w, h);
  return true;
}

}  // namespace eng
