#pragma once
// The renderer: 3D primitives and models under a world transform and a perspective, 2D/GUI drawing,
// text, off-screen targets, frame structure and read-back. One front end over two back ends
// (OpenGL 3.3, or null for unit tests and benchmarks); the front end tessellates and batches.
//
// Everything goes through eng::gfx(), after gfx_use_null or gfx_use_gl has picked the back end.
// A frame whose draw pass sets no projection (3D mode on) starts from the last frame that did (a
// paused frame). The picture is held in the frame itself until something draws over it (only then is
// it copied aside), and a live frame that follows swaps buffers instead of copying; only a paused frame
// copies a held picture back, at its first draw. 3D mode turns culling, the depth test and a white
// colour on; the room's end turns it off. Transform steps each act after the ones before them.
//
// Conventions: 3D uses the mirrored view in which r = up' x f points to the right of the screen. Triangles
// that turn counter-clockwise seen from outside in right-handed axes are front faces. 2D calls always draw in
// GUI pixels (origin top left, y down, rotations counter-clockwise on screen), also inside the draw pass.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/font.h"
#include "engine/gfx_backend.h"
#include "engine/gfx_types.h"
#include "engine/image.h"

namespace eng {

// Faces of draw_cuboid6, in this order.
enum CuboidFace { kFaceXMin = 0, kFaceXMax, kFaceYMin, kFaceYMax, kFaceZMin, kFaceZMax };

struct FanVertex {
  double x, y, z, u, v;
};

struct GfxStats {
  int draw_calls = 0;  // this frame, stream batches + models
  size_t vertices = 0;  // this frame, handed to the back end (a face of a face model counts 6)
  size_t faces = 0;     // this frame, faces of face models drawn
  int textures = 0;     // alive
  int models = 0;       // alive
  int targets = 0;      // alive
};

class Gfx {
 public:
  Gfx();
  ~Gfx();
  Gfx(const Gfx&) = delete;
  Gfx& operator=(const Gfx&) = delete;

  void use_backend(std::unique_ptr<GfxBackend> backend, int gui_w, int gui_h);
  bool is_null() const { return !backend_ || !backend_->is_gl(); }

  // ---- frame ----
  void begin_room(int gui_w, int gui_h);
  int gui_width() const { return gui_w_; }
  int gui_height() const { return gui_h_; }
  void frame_begin();
  void begin_3d();
  void begin_gui();
  void frame_end();
  void present(int win_w, int win_h);
  Image read_pixels();
  void set_clear_colour(Colour c) { clear_colour_ = c; }
  // Every setting back to its start value: state, transform, clear colour, 3D mode off, no target (tests).
  void reset_state();

  // ---- 3D mode and projection ----
  void set_3d_mode(bool on);
  bool mode_3d() const { return mode3d_; }
  void set_projection(double ex, double ey, double ez, double tx, double ty, double tz, double ux, double uy, double uz,
                      double fov_y, double aspect, double znear, double zfar);
  const Projection& projection() const { return proj_; }
  bool projection_set_this_frame() const { return proj_this_frame_; }
  glm::dvec3 world_to_ndc(glm::dvec3 p) const;

  // ---- world transform ----
  void transform_identity();
  void transform_set_scaling(double x, double y, double z);
  void transform_add_scaling(double x, double y, double z);
  void transform_add_rotation_x(double deg);
  void transform_add_rotation_y(double deg);
  void transform_add_rotation_z(double deg);
  void transform_add_translation(double x, double y, double z);
  const glm::mat4& transform() const { return world_; }

