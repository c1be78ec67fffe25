/*
 * Turns a TrueType file into one glyph atlas plus a table of metrics, then measures and lays out
 * UTF-8 text from that table. Font::load fills both and must succeed before the other Font methods
 * give useful results; font0 sees to that on first use, and text_width and text_height go through
 * it. Measuring and layout share the same decoding, glyph lookup and line breaks, so a measured
 * width matches the quads that layout emits. Nothing here draws: layout only appends quads for a
 * renderer.
 */
#include "engine/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

// Code points baked into the atlas: ASCII, Latin-1, Cyrillic and a few symbols.
struct Range {
  char32_t first, last;
};
constexpr Range kRanges[] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x400, 0x45F},   {0x2013, 0x2014}, {0x2018, 0x201E},
    {0x2022, 0x2022}, {0x2026, 0x2026}, {0x2116, 0x2116}, {0x2190, 0x2193}, {0x2605, 0x2606},
    {0x2665, 0x2665}, {0x2713, 0x2717}, {0xFFFD, 0xFFFD},
};

bool is_break(char32_t c) { return c == U'#' || c == U'\n'; }

}  // namespace

std::u32string utf8_decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // impossible lead. On any failure only one byte is skipped, so a good character right after a
    // cut-off sequence survives: E2 82 41 gives U+FFFD, U+FFFD, 'A'.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 0x29 = 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

bool Font::load(const std::string& path, float pixel_height, float oversample) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // stb keeps pointers into this buffer, so it must outlive every stbtt call below. Both failure
  // returns come before any member is changed.
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.size() < 12 || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
    return false;

  float scale = stbtt_ScaleForPixelHeight(&info, pixel_height);
  // Metrics use `scale`, bitmaps the larger `bake`; boxes are divided by `oversample` later to
  // return to scale 1.
  float bake = scale * oversample;
  int asc, desc, gap;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  ascent_ = std::round(asc * scale);
  line_height_ = std::round((asc - desc + gap) * scale);

  // Shelf-pack every glyph bitmap into one atlas.
  struct Pending {
    char32_t cp;
    int glyph, x0, y0, x1, y1, ax, ay;
  };
  std::vector<Pending> pend;
  const int kAtlasW = 1024, kPad = 2;
  int x = kPad, y = kPad, row_h = 0;
  for (const Range& r : kRanges)
    for (char32_t cp = r.first; cp <= r.last; ++cp) {
      int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
      // Index 0 means the font lacks the character, which is left to fallback_; the space is kept
      // regardless.
      if (g == 0 && cp != U' ') continue;
      Pending p{cp, g, 0, 0, 0, 0, 0, 0};
      stbtt_GetGlyphBitmapBox(&info, g, bake, bake, &p.x0, &p.y0, &p.x1, &p.y1);
      int gw = p.x1 - p.x0, gh = p.y1 - p.y0;
      // Starts a new shelf when the glyph would cross the right edge: at x = 1000 a 30-wide glyph
      // needs 1032 of 1024. The padding keeps filtered sampling from reaching a neighbour.
      if (x + gw + kPad > kAtlasW) {
        x = kPad;
        y += row_h + kPad;
        row_h = 0;
      }
      p.ax = x;
      p.ay = y;
      x += gw + kPad;
      row_h = std::max(row_h, gh);
      pend.push_back(p);
    }
  // The height is known only after packing and rounds up to a power of two (300 becomes 512). The
  // v coordinates divide by it, hence the second pass.
  int atlas_h = 1;
  while (atlas_h < y + row_h + kPad) atlas_h *= 2;

  std::vector<unsigned char> cover(static_cast<size_t>(kAtlasW) * atlas_h, 0);
  glyphs_.clear();
  for (const Pending& p : pend) {
    int gw = p.x1 - p.x0, gh = p.y1 - p.y0;
    if (gw > 0 && gh > 0)
      stbtt_MakeGlyphBitmap(&info, &cover[static_cast<size_t>(p.ay) * kAtlasW + p.ax], gw, gh, kAtlasW, bake, bake,
                            p.glyph);
    int adv, lsb;
    stbtt_GetGlyphHMetrics(&info, p.glyph, &adv, &lsb);
    Glyph gl;
    gl.advance = adv * scale;
    gl.x0 = p.x0 / oversample;
    gl.y0 = p.y0 / oversample;
    gl.x1 = p.x1 / oversample;
    gl.y1 = p.y1 / oversample;
    gl.u0 = float(p.ax) / kAtlasW;
    gl.v0 = float(p.ay) / atlas_h;
    gl.u1 = float(p.ax + gw) / kAtlasW;
    gl.v1 = float(p.ay + gh) / atlas_h;
    glyphs_[p.cp] = gl;
  }
  // Texels are white with the coverage in alpha, which leaves the text colour to the vertices.
  atlas_ = Image(kAtlasW, atlas_h, Rgba{255, 255, 255, 0});
  for (size_t i = 0; i < cover.size(); ++i) atlas_.rgba[i * 4 + 3] = cover[i];

  auto q = glyphs_.find(U'?');
  auto rep = glyphs_.find(0xFFFD);
  // With neither U+FFFD nor '?', missing characters take no width and draw nothing.
  fallback_ = rep != glyphs_.end() ? rep->second : q != glyphs_.end() ? q->second : Glyph{};
  loaded_ = true;
  return true;
}

