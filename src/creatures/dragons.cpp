/*
 * Builds the four dragons from two tables: rows() holds what the general creature code reads,
 * kLooks what these classes read. Dragon::create copies a kLooks entry into the rig, and the
 * drawing in user event 1 works from that. Standing dragons also run their behaviour inside that
 * event, while the Hell dragon aims and fires from its step and is carried by the path started at
 * its creation. The globals levCont1, levCont4, levCont5 and enShield hold the story state they
 * share. register_dragons must run before a dragon is made, since it also places the Hell dragon's
 * path.
 */
#include "creatures/dragons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "creatures/biters.h"
#include "creatures/dinosaurs.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/keycodes.h"
#include "engine/mathx.h"
#include "engine/motion.h"
#include "engine/platform.h"
#include "engine/services.h"
#include "global.h"
#include "items/item_ref.h"
#include "items/station_art.h"
#include "models/creature_skins.h"
#include "player/obj_player.h"
#include "player/projectiles.h"
#include "player/saves.h"
#include "screens/hud_toast.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/world_textures.h"

// Values given for the lands and for the Hell arena.
struct ByPlace {
  double lands = 0, arena = 0;
  double at(int boss_loc) const { return boss_loc == 1 ? arena : lands; }
};

// What enShield becomes when the dragon is made.
enum class ShieldAtBirth { Keep, UntilRingReturned, Raised };

// The defaults describe a dragon that just stands, so a kLooks entry names what it does beyond
// that.
struct DragonLook {
  int kind;
  const char* name;          // the rig's toast
  ByPlace flight, zflight, heading;
  double wakes_within = 0;   // beats its wings while the player is this near when drawn; 0 never
  bool flight_key = false;   // key J switches its flight
  ShieldAtBirth shield = ShieldAtBirth::Keep;
  bool shields = false;      // user event 5 is the shield
  bool caged = false;        // chained while levCont4 is 0; the blast once freed
  bool boss = false;         // the dragon of Hell, else a standing one
};

