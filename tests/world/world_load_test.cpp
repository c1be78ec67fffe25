/*
 * Drives the text-record loaders from input to result: a test writes records under temporary
 * roots, replays them into the global block store, then reads back cells, counts, log lines and
 * objects. A record such as a12@7#20$5& adds kind 5 at x 12, y 7, level 20, and r12@7#20& clears
 * that cell. LoadWorld brings in marker cells and bed turns, and LoadObjects afterwards turns the
 * markers into instances, so the order of the two calls matters. The store is shared global state,
 * so a world is built before anything is replayed. The second fixture points the data root at the
 * source tree to check the real templates.
 */
#include "world/world_load.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/list_codec.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/temp_dir.h"
#include "global.h"
#include "world/store_checks.h"
#include "kinds.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/houses.h"
#include "world/world_log.h"
#include "world/world_queries.h"

namespace {

using eng::Root;

constexpr int kStone = block::Stone;

// An object made from a marker, recording what LoadObjects hands it.
struct MarkerProbe : GameObject, MarkerObject {
  // The -1 values mean "never set": levels and turns start at 0, so a height, turn or number that
  // LoadObjects failed to hand over stays visible.
  MarkerProbe() { z = -1; }
  int r = -1, n = -1;
  void set_marker_turn(int degrees) override { r = degrees; }
  void set_marker_number(int v) override { n = v; }
};

class WorldLoad : public eng::test::SaveRootTest {
 protected:
  // Clearing the pending log here lets a test demand exactly one entry and know that it came from
  // its own load.
  void SetUp() override {
    eng::reset_runtime();
    world_log_clear();
  }
  void TearDown() override {
    eng::reset_runtime();
    world_log_clear();
    global.reset();
  }

  // A world of `levels` levels whose lowest `filled` levels are stone, the last of them `top_kind`.
  static void MakeWorld(int levels = 32, int filled = 0, int top_kind = kStone) {
    // With filled at 0 the loop does not run and the world is all air. MakeWorld(32, 6,
    // block::Grass) gives stone on levels 0 to 4 and grass on level 5. The side and shadow passes
    // follow the fill so that they work on the finished levels.
    world_init(256, 256, levels, kCellSize, kChunkCells, 0, 512, 32);
    for (int z = 0; z < filled; ++z) global.blocks.fill_level(z, z == filled - 1 ? top_kind : kStone);
    update_sides();
    init_shadow();
  }

  // Every marker object kind, as probes.
  static void RegisterMarkerKinds() {
    // Portal is listed once although three marker kinds, 59 to 61, produce it; the probe's n tells
    // those apart.
    for (int kind : {o_chest, o_fence, o_trap, o_table, o_chair, o_bed, o_door, o_workbench, o_oven, o_portal,
                     o_magicbench})
      eng::register_kind<MarkerProbe>(kind, kind_name_of(kind));
  }

  // Needs RegisterMarkerKinds first: an instance of another class would come back from the cast as
  // a null pointer in the list. The list keeps the order in which for_each visits, which the
  // column order test compares.
  static std::vector<MarkerProbe*> Probes(const char* name) {
    std::vector<MarkerProbe*> out;
    eng::for_each(eng::kind_number(name), [&](eng::Instance& in) { out.push_back(dynamic_cast<MarkerProbe*>(&in)); });
    return out;
  }

