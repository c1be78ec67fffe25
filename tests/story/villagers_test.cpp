// The humanoids on the creature body: the sword swing's timing and cost, the calm rule, the band of
// the bandit boss and its death, and the villager's and the boss's prompts.
#include "story/villagers.h"

#include <gtest/gtest.h>

#include "../gui_frame.h"
#include "engine/assets.h"
#include "engine/files.h"
#include "engine/ini.h"
#include "engine/input.h"
#include "humanoid_world.h"
#include "items/gui_art.h"
#include "items/tap_prompt.h"
#include "screens/screen_art.h"
#include "screens/work_modes.h"

namespace {

// Covers what villagers, bandits and their boss do to the player and offer to him: blows, chases,
// the boss's band, drops at death and the barter and talk prompts. Armour and health are reset for
// each test because blows are measured as a loss of global.Health. Fighting and chasing run
// through user_event(1), and poses, spawning and death through step(). The prompts go through
// gui(), which must run once before a tap can be aimed, as it fills in the prompt point.
class Villagers : public story_test::HumanoidWorld {
 protected:
  void SetUp() override {
    HumanoidWorld::SetUp();
    global.Armor = 0;
    global.Health = 100;
  }
};

TEST_F(Villagers, TheFirstBlowLandsOnThe18thFrameInReachThenEvery16) {
  struct Case {
    double armor, cost;
  };
  // Armour works as a percentage off the blow: 50 turns 6 into 3.
  for (const Case& c : {Case{0, 6}, Case{50, 3}}) {
    SCOPED_TRACE(c.armor);
    global.Armor = c.armor;
    global.Health = 100;
    Humanoid* h = person(o_mob_bandit_winter);
    player_at(20);
    std::vector<int> blows;
    for (int f = 1; f <= 50; ++f) {
      const double before = global.Health;
      // Both are put back 20 apart on every frame, since the event may move the attacker and
      // change the reach or the timing.
      p->x = 520, p->y = 500;
      h->x = 500, h->y = 500;
      h->user_event(1);
      if (global.Health < before) {
        blows.push_back(f);
        EXPECT_DOUBLE_EQ(before - global.Health, c.cost);
      }
    }
    // The first blow takes 18 frames and later ones 16 each: 18, 34, 50. The loop ends exactly on
    // the third.
    EXPECT_EQ(blows, (std::vector<int>{18, 34, 50}));
    EXPECT_EQ(p->bloomA, 1);
    clear({o_mob_bandit_winter});
  }
}

TEST_F(Villagers, WhoChasesByAngerMeatModeAndRing) {
  struct Case {
    int kind;
    int survival, ring, meat;
    double dx;
    bool chases;
  };
  // The villager cares only about meat in hand, with the limit between 149 and 151. The bandit
  // attacks unprovoked in survival, with the limit between 300 and 501, unless the ring is worn.
  // Meat angers it even outside survival, at its own longer range.
  const Case cases[] = {
      {o_mob_enemy, 1, 0, 0, 100, false},       {o_mob_enemy, 1, 0, 1, 149, true},
      {o_mob_enemy, 1, 0, 1, 151, false},       {o_mob_bandit_winter, 1, 0, 0, 300, true},
      {o_mob_bandit_winter, 1, 0, 0, 501, false}, {o_mob_bandit_winter, 0, 0, 0, 300, false},
      {o_mob_bandit_winter, 1, 1, 0, 300, false}, {o_mob_bandit_winter, 0, 0, 1, 300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.survival << c.ring << c.meat << " " << c.dx);
    global.Survival = c.survival;
    global.Invisible = c.ring;
    hold(127, 24, c.meat ? 2 : 0);
    Humanoid* h = person(c.kind);
    player_at(c.dx);
    h->user_event(1);
    // A chase shows as a path target equal to the player's position after a single event.
    EXPECT_EQ(h->pathX == p->x && h->pathY == p->y, c.chases);
    clear({c.kind});
  }
}

TEST_F(Villagers, ThePoseEasesAtMost5DegreesAStepAlsoPaused) {
  Humanoid* h = person(o_mob_enemy);
  p->pause = 1;
  // A walking speed gives the limbs a pose to move to. Without movement the 5 degree limit would
  // hold trivially, which the last check rules out.
  h->spd = 0.75;
  for (int f = 0; f < 20; ++f) {
    const auto before = h->rot;
    h->step();
    for (size_t k = 0; k < 8; ++k) EXPECT_LE(std::abs(h->rot[k] - before[k]), 5 + 1e-9);
  }
  EXPECT_NE(h->rot, (std::array<double, 8>{}));
}

TEST_F(Villagers, TheBossKeepsFiveOfOtherAndRefillsAfterADeath) {
  auto* boss = creature<Humanoid>(o_bandir_winter, 500, 500);
  boss->z = 108;
  player_at(0);
  // Eight steps are more than the band needs, so the counts also show that spawning stops. Four
  // bandits make five of o_other because the boss counts too.
  for (int f = 0; f < 8; ++f) boss->step();
  EXPECT_EQ(eng::count(o_other), 5);
  EXPECT_EQ(eng::count(o_mob_bandit_winter), 4);
  eng::for_each(o_mob_bandit_winter, [](eng::Instance& in) {
    const double d = std::hypot(in.x - 500, in.y - 500);
    EXPECT_GE(d, 300);
    // The bound fits offsets of up to 400 on both axes: the far corner is 400 * sqrt(2), about
    // 566, from the boss.
    EXPECT_LT(d, 400 * std::sqrt(2.0));
    EXPECT_EQ(creature_fields(&in)->angry, 1);
  });
  eng::destroy(eng::first(o_mob_bandit_winter));
  eng::end_frame();
  p->pause = 1;
  boss->step();
  EXPECT_EQ(eng::count(o_other), 4);  // paused: none
  p->pause = 0;
  // The boss stands at x 500, so 1001 puts the player 501 away, just outside the range.
  p->x = 1001;  // beyond 500 in the plane: none
  boss->step();
  EXPECT_EQ(eng::count(o_other), 4);
  p->x = 500;
  boss->step();
  EXPECT_EQ(eng::count(o_other), 5);
  p->x = 5000;  // the boss never leaves by distance
  boss->step();
  EXPECT_TRUE(boss->alive());
}

TEST_F(Villagers, TheBossDropsTheRingEvenBurntAndWritesAnim0OnceAtDeath) {
  for (const DeathFlagCase& c : kDeathFlagCases) {
    SCOPED_TRACE(testing::Message() << c.slot << " " << c.dies);
    fresh_slot_file(c.slot, global.levCont0);
    p->pause = 1;  // no band
    auto* boss = creature<Humanoid>(o_bandir_winter, 500, 500);
    boss->fired = 1;
    if (c.dies) {
      boss->hp = 0;
      boss->step();
      EXPECT_EQ(eng::count(obj_ring), 1);
    } else {
      // Leaving the room without a death is the contrast case: levCont0 must stay at 0.
      boss->room_end();
    }
    // The file is checked against written and the global against dies, because a death need not
    // reach the file in every slot case.
    EXPECT_EQ(slot_file_key("anim0"), c.written ? 1 : 0);
    EXPECT_EQ(global.levCont0, c.dies ? 1 : 0);
    clear({o_bandir_winter, obj_ring});
  }
}

TEST_F(Villagers, AVillagerHasANameARemarkAnOfferAndABurntVillagerDropsNothing) {
  for (int fired : {0, 1}) {
    Humanoid* h = person(o_mob_enemy);
    EXPECT_FALSE(h->name.empty());
    EXPECT_EQ(h->bartSpr, 117);
    EXPECT_GE(h->bartImg, 0);
    EXPECT_LE(h->bartImg, 35);
    EXPECT_GE(h->bartPrice, 10);
    EXPECT_LE(h->bartPrice, 500);
    EXPECT_GE(h->texture, 51);
    EXPECT_LE(h->texture, 56);
    EXPECT_EQ(h->angry, 0);
    h->fired = fired;
    // Death is handled in the next step, so fired must already be set by then to suppress the
    // drop.
    h->hp = 0;
    h->step();
    EXPECT_EQ(eng::count(o_blockitem), fired ? 0 : 1);
    // A burnt villager leaves no item, so the range check applies only to the unburnt pass.
    if (auto* item = dynamic_cast<LooseItem*>(eng::first(o_blockitem))) {
      EXPECT_GE(item->img, 1);
      EXPECT_LE(item->img, 9);
    }
    clear({o_mob_enemy, o_blockitem});
  }
}

TEST_F(Villagers, TheNameShowsWithin34Not35) {
  for (double d : {34.0, 35.0}) {
    SCOPED_TRACE(d);
    Humanoid* h = person(o_mob_enemy);
    h->vis = 1;
    // Cleared on each pass, or the name shown at 34 would still be there at 35.
    p->txtT = "", p->txtA = 0;
    player_at(d);
    gui(*h);
    EXPECT_EQ(h->_canTalk, d < 35 ? 1 : 0);
    EXPECT_EQ(p->txtT, d < 35 ? h->name : "");
    clear({o_mob_enemy});
  }
}

TEST_F(Villagers, PromptTapsByFormPageAndPause) {
  struct Case {
    const char* what;
    int kind;
    double press, release;  // pointer offsets from the prompt point, in scr_scale
    int pause;
    int page;  // -1: nothing opens
  };
  // The villager's faces sit 100 to either side, and the release decides: a press at 400 let go on
  // the right face opens page 1. The boss's prompt also needs the press on it, so the same kind of
  // swipe opens nothing.
  const Case cases[] = {
      {"right face", o_mob_enemy, 100, 100, 0, 1},
      {"left face", o_mob_enemy, -100, -100, 0, 0},
      {"swipe onto the right face", o_mob_enemy, 400, 100, 0, 1},
      {"between the faces", o_mob_enemy, 0, 0, 0, -1},
      {"paused", o_mob_enemy, 100, 100, 1, -1},
      {"boss tap", o_bandir_winter, 0, 0, 0, 0},
      {"swipe onto the boss", o_bandir_winter, 400, 0, 0, -1},
      {"boss paused", o_bandir_winter, 0, 0, 1, -1},
  };
  global.Survival = 0;  // the boss is calm
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Humanoid* h = person(c.kind);
    h->angry = 0;
    facing(*h);
    p->pause = 0;
    // The page starts at -1 so that opening page 0 can be told from opening nothing.
    p->workMode = 0, p->Telect = 0, p->alTelectMode = -1;
    gui(*h);
    const double x0 = p->x_2d[size_t(h->ix)], y0 = p->y_2d[size_t(h->iy)];
    // The pause comes only after the first gui() call, so the prompt point is known even in the
    // paused cases.
    p->pause = c.pause;
    // Press and release are each followed by a gui() call, so the prompt sees them as two separate
    // frames.
    eng::input().feed_pointer_down(0, x0 + c.press * p->scr_scale, y0);
    gui(*h);
    eng::input().feed_pointer_up(0, x0 + c.release * p->scr_scale, y0);
    gui(*h);
    const bool opened = p->workMode == kScreenBarter && p->Telect == 1;
    EXPECT_EQ(opened, c.page >= 0);
    if (opened) {
      EXPECT_EQ(p->alTelectMode, c.page);
      EXPECT_EQ(p->objRotate, h->id());
    }
    clear({c.kind});
    eng::input().begin_frame();
  }
}