namespace {

constexpr double kSight = 900, kHellSight = 1600;  // drawn while the player is nearer, in the plane
constexpr double kFrosterWake = 250;
constexpr int kStandingWait = 100;                 // pathWait after every behaviour step
constexpr double kStandingHp = 100;
constexpr double kDragonOutline = 2, kHellOutline = 4;

// The shield.
constexpr double kShieldRadius = 500;
constexpr double kShieldFlash = 3;
constexpr int kShieldPriority = 2;
constexpr double kShieldRepeat = 3;
constexpr int kShieldSteps = 12;
// Different divisors keep the three turns out of step: at tailXX 840 they are 140, 120 and 105.
constexpr double kTumbleX = 6, kTumbleY = 7, kTumbleZ = 8;  // tailXX over these, about each axis

// The blast.
constexpr int kGrowFrames = 50, kBurstAfter = 100;
// An ease divides the gap still left, so growth slows near its goal: from size 0 the first frame
// adds 1/15, the next 1/15 of the remaining 14/15.
constexpr double kGrowTo = 1, kGrowEase = 15, kSwellTo = 10, kSwellEase = 25;
constexpr double kFade = 10;           // the alpha loses this share a frame after the burst
constexpr double kBurstRadius = 7.5;   // cells
constexpr double kBurstRise = 100;     // the ball's centre above z
constexpr double kStaffRise = 6;
constexpr int kBurstPriority = 3;
constexpr double kClimbTo = 170, kClimb = 2;
constexpr double kSpin = 10;
constexpr double kSphereRadii[] = {5, 15, 25, 35, 45};
constexpr double kSphereRise = 25;
constexpr int kSphereSteps = 8;

// The dragon of Hell.
constexpr double kHellSpeed = 6;
constexpr double kAimBelow = 20;       // it aims this far under the player's z
constexpr double kShotRise = 16;
constexpr int kShotEvery = 40;
constexpr double kSink = 5, kSunkBelow = -60;
constexpr int kHellFlag = 9;
constexpr double kExtraBeat = 5;       // added to bmov before the rig
constexpr int kMagicPriority = 2;
constexpr const char* kPowerless = "Your weapon is powerless!#<< Need Magic arrows >>";
constexpr const char* kHellFallen =
    "Congratulations!!!#You are destroyed the Dragon Hell.#Now the world will be peace and order.";

constexpr double kLoopRadius = 400;
constexpr int kLoopPoints = 72;

const DragonLook kLooks[] = {
    {.kind = o_dragon_travel, .name = "Dragon Voyager", .flight = {1, 0}, .zflight = {40, 20},
     .heading = {-60, 35}, .flight_key = true},
    {.kind = o_dragon_froster, .name = "Dragon Froster", .flight = {0, 0}, .zflight = {30, 30},
     .heading = {-60, 35}, .wakes_within = kFrosterWake, .flight_key = true,
     .shield = ShieldAtBirth::UntilRingReturned, .shields = true},
    {.kind = o_dragon_prison, .name = "Dragon Prophet", .flight = {0, 0}, .zflight = {20, 20},
     .heading = {230, 230}, .shield = ShieldAtBirth::Raised, .caged = true},
    {.kind = o_dragon_hell, .name = "Dragon Hell", .flight = {1, 1}, .zflight = {0, 0},
     .heading = {0, 0}, .boss = true},
};

// Null for a kind without an entry, which callers test before use. The pointer aims into a
// constant table, so a dragon can keep it for life.
const DragonLook* look_of(int kind) {
  const auto* it = std::ranges::find(kLooks, kind, &DragonLook::kind);
  return it == std::end(kLooks) ? nullptr : it;
}

CreatureKind standing_row(int kind, int skin, double scale) {
  // The hit points taken from 30 to 150 last until the first step, which puts kStandingHp in their
  // place.
  CreatureKind r = dinosaur_walker(kind, {skin, skin}, scale, 30, 150, kImgGolemSoul);
  r.outline = kDragonOutline;
  r.stays = true;
  return r;
}

CreatureKind hell_row() {
  CreatureKind r = dinosaur_walker(o_dragon_hell, {kSkinDragonFirst + 2, kSkinDragonFirst + 2}, 4, 999, 999, 0);
  // Without the walker's behaviour, movement is left to the path and firing to HellDragon::step.
  r.behave = nullptr;
  r.walks = false;
  r.outline = kHellOutline;
  r.stays = true;
  return r;
}

// Built on the first call, not at program start, and unchanged after it, so the span from
// dragon_kinds stays valid.
const std::vector<CreatureKind>& rows() {
  static const std::vector<CreatureKind> all = {
      standing_row(o_dragon_travel, kSkinBiped, 3),
      standing_row(o_dragon_froster, kSkinDragonFirst, 4),
      standing_row(o_dragon_prison, kSkinDragonFirst + 1, 2.5),
      hell_row(),
  };
  return all;
}

bool paused(const ObjPlayer* p) { return p && p->pause == 1; }

// The player's distance in the plane; none is infinitely far.
double player_distance(const GameObject& self, const ObjPlayer* p) {
  // Infinity fails the sight tests by itself, so drawing needs no separate check for a missing
  // player.
  return p ? eng::point_distance(self.x, self.y, p->x, p->y) : HUGE_VAL;
}

// Four sine notes enter 0.06 s apart and ring over one another, each sliding up 2 percent (880 to
// 897.6), with a soft noise whose cutoff sinks from 9000 to 3000.
eng::Recipe magic_sound() {
  using eng::Wave;
  eng::Recipe r;
  const float notes[] = {880, 1320, 1760, 2640};
  for (int i = 0; i < 4; ++i)
    r.layers.push_back({.wave = Wave::Sine, .freq = notes[i], .freq_end = notes[i] * 1.02f,
                        .start = 0.06f * float(i), .duration = 0.7f, .volume = 0.35f,
                        .env = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.4f, .release = 0.4f}});
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.5f, .volume = 0.15f,
                      .env = {.attack = 0.05f, .release = 0.3f}, .cutoff = 9000, .cutoff_end = 3000});
  r.seed = 0xD4A6;
  return r;
}