  // Masks and column tops must equal what a fresh scan of the kinds gives (levels 0..cz-1).
};

// ---- LoadWorld ----------------------------------------------------------------------------------

TEST_F(WorldLoad, LastRecordOfACellDecides) {
  // The same two records in both orders: a loader that grouped adds and removes instead of going
  // line by line would get one of the files wrong.
  MakeWorld();
  roots.put_data("add_then_remove.txt", "a12@7#20$5&\nr12@7#20&\n");
  roots.put_data("remove_then_add.txt", "r12@7#20&\na12@7#20$5&\n");
  LoadWorld("add_then_remove.txt", 0, 0, 0);
  EXPECT_EQ(cell_kind(12, 7, 20), 0);
  // The cell is air after the first file, so a 5 here can only come from the second one.
  LoadWorld("remove_then_add.txt", 0, 0, 0);
  EXPECT_EQ(cell_kind(12, 7, 20), 5);
}

TEST_F(WorldLoad, OffsetMovesEveryRecordAndCellsOutsideChangeNothing) {
  // One stone level, so level 0 is ground and level 1 is air.
  MakeWorld(32, 1);
  roots.put_data("t.txt", "a1@2#3$9&\nr0@0#0&\na250@0#0$9&\n");
  // With offset (10, 20, 1) the first add moves from (1, 2, 3) to (11, 22, 4), the remove from (0,
  // 0, 0) to (10, 20, 1), and the last add to x 260, past the 256 columns.
  const ReplayStats st = LoadWorld("t.txt", 10, 20, 1);
  // Applied counts well-formed records, not changed cells: the remove on air and the add outside
  // the world both count.
  EXPECT_EQ(st.applied, 3);
  EXPECT_EQ(st.skipped, 0);
  EXPECT_EQ(cell_kind(11, 22, 4), 9);
  EXPECT_EQ(cell_kind(10, 20, 1), 0);  // the remove landed on an air cell above the ground
  // A remove replayed without its offset would have emptied this cell.
  EXPECT_EQ(cell_kind(0, 0, 0), kStone);
  store_checks::expect_consistent();
}

TEST_F(WorldLoad, DamagedLinesAreSkippedCountedAndLogged) {
  MakeWorld(16, 2);
  // Three lines count as applied: the first despite its carriage return, the one above the world
  // and the unterminated last one. The blank line counts as neither, and the other five are
  // skipped.
  roots.put_data("damaged.txt",
                 "a1@1#2$5&\r\n"
                 "\n"
                 "a1@1#3$99&\n"     // no such kind
                 "a1@1#3$0&\n"      // clearing is not an add
                 "r0@0#1\n"         // cut off
                 "a1@1#3$5&junk\n"
                 "a-4@1#3$5&\n"
                 "a3@3#200$5&\n"    // above the world: valid, changes nothing
                 "r2@2#1&");        // last line without a line break
  const ReplayStats st = LoadWorld("damaged.txt", 0, 0, 0);
  EXPECT_EQ(st.applied, 3);
  EXPECT_EQ(st.skipped, 5);
  EXPECT_EQ(cell_kind(1, 1, 2), 5);
  // Four of the damaged adds aim at this cell, so it stays air only if none of them is half
  // applied.
  EXPECT_EQ(cell_kind(1, 1, 3), 0);
  EXPECT_EQ(cell_kind(0, 0, 1), kStone);
  EXPECT_EQ(cell_kind(2, 2, 1), 0);
  // Five bad lines make a single entry that carries the file name and the count, not one entry per
  // line.
  ASSERT_EQ(world_log_pending().size(), 1u);
  EXPECT_NE(world_log_pending()[0].find("damaged.txt"), std::string::npos);
  EXPECT_NE(world_log_pending()[0].find('5'), std::string::npos);
  store_checks::expect_consistent();
}

// Only the store's consistency is checked, since the outcome of random text is not worth
// predicting. The fixed seed repeats the same input on every run.
TEST_F(WorldLoad, GarbageNeverCorruptsTheStore) {
  MakeWorld(16, 3);
  eng::Rng rng(7);
  // Two line breaks among 19 characters give lines of about 8 characters on average, near the
  // length of a short record, so the parser gets past the first letter more often than with long
  // lines.
  const std::string alphabet = "ar@#$&%0123456789\n\n";
  std::string text;
  for (int i = 0; i < 20000; ++i) text += alphabet[rng.below(alphabet.size())];
  // Levels go up to 19 in a world of 16, so some of these adds land above the top, while the
  // removes aim at levels 0 to 3 around the stone surface at level 2.
  for (int i = 0; i < 300; ++i)  // and some records that do apply
    text += add_record(int(rng.below(256)), int(rng.below(256)), int(rng.below(20)), 1 + int(rng.below(64))) + "\n" +
            remove_record(int(rng.below(256)), int(rng.below(256)), int(rng.below(4))) + "\n";
  replay_journal_text(text, 0, 0, 0);
  store_checks::expect_consistent();
}

// The two names differ only in the case of the extension, so the root and the exact spelling
// together decide which file is read.
TEST_F(WorldLoad, TemplatesComeFromTheDataRootAndJournalsFromTheSaveRoot) {
  MakeWorld();
  roots.put_data("world1.txt", "a1@1#1$5&\n");
  roots.put_save("world1.TXT", "a2@2#2$6&\n");
  LoadWorld("world1.txt", 0, 0, 0);
  LoadWorld("world1.TXT", 0, 0, 0);  // not a template: nothing
  EXPECT_EQ(cell_kind(1, 1, 1), 5);
  EXPECT_EQ(cell_kind(2, 2, 2), 0);
  LoadWorld("world1.TXT", 0, 0, 0, Root::Save);
  EXPECT_EQ(cell_kind(2, 2, 2), 6);
  EXPECT_EQ(LoadWorld("missing.txt", 0, 0, 0).applied, 0);
}

TEST_F(WorldLoad, AMissingOrEmptyTemplateIsReportedAndAJournalIsNot) {
  MakeWorld();
  // Holds only a space and line endings, so a file counts as empty when it has no record text, not
  // just when its size is zero.
  roots.put_data("empty.txt", " \r\n\n");
  roots.put_save("empty.TXT", "");
  struct Case {
    const char* name;
    Root root;
    const char* said;  // null: nothing is said
  } cases[] = {{"gone.txt", Root::Data, "missing"}, {"empty.txt", Root::Data, "empty"},
               {"gone.TXT", Root::Save, nullptr}, {"empty.TXT", Root::Save, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, otherwise the entry from an earlier case would break the count of
    // one.
    world_log_clear();
    LoadWorld(c.name, 0, 0, 0, c.root);
    if (!c.said) {
      EXPECT_TRUE(world_log_pending().empty());
      continue;
    }
    ASSERT_EQ(world_log_pending().size(), 1u);
    EXPECT_NE(world_log_pending()[0].find(c.name), std::string::npos);
    EXPECT_NE(world_log_pending()[0].find(c.said), std::string::npos);
  }
}

TEST_F(WorldLoad, BedTurnsAreKeyedByXAndYPlusZ) {
  MakeWorld();
  // The first two beds share x 5 and the sum 14 (10 + 4 and 12 + 2), so the later 180 replaces the
  // 90. The third bed carries no turn and stores none.
  roots.put_data("beds.txt", "a5@10#4$47&90%\na5@12#2$47&180%\na7@7#7$47&\n");
  LoadWorld("beds.txt", 0, 0, 0);
  EXPECT_EQ(bed_rotation(5, 10, 4), 180);
  EXPECT_EQ(bed_rotation(5, 12, 2), 180);
  EXPECT_EQ(bed_rotation(5, 13, 1), 180);  // any cell with the same key
  // The fourth argument is what comes back when no turn is stored, which tells a missing turn from
  // a stored 0.
  EXPECT_EQ(bed_rotation(7, 7, 7, -1), -1);
}

// ---- LoadObjects --------------------------------------------------------------------------------

TEST_F(WorldLoad, BedRecordBecomesATurnedBed) {
  // Follows a bed through the whole path: the journal line leaves a kind 47 cell and a stored
  // turn, then LoadObjects makes the object, hands it the turn and empties the cell.
  MakeWorld();
  RegisterMarkerKinds();
  roots.put_save("heaven1.TXT", bed_record(100, 200, 15, 270) + "\n");
  LoadWorld("heaven1.TXT", 0, 0, 0, Root::Save);
  EXPECT_EQ(LoadObjects(), 1);
  const auto beds = Probes("o_bed");
  ASSERT_EQ(beds.size(), 1u);
  // Cells are 16 units wide and the object stands in the middle of its cell, so x is 1608 and y is
  // 3208. Its height is the bottom of level 15, which is 240.
  EXPECT_EQ(beds[0]->x, 16 * 100 + 8);
  EXPECT_EQ(beds[0]->y, 16 * 200 + 8);
  EXPECT_EQ(beds[0]->z, 240);
  EXPECT_EQ(beds[0]->r, 270);
  EXPECT_EQ(cell_kind(100, 200, 15), 0);
}

TEST_F(WorldLoad, BedsSharingAKeyTakeTheLaterTurn) {
  MakeWorld();
  RegisterMarkerKinds();
  // Both cells have the key x 5, y + z 14. The turn is looked up when the objects are made, after
  // both records are in, so the first bed loses its 90 as well.
  replay_journal_text(bed_record(5, 10, 4, 90) + "\n" + bed_record(5, 12, 2, 0) + "\n", 0, 0, 0);
  LoadObjects();
  const auto beds = Probes("o_bed");
  ASSERT_EQ(beds.size(), 2u);
  EXPECT_EQ(beds[0]->r, 0);
  EXPECT_EQ(beds[1]->r, 0);
}

// One marker kind and what it should produce. Kept means the block stays in the store beside its
// object; a number of -1 means set_marker_number is not called.
struct MarkerCase {
  int kind;
  const char* object;
  int height;  // for a marker at level 3
  bool kept;
  int number;
};

TEST_F(WorldLoad, EveryMarkerBecomesItsObject) {
  // At level 3 the cell bottom is 48. The markers that keep their block put the object half a cell
  // higher, at 56; the ones that are cleared leave it at 48.
  const MarkerCase cases[] = {
      {42, "o_chest", 48, false, -1},     {43, "o_fence", 48, false, -1},   {44, "o_trap", 48, false, -1},
      {45, "o_table", 48, false, -1},     {46, "o_chair", 48, false, -1},   {47, "o_bed", 48, false, -1},
      {48, "o_door", 48, false, -1},      {49, "o_workbench", 56, true, -1}, {50, "o_oven", 56, true, -1},
      {59, "o_portal", 56, true, 0},      {60, "o_portal", 56, true, 1},    {61, "o_portal", 56, true, 2},
      {62, "o_magicbench", 56, true, -1},
  };
  MakeWorld(32, 3);
  RegisterMarkerKinds();
  // Every second column from 40 on, so the 13 markers have different x values and no marker
  // touches another.
  const auto column = [](std::size_t i) { return 40 + 2 * static_cast<int>(i); };
  for (std::size_t i = 0; i < std::size(cases); ++i) add_block(column(i), 50, 3, cases[i].kind);
  EXPECT_EQ(LoadObjects(), static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const MarkerCase& c = cases[i];
    SCOPED_TRACE(c.kind);
    const int x = column(i);
    const MarkerProbe* made = nullptr;
    // Three cases share o_portal, so the name alone finds three probes and x picks the one made
    // from this marker.
    for (const MarkerProbe* p : Probes(c.object))
      if (p->x == 16 * x + 8) made = p;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->y, 808);
    EXPECT_EQ(made->z, c.height);
    EXPECT_EQ(made->n, c.number);
    EXPECT_EQ(made->r, c.kind == 47 ? 0 : -1);  // a bed without a record faces 0
    EXPECT_EQ(cell_kind(x, 50, 3), c.kept ? c.kind : 0);
    // The ground fills levels 0 to 2, so clearing a marker must also bring the column top back
    // from 3 to 2.
    EXPECT_EQ(get_max_z(x, 50), c.kept ? 3 : 2);
  }
}

TEST_F(WorldLoad, ObjectsAreMadeInColumnOrderAndOtherKindsStay) {
  MakeWorld();
  RegisterMarkerKinds();
  // Added out of order on purpose. The expected order goes by x, then y, then level, so (3, 2, 30)
  // comes before (3, 8, 2) despite its greater height.
  for (auto [x, y, z] : {std::tuple{9, 1, 5}, {3, 8, 9}, {3, 8, 2}, {3, 2, 30}}) add_block(x, y, z, 42);
  // Kinds 41 and 63 sit just outside the lowest and highest marker kinds, 42 and 62, and catch a
  // range test that is off by one.
  add_block(1, 1, 1, 41);
  add_block(1, 1, 2, 63);
  EXPECT_EQ(LoadObjects(), 4);
  std::vector<std::pair<double, double>> order;
  for (const MarkerProbe* p : Probes("o_chest")) order.push_back({p->x / 16, p->z / 16});
  const std::vector<std::pair<double, double>> want = {{3.5, 30}, {3.5, 2}, {3.5, 9}, {9.5, 5}};
  EXPECT_EQ(order, want);
  EXPECT_EQ(cell_kind(1, 1, 1), 41);
  EXPECT_EQ(cell_kind(1, 1, 2), 63);
}

TEST_F(WorldLoad, ChestPlacedAndTakenBackLeavesNothing) {
  MakeWorld(32, 2);
  RegisterMarkerKinds();
  roots.put_save("world1.TXT", add_record(30, 30, 2, 42) + "\n" + remove_record(30, 30, 2) + "\n");
  LoadWorld("world1.TXT", 0, 0, 0, Root::Save);
  // The remove has already emptied the cell when LoadObjects scans, so objects follow the final
  // state of the store and not the history in the journal.
  EXPECT_EQ(LoadObjects(), 0);
  EXPECT_EQ(cell_kind(30, 30, 2), 0);
  EXPECT_TRUE(Probes("o_chest").empty());
}

TEST_F(WorldLoad, PlaceholderKindsGetTheirHeight) {
  MakeWorld(32, 2);
  register_placeholder_kinds();
  add_block(10, 10, 2, 49);
  add_block(12, 10, 2, 47);
  EXPECT_EQ(LoadObjects(), 2);
  const auto* bench = dynamic_cast<GameObject*>(eng::first(o_workbench));
  const auto* bed = dynamic_cast<GameObject*>(eng::first(o_bed));
  // A cast of a null pointer gives null, so this also catches an object that was not made at all.
  ASSERT_TRUE(bench && bed);
  // Level 2 starts at 32. The workbench, a kept marker, gets 8 more, and the bed stands at 32
  // itself.
  EXPECT_EQ(bench->z, 40);
  EXPECT_EQ(bed->z, 32);
}

TEST_F(WorldLoad, MarkersWithoutRegisteredKindsAreStillCleared) {
  MakeWorld(32, 2);
  add_block(10, 10, 2, 45);
  add_block(11, 10, 2, 60);
  // The return value counts objects made, not markers found. Whether the block is cleared depends
  // on its kind alone: 45 goes and 60, a kept marker, stays.
  EXPECT_EQ(LoadObjects(), 0);
  EXPECT_EQ(cell_kind(10, 10, 2), 0);
  EXPECT_EQ(cell_kind(11, 10, 2), 60);
  store_checks::expect_consistent();
}

// ---- Cave and tree logs ---------------------------------------------------------------------------

TEST_F(WorldLoad, CaveLogEmptiesItsSpheres) {
  // The world is solid stone from bottom to top, so any air found below was cut by the log.
  MakeWorld(16, 16);
  // The last field is the radius in tenths, so 35 cuts a ball of radius 3.5 and 15 one of 1.5.
  roots.put_save("NoiseMap1.txt", log_record(50, 50, 8, 35) + "\n" + log_record(0, 0, 0, 15) + "\nr1@1#1$999&\n");
  const ReplayStats st = LoadCaveMap("NoiseMap1.txt", 0, 0, 0);
  EXPECT_EQ(st.applied, 2);
  EXPECT_EQ(st.skipped, 1);  // a radius of 99.9 is damage
  int cleared = 0;
  for (int z = 0; z < 16; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) cleared += cell_kind(x, y, z) == 0;
  // 179 whole-number points lie within 3.5 of a centre. At the corner only offsets of 0 or more
  // exist: the centre, three at distance 1 and three at about 1.41 make 7, while (1, 1, 1) at
  // about 1.73 is out.
  EXPECT_EQ(cleared, 179 + 7);  // radius 3.5, and the part of a 1.5 ball inside the corner
  EXPECT_EQ(cell_kind(50, 50, 8), 0);
  EXPECT_EQ(cell_kind(53, 50, 8), 0);
  EXPECT_EQ(cell_kind(54, 50, 8), kStone);
}

// Tree templates of one marker cell each, so the stamper that ran can be told from the grid.
void PutMarkerTreeTemplates(const eng::test::ScopedRoots& roots) {
  // The marker sits exactly on the anchor, so it lands on the cell where the tree is planted,
  // while a stamper using another anchor would leave that cell empty.
  roots.put_data("TreeBig.txt", "a130@128#5$17&\n");  // big tree: kind 17 on the anchor
  roots.put_data("treeFir.txt", "a61@154#7$29&\n");   // fir: kind 29 on the anchor
}

struct TreeLogCase {
  const char* reader;
  int type;
  int want;  // the kind on (x, y, top + 1): 17 big, 29 fir, -1 a built birch trunk, 0 nothing
};

TEST_F(WorldLoad, TreeLogReadersGrowTheLoggedType) {
  // The same number means different trees to different readers: type 0 is a big tree in the forest
  // and snow readers but a fir in the savanna one. Types 3 and 2 at the ends of the first two rows
  // plant nothing.
  const TreeLogCase cases[] = {
      {"forest", 0, 17}, {"forest", 1, -1}, {"forest", 2, 29}, {"forest", 3, 0},
      {"savanna", 0, 29}, {"savanna", 1, 29}, {"savanna", 2, 0},
      {"snow", 0, 17},   {"snow", 1, -1},   {"snow", 2, 29},
  };
  PutMarkerTreeTemplates(roots);
  MakeWorld(32, 6, block::Grass);  // grass at level 5
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TreeLogCase& c = cases[i];
    SCOPED_TRACE(std::string(c.reader) + " " + std::to_string(c.type));
    // The trees share one world, so they are planted 12 columns apart.
    const int x = 20 + 12 * static_cast<int>(i);
    roots.put_save("TreeMap1.txt", tree_record(x, 30, c.type) + "\n");
    const std::string r = c.reader;
    if (r == "forest") LoadTreeMap("TreeMap1.txt", 0, 0, 0);
    if (r == "savanna") LoadTreeMapSavanna("TreeMap1.txt", 0, 0, 0);
    if (r == "snow") LoadTreeMapSnow("TreeMap1.txt", 0, 0, 0);
    // Grass tops out at level 5, so the tree's foot belongs on level 6.
    const int k = cell_kind(x, 30, 6);
    if (c.want < 0)
      EXPECT_TRUE(k == 17 || k == 18) << k;
    else
      EXPECT_EQ(k, c.want);
  }
}

