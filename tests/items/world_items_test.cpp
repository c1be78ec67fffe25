// Items in the world: loose and dropped items, the quest pick-ups, debris and the note marker.
#include "items/world_items.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../engine/temp_dir.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/runtime.h"
#include "global.h"
#include "headless_game.h"
#include "items/world_item_art.h"
#include "player/obj_player.h"
#include "player/still_player.h"
#include "world/block_store.h"

namespace {

// The player's fields without its start-up work or its user events.
struct StillPlayer : test_support::StillPlayer {
  void user_event(int) override {}
};

constexpr int kCoal = 7;  // sheet 127

// Each test starts a new headless game with the player at (500, 500, 10). The tests call
// user_event(0), step() or draw() on an object themselves, so one call stands for one frame of
// that object alone.
class WorldItems : public eng::test::SaveRootTest {
 protected:
  void SetUp() override {
    test_game::start_headless_game(1);
    // The kinds have to be registered before create_as can build an object under their number.
    eng::register_kind<StillPlayer>(obj_player, "obj_player");
    register_world_items();
    p = eng::create_as<StillPlayer>(obj_player, 500, 500);
    p->z = 10;
    SetNames(*p);
  }
  void TearDown() override { test_game::end_headless_game(); }

  // z is written after creation, so it replaces whatever height the object gave itself. A test of
  // the creation height has to call create_as directly.
  template <class T>
  T* make(int kind, double x, double y, double z) {
    T* it = eng::create_as<T>(kind, x, y);
    it->z = z;
    return it;
  }
  // The item shares the player's y and z, so its distance from the player is exactly dx.
  LooseItem* loose(double dx, int img = kCoal, ItemCount cnt = 1) {
    LooseItem* it = make<LooseItem>(o_blockitem, p->x + dx, p->y, p->z);
    it->spr = kSheetItems, it->img = img, it->cnt = cnt;
    return it;
  }
  // Puts one item with its own image into each usable cell, and sets the counters uell and cell to
  // match. A test that frees a cell has to change both the cell's count and the counter.
  void fill_everything() {
    for (int i = 0; i < kHotbarUsed; ++i) p->uSpr[i] = 126, p->uImg[i] = i, p->uCnt[i] = 1;
    p->uell = kHotbarUsed;
    for (int i = 0; i < kBagUsed; ++i) p->cSpr[i] = 127, p->cImg[i] = i, p->cCnt[i] = 1;
    p->cell = kBagUsed;
  }

