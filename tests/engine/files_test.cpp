/*
 * Exercises file access through two roots, a writable save root and a read-only data root, plus
 * the number and line handling built on it. The FilesTest cases work on the directories held in
 * the inherited `roots` member, filling them with put_save and put_data and then comparing whole
 * directory listings, so stray files count as failures too. The FilesRoots cases change
 * process-wide state, the save root or environment variables, and have to put it back before they
 * end. The reader and number cases mostly work on plain strings and need no directory.
 */
#include "engine/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <unistd.h>

#include "engine/temp_dir.h"

namespace {

using eng::Root;
using eng::test::dir_entries;
using eng::test::read_save_text;
using eng::test::read_text;

class FilesTest : public eng::test::SaveRootTest {};

// Both slash kinds separate parts, leading separators are dropped, and empty or "." parts vanish.
// A name that climbs out or comes to nothing, such as "a/.." or "./.", is rejected.
TEST(FilesNames, NormaliseAndReject) {
  struct Case {
    const char* in;
    const char* want;  // nullptr: rejected
  } cases[] = {
      {"Appconfig.ini", "Appconfig.ini"},
      {"\\Appconfig.ini", "Appconfig.ini"},
      {"//\\Sett1.ini", "Sett1.ini"},
      {"logs\\tree\\a.txt", "logs/tree/a.txt"},
      {"a//./b.txt", "a/b.txt"},
      {"world0.TXT", "world0.TXT"},  // case is kept
      {"..", nullptr},
      {"..\\outside.txt", nullptr},
      {"a/../../b", nullptr},
      {"a/..", nullptr},
      {"", nullptr},
      {"\\/", nullptr},
      {"./.", nullptr},
  };
  for (const Case& c : cases) {
    auto got = eng::normalize_name(c.in);
    if (c.want) {
      // ASSERT leaves the test here, so the next line cannot dereference an empty optional.
      ASSERT_TRUE(got.has_value()) << c.in;
      EXPECT_EQ(*got, c.want) << c.in;
    } else {
      EXPECT_FALSE(got.has_value()) << c.in << " -> " << got.value_or("");
    }
  }
}

TEST_F(FilesTest, EscapingNamesActLikeMissingFiles) {
  // A file just outside the save root must be neither readable nor writable through it.
  const std::string leaf = roots.save_path().filename().string() + "-outside.txt";
  // The file name is built from the save directory's own name, so runs with different save
  // directories do not share it.
  auto outside = roots.save_path().parent_path() / leaf;
  eng::test::write_text(outside, "secret");
  EXPECT_FALSE(eng::file_exists(Root::Save, "../" + leaf));
  EXPECT_FALSE(eng::read_file(Root::Save, "..\\" + leaf).has_value());
  EXPECT_FALSE(eng::write_file_atomic(Root::Save, "../" + leaf, "x"));
  EXPECT_FALSE(eng::file_delete(Root::Save, "../" + leaf));
  EXPECT_FALSE(eng::file_copy("../" + leaf, "copy.txt"));
  // A writer whose open failed still accepts writes and drops them, so callers may skip the check
  // without harming another file.
  eng::TextWriter w;
  EXPECT_FALSE(w.open_append(Root::Save, "a/../../" + leaf));
  w.write_string("y");
  w.writeln();
  EXPECT_EQ(read_text(outside).value_or(""), "secret");
  // The empty listing also shows that the refused copy left no copy.txt.
  EXPECT_EQ(dir_entries(roots.save_path()), std::vector<std::string>{});
  // The file lies beside the save root, not in it, so the test removes it itself.
  std::filesystem::remove(outside);
}

TEST_F(FilesTest, SeparatorsAreAlikeAndCaseIsExact) {
  ASSERT_TRUE(eng::write_file_atomic(Root::Save, "\\Appconfig.ini", "a"));
  EXPECT_TRUE(eng::file_exists(Root::Save, "Appconfig.ini"));
  EXPECT_TRUE(eng::file_exists(Root::Save, "/Appconfig.ini"));
  ASSERT_TRUE(eng::write_file_atomic(Root::Save, "sub\\deep\\x.txt", "b"));  // parents are created
  EXPECT_EQ(read_save_text("sub/deep/x.txt"), "b");

  ASSERT_TRUE(eng::write_file_atomic(Root::Save, "world0.TXT", "journal"));
  EXPECT_FALSE(eng::file_exists(Root::Save, "world0.txt"));
  EXPECT_FALSE(eng::file_exists(Root::Data, "world0.TXT"));  // nothing searches both roots
}

TEST_F(FilesTest, DataRootIsReadOnly) {
  roots.put_data("world1.txt", "template");
  EXPECT_EQ(eng::read_file(Root::Data, "world1.txt").value_or(""), "template");
  EXPECT_FALSE(eng::write_file_atomic(Root::Data, "world1.txt", "x"));
  EXPECT_FALSE(eng::write_file_atomic(Root::Data, "new.txt", "x"));
  EXPECT_FALSE(eng::file_delete(Root::Data, "world1.txt"));
  // The source does not exist. In the save root a missing source deletes the target (see
  // CopySemantics), so the read below matters more than the false result: the data file must
  // survive.
  EXPECT_FALSE(eng::file_copy(Root::Save, "any", Root::Data, "world1.txt"));
  eng::TextWriter w;
  EXPECT_FALSE(w.open_write(Root::Data, "world1.txt"));
  EXPECT_FALSE(w.open_append(Root::Data, "world1.txt"));
  EXPECT_FALSE(w.open_log(Root::Data, "world1.txt"));
  EXPECT_EQ(eng::read_file(Root::Data, "world1.txt").value_or(""), "template");
  // The exact listing also rules out a new.txt or a leftover temporary file.
  EXPECT_EQ(dir_entries(roots.data_path()), std::vector<std::string>{"world1.txt"});

  // Copying a shipped file into the save root is fine.
  EXPECT_TRUE(eng::file_copy(Root::Data, "world1.txt", Root::Save, "copy.txt"));
  EXPECT_EQ(read_save_text("copy.txt"), "template");
}

TEST_F(FilesTest, ExistsSizeDelete) {
  EXPECT_FALSE(eng::file_exists(Root::Save, "a.txt"));
  // Size 0 can mean missing, a directory or an empty file; only file_exists tells them apart.
  EXPECT_EQ(eng::file_size(Root::Save, "a.txt"), 0u);
  EXPECT_TRUE(eng::file_delete(Root::Save, "a.txt"));  // missing is fine

  ASSERT_TRUE(eng::write_file_atomic(Root::Save, "a.txt", "hello\n"));
  EXPECT_TRUE(eng::file_exists(Root::Save, "a.txt"));
  // Five letters and one line feed: the text is stored byte for byte, with no line-ending
  // translation.
  EXPECT_EQ(eng::file_size(Root::Save, "a.txt"), 6u);
  EXPECT_TRUE(eng::file_delete(Root::Save, "a.txt"));
  EXPECT_FALSE(eng::file_exists(Root::Save, "a.txt"));

  // A directory is not a file: it does not exist as one and is never deleted.
  std::filesystem::create_directories(roots.save_path("dir"));
  EXPECT_FALSE(eng::file_exists(Root::Save, "dir"));
  EXPECT_EQ(eng::file_size(Root::Save, "dir"), 0u);
  EXPECT_FALSE(eng::file_delete(Root::Save, "dir"));
  EXPECT_TRUE(std::filesystem::is_directory(roots.save_path("dir")));
}

TEST_F(FilesTest, CopySemantics) {
  roots.put_save("src.txt", "new contents");
  // The old target is longer than the 12 new bytes, so a copy that overwrote without truncating
  // would leave a visible tail.
  roots.put_save("dst.txt", "old contents that are longer");
  EXPECT_TRUE(eng::file_copy("src.txt", "dst.txt"));
  EXPECT_EQ(read_save_text("dst.txt"), "new contents");
  EXPECT_EQ(read_save_text("src.txt"), "new contents");

  // A missing source deletes the target and leaves none.
  EXPECT_FALSE(eng::file_copy("missing.txt", "dst.txt"));
  // A false result therefore does not mean that the target was left alone.
  EXPECT_FALSE(eng::file_exists(Root::Save, "dst.txt"));

  // Onto itself (even under another spelling) keeps the file.
  EXPECT_TRUE(eng::file_copy("src.txt", "\\src.txt"));
  EXPECT_EQ(read_save_text("src.txt"), "new contents");

  EXPECT_EQ(dir_entries(roots.save_path()), std::vector<std::string>{"src.txt"});
}

TEST_F(FilesTest, AtomicWritesLeaveNoTemporaryFiles) {
  // The sizes shrink from 100 to 96, so bytes left over from an earlier round would show in the
  // final comparison with 96 characters.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(eng::write_file_atomic(Root::Save, "Appconfig.ini", std::string(100 - i, 'x')));
  ASSERT_TRUE(eng::file_copy("Appconfig.ini", "Sett1.ini"));
  {
    eng::TextWriter w;
    ASSERT_TRUE(w.open_write(Root::Save, "level.txt"));
    w.write_string("a");
    w.writeln();
  }  // destructor closes
  EXPECT_EQ(read_save_text("Appconfig.ini"), std::string(96, 'x'));
  // Names are expected in byte order, capitals before small letters.
  EXPECT_EQ(dir_entries(roots.save_path()), (std::vector<std::string>{"Appconfig.ini", "Sett1.ini", "level.txt"}));
}

TEST_F(FilesTest, StaleTemporariesOfAKilledWriterAreSwept) {
  // A temporary is named <target>.tmp-<process id>-<number>. One that carries this process's own
  // id may still be in use, so the sweep must keep it.
  const std::string mine = "Sett1.ini.tmp-" + std::to_string(::getpid()) + "-3";
  for (const std::string& n : {std::string("Appconfig.ini.tmp-4000000-0"), std::string("world0.TXT.tmp-12-7"), mine,
                               std::string("notes.tmp-x"), std::string("a.tmp-12-"), std::string("Sett2.ini")})
    roots.put_save(n, "x");
  // The two removed are the Appconfig.ini and world0.TXT temporaries. "notes.tmp-x" has no numbers
  // and "a.tmp-12-" lacks the last one, so both count as ordinary files.
  EXPECT_EQ(eng::remove_stale_temporaries(Root::Save), 2);
  EXPECT_EQ(dir_entries(roots.save_path()), (std::vector<std::string>{mine, "Sett2.ini", "a.tmp-12-", "notes.tmp-x"}));
}

TEST_F(FilesTest, ListFilesByPrefix) {
  for (const char* n : {"world1.TXT", "world2.TXT", "Sett1.ini", "logs/tree1.txt", "logs/cave1.txt"})
    roots.put_save(n, "x");
  EXPECT_EQ(eng::list_files(Root::Save, "world"), (std::vector<std::string>{"world1.TXT", "world2.TXT"}));
  // The last part is a name prefix inside the directory before it: "t" matches tree1.txt but not
  // cave1.txt. Results carry the directory, with forward slashes.
  EXPECT_EQ(eng::list_files(Root::Save, "\\logs\\t"), std::vector<std::string>{"logs/tree1.txt"});
  EXPECT_EQ(eng::list_files(Root::Save).size(), 3u);  // "logs" is a directory
  EXPECT_TRUE(eng::list_files(Root::Save, "../").empty());
}

TEST(FilesRoots, UnsetRootFailsSafely) {
  // The save root is shared by the whole process. The checks use EXPECT, which carries on after a
  // failure, so the old root is restored even then.
  std::string old = eng::save_root();
  eng::set_save_root("");
  EXPECT_FALSE(eng::file_exists(Root::Save, "a.txt"));
  EXPECT_FALSE(eng::write_file_atomic(Root::Save, "a.txt", "x"));
  EXPECT_FALSE(eng::read_file(Root::Save, "a.txt").has_value());
  eng::set_save_root(old);
}

TEST(FilesRoots, SaveRootIsCreatedAndDataRootFound) {
  eng::test::TempDir tmp("roots");
  std::string old_save = eng::save_root();
  EXPECT_TRUE(eng::set_save_root((tmp.path() / "a" / "b").string()));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "a" / "b"));
  eng::set_save_root(old_save);

  // Next to the executable wins; else the source tree's data directory.
  std::filesystem::create_directories(tmp.path() / "src" / "data");
  std::filesystem::create_directories(tmp.path() / "bin");
  std::string src_data = (tmp.path() / "src" / "data").string();
  // bin has no data directory yet, so the fallback is returned. Once it is created, the same call
  // gives the other answer, so the result must not be remembered from the first call.
  EXPECT_EQ(eng::find_data_root((tmp.path() / "bin").string(), src_data), src_data);
  std::filesystem::create_directories(tmp.path() / "bin" / "data");
  EXPECT_EQ(eng::find_data_root((tmp.path() / "bin").string(), src_data), (tmp.path() / "bin" / "data").string());
}

