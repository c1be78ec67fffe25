/*
 * Flies the arrows and fireballs and settles what they hit. A kind's create calls start, which
 * loads its flight values; after that draw does the work of a frame: it tests the cell, ages the
 * shot, moves it and paints it. Creature and player hits come through the collision handlers set
 * up in register_projectiles, which compare heights before they act. Blocks, targets, age and the
 * ground all lead to end, which leaves the explosion and destroys the shot. A fireball also needs
 * the launch point that throw_enemy_fireball stores after creation.
 */
#include "player/projectiles.h"

#include <cmath>
#include <string_view>

#include "engine/collision.h"
#include "engine/gfx_renderer.h"
#include "engine/mathx.h"
#include "global.h"
#include "items/fire_water.h"
#include "models/humanoid_art.h"
#include "player/combat_art.h"
#include "player/combat_hits.h"
#include "player/explosions.h"
#include "world/block_kinds.h"
#include "world/block_store.h"

namespace {

constexpr double kHitSoundRange = 100;
constexpr double kEnemyArrowPower = 4;
constexpr double kFireballPower = 10;
constexpr double kEnemyArrowRise = 5;  // its z at creation, above the player's
// Hit shapes before scale, relative to the origin; the arrow's and fireball's are turned ry + 90
// (their x along the path), the enemy arrow's ry (its y along the path).
constexpr double kArrowBox[4] = {-2.5, -1, 2.5, 1};
constexpr double kFireballBox[4] = {-2, -1, 2, 1};
constexpr double kEnemyArrowBox[4] = {-3, -10, 3, 10};

constexpr HeightWindow kShotAtPlayer{-10, 20};

ObjPlayer* player() { return world_player(); }

// The create methods call this as ::set_box, because the plain name would find the member that
// takes four numbers. The array reference fixes the length at four.
void set_box(eng::Instance& in, const double (&b)[4]) { in.set_box(b[0], b[1], b[2], b[3]); }

// ---- the player's arrow against its targets -----------------------------------------------------

struct ArrowRule {
  HeightWindow window;
  bool chase;      // pDistance 700 and zSfx 102
  bool flash;      // red 8 and the knock-up
  bool family;     // target bar, angry, a Magma arrow's creature fire
  bool mark;       // arrim = im
};
constexpr ArrowRule kArcherRule{{-20, 40}, true, true, false, false};
constexpr ArrowRule kBossRule{{-20, 40}, true, false, false, false};
constexpr ArrowRule kAnimalRule{{-20, 30}, false, true, true, true};
constexpr ArrowRule kOtherRule{{-20, 30}, false, true, true, false};
constexpr HeightWindow kPhantomWindow{-20, 80};
constexpr double kChaseDistance = 700;
constexpr int kHitSfxHeight = 102;

void strike_creature(Arrow& a, GameObject& target, const ArrowRule& r) {
  // Collision boxes are flat, so the height is tested here. An arrow outside the window flies on
  // and may hit something else.
  if (!r.window.holds(a.z, target.z)) return;
  CreatureFields* c = creature_fields(&target);
  ObjPlayer* p = player();
  if (c) {
    if (r.chase) c->pDistance = kChaseDistance, c->zSfx = kHitSfxHeight;
    // The damage is looked up by arrow kind at the moment of the hit. Without a player the hit
    // takes nothing.
    c->hp -= p ? p->pArrow[a.im] : 0;
    if (r.flash) c->red = kHitFlashFrames, c->knock_up();
    if (r.family) {
      if (p) show_target_bar(*p, *c);
      c->angry = 1;
    }
    if (r.mark) c->arrim = a.im;
  }
  // Outside the block above, so a target without creature fields also gets its alarm and stops the
  // arrow.
  target.alarm_set(0, 2);
  if (r.family && a.im == kMagmaArrow) set_on_fire(target);
  a.end();
}

// The three-guise boss: by arrow class (ordinary, Magma, Heaven) and guise, a toast or one hit point.
constexpr int kGuiseFrost = 59, kGuiseHeaven = 60;
constexpr std::string_view kNeedHeaven = "You need Heaven Arrows", kNeedMagma = "You need Magma Arrows";
struct GuiseCell {
  std::string_view toast;  // "" takes 1 hit point
};
// Rows are arrow classes, columns the guises 59 and 60. An ordinary arrow on guise 60 reads row 0,
// column 1: the toast asks for Magma Arrows and no hit point is lost.
constexpr GuiseCell kGuises[3][2] = {
    {{kNeedHeaven}, {kNeedMagma}},  // kinds 0..8
    {{kNeedHeaven}, {""}},          // Magma
    {{""}, {kNeedMagma}},           // Heaven
};

void strike_phantom(Arrow& a, GameObject& target) {
  if (!kPhantomWindow.holds(a.z, target.z)) return;
  CreatureFields* c = creature_fields(&target);
  if (c && global.bossLoc == 1) {
    // In the arena the guise does not matter and better arrows count for more: im 0 takes 0.2, im
    // 4 takes 1.
    c->hp -= (a.im + 1) / 5.0;
  } else if (c && (c->texture == kGuiseFrost || c->texture == kGuiseHeaven)) {
    const int row = a.im == kMagmaArrow ? 1 : a.im == kHeavenArrow ? 2 : 0;
    const GuiseCell& cell = kGuises[row][c->texture == kGuiseHeaven ? 1 : 0];
    if (cell.toast.empty())
      c->hp -= 1;
    else if (ObjPlayer* p = player())
      toast(*p, std::string(cell.toast));
  }
  a.end();
}

// Wraps a typed handler for the collision system. Kind self must be registered with class T or a
// class derived from it, since the reference cast throws otherwise.
template <class T>
void on_hit(int self, int other, void (*fn)(T&, GameObject&)) {
  eng::on_collision(self, other, [fn](eng::Instance& s, eng::Instance& o) {
    auto* t = dynamic_cast<GameObject*>(&o);
    // A shot ended by one target may still be reported against another; the alive test keeps it
    // from striking twice.
    if (t && s.alive()) fn(dynamic_cast<T&>(s), *t);
  });
}

void shot_at_player(Projectile& s, GameObject& pl, double power) {
  if (!kShotAtPlayer.holds(s.z, pl.z)) return;
  // An obj_player that is not an ObjPlayer is not hurt, but it still stops the shot.
  if (ObjPlayer* p = dynamic_cast<ObjPlayer*>(&pl)) hurt_player(*p, power);
  s.end();
}

}  // namespace

