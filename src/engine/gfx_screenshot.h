#pragma once
// Screenshots: write an image as PNG (atomically) and compare two images tolerantly.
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

// A temporary file in the same directory, then a rename; false on failure.
bool write_png(const std::string& path, const Image& img);
ImageDiff compare_images(const Image& a, const Image& b, int channel_threshold, double max_mismatch_ratio);
// Reads the frame back from the renderer and writes it.
bool save_screenshot(const std::string& path);

}  // namespace eng
