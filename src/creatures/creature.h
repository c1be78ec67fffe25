#pragma once
// The creature body every living thing of the world shares: its fields, its set-up, the body step
// against the block grid, the step-up probe, the tail, flash and model, its one sound emitter, its
// calls and hurt sounds, its death and its drop. A kind is one row of constants (CreatureKind); the
// behaviour after the body step is a function of the row, so kinds differ in data, not in branches.
//
// Two event layouts. Drawn (animals, dinosaurs, dragons, people): user event 1, fired once a frame by
// the world pass while unpaused, swings the tail, draws the model while vis is 1 (the hit flash
// counts down only while drawn), runs the body step and then the behaviour; the probe is user event 2
// and reads anSpeed. Stepped (biome enemies and bosses): the step runs the body and the behaviour
// while unpaused, user event 1 only draws, and the probe is user event 3 on the speed field the row
// names. In both the step first runs the death-and-removal check, also while paused: below 1 hit
// point user event 4 (the drop, nothing when burnt) and destruction; farther than the row's removal
// distance from the player in the plane destruction alone.
//
// The heading is the instance's own `direction` (the potential-field step turns it); the model's
// copy in ModelFields is refreshed from it just before each draw, so nothing else writes that copy.
//
// Attackers write the damage fields directly (creature_fields.h); a knock-up here takes effect only
// on a body at rest (jump 1): zspeed -5 and jump 0. The emitter is freed at destruction and when the
// room ends. Bodies are pushed apart by family through the collision pass: a member overlapping one
// of its family's partners moves by 1/k of the offset, the partner only by its own family's rule
// (register_creature_pushes).
#include <array>
#include <span>

#include "creatures/creature_fields.h"
#include "engine/audio.h"
#include "engine/runtime.h"
#include "models/animal_models.h"
#include "models/model_fields.h"
#include "models/rig_models.h"

struct Creature;
using CreatureBehaviour = void (*)(Creature& self);

// What a kind leaves behind at death: `count_lo` to `count_hi` of one of the images, equally likely,
// with chance `wins` in `odds`; or, when `object` is not a loose item, one of that object.
struct CreatureDrop {
  std::array<int, 2> images{};  // sheet-127 images; both equal for one item; 0: no drop
  bool span = false;            // any image from images[0] to images[1], equally likely
  int count_lo = 1, count_hi = 1;
  bool when_burnt = false;      // dropped burnt or not
  int wins = 1, odds = 1;
  int object = o_blockitem;
  double rise = 6;              // above the creature's z
};

// A sound chosen from a numbered series: "stem1" .. "stem<count>" (count 1: "stem" itself when
// `numbered` is false), looked up by name; a name the game has not made plays nothing.
struct SoundSeries {
  const char* stem = nullptr;  // null: silent
  int count = 1;
  bool numbered = true;
  const int* weights = nullptr;  // `count` relative chances of the numbered sounds; null: equal
};

// The walk of the named steps: the leg phase (spd += anSpeed * phase, lrot = swing cos spd) and
// the wander leg's length and the idle pause at its end.
struct Gait {
  double phase = 10, swing = 30;
  double leg = 40;
  int pause_lo = 50, pause_hi = 80;
};

// A creature's usual removal distance from the player, in the plane.
inline constexpr double kRemovedBeyond = 710;

// One kind's constants. Lengths are world units, speeds units a frame.
struct CreatureKind {
  int kind = 0;
  std::array<int, 3> skins{};   // texture at creation, one of the first two, or of three when the
                                // third is set (all equal: fixed)
  double scale = 1;
  int hp_lo = 1, hp_hi = 1;     // whole hit points at creation
  double pow = 0;               // bite strength
  eng::PfSettings pf{15, 3, 10, false};  // written at creation
  double step_per_scale = 1;    // step length = anSpeed * scale * this; 0: anSpeed alone
  double wander_speed = 1.5, chase_speed = 2.5;
  double bite_range = 30;       // the chase stops at this 3D distance
  double notice_range = 150;    // engaged within this 3D distance
  double call_after = 0;        // the ambient timer's timeout; 0: no ambient calls
  double call_timer = 0;        // zSfx at creation
  SoundSeries calls{};          // ambient calls
  int call_reset = 0;           // zSfx after a call: a whole number 0 to this
  bool call_alone = false;      // a call already playing anywhere is not started again
  SoundSeries hurt;             // user event 8
  const char* bite_sound = nullptr;  // at each hurting bite, unless already playing
  CreatureDrop drop;
  CreatureBehaviour behave = nullptr;  // after the body step; null: none
  CreatureBehaviour setup = nullptr;   // at the end of creation (may remove the creature)
  CreatureBehaviour before_draw = nullptr;  // first in every user event 1, drawn or not
  CreatureBehaviour reward = nullptr;  // the death drop in place of `drop`
  CreatureBehaviour shorn = nullptr;   // user event 5, the shearing drop
  Gait gait{};
  bool walks = true;            // the drawn layout's body step and behaviour run
  bool flashes = true;          // the hit flash shows while drawn
  double remove_beyond = kRemovedBeyond;  // removed farther than this from the player in the plane
  double outline = 1;           // the 12 x 12 outline's factor on both horizontal axes
  bool calm_in_creative = true; // creative mode clears anger in the body step
  bool grunts = true;           // timer 0 plays a hit grunt
  bool stays = false;           // never removed by distance
  std::array<double, 3> post{}; // with `stays` and a post height: put back here once its z is 28 or less
  const char* toast = nullptr;  // shown within 40 of (x, y, z + 7) while drawn, beside the model's own
  int story_flag = -1;          // set to 1 in the slot file when it is destroyed (death)
  bool stepped = false;         // the second event layout
  double Creature::* probe_speed = nullptr;  // the stepped probe's speed field (null: anSpeed)
};

// The table of every built kind.
std::span<const CreatureKind> creature_kinds();
// The row of a kind, or null.
const CreatureKind* creature_kind(int kind);

struct Creature : PlaceholderObject, CreatureFields, ModelFields {
  using eng::Instance::direction;  // the heading; ModelFields::direction is the model's copy

  const CreatureKind* row = nullptr;
  double pow = 0;
  double zheight = 0;
  double anSpeed = 0;
  double pathX = 0, pathY = 0;
  int goWait = 0;
  double pathDir = 0;
  double spd = 0, headXX = 0;
  int emEx = 0;
  RigFields rig;   // what a dinosaur's rig reads and writes beside the model fields (zzz: a flyer's height)
  eng::Emitter em;

  void create() override;
  void destroy() override;
  void room_end() override;
  void step() override;
  void alarm(int n) override;
  void user_event(int n) override;
  void knock_up() override;

  // Parts of the frame, callable alone.
  void body_step();
  void step_up_probe(double speed);
  void tail_swing();
  void draw_model();
  void ambient_call();
  // Plays a sound (nothing for -1) on the emitter at a random priority 3 to 7, the emitter moved to
  // z + 10.
  void play_on_emitter(int snd, bool call = false);  // an ambient call keeps to call_alone
  void death_reward();
  // Leaves one drop whatever the burnt flag; false when it is empty or its chance failed.
  bool drop_loot(const CreatureDrop& d);
};

// Plays a named sound unless the game has not made it; not positional.
void play_named(const char* name, int priority);
// The sound of a series chosen by the engine's generator, -1 when it is not made.
int pick_sound(const SoundSeries& s);

// Registers every kind of the table (a number already registered is left alone; the dragons take
// their own classes), the push-apart and the flyers' paths.
void register_creatures();
void register_creature_pushes();
