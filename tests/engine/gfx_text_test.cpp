// Text measuring from font metrics (no GL), UTF-8 decoding and the number format of drawn values.
#include <gtest/gtest.h>

#include "engine/font.h"

using namespace eng;

TEST(GfxText, MeasuresLinesFromMetrics) {
  Font& f = font0();
  double lh = f.line_height();
  // Fatal, because with a zero line height the one-line and three-line height checks would hold
  // for nothing.
  ASSERT_GT(lh, 10);
  EXPECT_DOUBLE_EQ(text_width(""), 0);
  EXPECT_DOUBLE_EQ(text_height(""), lh);
  EXPECT_DOUBLE_EQ(text_height("one#two#three"), 3 * lh);
  // '#' breaks lines and the widest line sets the width: of "ab", "abcd" and "a" the second
  // decides.
  EXPECT_DOUBLE_EQ(text_width("ab#abcd#a"), text_width("abcd"));
  EXPECT_GT(text_width("abcd"), text_width("abc"));
  EXPECT_GT(text_width("Привет"), 0);
  EXPECT_NE(text_width("Привет"), text_width("??????")) << "Cyrillic has its own glyphs";
  for (char32_t c : {U'А', U'я', U'Ё', U'ё', U'A', U'~', U'°'}) EXPECT_TRUE(f.has_glyph(c)) << int(c);
}

TEST(GfxText, LayoutAlignsTheBlockAroundTheAnchor) {
  Font& f = font0();
  std::vector<GlyphQuad> q;
  TextBox box;
  f.layout("Ab#c", HAlign::Centre, VAlign::Middle, q, &box);
  // The '#' yields no quad, so four characters give three.
  EXPECT_EQ(q.size(), 3u);
  EXPECT_NEAR(box.left, -text_width("Ab") / 2, 1e-3);
  EXPECT_NEAR(box.top, -text_height("Ab#c") / 2, 1e-3);
  q.clear();
  f.layout("x", HAlign::Right, VAlign::Bottom, q, &box);
  EXPECT_NEAR(box.right, 0, 1e-3);
  EXPECT_NEAR(box.bottom, 0, 1e-3);
  ASSERT_EQ(q.size(), 1u);
  // Right and Bottom end the block at the anchor, so the quad may pass 0 by half a unit at most.
  EXPECT_LE(q[0].x1, 0.5f);
  EXPECT_LE(q[0].y1, 0.5f);
}

TEST(GfxText, Utf8DecodingSurvivesBadBytes) {
  EXPECT_EQ(utf8_decode("Aя€"), std::u32string(U"Aя€"));
  // The literal is split so that 'b' is not read as a further hex digit of \xFF.
  EXPECT_EQ(utf8_decode("a\xFF" "b"), std::u32string(U"a\uFFFDb"));
  EXPECT_EQ(utf8_decode("\xD0"), std::u32string(U"\uFFFD"));  // truncated sequence
  EXPECT_GT(text_width("\xFF\xFE"), 0);
}

TEST(GfxText, NumbersPrintWholeOrWithTwoDecimals) {
  // 29.999 is not whole, so it keeps its decimals after rounding up, and -0.001 loses its sign
  // when it rounds to zero.
  const std::pair<double, const char*> cases[] = {
      {0, "0"}, {-0.0, "0"}, {42, "42"}, {-7, "-7"}, {9999999912.0, "9999999912"},
      {3.14159, "3.14"}, {0.5, "0.50"}, {-2.25, "-2.25"}, {29.999, "30.00"}, {-0.001, "0.00"},
  };
  for (auto [v, want] : cases) EXPECT_EQ(num_to_text(v), want) << v;
}