// ---- flight -------------------------------------------------------------------------------------

void Projectile::create() {}

// Called from create rather than from a constructor, so the virtual flight() reaches the derived
// kind's values.
void Projectile::start() {
  const Flight& f = flight();
  spd = f.speed;
  image_xscale = image_yscale = f.scale;
}

void Projectile::end() {
  // A second call does nothing, so a shot leaves at most one explosion.
  if (!alive()) return;
  if (const int k = explosion(); k >= 0) leave_explosion(k, x, y, z);
  eng::destroy(this);
}

void Projectile::draw() {
  const Flight& f = flight();
  const ObjPlayer* p = player();
  const bool paused = p && p->pause != 0;
  // Turns the hit shape to the path. The shape also grows per frame, even in a pause, unless the
  // kind skips this method as the fireball does.
  image_angle = ry + f.turn;
  image_xscale += f.grow;
  image_yscale += f.grow;
  const int cx = cell_of(x), cy = cell_of(y), cz = cell_of(z);
  // Outside the grid there is no block to meet, and the shot flies on until its age or the ground
  // ends it.
  if (in_grid(cx, cy, cz)) {
    if (const int k = cell_kind(cx, cy, cz); k > 0) {
      spd = 0;
      // Runs before end, while the shot still exists and its position can be used for the sound.
      strike_block(k, cx, cy, cz);
      end();
      return;
    }
  }
  if (z < 0) return end();
  // Arrows age during a pause although they do not move, so a long pause can use up their life.
  if (f.ages_paused || !paused) tm += 1;
  // Counted from 0, a life of 50 allows 50 frames of flight and ends the shot on the 51st.
  if (tm > f.life) return end();
  if (!paused) {
    // ry is a heading plus 90, as in Move: ry 90 with rx 0 flies along +x, and a positive rx leads
    // downward.
    x += eng::dsin(ry) * eng::dcos(rx) * spd;
    y += eng::dcos(ry) * eng::dcos(rx) * spd;
    z -= eng::dsin(rx) * spd;
  }
  draw_shot();
}