// ---- Houses -------------------------------------------------------------------------------------

TEST_F(WorldLoad, HousesLandTheirPartsAnchorsOnTheCell) {
  // Each part marks the cell one step from its anchor, along x for the first part and y for the second.
  roots.put_data("b1_part1.txt", "a7@6#1$3&\n");
  // The two parts have different anchors: (6, 6, 1) for the first and (16, 16, 1) here. Built at
  // (163, 94, 15), this part is offset by (147, 78, 14), which takes (16, 17, 1) to (163, 95, 15).
  roots.put_data("b1_part2.txt", "a16@17#1$4&\n");
  roots.put_data("b2_part1.txt", "a1@0#1$5&\n");
  roots.put_data("b2_part2.txt", "a10@11#1$6&\n");
  roots.put_data("b3.txt", "a7@6#1$7&\n");
  MakeWorld();
  // The three houses stand far enough apart that a marker cell can only come from its own house.
  build1(163, 94, 15);
  build2(156, 168, 15);
  build3(104, 46, 11);  // b3.txt at offset (98, 40, 10)
  EXPECT_EQ(cell_kind(164, 94, 15), 3);
  EXPECT_EQ(cell_kind(163, 95, 15), 4);
  EXPECT_EQ(cell_kind(157, 168, 15), 5);
  EXPECT_EQ(cell_kind(156, 169, 15), 6);
  EXPECT_EQ(cell_kind(105, 46, 11), 7);
  EXPECT_EQ(house_parts(3).size(), 1u);
  // A number that is no house gives an empty list of parts.
  EXPECT_TRUE(house_parts(4).empty());
}

}  // namespace

