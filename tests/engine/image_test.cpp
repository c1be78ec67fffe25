// The painting kit of the art generators.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gfx_screenshot.h"
#include "engine/image.h"
#include "temp_dir.h"

using namespace eng;

TEST(Image, PixelsOutsideAreIgnoredAndReadTransparent) {
  Image img(4, 3, rgba(1, 2, 3));
  img.set(-1, 0, rgba(9, 9, 9));
  img.set(4, 0, rgba(9, 9, 9));
  // One row high at y = -5, so all of it lies above the image and (0, 0) must keep its colour.
  img.rect(-5, -5, 100, 1, rgba(9, 9, 9));
  EXPECT_EQ(img.get(0, 0), rgba(1, 2, 3));
  EXPECT_EQ(img.get(7, 7), Rgba{});
  // Both ends lie outside, yet the part that crosses the image is drawn up to the last column.
  img.line(-10, 1, 10, 1, rgba(7, 7, 7));
  EXPECT_EQ(img.get(3, 1), rgba(7, 7, 7));
}

TEST(Image, BlendIsSourceOver) {
  Image img(1, 1, rgba(0, 0, 255));
  // Alpha 128 weighs the source 128/255: red becomes about 128 and the old blue keeps 255 *
  // 127/255 = 127. The tolerance of 1 leaves room for rounding.
  img.blend(0, 0, rgba(255, 0, 0, 128));
  Rgba c = img.get(0, 0);
  EXPECT_NEAR(c.r, 128, 1);
  EXPECT_NEAR(c.b, 127, 1);
  EXPECT_EQ(c.a, 255);
  // An image made without a colour starts transparent. Blending onto it has to store the source as
  // it is, not darkened towards black.
  Image clear(1, 1);
  clear.blend(0, 0, rgba(10, 20, 30, 100));
  EXPECT_EQ(clear.get(0, 0), rgba(10, 20, 30, 100));
}

TEST(Image, NoiseIsDeterministicPerSeed) {
  Image a(16, 16), b(16, 16), c(16, 16);
  a.noise(7, 4, rgba(0, 0, 0), rgba(255, 255, 255));
  b.noise(7, 4, rgba(0, 0, 0), rgba(255, 255, 255));
  c.noise(8, 4, rgba(0, 0, 0), rgba(255, 255, 255));
  EXPECT_EQ(a.rgba, b.rgba);
  EXPECT_NE(a.rgba, c.rgba);
  // Whole, fractional and negative coordinates all have to stay within 0 to 1.
  for (double x : {0.0, 0.3, 5.7, -2.2}) {
    double v = value_noise(x, x * 0.5, 1);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
  }
}

TEST(Image, OutlineRingsOpaquePixels) {
  Image img(5, 5);
  img.set(2, 2, rgba(255, 255, 255));
  img.outline(rgba(0, 0, 0));
  EXPECT_EQ(img.get(2, 1), rgba(0, 0, 0));
  EXPECT_EQ(img.get(3, 2), rgba(0, 0, 0));
  EXPECT_EQ(img.get(2, 2), rgba(255, 255, 255));
  // (1, 1) touches the white pixel only at a corner, so it stays transparent.
  EXPECT_EQ(img.get(1, 1).a, 0) << "only edge neighbours";
}

TEST(Image, ScaleSubBlitAndFlip) {
  Image img(2, 2);
  img.set(0, 0, rgba(255, 0, 0));
  img.set(1, 1, rgba(0, 255, 0));
  // Each source pixel becomes a 2 x 2 block without mixing, so big (3, 2) comes from source (3/2,
  // 2/2) = (1, 1), the green one.
  Image big = img.scaled(4, 4);
  EXPECT_EQ(big.get(1, 1), rgba(255, 0, 0));
  EXPECT_EQ(big.get(3, 2), rgba(0, 255, 0));
  Image part = big.sub(2, 2, 2, 2);
  EXPECT_EQ(part.get(0, 0), rgba(0, 255, 0));
  Image canvas(3, 3, rgba(0, 0, 255));
  // Source (0, 0) lands on canvas (1, 1), and the transparent source (1, 0) falls on canvas (2,
  // 1).
  canvas.blit(img, 1, 1);
  EXPECT_EQ(canvas.get(1, 1), rgba(255, 0, 0));
  EXPECT_EQ(canvas.get(2, 1), rgba(0, 0, 255)) << "transparent source pixels leave the canvas";
  img.flip_vertical();
  EXPECT_EQ(img.get(0, 1), rgba(255, 0, 0));
  Image disc(9, 9);
  disc.disc(4.5, 4.5, 3, rgba(255, 255, 255));
  EXPECT_EQ(disc.get(4, 4).a, 255);
  EXPECT_EQ(disc.get(0, 0).a, 0);
}