void Projectile::draw_shot() {
  eng::Gfx& g = eng::gfx();
  g.set_colour(eng::kWhite);
  g.transform_identity();
  // Both turns come before the translation, so the shaft turns about its own origin. It is built
  // along y, the direction of the path at ry 0.
  g.transform_add_rotation_x(rx);
  g.transform_add_rotation_z(ry);
  g.transform_add_translation(x, y, z);
  const eng::Tex t = t_bg >= 0 ? eng::Tex::background(t_bg) : eng::Tex::sprite(t_spr, t_img);
  g.draw_cuboid(-0.5, -1, -0.5, 0.5, 15, 0.5, t);
  // Resets the transform so that later drawing is not moved along with the shot.
  g.transform_identity();
}

// ---- the player's arrow -------------------------------------------------------------------------

void Arrow::create() {
  start();
  ::set_box(*this, kArrowBox);
  const ObjPlayer* p = player();
  // The kind is fixed at creation, so changing arrows in flight does not alter this one. Without a
  // player it is kind 0.
  im = p ? p->aImg[0] : 0;
  const bool known = im >= 0 && im <= kHeavenArrow;
  t_spr = known && im >= kMagmaArrow ? kSprMagicShafts : kSprArrowSkins;
  // The magic shafts have their own sprite, counted from the Magma arrow: Magma is image 0, while
  // arrow 5 is image 5 of the skins. Unknown kinds show image 0 of the skins.
  t_img = !known ? 0 : im >= kMagmaArrow ? im - kMagmaArrow : im;
}

const Projectile::Flight& Arrow::flight() const {
  static constexpr Flight f{15, 50, 3, 0.1, 90, true};
  return f;
}

void Arrow::strike_block(int, int cx, int cy, int cz) {
  // The distance includes height, so a hit far above or below the player is silent too.
  if (const ObjPlayer* p = player(); p && std::hypot(p->x - x, p->y - y, p->z - z) < kHitSoundRange)
    play_one_of(kSndHitFirst, kSndHits);
  if (im == kMagmaArrow) light_fire(cx, cy, cz);
  if (im == kHeavenArrow) pour_water(cx, cy, cz);
}

int Arrow::explosion() const { return im == kMagmaArrow ? obj_firexp : im == kHeavenArrow ? obj_icexp : -1; }

// ---- the enemy arrow ----------------------------------------------------------------------------

void EnemyArrow::create() {
  start();
  ::set_box(*this, kEnemyArrowBox);
  // The height follows the player at creation and replaces one set earlier; without a player z
  // stays as it was.
  if (const ObjPlayer* p = player()) z = p->z + kEnemyArrowRise;
  t_bg = kBgSword;
}

const Projectile::Flight& EnemyArrow::flight() const {
  static constexpr Flight f{20, 50, 1, 0, 0, true};
  return f;
}

void EnemyArrow::strike_block(int kind, int cx, int cy, int cz) {
  // Unlike the player's arrow, this one takes out the block it hits unless the kind is shot-proof.
  if (!block_shot_proof(kind)) remove_block(cx, cy, cz);
}

// ---- the enemy fireball -------------------------------------------------------------------------

void EnemyFireball::create() {
  start();
  ::set_box(*this, kFireballBox);
  // Kept in the shot because the hit handler reads s.pow; the enemy arrow's power is a constant
  // instead.
  pow = kFireballPower;
  t_spr = kSprFireball;
}

const Projectile::Flight& EnemyFireball::flight() const {
  static constexpr Flight f{10, 200, 3, 0.1, 90, false};
  return f;
}