TEST(FilesRoots, DefaultSaveRootFollowsXdg) {
  // The text alone cannot tell an unset variable from an empty one, hence the separate flag. If it
  // was unset before, the unsetenv below already leaves it as it was.
  std::string old_xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  bool had_xdg = std::getenv("XDG_DATA_HOME") != nullptr;
  ::setenv("XDG_DATA_HOME", "/x/share", 1);
  EXPECT_EQ(eng::default_save_root(), "/x/share/blockvale");
  ::unsetenv("XDG_DATA_HOME");
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  if (!home.empty()) {
    EXPECT_EQ(eng::default_save_root(), home + "/.local/share/blockvale");
  }
  if (had_xdg) ::setenv("XDG_DATA_HOME", old_xdg.c_str(), 1);
}

// ---- Numbers as text ----

TEST(FilesNumbers, FormatShortestWithoutExponent) {
  // Values that are not finite become "0" because parse_real refuses "nan" and "inf", so whatever
  // is written can be read back. Negative zero loses its sign.
  struct Case {
    double v;
    const char* want;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-3, "-3"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {9999999912.0, "9999999912"},
      {1e21, "1000000000000000000000"},
      {0.000001, "0.000001"},
      {1.0 / 3, "0.3333333333333333"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {std::numeric_limits<double>::infinity(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::format_real(c.v), c.want) << c.want;
}

TEST(FilesNumbers, FormatReadsBackTheSameValue) {
  // The values reach from the smallest subnormal to the largest finite double, which takes 309
  // digits without an exponent. They are compared exactly, and -1, which is not in the list, marks
  // a failed parse.
  for (double v : {0.1 + 0.2, 123456.789, -1e-9, 4.015686274509804, 1.7976931348623157e308, 5e-324, 2.0 / 3})
    EXPECT_EQ(eng::parse_real(eng::format_real(v)).value_or(-1), v) << eng::format_real(v);
}

TEST(FilesNumbers, ParseWholeTextOnly) {
  // Blanks around the number and an exponent are accepted, although format_real writes neither.
  // The "-0" row cannot check the sign, since -0.0 == 0.
  struct Case {
    const char* text;
    bool ok;
    double v;
  } cases[] = {
      {"12", true, 12},   {" 12 ", true, 12},  {"+4", true, 4},     {"-.5", true, -0.5},
      {"5.", true, 5},    {"1e3", true, 1000}, {"-0", true, 0},     {"", false, 0},
      {" ", false, 0},    {"12abc", false, 0}, {"abc", false, 0},   {"1,5", false, 0},
      {"nan", false, 0},  {"inf", false, 0},   {"-inf", false, 0},  {"0x10", false, 0},
      {"--1", false, 0},  {"+-1", false, 0},   {"1 2", false, 0},   {"-", false, 0},
  };
  for (const Case& c : cases) {
    auto got = eng::parse_real(c.text);
    EXPECT_EQ(got.has_value(), c.ok) << '"' << c.text << '"';
    // EXPECT does not stop the test, so `got` is tested again before it is dereferenced.
    if (c.ok && got) {
      EXPECT_EQ(*got, c.v) << c.text;
    }
  }
}

// ---- Text files ----

std::vector<std::string> lines_of(const std::string& text) {
  eng::TextReader r;
  r.open_text(text);
  std::vector<std::string> lines;
  // read_string takes the rest of the line but not its break; readln then steps over the break.
  // Without readln the loop would stay on the first line. The end is tested before each read, so
  // an empty text gives no lines.
  while (!r.eof()) {
    lines.push_back(r.read_string());
    r.readln();
  }
  return lines;
}

TEST(FilesTextReader, LineEndings) {
  using V = std::vector<std::string>;
  // A line break ends a line and does not start another: "" has no lines, "\n" has one empty line,
  // and "a\nb\n" has two. The carriage return and a leading byte order mark are not part of the
  // text.
  struct Case {
    std::string text;
    V want;
  } cases[] = {
      {"", V{}},
      {"\n", V{""}},
      {"a\nb\n", V{"a", "b"}},
      {"a\nb", V{"a", "b"}},  // last line without a line break
      {"a\r\nb\r\n", V{"a", "b"}},
      {"a\r\n\r\nb", V{"a", "", "b"}},
      {"\xEF\xBB\xBFmark\n", V{"mark"}},
      {"Привет, мир\n", V{"Привет, мир"}},  // UTF-8 passes through
  };
  for (const Case& c : cases) EXPECT_EQ(lines_of(c.text), c.want) << c.text;
}

TEST(FilesTextReader, ReadRealStaysOnItsLine) {
  eng::TextReader r;
  r.open_text("12.5 -3 abc\n+4\n.5x\n\n7\n");
  EXPECT_EQ(r.read_real(), 12.5);
  EXPECT_EQ(r.read_real(), -3);
  EXPECT_EQ(r.read_real(), 0);  // not a number: 0, position kept
  // The blank before the word is already skipped, so the string starts at the letter.
  EXPECT_EQ(r.read_string(), "abc");
  EXPECT_EQ(r.read_real(), 0);  // at the line end: does not take the next line's number
  r.readln();
  EXPECT_EQ(r.read_real(), 4);
  r.readln();
  // Unlike parse_real, which refuses "12abc", read_real takes the number at the front and leaves
  // the rest: ".5x" gives 0.5, then "x".
  EXPECT_EQ(r.read_real(), 0.5);
  EXPECT_EQ(r.read_string(), "x");
  r.readln();
  EXPECT_EQ(r.read_real(), 0);  // empty line
  r.readln();
  // readln also returns what was left of the line it finishes.
  EXPECT_EQ(r.readln(), "7");
  EXPECT_TRUE(r.eof());
  // Past the end the reader gives 0 and "", the same as for an empty line, so only eof() tells the
  // two apart.
  EXPECT_EQ(r.read_real(), 0);
  EXPECT_EQ(r.read_string(), "");
}

TEST_F(FilesTest, MissingFileOpensAtItsEnd) {
  eng::TextReader r;
  // The result reports the missing file, yet the reader counts as open and at its end, so a loop
  // that runs until eof() simply does nothing.
  EXPECT_FALSE(r.open(Root::Save, "nope.txt"));
  EXPECT_TRUE(r.is_open());
  EXPECT_TRUE(r.eof());
  EXPECT_EQ(r.read_string(), "");
  EXPECT_EQ(r.read_real(), 0);

  roots.put_data("map.txt", "1 2\n");
  EXPECT_TRUE(r.open(Root::Data, "\\map.txt"));
  // C++ does not fix which operand is read first, but 1 + 2 and 2 + 1 both give 3.
  EXPECT_EQ(r.read_real() + r.read_real(), 3);
}

TEST_F(FilesTest, AppendIsFlushedPerLine) {
  roots.put_save("world0.TXT", "old\n");
  eng::TextWriter w;
  ASSERT_TRUE(w.open_append(Root::Save, "world0.TXT"));
  w.write_string("add_block(");
  w.write_real(3);
  w.write_string(",");
  w.write_real(-0.5);
  w.write_string(")");
  EXPECT_EQ(read_save_text("world0.TXT"), "old\n");  // an unfinished line is not written
  w.writeln();
  EXPECT_EQ(read_save_text("world0.TXT"), "old\nadd_block(3,-0.5)\n");  // seen before close
  // A copy taken while the handle stays open holds every finished line.
  ASSERT_TRUE(eng::file_copy("world0.TXT", "world1.TXT"));
  w.write_string("tail");
  // close writes out the unfinished line as it stands, without adding a line break.
  EXPECT_TRUE(w.close());
  EXPECT_EQ(read_save_text("world0.TXT"), "old\nadd_block(3,-0.5)\ntail");
  EXPECT_EQ(read_save_text("world1.TXT"), "old\nadd_block(3,-0.5)\n");
  w.write_string("ignored after close");
  w.writeln();
  // 4 bytes for "old\n", 18 for the add_block line with its break and 4 for "tail" make 26; the
  // text written after close adds nothing.
  EXPECT_EQ(eng::file_size(Root::Save, "world0.TXT"), 26u);

  // Append creates a missing file.
  ASSERT_TRUE(w.open_append(Root::Save, "new.TXT"));
  // The same writer can be opened again after a close, and the text dropped in between does not
  // turn up in the new file.
  w.writeln();
  w.close();
  EXPECT_EQ(read_save_text("new.TXT"), "\n");
}

TEST_F(FilesTest, WriteReplacesAtCloseLogTruncatesAtOnce) {
  roots.put_save("out.txt", "old");
  roots.put_save("level.txt", "previous run\n");
  {
    eng::TextWriter w;
    ASSERT_TRUE(w.open_write(Root::Save, "out.txt"));
    w.write_string("line 1");
    w.writeln();
    w.write_string("line 2");
    EXPECT_EQ(read_save_text("out.txt"), "old");  // the old file stays until close

    eng::TextWriter log;
    ASSERT_TRUE(log.open_log(Root::Save, "level.txt"));
    // Unlike open_write, open_log empties the old file on opening, so a run that stops early
    // leaves its own finished lines and not those of the previous run.
    EXPECT_EQ(read_save_text("level.txt"), "");
    log.write_string("remove_ball(1,2,3,0+0.5);");
    log.writeln();
    EXPECT_EQ(read_save_text("level.txt"), "remove_ball(1,2,3,0+0.5);\n");

    // The unsaved text moves along with the handle. At the end of the block `moved` closes and
    // replaces out.txt, while the emptied `w` must write nothing.
    eng::TextWriter moved = std::move(w);  // handles can be kept in members and moved
    EXPECT_FALSE(w.is_open());
    EXPECT_TRUE(moved.is_open());
  }
  EXPECT_EQ(read_save_text("out.txt"), "line 1\nline 2");
  EXPECT_EQ(dir_entries(roots.save_path()), (std::vector<std::string>{"level.txt", "out.txt"}));
}

}  // namespace
