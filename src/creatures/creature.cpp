/*
 * Runs a creature's life from its kind's row: creation fills the fields, step settles death and
 * removal, and body_step moves the body against the block grid. Drawn kinds reach body_step and
 * then their behaviour through user event 1, stepped kinds through step, so a behaviour sees a
 * position already corrected for floor and walls. The jump field links the parts: body_step sets
 * it to 1 when the body comes to rest, and knock_up and step_up_probe clear it when they throw the
 * body upward.
 */
#include "creatures/creature.h"

#include <cmath>
#include <string>

#include "creatures/dinosaurs.h"
#include "creatures/dragons.h"
#include "engine/collision.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "global.h"
#include "items/furniture.h"
#include "items/item_ref.h"
#include "items/world_items.h"
#include "player/obj_player.h"
#include "player/saves.h"
#include "world/edit_journal.h"
#include "world/block_store.h"
#include "world/world_queries.h"

namespace {

// Gravity is added before the move, so a throw of -5 rises 4.5 + 4 + ... + 0.5 = 22.5 units,
// enough to clear one 16-unit cell but not two.
constexpr double kGravity = 0.5;
constexpr double kThrow = -5;            // zspeed of a jump or a knock-up
constexpr double kStand = 12;            // a standing body's z above its floor
constexpr double kWorldFloor = 14;
constexpr double kHead = 6;              // the ceiling gap and the side-wall gap
constexpr double kTunnel = 10;           // z above the level floor under a ceiling
constexpr double kBoxW = 12, kBoxH = 28; // the world box
constexpr double kTailStep = 8, kTailSwing = 35;
constexpr double kProbeReach = 17, kProbeBehind = 15, kProbeMoving = 0.01;
constexpr double kEmitterRise = 10;
constexpr int kPriorityLo = 3, kPriorityHi = 7;
constexpr int kHurtPriority = 6;
constexpr double kCell = kCellSize;
constexpr double kPostBelow = 28;        // a creature that keeps its post returns from this height
constexpr double kToastRadius = 40;

bool solid(int x, int y, int l) { return global.blocks.kind(x, y, l) > 0; }

}  // namespace

// A weighted pick walks the weights and subtracts each one it passes. With weights 3 and 1 the
// roll is 0 to 3: 0, 1 and 2 give sound 1, and 3 gives sound 2. The weights must add up to at
// least 1.
int pick_sound(const SoundSeries& s) {
  if (!s.stem) return -1;
  std::string name = s.stem;
  if (s.numbered) {
    int n = 1;
    if (s.weights) {
      int total = 0;
      for (int i = 0; i < s.count; ++i) total += s.weights[i];
      int roll = int(eng::irandom(total - 1));
      for (; n < s.count && roll >= s.weights[n - 1]; ++n) roll -= s.weights[n - 1];
    } else {
      n = int(eng::irandom_range(1, s.count));
    }
    name += std::to_string(n);
  }
  return eng::sound_index(name);
}

void play_named(const char* name, int priority) {
  const int snd = eng::sound_index(name);
  if (snd >= 0) eng::play(snd, priority, false);
}

// ---- set-up and end -------------------------------------------------------------------------------

void Creature::create() {
  PlaceholderObject::create();  // z by the kinds table: 16 x the column top + 30, or the fixed height
  row = creature_kind(kind());
  // The set-up function runs before the path, hit points, scale and box are written. A position it
  // changes carries over into pathX and pathY, but values it gives to those later fields are
  // overwritten.
  if (row && row->setup) {
    row->setup(*this);
    if (!alive()) return;
  }
  pathX = x, pathY = y;
  // Behaviours that use idle_pause stand still for these first 30 frames, then find the target
  // already reached and choose a first leg.
  pathWait = 30;
  em = eng::emitter_create();
  if (!row) return;
  zSfx = row->call_timer;
  texture = row->skins[size_t(eng::irandom(row->skins[2] ? 2 : 1))];
  scale = row->scale;
  hp = hpmax = double(eng::irandom_range(row->hp_lo, row->hp_hi));
  pow = row->pow;
  pf = row->pf;
  const double half = kBoxW / 2 * row->outline;
  set_box(-half, -half, half, half);
}

