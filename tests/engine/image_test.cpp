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
  img.rect(-5, -5, 100, 1, rgba(9, 9, 9));
  EXPECT_EQ(img.get(0, 0), rgba(1, 2, 3));
  EXPECT_EQ(img.get(7, 7), Rgba{});
  img.line(-10, 1, 10, 1, rgba(7, 7, 7));
  EXPECT_EQ(img.get(3, 1), rgba(7, 7, 7));
}

TEST(Image, BlendIsSourceOver) {
  Image img(1, 1, rgba(0, 0, 255));
  img.blend(0, 0, rgba(255, 0, 0, 128));
  Rgba c = img.get(0, 0);
  EXPECT_NEAR(c.r, 128, 1);
  EXPECT_NEAR(c.b, 127, 1);
  EXPECT_EQ(c.a, 255);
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
  EXPECT_EQ(img.get(1, 1).a, 0) << "only edge neighbours";
}

TEST(Image, ScaleSubBlitAndFlip) {
  Image img(2, 2);
  img.set(0, 0, rgba(255, 0, 0));
  img.set(1, 1, rgba(0, 255, 0));
  Image big = img.scaled(4, 4);
  EXPECT_EQ(big.get(1, 1), rgba(255, 0, 0));
  EXPECT_EQ(big.get(3, 2), rgba(0, 255, 0));
  Image part = big.sub(2, 2, 2, 2);
  EXPECT_EQ(part.get(0, 0), rgba(0, 255, 0));
  Image canvas(3, 3, rgba(0, 0, 255));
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
  small.set(1, 0, rgba(200, 100, 50, 128));
  const std::vector<uint8_t> good = png_bytes(small, dir.path() / "small.png");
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
    EXPECT_EQ(img.rgba.size(), size_t(img.w) * size_t(img.h) * 4);
  }
  const Image back = image_decode(good);
  EXPECT_EQ(back.get(1, 0), rgba(200, 100, 50, 128));
  EXPECT_EQ(back.get(0, 1), rgba(10, 20, 30));
  EXPECT_EQ(image_load((dir.path() / "small.png").string()).rgba.size(), size_t(2 * 2 * 4));
}