  StillPlayer* p = nullptr;
};

TEST_F(WorldItems, TakenLooseItemShowsNameAndCountAndLandsInHotbar) {
  struct Case {
    ItemCount cnt;
    const char* toast;
  } cases[] = {{1, "Coal"}, {4, "Coal 4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    // The hotbar is emptied between cases; otherwise the second coal would join the first and the
    // count would be 5 instead of 4.
    p->uell = 0;
    p->uCnt = {};
    p->uSpr = {};
    LooseItem* it = loose(10, kCoal, c.cnt);
    it->user_event(0);
    EXPECT_FALSE(it->alive());
    EXPECT_EQ(p->txtT, c.toast);
    EXPECT_EQ(p->txtA, 1);
    EXPECT_EQ(p->uSpr[0], kSheetItems);
    EXPECT_EQ(p->uImg[0], kCoal);
    EXPECT_EQ(p->uCnt[0], c.cnt);
    EXPECT_TRUE(eng::audio().is_playing(kSndCloth));
  }
}

TEST_F(WorldItems, LooseItemFliesOnlyInsideFortyAndIsLostPastSixHundred) {
  struct Case {
    double dx;
    double moved;
    bool alive;
  } cases[] = {{39, 2, true}, {40, 0, true}, {599, 0, true}, {601, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    LooseItem* it = loose(c.dx);
    it->user_event(0);
    EXPECT_EQ(it->alive(), c.alive);
    // An item at 539 with the player at 500 ends at 537, so the difference is 2. A positive value
    // means it moved toward the player.
    EXPECT_NEAR(p->x + c.dx - it->x, c.moved, 1e-9);
    EXPECT_DOUBLE_EQ(it->l, 5);
  }
}

TEST_F(WorldItems, FullInventoryStillRemovesLooseItem) {
  fill_everything();
  // The item is removed although no cell is free, unlike a quest pickup, which stays until there
  // is room.
  LooseItem* it = loose(5, 60);
  it->user_event(0);
  EXPECT_FALSE(it->alive());
  EXPECT_EQ(p->norecalc, 1);
}

TEST_F(WorldItems, DroppedItemWaitsUntilThePlayerWalkedAwayOnce) {
  DroppedItem* d = make<DroppedItem>(o_blockitem_drop, p->x + 2, p->y, p->z);
  d->spr = kSheetItems, d->img = kCoal, d->cnt = 3;
  // Being 2 away would be close enough to take it, but a is still 0, so repeated updates leave it
  // lying there.
  for (int i = 0; i < 5; ++i) d->user_event(0);
  EXPECT_TRUE(d->alive());
  EXPECT_EQ(d->a, 0);
  EXPECT_DOUBLE_EQ(d->x, p->x + 2);  // it never flies

  p->x += 20;  // away, but the item is not updated (outside the view circle): not armed
  p->x -= 20;
  d->user_event(0);
  EXPECT_EQ(d->a, 0);

  // The item is now 18 away. This update only sets a to 1; the taking needs a further update with
  // the player close again.
  p->x += 20;
  d->user_event(0);
  EXPECT_EQ(d->a, 1);
  EXPECT_TRUE(d->alive());
  p->x -= 20;
  d->user_event(0);
  EXPECT_FALSE(d->alive());
  EXPECT_EQ(p->uCnt[0], 3);
  EXPECT_EQ(p->txtT, "Coal 3");
}

// With levels 16 high, z 40 lies in level 2 and depends on level 1, while z 30 lies in level 1 and
// depends on level 0. The two blocks sit at different levels so that both answers occur.
TEST_F(WorldItems, ItemsFallTwoAFrameOntoBlocksAndStopAtTwenty) {
  world_init(64, 64, 16, 16, 8, 0, 512, 32);
  add_block(31, 31, 0, 2);
  add_block(32, 31, 1, 2);
  struct Case {
    double x, z, after;
  } cases[] = {
      {31 * 16 + 8, 40, 38},  // level 1 below is air
      {31 * 16 + 8, 30, 30},  // level 0 below is stone
      {32 * 16 + 8, 40, 40},  // level 1 below is stone
      {40 * 16 + 8, 20, 20},  // the floor
      {40 * 16 + 8, 21, 19},
      {-50, 100, 98},         // outside the grid counts as air
  };
  p->x = 31 * 16 + 8;  // out of flight range, inside the loss range
  // The farthest case, x -50, is 554 across and 100 along from the player: about 563, or 570 with
  // the height counted, so still under 600.
  p->y = 31 * 16 + 8 + 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + c.z);
    LooseItem* it = make<LooseItem>(o_blockitem, c.x, 31 * 16 + 8, c.z);
    it->user_event(0);
    // The limit is checked before the step: 21 is above 20, so the item drops the full 2 and rests
    // at 19.
    EXPECT_DOUBLE_EQ(it->z, c.after);
    DroppedItem* d = make<DroppedItem>(o_blockitem_drop, c.x, 31 * 16 + 8, c.z);
    d->user_event(0);
    EXPECT_DOUBLE_EQ(d->z, c.after);
  }
}

TEST_F(WorldItems, QuestPickupsHandOverTheirItem) {
  for (const QuestPickupEntry& e : quest_pickup_table()) {
    // A negative image leaves no stack to search for in the hotbar.
    if (e.image < 0) continue;
    SCOPED_TRACE(e.toast);
    // Cleared so that each entry has to set it again itself.
    p->blueA = 0;
    QuestPickup* q = make<QuestPickup>(e.kind, p->x + 8, p->y, p->z);
    q->user_event(0);
    EXPECT_FALSE(q->alive());
    EXPECT_EQ(p->blueA, 1);
    EXPECT_EQ(p->txtT, e.toast);
    // Items from earlier entries stay in the hotbar, so the search is by image and not by a fixed
    // slot.
    EXPECT_GE(find_stack(hotbar_panel(*p), kSheetItems, e.image), 0);
    EXPECT_TRUE(eng::audio().is_playing(kSndBlue));
  }
}

TEST_F(WorldItems, AmuletAndStaffWriteTheirFlagToTheSlotFileAtOnce) {
  // The slot has to be chosen before the events, because they write to its file.
  global.settFile = "Sett2.ini";
  p->saveSlot = 2;
  make<QuestPickup>(obj_amulet, p->x, p->y, p->z)->user_event(0);
  make<QuestPickup>(obj_staff, p->x, p->y, p->z)->user_event(0);
  EXPECT_EQ(global.levCont2, 1);
  EXPECT_EQ(global.levCont5, 1);
  // The file is read back with no save call in between, which shows that the pickup itself did the
  // writing.
  EXPECT_EQ(eng::test::read_ini_real(eng::Root::Save, "Sett2.ini", "Data", "anim2"), 1);
  EXPECT_EQ(eng::test::read_ini_real(eng::Root::Save, "Sett2.ini", "Data", "anim5"), 1);
}

TEST_F(WorldItems, EveryBootsPickupCountsTheAchievement) {
  // The second pair raises the counter again and joins the first pair's stack in slot 0.
  for (int i = 0; i < 2; ++i) make<QuestPickup>(obj_lboots, p->x, p->y, p->z)->user_event(0);
  EXPECT_EQ(global.eqoint[9], 2);
  EXPECT_EQ(p->uCnt[0], 2);
}

TEST_F(WorldItems, QuestPickupWaitsWhileTheInventoryIsFull) {
  fill_everything();
  global.settFile = "Sett1.ini";
  p->saveSlot = 1;
  QuestPickup* q = make<QuestPickup>(obj_amulet, p->x, p->y, p->z);
  q->user_event(0);
  EXPECT_TRUE(q->alive());
  EXPECT_EQ(p->txtT, "Inventory full");
  EXPECT_EQ(p->blueA, 0);
  EXPECT_EQ(global.levCont2, 0);
  // The check for room has to come before the side effects; otherwise the slot file would record
  // an amulet the player did not get.
  EXPECT_FALSE(eng::file_exists(eng::Root::Save, "Sett1.ini"));
  EXPECT_FALSE(eng::audio().is_playing(kSndBlue));

  p->cell = kBagUsed - 1;  // a free bag cell
  // The cell keeps its old sheet and image; the zero count and the lowered counter are what make
  // it free.
  p->cCnt[kBagUsed - 1] = 0;
  q->user_event(0);
  EXPECT_FALSE(q->alive());
  EXPECT_EQ(p->txtT, "Amulet Dragon");
}

TEST_F(WorldItems, ClothIsTakenAtHeightThirtyTwoWhateverItsZ) {
  QuestPickup* q = make<QuestPickup>(obj_cloth, p->x, p->y, 500);
  p->z = 100;
  q->user_event(0);
  EXPECT_TRUE(q->alive());
  // The cloth lies at 500, so the player is 468 below it and still takes it: only the player's own
  // height changed between the two calls.
  p->z = 32;
  q->user_event(0);
  EXPECT_FALSE(q->alive());
  EXPECT_EQ(p->txtT, "Tovik Armor found");
  // The cloth adds no stack to the hotbar.
  EXPECT_EQ(p->uell, 0);
  EXPECT_TRUE(eng::audio().is_playing(kSndCloth));
}

TEST_F(WorldItems, QuestPickupHoversThirtyAboveItsColumn) {
  QuestPickup* q = eng::create_as<QuestPickup>(obj_ring, 100, 100);
  EXPECT_DOUBLE_EQ(q->z, 30);  // no blocks under it
}

TEST_F(WorldItems, DebrisLastsTwentyOneFramesAndFades) {
  // The cell (3, 4, 5) is multiplied by 16 on each axis, giving (48, 64, 80).
  BlockDebris* d = spawn_block_debris(3, 4, 5, 2);
  ASSERT_NE(d, nullptr);
  EXPECT_DOUBLE_EQ(d->x, 48);
  EXPECT_DOUBLE_EQ(d->y, 64);
  EXPECT_DOUBLE_EQ(d->z, 80);
  EXPECT_TRUE(d->model && d->modelz2 && d->modely4);
  int frames = 0;
  // Drawing is what ages the debris, so the loop needs no step. The cap of 100 ends the test if
  // the debris fails to expire.
  while (d->alive() && frames < 100) {
    d->draw();
    ++frames;
    // Full opacity holds for 14 draws; the fade fits into the remaining seven.
    if (frames <= 14) {
      EXPECT_DOUBLE_EQ(d->alp, 1);
    }
  }
  EXPECT_EQ(frames, 21);
  EXPECT_LE(d->alp, 1e-9);
  EXPECT_NEAR(d->rz, 10.7, 0.05);
}

TEST_F(WorldItems, NoteMarkerShowsItsTextOnceNear) {
  InfoMarker* m = make<InfoMarker>(infoMarker, p->x + 25, p->y, p->z);
  m->t = "Look here";
  m->step();
  EXPECT_TRUE(m->alive());
  // The same marker is moved from 25 to 19 away, so the distance alone decides.
  m->x = p->x + 19;
  m->step();
  EXPECT_FALSE(m->alive());
  EXPECT_EQ(p->txtT, "Look here");
  EXPECT_TRUE(eng::audio().is_playing(kSndText));
}

TEST(WorldItemArt, CrackImageRoundsAndClampsTheProgress) {
  // NaN fails ordinary comparisons and could slip through a clamp into the integer conversion, so
  // it has its own case and must give 0.
  const std::pair<double, int> cases[] = {{-3, 0}, {0.4, 0}, {12.6, 13}, {35, 35}, {500, 35}, {NAN, 0}};
  for (auto [rt, img] : cases) EXPECT_EQ(crack_image(rt), img) << rt;
}

TEST(WorldItemArt, CrackStripGrowsFromHairlineToShatteredFace) {
  const auto frames = crack_frames();
  ASSERT_EQ(frames.size(), size_t(kCrackFrames));
  std::vector<int> marked;
  for (const eng::Image& f : frames) {
    ASSERT_EQ(f.w, kCrackSize);
    ASSERT_EQ(f.h, kCrackSize);
    // Counts the pixels with any alpha, which is the area the cracks cover.
    int n = 0;
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) n += f.get(x, y).a > 0;
    marked.push_back(n);
  }
  EXPECT_GT(marked.front(), 0);
  EXPECT_LT(marked.front(), 10);  // a hairline
  // Neighbouring frames may cover the same area, but a later one may not cover less.
  for (size_t i = 1; i < marked.size(); ++i) EXPECT_GE(marked[i], marked[i - 1]) << i;
  EXPECT_GT(marked.back(), kCrackSize * kCrackSize / 3);
  EXPECT_LT(marked.back(), kCrackSize * kCrackSize);  // the block still shows through
}

TEST(WorldItemArt, SoundsAreRegisteredUnderTheirNames) {
  // Starting from an empty list shows that this one registration gives the sounds their fixed
  // indices.
  eng::audio().sounds_clear();
  register_world_item_art();
  const std::pair<const char*, int> names[] = {
      {"sfxPlace", kSndPlace}, {"sfxPop", kSndPop}, {"blueSfx", kSndBlue}, {"clothSfx", kSndCloth}, {"sfx_text", kSndText}};
  for (auto [name, snd] : names) {
    EXPECT_EQ(eng::sound_index(name), snd) << name;
    // A name could be registered with no samples behind it; a positive length rules that out.
    EXPECT_GT(eng::sound_length_frames(snd), 0) << name;
  }
}

}  // namespace