// Removal by distance also ends here, but with hit points left, so hp < 1 keeps it from counting
// as a death in the story.
void Creature::destroy() {
  if (row && row->story_flag >= 0 && hp < 1)
    if (const ObjPlayer* p = world_player()) set_story_flag(p->saveSlot, row->story_flag, 1);
  em.free();
}
void Creature::room_end() { em.free(); }

void Creature::knock_up() {
  if (jump != 1) return;
  zspeed = kThrow;
  jump = 0;
}

// ---- the step: death and removal -------------------------------------------------------------------

void Creature::step() {
  // The reward must come before the destruction because it reads the creature's position and row.
  if (hp < 1) {
    user_event(4);
    eng::destroy(this);
    return;
  }
  // This is taken before body_step, so it holds the speed left by the previous move, and 0 for a
  // body standing on a floor.
  zheight = std::fabs(zspeed);
  const ObjPlayer* p = world_player();
  if (row && row->stays) {
    // zspeed is cleared too, or the speed gathered in the fall would carry on from the post.
    if (row->post[2] > 0 && z <= kPostBelow) x = row->post[0], y = row->post[1], z = row->post[2], zspeed = 0;
  } else if (p && std::hypot(x - p->x, y - p->y) > (row ? row->remove_beyond : kRemovedBeyond)) {
    eng::destroy(this);
    return;
  }
  if (row && row->stepped && !(p && p->pause == 1)) {
    body_step();
    if (row->behave) row->behave(*this);
  }
}

void Creature::alarm(int n) {
  // The hurt grunt: one of the three hit grunts.
  if (n == 0 && (!row || row->grunts)) play_on_emitter(kSndHitFirst + int(eng::irandom(kSndHits - 1)));
}

void Creature::user_event(int n) {
  switch (n) {
    case 1:
      if (row && row->before_draw) row->before_draw(*this);
      eng::gfx().set_culling(false);
      tail_swing();
      if (vis == 1) draw_model();
      eng::gfx().set_culling(true);
      // Stepped kinds are excluded because step already moves them; without the test they would
      // move twice a frame. The move follows the drawing, so the picture shows the position from
      // before it.
      if (row && !row->stepped && row->walks) {
        body_step();
        if (row->behave) row->behave(*this);
      }
      break;
    case 2: step_up_probe(anSpeed); break;
    case 3:
      step_up_probe(row && row->probe_speed ? this->*(row->probe_speed) : anSpeed, row && row->climbs);
      break;
    case 4: death_reward(); break;
    case 5:
      if (row && row->shorn) row->shorn(*this);
      break;
    case 8:
      if (row && row->hurt.stem) {
        const int snd = pick_sound(row->hurt);
        if (snd >= 0) eng::play(snd, kHurtPriority, false);
      }
      break;
    default: break;
  }
}

// ---- the frame --------------------------------------------------------------------------------------

void Creature::tail_swing() {
  // A full swing takes 360 / 8 = 45 frames, and the phase advances even while the model is hidden.
  tailXX += kTailStep;
  tailX = kTailSwing * eng::dcos(tailXX);
}

void Creature::draw_model() {
  const AnimalMember* a = animal_member(kind());
  const RigModel rig_model = a ? nullptr : rig_model_of(kind());
  if (!a && !rig_model) return;
  // The model reads its own copy of the heading, so this must come before either draw call.
  ModelFields::direction = double(eng::Instance::direction);
  model::Bracket bracket(!row || row->flashes ? &red : nullptr);
  const model::Onlooker viewer = model::onlooker();
  if (a) {
    a->draw(*this, *this, texture, viewer);
  } else {
    rig_model(*this, *this, rig, texture, viewer);
  }
  if (row && row->toast) model::name_toast(x, y, z, kToastRadius, row->toast, viewer);
}