// Noise darkens as its cutoff drops from 2500 to 200, a sine sinks from 90 to 30 under it, and a
// crackle enters 0.1 s later.
eng::Recipe blast_sound() {
  using eng::Wave;
  eng::Recipe r;
  r.layers.push_back({.wave = Wave::Noise, .duration = 1.4f, .volume = 0.9f,
                      .env = {.attack = 0.004f, .decay = 0.3f, .sustain = 0.35f, .release = 0.9f}, .cutoff = 2500,
                      .cutoff_end = 200});
  r.layers.push_back({.wave = Wave::Sine, .freq = 90, .freq_end = 30, .duration = 0.9f, .volume = 0.6f,
                      .env = {.attack = 0.004f, .release = 0.5f}});
  r.layers.push_back({.wave = Wave::Crackle, .freq = 40, .start = 0.1f, .duration = 1.0f, .volume = 0.4f,
                      .env = {.attack = 0.02f, .release = 0.5f}, .cutoff = 4000});
  r.seed = 0xE1;
  return r;
}

}  // namespace

std::span<const CreatureKind> dragon_kinds() { return rows(); }

// ---- every dragon -------------------------------------------------------------------------------

void Dragon::create() {
  // Base creation goes first so that the heading set below has the last word.
  Creature::create();
  look = look_of(kind());
  if (!look) return;
  rig.name = look->name;
  rig.flight = int(look->flight.at(global.bossLoc));
  rig.zflight = look->zflight.at(global.bossLoc);
  direction = look->heading.at(global.bossLoc);
  // The heading is held twice, by the engine instance and by the model's fields; the qualified
  // name reaches the second.
  ModelFields::direction = double(direction);
  if (look->caged) {
    // Chain and blast are opposites: levCont4 0 gives bset2m 1 and bexp 0, any other value the
    // reverse, so a Prophet made after its release starts the blast with its first draw.
    rig.bset2m = global.levCont4 == 0 ? 1 : 0;
    rig.bexp = global.levCont4 == 0 ? 0 : 1;
  }
  // levCont1 0 raises the shield and 1 lowers it. enShield is global, so the Froster or Prophet
  // made last decides.
  if (look->shield == ShieldAtBirth::UntilRingReturned) global.enShield = 1 - global.levCont1;
  if (look->shield == ShieldAtBirth::Raised) global.enShield = 1;
}

// ---- the standing dragons -----------------------------------------------------------------------

void StandingDragon::step() {
  Creature::step();
  // The refill below must not reach a dragon that is dead after the base step, or its hit points
  // would come back.
  if (!alive()) return;
  hp = kStandingHp;
  angry = 0;
  // For the Froster the toggle is short-lived: user event 1 sets flight again from the player's
  // distance when it draws the rig.
  if (look && look->flight_key && eng::platform().developer() && eng::input().key_pressed(eng::key::letter('J')))
    rig.flight = 1 - rig.flight;
}