TEST(Image, DecodingGarbageGivesAnEmptyImage) {
  EXPECT_TRUE(image_decode({1, 2, 3, 4}).empty());
  EXPECT_TRUE(image_decode({}).empty());
  EXPECT_TRUE(image_load("/nonexistent/x.png").empty());
}

namespace {

// Writes the image to path and returns the bytes of that file. A failed write is reported but does
// not stop the test; a file that can't be opened gives an empty vector. The file stays on disk,
// which the image_load check at the end of the next test needs.
std::vector<uint8_t> png_bytes(const Image& img, const std::filesystem::path& path) {
  EXPECT_TRUE(write_png(path.string(), img));
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

// Only whole PNG files within the size limit decode; everything else is empty before the decoder
// allocates for it.
TEST(Image, DecodesOnlyWholePngFilesWithinTheSizeLimit) {
  eng::test::TempDir dir;
  Image small(2, 2, rgba(10, 20, 30));
  // A half transparent pixel, to show that alpha comes back from the file and that the colour is
  // not scaled by it.
  small.set(1, 0, rgba(200, 100, 50, 128));
  const std::vector<uint8_t> good = png_bytes(small, dir.path() / "small.png");
  // Copies the good file and overwrites bytes from offset at, so the length stays the same. The
  // new bytes must fit before the end of the copy.
  auto changed = [&good](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> out = good;
    std::copy(bytes.begin(), bytes.end(), out.begin() + std::ptrdiff_t(at));
    return out;
  };
  // A Photoshop header for 20000 x 20000 pixels: stb would allocate for them and read zeros.
  const uint8_t psd[] = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3,  //
                         0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20, 0, 8, 0, 3};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int w;  // 0: refused
  };
  // "cut short" loses the last 12 bytes, the size of PNG's closing IEND chunk, so the pixel data
  // is complete and the file is still refused. "chunk past the end" overwrites the length field
  // right after the 8-byte signature with 0x7FFFFFF0. "PNM" is a complete one-pixel image, refused
  // for its format alone.
  const Case cases[] = {
      {"whole", good, 2},
      {"widest", png_bytes(Image(kMaxImageSide, 1), dir.path() / "widest.png"), kMaxImageSide},
      {"too wide", png_bytes(Image(kMaxImageSide + 1, 1), dir.path() / "too_wide.png"), 0},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 12), 0},
      {"chunk past the end", changed(8, {0x7F, 0xFF, 0xFF, 0xF0}), 0},
      {"not PNG", std::vector<uint8_t>(std::begin(psd), std::end(psd)), 0},
      {"PNM", {'P', '5', ' ', '1', ' ', '1', ' ', '2', '5', '5', '\n', 0x80}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image img = image_decode(c.bytes);
    EXPECT_EQ(img.w, c.w);
    // Ties the height to the buffer too: a refused image has width 0 and so must hold no bytes.
    EXPECT_EQ(img.rgba.size(), size_t(img.w) * size_t(img.h) * 4);
  }
  const Image back = image_decode(good);
  EXPECT_EQ(back.get(1, 0), rgba(200, 100, 50, 128));
  EXPECT_EQ(back.get(0, 1), rgba(10, 20, 30));
  EXPECT_EQ(image_load((dir.path() / "small.png").string()).rgba.size(), size_t(2 * 2 * 4));
}

// ---- the painting kit ----

