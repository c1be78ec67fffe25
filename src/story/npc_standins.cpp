/*
 * Puts people, enemies and bosses in the world as figures that are posed and drawn but do not act.
 * Creation looks the kind up once in a table and copies its skin, size and weapon into the
 * instance; afterwards each step eases the limbs, and user event 1 draws through the function
 * pointer of the same row. The phantom lays a guise chosen by place over its row and freezes while
 * the game is paused. Registration walks the same table, so a kind needs a row before it can be
 * made here.
 */
#include "story/npc_standins.h"

#include <cmath>

#include "engine/mathx.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "models/creature_skins.h"
#include "models/humanoid_variants.h"
#include "models/model_frame.h"
#include "player/obj_player.h"
#include "story/villagers.h"
#include "world/world_pass.h"

namespace {

void npc(const HumanoidStandin& p) { DrawNPC(p, p, p.texture); }
void yeti(const HumanoidStandin& p) { DrawYeti(p, p, p, p.texture); }
void golem(const HumanoidStandin& p) { DrawGolem(p, p, p.texture); }
void forester(const HumanoidStandin& p) { DrawForester(p, p, p.texture); }
void witch(const HumanoidStandin& p) { DrawWitch(p, p, p.texture); }
void phantom(const HumanoidStandin& p) { DrawPhantom(p, p, p, p.texture); }

}  // namespace

// One kind of humanoid: its skins (one of `skins` from `skin`), size, hip lift, weapon, hit points
// (0: the creature default), model, whether its draw turns it to its direction (the NPCs and mobs)
// and flashes when hit, and whether this file registers it.
struct HumanoidKind {
  int kind;
  int skin, skins;
  double scale, hhh;
  int war;
  const char* weapon;
  int hp_low, hp_high;
  void (*draw)(const HumanoidStandin& p);
  bool faces_motion, flash, own;
};

namespace {

constexpr HumanoidKind kHumanoids[] = {
    {o_mob_enemy, kSkinVillagerFirst, kSkinVillagerCount, 0.35, 3, 1, "sword", 0, 0, npc, true, true, false},
    {o_mob_bandit_winter, kSkinBanditFirst, kSkinBanditCount, 0.35, 3, 1, "sword", 0, 0, npc, true, true, true},
    {o_bandir_winter, kSkinBanditBoss, 1, 0.35, 3, 1, "sword", 0, 0, npc, true, true, false},
    {o_test_hell, kSkinUndeadFirst, kSkinUndeadCount, 0.35, 0, 1, "sword", 0, 0, npc, false, false, true},
    {o_enemy_archer, kSkinBanditFirst, 1, 0.35, 0, 1, "crossbow", 0, 0, npc, false, true, true},
    {o_forester, kSkinForester, 1, 0.35, 0, 1, "sword", 0, 0, forester, false, true, true},
    {o_forester_boss, kSkinForester, 1, 0.5, 6, 1, "sword", 0, 0, forester, false, false, true},
    {o_yeti, kSkinKing, 1, 0.6, 8, 1, "sword", 120, 150, yeti, false, false, true},
    {o_golem, kSkinGolem, 1, 0.35, 3, 1, "sword", 0, 0, golem, false, false, true},
    {o_golem_boss, kSkinGolemBoss, 1, 0.6, 10, 1, "sword", 0, 0, golem, false, false, true},
    {o_witch, kSkinWitch, 1, 0.35, 3, 1, "sword", 0, 0, witch, false, false, true},
    {obj_phantom, kSkinHades, 1, 2, 0, 0, "sword", 0, 0, phantom, false, false, true},
};

// A kind without a row gives nullptr, which create, draw_model and npc_skin each test before
// reading a field.
const HumanoidKind* humanoid_kind(int kind) {
  for (const HumanoidKind& k : kHumanoids)
    if (k.kind == kind) return &k;
  return nullptr;
}

// The phantom's guise and hit points by place.
struct Guise {
  WorldLocation at;
  int skin;
  double hp;
};
constexpr Guise kGuises[] = {{WorldLocation::Forest, kSkinHades, 50},
                             {WorldLocation::Frozenland, kSkinBanditBoss, 50},
                             {WorldLocation::Heaven, kSkinZeus, 50},
                             {WorldLocation::HellArena, kSkinHades, 100}};

// The phase gains 5 degrees a draw, so one full bob of 12 up and 12 down takes 72 draws.
constexpr double kBobStep = 5, kBob = 12;

const ObjPlayer* player() { return dynamic_cast<const ObjPlayer*>(eng::first(obj_player)); }
// Without a player the game counts as running, so the phantom still steps and draws then.
bool game_paused() {
  const ObjPlayer* p = player();
  return p && p->pause != 0;
}

}  // namespace

