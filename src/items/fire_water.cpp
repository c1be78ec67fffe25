/*
 * Runs block fires, splashes and creature fires as objects driven by an age counter, `img`. create
 * starts the sound; each user event 0 first ages the object, then applies the rules for that age,
 * then draws, so behaviour and drawing advance together and stop together when the event is not
 * fired. Fires and splashes meet through the collision rules at the end, which compare the cells
 * stored by the last update. Creature fires hold a handle to their target and look it up again on
 * each update.
 */
#include "items/fire_water.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/collision.h"
#include "engine/gfx_renderer.h"
#include "engine/image.h"
#include "engine/random.h"
#include "engine/synth.h"
#include "creatures/creature_fields.h"
#include "global.h"
#include "world/block_kinds.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/world_object.h"

namespace {

constexpr int kSoundPriority = 5;
// The hit box of a fire or splash: a small square at its cell corner, so two in one cell touch.
constexpr double kCornerBox = 2;
// The world's columns and rows a fire may spread into.
constexpr int kSpreadLo = 1, kSpreadHi = 255;

void update_cell(GameObject& o, CellFields& c) {
  c.img += 1;
  c.x1 = cell_of(o.x), c.y1 = cell_of(o.y), c.z1 = cell_of(o.z);
  c.em.set_position(float(o.x), float(o.y), float(o.z + 10));
}

// The corner box and the emitter with its sound.
void start_cell_object(GameObject& o, CellFields& c, int snd, bool loop) {
  o.set_box(-kCornerBox, -kCornerBox, kCornerBox, kCornerBox);
  c.em = eng::emitter_create();
  c.em.set_position(float(o.x), float(o.y), float(o.z + 10));
  c.em.play(snd, kSoundPriority, loop);
}

void draw_cell_box(const GameObject& o, double grow, int spr, int frame) {
  const double e = kCellSize;
  // The box is larger than the cell by `grow` on each side, 16.6 units across for a fire, so its
  // faces do not share a plane with the block's and flicker against them.
  eng::gfx().draw_cuboid(o.x - grow, o.y - grow, o.z - grow, o.x + e + grow, o.y + e + grow, o.z + e + grow,
                         eng::Tex::sprite(spr, frame));
}

template <class T>
T* make_at_cell(int kind, int cx, int cy, int cz) {
  // Creation takes only x and y, so create() runs before z is known; the emitter gets its true
  // height on the first update. Null is passed on when nothing was created.
  T* o = eng::create_as<T>(kind, cell_start(cx), cell_start(cy));
  if (o) o->z = cell_start(cz);
  return o;
}

// The six directions of the spread, in their fixed order: +x, -x, +y, -y, up, down.
constexpr int kDirs[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

bool may_spread_into(int cx, int cy, int cz) {
  return cx >= kSpreadLo && cx <= kSpreadHi && cy >= kSpreadLo && cy <= kSpreadHi && cz >= 1 &&
         cz <= global.cz - 1 && fireBlock(cell_kind(cx, cy, cz));
}

void spread(Fire& f) {
  const int s = static_cast<int>(eng::irandom(5));
  // The walk begins at a random direction and runs to the end without wrapping: a start of 3 tries
  // -y, up and down. Down is therefore tried in every spread, +x only when the start is 0.
  for (int d = s; d < 6; ++d) {
    const int cx = f.x1 + kDirs[d][0], cy = f.y1 + kDirs[d][1], cz = f.z1 + kDirs[d][2];
    if (!may_spread_into(cx, cy, cz)) continue;
    if (auto* g = eng::create_as<GameObject>(o_fire, f.x + kCellSize * kDirs[d][0], f.y + kCellSize * kDirs[d][1]))
      g->z = f.z + kCellSize * kDirs[d][2];
    // Counts each direction that could burn. While it is still 0 the fire may try again on its
    // next update; once above 0 it does not spread again.
    f.fire += 1;
  }
}

// ---- art ----------------------------------------------------------------------------------------

eng::Image flame_frame(int k) {
  constexpr int n = 32;
  eng::Image im(n, n);
  const double ph = 2 * M_PI * k / kFlameFrames;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double u = (x + 0.5) / n, v = 1 - (y + 0.5) / n;  // v: 0 at the bottom
      // The edge height lies between 0.15 and 0.95. The phase enters as one and two whole turns
      // over the 16 frames, so the last frame leads back into the first.
      const double tongue = 0.55 + 0.25 * std::sin(u * 19 + ph) + 0.15 * std::sin(u * 7 - 2 * ph);
      if (v > tongue) continue;
      const double heat = 1 - v / std::max(tongue, 0.05);
      im.set(x, y, {255, static_cast<uint8_t>(90 + 150 * heat), static_cast<uint8_t>(20 + 60 * heat * heat),
                    static_cast<uint8_t>(v > tongue - 0.08 ? 180 : 240)});
    }
  return im;
}

eng::Image splash_frame(int k) {
  constexpr int n = 32;
  eng::Image im(n, n);
  const double r = 3 + 12.0 * k / (kSplashFrames - 1);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double d = std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0);
      // A widening ring of spray with drops inside; opaque enough for the world's alpha test.
      if (std::abs(d - r) > 2.5 && !(d < r && ((x * 7 + y * 13 + k) % 5 == 0))) continue;
      const uint8_t shade = static_cast<uint8_t>(std::abs(d - r) < 1.2 ? 255 : 200);
      im.set(x, y, {static_cast<uint8_t>(shade / 2), static_cast<uint8_t>(shade * 3 / 4), 255, 255});
    }
  return im;
}

