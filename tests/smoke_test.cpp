// global.reset() is what every test leans on between cases: it must leave nothing of the last one.
#include <gtest/gtest.h>

#include "engine/temp_dir.h"
#include "global.h"
#include "world/block_store.h"
#include "world/world_queries.h"

namespace {

class GlobalReset : public eng::test::SaveRootTest {};

TEST_F(GlobalReset, DropsTheWorldAndTheSettingsAndClosesTheJournalWithItsLinesWritten) {
  world_init(16, 16, 8, 16, 8, 0, 512, 32);
  add_block(3, 3, 2, 5);
  global.SaveSlot = 3;
  global.winiLoc[3] = 2;
  global.Snow = 2;
  ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
  global.WorldFile.write_string("a3@3#2$5&");
  global.WorldFile.writeln();

  global.reset();
  EXPECT_FALSE(global.WorldFile.is_open());
  EXPECT_EQ(eng::test::read_save_text("world0.TXT"), "a3@3#2$5&\n");
  EXPECT_EQ(global.cx, 0);
  EXPECT_EQ(cell_kind(3, 3, 2), 0);
  EXPECT_EQ(global.SaveSlot, 0);
  EXPECT_EQ(global.winiLoc[3], 0);
  EXPECT_EQ(global.Snow, 1);
}

}  // namespace