// ---- The shipped templates ----------------------------------------------------------------------

namespace {

const char* const kShipped[] = {
    "forestDragonPlace.txt", "world1.txt",  "world2.txt",   "world3.txt",      "ForestPortals.txt",
    "winterDragonPlace.txt", "WinterPortals.txt", "heavenMisc.txt", "heavenDragonPlace.txt", "heavenGates.txt",
    "HeavenPortals.txt",     "b1_part1.txt", "b1_part2.txt", "b2_part1.txt",   "b2_part2.txt",
    "b3.txt",                "TreeBig.txt", "treeFir.txt", "ForestChests.txt", "WinterChests.txt",
    "HeavenChests.txt",
};

// Templates that land as written, so every cell lies inside the world.
bool LandsAsWritten(const std::string& name) { return name.rfind("b", 0) != 0 && name.rfind("tree", 0) != 0 && name.rfind("Tree", 0) != 0; }

// Reads the records without touching the store. A missing file gives an empty list and unreadable
// lines are dropped, so callers that would pass on an empty list check for that separately.
std::vector<EditRecord> Records(const std::string& name) {
  std::vector<EditRecord> out;
  const auto text = eng::read_file(Root::Data, name);
  if (!text) return out;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    // A last line without a line break ends at the end of the text; start then moves one past it
    // and the loop stops.
    if (end == std::string::npos) end = text->size();
    const auto line = std::string_view(*text).substr(start, end - start);
    if (const auto r = parse_edit_record(line)) out.push_back(*r);
    start = end + 1;
  }
  return out;
}

}  // namespace