const Font::Glyph& Font::glyph(char32_t cp) const {
  auto it = glyphs_.find(cp);
  return it == glyphs_.end() ? fallback_ : it->second;
}

double Font::width(std::string_view text) const {
  double best = 0, cur = 0;
  for (char32_t c : utf8_decode(text)) {
    if (is_break(c)) {
      best = std::max(best, cur);
      cur = 0;
      continue;
    }
    cur += glyph(c).advance;
  }
  // The last line has no break after it, so it is compared here.
  return std::max(best, cur);
}

// Counting bytes suffices, as '#' and newline never occur inside a multi-byte UTF-8 character.
// Empty text is one line high.
double Font::height(std::string_view text) const {
  size_t lines = 1;
  for (char c : text)
    if (c == '#' || c == '\n') ++lines;
  return static_cast<double>(lines) * line_height_;
}

// Appends to `out` without clearing it, and fills `box` even when no quad results.
void Font::layout(std::string_view text, HAlign h, VAlign v, std::vector<GlyphQuad>& out, TextBox* box) const {
  std::u32string cps = utf8_decode(text);
  // Widths per line first, for the horizontal alignment.
  std::vector<float> widths(1, 0.0f);
  for (char32_t c : cps) {
    if (is_break(c))
      widths.push_back(0.0f);
    else
      widths.back() += glyph(c).advance;
  }
  float total_h = widths.size() * line_height_;
  // The anchor is y = 0: two lines of 30 put the top at -30 for Middle and -60 for Bottom.
  float top = v == VAlign::Top ? 0.0f : v == VAlign::Middle ? -total_h / 2 : -total_h;
  float max_w = *std::max_element(widths.begin(), widths.end());
  auto line_x = [&](float w) { return h == HAlign::Left ? 0.0f : h == HAlign::Centre ? -w / 2 : -w; };
  if (box) *box = TextBox{line_x(max_w), top, line_x(max_w) + max_w, top + total_h};

  size_t line = 0;
  float pen = line_x(widths[0]);
  float base = top + ascent_;
  for (char32_t c : cps) {
    if (is_break(c)) {
      ++line;
      // In range because the first pass added one width at each of these same breaks.
      pen = line_x(widths[line]);
      base += line_height_;
      continue;
    }
    const Glyph& g = glyph(c);
    // Blank glyphs such as the space only move the pen.
    if (g.x1 > g.x0)
      out.push_back(GlyphQuad{pen + g.x0, base + g.y0, pen + g.x1, base + g.y1, g.u0, g.v0, g.u1, g.v1});
    pen += g.advance;
  }
}

Font& font0() {
  static Font font;
  if (!font.loaded()) {
    if (!font.load(Font::kDefaultPath)) {
      std::fprintf(stderr,
                   "blockvale: cannot read the font %s\n"
                   "Install it with: apt-get install fonts-dejavu-core\n",
                   Font::kDefaultPath);
      std::exit(1);
    }
  }
  return font;
}

double text_width(std::string_view text) { return font0().width(text); }
double text_height(std::string_view text) { return font0().height(text); }

std::string num_to_text(double value) {
  char buf[64];
  if (!std::isfinite(value)) return value != value ? "nan" : value > 0 ? "inf" : "-inf";
  // Replacing zero with 0.0 drops the sign of negative zero, which would print as "-0". The check
  // below does the same for small negatives such as -0.001.
  if (value == std::floor(value) && std::fabs(value) < 1e18) {
    std::snprintf(buf, sizeof buf, "%.0f", value == 0 ? 0.0 : value);
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", value);
    if (std::string_view(buf) == "-0.00") return "0.00";
  }
  return buf;
}

}  // namespace eng
