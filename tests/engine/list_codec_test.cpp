/*
 * Checks that a list of numbers, strings and 2D arrays survives being turned into one line of text
 * and back, and that damaged text gives an empty list instead of a partial one. The first tests
 * pin the exact text form and then compare decoded lists with their sources. The file tests send
 * one array through the same line format inside a temporary save root, where the array must be
 * element 0 of the first line. An empty result is how both the decoder and the file reader report
 * failure.
 */
#include "engine/list_codec.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/temp_dir.h"

namespace {

using eng::List;
using eng::ListArray;
using eng::Root;

TEST(ListCodec, EncodesTheDocumentedForm) {
  ListArray a(2, 2);
  a.set(0, 0, 0);
  a.set(1, 0, 4.5);
  a.set(0, 1, -1);
  a.set(1, 1, 0.1);
  // Arrays are written row by row with x running fastest: (0,0), (1,0), (0,1), (1,1) give 0, 4.5,
  // -1, 0.1, though the header puts width before height.
  EXPECT_EQ(eng::list_encode(List{a}), "L1|A2x2|0,4.5,-1,0.1");
  // The S3 length prefix tells the decoder to take three bytes as they are, so the bar inside a|b
  // does not end the element. The large number must come out in plain digits, without an exponent.
  EXPECT_EQ(eng::list_encode(List{1.5, std::string("a|b"), 9999999912.0}), "L3|R1.5|S3:a|b|R9999999912");
  EXPECT_EQ(eng::list_encode(List{}), "L0");
}

TEST(ListCodec, RoundTripMixed) {
  ListArray a(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) a.set(x, y, x * 0.25 - y * 1e-7);
  // The values are picked to strain the format: 0.1 + 0.2 needs 17 significant digits to come back
  // equal, one string imitates the codec's own markers, and the last array has no cells.
  const List list{0.1 + 0.2, std::string(""), std::string("S3:|,\x01 Привет"), a, ListArray{}, -0.0, 1e300};
  const std::string line = eng::list_encode(list);
  List back = eng::list_decode(line);
  ASSERT_EQ(back.size(), list.size());
  EXPECT_EQ(back, list);
  EXPECT_EQ(eng::list_decode(line + "\r\n"), list);  // a trailing line break is tolerated
  EXPECT_EQ(eng::list_decode(line + "\n"), list);
}

TEST(ListCodec, RoundTripHeightArray) {
  eng::Rng rng(42);
  ListArray a(256, 256);
  // Dividing by 255 gives values with no short decimal form, so equality at the end holds only if
  // the text keeps full double precision across all 65536 cells.
  for (double& v : a.raw()) v = static_cast<double>(rng.below(256)) / 255.0 * 32.0;
  a.set(5, 7, 123.456);
  List back = eng::list_decode(eng::list_encode(List{a}));
  ASSERT_EQ(back.size(), 1u);
  const ListArray* b = std::get_if<ListArray>(&back[0]);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width(), 256);
  EXPECT_EQ(b->height(), 256);
  EXPECT_EQ(*b, a);
}

TEST(ListCodec, DamagedLinesDecodeEmpty) {
  const char* cases[] = {
      "",
      "L",
      "X1|R1",
      "L2|R1",               // short
      "L1|R1|R2",            // more than counted
      "L1|R1junk",
      "L1|R",
      "L1|Rabc",
      "L1|Rnan",
      "L1|R-inf",
      "L1|S5:abc",           // string shorter than its length
      "L1|S-1:",
      "L1|Sx:abc",
      "L1|A2x2|1,2,3",       // too few values
      "L1|A2x2|1,2,3,4,5",   // too many
      "L1|A2x1|1,,2",
      "L1|A2x1|1;2",
      "L1|A2|1,2",
      "L1|A99999999x99999999|1",
      "L99999999999999999999999|R1",
      "L1|Q1",
      " L1|R1",
  };
  for (const char* c : cases) EXPECT_TRUE(eng::list_decode(c).empty()) << c;

  // A height line cut short anywhere decodes empty, never to a partial array.
  ListArray a(16, 16, 2.5);
  std::string line = eng::list_encode(List{a});
  // The cuts drop the last of 256 values, half the line, the bar after the header (9 characters
  // leave L1|A16x16) and the whole element (3 leave L1|).
  for (std::size_t cut : {line.rfind(','), line.size() / 2, std::size_t{9}, std::size_t{3}})
    EXPECT_TRUE(eng::list_decode(line.substr(0, cut)).empty()) << cut;
}

class ListCodecFiles : public eng::test::SaveRootTest {};

TEST_F(ListCodecFiles, ArrayFileRoundTrip) {
  ListArray a(256, 256);
  // Values lie on the anti-diagonal and differ from cell to cell, so a swap of x and y on the way
  // through the file would show.
  for (int i = 0; i < 256; ++i) a.set(i, 255 - i, i * 0.125);
  ASSERT_TRUE(eng::file_text_write_array(Root::Save, "array4.txt", a));
  std::string text = eng::test::read_save_text("array4.txt");
  EXPECT_EQ(text.rfind("L1|A256x256|", 0), 0u);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\n'), text.size() - 1);  // one line
  EXPECT_EQ(eng::file_text_read_array(Root::Save, "array4.txt"), a);
}

TEST_F(ListCodecFiles, ArrayFileFaults) {
  EXPECT_TRUE(eng::file_text_read_array(Root::Data, "missing.txt").empty());
  roots.put_data("h1.txt", "L1|A2x1|1,2\r\nL1|A1x1|9\n");  // only the first line counts
  EXPECT_EQ(eng::file_text_read_array(Root::Data, "h1.txt").get(1, 0), 2.0);
  roots.put_data("h2.txt", "L1|R5\n");  // element 0 is not an array
  EXPECT_TRUE(eng::file_text_read_array(Root::Data, "h2.txt").empty());
  // The trailing comma leaves a fourth value that is empty, which must fail the whole array.
  roots.put_data("h3.txt", "L1|A2x2|1,2,");
  EXPECT_TRUE(eng::file_text_read_array(Root::Data, "h3.txt").empty());
  // The data root refuses writes, and the caller learns of it from the false result.
  EXPECT_FALSE(eng::file_text_write_array(Root::Data, "h4.txt", ListArray(1, 1)));
}

}  // namespace