eng::Recipe fire_sound() {
  using eng::Wave;
  eng::Recipe r;
  r.seed = 0xF1E;
  // Both layers last 1.2 seconds, so they end together where the sound loops.
  r.layers.push_back({.wave = Wave::Noise, .duration = 1.2f, .volume = 0.3f,
                      .env = {.attack = 0.05f, .decay = 0.1f, .sustain = 0.9f, .release = 0.05f}, .cutoff = 700});
  r.layers.push_back({.wave = Wave::Crackle, .freq = 14, .duration = 1.2f, .volume = 0.35f});
  return r;
}

eng::Recipe splash_sound() {
  using eng::Wave;
  eng::Recipe r;
  r.seed = 0x5A1;
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.35f, .volume = 0.5f,
                      .env = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.4f, .release = 0.2f}, .cutoff = 2600,
                      .cutoff_end = 500});
  r.layers.push_back({.wave = Wave::Sine, .freq = 300, .freq_end = 900, .duration = 0.08f, .volume = 0.3f});
  return r;
}

template <class F>
std::vector<eng::Image> frames(int count, F make) {
  std::vector<eng::Image> out;
  for (int k = 0; k < count; ++k) out.push_back(make(k));
  return out;
}

}  // namespace

bool fireBlock(int kind) { return block_burns(kind); }

GameObject* light_fire(int cx, int cy, int cz) { return make_at_cell<GameObject>(o_fire, cx, cy, cz); }
GameObject* pour_water(int cx, int cy, int cz) { return make_at_cell<GameObject>(o_water, cx, cy, cz); }

MobFire* set_on_fire(const GameObject& creature) {
  // The creature gives only the place: create() picks the target by its own search and destroys
  // the new fire when it finds none, so the result can be null or no longer alive.
  MobFire* f = eng::create_as<MobFire>(o_fire_mob, creature.x, creature.y);
  if (f && f->alive()) f->z = creature.z;
  return f;
}

// ---- fire ---------------------------------------------------------------------------------------

void Fire::create() { start_cell_object(*this, *this, kSndFire, true); }

void Fire::user_event(int n) {
  if (n != 0) return;
  update_cell(*this, *this);
  const int k = cell_kind(x1, y1, z1);
  // The cap is tested once for the whole spread: with 19 fires burning, one spread can add up to
  // six and reach 25.
  if (img > kFireSpreadAge && fire == 0 && eng::count(o_fire) < kFireCap) spread(*this);
  // k was read before the removal, so the update that burns the block still draws the flames; the
  // next one finds air and ends the fire.
  if (img > kFireBurnAge && fireBlock(k)) {
    journal_remove(x1, y1, z1);
    remove_block(x1, y1, z1);
  }
  if ((img > kFireDieAge && !fireBlock(k)) || k == block::Air) {
    eng::destroy(this);
    return;
  }
  draw_cell_box(*this, 0.3, kSprFlame, img);
}

// ---- water --------------------------------------------------------------------------------------

void Water::create() { start_cell_object(*this, *this, kSndWaterSplash, false); }

void Water::user_event(int n) {
  if (n != 0) return;
  update_cell(*this, *this);
  // Age 1 is the first seen here, so frames 1 to 10 are drawn and the update that reaches 11
  // removes the splash before drawing.
  if (img > kSplashLife) {
    eng::destroy(this);
    return;
  }
  draw_cell_box(*this, 0.5, kSprSplash, img);
}

