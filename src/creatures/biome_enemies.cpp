/*
 * Runs the armed humanoid enemies, with a row of kLooks for each kind deciding its skin, aim, way
 * of fighting and drop. An unpaused step moves the body, picks a target and hands it to act, which
 * stands, walks, swings or shoots by the distance; at zero hp the body sinks until sunk drops the
 * loot and destroys it. step tests look_ first, because act and sunk read it unchecked. A derived
 * kind can replace the look, the fight or the ending and still keep this loop.
 */
#include "creatures/biome_enemies.h"

#include <cmath>

#include "creatures/biters.h"
#include "engine/gfx_renderer.h"
#include "engine/mathx.h"
#include "engine/motion.h"
#include "engine/random.h"
#include "global.h"
#include "items/inventory.h"
#include "items/item_ref.h"
#include "items/world_items.h"
#include "models/creature_skins.h"
#include "models/humanoid_variants.h"
#include "models/model_frame.h"
#include "player/obj_player.h"
#include "player/projectiles.h"
#include "story/villagers.h"
#include "world/edit_journal.h"
#include "world/world_queries.h"

namespace {

constexpr double kLeave = 710;
constexpr double kReach = 30, kWalk = 2, kWalking = 1.3;
constexpr double kFacing = 90, kSinkTurn = 12, kSunk = -20;
constexpr double kNotice = 300;
constexpr double kShotRange = 200, kArmEase = 3, kArmRest = 70;
constexpr int kShotEvery = 20;
constexpr double kShotRise = 8;
constexpr double kUndeadHeight = 100;
constexpr int kBearPaw = 51;

void npc(const Enemy& e) { DrawNPC(e, e, e.texture); }
void forester(const Enemy& e) { DrawForester(e, e, e.texture); }
void golem(const Enemy& e) { DrawGolem(e, e, e.texture); }

constexpr EnemyLook kLooks[] = {
    {o_forester, kSkinForester, 1, 0, kNotice, "sword", Aim::Prey, Fights::Always, true, true, 6, forester, true,
     {kSheetBlocks, {18, 18}, {1, 3}}, {kSheetItems, {7, 7}, {8, 20}}},
    {o_test_hell, kSkinUndeadFirst, kSkinUndeadCount, 0, kNotice, "sword", Aim::Our, Fights::Always, false, true,
     -1, npc, false, {kSheetItems, {12, 12}, {2, 4}}, {kSheetItems, {12, 12}, {2, 4}}},
    {o_golem, kSkinGolem, 1, 3, kNotice, "sword", Aim::Our, Fights::SurvivalVisible, false, true, 7, golem, false,
     {kSheetItems, {16, 16}, {5, 10}}, {kSheetItems, {16, 16}, {5, 10}}},
    {o_enemy_archer, kSkinBanditFirst, 1, 0, 400, "crossbow", Aim::Our, Fights::Shoots, false, false, -1, npc, true,
     {kSheetArrows, {0, 1}, {3, 10}, true, 3, 11}, {kSheetArrows, {0, 1}, {3, 10}, true, 3, 11}},
};

const EnemyLook* look_of(int kind) {
  for (const EnemyLook& l : kLooks)
    if (l.kind == kind) return &l;
  return nullptr;
}

}  // namespace

// If either instance is not a GameObject the height term is 0 and the result is the flat distance.
double distance3(const eng::Instance& a, const eng::Instance& b) {
  const auto* g = dynamic_cast<const GameObject*>(&a);
  const auto* h = dynamic_cast<const GameObject*>(&b);
  const double dz = g && h ? g->z - h->z : 0;
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + dz * dz);
}

const EnemyLook* Enemy::find_look() const { return look_of(kind()); }

void Enemy::create() {
  Creature::create();
  look_ = find_look();
  if (!alive() || !look_) return;
  texture = look_->skin + int(eng::irandom(look_->skins - 1));
  hhh = look_->hhh;
  pDistance = look_->notice;
  war = 1, warType = look_->weapon;
  dir = direction = eng::random(360);
  spd = look_->fights == Fights::Shoots ? 0 : kWalking;
  if (kind() == o_test_hell) {
    z = kUndeadHeight;
    // The kind can be destroyed during its own creation, when the cell at height 100 holds a
    // block, so a caller must test alive() afterwards.
    if (global.blocks.kind(cell_of(x), cell_of(y), cell_of(z)) > 0) eng::destroy(this);
  }
}

// An enemy with Aim::Prey seeks the nearest o_creature only when Survival is not 0, Invisible is
// not 1 and no paw is selected; otherwise it keeps to o_animal. A selected cell with a count of 0
// is no paw, whatever image it holds.
eng::Instance* Enemy::target() const {
  if (!look_ || look_->aim == Aim::Our) return eng::nearest(o_our, x, y);
  const ObjPlayer* p = world_player();
  const bool paw = p && [&] {
    const std::size_t cell = selected_hotbar_cell(*p);
    return p->uSpr[cell] == kSheetItems && p->uImg[cell] == kBearPaw && p->uCnt[cell] > 0;
  }();
  if (global.Survival == 0 || paw || global.Invisible == 1) return eng::nearest(o_animal, x, y);
  return eng::nearest(o_creature, x, y);
}

