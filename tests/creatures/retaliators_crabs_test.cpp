// The retaliating animals, the crab and the mine spider: when each engages, chases and bites, what
// calms or stops it, the crab's forbidden ground, the spider's post, drop and story flag.
#include <gtest/gtest.h>

#include <string>

#include "../engine/temp_dir.h"
#include "creature_test_util.h"
#include "engine/ini.h"
#include "player/saves.h"

namespace {

using Wild = creature_test::GroundWorld;

// Pairs of rows sit on either side of each limit: a fox engages at 150 but not at 151, and bites
// at 20 but only chases at 21. The fox needs anger, while the crab and the mine spider attack
// unprovoked. Invisibility stops the crab but not the mine spider, and without Survival none of
// the rows engages.
TEST_F(Wild, WhoEngagesAndBites) {
  struct Case {
    int kind;
    double dx;
    int angry, survival, invisible;
    bool meat;
    bool chases;    // its target is the player after one frame
    double bite;    // health one 72-frame run takes per bite (0: none)
  };
  const Case cases[] = {
      {o_fox, 150, 1, 1, 0, false, true, 0},  {o_fox, 151, 1, 1, 0, false, false, 0},
      {o_fox, 100, 0, 1, 0, true, false, 0},  {o_fox, 20, 1, 1, 0, false, false, 4},
      {o_fox, 21, 1, 1, 0, false, true, 0},   {o_tiger, 20, 1, 0, 0, false, false, 0},
      {o_horse, 20, 1, 1, 0, false, false, 4}, {o_spider, 21, 0, 1, 0, false, true, 0},
      {o_spider, 20, 0, 1, 0, false, false, 2}, {o_spider, 20, 0, 0, 0, false, false, 0},
      {o_spider, 20, 0, 1, 1, false, false, 0}, {o_spider, 100, 0, 1, 1, false, false, 0},
      {o_spider_mine, 20, 0, 1, 1, false, false, 6}, {o_spider_mine, 100, 0, 0, 0, false, false, 0},
      {o_spider_mine, 100, 0, 1, 1, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << kind_name_of(c.kind) << " at " << c.dx << " angry " << c.angry
                                    << " survival " << c.survival << " invisible " << c.invisible);
    // Full health and no armour in each row, so that a bite costs its whole amount and earlier
    // rows leave no trace.
    global.Survival = c.survival, global.Invisible = c.invisible, global.Health = 100, global.Armor = 0;
    Creature* a = resting(c.kind);
    a->angry = c.angry;
    player_at(500 + c.dx);
    hold(127, 22, c.meat ? 5 : 0);
    a->user_event(1);
    EXPECT_EQ(a->pathX == p->x, c.chases);
    // The frame above and these 71 make the 72. A head turning 25 a frame makes exactly 5 turns in
    // that time and meets each multiple of 5 degrees once; the seven from -15 to 15 fit the 7
    // bites expected.
    const int bites = count_bites(*a, 71, c.bite, [a, &c] {
      // Anger is renewed along with the position, so that neither calming down nor moving away
      // cuts the run short.
      a->angry = c.angry && c.survival;
      a->x = 500, a->y = 500, a->z = 108, a->zspeed = 0, a->jump = 1;  // kept in place, at rest
    });
    EXPECT_EQ(bites, c.bite > 0 ? 7 : 0);
    const bool hops = c.bite > 0 && (c.kind == o_spider || c.kind == o_spider_mine);
    EXPECT_EQ(a->zspeed, hops ? -5 : 0);  // the crabs bite hopping
    clear({c.kind});
  }
}

// With armour at 50 the bites of 4, 2 and 6 from the table above become 2, 1 and 3.
TEST_F(Wild, ArmourHalvesEveryBite) {
  struct Case {
    int kind;
    double bite;
  };
  global.Armor = 50;
  for (const Case& c : {Case{o_fox, 2}, Case{o_spider, 1}, Case{o_spider_mine, 3}}) {
    SCOPED_TRACE(kind_name_of(c.kind));
    global.Health = 100;
    Creature* a = resting(c.kind);
    a->angry = 1;
    // One frame adds 25, which brings the head to 360.
    a->headXX = 335;  // a bite frame next
    player_at(510);
    a->user_event(1);
    EXPECT_NEAR(100 - global.Health, c.bite, 1e-9);
    clear({c.kind});
  }
}

// Creation itself removes a crab on forbidden ground. The rows try opposite corners of two
// rectangles, with points one unit outside that must stay, and then a column that is solid at
// level 4.
TEST_F(Wild, TheCrabsForbiddenGround) {
  struct Case {
    double x, y;
    bool stays;
  };
  reset_world();
  // Cells are 16 wide, so cell 200 has its middle at 200 * 16 + 8 = 3208, cell 10 at 168, and cell
  // 201 at 3224.
  global.blocks.add_block(200, 10, 4, 1);  // a solid level 4 at (3208, 168)
  global.blocks.add_block(201, 10, 3, 1);  // solid only below level 4
  const Case cases[] = {
      {1668, 642, false}, {2807, 1719, false}, {1667, 642, true},  {2808, 1719, true},
      {1912, 3528, false}, {2332, 3981, false}, {2333, 3981, true}, {3208, 168, false},
      {3224, 168, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
    Creature* crab = creature(o_spider, c.x, c.y);
    EXPECT_EQ(crab->alive(), c.stays);
    if (c.stays) EXPECT_EQ(crab->z, 70);
    clear({o_spider});
  }
}

TEST_F(Wild, TheMineSpiderKeepsItsPost) {
  Creature* spider = creature(o_spider_mine, 1994, 552);
  Creature* crab = creature(o_spider, 1000, 552);
  EXPECT_EQ(spider->z, 199);
  // One player position serves both: the crab is removed for its distance, while the mine spider
  // lives on.
  p->x = 1994 + 1000, p->y = 552;  // 1000 from the spider; the crab is 1994 away
  spider->step();
  crab->step();
  EXPECT_TRUE(spider->alive());
  EXPECT_FALSE(crab->alive());
  // Moved off its post and given a vertical speed. One step has to restore all three coordinates
  // and stop the motion, or it would drift away again.
  spider->x = 100, spider->z = 28, spider->zspeed = 4;
  spider->step();
  EXPECT_EQ(spider->x, 1994);
  EXPECT_EQ(spider->y, 552);
  EXPECT_EQ(spider->z, 199);
  EXPECT_EQ(spider->zspeed, 0);
}

TEST_F(Wild, TheMineSpiderWritesAnim6OnceAtDeath) {
  // Death sets levCont6 in every slot, but the key reaches the file only where the case says so.
  // Leaving the room alive does neither.
  for (const DeathFlagCase& c : kDeathFlagCases) {
    SCOPED_TRACE(testing::Message() << c.slot << " " << c.dies);
    fresh_slot_file(c.slot, global.levCont6);
    Creature* spider = creature(o_spider_mine, 1994, 552);
    p->x = spider->x, p->y = spider->y;
    spider->fired = 1;  // the book drops burnt or not
    if (c.dies) {
      spider->hp = 0;
      spider->step();
      EXPECT_EQ(eng::count(obj_book), 1);
      EXPECT_EQ(dynamic_cast<GameObject*>(eng::first(obj_book))->z, spider->z + 6);
    } else {
      spider->room_end();
    }
    EXPECT_EQ(slot_file_key("anim6"), c.written ? 1 : 0);
    EXPECT_EQ(global.levCont6, c.dies ? 1 : 0);
    clear({o_spider_mine, obj_book});
  }
}

TEST_F(Wild, DropsOfTheRetaliatorsAndTheCrab) {
  struct Case {
    int kind;
    int fired;
    int img;
    int most;      // the largest count seen
    bool always;   // dropped every time
  };
  for (const Case& c : {Case{o_fox, 0, 50, 1, true}, Case{o_tiger, 0, 62, 1, true}, Case{o_deer, 0, 63, 2, true},
                        Case{o_horse, 0, 52, 4, true}, Case{o_deer, 1, 0, 0, false}, Case{o_spider, 0, 11, 1, false},
                        Case{o_spider, 1, 0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << kind_name_of(c.kind) << " burnt " << c.fired);
    int drops = 0, most = 0;
    // The largest count must really occur, so a single death would not do. For the crab, whose
    // drop is a matter of chance, the repeats also show both outcomes.
    for (int n = 0; n < 60; ++n) {
      Creature* a = resting(c.kind);
      a->hp = 0, a->fired = c.fired;
      a->step();
      if (auto* item = dynamic_cast<LooseItem*>(eng::first(o_blockitem))) {
        ++drops;
        EXPECT_EQ(item->img, c.img);
        most = std::max(most, int(item->cnt));
      }
      clear({c.kind, o_blockitem});
    }
    EXPECT_EQ(most, c.most);
    // At 7 in 11 the crab should drop about 38 times in 60, so the bounds of 20 and 60 leave wide
    // room for chance.
    if (c.always) EXPECT_EQ(drops, 60);
    else if (c.img) EXPECT_TRUE(drops > 20 && drops < 60) << drops;  // 7 in 11
    else EXPECT_EQ(drops, 0);
  }
}

TEST_F(Wild, TheCrabMakesNoGruntButCallsOnMelee) {
  // The sound is registered here under the number the melee call plays, so that the call can be
  // found in the audio log.
  eng::sound_add(400, "sfxCrab2", eng::Recipe{.layers = {{.duration = 0.2f}}});
  Creature* crab = resting(o_spider);
  eng::audio().clear_log();
  crab->alarm(0);
  EXPECT_TRUE(eng::audio().log().empty());
  crab->user_event(8);
  ASSERT_EQ(eng::audio().log().size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // entry's prefix and ignores what follows the number.
  EXPECT_EQ(eng::audio().log().front().rfind("play 400", 0), 0u);
}

}  // namespace