  // ---- state ----
  void set_culling(bool on);
  void set_depth_test(bool on);
  // On: 3D draws go to the far plane, tested against the depth but never writing it, so they fill
  // only the pixels nothing has covered yet (see RenderState::backdrop).
  void set_backdrop(bool on);
  void set_fog(bool on, Colour c, double start, double end);
  void set_fog_enabled(bool on);
  void set_alpha_test(bool on, int ref);
  void set_alpha_test(bool on) { set_alpha_test(on, st_.alpha_ref); }
  void set_blend(Blend b);
  void set_colour(Colour c) { st_.colour = c & 0xFFFFFF; }
  void set_alpha(double a);
  void set_texture_repeat(bool on);
  void set_interpolation(bool linear);
  void set_halign(HAlign h) { st_.halign = static_cast<int>(h); }
  void set_valign(VAlign v) { st_.valign = static_cast<int>(v); }
  const RenderState& state() const { return st_; }
  // Every setting back to what state() gave earlier.
  void set_state(const RenderState& saved);

  // ---- 3D primitives (model space, under the world transform; current colour and alpha) ----
  void draw_cuboid(double x1, double y1, double z1, double x2, double y2, double z2, Tex tex, double hrep = 1,
                   double vrep = 1);
  void draw_cuboid6(double x1, double y1, double z1, double x2, double y2, double z2, const Tex (&faces)[6],
                    double hrep = 1, double vrep = 1);
  void draw_wall(double x1, double y1, double z1, double x2, double y2, double z2, Tex tex, double hrep = 1,
                 double vrep = 1);
  void draw_floor(double x1, double y1, double z1, double x2, double y2, double z2, Tex tex, double hrep = 1,
                  double vrep = 1);
  void draw_cone(double x1, double y1, double z1, double x2, double y2, double z2, Tex tex, double hrep, double vrep,
                 bool closed, int sides);
  void draw_ellipsoid(double x1, double y1, double z1, double x2, double y2, double z2, Tex tex, double hrep,
                      double vrep, int steps);
  void draw_fan(std::span<const FanVertex> pts, Tex tex);

  // ---- models ----
  int model_create();
  bool model_exists(int m) const { return models_.count(m) != 0; }
  void model_begin(int m);
  void model_vertex(int m, double x, double y, double z);
  void model_vertex_tex(int m, double x, double y, double z, double u, double v);
  void model_vertex_colour(int m, double x, double y, double z, Colour c, double alpha);
  void model_vertex_tex_colour(int m, double x, double y, double z, double u, double v, Colour c, double alpha);
  void model_vertex_normal_tex(int m, double x, double y, double z, double nx, double ny, double nz, double u,
                               double v);
  void model_vertex_normal_tex_colour(int m, double x, double y, double z, double nx, double ny, double nz, double u,
                                      double v, Colour c, double alpha);
  void model_end(int m);
  void model_clear(int m);
  void model_destroy(int m);
  void model_upload(int m, std::span<const GfxVertex> verts);  // replaces the model's contents
  // The same with 16-byte vertices; the model draws from that layout until its next upload or build.
  void model_upload_packed(int m, std::span<const PackedVertex> verts);
  bool model_is_packed(int m) const;
  // Replaces the model's contents with face records in consecutive parts, laid out by `layout`.
  // The model then draws them with `tex` as a tiled atlas (FaceLayout): model_draw draws every part
  // in one call, model_draw_part one part. Counts: a face is 6 vertices in model_vertex_count and stats.
  void model_upload_faces(int m, std::span<const std::span<const FaceRecord>> parts, const FaceLayout& layout);
  size_t model_face_count(int m, int part = -1) const;  // one part, or every part (-1)
  void model_draw_part(int m, int part, double x, double y, double z, Tex tex);
  void model_draw(int m, double x, double y, double z, Tex tex);
  size_t model_vertex_count(int m) const;
  static GfxVertex make_vertex(double x, double y, double z, double u, double v, Colour c, double alpha,
                               bool own_colour = true);