// zspeed counts downward, so a positive value lowers z. The cell is found once, after the fall,
// and the floor, ceiling and wall tests all use that same cell. The body fills two levels, L and L
// + 1.
void Creature::body_step() {
  if (const ObjPlayer* p = world_player(); p && p->pause == 1) return;
  zspeed += kGravity;
  z -= zspeed;
  const int X = cell_of(x), Y = cell_of(y), L = cell_of(z);
  const int cz = global.cz;
  if (z > 0) {
    // At z 70 in level 4 the offset is 6, so a solid level 3 lifts the body to 64 + 12 = 76. A
    // resting body sinks by 0.5 each frame and is put back here. Above z 14 an offset in level 0
    // already exceeds 12, so level -1 is not looked up.
    if (z > kWorldFloor && L <= cz && z - kCell * L <= kStand && solid(X, Y, L - 1)) {
      z = kCell * L + kStand;
      zspeed = 0;
      jump = 1;
    }
    // This bound keeps the lookups at L + 1 and L + 2 below cz.
    if (L < cz - 2) {
      // This must follow the floor test: in a passage two cells high the floor puts the body at
      // offset 12, leaving 4 to the top of its level, and this lowers it to 10, from 76 to 74 in
      // level 4.
      if (kCell * L + kCell - z <= kHead && solid(X, Y, L + 2)) {
        z = kCell * L + kTunnel;
        zspeed = 0;
        jump = 1;
      }
      auto blocked = [L](int cx, int cy) { return solid(cx, cy, L) || solid(cx, cy, L + 1); };
      const double fx = x - kCell * X, fy = y - kCell * Y;
      // A solid neighbour at either body level keeps the body 6 units from the shared side: in
      // column 10, x 163 becomes 166. The axes are handled separately and diagonal cells are not
      // tested.
      if (fx <= kHead && blocked(X - 1, Y)) x = kCell * X + kHead;
      if (fx >= kCell - kHead && blocked(X + 1, Y)) x = kCell * X + kCell - kHead;
      if (fy <= kHead && blocked(X, Y - 1)) y = kCell * Y + kHead;
      if (fy >= kCell - kHead && blocked(X, Y + 1)) y = kCell * Y + kCell - kHead;
    }
  }
  // Anger is cleared before the behaviour runs, so a calm kind does not act on it in creative
  // mode.
  if (global.Survival == 0 && (!row || row->calm_in_creative)) angry = 0;
  boundaries(*this, kBoxW, kBoxH);
}

// The heading plays no part: a solid cell near enough on one of the tested sides is sufficient.
// Without mid_air the body must be at rest, so it cannot be thrown again while rising.
void Creature::step_up_probe(double speed, bool mid_air) {
  const int L = cell_of(z);
  if (L < 0 || L > global.cz - 3 || speed <= kProbeMoving) return;
  const int X = cell_of(x), Y = cell_of(y);
  struct Probe {
    int dx, dy;      // the cell tested, from (X, Y)
    double behind;   // taken off the distance
  };
  static constexpr Probe kProbes[] = {{1, 0, 0}, {-2, 0, kProbeBehind}, {0, 1, 0}, {0, -2, kProbeBehind}};
  bool fires = false;
  // From the middle of a cell the east neighbour is 16 away and fires; the cell two to the west
  // gives 32 - 15 = 17, which is not below the reach, but does fire once the body is any nearer.
  for (const Probe& pr : kProbes) {
    const double px = kCell * (X + pr.dx) + kCell / 2, py = kCell * (Y + pr.dy) + kCell / 2;
    if (solid(X + pr.dx, Y + pr.dy, L) && std::hypot(px - x, py - y) - pr.behind < kProbeReach) fires = true;
  }
  if (fires && (jump == 1 || mid_air)) {
    zspeed = kThrow;
    jump = 0;
  }
}

void Creature::play_on_emitter(int snd, bool call) {
  const int priority = int(eng::irandom_range(kPriorityLo, kPriorityHi));
  em.set_position(float(x), float(y), float(z + kEmitterRise));
  if (snd >= 0 && !(call && row && row->call_alone && eng::is_playing(snd))) em.play(snd, priority, false);
}

// The timer gains a random amount averaging half a unit a frame, so a timeout of 100 takes about
// 200 frames. The first timeout is silent and only sets emEx; calls begin with the second.
void Creature::ambient_call() {
  if (!row || row->call_after <= 0) return;
  zSfx += eng::random(1);
  if (zSfx <= row->call_after) return;
  if (emEx == 1) play_on_emitter(pick_sound(row->calls), true);
  else emEx = 1;
  zSfx = row->call_reset > 0 ? double(eng::irandom(row->call_reset)) : 0;
}

