/*
 * Gives four enemy kinds a boss's fight on top of Enemy: a fireball on the approach, a reward of
 * its own and a pulsing aura. Enemy::step drives the fight: it calls act, which raises user event
 * 0 to throw, and once the dead body has sunk it calls sunk, which raises event 4 for the reward.
 * Both look_ and boss_ point into the constant table kBosses, so a kind without a row there gets
 * neither and its step only poses it.
 */
#include "creatures/biome_bosses.h"

#include <cmath>

#include "engine/gfx_renderer.h"
#include "engine/mathx.h"
#include "engine/motion.h"
#include "global.h"
#include "items/item_ref.h"
#include "models/creature_skins.h"
#include "models/humanoid_variants.h"
#include "player/obj_player.h"
#include "player/projectiles.h"
#include "story/boss_soul.h"
#include "story/villagers.h"
#include "world/world_textures.h"

// One boss beyond its enemy look: model size, approach step and walk rate, the fireball's aim below
// the player's z and its launch above the boss's, the o_char members that stop the witch's throws (0:
// none do), the boss flag cleared at death (null: none) and the soul with its toast (0: none, the
// creature row's drop instead).
struct BossLook {
  EnemyLook enemy;
  double scale;
  double approach, walking;
  double aim_below, rise;
  int char_cap;
  int PlayerGlobals::* flag;
  int soul;
  const char* soul_toast;
};

namespace {

constexpr double kNotice = 300, kReach = 30;
constexpr double kRaiseBelow = 10, kArmUp = 150, kArmEase = 5;
constexpr int kThrowEvery = 40;
constexpr double kAuraStep = 10, kAuraAlpha = 0.3, kAuraRadius = 45;
constexpr int kAuraSegments = 8;

void yeti(const Enemy& e) { DrawYeti(e, e, e, e.texture); }
void golem(const Enemy& e) { DrawGolem(e, e, e.texture); }
void forester(const Enemy& e) { DrawForester(e, e, e.texture); }
void witch(const Enemy& e) { DrawWitch(e, e, e.texture); }

constexpr EnemyLook boss_enemy(int kind, int skin, double hhh, EnemyModel draw) {
  return {kind, skin, 1, hhh, kNotice, "sword", Aim::Our, Fights::Always, false, true, -1, draw, false, {}, {}};
}

constexpr BossLook kBosses[] = {
    {boss_enemy(o_yeti, kSkinKing, 8, yeti), 0.6, 2, 1.3, 10, 24, 0, &PlayerGlobals::BossHeaven, kImgYetiSoul,
     "Yeti Soul added"},
    {boss_enemy(o_golem_boss, kSkinGolemBoss, 10, golem), 0.6, 2, 1.3, 10, 24, 0, &PlayerGlobals::BossHell, kImgGolemSoul,
     "Sand Golem Soul added"},
    {boss_enemy(o_forester_boss, kSkinForester, 6, forester), 0.5, 3, 1.3, 10, 24, 0, &PlayerGlobals::BossEarth,
     kImgForesterSoul, "Forester Soul added"},
    {boss_enemy(o_witch, kSkinWitch, 3, witch), 0.35, 0.6, 0.5, 20, 16, 6, nullptr, 0, nullptr},
};

const BossLook* boss_of(int kind) {
  for (const BossLook& b : kBosses)
    if (b.enemy.kind == kind) return &b;
  return nullptr;
}

constexpr int kWitchFlag = 3;  // "anim3"

// stays is what turns off the distance removal in Enemy::step, which reads it from this row.
constexpr CreatureKind boss_row(int kind, int hp_lo, int hp_hi, double outline) {
  CreatureKind k = enemy_kind(kind, hp_lo, hp_hi, kEnemyCalls);
  k.stays = true;
  k.climbs = true;
  k.outline = outline;
  return k;
}

// The witch's soul is 0 in kBosses, so reward() takes the drop set here.
constexpr CreatureKind witch_row() {
  CreatureKind k = boss_row(o_witch, 150, 200, 1);
  k.story_flag = kWitchFlag;
  k.drop = {.when_burnt = true, .object = obj_dfire};
  return k;
}

constexpr CreatureKind kBossRows[] = {
    boss_row(o_yeti, 120, 150, 2),
    boss_row(o_golem_boss, 150, 200, 2),
    boss_row(o_forester_boss, 95, 115, 1.5),
    witch_row(),
};

}  // namespace

