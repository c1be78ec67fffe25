// The chests: the chest file (round trip, short and garbled files), re-filing at a save, take-back,
// the ring rule, the bonus burst and the facing.
#include "items/chests.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "gui_frame.h"
#include "engine/services.h"
#include "engine/temp_dir.h"
#include "global.h"
#include "headless_game.h"
#include "items/inventory_moves.h"
#include "items/item_ref.h"
#include "items/world_items.h"
#include "player/save_commit.h"
#include "player/saves.h"
#include "player/still_player.h"
#include "world/block_store.h"
#include "world/edit_journal.h"

namespace {

using test_support::StillPlayer;

// The cell of the chests made by chest(). The name built in file() spells the same 5, 6 and 3 as
// text, so both have to change together.
constexpr int kX = 5, kY = 6, kZ = 3;

class Chests : public eng::test::SaveRootTest {
 protected:
  // The kinds are registered after start_headless_game because that call empties the runtime, and
  // the player is created only once its kind and the world exist.
  void SetUp() override {
    test_game::start_headless_game(11);
    register_game_families();
    eng::register_kind<StillPlayer>(obj_player, kind_name_of(obj_player), kind_parents(obj_player));
    register_world_items();
    register_chests();
    register_placeholder_kinds();
    world_init(16, 16, 8, 16, 8, 0, 512, 32);
    init_shadow();
    p = eng::create_as<StillPlayer>(obj_player, 200, 200);
  }
  void TearDown() override {
    close_world_file();
    test_game::end_headless_game();
  }
  StorageChest* chest(int kind = o_chest) {
    auto* c = eng::create_as<StorageChest>(kind, kX * 16 + 8, kY * 16 + 8);
    if (kind == o_chest) c->z = kZ * 16;  // the dragon chest keeps its own height
    return c;
  }
  // Writes cells 0 to n-1 with rising images and two items each, so fill(b, 3) gives images 7, 8
  // and 9. Cells from n on keep what they held.
  static void fill(BagCells& b, int n, int img = 7) {
    for (int i = 0; i < n; ++i) b.cSpr[size_t(i)] = kSheetItems, b.cImg[size_t(i)] = img + i, b.cCnt[size_t(i)] = 2;
    b.cell = n;
  }
  std::string file(int s) const { return "store" + std::to_string(s) + "_5_6_3.ini"; }
  bool exists(const std::string& name) const { return eng::file_exists(eng::Root::Save, name); }

  StillPlayer* p = nullptr;
};

// Saving and loading go through the chest's user events. The second chest stands in the same cell
// and slot, so it reads the file the first one wrote.
TEST_F(Chests, TheFileRoundTripsAllCellsAndAShortOrGarbledFileLoadsWhatItHolds) {
  StorageChest* a = chest();
  fill(*a, 3);
  eng::user_event(*a, kEvChestSave);
  const std::string text = eng::read_file(eng::Root::Save, file(0)).value_or("");
  // The empty cells are written too, up to the last index 33.
  EXPECT_NE(text.find("cCnt33=0"), std::string::npos);
  StorageChest* b = chest();
  eng::user_event(*b, kEvChestLoad);
  EXPECT_EQ(b->cell, 3);
  EXPECT_EQ(b->cImg[2], 9);
  EXPECT_EQ(b->cCnt[2], 2);

  struct Case {
    const char* what;
    const char* text;
    int cell;
  } cases[] = {
      {"short", "[cInv]\ncell=1\ncSpr0=127\ncImg0=4\ncCnt0=5\n", 1},
      {"garbled", "\x01\x02 not an ini at all\n[cInv\ncell=zz\n", 0},
      {"empty", "", 0},
  };
  // The same chest is loaded again and again, so each result also shows that a load replaces the
  // old contents: the garbled text must bring the one cell of the short file down to 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    roots.put_save(file(0), c.text);
    eng::user_event(*b, kEvChestLoad);
    EXPECT_EQ(b->cell, c.cell);
    EXPECT_EQ(b->cCnt[33], 0);
  }
  // A file that does not exist loads as an empty chest, not as an error.
  eng::file_delete(eng::Root::Save, file(0));
  eng::user_event(*b, kEvChestLoad);
  EXPECT_EQ(b->cell, 0);
}

