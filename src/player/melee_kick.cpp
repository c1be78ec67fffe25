/*
 * Settles melee blows by collision. Registration binds a rule to a target kind, and on_blow wraps
 * that rule in one shared gate that looks up the kick, the creature's fields and the player, then
 * spends the kick once the rule has run. The rules read the selected hotbar cell at contact, so
 * changing the selection before then changes the blow.
 */
#include "player/melee_kick.h"

#include "engine/collision.h"
#include "engine/random.h"
#include "items/fire_water.h"
#include "items/item_ref.h"
#include "models/creature_skins.h"
#include "player/combat_hits.h"

namespace {

constexpr int kLife = 10;
constexpr double kRise = 5;
constexpr double kScale = 3;
constexpr double kBox[4] = {0, -2, 10, 2};  // x ahead along the yaw
constexpr HeightWindow kWindow{-25, 30};

// Images of the item sheet the family rule looks for.
constexpr int kShearStrokes = 3;  // shaved above it gives the shearing drop

double blow_damage(const ObjPlayer& p) {
  const std::size_t c = selected_hotbar_cell(p);
  // An empty cell counts as the bare hand whatever sheet and image it still names.
  if (p.uCnt[c] > 0 && p.uSpr[c] == kSheetWeapons) return p.pWeapon[p.uImg[c]];
  return p.pWeapon[kBareHand];
}

bool holds(const ObjPlayer& p, int image) {
  const std::size_t c = selected_hotbar_cell(p);
  return p.uCnt[c] > 0 && p.uSpr[c] == kSheetItems && p.uImg[c] == image;
}

void hurt(CreatureFields& c, ObjPlayer& p) {
  c.hp -= blow_damage(p);
  c.red = kHitFlashFrames;
  c.knock_up();
  blood_splash(p);
}

void strike_archer(GameObject&, CreatureFields& c, ObjPlayer& p) {
  play_one_of(kSndHitFirst, kSndHits);
  play_one_of(kSndArcherHurtFirst, kSndArcherHurts);
  hurt(c, p);
}

// Unlike hurt, this sets no red flash and does not knock the target up.
void strike_boss(GameObject&, CreatureFields& c, ObjPlayer& p) {
  if (eng::irandom(2) == 0) eng::play(kSndSwordHeavy, kBlowPriority, false);
  play_one_of(kSndHitFirst, kSndHits);
  play_one_of(kSndHurtFirst, kSndHurts);
  c.hp -= blow_damage(p);
  blood_splash(p);
}

void strike_family(GameObject& target, CreatureFields& c, ObjPlayer& p) {
  const std::size_t cell = selected_hotbar_cell(p);
  if (holds(p, kImgFireMatch)) {
    set_on_fire(target);
    p.uCnt[cell] -= 1;
    if (p.uCnt[cell] < 1) close_hotbar_gap(p);
  } else if (holds(p, kImgDragonFire)) {
    set_on_fire(target);
  } else if (c.texture == kSkinSheepWoolly && holds(p, kImgShears)) {
    c.shaved += 2;
    // From 0 the first cut gives 2, which is not above 3; the second gives 4 and fires the event.
    if (c.shaved > kShearStrokes) target.user_event(5);
  } else {
    c.angry = 1;
    target.user_event(8);
    play_one_of(kSndHitFirst, kSndHits);
    c.pathWait = 0;
    hurt(c, p);
    show_target_bar(p, c);
  }
}

using Rule = void (*)(GameObject&, CreatureFields&, ObjPlayer&);

void on_blow(int other, Rule rule) {
  eng::on_collision(o_kick, other, [rule](eng::Instance& self, eng::Instance& o) {
    auto& kick = dynamic_cast<Kick&>(self);
    auto* target = dynamic_cast<GameObject*>(&o);
    CreatureFields* c = creature_fields(&o);
    ObjPlayer* p = world_player();
    // A touch outside the height window does not spend the kick, so it can still land later. With
    // the player at z 100 the kick sits at 105 and reaches targets from 80 to 135.
    if (!kick.alive() || !target || !c || !p || !kWindow.holds(kick.z, target->z)) return;
    rule(*target, *c, *p);
    eng::destroy(&kick);
  });
}

}  // namespace

void Kick::create() {
  set_box(kBox[0], kBox[1], kBox[2], kBox[3]);
  image_xscale = image_yscale = kScale;
  if (const ObjPlayer* p = world_player()) {
    z = p->z + kRise;
    image_angle = p->yawC;
  }
  // Set outside the player test, so a volume made without a player still ends.
  alarm_set(0, kLife);
}

void Kick::alarm(int n) {
  if (n == 0) eng::destroy(this);
}

void register_melee_kick() {
  eng::register_kind<Kick>(o_kick, kind_name_of(o_kick), kind_parents(o_kick));
  on_blow(o_enemy_archer, strike_archer);
  for (int k : kNumberedBosses) on_blow(k, strike_boss);
  on_blow(o_animal, strike_family);
  on_blow(o_other, strike_family);
}
