// The null back end: accepts everything, keeps sizes so read-backs have the right shape, draws nothing.
#include <unordered_map>

#include "engine/gfx_backend.h"

namespace eng {

namespace {

// Stands in for a real back end by handing out handles and remembering only the frame size and
// each target's size. Drawing, uploads and copies are ignored, so a read-back depends on sizes
// alone and never on earlier draws.
class NullBackend final : public GfxBackend {
 public:
  NullBackend(int w, int h) : w_(w), h_(h) {}
  bool is_gl() const override { return false; }

  void resize_frame(int w, int h) override {
    w_ = w;
    h_ = h;
  }
  void bind_frame() override {}
  void clear(bool, bool, Colour, float) override {}
  void hold_frame() override {}
  void restore_held() override {}
  void swap_held() override {}
  // Opaque black, with the same full alpha the GL frame read-back has.
  Image read_frame() override { return Image(w_, h_, Rgba{0, 0, 0, 255}); }
  void present(int, int) override {}

  // Textures, models and targets share this counter, which starts at 1, so handles of different
  // kinds do not coincide.
  uint32_t texture_create(const Image&) override { return next_++; }
  void texture_destroy(uint32_t) override {}
  uint32_t texture_create_tiled(const Image&, int, int) override { return next_++; }

  void draw_stream(const DrawCall&, const GfxVertex*, size_t, const uint32_t*, size_t) override {}

  uint32_t model_create() override { return next_++; }
  void model_upload(uint32_t, const GfxVertex*, size_t) override {}
  void model_upload_packed(uint32_t, const PackedVertex*, size_t) override {}
  void model_draw(uint32_t, const DrawCall&, size_t) override {}
  void model_upload_faces(uint32_t, std::span<const std::span<const FaceRecord>>) override {}
  void model_draw_faces(uint32_t, const DrawCall&, const FaceDraw&) override {}
  void model_destroy(uint32_t) override {}

  uint32_t target_create(int w, int h) override {
    uint32_t id = next_++;
    // Kept so that target_read() can return an image of the right size.
    targets_[id] = {w, h};
    return id;
  }
  void target_bind(uint32_t) override {}
  void target_copy_frame(uint32_t) override {}
  Image target_read(uint32_t t) override {
    auto it = targets_.find(t);
    // A destroyed or unknown target gives an empty image, as in the GL back end.
    return it == targets_.end() ? Image{} : Image(it->second.first, it->second.second);
  }
  void target_destroy(uint32_t t) override { targets_.erase(t); }

 private:
  int w_, h_;
  uint32_t next_ = 1;
  std::unordered_map<uint32_t, std::pair<int, int>> targets_;
};

}  // namespace

// Needs no context and reports no errors.
std::unique_ptr<GfxBackend> make_null_backend(int w, int h) { return std::make_unique<NullBackend>(w, h); }

}  // namespace eng
