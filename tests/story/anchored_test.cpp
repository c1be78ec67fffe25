// The anchored people: two legs out and back to the start point, following within talk range,
// standing within 20, the body-centred probe, invulnerability, the calm rule and no removal by
// distance.
#include <gtest/gtest.h>

#include <cmath>

#include "story/npc_standins.h"
#include "humanoid_world.h"

namespace {

// The loops below fetch these kinds as AnchoredHumanoid, so a kind added here must be of that
// class. o_her stands just in the skin table of the first test, which asks for the wider Humanoid
// type.
constexpr int kAnchoredKinds[] = {o_jacky, o_pirate_command_1, o_pirate_command_2, o_king, o_princess};

class Anchored : public story_test::HumanoidWorld {};

TEST_F(Anchored, EachStoryPersonIsDrawnInItsSkinWhileInViewWithItsSizeWeaponAndFlash) {
  struct Case {
    int kind, first_skin, last_skin;
    int war;
    double model_scale, lift, scale;
    bool flashes;
  };
  // Equal first and last skins mean one fixed skin. The sailors may hold any from 51 to 56, so the
  // test checks a range and then that npc_skin agrees with the texture of the body.
  const Case cases[] = {
      {o_jacky, 50, 50, 1, 0.35, 3, 1.5, true},           {o_pirate_command_1, 51, 56, 1, 0.35, 3, 1.5, true},
      {o_pirate_command_2, 51, 56, 1, 0.35, 3, 1.5, true}, {o_king, 63, 63, 0, 0.35, 3, 1.5, true},
      {o_princess, 67, 67, 0, 0.25, 0, 1, true},           {o_her, 109, 109, 0, 0.35, 3, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kind_name_of(c.kind));
    auto* h = person<Humanoid>(c.kind);
    ASSERT_NE(h, nullptr);
    EXPECT_GE(h->texture, c.first_skin);
    EXPECT_LE(h->texture, c.last_skin);
    EXPECT_EQ(npc_skin(*h), h->texture);
    EXPECT_EQ(h->war, c.war);
    EXPECT_EQ(h->_scale, c.model_scale);
    EXPECT_EQ(h->hhh, c.lift);
    EXPECT_EQ(h->scale, c.scale);
    // person() leaves vis at 0, which must keep the skin out of the draw log. With vis at 1 and
    // the player still at 1000, 1000 the skin is drawn, so here the flag decides, not the
    // distance.
    p->x = p->y = 1000;
    EXPECT_EQ(test_gui::textured_by(test_gui::drawn_by(*h), h->texture), 0);
    h->vis = 1;
    h->red = kHitFlashFrames;
    const auto log = test_gui::drawn_by(*h);
    EXPECT_GT(test_gui::textured_by(log, h->texture), 4);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().colour, c.flashes ? eng::rgb(255, 0, 0) : eng::kWhite);
    clear({c.kind});
  }
}

TEST_F(Anchored, TwoLegsOutThenTheStartPointOverAndOver) {
  for (int kind : kAnchoredKinds) {
    SCOPED_TRACE(kind_name_of(kind));
    auto* h = person<AnchoredHumanoid>(kind);
    EXPECT_EQ(h->startX, 500);
    EXPECT_EQ(h->startY, 500);
    p->x = p->y = 1000;  // far beyond the chase range and any talk
    std::vector<std::pair<double, double>> targets;
    double last_x = h->pathX, last_y = h->pathY;
    // A target is recorded when user_event(1) changes pathX or pathY. After the push, sizes 1, 2,
    // 4 and 5 are legs of 40 from the body, and sizes 3 and 6 are returns to the start, found at
    // indexes 2 and 5. The 2000 calls are a ceiling that ends the loop if targets stop changing.
    for (int f = 0; f < 2000 && targets.size() < 6; ++f) {
      h->user_event(1);
      if (h->pathX == last_x && h->pathY == last_y) continue;
      targets.emplace_back(h->pathX, h->pathY);
      if (targets.size() % 3 != 0) {
        EXPECT_NEAR(std::hypot(h->pathX - h->x, h->pathY - h->y), 40, 1e-6);
      }
      last_x = h->pathX, last_y = h->pathY;
    }
    ASSERT_EQ(targets.size(), 6u);
    for (size_t k : {2u, 5u}) {
      EXPECT_EQ(targets[k].first, 500);
      EXPECT_EQ(targets[k].second, 500);
    }
    EXPECT_EQ(h->walkp, 0);
    clear({kind});
  }
}