  // ---- 2D / GUI (GUI pixels) ----
  void draw_sprite(int spr, double sub, double x, double y);
  void draw_sprite_ext(int spr, double sub, double x, double y, double xs, double ys, double rot, Colour c,
                       double alpha);
  void draw_background(int bg, double x, double y);
  void draw_background_ext(int bg, double x, double y, double xs, double ys, double rot, Colour c, double alpha);
  void draw_rect(double x1, double y1, double x2, double y2, bool outline = false);
  void draw_rect_colour(double x1, double y1, double x2, double y2, Colour tl, Colour tr, Colour br, Colour bl,
                        bool outline = false);
  // Radius in pixels (callers pass 8 x their GUI scale); at most half the shorter side.
  void draw_roundrect(double x1, double y1, double x2, double y2, double radius = 8);
  void draw_line(double x1, double y1, double x2, double y2, double width = 1);
  void draw_arrow(double x1, double y1, double x2, double y2, double head, double width = 1);
  // Filled from the left to amount/100, colour from min_c (0) to max_c (100); optional back and 1 px border.
  void draw_healthbar(double x1, double y1, double x2, double y2, double amount, Colour back_c, Colour min_c,
                      Colour max_c, bool show_back, bool show_border);
  void draw_text(double x, double y, std::string_view s, double xs = 1, double ys = 1, double angle = 0);
  void draw_text_colour(double x, double y, std::string_view s, double xs, double ys, Colour tl, Colour tr, Colour br,
                        Colour bl, double alpha, double angle = 0);

  // ---- off-screen targets ----
  int target_create(int w, int h);
  bool target_exists(int t) const { return targets_.count(t) != 0; }
  void target_clear(int t, Colour c, double alpha);
  void target_set(int t);
  void target_reset();
  int current_target() const { return cur_target_; }
  void target_copy_frame(int t);
  int target_to_sprite(int t, int xorig, int yorig);
  void target_free(int t);

  // ---- testing ----
  const std::vector<DrawRecord>& draw_log() const { return log_; }
  void clear_log() { log_.clear(); }
  void set_log_enabled(bool on) { log_on_ = on; }
  GfxStats stats() const;

 private:
  struct Model {
    uint32_t id = 0;
    std::vector<GfxVertex> pending;
    size_t count = 0;
    bool building = false;
    bool packed = false;  // layout of the uploaded vertices
    int faces = -1;       // face models: index of their layout in face_layouts_; -1 otherwise
    std::vector<size_t> part_ends;  // face models: where each part ends, in faces
  };
  // The tiled form of a plain texture, made on the first face draw with it.
  struct TiledTex {
    uint32_t id = 0;
    int tiles = 0, cutout_ref = 0;
  };
  struct Target {
    uint32_t id = 0;
    int w = 0, h = 0;
  };
  enum class Pass { None, Draw, Gui };

  bool space3d() const { return pass_ == Pass::Draw && mode3d_ && cur_target_ == 0; }
  uint32_t resolve(const Tex& t);
  uint32_t texture_for(const Image& img, TexSlot& slot);
  void restore_3d_state();
  // A paused frame's held picture, copied back before the first thing that draws or reads the frame.
  void settle_frame();
  // Before a draw lands in the frame: settled, and a held picture still in the frame copied aside.
  void before_frame_draw();
  DrawCall make_call(uint32_t tex, bool three_d, bool clamp2d) const;
  void use(uint32_t tex, bool three_d, bool clamp2d = false);
  // Room for nv vertices and ni indices; the indices start at idx_.data() + ni_ - ni afterwards.
  GfxVertex* reserve(size_t nv, size_t ni, uint32_t& base);
  void flush();
  void quad2d(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], const uint8_t (&c)[4][4]);
  void image_quad2d(const char* prim, const Tex& logged, const glm::vec2 (&p)[4], Colour c, double alpha);
  void poly2d(std::span<const glm::vec2> pts, const uint8_t (&c)[4]);
  void current_rgba(uint8_t (&c)[4]) const;
  glm::vec3 xf(double x, double y, double z) const;
  void log_draw(const char* prim, const Tex& tex, std::vector<glm::vec3> corners, std::string text = {}, int model = 0);
  void emit_quad(const char* prim, Tex tex, const glm::vec3 (&p)[4], double hrep, double vrep,
                 const uint32_t (&order)[6]);
  Model* begin_upload(int m);  // clears a model for a bulk upload; null for an unknown id
  void cuboid_faces(double x1, double y1, double z1, double x2, double y2, double z2, const Tex* faces,
                    const Tex& single, double hrep, double vrep);
  void model_add(int m, const GfxVertex& v);
  const Image* image_of(const Tex& t) const;
  uint32_t resolve_tiled(const Tex& t, const FaceLayout& layout);
  void draw_faces(const Model& md, size_t first, size_t count, double x, double y, double z, const Tex& tex, int m);
  static std::pair<size_t, size_t> part_range(const Model& md, int part);

