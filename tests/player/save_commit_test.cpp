#include "player/save_commit.h"

#include <gtest/gtest.h>

#include <string>

#include "../engine/temp_dir.h"
#include "engine/files.h"

namespace {

using eng::test::read_save_text;

class SaveCommitTest : public eng::test::SaveRootTest {};

// A line naming a file the save root cannot hold is one our writer never writes: it is skipped, the
// rest of the list is carried out, and the list is kept aside once instead of failing for ever.
TEST_F(SaveCommitTest, LinesNamingFilesOutsideTheRootAreSkipped) {
  const std::string unsafe[] = {
      "D\t../outside.txt\n",
      "D\tslot/../../outside.txt\n",
      "R\t../outside.txt.save-new\t../outside.txt\n",
      std::string("D\tSett1.ini\0x\n", 14),
  };
  for (const std::string& line : unsafe) {
    SCOPED_TRACE(line);
    roots.put_save("Slot1.ini", "old");
    roots.put_save("Slot1.ini.save-new", "new");
    roots.put_save("Sett1.ini", "settings");
    roots.put_save(std::string(kCommitListName), "R\tSlot1.ini.save-new\tSlot1.ini\n" + line + "end\n");
    EXPECT_TRUE(complete_pending_commit());
    EXPECT_EQ(read_save_text("Slot1.ini"), "new");
    EXPECT_EQ(read_save_text("Sett1.ini"), "settings");
    EXPECT_FALSE(eng::file_exists(eng::Root::Save, kCommitListName));
    const std::string aside = std::string(kCommitListName) + std::string(kRefusedSuffix);
    EXPECT_EQ(read_save_text(aside), "R\tSlot1.ini.save-new\tSlot1.ini\n" + line + "end\n");
    eng::file_delete(eng::Root::Save, aside);
  }
  // A list that is not whole is only dropped, unsafe lines and all.
  roots.put_save(std::string(kCommitListName), "D\t../outside.txt\n");
  EXPECT_TRUE(complete_pending_commit());
  EXPECT_FALSE(eng::file_exists(eng::Root::Save, std::string(kCommitListName) + std::string(kRefusedSuffix)));
  // A list of our own is carried out and leaves nothing aside.
  roots.put_save(std::string(kCommitListName), "D\tSett1.ini\nend\n");
  EXPECT_TRUE(complete_pending_commit());
  EXPECT_FALSE(eng::file_exists(eng::Root::Save, "Sett1.ini"));
  EXPECT_FALSE(eng::file_exists(eng::Root::Save, std::string(kCommitListName) + std::string(kRefusedSuffix)));
}

}  // namespace
