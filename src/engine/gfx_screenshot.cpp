/*
 * Frames go from the renderer's read-back through a checked PNG encoder to disk, while the
 * comparison works only on images already in memory and touches neither the renderer nor files.
 */
#include "engine/gfx_screenshot.h"

#include <stb/stb_image_write.h>
#include <algorithm>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/gfx_renderer.h"

namespace eng {

bool write_png(const std::string& path, const Image& img) {
  // The encoder reads h rows of w * 4 bytes straight from the buffer, so a size mismatch has to
  // stop here.
  if (img.empty() || img.rgba.size() != static_cast<size_t>(img.w) * img.h * 4) return false;
  // The process id keeps two processes writing the same path from sharing a temporary file.
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  if (!stbi_write_png(tmp.c_str(), img.w, img.h, 4, img.rgba.data(), img.w * 4)) {
    std::remove(tmp.c_str());
    std::fprintf(stderr, "screenshot: cannot write %s\n", path.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::remove(tmp.c_str());
    std::fprintf(stderr, "screenshot: cannot write %s: %s\n", path.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

ImageDiff compare_images(const Image& a, const Image& b, int channel_threshold, double max_mismatch_ratio) {
  ImageDiff d;
  d.same_size = a.w == b.w && a.h == b.h && !a.empty();
  // Leaves ratio at 1 and ok false, and keeps the pixel count below from being zero.
  if (!d.same_size) return d;
  long n = static_cast<long>(a.w) * a.h;
  for (long i = 0; i < n; ++i) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c])));
    d.max_channel_diff = std::max(d.max_channel_diff, worst);
    // A pixel counts once, by its worst channel: with threshold 2, a difference of 2 passes and 3
    // counts.
    if (worst > channel_threshold) ++d.mismatched;
  }
  d.ratio = double(d.mismatched) / double(n);
  d.ok = d.ratio <= max_mismatch_ratio;
  return d;
}

bool save_screenshot(const std::string& path) { return write_png(path, gfx().read_pixels()); }

}  // namespace eng