std::span<const CreatureKind> boss_kinds() { return kBossRows; }

const EnemyLook* Boss::find_look() const {
  const BossLook* b = boss_of(kind());
  return b ? &b->enemy : nullptr;
}

// Enemy::create sets spd to the common 1.3, so the row's pace has to be written after it: the
// witch ends at 0.5.
void Boss::create() {
  Enemy::create();
  boss_ = boss_of(kind());
  if (!alive() || !boss_) return;
  _scale = boss_->scale;
  spd = boss_->walking;
}

void Boss::act(eng::Instance* t) {
  if (!t) {
    spd = 0;
    sword_rest(rotAct, rotKick);
    return;
  }
  pd = distance3(*this, *t);
  if (pd > kReach) {
    sword_rest(rotAct, rotKick);
    if (pd < pDistance) {
      // The throw comes before the move, so its aim is taken from where the boss stands before
      // this approach step.
      user_event(0);
      eng::pf_step(*this, t->x, t->y, boss_->approach);
      spd = boss_->walking;
    } else {
      spd = 0;
    }
    return;
  }
  spd = 0;
  if (sword_swing(rotAct, rotKick)) sword_blow(*t, pow, false);
}

void Boss::fireball() {
  const ObjPlayer* p = world_player();
  if (!p || !boss_) return;
  direction = eng::bearing(x, y, p->x, p->y);
  // With equal heights, aim_below 10 and a flat distance of 100 this is darctan2(10, 100), about
  // 5.7 degrees down.
  rx = eng::darctan2(z - (p->z - boss_->aim_below), std::hypot(p->x - x, p->y - y));
  ry = direction + 90;
  // A cycle is 40 calls: shot from 40 to 10 eases the arm down for 31 of them, then 9 to 1 raises
  // it for nine, the last of which brings shot to 0 and throws.
  if (shot >= kRaiseBelow) {
    rotKick -= rotKick / kArmEase;
    shot -= 1;
    return;
  }
  rotKick += (kArmUp - rotKick) / kArmEase;
  shot -= 1;
  if (shot >= 1) return;
  // Restarted before the cap is tested, so a throw blocked by six o_char members is lost and the
  // next try comes 40 calls later.
  shot = kThrowEvery;
  if (boss_->char_cap > 0 && eng::count(o_char) >= boss_->char_cap) return;
  throw_enemy_fireball(x, y, z + boss_->rise, rx, ry);
}

void Boss::reward() {
  if (!boss_) return;
  if (boss_->soul == 0) {
    drop_loot(row->drop);
    return;
  }
  if (ObjPlayer* p = world_player()) give_boss_soul(*p, boss_->soul, boss_->soul_toast);
}

// Replaces Enemy::sunk whole, so the achievement step there does not run for a boss.
void Boss::sunk() {
  if (boss_ && boss_->flag) global.*(boss_->flag) = 0;
  user_event(4);
  eng::destroy(this);
}

void Boss::user_event(int n) {
  if (n == 0) return fireball();
  if (n == 4) return reward();
  Enemy::user_event(n);
}

void Boss::draw() {
  balp += kAuraStep;
  // The phase gains 10 degrees a draw, so the pulse repeats every 36 draws and shows in about half
  // of them.
  const double alpha = kAuraAlpha * eng::dcos(balp);
  if (alpha > 0) {
    eng::Gfx& g = eng::gfx();
    const eng::RenderState saved = g.state();
    g.set_blend(eng::Blend::Additive);
    g.set_alpha(alpha);
    g.transform_identity();
    g.draw_ellipsoid(x - kAuraRadius, y - kAuraRadius, z - kAuraRadius, x + kAuraRadius, y + kAuraRadius,
                     z + kAuraRadius, eng::Tex::sprite(kSprLava, 0), 1, 1, kAuraSegments);
    g.set_state(saved);
  }
}

void register_biome_bosses() {
  for (const BossLook& b : kBosses)
    eng::register_kind<Boss>(b.enemy.kind, kind_name_of(b.enemy.kind), kind_parents(b.enemy.kind));
}