// Each form draws its own pieces at alpha scaleT - pauseA: the villager a slot frame (at 0.9 of that)
// and a face icon at each button, 21 barter on the left and 22 talk on the right; the boss the dark
// disc spr_stick2 under its label, not the stations' plate.
TEST_F(Villagers, EachPromptFormDrawsItsOwnPieces) {
  struct Piece {
    int spr, sub;
    eng::Colour colour;
    double alpha;
    std::vector<double> dx;  // from the prompt point, in scr_scale
  };
  struct Case {
    int kind;
    std::vector<Piece> pieces;
  };
  // With scaleT 0.8 and pauseA 0.3 the base alpha is 0.5, and the slot frame gets 0.9 * 0.5 =
  // 0.45. The empty list for the plate asserts that it is not drawn at all.
  const Case cases[] = {
      {o_mob_enemy,
       {{kSprCrafting, 0, eng::kWhite, 0.45, {-100, 100}},
        {kSprFaces, 21, eng::kWhite, 0.5, {-100}},
        {kSprFaces, 22, eng::kWhite, 0.5, {100}}}},
      {o_bandir_winter, {{kSprStick2, 0, eng::kBlack, 0.5, {0}}, {kSprPromptPlate, 0, eng::kBlack, 0.5, {}}}},
  };
  // The origin 2, 2 is the middle of a 4 by 4 image, so the mean of the drawn corners is the draw
  // position. Each sprite gets kFacesImages images so that sub-images 21 and 22 exist.
  for (int spr : {kSprCrafting, kSprFaces, kSprStick2, kSprPromptPlate})  // small stand-ins, centred
    eng::sprite_add(spr, "", std::vector<eng::Image>(kFacesImages, eng::Image(4, 4)), 2, 2);
  global.Survival = 0;  // the boss is calm
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Humanoid* h = person(c.kind);
    h->angry = 0;
    facing(*h);
    gui(*h);  // the prompt point
    h->scaleT = 0.8;
    p->pauseA = 0.3;
    const double x0 = p->x_2d[size_t(h->ix)];
    const auto log = test_gui::frame([&] { h->draw_gui(); });
    for (const Piece& piece : c.pieces) {
      std::vector<double> at;
      for (const eng::DrawRecord& r : test_gui::sprites(log, piece.spr)) {
        if (r.tex.sub != piece.sub) continue;
        EXPECT_EQ(r.colour, piece.colour);
        EXPECT_NEAR(r.alpha, piece.alpha, 1e-9);
        double cx = 0;
        for (const auto& v : r.corners) cx += v.x / double(r.corners.size());
        // Dividing by scr_scale and rounding turns screen positions back into the table's offsets,
        // such as -100 and 100.
        at.push_back(std::round((cx - x0) / p->scr_scale));
      }
      EXPECT_EQ(at, piece.dx) << "sprite " << piece.spr << ":" << piece.sub;
    }
    clear({c.kind});
    p->pauseA = 0;
  }
}

TEST_F(Villagers, AnAngryOrHiddenPersonHasNoPrompt) {
  // Each pair isolates one reason: the first person is angry but in view, the second calm but
  // hidden.
  for (auto [angry, vis] : {std::pair{1, 1}, std::pair{0, 0}}) {
    Humanoid* h = person(o_mob_enemy);
    facing(*h);
    h->angry = angry, h->vis = vis;
    gui(*h);
    EXPECT_EQ(h->_canTalk, 0);
    EXPECT_EQ(h->scaleT, 0);
    clear({o_mob_enemy});
  }
}

}  // namespace