class WorldLoadShippedData : public WorldLoad {
 protected:
  void SetUp() override {
    WorldLoad::SetUp();
    // Must follow the base set-up, and replaces the temporary data directory so that Root::Data
    // reads the source tree.
    roots.use_data_dir(BLOCKVALE_SOURCE_DATA_DIR);
  }

  // The location's ground as plain stone columns of its height file (levels below each height).
  static void MakeGround(const char* height_file) {
    // Starts a fresh world on each call, so nothing from an earlier location remains.
    world_init(256, 256, 32, kCellSize, kChunkCells, 0, 512, 32);
    const eng::ListArray h = eng::file_text_read_array(Root::Data, height_file);
    // Another width records a fatal failure and returns from this helper before any cell is set.
    ASSERT_EQ(h.width(), 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        for (int z = 0; z < 32 && z < h.get(x, y); ++z) global.blocks.set_cell(x, y, z, kStone);
    global.blocks.finish_generation();
  }
};

TEST_F(WorldLoadShippedData, EveryTemplateIsWellFormed) {
  MakeWorld(32, 0);
  for (const char* name : kShipped) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(eng::file_exists(Root::Data, name));
    // The templates pile up in one world, which does no harm because only the counts and the
    // records themselves are checked here.
    const ReplayStats st = LoadWorld(name, 0, 0, 0);
    EXPECT_EQ(st.skipped, 0);
    EXPECT_GT(st.applied, 0);
    for (const EditRecord& r : Records(name)) {
      if (r.type == EditRecord::Type::Add && r.kind == 47) {
        EXPECT_GE(r.rot, 0) << "a bed without its turn";
      }
      if (LandsAsWritten(name)) {
        // Upper bounds are enough: a negative coordinate is not a valid record and would already
        // show up as skipped.
        EXPECT_TRUE(r.x < 256 && r.y < 256 && r.z < 32) << r.x << " " << r.y << " " << r.z;
      }
    }
  }
}