TEST_F(Anchored, WithinTalkRangeItComesToWithin20AndStands) {
  struct Case {
    double dx;
    bool follows, stands;
  };
  for (const Case& c : {Case{25, true, false}, Case{15, false, true}, Case{36, false, false}}) {
    SCOPED_TRACE(c.dx);
    auto* h = person<Sailor>(o_pirate_command_1);
    h->vis = 1;
    // The path, wait and speed start at values that neither following nor standing would leave, so
    // a call that does nothing cannot pass for either.
    h->pathX = 480, h->pathY = 480, h->goWait = 50, h->anSpeed = 0.5;
    player_at(c.dx);
    // The GUI frame must come first: drawing the prompt sets _canTalk from the distance, and
    // user_event(1) then runs with that state.
    gui(*h);
    h->user_event(1);
    EXPECT_EQ(h->pathX == p->x && h->pathY == p->y, c.follows);
    EXPECT_EQ(h->pathWait, 0);
    EXPECT_EQ(h->anSpeed == 0 && h->spd == 0, c.stands);
    clear({o_pirate_command_1});
  }
}

TEST_F(Anchored, TheProbeLooksEightUnitsAroundTheBody) {
  struct Case {
    int block_x;  // a block at its own level in this cell column, row 31
    double x;
    bool jumps;
  };
  // At x 500 (cell 31) the cell probe would also fire on cell 29; this one reaches only 8 units.
  for (const Case& c : {Case{32, 509, true}, Case{32, 500, false}, Case{29, 500, false}, Case{30, 500, true}}) {
    // Cells are 16 wide. From 509 the probe reaches 517, which is in cell 32, so it jumps; from
    // 500 it spans 492 to 508, cells 30 and 31, so blocks in 29 and 32 are missed.
    SCOPED_TRACE(testing::Message() << c.block_x << " " << c.x);
    global.blocks.add_block(c.block_x, 31, 6, 1);
    auto* h = person<Sailor>(o_pirate_command_2, c.x, 500);
    h->anSpeed = 1;
    h->user_event(2);
    EXPECT_EQ(h->jump == 0 && h->zspeed == -5, c.jumps);
    // Puts the body back at rest after a possible jump, with a speed so small that it must count
    // as standing.
    h->jump = 1, h->zspeed = 0, h->anSpeed = 0.01;
    h->user_event(2);
    EXPECT_EQ(h->jump, 1);  // standing still: no jump
    // clear() is given just the person's kind, so the block has to go separately or it would still
    // stand in later cases.
    global.blocks.remove_block(c.block_x, 31, 6);
    clear({o_pirate_command_2});
  }
}

TEST_F(Anchored, InvulnerableKindsAreBackAt100AndCalmAtEachCallAndNoneLeavesByDistance) {
  struct Case {
    int kind;
    bool invulnerable;
  };
  for (const Case& c : {Case{o_jacky, true}, Case{o_king, true}, Case{o_princess, true},
                        Case{o_pirate_command_1, false}, Case{o_pirate_command_2, false}}) {
    SCOPED_TRACE(kind_name_of(c.kind));
    auto* h = person<AnchoredHumanoid>(c.kind);
    // An hp of 3 is low enough to show the refill to 100, yet above 0, so a sailor that keeps it
    // does not die in the step() below.
    h->hp = 3, h->angry = 1;
    h->user_event(1);
    EXPECT_EQ(h->hp, c.invulnerable ? 100 : 3);
    EXPECT_EQ(h->angry, c.invulnerable ? 0 : 1);
    p->x = 5000;
    h->step();
    EXPECT_TRUE(h->alive());
    clear({c.kind});
  }
}

TEST_F(Anchored, EveryStoryPersonComesForHeldMeatWithin150) {
  hold(127, 22, 1);
  for (int kind : kAnchoredKinds) {
    for (double dx : {149.0, 151.0}) {
      SCOPED_TRACE(testing::Message() << kind_name_of(kind) << " " << dx);
      auto* h = person<AnchoredHumanoid>(kind);
      player_at(dx);
      h->user_event(1);
      EXPECT_EQ(h->pathX == p->x && h->pathY == p->y, dx < 150);
      clear({kind});
    }
  }
}

TEST_F(Anchored, OnlyCreativeModeCalmsAnAngrySailorAndASailorDies) {
  struct Case {
    int survival, ring;
    int angry_after;
  };
  // Survival 0 calms him; the ring, Invisible 1, does not. The last row also leaves survival on
  // and the ring off for the death check after the loop.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{1, 0, 1}}) {
    global.Survival = c.survival, global.Invisible = c.ring;
    auto* h = person<Sailor>(o_pirate_command_1);
    h->angry = 1;
    h->calm_rule();
    EXPECT_EQ(h->angry, c.angry_after) << c.survival << c.ring;
    clear({o_pirate_command_1});
  }
  auto* h = person<Sailor>(o_pirate_command_2);
  h->hp = 0;
  h->step();
  EXPECT_FALSE(h->alive());
  EXPECT_EQ(eng::count(o_blockitem), 1);
}

}  // namespace
