#include "creatures/rig_standins.h"

#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/keycodes.h"
#include "engine/mathx.h"
#include "engine/random.h"
#include "global.h"
#include "models/creature_skins.h"

namespace {

// Values given for the lands and for the Hell arena.
struct ByPlace {
  double lands, arena;
  double at(int boss_loc) const { return boss_loc == 1 ? arena : lands; }
};

struct RigKind {
  int kind;
  RigModel model;
  double scale;
  int skin, skins;        // the skin is picked from skins numbers from `skin`
  const char* name;       // the dragons' toast
  ByPlace flight, zflight, direction;
  double draw_within;     // the player's horizontal distance a dragon is drawn within; 0 any
  bool tail_phase;        // the tail phase runs in the draw step
  double extra_beat;      // added to bmov before the rig (the dragon of Hell)
  double fly_within;      // the Froster beats its wings while the player is this near; 0 never
  bool flight_key;        // key J switches its flight (the desktop build)
};

static_assert(kSkinBipedDark == kSkinBiped + 1);
constexpr double kDragonSight = 900, kHellSight = 1600, kFrosterWake = 250;
constexpr double kPteroLow = 500, kPteroHigh = 600;
constexpr double kTailStep = 8, kTailSwing = 35;  // the tail phase a frame, and its swing

const RigKind kRigKinds[] = {
    {o_trex, anTRex, 2.8, kSkinBiped, 2, "", {}, {}, {}, 0, true, 0, 0, false},
    {o_velociraptor, anVelociraptor, 3, kSkinBiped, 1, "", {}, {}, {}, 0, true, 0, 0, false},
    {o_triceratops, anTriceratops, 2, kSkinTriceratopsFirst, kSkinTriceratopsCount, "", {}, {}, {}, 0, true, 0, 0,
     false},
    {o_stegosaurus, anStegosaurus, 2, kSkinStegosaurusFirst, kSkinStegosaurusCount, "", {}, {}, {}, 0, true, 0, 0,
     false},
    {o_pterodactyl, anPterodactyl, 2, kSkinPterodactyl, 1, "", {}, {}, {}, 0, false, 0, 0, false},
    {o_dragon_travel, anDragon, 3, kSkinBiped, 1, "Dragon Voyager", {1, 0}, {40, 20}, {-60, 35}, kDragonSight, true,
     0, 0, true},
    {o_dragon_froster, anDragon, 4, kSkinDragonFirst, 1, "Dragon Froster", {0, 0}, {30, 30}, {-60, 35}, kDragonSight,
     true, 0, kFrosterWake, true},
    {o_dragon_prison, anDragon, 2.5, kSkinDragonFirst + 1, 1, "Dragon Prophet", {0, 0}, {20, 20}, {230, 230},
     kDragonSight, true, 0, 0, false},
    {o_dragon_hell, anDragon, 4, kSkinDragonFirst + 2, 1, "Dragon Hell", {1, 1}, {0, 0}, {0, 0}, kHellSight, true, 5,
     0, false},
};

const RigKind* rig_kind(int kind) {
  for (const RigKind& k : kRigKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

}  // namespace

void RigStandin::create() {
  CreatureStandin::create();
  const RigKind* k = rig_kind(kind());
  if (!k) return;
  scale = k->scale;
  texture = k->skins > 1 ? k->skin + int(eng::irandom(k->skins - 1)) : k->skin;
  name = k->name;
  flight = int(k->flight.at(global.bossLoc));
  zflight = k->zflight.at(global.bossLoc);
  eng::Instance::direction = k->direction.at(global.bossLoc);
  ModelFields::direction = double(eng::Instance::direction);
  if (kind() == o_pterodactyl) zzz = eng::random_range(kPteroLow, kPteroHigh);
  if (kind() == o_dragon_prison) {
    bset2m = global.levCont4 == 0 ? 1 : 0;
    bexp = global.levCont4 == 0 ? 0 : 1;
  }
}

void RigStandin::step() {
  CreatureStandin::step();
  const RigKind* k = rig_kind(kind());
  if (k && k->flight_key && eng::input().key_pressed(eng::key::letter('J'))) flight = 1 - flight;
}

void RigStandin::user_event(int n) {
  const RigKind* k = rig_kind(kind());
  if (n != 1 || !k) return CreatureStandin::user_event(n);
  model::Bracket bracket;  // culling off and on; no hit flash
  if (k->tail_phase) {
    tailXX += kTailStep;
    tailX = kTailSwing * eng::dcos(tailXX);
  }
  if (vis != 1) return;
  const model::Onlooker viewer = model::onlooker();
  const double far = viewer.toast ? eng::point_distance(x, y, viewer.x, viewer.y) : 1e300;
  if (k->draw_within > 0 && !(far < k->draw_within)) return;
  bmov += k->extra_beat;
  ModelFields::direction = double(eng::Instance::direction);  // the heading its movement keeps
  k->model(*this, *this, *this, texture, viewer);
  if (k->fly_within > 0) flight = far < k->fly_within ? 1 : 0;
}

RigModel rig_model_of(int kind) {
  const RigKind* k = rig_kind(kind);
  return k ? k->model : nullptr;
}

void register_rig_standins() {
  for (const RigKind& k : kRigKinds)
    if (!eng::kind_exists(k.kind)) eng::register_kind<RigStandin>(k.kind, kind_name_of(k.kind), kind_parents(k.kind));
}