TEST_F(WorldLoadShippedData, VillagesAndPortalsHoldTheirMarkers) {
  const auto count = [](const std::string& name, std::initializer_list<int> kinds) {
    int n = 0;
    for (const EditRecord& r : Records(name))
      for (int k : kinds) n += r.type == EditRecord::Type::Add && r.kind == k;
    return n;
  };
  for (const char* village : {"world1.txt", "world2.txt", "world3.txt"}) {
    SCOPED_TRACE(village);
    // Kind 44, the trap, is left out, so a village may lack one.
    for (int marker : {42, 43, 45, 46, 47, 48, 49, 50}) EXPECT_GT(count(village, {marker}), 0) << marker;
  }
  // The three portal kinds are counted together, so two of the same kind also pass.
  EXPECT_GE(count("ForestPortals.txt", {59, 60, 61}), 2);
  EXPECT_GE(count("WinterPortals.txt", {59, 60, 61}), 2);
  EXPECT_GE(count("HeavenPortals.txt", {59, 60, 61}), 2);
  for (const char* part : {"b1_part2.txt", "b2_part2.txt", "b3.txt"}) EXPECT_GT(count(part, {48}), 0) << part;
}

TEST_F(WorldLoadShippedData, TreeTemplatesStandOnTheirAnchor) {
  struct Tree {
    const char* name;
    int ax, ay, az;
  };
  for (const Tree& t : {Tree{"TreeBig.txt", 130, 128, 5}, Tree{"treeFir.txt", 61, 154, 7}}) {
    SCOPED_TRACE(t.name);
    bool foot = false;
    for (const EditRecord& r : Records(t.name)) {
      EXPECT_GE(r.z, t.az);
      // Assigned rather than combined, so when several records name the anchor the last one
      // decides, as it does in a replay.
      if (r.x == t.ax && r.y == t.ay && r.z == t.az) foot = r.kind == 17 || r.kind == 18;
    }
    EXPECT_TRUE(foot);
  }
}

