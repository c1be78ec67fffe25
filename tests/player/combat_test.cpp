// Arrows, enemy shots, the melee hit volume and the explosions.
#include <gtest/gtest.h>

#include <cmath>

#include "../engine/temp_dir.h"
#include "creatures/creature_fields.h"
#include "engine/collision.h"
#include "global.h"
#include "headless_game.h"
#include "items/fire_water.h"
#include "player/explosions.h"
#include "player/melee_kick.h"
#include "player/projectiles.h"
#include "player/still_player.h"
#include "world/block_kinds.h"
#include "world/block_store.h"

namespace {

constexpr double kZ = 100;  // the creatures' height in the tests

class Combat : public eng::test::SaveRootTest {
 protected:
  // Kinds are registered before anything of that kind is created. The player stands at (1000,
  // 1000), well away from the creatures' default (500, 500), so he takes no part in a hit unless a
  // test moves him or aims at him.
  void SetUp() override {
    test_game::start_headless_game(3);
    world_init(256, 256, 16, 16, 8, 0, 512, 32);
    init_shadow();
    register_game_families();
    eng::register_kind<test_support::StillPlayer>(obj_player, "obj_player", kind_parents(obj_player));
    for (int k : {o_sheep, o_golem, o_enemy_archer, obj_phantom}) register_creature_standin(k);
    register_fire_water();
    register_projectiles();
    register_melee_kick();
    register_explosions();
    p = eng::create_as<test_support::StillPlayer>(obj_player, 1000, 1000);
    p->z = 50;
    SetBalance(*p);
    ASSERT_TRUE(global.WorldFile.open_log(eng::Root::Save, "world0.TXT"));
  }
  // The world log opened in SetUp is closed while the game still runs, before the headless game is
  // torn down.
  void TearDown() override {
    global.WorldFile.close();
    test_game::end_headless_game();
  }

  CreatureStandin* creature(int kind, double x = 500, double y = 500, double z = kZ) {
    auto* c = eng::create_as<CreatureStandin>(kind, x, y);
    c->z = z;
    return c;
  }
  // A shot of `kind` at (x, y, z) flying level along +y (ry 0).
  template <class T>
  T* shot(int kind, double x, double y, double z, double ry = 0) {
    // Creation takes only x and y, so height, direction and the second position xx, yy, zz are
    // filled in afterwards, before any pass or draw uses them.
    T* s = eng::create_as<T>(kind, x, y);
    s->z = z, s->rx = 0, s->ry = ry;
    s->xx = x, s->yy = y, s->zz = z;
    return s;
  }
  // The kind goes into quiver cell 0 before the arrow is created, because the arrow takes its skin
  // and damage from there. `dz` is its height above the creatures' kZ.
  Arrow* arrow(int im, double dz, double x = 500, double y = 500) {
    p->aImg[0] = im;
    return shot<Arrow>(o_arrow, x, y, kZ + dz);
  }
  // Puts the player 20 units short of the creature and 5 below the tested height: dz 30 gives z
  // 125, dz -25 gives z 70. The player must be placed before the kick is made from his position.
  Kick* kick(double dz) {
    p->x = 480, p->y = 500, p->z = kZ + dz - 5;
    p->yawC = 0;  // facing +x, toward the creature at x 500
    return eng::create_as<Kick>(o_kick, p->x, p->y);
  }
  // Fills hotbar cell 0, selects it and keeps the filled-cell count `uell` in step: a count of 0
  // means an empty hand. Other cells are left as they were.
  void hold(int spr, int img, int cnt) {
    p->uCell = 0;
    p->uSpr[0] = spr, p->uImg[0] = img, p->uCnt[0] = cnt;
    p->uell = cnt > 0 ? 1 : 0;
  }
  // Ending the frame after the destruction keeps one case's leftovers, such as an arrow that
  // missed, from meeting the next case's target.
  static void clear(std::initializer_list<int> kinds) {
    for (int k : kinds) eng::for_each(k, [](eng::Instance& in) { eng::destroy(&in); });
    eng::end_frame();
  }