// ---- creature fire ------------------------------------------------------------------------------

void MobFire::create() {
  eng::Instance* animal = eng::nearest(o_animal, x, y);
  eng::Instance* other = eng::nearest(o_other, x, y);
  eng::Instance* target = other ? other : animal;
  if (animal && other) {
    if (const eng::Instance* p = eng::first(obj_player)) {
      const double da = std::hypot(animal->x - p->x, animal->y - p->y);
      const double dob = std::hypot(other->x - p->x, other->y - p->y);
      if (da < dob) target = animal;
    }
  }
  if (!target) {
    eng::destroy(this);
    return;
  }
  obj = target->id();
  em = eng::emitter_create();
  em.set_position(float(x), float(y), float(z + 10));
  em.play(kSndFire, kSoundPriority, true);
}

void MobFire::user_event(int n) {
  if (n != 0) return;
  img += 1;
  // Decided here but acted on at the end, so the 151st update still follows the creature and
  // draws.
  const bool last = img > kMobFireLife;
  em.set_position(float(x), float(y), float(z + 10));
  auto* target = dynamic_cast<GameObject*>(eng::find(obj));
  CreatureFields* c = creature_fields(target);
  if (!target) {
    eng::destroy(this);
    return;
  }
  x = target->x, y = target->y, z = target->z;
  scl = eng::shape_width(*target) / 10;
  if (c) c->pathWait = 0;
  // Burns fall on updates 41, 82 and 123 of a 151-update life, so one full fire costs between 0.9
  // and 3.0 hit points.
  if (++pain > kMobFirePain) {
    target->user_event(8);
    if (c) {
      c->hp -= (3 + static_cast<double>(eng::irandom(7))) / 10;
      if (c->hp < 2) c->fired = 1;
    }
    pain = 0;
  }
  const auto* view = dynamic_cast<const WorldCameraFields*>(eng::first(obj_player));
  eng::Gfx& g = eng::gfx();
  // Scaling and turning come before the move, so both act about the flame's own origin and not the
  // world's. The yaw turns the flat walls with the camera, and the identity afterwards keeps later
  // drawing out of this transform.
  g.transform_identity();
  g.transform_add_scaling(scl, scl, scl);
  g.transform_add_rotation_z(view ? view->yawC : 0);
  g.transform_add_translation(x, y, z);
  const eng::Tex t = eng::Tex::sprite(kSprFlame, img);
  g.draw_wall(0, -14, 0, 0, 14, 32, t);
  g.draw_wall(0, -14, 0, 0, 14, -32, t);
  g.transform_identity();
  if (last) eng::destroy(this);
}

// ---- registration -------------------------------------------------------------------------------

void register_fire_water() {
  eng::register_kind<Fire>(o_fire, kind_name_of(o_fire), kind_parents(o_fire));
  eng::register_kind<Water>(o_water, kind_name_of(o_water), kind_parents(o_water));
  eng::register_kind<MobFire>(o_fire_mob, kind_name_of(o_fire_mob), kind_parents(o_fire_mob));
  // The boxes carry no height, so fires stacked in one column touch as well; same_cell tells them
  // apart. The strict comparison removes at most one of a pair.
  eng::on_collision(o_fire, o_fire, [](eng::Instance& self, eng::Instance& other) {
    auto& a = dynamic_cast<Fire&>(self);
    auto& b = dynamic_cast<Fire&>(other);
    if (a.same_cell(b) && a.img < b.img) eng::destroy(&a);
  });
  eng::on_collision(o_water, o_fire, [](eng::Instance& self, eng::Instance& other) {
    auto& w = dynamic_cast<Water&>(self);
    auto& f = dynamic_cast<Fire&>(other);
    if (w.same_cell(f)) eng::destroy(&f);
  });
  eng::register_sprite_generator(kSprFlame, "spr_flame",
                                 [] { return eng::SpriteDef{frames(kFlameFrames, flame_frame), 0, 0}; });
  eng::register_sprite_generator(kSprSplash, "spr_splash",
                                 [] { return eng::SpriteDef{frames(kSplashFrames, splash_frame), 0, 0}; });
  eng::sound_add(kSndFire, "sfxFire", fire_sound());
  eng::sound_add(kSndWaterSplash, "sfxWater", splash_sound());
}