TEST_F(WorldLoadShippedData, HousesStandOnTheirCell) {
  MakeWorld(32, 0);
  build1(40, 40, 10);
  build2(100, 100, 10);  // its cell is the corner beside the door
  build3(180, 180, 10);
  for (auto [x, y] : {std::pair{40, 40}, {100, 100}, {180, 180}}) {
    SCOPED_TRACE(x);
    // The given level is the floor itself: with the house at 10, level 9 is filled beneath it and
    // level 8 is left alone.
    EXPECT_NE(cell_kind(x, y, 10), 0);  // the floor on the house's cell
    EXPECT_NE(cell_kind(x, y, 9), 0);   // its foundation
    EXPECT_EQ(cell_kind(x, y, 8), 0);
  }
  // The second house is tested at (105, 105) because the cell it is placed by is not inside the
  // room.
  for (auto [x, y] : {std::pair{40, 40}, {105, 105}, {180, 180}}) {
    SCOPED_TRACE(x);
    const int above = cell_kind(x, y, 11);
    // A marker counts as room, since it stands for an object and not for a wall.
    EXPECT_TRUE(above == 0 || marker_rule(above) != nullptr);  // room to stand
    EXPECT_GT(get_max_z(x, y), 13);                             // under a roof
  }
}

TEST_F(WorldLoadShippedData, CharactersHaveGroundToStandOn) {
  struct Spot {
    const char* height_file;
    std::vector<const char*> templates;
    int x, y;
  };
  // Positions are in world units, and whole-number division by 16 gives the column: 3013 / 16 is
  // 188 and 2808 / 16 is 175.
  const Spot spots[] = {
      {"winterTerr.txt", {"winterDragonPlace.txt"}, 3013 / 16, 2808 / 16},  // the Dragontamer
      {"heavenTerrain.txt", {"heavenDragonPlace.txt"}, 1848 / 16, 1960 / 16},
      {"heavenTerrain.txt", {"heavenDragonPlace.txt"}, 1803 / 16, 1960 / 16},  // the travel dragon
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(std::to_string(s.x) + " " + std::to_string(s.y));
    MakeGround(s.height_file);
    for (const char* t : s.templates) LoadWorld(t, 0, 0, 0);
    const int top = get_max_z(s.x, s.y);
    // The surface must be one of three kinds, so a plain stone top fails: it would mean the
    // template laid nothing there.
    EXPECT_TRUE(cell_kind(s.x, s.y, top) == 35 || cell_kind(s.x, s.y, top) == 4 || cell_kind(s.x, s.y, top) == 32);
    for (int z = top + 1; z <= top + 4; ++z) EXPECT_EQ(cell_kind(s.x, s.y, z), 0);
  }
  // Heaven's misc: the Levitation Boots (height 400) just above a standing place at level 23, and
  // open air for the caged dragon at height 250 over its floor.
  MakeGround("heavenTerrain.txt");
  LoadWorld("heavenMisc.txt", 0, 0, 0);
  EXPECT_EQ(get_max_z(1773 / 16, 2389 / 16), 23);
  // Height 250 falls in level 15, which spans 240 to 255, so the floor is expected at level 14 and
  // air from 15 up.
  EXPECT_NE(cell_kind(3483 / 16, 2756 / 16, 14), 0);
  for (int z = 15; z <= 18; ++z) EXPECT_EQ(cell_kind(3483 / 16, 2756 / 16, z), 0);
}

