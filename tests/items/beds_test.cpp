// The beds: pairing of two halves, the assembly with its record and the Bed it uses, colours, the
// cells a bed takes, and the sleep overlay's hold on the player.
#include "items/beds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx_renderer.h"
#include "engine/temp_dir.h"
#include "global.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "items/item_ref.h"
#include "items/world_items.h"
#include "player/still_player.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/world_load.h"

namespace {

using test_support::StillPlayer;

constexpr int kX = 5, kY = 5, kZ = 2;
constexpr int kBedImg = kMarkerBed - 1;

class Beds : public eng::test::SaveRootTest {
 protected:
  void SetUp() override {
    test_game::start_headless_game(11);
    register_game_families();
    eng::register_kind<StillPlayer>(obj_player, kind_name_of(obj_player), kind_parents(obj_player));
    register_world_items();
    register_beds();
    register_placeholder_kinds();
    world_init(16, 16, 8, 16, 8, 0, 512, 32);
    init_shadow();
    p = eng::create_as<StillPlayer>(obj_player, 1000, 1000);
    give_hotbar({{kSheetBlocks, 3, 5}, {kSheetBlocks, kBedImg, 2}});
    ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
  }
  void TearDown() override {
    close_world_file();
    test_game::end_headless_game();
  }

  struct Cell {
    int spr, img, cnt;
  };
  void give_hotbar(std::initializer_list<Cell> cells) {
    p->uSpr = {};
    p->uImg = {};
    p->uCnt = {};
    size_t i = 0;
    for (const Cell& c : cells) {
      p->uSpr[i] = c.spr;
      p->uImg[i] = c.img;
      p->uCnt[i] = c.cnt;
      ++i;
    }
    p->uell = static_cast<int>(i);
    p->uCell = 0;
  }
  BedHalf* half(int X, int Y, int Z = kZ) {
    auto* h = eng::create_as<BedHalf>(o_bed_part, cell_middle(X), cell_middle(Y));
    h->z = cell_start(Z);
    return h;
  }
  static void frames(int n) {
    for (int k = 0; k < n; ++k) eng::run_frame();
  }
  std::string journal() {
    close_world_file();
    std::string text = eng::test::read_save_text("world0.TXT");
    EXPECT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
    return text;
  }

