#pragma once
// Screenshots: write an image as PNG (atomically) and compare two images tolerantly.
//
// Public API
//   bool write_png(path, image)     temp file in the same directory, then rename; false on failure
//   ImageDiff compare_images(a, b, channel_threshold, max_mismatch_ratio)
//   bool save_screenshot(path)      reads the frame back from the renderer and writes it
#include <string>

#include "engine/image.h"

namespace eng {

struct ImageDiff {
  bool same_size = false;
  long mismatched = 0;      // pixels with any channel off by more than the threshold
  double ratio = 1.0;       // mismatched / all pixels
  int max_channel_diff = 0;
  bool ok = false;          // same size and ratio <= the allowed ratio
};

bool write_png(const std::string& path, const Image& img);
ImageDiff compare_images(const Image& a, const Image& b, int channel_threshold, double max_mismatch_ratio);
bool save_screenshot(const std::string& path);

}  // namespace eng