TEST(PaintKit, TileNoiseWrapsSeamlesslyAndStaysInRange) {
  struct Case {
    int px, py, octaves;
    double span_x, span_y;
    TileNoise::Seeding seeding;
  };
  constexpr auto kStream = TileNoise::Seeding::Stream, kPerOctave = TileNoise::Seeding::PerOctave;
  // The cases mix equal and unequal sizes, one and several octaves, unit and larger spans, and
  // both ways of seeding.
  for (const Case& c : {Case{4, 4, 1, 1, 1, kStream}, Case{3, 5, 4, 32, 48, kStream}, Case{2, 16, 2, 64, 64, kPerOctave},
                        Case{6, 12, 5, 1, 1, kPerOctave}}) {
    const TileNoise n(99, c.px, c.py, c.octaves, c.span_x, c.span_y, c.seeding);
    // Fractions of one period, from its start to just before its end, scaled by the span below.
    for (double fx : {0.0, 0.13, 0.5, 0.77, 0.999})
      for (double fy : {0.0, 0.31, 0.62}) {
        const double x = fx * c.span_x, y = fy * c.span_y, v = n.at(x, y);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
        EXPECT_NEAR(n.at(x + c.span_x, y), v, 1e-9) << c.px << "x" << c.py << " one period on";
        // Going back two periods also makes y negative, where a plain remainder would have the
        // wrong sign.
        EXPECT_NEAR(n.at(x, y - 2 * c.span_y), v, 1e-9) << "two periods back";
      }
    // Across the seam the noise runs on smoothly: the last sliver of a period meets its start.
    EXPECT_NEAR(n.at(c.span_x * (1 - 1e-6), 0.2 * c.span_y), n.at(0, 0.2 * c.span_y), 1e-3);
  }
}

TEST(PaintKit, TileNoiseIsDeterministicPerSeedAndSurvivesBadSizes) {
  EXPECT_EQ(TileNoise(5, 4, 4, 3).at(0.3, 0.7), TileNoise(5, 4, 4, 3).at(0.3, 0.7));
  EXPECT_NE(TileNoise(5, 4, 4, 3).at(0.3, 0.7), TileNoise(6, 4, 4, 3).at(0.3, 0.7));
  // Per-octave seeding: the first octave does not depend on how many follow it.
  EXPECT_EQ(TileNoise(5, 4, 4, 1, 1, 1, TileNoise::Seeding::PerOctave).at(0.4, 0.1),
            TileNoise(5 * 7919, 4, 4, 1).at(0.4, 0.1));
  // Zero and negative sizes, spans and octave counts in the first, a very large size with 40
  // octaves in the second. A NaN would fail both comparisons below.
  for (const TileNoise& n : {TileNoise(1, 0, -3, 0, 0, -1), TileNoise(1, 1 << 20, 1, 40)}) {
    const double v = n.at(-1e6, 1e3);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
  }
}

TEST(PaintKit, MixRampAndSmoothstepEnds) {
  const Rgbaf a = hex(0x204080, 0.5f), b = hex(0xFFFFFF);
  // Alpha 0.5 becomes 127.5 and rounds up to 128.
  EXPECT_EQ(to_rgba(mix(a, b, 0)), rgba(0x20, 0x40, 0x80, 128));
  EXPECT_EQ(to_rgba(mix(a, b, 1)), rgba(255, 255, 255));
  // Halfway for red is (32 + 255) / 2 = 143.5, which rounds to 0x90; alpha is 0.75 * 255 = 191.25,
  // so 191.
  EXPECT_EQ(to_rgba(mix(a, b, 0.5f)), rgba(0x90, 0xA0, 0xC0, 191));
  const Rgbaf c = hex(0xFF0000);
  struct Case {
    float t;
    uint32_t want;
  };
  // 0.25 is halfway between the stops at 0 and 0.5: red (32 + 255) / 2 rounds to 0x90, green
  // halves to 0x20 and blue to 0x40. Positions outside 0 to 1 take the end colours. to_hex leaves
  // out alpha, so a's 0.5 does not show.
  for (Case k : {Case{-1, 0x204080}, Case{0, 0x204080}, Case{0.25f, 0x902040}, Case{0.5f, 0xFF0000},
                 Case{0.75f, 0xFF8080}, Case{1, 0xFFFFFF}, Case{9, 0xFFFFFF}})
    EXPECT_EQ(to_hex(ramp({{0, a}, {0.5f, c}, {1, b}}, k.t)), k.want) << k.t;
  EXPECT_EQ(to_rgba(ramp({}, 0.5f)), Rgba{});
  EXPECT_EQ(to_rgba(lit(hex(0x808080), 3.f)), rgba(255, 255, 255)) << "bright paint clamps when it becomes bytes";
  EXPECT_EQ(smoothstep(0.2, 0.6, 0.1), 0);
  EXPECT_NEAR(smoothstep(0.2, 0.6, 0.4), 0.5, 1e-12);
  EXPECT_EQ(smoothstep(0.2, 0.6, 0.9), 1);
  EXPECT_EQ(smoothstep(16.f, 2.f, 1.f), 1.f) << "falling edge";
  // Equal edges would divide by zero; they act as a step instead, with the edge itself already at
  // 1.
  EXPECT_EQ(smoothstep(0.5, 0.5, 0.49), 0);
  EXPECT_EQ(smoothstep(0.5, 0.5, 0.5), 1);
}