  // Set anew by each SetUp; the fixture itself never deletes it.
  test_support::StillPlayer* p = nullptr;
};

// Both ends of a height window are misses. For a sheep at z 100 an arrow at 80.1 or 129.9 hits,
// one at 80 or 130 passes. The upper end is 40 for the golem and 80 for the phantom.
TEST_F(Combat, ArrowWindowsAreExclusiveAndTheRulesTheirOwn) {
  const struct {
    int kind;
    double dz;
    bool hit;
  } cases[] = {{o_sheep, -20, false},  {o_sheep, -19.9, true},  {o_sheep, 29.9, true},  {o_sheep, 30, false},
               {o_golem, 39.9, true},  {o_golem, 40, false},    {o_enemy_archer, 39.9, true},
               {obj_phantom, 79.9, true}, {obj_phantom, 80, false}, {obj_phantom, -20, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.dz);
    CreatureStandin* t = creature(c.kind);
    t->texture = 59;
    Arrow* a = arrow(6, c.dz);  // Ruby: 3 a hit
    eng::collision_pass();
    EXPECT_EQ(a->alive(), !c.hit);
    const double taken = c.kind == obj_phantom ? 0 : c.hit ? 3 : 0;  // guise 59 only shows a toast
    EXPECT_DOUBLE_EQ(t->hp, 10 - taken);
    clear({o_arrow, c.kind});
  }
}

TEST_F(Combat, ArrowHitEffectsByRule) {
  CreatureStandin* sheep = creature(o_sheep, 300);
  CreatureStandin* golem = creature(o_golem, 600);
  CreatureStandin* archer = creature(o_enemy_archer, 900);
  // One arrow per target, 300 units apart, so a single pass resolves three separate hits.
  for (double x : {300.0, 600.0, 900.0}) arrow(4, 0, x);
  eng::collision_pass();
  EXPECT_EQ(eng::count(o_arrow), 0);
  // The animal: flash, knock-up, anger, the target bar and the arrow's kind.
  EXPECT_EQ(sheep->red, kHitFlashFrames);
  EXPECT_EQ(sheep->jump, 1);
  EXPECT_EQ(sheep->angry, 1);
  EXPECT_EQ(sheep->arrim, 4);
  EXPECT_EQ(sheep->alarm_get(0), 2);
  // The golem is an `o_other` member struck by number: chased, no flash, no anger, no bar of its own.
  EXPECT_EQ(golem->pDistance, 700);
  EXPECT_EQ(golem->zSfx, 102);
  EXPECT_EQ(golem->red, 0);
  EXPECT_EQ(golem->angry, 0);
  EXPECT_EQ(archer->red, kHitFlashFrames);
  EXPECT_EQ(archer->pDistance, 700);
  EXPECT_EQ(p->hBar, 30);
  // The arrow of kind 4 takes 2 of the 10 health, leaving 8, and the bar shows that as 80 percent.
  EXPECT_DOUBLE_EQ(global.objkickHP, 8);
  EXPECT_DOUBLE_EQ(p->hHP, 80);
}

// The bar's share is health over hpmax, so a zero hpmax must give 0, not an infinite value; the
// bar itself still appears for its 30 frames.
TEST_F(Combat, TargetBarOfACreatureWithoutHpmaxReadsZero) {
  CreatureStandin* sheep = creature(o_sheep);
  sheep->hpmax = 0;
  arrow(0, 0);
  eng::collision_pass();
  EXPECT_EQ(p->hBar, 30);
  EXPECT_EQ(p->hHP, 0);
  EXPECT_TRUE(std::isfinite(p->hHP));
}

TEST_F(Combat, MagmaArrowOnACreatureSetsItOnFireAndExplodes) {
  CreatureStandin* sheep = creature(o_sheep);
  arrow(kMagmaArrow, 0);
  eng::collision_pass();
  // Health is not clamped at zero: 10 less 30 leaves -20, and the creature still exists for the
  // fire to refer to.
  EXPECT_DOUBLE_EQ(sheep->hp, 10 - 30);
  ASSERT_EQ(eng::count(o_fire_mob), 1);
  EXPECT_EQ(dynamic_cast<MobFire*>(eng::first(o_fire_mob))->obj, sheep->id());
  EXPECT_EQ(eng::count(obj_firexp), 1);
}

TEST_F(Combat, DamagedQuiverKindDealsNothingAndFliesWithShaftZero) {
  // One value below the range, one just past 10, the highest kind used in the guise table, and one
  // far outside. Each falls back to shaft image 0 but must not borrow that kind's damage.
  for (int im : {-1, 11, 9999}) {
    SCOPED_TRACE(im);
    CreatureStandin* sheep = creature(o_sheep);
    Arrow* a = arrow(im, 0);
    EXPECT_EQ(a->t_spr, kSprArrowSkins);
    EXPECT_EQ(a->t_img, 0);
    eng::collision_pass();
    EXPECT_DOUBLE_EQ(sheep->hp, 10);
    EXPECT_EQ(eng::count(obj_firexp) + eng::count(obj_icexp), 0);
    clear({o_sheep});
  }
}

// In the lands guise 59 yields to kind 10 and guise 60 to kind 9; a wrong kind costs no health and
// names the right one, while guise 61 shrugs off kind 10 without a toast. With bossLoc 1 the guise
// no longer matters: kind 10 takes 11 / 5 = 2.2 from guise 60.
TEST_F(Combat, GuiseTableInTheLandsAndTheArena) {
  const struct {
    int guise, im, boss_loc;
    const char* toast;
    double taken;
  } cases[] = {{59, 0, 0, "You need Heaven Arrows", 0}, {60, 0, 0, "You need Magma Arrows", 0},
               {59, 9, 0, "You need Heaven Arrows", 0}, {60, 9, 0, "", 1},
               {59, 10, 0, "", 1},                      {60, 10, 0, "You need Magma Arrows", 0},
               {61, 10, 0, "", 0},                      {59, 4, 1, "", 1},
               {60, 10, 1, "", 11.0 / 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.guise << " " << c.im << " " << c.boss_loc);
    global.bossLoc = c.boss_loc;
    // The toast text outlives a case, so it is emptied or a silent case would read the previous
    // message.
    p->txtT.clear();
    CreatureStandin* boss = creature(obj_phantom);
    boss->texture = c.guise;
    arrow(c.im, 10);
    eng::collision_pass();
    EXPECT_EQ(p->txtT, c.toast);
    EXPECT_DOUBLE_EQ(boss->hp, 10 - c.taken);
    clear({obj_phantom, o_fire_mob, obj_firexp, obj_icexp});
  }
}

TEST_F(Combat, ArrowsOnBlocksLightPourAndExplode) {
  add_block(31, 31, 6, block::Planks);
  const struct {
    int im, left, explosion;
  } cases[] = {{kMagmaArrow, o_fire, obj_firexp}, {kHeavenArrow, o_water, obj_icexp}, {2, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.im);
    p->aImg[0] = c.im;
    // The arrow starts inside the block, at (504, 504, 100), so one draw is enough to find it.
    Arrow* a = shot<Arrow>(o_arrow, 31 * 16 + 8, 31 * 16 + 8, 6 * 16 + 4);
    a->draw();
    EXPECT_FALSE(a->alive());
    if (c.left >= 0) {
      auto* o = dynamic_cast<GameObject*>(eng::first(c.left));
      ASSERT_NE(o, nullptr);
      // What is left sits at the cell's corner, 31 * 16 = 496, not at the arrow's 504.
      EXPECT_EQ(o->x, 31 * 16);
      EXPECT_EQ(o->y, 31 * 16);
      EXPECT_EQ(o->z, 6 * 16);
      EXPECT_EQ(eng::count(c.explosion), 1);
    } else {
      EXPECT_EQ(eng::count(obj_firexp) + eng::count(obj_icexp) + eng::count(o_fire) + eng::count(o_water), 0);
    }
    EXPECT_EQ(cell_kind(31, 31, 6), block::Planks);
    clear({o_fire, o_water, obj_firexp, obj_icexp});
  }
}

TEST_F(Combat, EnemyArrowSparesTheWorkbenchAndKnocksOutStoneWithoutRecord) {
  add_block(20, 20, 5, block::CraftingTable);
  add_block(22, 20, 5, block::Stone);
  for (int cx : {20, 22}) shot<EnemyArrow>(o_arrow_enemy, cx * 16 + 8, 20 * 16 + 8, 5 * 16 + 8)->draw();
  EXPECT_EQ(eng::count(o_arrow_enemy), 0);
  EXPECT_EQ(cell_kind(20, 20, 5), block::CraftingTable);
  EXPECT_EQ(cell_kind(22, 20, 5), block::Air);
  // The stone is gone from the world, yet the log opened in SetUp has gained no line for it.
  EXPECT_EQ(eng::test::read_save_text("world0.TXT"), "");
}

TEST_F(Combat, FireballLightsBlocksInTheLandsOnly) {
  add_block(40, 40, 4, block::Planks);
  for (int loc : {1, 0}) {
    SCOPED_TRACE(loc);
    global.bossLoc = loc;
    auto* f = shot<EnemyFireball>(o_fireball_enemy_her, 40 * 16 + 8, 40 * 16 + 8, 4 * 16 + 8);
    f->draw();
    EXPECT_FALSE(f->alive());
    EXPECT_EQ(eng::count(o_fire), loc == 0 ? 1 : 0);
    // Nothing is cleared between the rounds, so the second explosion adds to the first: 1, then 2.
    EXPECT_EQ(eng::count(obj_firexp), loc == 0 ? 2 : 1);
  }
}

TEST_F(Combat, FireballStopsInTheTopLevelsOfATallWorld) {
  // The fixture's world has 16 levels, so it is replaced by one of 32 to reach level 31.
  destroy_world();
  world_init(256, 256, 32, 16, 8, 0, 512, 32);
  init_shadow();
  add_block(40, 45, 31, block::Stone);
  auto* f = shot<EnemyFireball>(o_fireball_enemy_her, 40 * 16 + 8, 40 * 16 + 8, 31 * 16 + 8);
  // At 10 units a draw the ball needs 8 draws from y 648 to pass the stone's face at 720, so ten
  // are enough.
  for (int i = 0; i < 10 && f->alive(); ++i) f->draw();
  EXPECT_FALSE(f->alive());
  EXPECT_NEAR(f->y, 45 * 16, 10);
}

TEST_F(Combat, ShotsAgeAndMoveByPauseAndDepth) {
  p->pause = 1;
  auto* a = shot<EnemyArrow>(o_arrow_enemy, 100, 100, 200);
  auto* f = shot<EnemyFireball>(o_fireball_enemy_her, 100, 300, 200);
  // The pause treats the two shots differently: the arrow keeps ageing in place, and the
  // fireball's counter stands still.
  for (int i = 0; i < 50; ++i) a->draw(), f->draw();
  EXPECT_TRUE(a->alive());
  EXPECT_EQ(a->y, 100);  // aged, not moved
  a->draw();
  EXPECT_FALSE(a->alive());  // past 50
  EXPECT_EQ(f->tm, 0);
  p->pause = 0;
  f->draw();
  EXPECT_EQ(f->tm, 1);
  EXPECT_DOUBLE_EQ(f->y, 310);
  // Any height below the world's floor ends the shot on its next draw.
  f->z = -1;
  f->draw();
  EXPECT_FALSE(f->alive());
}

// With armour 50 an arrow costs 2 health and a fireball 5. The upper end of the window is
// exclusive: 19.9 above the player hits, 20 misses.
TEST_F(Combat, ShotsAtThePlayerLessTheArmour) {
  global.Armor = 50;
  const struct {
    int kind;
    double dz, health;
  } cases[] = {{o_arrow_enemy, 0, 98}, {o_fireball_enemy_her, 0, 95}, {o_arrow_enemy, 19.9, 98},
               {o_arrow_enemy, 20, 100}, {o_fireball_enemy_her, -10, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.dz);
    global.Health = 100;
    p->bloomA = 0;
    // Both enemy kinds are handled through their common base, so one loop serves them.
    auto* s = shot<Projectile>(c.kind, p->x, p->y, 0);
    s->z = p->z + c.dz;
    p->set_box(-4, -4, 4, 4);
    eng::collision_pass();
    EXPECT_DOUBLE_EQ(global.Health, c.health);
    EXPECT_EQ(p->bloomA, c.health < 100 ? 1 : 0);
    clear({o_arrow_enemy, o_fireball_enemy_her, obj_firexp});
  }
}

// The window is open at both ends, -25 to 30. Bare hand and block deal 0.5, weapon image 18 deals
// 1.25 and image 0 nothing.
TEST_F(Combat, KickStrikesOnceInsideItsWindowWithTheHeldDamage) {
  const struct {
    int spr, img, cnt;
    double dz;
    double taken;
  } cases[] = {{0, 0, 0, 0, 0.5},       {113, 18, 1, 0, 1.25}, {113, 0, 1, 0, 0},  {126, 1, 5, 0, 0.5},
               {0, 0, 0, -25, 0},       {0, 0, 0, 29.9, 0.5},  {0, 0, 0, 30, 0}, {0, 0, 0, -24.9, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.img << " " << c.dz);
    hold(c.spr, c.img, c.cnt);
    CreatureStandin* pig = creature(o_sheep);
    CreatureStandin* second = creature(o_sheep, 510);
    Kick* k = kick(c.dz);
    eng::collision_pass();
    // Two sheep are in reach; the summed health shows that only one strike's damage was dealt.
    EXPECT_DOUBLE_EQ(pig->hp + second->hp, 20 - c.taken);
    // A kick survives only if it met nothing. Weapon image 0 does connect, so its kick is spent
    // although it takes no health.
    EXPECT_EQ(k->alive(), c.taken == 0 && !(c.spr == 113 && c.img == 0));
    if (c.taken > 0) {
      EXPECT_EQ(pig->angry, 1);
      EXPECT_EQ(p->bldAlpha, 1);
    }
    clear({o_sheep, o_kick});
  }
}

TEST_F(Combat, KickEndsAfterTenFrames) {
  Kick* k = kick(0);
  for (int i = 0; i < 9; ++i) eng::alarm_pass();
  EXPECT_TRUE(k->alive());
  eng::alarm_pass();
  EXPECT_FALSE(k->alive());
}

TEST_F(Combat, ShearsTwiceShearAndNeverHurt) {
  hold(127, 29, 1);
  CreatureStandin* sheep = creature(o_sheep);
  sheep->texture = 89;
  // A strike uses up its kick, so each stroke needs a new one; each adds 2 to `shaved`.
  for (int stroke : {2, 4}) {
    kick(0);
    eng::collision_pass();
    EXPECT_EQ(sheep->shaved, stroke);
    EXPECT_DOUBLE_EQ(sheep->hp, 10);
    EXPECT_EQ(eng::count(o_kick), 0);
  }
  sheep->texture = 0;  // shorn: shears now hurt it
  kick(0);
  eng::collision_pass();
  EXPECT_DOUBLE_EQ(sheep->hp, 9.5);
}

TEST_F(Combat, TheLastMatchSetsAFireAndClosesTheGap) {
  hold(127, 58, 1);
  // Cell 1 is filled so that the shift can be seen: when the single match in cell 0 runs out,
  // these 7 items move down.
  p->uSpr[1] = 126, p->uImg[1] = 3, p->uCnt[1] = 7;
  p->uell = 2;
  CreatureStandin* sheep = creature(o_sheep);
  kick(0);
  eng::collision_pass();
  EXPECT_EQ(eng::count(o_fire_mob), 1);
  EXPECT_DOUBLE_EQ(sheep->hp, 10);
  EXPECT_EQ(p->uImg[0], 3);
  EXPECT_EQ(p->uCnt[0], 7);
  EXPECT_EQ(p->uCnt[1], 0);

  hold(127, 67, 1);  // Dragon Fire is never used up
  kick(0);
  eng::collision_pass();
  // The match's fire is still burning, so the second use brings the total to 2.
  EXPECT_EQ(eng::count(o_fire_mob), 2);
  EXPECT_EQ(p->uCnt[0], 1);
}

TEST_F(Combat, ExplosionSoundsAfterTwoFramesAndEndsWithItsAnimation) {
  Explosion* e = leave_explosion(obj_icexp, 10, 10, 10);
  eng::alarm_pass();
  EXPECT_FALSE(e->em);
  eng::alarm_pass();
  EXPECT_TRUE(e->em);
  EXPECT_TRUE(eng::audio().is_playing(kSndIceExplosion));
  // The animation lasts through 16 draws and the 17th removes the explosion, independently of the
  // alarm that started the sound.
  for (int i = 0; i < 16; ++i) e->draw();
  EXPECT_TRUE(e->alive());
  e->draw();
  EXPECT_FALSE(e->alive());
}

}  // namespace