// Distance decides: the archer, with reach 200 and notice 400, stands at 450, walks at 300 and
// shoots at 150; the sword kinds do the same with 30 and 300.
void Enemy::act(eng::Instance* t) {
  const bool fights = look_->fights != Fights::SurvivalVisible || (global.Survival == 1 && global.Invisible == 0);
  if (!t || !fights) {
    spd = 0;
    sword_rest(rotAct, rotKick);
    return;
  }
  const double pd = distance3(*this, *t);
  const double reach = look_->fights == Fights::Shoots ? kShotRange : kReach;
  if (pd > reach) {
    sword_rest(rotAct, rotKick);
    if (pd < pDistance) {
      eng::pf_step(*this, t->x, t->y, kWalk);
      spd = kWalking;
    } else {
      spd = 0;
    }
    return;
  }
  spd = 0;
  if (look_->fights == Fights::Shoots) {
    shot();
    // shot() leaves direction 90 degrees past the target for the arrow, so the facing is set again
    // here. The arm then closes a third of its gap to 70 - rx: from 0 with rx 10 it moves to 20.
    direction = eng::bearing(x, y, t->x, t->y);
    rotKick += (kArmRest - rx - rotKick) / kArmEase;
    return;
  }
  if (sword_swing(rotAct, rotKick)) sword_blow(*t, pow, look_->wakes);
}

void Enemy::shot() {
  eng::Instance* t = eng::nearest(o_our, x, y);
  if (!t) return;
  direction = eng::bearing(x, y, t->x, t->y) + 90;
  const auto* g = dynamic_cast<const GameObject*>(t);
  rx = eng::darctan2(z - (g ? g->z : z), std::hypot(t->x - x, t->y - y));
  ry = direction;
  // The count moves only while a target is in range, and an arrow leaves on the 21st call after
  // the last one.
  if (++shoot <= kShotEvery) return;
  shoot = 0;
  if (auto* a = eng::create_as<Projectile>(o_arrow_enemy, x, y)) {
    a->z = z + kShotRise;
    a->rx = rx, a->ry = ry;
  }
}

void Enemy::drop() {
  const EnemyDrop& d = fired == 1 ? look_->burnt : look_->drop;
  // irandom includes its upper bound, so the archer's 3 wins in 11 odds drop on 0, 1 or 2 out of 0
  // to 10. Sheet 0 drops nothing and uses no random number.
  if (d.sheet == 0 || eng::irandom(d.odds - 1) >= d.wins) return;
  const int img = d.images[size_t(eng::irandom(1))];
  const ItemCount cnt = d.range ? eng::irandom_range(d.counts[0], d.counts[1]) : d.counts[size_t(eng::irandom(1))];
  if (auto* item = eng::create_as<LooseItem>(o_blockitem, x, y)) {
    item->z = z + 6;
    item->spr = d.sheet;
    item->img = img;
    item->cnt = cnt;
  }
}

void Enemy::step() {
  ObjPlayer* p = world_player();
  if (look_ && !(p && p->pause == 1)) {
    body_step();
    user_event(3);
    if (look_->faces_front) dir = kFacing;
    ambient_call();
    zheight = std::fabs(zspeed);
    eng::Instance* t = target();
    if (p && !(row && row->stays) && std::hypot(x - p->x, y - p->y) > kLeave) {
      eng::destroy(this);
      return;
    }
    act(t);
    if (hp <= 0) {
      hhh -= 1;
      dir += kSinkTurn;
      // Sinking by 1 a step, a golem at 3 goes on the 24th unpaused step, at -21. Returning here
      // keeps pose_step off the destroyed enemy.
      if (hhh < kSunk) return sunk();
    } else {
      dir = direction;
    }
  }
  pose_step(*this, spd);
}

void Enemy::sunk() {
  user_event(4);
  if (look_->achieve >= 0) SetAchieve(look_->achieve, 1);
  eng::destroy(this);
}

void Enemy::user_event(int n) {
  if (n == 4) return drop();
  if (n != 1) return Creature::user_event(n);
  if (vis != 1 || !look_) return;
  eng::gfx().set_culling(false);
  // The step writes the enemy's own zheight; the humanoid fields have a separate one, which must
  // be filled before the model is drawn.
  HumanoidFields::zheight = zheight;
  {
    model::Bracket bracket(look_->flash ? &red : nullptr);
    look_->draw(*this);
  }
  eng::gfx().set_culling(true);
}

void register_biome_enemies() {
  for (const EnemyLook& l : kLooks) eng::register_kind<Enemy>(l.kind, kind_name_of(l.kind), kind_parents(l.kind));
}