// Slot 0 holds the world not yet saved, so its files are moved, not copied. Files of chests
// without an instance here move by name, store0_1_1_1 to store2_1_1_1, while an old slot-2 file
// with no slot-0 partner goes.
TEST_F(Chests, ANewWorldSavedToSlotTwoMovesItsChestsAndKeepsOtherLocationsFiles) {
  StorageChest* a = chest();
  fill(*a, 2);
  eng::user_event(*a, kEvChestSave);
  roots.put_save("store0_1_1_1.ini", "[cInv2]\ncell=1\ncSpr0=127\ncImg0=3\ncCnt0=1\n");  // Heaven's chest
  roots.put_save("store2_9_9_9.ini", "[cInv]\ncell=0\n");                             // a stale slot-2 file
  SaveCommit commit;
  chest_files_save(2, commit);
  // The file checks come after the commit, which has to succeed first.
  ASSERT_TRUE(commit.commit());
  EXPECT_FALSE(exists(file(0)));
  EXPECT_FALSE(exists("store0_1_1_1.ini"));
  EXPECT_FALSE(exists("store2_9_9_9.ini"));
  EXPECT_TRUE(exists("store2_1_1_1.ini"));
  EXPECT_EQ(a->slot, 2);
  StorageChest* b = chest();
  // The new chest is pointed at slot 2 by hand, so the load shows that the two cells arrived under
  // the new name.
  b->slot = 2;
  eng::user_event(*b, kEvChestLoad);
  EXPECT_EQ(b->cell, 2);
}

// Between two numbered slots the files are copied, unlike those of slot 0. The chest has one cell
// on file and four in memory when slot 3 is written: slot 3 must get the four and slot 1 must keep
// the one.
TEST_F(Chests, SlotOneSavedToThreeKeepsSlotOnesFiles) {
  // Set before the chest is made, because a new chest takes its slot from here.
  global.SaveSlot = 1;
  StorageChest* a = chest();
  fill(*a, 1);
  eng::user_event(*a, kEvChestSave);
  fill(*a, 4);
  SaveCommit commit;
  chest_files_save(3, commit);
  ASSERT_TRUE(commit.commit());
  StorageChest* one = chest();
  eng::user_event(*one, kEvChestLoad);
  EXPECT_EQ(one->cell, 1);  // slot 1 as it was
  one->slot = 3;
  eng::user_event(*one, kEvChestLoad);
  EXPECT_EQ(one->cell, 4);
}

TEST_F(Chests, TakeBackOfAFullChestIsRefusedAndAnEmptyOneReturnsTheChestItem) {
  ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
  StorageChest* a = chest();
  fill(*a, 1);
  // The handle is kept because the second take-back destroys the chest, and the pointer must not
  // be used after that.
  const eng::Handle h = a->id();
  eng::user_event(*a, kEvChestTakeBack);
  EXPECT_TRUE(eng::exists(h));
  EXPECT_EQ(p->txtT, "Empty the chest first");
  EXPECT_TRUE(exists(file(0)));
  // Only the count and the number of cells are cleared; the sheet and image stay behind, and the
  // chest still counts as empty.
  a->cCnt[0] = 0, a->cell = 0;
  eng::user_event(*a, kEvChestTakeBack);
  EXPECT_FALSE(eng::exists(h));
  EXPECT_FALSE(exists(file(0)));
  ASSERT_EQ(eng::count(o_blockitem_drop), 1);
  const auto* drop = dynamic_cast<const BlockItemDrop*>(eng::first(o_blockitem_drop));
  EXPECT_EQ(drop->img, 41);
  // The journal is closed before it is read back; its one line names the removed cell 5, 6, 3.
  close_world_file();
  EXPECT_EQ(eng::test::read_save_text("world0.TXT"), "r5@6#3&\n");
}

// The rule runs three times: with the ring (image 66) just put in, with it still there, and with
// it taken out. The message count is a running total, so 1, 1, 2 means that only a change is
// announced.
TEST_F(Chests, TheRingLowersTheShieldOnceAndTakingItOutRaisesIt) {
  StorageChest* d = chest(o_chest_dragon);
  EXPECT_DOUBLE_EQ(d->z, kDragonChestZ);
  global.enShield = 1;
  auto messages = [] { return eng::services().calls_of("message").size(); };
  d->cSpr[0] = kSheetItems, d->cImg[0] = 66, d->cCnt[0] = 1, d->cell = 1;
  dragon_ring_rule(*d);
  EXPECT_EQ(global.enShield, 0);
  EXPECT_EQ(global.levCont1, 1);
  EXPECT_EQ(messages(), 1u);
  dragon_ring_rule(*d);
  EXPECT_EQ(messages(), 1u);
  d->cCnt[0] = 0, d->cSpr[0] = 0, d->cImg[0] = 0, d->cell = 0;
  dragon_ring_rule(*d);
  EXPECT_EQ(global.enShield, 1);
  EXPECT_EQ(global.levCont1, 0);
  EXPECT_EQ(messages(), 2u);
}