void HumanoidStandin::create() {
  CreatureStandin::create();
  look_ = humanoid_kind(kind());
  if (!look_) return;
  // The draw includes its upper end, hence skins - 1; a kind with one skin draws 0 and keeps its
  // first.
  texture = look_->skin + static_cast<int>(eng::irandom(look_->skins - 1));
  _scale = look_->scale, hhh = look_->hhh;
  war = look_->war, warType = look_->weapon;
  // Rows with 0 keep the hit points that CreatureStandin::create left; the yeti draws 120 to 150.
  if (look_->hp_high > 0) hp = hpmax = static_cast<double>(eng::irandom_range(look_->hp_low, look_->hp_high));
  dir = direction;
}

void HumanoidStandin::step() {
  CreatureStandin::step();
  pose_step(*this, 0);
}

void HumanoidStandin::draw_model() const {
  if (look_) look_->draw(*this);
}

void HumanoidStandin::user_event(int n) {
  if (n != 1) return CreatureStandin::user_event(n);
  if (!look_) return;
  // The turn comes before the visibility test, so a hidden figure already faces the right way when
  // it is next shown.
  if (look_->faces_motion) dir = direction;
  if (vis != 1) return;
  model::Bracket bracket(look_->flash ? &red : nullptr);
  draw_model();
}

// Runs after the base so that the guise overrides the skin from the table. A place without a guise
// keeps the row's skin and the creature's own hit points.
void PhantomStandin::create() {
  HumanoidStandin::create();
  const WorldLocation at = current_location();
  for (const Guise& g : kGuises)
    if (g.at == at) texture = g.skin, hp = hpmax = g.hp;
}

void PhantomStandin::step() {
  if (!game_paused()) HumanoidStandin::step();
}

// Event 1 does not go through the base, so neither vis nor the hit flash plays a part in drawing
// the phantom.
void PhantomStandin::user_event(int n) {
  if (n != 1) return HumanoidStandin::user_event(n);
  if (game_paused()) return;
  hh2 += kBobStep;
  hhh = kBob * eng::dcos(hh2);
  if (const ObjPlayer* p = player()) dir = eng::bearing(x, y, p->x, p->y);
  model::Bracket bracket;
  draw_model();
}

int npc_skin(const eng::Instance& in) {
  if (const auto* c = dynamic_cast<const CreatureFields*>(&in); c && c->texture > 0) return c->texture;
  const HumanoidKind* k = humanoid_kind(in.kind());
  if (k) return k->skin;
  return anchored_skin(in.kind());
}

void register_npc_standins() {
  for (const HumanoidKind& k : kHumanoids) {
    // The rows that are not own stay in the table because the traders' create reads them through
    // humanoid_kind.
    if (!k.own || eng::kind_exists(k.kind)) continue;
    if (k.kind == obj_phantom)
      eng::register_kind<PhantomStandin>(k.kind, kind_name_of(k.kind), kind_parents(k.kind));
    else
      eng::register_kind<HumanoidStandin>(k.kind, kind_name_of(k.kind), kind_parents(k.kind));
  }
}
