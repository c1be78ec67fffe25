// The three-guise boss: the guise by place, the wound rule on its scaled shape, the aim and the
// fireballs, the bob and the pause, the beaten flight with its reward and save, and Hades' exit.
#include "story/phantom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../engine/temp_dir.h"
#include "engine/collision.h"
#include "engine/services.h"
#include "global.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "items/inventory.h"
#include "items/item_ref.h"
#include "items/world_item_art.h"
#include "player/explosions.h"
#include "player/projectiles.h"
#include "player/still_player.h"
#include "screens/screen_art.h"
#include "world/block_store.h"

namespace {

// Drives the boss through its whole life: guise at creation, wounds, aiming and throwing, the
// beaten flight, the reward and the exit to the next room. The place lives in globals that
// creation reads, so make() sets them first and creates second. Tests then set hp and positions by
// hand and call step(), aim(), user_event(1) or draw_gui() directly, with no game loop between.
// Outcomes show up in shared state: the player's toast, bag and bloom, the boss flags, the sound
// log and the save files.
constexpr double kZ = 100;

class PhantomTest : public eng::test::SaveRootTest {
 protected:
  // The order matters: kinds are registered before the player is created, and the placeholders
  // come last so that they fill only the kinds not yet taken. The room "level" must exist because
  // Hades' exit leads there.
  void SetUp() override {
    test_game::start_headless_game(7);
    eng::services().reset();
    world_init(256, 256, 16, 16, 8, 0, 512, 32);
    init_shadow();
    register_game_families();
    eng::register_kind<test_support::StillPlayer>(obj_player, "obj_player", kind_parents(obj_player));
    register_projectiles();
    register_explosions();
    register_phantom();
    register_placeholder_kinds();
    eng::register_room("level", {});
    p = eng::create_as<test_support::StillPlayer>(obj_player, 500, 800);
    p->z = kZ;
    SetBalance(*p);
    ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
  }
  void TearDown() override {
    global.WorldFile.close();
    eng::services().reset();
    test_game::end_headless_game();
  }
  // A phantom made in the place given by bossLoc and the slot's location, at the player's height.
  Phantom* make(int boss_loc, int loc, double x = 500, double y = 500) {
    global.bossLoc = boss_loc;
    global.winiLoc[global.slot()] = loc;
    return eng::create_as<Phantom>(obj_phantom, x, y);
  }
  // A beaten phantom right at the player, whose next step gives the reward.
  Phantom* beaten_at_player(int boss_loc, int loc) {
    // Five units off in y is inside the ten at which the reward is given. The hit points are
    // zeroed after creation because creation sets them by guise.
    Phantom* ph = make(boss_loc, loc, p->x, p->y + 5);
    ph->hp = 0;
    return ph;
  }
  static int count(int kind) { return eng::count(kind); }

