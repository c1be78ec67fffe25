// The Dragontamer's return point, thresholds and prompt; the sailors' tips and ship spots.
#include "story/dragontamer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input.h"
#include "engine/services.h"
#include "screens/work_modes.h"
#include "humanoid_world.h"

namespace {

class Dragontamers : public story_test::HumanoidWorld {
 protected:
  // loc is 0 for the Forest, 1 for Frozenland and 2 for Heaven, and boss_loc 1 is the arena
  // whatever loc says. Call it before step(), which picks thresholds and ship spots by these
  // values. Tests that skip it run in the Forest, as SetUp leaves both at 0.
  void place(int boss_loc, int loc) {
    global.bossLoc = boss_loc;
    global.winiLoc[global.slot()] = loc;
  }
};

TEST_F(Dragontamers, TimerOneRecordsTheReturnPointTheCreationPointStandsInBefore) {
  auto* h = person<Dragontamer>(o_jacky);
  EXPECT_EQ(h->alarm_get(1), 10);
  EXPECT_GE(h->hp, 10);
  EXPECT_LE(h->hp, 25);
  EXPECT_EQ(h->xst, 500);
  EXPECT_EQ(h->yst, 500);
  h->x = 520, h->y = 530, h->z = 300;
  // The timer is fired by hand instead of counting down its 10 frames. Moving him first tells the
  // recorded point from the creation point.
  h->alarm(1);
  EXPECT_EQ(h->xst, 520);
  EXPECT_EQ(h->yst, 530);
  EXPECT_EQ(h->zst, 300);
}

TEST_F(Dragontamers, PutBackTenAboveHisPointAfterAFallBelowTheThreshold) {
  struct Case {
    const char* where;
    int boss_loc, loc;
    double zst, z;
    bool put_back;
  };
  // The limit is 200 in Heaven and 140 elsewhere, the arena included even when entered from
  // Heaven. A return point under the limit lowers it to 8 below that point: for 124 it is 116, so
  // z 116 stays and 115 is put back; for 190 in Heaven it is 182, so 181 is put back.
  const Case cases[] = {
      {"Frozenland 139", 0, 1, 300, 139, true},  {"Frozenland 140", 0, 1, 300, 140, false},
      {"Heaven 199", 0, 2, 300, 199, true},      {"Heaven 200", 0, 2, 300, 200, false},
      {"Forest 139", 0, 0, 300, 139, true},      {"arena from Heaven 150", 1, 2, 300, 150, false},
      {"arena 139", 1, 2, 300, 139, true},
      // A point below the threshold (the Forest pad at 124): only more than 8 below it.
      {"low pad, 4 below", 0, 0, 124, 120, false}, {"low pad, 8 below", 0, 0, 124, 116, false},
      {"low pad, 9 below", 0, 0, 124, 115, true},  {"low Heaven point, 9 below", 0, 2, 190, 181, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    place(c.boss_loc, c.loc);
    auto* h = person<Dragontamer>(o_jacky);
    h->xst = 450, h->yst = 460, h->zst = c.zst;
    h->z = c.z, h->zspeed = 6;
    h->step();
    EXPECT_EQ(h->x == 450 && h->y == 460 && h->z == c.zst + 10 && h->zspeed == 0, c.put_back);
    // Despite a zspeed of 6, z must be exactly as set: step() does not carry out the fall itself.
    if (!c.put_back) {
      EXPECT_EQ(h->z, c.z);
    }
    clear({o_jacky});
  }
}

TEST_F(Dragontamers, HisTapOpensTheTravelScreenAfterTheMessageInANewWorld) {
  for (int slot : {0, 2}) {
    SCOPED_TRACE(slot);
    // The service log gathers calls across cases, so the message of slot 0 would otherwise be
    // counted again for slot 2.
    eng::services().clear_calls();
    p->saveSlot = slot;
    auto* h = person<Dragontamer>(o_jacky);
    facing(*h);
    // The previous slot's tap left the screen open and the game paused. These values all differ
    // from what the tap must set, so each check below sees a real change.
    p->pause = 0, p->workMode = 0, p->Telect = 0, p->alTelectMode = -1, p->guiWait = 0;
    p->txtT = "";
    gui(*h);
    EXPECT_EQ(p->txtT, "Dragontamer");
    // Read after the first GUI frame, so the pointer goes to the prompt's place as that frame has
    // it. The press alone must do nothing; the tap acts in the frame of the release.
    const double x0 = p->x_2d[size_t(h->ix)], y0 = p->y_2d[size_t(h->iy)];
    eng::input().feed_pointer_down(0, x0, y0);
    gui(*h);
    EXPECT_TRUE(eng::services().calls_of("message").empty());
    eng::input().feed_pointer_up(0, x0, y0);
    EXPECT_TRUE(test_gui::has_text(gui(*h), "TAP#to#TALK"));
    EXPECT_EQ(p->workMode, kScreenTravel);
    EXPECT_EQ(p->alTelectMode, 0);
    EXPECT_EQ(p->Telect, 1);
    EXPECT_EQ(p->pause, 1);
    EXPECT_EQ(p->objRotate, h->id());
    EXPECT_GE(p->guiWait, 1);
    const auto messages = eng::services().calls_of("message");
    ASSERT_EQ(messages.size(), slot == 0 ? 1u : 0u);
    if (!messages.empty()) {
      EXPECT_EQ(messages[0].text, "Please save the game first!");
    }
    clear({o_jacky});
    eng::input().begin_frame();
  }
}

TEST_F(Dragontamers, SailorsKeepATipForLifeAndShowItWithin35WhileCalm) {
  struct Case {
    double dx;
    int angry;
    bool shows;
  };
  for (const Case& c : {Case{34, 0, true}, Case{35, 0, false}, Case{20, 1, false}}) {
    SCOPED_TRACE(c.dx);
    auto* h = person<Sailor>(o_pirate_command_1);
    // Copied before any drawing, so the check after two GUI frames can tell whether the tip was
    // changed on the way.
    const std::string tip = h->name;
    EXPECT_TRUE(std::ranges::find(sailor_tips(), tip) != sailor_tips().end());
    h->vis = 1, h->angry = c.angry;
    player_at(c.dx);
    p->txtT = "";
    gui(*h);
    gui(*h);
    EXPECT_EQ(p->txtT, c.shows ? tip : "");
    EXPECT_EQ(h->_canTalk, c.shows ? 1 : 0);
    EXPECT_EQ(h->name, tip);
    clear({o_pirate_command_1});
  }
}

TEST_F(Dragontamers, SailorsBelow100GoToTheirShipSpotAt124) {
  struct Case {
    int boss_loc, loc, kind;
    double x, y;
  };
  // The arena shares the spots of Frozenland, whichever region loc names: the last two rows repeat
  // the coordinates of rows three and four.
  const Case cases[] = {
      {0, 0, o_pirate_command_1, 1400, 2698}, {0, 0, o_pirate_command_2, 1402, 2553},
      {0, 1, o_pirate_command_1, 3655, 3626}, {0, 1, o_pirate_command_2, 3653, 3784},
      {0, 2, o_pirate_command_1, 2393, 392},  {0, 2, o_pirate_command_2, 2392, 552},
      {1, 2, o_pirate_command_1, 3655, 3626}, {1, 0, o_pirate_command_2, 3653, 3784},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.boss_loc << c.loc << " " << kind_name_of(c.kind));
    place(c.boss_loc, c.loc);
    auto* h = person<Sailor>(c.kind);
    // The limit is strict. At exactly 100 the sailor keeps his x of 500, and at 99.5 the same
    // sailor is moved, raised to 124 and stopped.
    h->z = 100;
    h->step();
    EXPECT_EQ(h->x, 500);  // at 100 it stays
    h->z = 99.5, h->zspeed = 4;
    h->step();
    EXPECT_EQ(h->x, c.x);
    EXPECT_EQ(h->y, c.y);
    EXPECT_EQ(h->z, 124);
    EXPECT_EQ(h->zspeed, 0);
    clear({c.kind});
  }
}

}  // namespace
