// The rescue quest: the Princess's lines and meeting, her trailing, the King's lines and his one
// hand-over with its writes.
#include "story/king_princess.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/ini.h"
#include "items/world_items.h"
#include "humanoid_world.h"

namespace {

class Quest : public story_test::HumanoidWorld {
 protected:
  void SetUp() override {
    HumanoidWorld::SetUp();
    (void)eng::file_delete(eng::Root::Save, "\\Sett2.ini");
    // The quest writes to the file named here and slot_key reads the same name, so the two must
    // change together. The file is deleted beforehand, so no key survives from an earlier test.
    global.settFile = "\\Sett2.ini";
  }
  // Opens the file afresh on each call, so it sees what has been written by then. The quest stores
  // 1 and 2, so -1 can stand for a key that is absent.
  static double slot_key(const char* key) {
    eng::Ini ini(eng::Root::Save, "\\Sett2.ini");
    return ini.read_real("Data", key, -1);
  }
  // Sums the stack sizes of loose crowns, sheet 127 image 68, not the number of objects: one stack
  // of two would give 2. Objects that are not a LooseItem add nothing.
  static int crowns() {
    int n = 0;
    eng::for_each(o_blockitem, [&n](eng::Instance& in) {
      const auto* item = dynamic_cast<const LooseItem*>(&in);
      n += item && item->spr == 127 && item->img == 68 ? item->cnt : 0;
    });
    return n;
  }
};

TEST_F(Quest, TheMeetingSetsFollowingAndTheLineFollowsPlaceAndState) {
  struct Case {
    int boss_loc, state;
    const char* first, *second;  // the toast on the first and the second frame in range
    int state_after;
  };
  const char* arena = "Forest Princess:#You're from the forest?#Hell Dragon locked me here.#Help me get out of here.";
  // Outside the arena the first frame in range just moves the state from 0 to 1 and shows no
  // toast; the second frame then finds state 1 and shows its line. With state 2 she thanks the
  // player and does not start following.
  const Case cases[] = {
      {1, 0, arena, arena, 1},
      {0, 0, "", "Forest Princess:#Take me to my father!", 1},
      {0, 2, "Forest Princess:#Thanks for the help!", "Forest Princess:#Thanks for the help!", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.boss_loc << " " << c.state);
    global.bossLoc = c.boss_loc, global.Princess = c.state;
    auto* her = person<Princess>(o_princess);
    her->vis = 1;
    player_at(20);
    p->txtT = "";
    gui(*her);
    EXPECT_EQ(p->txtT, c.first);
    gui(*her);
    EXPECT_EQ(p->txtT, c.second);
    EXPECT_EQ(global.Princess, c.state_after);
    EXPECT_EQ(her->follow, c.state < 2 ? 1 : 0);
    EXPECT_EQ(slot_key("Princess"), -1);  // the meeting writes nothing
    clear({o_princess});
  }
}

TEST_F(Quest, AFollowingPrincessTrailsThePlayerThenTheKingEvenDuringAWait) {
  struct Case {
    int state;
    double to_player, to_king;
    bool heads_for_player, heads_for_king;
  };
  // She sets off beyond 30: 31 moves her and 29 does not. State 1 makes the player her goal, state
  // 2 the King.
  for (const Case& c : {Case{1, 31, 0, true, false}, Case{1, 29, 0, false, false}, Case{2, 0, 31, false, true},
                        Case{2, 0, 29, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.to_player << " " << c.to_king);
    global.Princess = c.state;
    auto* king = person<King>(o_king, 500 - c.to_king, 500);
    p->x = 500 + c.to_player, p->y = 500, p->z = 108;
    // Moves the player 400 away, so a Princess who still trailed the player in state 2 would be
    // caught by the check on her path.
    if (c.state == 2) p->x = 900;
    auto* her = person<Princess>(o_princess);
    her->follow = 1;
    // A wait is running. Trailing must cut it to 0 and set goWait to 10; otherwise the call merely
    // counts it down to 39.
    her->pathWait = 40;
    her->pathX = 450, her->pathY = 450;
    her->user_event(1);
    EXPECT_EQ(her->pathX == p->x && her->pathY == p->y, c.heads_for_player);
    EXPECT_EQ(her->pathX == king->x && her->pathY == king->y, c.heads_for_king);
    EXPECT_EQ(her->pathWait, c.heads_for_player || c.heads_for_king ? 0 : 39);
    if (c.heads_for_player || c.heads_for_king) {
      EXPECT_EQ(her->goWait, 10);
    }
    clear({o_princess, o_king});
  }
}

TEST_F(Quest, TheKingHandsOverOnceWhenSheComesWithin100) {
  struct Case {
    int slot;
    int crown_flag;  // levCont7 before
    bool hands_over;
  };
  // Slot 2 hands over and writes, slot 0 hands over without writing, and a crown flag already at 1
  // blocks the hand-over, leaving the state at 1 and the King at his question.
  for (const Case& c : {Case{2, 0, true}, Case{0, 0, true}, Case{2, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.slot << " " << c.crown_flag);
    (void)eng::file_delete(eng::Root::Save, "\\Sett2.ini");
    p->saveSlot = c.slot;
    global.Princess = 1, global.levCont7 = c.crown_flag;
    auto* king = person<King>(o_king);
    king->vis = 1;
    auto* her = person<Princess>(o_princess, 620, 500);  // 120 away
    player_at(-20);
    p->txtT = "";
    gui(*king);
    EXPECT_EQ(p->txtT, "Forest King:#My daughter?#Is she here?#Where is she?");
    EXPECT_EQ(crowns(), 0);
    her->x = 599;  // 99 away
    // Three frames with her in reach must still leave one crown, which shows that the hand-over
    // does not repeat. The later frames also find state 2, which brings the thanks.
    for (int f = 0; f < 3; ++f) gui(*king);
    const char* thanks = "Forest King:#Thank you!#You find my daughter.#Take my crown!!";
    EXPECT_EQ(p->txtT, c.hands_over ? thanks : "Forest King:#My daughter?#Is she here?#Where is she?");
    EXPECT_EQ(crowns(), c.hands_over ? 1 : 0);
    EXPECT_EQ(global.Princess, c.hands_over ? 2 : 1);
    EXPECT_EQ(global.levCont7, 1);
    const bool written = c.hands_over && c.slot == 2;
    EXPECT_EQ(slot_key("anim7"), written ? 1 : -1);
    EXPECT_EQ(slot_key("Princess"), written ? 2 : -1);
    // The crown is cleared as well, or the next case would not start from a count of 0.
    clear({o_king, o_princess, o_blockitem});
  }
}

TEST_F(Quest, TheKingsLineByStateAndNoneOutOfRange) {
  struct Case {
    int state;
    double dx;
    const char* line;
  };
  // No Princess stands in this world, so the line depends on the state and the distance alone. The
  // range is strict: 34 speaks and 35 does not.
  const Case cases[] = {
      {0, 34, "Forest King:#Help me!#My daughter is missing#Find her and take my crown!"},
      {1, 34, "Forest King:#My daughter?#Is she here?#Where is she?"},
      {2, 34, "Forest King:#Thank you!#You find my daughter.#Take my crown!!"},
      {0, 35, ""},
  };
  for (const Case& c : cases) {
    global.Princess = c.state;
    auto* king = person<King>(o_king);
    king->vis = 1;
    player_at(c.dx);
    // Emptied first, so the blank line expected at 35 means that the King wrote nothing.
    p->txtT = "";
    gui(*king);
    EXPECT_EQ(p->txtT, c.line) << c.state << " " << c.dx;
    EXPECT_EQ(king->_canTalk, c.dx < 35 ? 1 : 0);
    clear({o_king});
  }
}

}  // namespace