void EnemyFireball::draw() {
  const ObjPlayer* p = player();
  // A paused fireball neither ages, grows, moves nor shows, since the whole frame is skipped.
  if (p && p->pause != 0) return;
  Projectile::draw();
}

void EnemyFireball::strike_block(int kind, int cx, int cy, int cz) {
  // Sets fire only while bossLoc is 0. In the arena the fireball ends at the block without
  // lighting it.
  if (global.bossLoc == 0 && !block_shot_proof(kind)) light_fire(cx, cy, cz);
}

void EnemyFireball::draw_shot() {
  i += 1;
  const ObjPlayer* p = player();
  eng::Gfx& g = eng::gfx();
  // Blending and culling are changed below; the saved state is put back at the end so later
  // drawing is unaffected.
  const eng::RenderState saved = g.state();
  g.set_blend(eng::Blend::Additive);
  g.set_culling(false);
  const eng::Tex tex = eng::Tex::sprite(kSprFireball, i);
  g.transform_identity();
  // Turns the flame by the player's view angles so that it faces the camera whatever its path.
  g.transform_add_rotation_x(p ? -p->pitchC : 0);
  g.transform_add_rotation_z(p ? p->yawC - 90 : 0);
  g.transform_add_translation(x, y, z);
  g.draw_wall(-15, 0, -15, 15, 0, 15, tex);
  // The length of the trail is the distance from the launch point: offsets of 30, 40 and 0 give
  // 50. The wall runs that far back along the path.
  const double back = std::hypot(x - xx, y - yy, z - zz);
  g.transform_identity();
  g.transform_add_rotation_x(rx);
  g.transform_add_rotation_z(ry);
  g.transform_add_translation(x, y, z);
  g.draw_wall(0, -back, -3, 0, 0, 3, tex);
  g.transform_identity();
  g.set_state(saved);
}

// ---- registration -------------------------------------------------------------------------------

void register_projectiles() {
  register_combat_art();
  eng::register_kind<Arrow>(o_arrow, kind_name_of(o_arrow), kind_parents(o_arrow));
  eng::register_kind<EnemyArrow>(o_arrow_enemy, kind_name_of(o_arrow_enemy), kind_parents(o_arrow_enemy));
  eng::register_kind<EnemyFireball>(o_fireball_enemy_her, kind_name_of(o_fireball_enemy_her),
                                    kind_parents(o_fireball_enemy_her));
  // The boss goes through its own handler, because its guise decides the damage instead of pArrow.
  on_hit<Arrow>(o_arrow, obj_phantom, strike_phantom);
  on_hit<Arrow>(o_arrow, o_enemy_archer, [](Arrow& a, GameObject& t) { strike_creature(a, t, kArcherRule); });
  for (int k : kNumberedBosses)
    on_hit<Arrow>(o_arrow, k, [](Arrow& a, GameObject& t) { strike_creature(a, t, kBossRule); });
  on_hit<Arrow>(o_arrow, o_animal, [](Arrow& a, GameObject& t) { strike_creature(a, t, kAnimalRule); });
  on_hit<Arrow>(o_arrow, o_other, [](Arrow& a, GameObject& t) { strike_creature(a, t, kOtherRule); });
  on_hit<EnemyArrow>(o_arrow_enemy, obj_player,
                     [](EnemyArrow& s, GameObject& p) { shot_at_player(s, p, kEnemyArrowPower); });
  // Reads the power at the hit, so a value changed after creation counts.
  on_hit<EnemyFireball>(o_fireball_enemy_her, obj_player,
                        [](EnemyFireball& s, GameObject& p) { shot_at_player(s, p, s.pow); });
}

void throw_enemy_fireball(double x, double y, double z, double rx, double ry) {
  // Creation takes just x and y, so height and angles are filled in afterwards, before the first
  // draw uses them. If no shot was created nothing is set.
  if (auto* f = eng::create_as<Projectile>(o_fireball_enemy_her, x, y)) {
    f->z = z;
    f->rx = rx, f->ry = ry;
    // Copied after z is set; otherwise the trail would start at the wrong height.
    f->xx = f->x, f->yy = f->y, f->zz = f->z;
  }
}