void StandingDragon::user_event(int n) {
  if (n == 5) {
    if (!look || !look->shields || global.enShield != 1) return;
    // The distance is taken from the world origin, where the sphere stands, not from the dragon. A
    // caught player keeps z, as x and y alone are set.
    if (ObjPlayer* p = world_player(); p && eng::point_distance(0, 0, p->x, p->y) < kShieldRadius) {
      p->x = x, p->y = y;
      p->bloomA = kShieldFlash;
      eng::play(kSndMagic, kShieldPriority, false);
      toast(*p, "You shall not pass");
    }
    eng::Gfx& g = eng::gfx();
    // No translation is added, so the sphere turns about the world origin. The second reset keeps
    // the tumble out of later drawing.
    g.transform_identity();
    g.transform_add_rotation_x(tailXX / kTumbleX);
    g.transform_add_rotation_y(tailXX / kTumbleY);
    g.transform_add_rotation_z(tailXX / kTumbleZ);
    const double r = kShieldRadius;
    g.draw_ellipsoid(-r, -r, -r, r, r, r, eng::Tex::sprite(kSprLava, 0), kShieldRepeat, kShieldRepeat, kShieldSteps);
    g.transform_identity();
    return;
  }
  if (n != 1 || !look) return Creature::user_event(n);
  ObjPlayer* p = world_player();
  eng::gfx().set_culling(false);
  // Stands outside the sight test, so the tail is handled even while the rig is not drawn.
  tail_swing();
  if (const double far = player_distance(*this, p); vis == 1 && far < kSight) {
    draw_model();
    // Set after the rig is drawn, so the wings answer to the distance from the next drawn frame
    // on.
    if (look->wakes_within > 0) rig.flight = far < look->wakes_within ? 1 : 0;
  }
  direction = look->heading.at(global.bossLoc);
  // Comes before the pause test, so that the early return cannot leave culling off.
  eng::gfx().set_culling(true);
  if (paused(p)) {
    speed = 0;
    return;
  }
  body_step();
  biter_behaviour(*this);
  pathWait = kStandingWait;
}

// bmodes counts through both phases. In frame 51 it passes 50, bmode turns 1 and the second block
// runs at once, raising it to 52; frame 100 therefore brings it to 101 and the burst.
void StandingDragon::blast_frame() {
  if (bmode == 0) {
    bscl += (kGrowTo - bscl) / kGrowEase;
    if (++bmodes > kGrowFrames) bmode = 1;
  }
  if (bmode == 1) {
    bscl += (kSwellTo - bscl) / kSwellEase;
    // The increment is tested first, so the count rises after the burst too; balpms then bars a
    // second burst.
    if (++bmodes > kBurstAfter && balpms == 0) {
      balpms = 1;
      play_named("sfxExp1", kBurstPriority);
      remove_ball(cell_of(x), cell_of(y), cell_of(z + kBurstRise), kBurstRadius);
      if (global.levCont5 == 0)
        if (auto* staff = eng::create_as<GameObject>(obj_staff, x, y)) staff->z = z + kStaffRise;
      rig.flight = 1;
    }
  }
  // A tenth goes each frame, 0.6 to 0.54 to 0.486, so the alpha nears 0 with no cut-off and the
  // spheres go on being drawn.
  if (balpms == 1) balpm -= balpm / kFade;
  // The Prophet's flight stays 0 until the burst, so the climb waits for it; from a lift of 20 it
  // takes 75 frames to reach 170.
  if (rig.flight == 1 && rig.zflight < kClimbTo) rig.zflight += kClimb;
  balp += kSpin;
}

void StandingDragon::draw() {
  if (!look || !look->caged || rig.bexp != 1) return;
  // The blast advances in the draw event, so its pace is that of drawing, not of stepping.
  blast_frame();
  eng::Gfx& g = eng::gfx();
  g.set_blend(eng::Blend::Additive);
  g.set_alpha(balpm);
  // Scaling and spin precede the translation so that they act about the ball's own centre. Near
  // full swell the radii run from about 50 to 450, and additive blending makes the shared middle
  // brightest.
  for (double r : kSphereRadii) {
    g.transform_identity();
    g.transform_add_scaling(bscl, bscl, bscl);
    g.transform_add_rotation_z(balp);
    g.transform_add_translation(x, y, z + kSphereRise);
    g.draw_ellipsoid(-r, -r, -r, r, r, r, eng::Tex::sprite(kSprLava, 0), 1, 1, kSphereSteps);
  }
  // Later drawing shares this renderer state, so matrix, alpha and blend return to plain.
  g.transform_identity();
  g.set_alpha(1);
  g.set_blend(eng::Blend::Normal);
}

