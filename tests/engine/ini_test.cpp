/*
 * Exercises reading, changing and saving INI text: defaults for what can't be read, quoting of
 * values, edits that keep the other bytes, and garbled input. A write shows in the open copy at
 * once and reaches the file when the Ini goes out of scope, which is why tests put the Ini in an
 * inner block before they look at the file. The fixture tests use files under the roots it sets
 * up, while the IniValues tests parse text from memory and need no files.
 */
#include "engine/ini.h"

#include <gtest/gtest.h>

#include "engine/temp_dir.h"

namespace {

using eng::Root;
using eng::test::dir_entries;
using eng::test::read_save_text;

// Adds nothing to its base, which supplies roots; it only gives these tests a suite name of their
// own.
class IniTest : public eng::test::SaveRootTest {};

TEST_F(IniTest, DefaultsForMissingFileSectionKeyAndNonNumbers) {
  {
    eng::Ini ini(Root::Save, "Appconfig.ini");
    // A missing file counts as open and empty, so callers need no special case before they read
    // defaults or write the first key.
    EXPECT_TRUE(ini.is_open());
    EXPECT_EQ(ini.read_real("Stats", "Gold", 7), 7);
    EXPECT_EQ(ini.read_string("Stats", "Name", "none"), "none");
  }
  EXPECT_FALSE(eng::file_exists(Root::Save, "Appconfig.ini"));  // reading never creates the file

  roots.put_save("a.ini", "[Stats]\nGold=12\nName=Bob\nEmpty=\nWord=abc\nPart=12abc\n[Other]\nX=1\n");
  eng::Ini ini(Root::Save, "a.ini");
  // Section and key names are case-sensitive, and a key is looked up in its own section only.
  // "12abc" is not a number, so it gives the default and not 12. The default of -1 occurs nowhere
  // in the file and can't be mistaken for a stored value.
  struct Case {
    const char* section;
    const char* key;
    double want;
  } cases[] = {
      {"Stats", "Gold", 12},  {"Missing", "Gold", -1}, {"Stats", "Missing", -1}, {"stats", "Gold", -1},
      {"Stats", "gold", -1},  {"Stats", "Word", -1},   {"Stats", "Part", -1},    {"Stats", "Empty", -1},
      {"Other", "Gold", -1},  {"", "Gold", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ini.read_real(c.section, c.key, -1), c.want) << c.section << "." << c.key;
  EXPECT_EQ(ini.read_string("Stats", "Name", "d"), "Bob");
  EXPECT_EQ(ini.read_string("Stats", "Empty", "d"), "");  // present but empty is not missing
  EXPECT_EQ(ini.read_string("Other", "Name", "d"), "d");
}

TEST(IniValues, VerbatimToLineEnd) {
  // Blanks around a value are trimmed, then one pair of quotes is removed, which is how padding
  // survives. A single quote mark is no pair and stays. Only the first '=' splits the line, and
  // ';' or '#' inside a value starts no comment.
  struct Case {
    const char* line;
    const char* want;
  } cases[] = {
      {"k=  hello world  ", "hello world"},
      {"k=\"  padded \"", "  padded "},
      {"k=\"\"", ""},
      {"k=\"", "\""},
      {"k=a;b#c ; not a comment", "a;b#c ; not a comment"},
      {"k=12:30:5  Day: 3", "12:30:5  Day: 3"},
      {"k=a=b", "a=b"},
      {"  k  =  v", "v"},
      {"k=Привет", "Привет"},
      {"k=x\r", "x"},
  };
  for (const Case& c : cases) {
    eng::Ini ini;
    // The added line break turns the case ending in \r into a CRLF line, whose \r is not part of
    // the value.
    ini.open_text(std::string("[S]\n") + c.line + "\n");
    EXPECT_EQ(ini.read_string("S", "k", "default"), c.want) << c.line;
  }
  eng::Ini ini;
  ini.open_text("[S]\nq=\" 2.5 \"\nr=\t-4\t\n");
  // Numbers ignore blanks left inside the quotes, and tabs count as blanks.
  EXPECT_EQ(ini.read_real("S", "q", 0), 2.5);
  EXPECT_EQ(ini.read_real("S", "r", 0), -4);
}

TEST_F(IniTest, RoundTrip) {
  {
    // The leading backslash is dropped: the file appears as plain Appconfig.ini in the save root.
    eng::Ini ini = eng::ini_open("\\Appconfig.ini");
    // Too large for 32 bits, and it must be written in full, without exponent or decimals.
    ini.write_real("Stats", "Gold", 9999999912.0);
    // Written as the short text 0.1, which still reads back as exactly the same double.
    ini.write_real("Stats", "Ratio", 0.1);
    ini.write_real("Stats", "Neg", -2);
    ini.write_string("Slots", "Time1", "12:3:45  Day: 2");
    ini.write_string("Slots", "Pad", "  blanks kept  ");
    // Reading removes one pair of quotes, so a value that has its own is stored with a second pair
    // around it.
    ini.write_string("Slots", "Quoted", "\"q\"");
    // A line break inside a value would start a new line in the file, so it is stored as a blank.
    ini.write_string("Slots", "Multi", "two\nlines");
    ini.write_real("Stats", "Day", 3);  // joins its section, not the end of the file
    EXPECT_TRUE(ini.changed());
  }
  EXPECT_EQ(read_save_text("Appconfig.ini"),
            "[Stats]\nGold=9999999912\nRatio=0.1\nNeg=-2\nDay=3\n"
            "[Slots]\nTime1=12:3:45  Day: 2\nPad=\"  blanks kept  \"\nQuoted=\"\"q\"\"\nMulti=two lines\n");
  eng::Ini ini(Root::Save, "Appconfig.ini");
  EXPECT_EQ(ini.read_real("Stats", "Gold", 0), 9999999912.0);
  EXPECT_EQ(ini.read_real("Stats", "Ratio", 0), 0.1);
  EXPECT_EQ(ini.read_string("Slots", "Time1", ""), "12:3:45  Day: 2");
  EXPECT_EQ(ini.read_string("Slots", "Pad", ""), "  blanks kept  ");
  EXPECT_EQ(ini.read_string("Slots", "Quoted", ""), "\"q\"");
  // The save directory holds just this one file, so saving leaves no temporary file behind.
  EXPECT_EQ(dir_entries(roots.save_path()), std::vector<std::string>{"Appconfig.ini"});
}

TEST_F(IniTest, SingleKeyWriteKeepsEverythingElse) {
  // CRLF endings, comments, blanks, garbled lines, odd spacing, a duplicate key and no final line break.
  const std::string original =
      "; profile\r\n"
      "\r\n"
      "[Stats]\r\n"
      "Gold = 12\r\n"
      "garbage line without equals\r\n"
      "[broken\r\n"
      "Lives=3\r\n"
      "Lives=99\r\n"
      "=no key\r\n"
      "\r\n"
      "[Flags]\r\n"
      "Boss1=0";
  roots.put_save("Sett1.ini", original);
  {
    eng::Ini ini(Root::Save, "Sett1.ini");
    EXPECT_EQ(ini.read_real("Stats", "Lives", 0), 3);  // the first of two counts; "[broken" is no header
    ini.write_real("Stats", "Lives", 4);
  }
  std::string want = original;
  // find stops at the first "Lives=3", and "Lives=99" does not match it. Everything else must be
  // equal, including the missing final line break.
  want.replace(want.find("Lives=3"), 7, "Lives=4");
  EXPECT_EQ(read_save_text("Sett1.ini"), want);

  {
    eng::Ini ini(Root::Save, "Sett1.ini");
    ini.write_real("Stats", "Gold", 13);   // spacing around '=' stays
    ini.write_real("Flags", "Boss2", 1);   // new key after the last line, which gains a line break
    ini.write_real("Stats", "Day", 5);     // new key after the section's last key line
    ini.write_string("New", "Info1", "x"); // new section at the end
  }
  // New lines take over the file's CRLF endings. Day=5 goes after Lives=99 and before "=no key",
  // because a line with an empty name is no key line.
  EXPECT_EQ(read_save_text("Sett1.ini"),
            "; profile\r\n"
            "\r\n"
            "[Stats]\r\n"
            "Gold = 13\r\n"
            "garbage line without equals\r\n"
            "[broken\r\n"
            "Lives=4\r\n"
            "Lives=99\r\n"
            "Day=5\r\n"
            "=no key\r\n"
            "\r\n"
            "[Flags]\r\n"
            "Boss1=0\r\n"
            "Boss2=1\r\n"
            "[New]\r\n"
            "Info1=x\r\n");
}

TEST_F(IniTest, UnchangedFileIsNotRewritten) {
  roots.put_save("a.ini", "[S]\nk = 5\n");
  auto before = std::filesystem::last_write_time(roots.save_path("a.ini"));
  // Set back an hour so that a rewrite would show even with coarse file times. The time is then
  // read again, since the file system may have rounded it.
  std::filesystem::last_write_time(roots.save_path("a.ini"), before - std::chrono::hours(1));
  before = std::filesystem::last_write_time(roots.save_path("a.ini"));
  {
    eng::Ini ini(Root::Save, "a.ini");
    // 5 is formatted as "5", the value already stored, so neither this write nor the next counts
    // as a change.
    ini.write_real("S", "k", 5);
    ini.write_string("S", "k", "5");
    EXPECT_FALSE(ini.changed());
  }
  EXPECT_EQ(std::filesystem::last_write_time(roots.save_path("a.ini")), before);
}

TEST_F(IniTest, GarbledAndTruncatedFilesNeverCrash) {
  std::string binary;
  // 37 is odd, so 256 steps run through every byte value once and 512 do so twice, zero bytes and
  // line breaks included.
  for (int i = 0; i < 512; ++i) binary += static_cast<char>((i * 37 + 11) % 256);
  // The explicit length of 12 in the second case keeps its zero bytes, where a plain C string
  // would end.
  const std::string cases[] = {
      binary,
      std::string("[S]\nk=1\0\0\0[", 12),
      "[S",
      "[S]\nk",
      "[S]\nk=12",  // truncated mid-file: still read
      "\n\n\n=\n[]\n[]]\n==\n",
  };
  for (const std::string& text : cases) {
    roots.put_save("bad.ini", text);
    {
      eng::Ini ini(Root::Save, "bad.ini");
      EXPECT_EQ(ini.read_real("Nope", "k", 7), 7);
      ini.write_real("Added", "k", 1);
    }
    std::string after = read_save_text("bad.ini");
    EXPECT_EQ(after.substr(0, text.size()), text);  // every old byte kept
    EXPECT_EQ(eng::test::read_ini_real(Root::Save, "bad.ini", "Added", "k"), 1);
  }
  eng::Ini ini;
  ini.open_text("[S]\nk=12");
  EXPECT_EQ(ini.read_real("S", "k", 0), 12);
}

TEST_F(IniTest, KeysBeforeAnySectionAndUnwritableNames) {
  {
    eng::Ini ini(Root::Save, "a.ini");
    // An empty section name stands for the lines before the first header.
    ini.write_real("", "top", 1);
    ini.write_real("S", "k", 2);
    ini.write_real("S", "bad=key", 3);  // could never be read back: ignored
    // A line with an empty name is not read as a key, and in the next call the ']' would end the
    // section name too early.
    ini.write_real("S", "", 3);
    ini.write_real("S]", "k", 3);
  }
  EXPECT_EQ(read_save_text("a.ini"), "top=1\n[S]\nk=2\n");
  EXPECT_EQ(eng::test::read_ini_real(Root::Save, "a.ini", "", "top"), 1);
}

TEST_F(IniTest, DataRootIniIsReadOnly) {
  roots.put_data("defaults.ini", "[S]\nk=1\n");
  {
    eng::Ini ini(Root::Data, "defaults.ini");
    ini.write_real("S", "k", 2);
    EXPECT_EQ(ini.read_real("S", "k", 0), 2);  // the open copy sees its own write
    // False reports that the change was not saved; the file itself is checked below.
    EXPECT_FALSE(ini.close());
  }
  EXPECT_EQ(eng::read_file(Root::Data, "defaults.ini").value_or(""), "[S]\nk=1\n");
}

}  // namespace

// A file whose last line ends in a lone carriage return: a new key or section must not join that line.
TEST(IniValues, NewLinesAfterALoneCarriageReturnStaySeparate) {
  // The second file has no header, so both sections are new there; the third ends without any line
  // break.
  const char* const files[] = {"[Data]\nx=1\r", "zzz\r", "[Data]\r\nx=1"};
  for (const char* f : files) {
    eng::Ini ini;
    ini.open_text(f);
    ini.write_real("Data", "ViewDistance", 5);
    ini.write_string("Other", "Jump", "no");
    eng::Ini back;
    // The result is parsed again instead of compared as text, because a joined line would show as
    // a lost key.
    back.open_text(ini.text());
    EXPECT_EQ(back.read_real("Data", "ViewDistance", -1), 5) << f;
    EXPECT_EQ(back.read_string("Other", "Jump", ""), "no") << f;
  }
}