  std::unique_ptr<GfxBackend> backend_;
  uint32_t gen_ = 0;  // which back end made a TexSlot's texture
  int gui_w_ = 1280, gui_h_ = 720;
  Colour clear_colour_ = kBlack;

  RenderState st_;
  bool mode3d_ = false;
  Projection proj_;
  bool proj_this_frame_ = false;
  bool have_held_ = false;
  bool restore_pending_ = false;  // the draw pass began on a held picture not yet settled
  bool held_in_frame_ = false;    // the held picture is the frame's own, nothing drawn over it yet
  Pass pass_ = Pass::None;
  bool saved3d_valid_ = false;
  struct Saved3d {
    bool cull, depth, fog, alpha_test;
    glm::mat4 world;
    bool identity;
  } saved3d_{};
  glm::mat4 world_{1.0f};
  bool world_identity_ = true;

  // Batch being filled.
  std::vector<GfxVertex> verts_;
  std::vector<uint32_t> idx_;
  size_t nv_ = 0, ni_ = 0;
  bool batch_open_ = false;
  DrawCall batch_call_{};
  uint32_t batch_tex_ = 0;
  bool batch_3d_ = false, batch_clamp_ = false;
  bool key_dirty_ = true;

  // Last texture resolved, to skip lookups for runs of the same texture.
  Tex last_tex_{};
  uint32_t last_tex_id_ = 0;
  uint64_t last_rev_ = 0;

  std::unordered_map<int, Model> models_;
  int next_model_ = 1;
  std::vector<FaceLayout> face_layouts_;  // every layout a face model was uploaded with
  std::unordered_map<uint32_t, TiledTex> tiled_;  // by the plain texture's id
  std::unordered_map<int, Target> targets_;
  int next_target_ = 1;
  int cur_target_ = 0;
  uint32_t white_tex_ = 0;
  TexSlot white_slot_;
  int textures_alive_ = 0;

  std::vector<DrawRecord> log_;
  bool log_on_ = false;
  int frame_calls_ = 0;
  size_t frame_verts_ = 0;
  size_t frame_faces_ = 0;
  // Scratch lists the draw calls fill again each time, so drawing allocates nothing once they have grown.
  std::vector<GlyphQuad> glyph_tmp_;
  std::vector<glm::vec2> poly_tmp_;
};

Gfx& gfx();
void gfx_use_null(int w = 1280, int h = 720);
bool gfx_use_gl(int w = 1280, int h = 720, std::string* error = nullptr);
// Fixes the GUI size for the room about to start (the runner calls it at each room start).
void gfx_begin_room(int w, int h);

// Owns a model and destroys it with itself (instances keep their models in these).
class UniqueModel {
 public:
  UniqueModel() = default;
  explicit UniqueModel(int m) : m_(m) {}
  ~UniqueModel() { reset(); }
  UniqueModel(UniqueModel&& o) noexcept : m_(o.m_) { o.m_ = 0; }
  UniqueModel& operator=(UniqueModel&& o) noexcept {
    if (this != &o) {
      reset();
      m_ = o.m_;
      o.m_ = 0;
    }
    return *this;
  }
  UniqueModel(const UniqueModel&) = delete;
  UniqueModel& operator=(const UniqueModel&) = delete;
  static UniqueModel create() { return UniqueModel(gfx().model_create()); }
  int get() const { return m_; }
  explicit operator bool() const { return m_ != 0; }
  void reset() {
    if (m_ != 0) gfx().model_destroy(m_);
    m_ = 0;
  }

 private:
  int m_ = 0;
};

}  // namespace eng