// ---- the dragon of Hell -------------------------------------------------------------------------

void HellDragon::create() {
  Dragon::create();
  eng::path_start(*this, kPathHellDragon, kHellSpeed, eng::PathMode::Relative, eng::PathEnd::Restart);
}

void HellDragon::step() {
  ObjPlayer* p = world_player();
  // Creature::step is not called, so dying is handled here, and the branch returns before the aim.
  // From z 440 the body is at -60 after 100 steps, not yet below the limit, and goes in the next.
  if (hp < 1) {
    z -= kSink;
    if (z >= kSunkBelow) return;
    set_story_flag(p ? p->saveSlot : 0, kHellFlag, 1);
    eng::services().show_message(kHellFallen);
    eng::destroy(this);
    return;
  }
  if (!paused(p)) user_event(0);
}

void HellDragon::alarm(int n) {
  Creature::alarm(n);
  ObjPlayer* p = world_player();
  if (n != 0 || !p) return;
  if (arrim < kMagmaArrow) {
    // arrim indexes the player's damage table, so the refund is the table's present value, not an
    // amount remembered from the hit.
    hp += p->pArrow[arrim];
    toast(*p, kPowerless);
  } else {
    play_named("sfxMagic1", kMagicPriority);
  }
}

void HellDragon::user_event(int n) {
  ObjPlayer* p = world_player();
  if (n == 0) {
    if (!p) return;
    ry = eng::bearing(x, y, p->x, p->y) + 90;
    // Pitch sets the height over the aim point against the plane distance: from z 440 to a player
    // at z 20, 440 away, it is 45 degrees.
    rx = eng::wrap_degrees(eng::darctan2(z - (p->z - kAimBelow), eng::point_distance(x, y, p->x, p->y)));
    // shot starts at 0, so the first call takes it to -1 and fires; after a reset to 40, the 40th
    // call reaches 0 and fires again. While paused, step makes no call, which holds the count.
    if (--shot >= 1) return;
    throw_enemy_fireball(x, y, z + kShotRise, rx, ry);
    shot = kShotEvery;
    return;
  }
  if (n != 1) return Creature::user_event(n);
  eng::gfx().set_culling(false);
  tail_swing();
  if (vis == 1 && player_distance(*this, p) < kHellSight) {
    rig.bmov += kExtraBeat;
    draw_model();
  }
  eng::gfx().set_culling(true);
}

// ---- registration -------------------------------------------------------------------------------

void register_dragons() {
  for (const DragonLook& l : kLooks) {
    if (eng::kind_exists(l.kind)) continue;
    if (l.boss) eng::register_kind<HellDragon>(l.kind, kind_name_of(l.kind), kind_parents(l.kind));
    else eng::register_kind<StandingDragon>(l.kind, kind_name_of(l.kind), kind_parents(l.kind));
  }
  std::vector<eng::PathPoint> pts;
  // Subtracting 1 from the cosine puts point 0 at (0, 0), so the dragon does not jump when the
  // relative path begins. Point 18 is (-400, 400) and point 36 (-800, 0); the path is closed, so
  // point 71 leads back to the start.
  for (int i = 0; i < kLoopPoints; ++i) {
    const double a = 2 * std::numbers::pi * i / kLoopPoints;
    pts.push_back({kLoopRadius * (std::cos(a) - 1), kLoopRadius * std::sin(a)});
  }
  eng::path_set(kPathHellDragon, std::move(pts), true);
}

void register_dragon_sounds() {
  if (eng::sound_index("sfxExp1") < 0) eng::sound_add(kSndDragonBlast, "sfxExp1", blast_sound());
  if (eng::sound_index("sfxMagic1") < 0) eng::sound_add(kSndDragonMagic, "sfxMagic1", magic_sound());
}
