#pragma once
// The game's one font (`font0`): DejaVu Sans read from the system, baked into a glyph atlas.
// Measuring works from the font's metrics alone, so the null renderer measures text too.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/image.h"

namespace eng {

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

struct GlyphQuad {
  float x0, y0, x1, y1;  // GUI pixels at scale 1, relative to the anchor, y down
  float u0, v0, u1, v1;  // atlas coordinates
};

struct TextBox {
  float left = 0, top = 0, right = 0, bottom = 0;
};

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr float kPixelHeight = 28.0f;  // ascent to descent at scale 1
  static constexpr float kOversample = 2.0f;    // the atlas is baked this much larger for crisp scaling

  // Returns false when the file is missing or not a font.
  bool load(const std::string& path, float pixel_height = kPixelHeight, float oversample = kOversample);
  bool loaded() const { return loaded_; }

  float line_height() const { return line_height_; }
  float ascent() const { return ascent_; }
  double width(std::string_view text) const;
  double height(std::string_view text) const;
  // Glyph quads at scale 1 around the anchor (for the renderer).
  void layout(std::string_view text, HAlign h, VAlign v, std::vector<GlyphQuad>& out, TextBox* box = nullptr) const;

  const Image& atlas() const { return atlas_; }
  TexSlot& atlas_slot() { return atlas_slot_; }
  bool has_glyph(char32_t cp) const { return glyphs_.count(cp) != 0; }

 private:
  struct Glyph {
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box relative to the pen on the baseline, scale 1
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };
  const Glyph& glyph(char32_t cp) const;

  bool loaded_ = false;
  float line_height_ = 0, ascent_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph fallback_;
  Image atlas_;
  TexSlot atlas_slot_;
};

// Loaded on first use; a missing font file stops the program with a message.
Font& font0();
// The widest line at scale 1.
double text_width(std::string_view text);
// Lines times the line height at scale 1 ("#" breaks a line).
double text_height(std::string_view text);
// Bad bytes become U+FFFD.
std::u32string utf8_decode(std::string_view text);
// Whole values without decimals, others with two.
std::string num_to_text(double value);

}  // namespace eng