TEST(PaintKit, MaskShapesAndOps) {
  // The last argument is a margin of 1 on every side, which leaves 6 x 6 = 36 pixels to draw on.
  Mask clip(8, 8, Edge::Clip, 1);
  clip.rect(-5, -5, 20, 20);
  EXPECT_EQ(clip.count(), 36) << "the margin stays off";
  EXPECT_FALSE(clip.at(0, 3));
  EXPECT_FALSE(clip.at(-1, 3));
  EXPECT_EQ(Mask(8, 8).disc(2.5, 2.5, 0.5).count(), 1) << "covered when the pixel's centre is inside";
  // The longer axis decides: one pixel in each of the 8 columns.
  EXPECT_EQ(Mask(8, 8).line(0, 0, 7, 3).count(), 8);
  // A tiling mask brings a shape across the corner back on the other sides.
  Mask wrap(8, 8, Edge::Wrap);
  // Covers -1 and 0 on both axes, and -1 wraps to 7. Reads wrap as well, so (-1, 8) is (7, 0).
  wrap.rect(-1, -1, 2, 2);
  EXPECT_TRUE(wrap.at(7, 7) && wrap.at(0, 7) && wrap.at(7, 0) && wrap.at(0, 0) && wrap.at(-1, 8));
  EXPECT_EQ(wrap.count(), 4);
  EXPECT_EQ(Mask(8, 8, Edge::Wrap).disc(4, 4, 100).count(), 64) << "a shape larger than the mask covers all of it";
  // left has columns 0 to 4 and right 3 to 7. They share two columns (16 pixels), together fill
  // all 64, and left alone keeps three (24). Each check works on a copy, so left and right stay as
  // they are.
  const Mask left = Mask(8, 8).rect(0, 0, 5, 8), right = Mask(8, 8).rect(3, 0, 5, 8);
  EXPECT_EQ(Mask(left).intersect(right).count(), 16);
  EXPECT_EQ(Mask(left).unite(right).count(), 64);
  EXPECT_EQ(Mask(left).subtract(right).count(), 24);
  // A centre is inside when x + y < 7, which gives 7 + 6 + ... + 1 = 28 pixels.
  EXPECT_EQ(Mask(8, 8).poly({{0, 0}, {8, 0}, {0, 8}}).count(), 28) << "a half square, the diagonal's centres out";
  const Mask round = Mask(8, 8).round_rect(0, 0, 8, 8, 3);
  // The centre of (0, 0) is about 3.5 from the arc's centre at (3, 3), more than the radius of 3.
  EXPECT_FALSE(round.at(0, 0)) << "the corner is cut";
  EXPECT_TRUE(round.at(3, 0) && round.at(0, 4) && round.at(4, 4));
}

TEST(PaintKit, CanvasWrapsAndBecomesBytes) {
  Canvas c(4, 3, hex(0x000000));
  // On a 4 x 3 canvas (-1, -1) wraps to the opposite corner (3, 2).
  c.put(-1, -1, hex(0xFF0000));
  EXPECT_EQ(c.image().get(3, 2), rgba(255, 0, 0));
  c.over(0, 0, hex(0xFFFFFF), 7.f);
  EXPECT_EQ(c.image().get(0, 0), rgba(255, 255, 255)) << "the weight clamps to 1";
  // fill replaces instead of blending: paint with alpha 0 still overwrites the black, and the row
  // above the mask is untouched.
  c.fill(Mask(4, 3).rect(1, 1, 2, 1), hex(0x00FF00, 0.f));
  EXPECT_EQ(c.image().get(2, 1), rgba(0, 255, 0, 0));
  EXPECT_EQ(c.image().get(2, 0), rgba(0, 0, 0));
}