// The ground laid under the placed chests keeps clear of every structure of its location.
TEST_F(WorldLoadShippedData, ChestGroundKeepsClearOfTheStructures) {
  const std::pair<const char*, std::vector<const char*>> locations[] = {
      {"ForestChests.txt", {"world1.txt", "world2.txt", "world3.txt", "forestDragonPlace.txt", "ForestPortals.txt"}},
      {"WinterChests.txt", {"winterDragonPlace.txt", "WinterPortals.txt"}},
      {"HeavenChests.txt", {"heavenMisc.txt", "heavenDragonPlace.txt", "heavenGates.txt", "HeavenPortals.txt"}},
  };
  for (const auto& [chests, structures] : locations) {
    SCOPED_TRACE(chests);
    std::set<std::pair<int, int>> columns;
    // Only x and y are kept, so a structure far above or below a chest's ground still counts as a
    // clash.
    for (const EditRecord& r : Records(chests)) columns.insert({r.x, r.y});
    // With no columns the comparisons below would pass without checking anything.
    ASSERT_FALSE(columns.empty());
    for (const char* name : structures)
      for (const EditRecord& r : Records(name))
        EXPECT_EQ(columns.count({r.x, r.y}), 0u) << name << " at " << r.x << " " << r.y;
  }
}

// The committed templates are what the generator makes from the committed height files.
TEST_F(WorldLoadShippedData, TemplatesMatchTheirGenerator) {
  const std::filesystem::path tool = std::filesystem::path(BLOCKVALE_TEST_BINARY_DIR) / "make_templates";
  // The generator is a separate program, so a build without it skips this test instead of failing.
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "make_templates is not built";
  eng::test::TempDir out("templates");
  // The generator gets its own directory with copies of the height files as input and writes its
  // results there, leaving the source tree untouched.
  for (const char* h : {"landTerrain.txt", "winterTerr.txt", "heavenTerrain.txt"})
    std::filesystem::copy_file(std::filesystem::path(BLOCKVALE_SOURCE_DATA_DIR) / h, out.path() / h);
  // Both paths are quoted so that spaces in them do not split the command.
  std::string cmd = "\"";
  cmd.append(tool.string()).append("\" \"").append(out.str()).append("\" > /dev/null");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (const char* name : kShipped) {
    SCOPED_TRACE(name);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole templates.
    EXPECT_TRUE(eng::test::read_text(out.path() / name) ==
                eng::test::read_text(std::filesystem::path(BLOCKVALE_SOURCE_DATA_DIR) / name))
        << "run make_templates again";
  }
}