  test_support::StillPlayer* p = nullptr;
};

TEST_F(PhantomTest, TheGuiseFollowsThePlace) {
  struct Case {
    int boss_loc, loc, skin;
    double hp;
    const char* seen;
  };
  const Case cases[] = {{0, 0, 59, 50, "Hephaestus saw you"},  // the Forest's guise
                        {0, 1, 59, 50, "Hephaestus saw you"},
                        {0, 2, 60, 50, "Zeus saw you"},
                        {1, 0, 61, 100, "Hades saw you"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.boss_loc << " " << c.loc);
    // Cleared for each case, so a toast left by the previous guise cannot satisfy the check.
    p->txtT.clear(), p->txtA = 0;
    // A height other than kZ, so ph->z can equal 77 only by following the player's present height.
    p->z = 77;
    const Phantom* ph = make(c.boss_loc, c.loc);
    EXPECT_EQ(ph->texture, c.skin);
    EXPECT_EQ(ph->hp, c.hp);
    EXPECT_EQ(ph->hpmax, c.hp);
    EXPECT_EQ(p->txtT, c.seen);
    EXPECT_EQ(p->txtA, 1);
    EXPECT_EQ(ph->z, 77);
    EXPECT_EQ(ph->_scale, 2);
    EXPECT_EQ(ph->war, 0);
    EXPECT_EQ(ph->image_xscale, 5);
  }
}

TEST_F(PhantomTest, ArrowsWoundByGuiseAndInTheArenaByKind) {
  struct Case {
    int boss_loc, loc, im;
    double taken;
    const char* toast;
  };
  // For Hades the expected wound is 0.2 * (im + 1): 0.2 for 0, 1.0 for 4 and 2.2 for 10. In the
  // other two places one kind of arrow takes 1 and the other takes nothing but raises a toast.
  const Case cases[] = {
      {1, 0, 0, 0.2, ""},  {1, 0, 4, 1.0, ""},  {1, 0, 9, 2.0, ""},  {1, 0, 10, 2.2, ""},
      {0, 0, 10, 1, ""},   {0, 0, 9, 0, "You need Heaven Arrows"},
      {0, 2, 9, 1, ""},    {0, 2, 10, 0, "You need Magma Arrows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.boss_loc << " " << c.loc << " " << c.im);
    Phantom* ph = make(c.boss_loc, c.loc);
    ph->z = kZ;
    const double before = ph->hp;
    p->txtT.clear();
    // The wound depends on the image in the player's slot 0, so it must be set before the
    // collision pass.
    p->aImg[0] = c.im;
    // 30 units off the centre: inside the shape only because it is scaled by 5.
    auto* a = eng::create_as<Arrow>(o_arrow, ph->x + 30, ph->y);
    a->z = kZ + 10, a->rx = 0, a->ry = 0;
    eng::collision_pass();
    EXPECT_FALSE(a->alive());
    EXPECT_NEAR(before - ph->hp, c.taken, 1e-12);
    EXPECT_EQ(p->txtT, c.toast);
    // Removed before the next case, so that the next arrow meets only the phantom of its own case.
    eng::destroy(ph);
    eng::end_frame();
  }
}

TEST_F(PhantomTest, AnAimEveryThirtyStepsWithAFireballWhileAboveFiveHitPoints) {
  struct Case {
    double hp;
    double px;  // the player's x; 500 stands right under it
    int aims, fireballs;
  };
  // Hit points of 6 and 5 bracket the throwing limit: at exactly 5 it still aims three times but
  // throws nothing. The x offsets of 0.6 and 0.4 bracket what counts as right under it, where it
  // does not aim at all.
  for (const Case& c : {Case{50, 500.6, 3, 3}, Case{6, 700, 3, 3}, Case{5, 700, 3, 0}, Case{50, 500.4, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.hp << " " << c.px);
    Phantom* ph = make(0, 2, 500, 500);
    ph->hp = c.hp;
    p->x = c.px, p->y = 500;
    int aims = 0;
    double last = ph->sXQ;
    for (int n = 0; n < 61; ++n) {  // steps 1, 31 and 61 aim
      ph->step();
      // sXQ counts down between aims and jumps up when one happens, so a rise from one step to the
      // next marks an aim.
      aims += ph->sXQ > last;
      last = ph->sXQ;
    }
    EXPECT_EQ(aims, c.aims);
    EXPECT_EQ(count(o_fireball_enemy_her), c.fireballs);
    // The fireballs are never stepped here, so each still has its starting position, and xx and zz
    // must equal it. With the player standing still, all three share the phantom's last heading.
    eng::for_each(o_fireball_enemy_her, [&](eng::Instance& in) {
      auto& b = dynamic_cast<Projectile&>(in);
      EXPECT_EQ(b.z, ph->z + 24);
      EXPECT_EQ(b.ry, ph->ry);
      EXPECT_EQ(b.xx, b.x);
      EXPECT_EQ(b.zz, b.z);
      eng::destroy(&in);
    });
    eng::destroy(ph);
    eng::end_frame();
  }
}

TEST_F(PhantomTest, TheAimTurnsToThePlayerBelowItOrAboveOnceBeaten) {
  p->x = 500, p->y = 800, p->z = kZ;  // due +y on the screen: heading 270
  Phantom* ph = make(0, 2, 500, 500);
  // The numbers are 384 for the phantom and 84 for the aimed height: a drop of 300 over a distance
  // of 300.
  ph->z = kZ + 300 - 16;  // the player's z - 16 lies 300 below, 300 away: 45 degrees down
  ph->aim();
  EXPECT_NEAR(double(ph->direction), 270, 1e-9);
  // The heading of 270 gives an ry of 360, not wrapped round to 0.
  EXPECT_NEAR(ph->ry, 360, 1e-9);
  EXPECT_NEAR(ph->rx, 45, 1e-9);
  // Once beaten it aims at the player's z + 8 instead of z - 16 and throws nothing, so the count
  // below stays at one.
  ph->hp = 0;
  ph->z = kZ + 8;  // level with the player's z + 8
  ph->aim();
  EXPECT_NEAR(ph->rx, 0, 1e-9);
  EXPECT_EQ(count(o_fireball_enemy_her), 1);  // only the first aim threw
}

TEST_F(PhantomTest, ItBobsFacesThePlayerAndNeitherActsNorShowsWhilePaused) {
  Phantom* ph = make(0, 2);
  p->x = 500, p->y = 400;  // due -y: bearing 90
  eng::gfx().set_log_enabled(true);
  eng::gfx().clear_log();
  // User event 1 is the drawing, and it also advances the bob, which is why the paused call below
  // must leave hh2 at 5.
  ph->user_event(1);
  EXPECT_FALSE(eng::gfx().draw_log().empty());
  EXPECT_EQ(ph->hh2, 5);
  EXPECT_NEAR(ph->hhh, 12 * std::cos(5 * M_PI / 180), 1e-12);
  EXPECT_NEAR(ph->dir, 90, 1e-9);

  p->pause = 1;
  ph->rot[0] = 25;
  ph->step();
  eng::gfx().clear_log();
  ph->user_event(1);
  EXPECT_TRUE(eng::gfx().draw_log().empty());
  EXPECT_EQ(ph->hh2, 5);
  EXPECT_EQ(ph->rot[0], 25);
  EXPECT_EQ(ph->sXQ, 0);
  p->pause = 0;
  ph->step();
  EXPECT_EQ(ph->rot[0], 20);
  // The first unpaused step aims at once and leaves 29 on the counter, so the next aim comes 30
  // steps later.
  EXPECT_EQ(ph->sXQ, 29);
}

TEST_F(PhantomTest, BeatenItFliesAtThePlayerShrinkingAndRewardsWithinTen) {
  p->x = 500, p->y = 800, p->z = kZ;
  Phantom* ph = make(0, 1, 500, 500);
  ph->z = kZ + 8;
  ph->hp = 0;
  int steps = 0;
  // The limit of 100 ends the loop with a failed check if the phantom never arrives.
  while (ph->alive() && steps < 100) {
    ph->step();
    ++steps;
    if (steps == 1) {
      EXPECT_NEAR(ph->dead_speed, 1, 1e-12);
      // The scale closes a tenth of its gap to 0.1 on each step: 2 becomes 1.81 after the first.
      EXPECT_NEAR(ph->_scale, 2 + (0.1 - 2) / 10, 1e-12);
    }
  }
  EXPECT_FALSE(ph->alive());
  // At no more than 10 a step, the 290 units to the reward radius need at least 29 steps, and the
  // slow start at speed 1 adds more.
  EXPECT_GT(steps, 30);  // about 300 units at up to 10 a step
  EXPECT_NEAR(ph->y, 800, 10);
  EXPECT_EQ(global.BossHell, 0);
  EXPECT_EQ(find_stack(bag_panel(*p), kSheetItems, 54), 0);
  EXPECT_EQ(p->txtT, "Hephaestus Soul added");  // a new world: nothing saved
  EXPECT_EQ(p->bloomA, 1);
  EXPECT_EQ(test_gui::plays(kSndBlue), 1);
}

TEST_F(PhantomTest, ZeusSavesTheSlotInUseAndANewWorldSavesNothing) {
  struct Case {
    int slot;
    const char* toast;
  };
  // The unsaved case must run first: Sett2.ini stays on disk once slot 2 has written it, and the
  // first case expects it to be missing.
  for (const Case& c : {Case{0, "Zeus Soul added"}, Case{2, "Game Saved"}}) {
    SCOPED_TRACE(c.slot);
    global.BossHeaven = 1;
    p->saveSlot = c.slot;
    Phantom* ph = beaten_at_player(0, 2);
    ph->step();
    EXPECT_FALSE(ph->alive());
    EXPECT_EQ(global.BossHeaven, 0);
    // Any cell will do, since only the soul's presence in the bag matters here.
    EXPECT_GE(find_stack(bag_panel(*p), kSheetItems, 55), 0);
    EXPECT_EQ(p->txtT, c.toast);
    EXPECT_EQ(eng::file_exists(eng::Root::Save, "Sett2.ini"), c.slot == 2);
    EXPECT_FALSE(eng::file_exists(eng::Root::Save, "Sett0.ini"));
    EXPECT_EQ(global.SaveTime[2].empty(), c.slot != 2);
    eng::end_frame();
  }
}

TEST_F(PhantomTest, TheSoulToastOnlyClaimsASoulThatFitted) {
  // A different item for each cell fills the bag without stacking, which leaves no room for the
  // soul.
  for (int i = 0; i < kBagUsed; ++i) AddToInventory(*p, kSheetItems, i, 1);
  Phantom* ph = beaten_at_player(0, 0);
  ph->step();
  EXPECT_FALSE(ph->alive());
  // The boss flag is down even though the soul was refused, so a full bag does not keep the boss
  // in the world.
  EXPECT_EQ(global.BossHell, 0);
  EXPECT_EQ(find_stack(bag_panel(*p), kSheetItems, 54), -1);
  EXPECT_EQ(p->txtT, "Inventory full");
}

TEST_F(PhantomTest, HadesOpensTheExitOnceAndOnlyWhileBossWorldStands) {
  struct Case {
    int boss_world;
    int souls, portal_plays, bEnd;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 1, 1, 1}}) {  // the soul counts up from none
    SCOPED_TRACE(c.boss_world);
    global.BossWorld = c.boss_world;
    eng::audio().clear_log();
    Phantom* ph = beaten_at_player(1, 0);
    // A marker text: with BossWorld at 0 no toast may be written, so it must still be there at the
    // end.
    p->txtT = "before";
    for (int n = 0; n < 3; ++n) {  // three passes by the player
      // Hades is not destroyed by the reward and its step may move it, so it is put back in reach
      // for each pass. The bloom and its sound repeat on all three passes; the soul and the portal
      // come once at most.
      ph->x = p->x, ph->y = p->y + 5, ph->z = p->z;
      p->bloomA = 0;
      ph->step();
      EXPECT_EQ(p->bloomA, 1);
    }
    EXPECT_TRUE(ph->alive());
    EXPECT_EQ(global.BossWorld, 0);
    EXPECT_EQ(ph->bEnd, c.bEnd);
    const int cell = find_stack(bag_panel(*p), kSheetItems, 56);
    EXPECT_EQ(cell >= 0 ? p->cCnt[size_t(cell)] : 0, c.souls);
    EXPECT_EQ(p->txtT, c.souls ? "Hades Soul added" : "before");
    EXPECT_EQ(test_gui::plays(kSndPortal), c.portal_plays);
    EXPECT_EQ(test_gui::plays(kSndBlue), 3);
    eng::destroy(ph);
    eng::end_frame();
  }
}

TEST_F(PhantomTest, TheExitGrowsFor104FramesThenTwoLoadingFramesThenTheForest) {
  global.BossWorld = 1;
  Phantom* ph = beaten_at_player(1, 0);
  ph->step();
  ASSERT_EQ(ph->bEnd, 1);
  p->pause = 1;  // the portal runs whatever the pause
  int portal = 0, loading = 0, changed_after = -1;
  // Frames 1 to 104 show the portal, 105 and 106 the loading text, and the room change is pending
  // after 106. The loop ends there, or at 110 if no change is requested.
  for (int frame = 1; frame <= 110 && changed_after < 0; ++frame) {
    const auto log = test_gui::frame([&] { ph->draw_gui(); });
    const auto swirls = test_gui::sprites(log, kSprTxPortal);
    if (!swirls.empty()) {
      EXPECT_EQ(swirls.size(), 9u);
      // The loading text must not have begun while swirls are still drawn, so the two phases never
      // overlap.
      EXPECT_EQ(loading, 0);
      ++portal;
    }
    if (test_gui::has_text(log, "Loading FOREST...")) ++loading;
    if (!eng::pending_room().empty()) changed_after = frame;
  }
  EXPECT_EQ(portal, 104);
  EXPECT_EQ(loading, 2);
  EXPECT_EQ(changed_after, 106);
  EXPECT_EQ(eng::pending_room(), "level");
  EXPECT_EQ(global.bossLoc, 0);
  EXPECT_EQ(p->gotoLoc, 0);
  EXPECT_EQ(eng::services().calls_of("ad_show").size(), 1u);
  // The falling pitch ends below the engine's floor, which holds it there.
  EXPECT_NEAR(eng::audio().voice_pitch(ph->sfxPort), 0.01, 1e-6);
}

}  // namespace
