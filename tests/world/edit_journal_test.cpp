/*
 * Checks the text journal that records world edits, from single lines up to whole files. Records
 * are parsed and formatted first, then the journal_ functions append them to global.WorldFile, and
 * last prepare_journals sets up the slot 0 working files from the chosen save slot. The writers
 * depend on shared state in global: the open file, bossLoc, SaveSlot and winiLoc. The working
 * files must be prepared or opened before an edit can be recorded.
 */
#include "world/edit_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/temp_dir.h"
#include "global.h"

namespace {

using eng::Root;
using eng::test::read_save_text;

class EditJournal : public eng::test::SaveRootTest {
 protected:
  // The tests change bossLoc, SaveSlot and winiLoc in global, which outlives each fixture.
  void TearDown() override { global.reset(); }
};

// ---- Records ----------------------------------------------------------------------------------

struct GoodCase {
  // The expected fields use kind 0 for a removal, which names no kind, and rot -1 where the line
  // has no turn.
  const char* line;
  EditRecord::Type type;
  int x, y, z, kind, rot;
};

TEST_F(EditJournal, ReadsEveryRecordForm) {
  // Trailing spaces and a carriage return are accepted, as are leading zeros: 007 reads as 7. The
  // parser checks the number's form, not the world's size, so level 999 passes here.
  const GoodCase cases[] = {
      {"a12@7#20$5&", EditRecord::Type::Add, 12, 7, 20, 5, -1},
      {"a100@200#15$47&270%", EditRecord::Type::Add, 100, 200, 15, 47, 270},
      {"a0@0#0$47&", EditRecord::Type::Add, 0, 0, 0, 47, -1},  // a bed without its turn
      {"r12@7#20&", EditRecord::Type::Remove, 12, 7, 20, 0, -1},
      {"a255@255#31$64&\r", EditRecord::Type::Add, 255, 255, 31, 64, -1},
      {"r007@0#999&  ", EditRecord::Type::Remove, 7, 0, 999, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto r = parse_edit_record(c.line);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->type, c.type);
    EXPECT_EQ(r->x, c.x);
    EXPECT_EQ(r->y, c.y);
    EXPECT_EQ(r->z, c.z);
    EXPECT_EQ(r->kind, c.kind);
    EXPECT_EQ(r->rot, c.rot);
  }
}

TEST_F(EditJournal, RejectsEveryDamagedLine) {
  // Each line breaks one rule or more: kinds run from 1 to 64, numbers have at most three digits
  // and no sign, and only kind 47 may carry a turn, which must be closed by % and cannot be 45. A
  // leading space is refused although trailing ones pass, and so is the control character after a
  // complete record.
  const char* bad[] = {
      "",               "   ",             "a1@2#3$0&",      "a1@2#3$65&",     "a1@2#3$5",
      "a1@2#3$5&x",     "a-1@2#3$5&",      "a1234@2#3$5&",   "a1@2#3$5&90%",   "a1@2#3$47&45%",
      "a1@2#3$47&90",   "a1@2#3$47&90%1",  "x1@2#3&",        "A1@2#3$5&",      "r1@2#3$4&",
      "r1@2#3&&",       "a@2#3$5&",        " a1@2#3$5&",     "a1@2#3#4$5&",    "a1.5@2#3$5&",
      "r1@2&",          "a1@2#3$5&\x01",   "r1@2#3",         "a1@2#3$+5&",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(parse_edit_record(line).has_value());
  }
}

TEST_F(EditJournal, LogRecordsHaveFourNumbers) {
  // A log record starts with r like a removal but has a fourth number after $. Neither parser
  // accepts the other's form, so r5@6#0& fails here just as r1@2#3$4& fails in parse_edit_record.
  const auto tree = parse_log_record("r5@6#0$2&");
  ASSERT_TRUE(tree.has_value());
  EXPECT_EQ(tree->x, 5);
  EXPECT_EQ(tree->y, 6);
  EXPECT_EQ(tree->z, 0);
  EXPECT_EQ(tree->value, 2);
  for (const char* bad : {"r5@6#0&", "a5@6#0$2&", "r5@6#0$2&7", "r5@6#0$2", "r5@6#0$2222&"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_log_record(bad).has_value());
  }
}

TEST_F(EditJournal, WritesTheRecordForms) {
  EXPECT_EQ(add_record(12, 7, 20, 5), "a12@7#20$5&");
  EXPECT_EQ(bed_record(100, 200, 15, 270), "a100@200#15$47&270%");
  EXPECT_EQ(remove_record(12, 7, 20), "r12@7#20&");
  // tree_record takes no level and writes 0 for it, while log_record takes all four numbers.
  EXPECT_EQ(tree_record(5, 6, 2), "r5@6#0$2&");
  EXPECT_EQ(log_record(40, 90, 7, 115), "r40@90#7$115&");
  // Nothing that the reader would refuse is ever written.
  EXPECT_EQ(add_record(-1, 0, 0, 5), "");
  // 1000 needs four digits, one more than the reader accepts.
  EXPECT_EQ(add_record(1000, 0, 0, 5), "");
  EXPECT_EQ(add_record(0, 0, 0, 0), "");
  EXPECT_EQ(add_record(0, 0, 0, 65), "");
  EXPECT_EQ(bed_record(0, 0, 0, 45), "");
  EXPECT_EQ(remove_record(0, -3, 0), "");
}

TEST_F(EditJournal, ObjectsWriteTheCellTheyStandIn) {
  EXPECT_EQ(cell_of(0), 0);
  EXPECT_EQ(cell_of(15.99), 0);
  EXPECT_EQ(cell_of(16), 1);
  // Cells are 16 units wide, so 1608 / 16 = 100.5 gives cell 100.
  EXPECT_EQ(cell_of(1608), 100);
  // Rounding goes down, not toward zero; truncation would turn -0.5 into cell 0 and record an edit
  // at the world's border.
  EXPECT_EQ(cell_of(-0.5), -1);  // below the world: the record is not written
}

// ---- The record writer ------------------------------------------------------------------------

TEST_F(EditJournal, WriterAppendsWholeLinesAndNothingInTheHellArena) {
  ASSERT_TRUE(global.WorldFile.open_log(Root::Save, "world0.TXT"));
  journal_add(12, 7, 20, 5);
  journal_bed(100, 200, 15, 90);
  // The file is read while the journal is still open, so this holds only if each record reaches
  // the file as it is written.
  EXPECT_EQ(read_save_text("world0.TXT"), "a12@7#20$5&\na100@200#15$47&90%\n");  // flushed at once

  // While bossLoc is 1 both adds and removals are skipped; back at 0, the same open file takes
  // records again.
  global.bossLoc = 1;
  journal_add(1, 1, 1, 5);
  journal_remove(1, 1, 1);
  global.bossLoc = 0;
  journal_remove(12, 7, 20);
  // -20 / 16 is -1.25, which rounds down to cell -2, and a negative coordinate makes no record.
  journal_add(cell_of(-20), 0, 0, 5);  // no cell: no record
  close_world_file();
  EXPECT_EQ(read_save_text("world0.TXT"), "a12@7#20$5&\na100@200#15$47&90%\nr12@7#20&\n");
}

TEST_F(EditJournal, WriterWithNoOpenJournalDoesNothing) {
  journal_add(1, 2, 3, 4);
  EXPECT_FALSE(eng::file_exists(Root::Save, "world0.TXT"));
}

// ---- Working journals --------------------------------------------------------------------------

TEST_F(EditJournal, JournalNames) {
  // The first argument picks the world and the second the save slot, whose number ends the file
  // name.
  EXPECT_EQ(journal_name(0, 0), "world0.TXT");
  EXPECT_EQ(journal_name(1, 3), "hell3.TXT");
  EXPECT_EQ(journal_name(2, 4), "heaven4.TXT");
  EXPECT_EQ(journal_name(3, 1), "");
}

TEST_F(EditJournal, NewWorldStartsEveryWorkingJournalEmpty) {
  // Leftovers of an earlier, unsaved game and a saved slot that must not leak in.
  roots.put_save("world0.TXT", "a1@1#1$5&\n");
  roots.put_save("hell0.TXT", "a2@2#2$5&\n");
  roots.put_save("world1.TXT", "a3@3#3$5&\n");
  // Slot 0 means a new game, and its journal names are also the working ones, so leftovers under
  // those names have to be emptied rather than loaded.
  global.SaveSlot = 0;
  global.winiLoc[0] = 0;
  JournalFields p;
  prepare_journals(p);
  EXPECT_EQ(p.wFile, "world0.TXT");
  EXPECT_EQ(p.wFileHell, "hell0.TXT");
  EXPECT_EQ(p.wFileHeaven, "heaven0.TXT");
  for (const char* f : {"world0.TXT", "hell0.TXT", "heaven0.TXT"}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(eng::file_exists(Root::Save, f));
    EXPECT_EQ(read_save_text(f), "");
  }
  // prepare_journals also leaves the current world's journal open, so edits can be recorded
  // straight away.
  ASSERT_TRUE(global.WorldFile.is_open());
  journal_add(4, 4, 4, 5);
  EXPECT_EQ(read_save_text("world0.TXT"), "a4@4#4$5&\n");
  EXPECT_EQ(read_save_text("world1.TXT"), "a3@3#3$5&\n");
}

TEST_F(EditJournal, SavedSlotCopiesItsJournalsAndAppendsToTheCurrentOne) {
  roots.put_save("world2.TXT", "a1@1#1$5&\n");
  roots.put_save("hell2.TXT", "a2@2#2$6&\n");
  roots.put_save("heaven0.TXT", "a9@9#9$9&\n");  // stale; slot 2 has no Heaven journal
  global.SaveSlot = 2;
  // The slot's winiLoc entry chooses which working journal is opened: 1 selects hell0.TXT, so the
  // removal below lands there and not in world0.TXT.
  global.winiLoc[2] = 1;  // playing Frozenland
  JournalFields p;
  prepare_journals(p);
  EXPECT_EQ(read_save_text("world0.TXT"), "a1@1#1$5&\n");
  // With no heaven2.TXT to copy, the stale working file is emptied; otherwise another game's edits
  // would show up in this slot.
  EXPECT_EQ(read_save_text("heaven0.TXT"), "");
  journal_remove(2, 2, 2);
  EXPECT_EQ(read_save_text("hell0.TXT"), "a2@2#2$6&\nr2@2#2&\n");
  EXPECT_EQ(read_save_text("hell2.TXT"), "a2@2#2$6&\n");  // the slot changes only when saved

  close_world_file();
  // Reopening appends to the same working journal: the copied line and the earlier removal both
  // stay ahead of the new record.
  reopen_world_file();
  journal_add(3, 3, 3, 7);
  EXPECT_EQ(read_save_text("hell0.TXT"), "a2@2#2$6&\nr2@2#2&\na3@3#3$7&\n");
}

}  // namespace