  StillPlayer* p = nullptr;
};

// A second half beside the first makes the bed in the first half's cell, turned toward the second.
TEST_F(Beds, TwoHalvesSideBySidePairIntoABedTurnedTowardTheSecond) {
  struct Case {
    int dx, dy;
    int r;
  } cases[] = {{1, 0, 270}, {0, -1, 0}, {-1, 0, 90}, {0, 1, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    give_hotbar({{kSheetBlocks, kBedImg, 3}});
    half(kX, kY);
    frames(10);  // the first half waits
    ASSERT_EQ(eng::count(o_bed_part), 1);
    half(kX + c.dx, kY + c.dy);
    frames(2);
    EXPECT_EQ(eng::count(o_bed), 0);
    frames(1);
    ASSERT_EQ(eng::count(o_bed), 1);
    EXPECT_EQ(eng::count(o_bed_part), 0);
    const auto* bed = dynamic_cast<const Bed*>(eng::first(o_bed));
    EXPECT_EQ(bed->x, cell_middle(kX));
    EXPECT_EQ(bed->y, cell_middle(kY));
    EXPECT_EQ(bed->z, cell_start(kZ));
    EXPECT_EQ(bed->r, c.r);
    EXPECT_TRUE(bed_second_cell(kX + c.dx, kY + c.dy, kZ));
    EXPECT_FALSE(bed_second_cell(kX - c.dx, kY - c.dy, kZ));
    EXPECT_FALSE(bed_second_cell(kX + c.dx, kY + c.dy, kZ + 1));
    EXPECT_EQ(journal(), "a5@5#2$47&" + std::to_string(c.r) + "%\n");
    EXPECT_EQ(p->uCnt[0], 2);
    eng::destroy(eng::first(o_bed));
    eng::end_frame();
    close_world_file();
    std::filesystem::remove(roots.save_path("world0.TXT"));
    ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
  }
}

// Diagonal (22.6 units), two cells away or on another level: the first half vanishes on the fourth
// frame after the one the second was placed in (its timer 1 starts in the pass of timer 0), and the
// second waits.
TEST_F(Beds, AHalfAnywhereElseReplacesTheWaitingOne) {
  struct Case {
    int dx, dy, dz;
  } cases[] = {{1, 1, 0}, {2, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx * 100 + c.dy * 10 + c.dz);
    const eng::Handle first = half(kX, kY)->id();
    frames(6);
    const eng::Handle second = half(kX + c.dx, kY + c.dy, kZ + c.dz)->id();
    frames(3);
    EXPECT_TRUE(eng::exists(first));
    frames(1);
    EXPECT_FALSE(eng::exists(first));
    EXPECT_TRUE(eng::exists(second));
    EXPECT_EQ(p->bedID, second);
    frames(20);
    EXPECT_TRUE(eng::exists(second));
    EXPECT_EQ(eng::count(o_bed), 0);
    EXPECT_EQ(journal(), "");
    eng::destroy(second);
    eng::end_frame();
  }
}

// The Bed used: the selected cell when it holds one, else the first that does; an emptied cell
// closes the gap; without a Bed the halves do not join.
TEST_F(Beds, TheAssemblyUsesOneBedFromTheHotbar) {
  struct Case {
    std::vector<Cell> cells;
    int selected;
    bool joins;
    std::vector<int> counts;  // afterwards
    std::vector<int> images;
    int uell, uCell;
  } cases[] = {
      {{{kSheetBlocks, 3, 5}, {kSheetBlocks, kBedImg, 2}}, 0, true, {5, 1}, {3, kBedImg}, 2, 0},
      {{{kSheetBlocks, kBedImg, 4}, {kSheetBlocks, kBedImg, 2}}, 1, true, {4, 1}, {kBedImg, kBedImg}, 2, 1},
      {{{kSheetBlocks, kBedImg, 1}, {kSheetBlocks, 3, 5}, {kSheetBlocks, 7, 1}}, 2, true, {5, 1, 0}, {3, 7}, 2, 0},
      {{{kSheetBlocks, kBedImg, 1}, {kSheetBlocks, 3, 5}}, 0, true, {5, 0}, {3}, 1, 0},
      {{{kSheetBlocks, 3, 5}}, 0, false, {5}, {3}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts[0] * 10 + c.selected);
    p->uSpr = {};
    p->uImg = {};
    p->uCnt = {};
    for (size_t i = 0; i < c.cells.size(); ++i) {
      p->uSpr[i] = c.cells[i].spr;
      p->uImg[i] = c.cells[i].img;
      p->uCnt[i] = c.cells[i].cnt;
    }
    p->uell = static_cast<int>(c.cells.size());
    p->uCell = c.selected;
    half(kX, kY);
    frames(4);
    half(kX + 1, kY);
    frames(8);
    EXPECT_EQ(eng::count(o_bed), c.joins ? 1 : 0);
    EXPECT_EQ(eng::count(o_bed_part), c.joins ? 0 : 1);
    for (size_t i = 0; i < c.counts.size(); ++i) EXPECT_EQ(p->uCnt[i], c.counts[i]) << i;
    for (size_t i = 0; i < c.images.size(); ++i) EXPECT_EQ(p->uImg[i], c.images[i]) << i;
    EXPECT_EQ(p->uell, c.uell);
    EXPECT_EQ(p->uCell, c.uCell);
    for (eng::Instance* in : eng::all())
      if (in != p) eng::destroy(in);
    eng::end_frame();
  }
}

TEST_F(Beds, ANewHalfReColoursAndReTimesEveryHalf) {
  BedHalf* a = half(kX, kY);
  frames(2);
  a->hold = 1;
  a->scaleT = 0.7;
  a->r = 90;
  std::vector<int> colours;
  for (int k = 0; k < 40; ++k) {
    BedHalf* b = half(kX + 3, kY + 3);
    EXPECT_EQ(a->alarm_get(0), kHalfCheck);
    EXPECT_EQ(a->hold, 0);
    EXPECT_EQ(a->scaleT, 0);
    EXPECT_EQ(a->r, 0);
    EXPECT_EQ(a->bgs.top, kBedColourBgs[static_cast<size_t>(a->t)].top);
    colours.push_back(a->t);
    eng::destroy(b);
    eng::end_frame();
  }
  for (int t = 0; t < kBedColours; ++t) EXPECT_NE(std::count(colours.begin(), colours.end(), t), 0) << t;
}

// The developer key B: every half draws a new colour, and nothing else changes.
TEST_F(Beds, RecolouringGivesEveryHalfANewColourOnly) {
  BedHalf* a = half(kX, kY);
  BedHalf* b = half(kX + 5, kY);
  frames(1);
  const int timer = a->alarm_get(0);
  std::vector<int> seen(kBedColours, 0);
  for (int k = 0; k < 40; ++k) {
    recolour_bed_halves();
    for (BedHalf* h : {a, b}) {
      EXPECT_EQ(h->bgs.top, kBedColourBgs[static_cast<size_t>(h->t)].top);
      ++seen[static_cast<size_t>(h->t)];
    }
  }
  for (int n : seen) EXPECT_GT(n, 0);
  EXPECT_EQ(a->alarm_get(0), timer);
}

TEST_F(Beds, TheNewestHalfIsDrawnAtHalfAlpha) {
  BedHalf* a = half(kX, kY);
  frames(4);
  BedHalf* b = half(kX + 4, kY);
  frames(3);  // b is the newest; a is not removed yet
  ASSERT_TRUE(eng::exists(a->id()));
  auto alpha_of = [](BedHalf& h) {
    eng::gfx().set_log_enabled(true);
    eng::gfx().clear_log();
    h.user_event(kEvPieceModel);
    const auto log = eng::gfx().draw_log();
    return log.empty() ? -1.0 : log.back().alpha;
  };
  EXPECT_EQ(alpha_of(*b), 0.5);
  EXPECT_EQ(alpha_of(*a), 1);
}

// A loaded bed takes its turn from the bed-turn table and a fresh colour; a half never comes back.
TEST_F(Beds, ALoadedBedKeepsItsTurnButNotItsColour) {
  replay_journal_text("a5@5#2$47&90%\n", 0, 0, 0);
  EXPECT_EQ(LoadObjects(), 1);
  auto* bed = dynamic_cast<Bed*>(eng::first(o_bed));
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(bed->r, 90);
  EXPECT_EQ(bed->z, cell_start(kZ));
  EXPECT_EQ(bed->alBlack, 0);
  EXPECT_EQ(bed->bgs.top, kBedColourBgs[static_cast<size_t>(bed->t)].top);
  EXPECT_TRUE(bed_second_cell(kX - 1, kY, kZ));  // turned 90: its second half stood toward -x
}

// A bed taken back while its overlay holds the player lets the player walk again.
TEST_F(Beds, ABedGoneWhileItHoldsThePlayerFreesThePlayer) {
  struct Case {
    double alBlack;
    int canWalk;
  } cases[] = {{2, 1}, {0.11, 1}, {0.1, 0}, {0, 0}};
  for (const Case& c : cases) {
    auto* bed = eng::create_as<Bed>(o_bed, cell_middle(kX), cell_middle(kY));
    bed->z = cell_start(kZ);
    bed->alBlack = c.alBlack;
    p->canWalk = 0;
    bed->user_event(kEvPieceTakeBack);
    EXPECT_EQ(p->canWalk, c.canWalk) << c.alBlack;
    EXPECT_EQ(eng::count(o_blockitem_drop), 1);
    eng::destroy(eng::first(o_blockitem_drop));
    eng::end_frame();
  }
  EXPECT_EQ(journal(), "r5@5#2&\nr5@5#2&\nr5@5#2&\nr5@5#2&\n");
}

TEST_F(Beds, AHalfTakenBackOnlyGoes) {
  const eng::Handle h = half(kX, kY)->id();
  eng::user_event(h, kEvPieceTakeBack);
  EXPECT_FALSE(eng::exists(h));
  EXPECT_EQ(eng::count(o_blockitem_drop), 0);
  EXPECT_EQ(journal(), "");
}

}  // namespace