// A row's own reward function is called even for a burnt creature, so it has to check fired itself
// if that matters.
void Creature::death_reward() {
  if (row && row->reward) return row->reward(*this);
  if (!row || (fired == 1 && !row->drop.when_burnt)) return;
  drop_loot(row->drop);
}

// An object other than a loose item ignores the odds and reports true.
bool Creature::drop_loot(const CreatureDrop& d) {
  if (d.object != o_blockitem) {
    if (auto* thing = eng::create_as<GameObject>(d.object, x, y)) thing->z = z + d.rise;
    return true;
  }
  // With wins 1 and odds 3 the roll is 0, 1 or 2 and only 0 drops. An empty drop returns before
  // the roll.
  if (d.images[0] == 0 || eng::irandom(d.odds - 1) >= d.wins) return false;
  const int img = d.span ? int(eng::irandom_range(d.images[0], d.images[1])) : d.images[size_t(eng::irandom(1))];
  const ItemCount cnt = eng::irandom_range(d.count_lo, d.count_hi);
  if (auto* item = eng::create_as<LooseItem>(o_blockitem, x, y)) {
    item->z = z + d.rise;
    item->spr = kSheetItems;
    item->img = img;
    item->cnt = cnt;
  }
  return true;
}

// ---- push-apart -------------------------------------------------------------------------------------

namespace {

// Only the family's member moves, by offset / k, so a smaller k pushes harder: an offset of 6
// moves it 0.4 at k 15 but 3 at k 2.
struct PushRule {
  int family, partner;
  double k;
};
constexpr double kDoorK = 2, kDoorBelow = -2, kDoorAbove = 32;
constexpr double kCoincidentPart = 1;  // the x difference two bodies on one point push by
constexpr PushRule kPushes[] = {
    {o_char, o_animal, 15},     {o_char, o_chest, 15},      {o_char, obj_player, 15},
    {o_other, o_animal, 15},    {o_other, o_other, 15},     {o_other, o_chest, 15},
    {o_other, obj_player, 15},  {o_animal, o_door, kDoorK}, {o_animal, o_furn, 5},
    {o_animal, o_animal, 15},   {o_animal, o_chest, 15},    {o_animal, obj_player, 15},
    {o_dinosaur, o_dinosaur, 15}, {o_dinosaur, o_furn, 5},  {o_dinosaur, o_animal, 15},
    {o_dinosaur, o_chest, 15},  {o_dinosaur, obj_player, 15},
};

// A closed door pushes only a body whose z lies inside its height window.
bool door_pushes(const eng::Instance& self, const eng::Instance& door) {
  // A failed cast means no push. For a door at z 64 the body's z must lie strictly between 62 and
  // 96.
  const auto* d = dynamic_cast<const DoorFields*>(&door);
  const auto* g = dynamic_cast<const GameObject*>(&door);
  const auto* s = dynamic_cast<const GameObject*>(&self);
  if (!d || !g || !s || d->open != 0) return false;
  return s->z > g->z + kDoorBelow && s->z < g->z + kDoorAbove;
}

}  // namespace

void register_creature_pushes() {
  for (const PushRule& r : kPushes) {
    const double k = r.k;
    const bool door = r.partner == o_door;
    // The rule's values are captured by copy because the callback is called after the loop has
    // ended.
    eng::on_collision(r.family, r.partner, [k, door](eng::Instance& self, eng::Instance& other) {
      if (door && !door_pushes(self, other)) return;
      // On a shared point the comparison of ids gives the two bodies opposite signs, so they
      // separate instead of moving together.
      double dx = self.x - other.x;
      const double dy = self.y - other.y;
      // Two bodies on one point (a young made at its parent's place) part along x, the newer east.
      if (dx == 0 && dy == 0) dx = self.id() > other.id() ? kCoincidentPart : -kCoincidentPart;
      self.x += dx / k;
      self.y += dy / k;
    });
  }
}

void register_creatures() {
  register_dragons();  // the dragons on the creature body, before the table's plain kinds
  // If this loop ran before the dragons were registered, a dragon number listed in the table would
  // get the plain Creature class.
  for (const CreatureKind& k : creature_kinds())
    if (!eng::kind_exists(k.kind)) eng::register_kind<Creature>(k.kind, kind_name_of(k.kind), kind_parents(k.kind));
  register_creature_pushes();
  register_dinosaur_path();
}