TEST_F(Chests, TheCloseButtonSavesTheChestRunsTheRingRuleAndClosesInTwoFrames) {
  StorageChest* d = chest(o_chest_dragon);
  d->cSpr[0] = kSheetItems, d->cImg[0] = 66, d->cCnt[0] = 1, d->cell = 1;
  global.enShield = 1;
  // The button is handed just the player, so the chest to save is the one this handle names.
  p->objRotate = d->id();
  p->alTelect = 1;
  p->scr_scale = 1.28;
  // The widget takes offsets from the screen's centre, the pointer takes screen pixels. On 1280 x
  // 720 the press lands at 640 - 448 = 192 and 360 + 230.4 = 590.4.
  const double x = 640 - 350 * 1.28, y = 360 + 180 * 1.28;
  eng::input().feed_pointer_down(0, x, y);
  test_gui::frame([&] { TexDrawCloseChest(*p, -350 * 1.28, 180 * 1.28); });
  eng::input().feed_pointer_up(0, x, y);
  test_gui::frame([&] { TexDrawCloseChest(*p, -350 * 1.28, 180 * 1.28); });
  EXPECT_EQ(global.enShield, 0);
  // The close is not immediate: an alarm of 2 frames is left running.
  EXPECT_EQ(p->alarm_get(kCloseAlarm), 2);
  EXPECT_EQ(p->timerPause, 1);
  const std::string name = "store0_5_6_5.ini";  // the dragon chest stands at level 5
  EXPECT_NE(eng::read_file(eng::Root::Save, name).value_or("").find("cImg0=66"), std::string::npos);
}

TEST_F(Chests, TheBonusChestBurstsOnce) {
  auto* b = eng::create_as<BonusChest>(o_chest_random, 100, 100);
  b->z = 16;
  p->x = 100, p->y = 110, p->z = 16;
  // The burst comes out of the draw event after some number of calls, so ten are allowed. The
  // exists test stops the loop as soon as the chest is gone.
  for (int i = 0; i < 10 && eng::exists(b->id()); ++i) eng::user_event(*b, kEvChestDraw);
  EXPECT_EQ(eng::count(o_chest_random), 0);
  ASSERT_EQ(eng::count(o_blockitem), 1);
  const auto* item = dynamic_cast<const LooseItem*>(eng::first(o_blockitem));
  EXPECT_EQ(item->spr, kSheetItems);
  // Image and count are drawn at random, so their ranges are checked and not fixed values.
  EXPECT_GE(item->img, 0);
  EXPECT_LE(item->img, 9);
  EXPECT_GE(item->cnt, 1);
  EXPECT_LE(item->cnt, 3);
  EXPECT_EQ(eng::count(obj_firexp), 1);
}

// The sides are tried in order, and a later solid one overwrites the angle: +x gives 180, -x then
// turns it to 0, and -y after both gives 270.
TEST_F(Chests, TheLastSolidNeighbourSetsTheFacing) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 2>> solid;
    double roty;
  } cases[] = {
      {"none keeps", {}, 45},          {"+x", {{1, 0}}, 180},
      {"both x sides: +x", {{1, 0}, {-1, 0}}, 0}, {"y wins", {{1, 0}, {-1, 0}, {0, -1}}, 270},
      {"+y", {{0, 1}}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds the world anew so that the blocks of the case before do not count as neighbours.
    world_init(16, 16, 8, 16, 8, 0, 512, 32);
    for (const auto& s : c.solid) add_block(kX + s[0], kY + s[1], kZ, 1);
    // The 45 is the angle the chest already has; it comes back unchanged when no side is solid.
    EXPECT_DOUBLE_EQ(chest_facing(kX, kY, kZ, 45), c.roty);
  }
}

}  // namespace
