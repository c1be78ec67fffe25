#pragma once
// The thin layer under the renderer front end: the GL back end draws, the null back end only counts.
// The front end does all tessellation, transforms and batching, so both back ends receive the same buffers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx_types.h"
#include "engine/image.h"

namespace eng {

// The GPU state one draw call needs.
struct DrawCall {
  uint32_t tex = 0;
  bool repeat = true, linear = true;
  Blend blend = Blend::Normal;
  bool depth = false, cull = false;
  bool depth_write = true;  // with `depth`: whether passing fragments write the depth
  bool alpha_test = false;
  float alpha_ref = 0;  // 0..1
  bool fog = false;
  glm::vec3 fog_colour{0};
  float fog_start = 0, fog_end = 1;
  glm::mat4 mvp{1.0f};   // model (or identity) to clip space
  glm::mat4 mv{1.0f};    // model to eye space, for the fog distance
  glm::vec4 colour{1};   // for vertices without their own colour
  bool operator==(const DrawCall&) const = default;
};

// What a face-model draw needs beyond the DrawCall (whose `tex` is then unused).
struct FaceDraw {
  uint32_t tiled_tex = 0;             // from texture_create_tiled
  const FaceLayout* layout = nullptr;
  uint32_t layout_id = 0;             // the same id always comes with the same layout
  size_t first = 0, count = 0;        // faces of the model to draw
};

// The mip chain of a tiled atlas of tiles x tiles tiles: level l holds every tile at edge
// max(tile / 2^l, 1), stacked top to bottom in the order row * tiles + column (one layer a tile).
// Each tile is filtered on its own. Colours are averaged by alpha, so clear texels lend them no
// colour; with cutout_ref 0..255 each level's alpha is scaled so that the share of its texels at or
// above the reference stays that of the tile itself (cut-out leaves keep their look from afar).
// An image whose sides are not a whole number of tiles is cropped; an empty one gives magenta tiles.
std::vector<Image> tiled_mip_levels(const Image& atlas, int tiles, int cutout_ref);

class GfxBackend {
 public:
  virtual ~GfxBackend() = default;
  virtual bool is_gl() const = 0;

  // The engine frame: a colour + depth target of the GUI size, plus a held copy (of the same kind) for
  // paused frames.
  virtual void resize_frame(int w, int h) = 0;
  virtual void bind_frame() = 0;
  virtual void clear(bool colour, bool depth, Colour c, float alpha) = 0;
  virtual void hold_frame() = 0;    // copies the frame into the held copy
  virtual void restore_held() = 0;  // copies the held copy into the frame
  // The frame and the held copy trade buffers: the frame's picture becomes the held one, and the frame
  // goes on in the other buffer (whose contents are left over, to be cleared).
  virtual void swap_held() = 0;
  virtual Image read_frame() = 0;
  virtual void present(int win_w, int win_h) = 0;

  virtual uint32_t texture_create(const Image& img) = 0;
  virtual void texture_destroy(uint32_t tex) = 0;
  // The same image as a tiled atlas for face models (see tiled_mip_levels); freed by texture_destroy.
  virtual uint32_t texture_create_tiled(const Image& img, int tiles, int cutout_ref) = 0;

  virtual void draw_stream(const DrawCall& dc, const GfxVertex* v, size_t nv, const uint32_t* idx, size_t ni) = 0;

  virtual uint32_t model_create() = 0;
  // A model keeps the layout of its last upload, and draws n vertices of it.
  virtual void model_upload(uint32_t model, const GfxVertex* v, size_t n) = 0;
  virtual void model_upload_packed(uint32_t model, const PackedVertex* v, size_t n) = 0;
  virtual void model_draw(uint32_t model, const DrawCall& dc, size_t n) = 0;
  // Face records, the parts one after another; the model then draws only through model_draw_faces.
  virtual void model_upload_faces(uint32_t model, std::span<const std::span<const FaceRecord>> parts) = 0;
  virtual void model_draw_faces(uint32_t model, const DrawCall& dc, const FaceDraw& fd) = 0;
  virtual void model_destroy(uint32_t model) = 0;

  // Off-screen colour targets, drawn to in their own pixel space.
  virtual uint32_t target_create(int w, int h) = 0;
  virtual void target_bind(uint32_t target) = 0;
  virtual void target_copy_frame(uint32_t target) = 0;  // the frame, scaled into the target
  virtual Image target_read(uint32_t target) = 0;
  virtual void target_destroy(uint32_t target) = 0;
};

std::unique_ptr<GfxBackend> make_null_backend(int w, int h);
// Needs a current OpenGL 3.3 core context; null with `error` filled when something is missing.
std::unique_ptr<GfxBackend> make_gl_backend(int w, int h, std::string* error);

}  // namespace eng
