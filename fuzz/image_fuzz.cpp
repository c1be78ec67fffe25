// Image files: whatever the bytes hold, decoding gives either nothing or a whole image of a bounded
// size, and never asks for more memory than such an image needs. stb_image's decoder is compiled into
// this target (stb_image_build.cpp) so the search sees its branches.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const eng::Image img = eng::image_decode(bytes);
  if (img.empty()) {
    if (img.w != 0 || img.h != 0 || !img.rgba.empty()) std::abort();
    return 0;
  }
  if (img.w > eng::kMaxImageSide || img.h > eng::kMaxImageSide) std::abort();
  if (img.rgba.size() != std::size_t(img.w) * std::size_t(img.h) * 4) std::abort();
  // Reading every corner stays inside the pixels.
  (void)img.get(0, 0);
  (void)img.get(img.w - 1, img.h - 1);
  return 0;
}
