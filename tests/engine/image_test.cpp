// The painting kit of the art generators.
#include <gtest/gtest.h>

#include "engine/image.h"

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
