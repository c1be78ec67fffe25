/*
 * Makes humanoids that walk, chase, fight with a sword and offer trade, plus a variant tied to its
 * starting point. User event 1 is the main path: draw, calm rule, body step, then behaviour, which
 * waits, roams, approaches or strikes. Roaming, the calm rule and the probe of event 2 are
 * virtual, and the anchored variant replaces those three. The GUI event measures the distance to
 * the player and sets _canTalk and dist, which anchored roaming reads. The sword helpers are free
 * functions that work on the caller's own swing state.
 */
#include "story/villagers.h"

#include <cmath>

#include "creatures/biters.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/mathx.h"
#include "engine/random.h"
#include "engine/synth.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "items/item_ref.h"
#include "models/creature_skins.h"
#include "models/model_frame.h"
#include "player/combat_hits.h"
#include "player/obj_player.h"
#include "screens/screen_art.h"
#include "screens/work_modes.h"
#include "world/edit_journal.h"
#include "world/projection.h"

namespace {

constexpr double kModelScale = 0.35, kModelLift = 3, kGaitAtStart = 1.3;
constexpr int kWaitAfter = 120;          // goWait after a wait
constexpr double kWalkDrive = 0.75;      // spd while not waiting
constexpr double kReach = 30;            // the approach stops here
constexpr double kKickEase = 5, kChaseEase = 10;
// Easing nears its goal without reaching it, so each goal lies 5 beyond the threshold that ends
// the phase: 130 against 125, 10 against 15.
constexpr double kRaiseTo = 130, kRaised = 125, kStrikeTo = 10, kStruck = 15, kSwingEase = 3;
constexpr int kSwordPriority = 7, kCryPriority = 8;
constexpr int kGruntTimer = 2;
constexpr double kTalkRange = 35, kPromptRise = 6;
constexpr double kButtonOffset = 100, kButtonRadius = 60;
constexpr double kSlotScale = 3, kFaceScale = 1.5, kSlotAlpha = 0.9;
constexpr int kFaceBarter = 21, kFaceTalk = 22;
constexpr int kPageBarter = 0, kPageTalk = 1;
constexpr const char* kBarterLabel = "TAP#to#BARTER";

// The bandit boss's band.
constexpr double kBandNear = 500;
constexpr int kBandMost = 5;
// Both axes draw their own radius from this range, so a new bandit stands 300 to 400 units from
// the boss.
constexpr double kBandFrom = 300, kBandTo = 400;

constexpr const char* kNames[] = {"Ulric", "Tybalt", "Borin", "Merek",  "Terrowin", "Hadrian",
                                  "Carac", "Sadon",  "Rulf",  "Doran", "Favian",   "Cedric"};
constexpr int kTextsFrom = 0, kTextsTo = 8;
constexpr int kOfferImages = 36;  // the animal armour sheet
constexpr int kLowestPrice = 10;

// What a kind adds to the creature row: its skins, the offer, the name and remark, the prompt.
enum class Prompt { None, TwoFaces, Barter };
struct HumanoidLook {
  int kind;
  int skin, skins;
  int top_price;  // 0: no offer
  bool named;     // a name and a remark
  int angry;      // at creation
  Prompt prompt;
  bool band;      // makes winter bandits around it
};
constexpr HumanoidLook kLooks[] = {
    {o_mob_enemy, kSkinVillagerFirst, kSkinVillagerCount, 500, true, 0, Prompt::TwoFaces, false},
    {o_mob_bandit_winter, kSkinBanditFirst, kSkinBanditCount, 0, false, 1, Prompt::None, false},
    {o_bandir_winter, kSkinBanditBoss, 1, 1000, false, 1, Prompt::Barter, true},
};

// Anchored kinds have no row here, so nullptr is a normal result and callers must test it.
const HumanoidLook* look_of(int kind) {
  for (const HumanoidLook& l : kLooks)
    if (l.kind == kind) return &l;
  return nullptr;
}

// The villager cries and the sword.
constexpr int kSndVillagerFirst = 91, kSndVillagers = 8;
constexpr int kSndSword = 235;

// A square tone falls to 0.8 of its pitch, for example from 150 to 120, under a short burst of
// noise that gives the cry a rough start.
eng::Recipe voice(std::uint32_t seed, float freq) {
  using eng::Wave;
  eng::Recipe r;
  r.seed = seed;
  r.layers.push_back({.wave = Wave::Square, .freq = freq, .freq_end = freq * 0.8f, .duration = 0.25f,
                      .volume = 0.3f, .env = {.attack = 0.01f, .decay = 0.08f, .sustain = 0.6f, .release = 0.1f},
                      .cutoff = 1800});
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.08f, .volume = 0.15f, .cutoff = 2500});
  return r;
}

eng::Recipe swish() {
  using eng::Wave;
  eng::Recipe r;
  r.seed = 0x5D0;
  r.layers.push_back({.wave = Wave::Noise, .duration = 0.18f, .volume = 0.5f,
                      .env = {.attack = 0.04f, .decay = 0.06f, .sustain = 0.4f, .release = 0.06f}, .cutoff = 3500});
  r.layers.push_back({.wave = Wave::Sine, .freq = 900, .freq_end = 1400, .duration = 0.12f, .volume = 0.2f});
  return r;
}


}  // namespace

// The base may leave the instance not alive, and then nothing more is set. Kinds without a look
// still get the sword, size, heading and gait, which AnchoredHumanoid::create relies on and partly
// overrides.
void Humanoid::create() {
  Creature::create();
  if (!alive()) return;
  const HumanoidLook* l = look_of(kind());
  if (l) texture = l->skin + int(eng::irandom(l->skins - 1));
  if (l && l->named) {
    name = kNames[size_t(eng::irandom(std::size(kNames) - 1))];
    const int k = int(eng::irandom_range(kTextsFrom, kTextsTo));
    // The range of texts is fixed while the list is loaded data, so an index past its end leaves
    // talktext as it was.
    if (k < int(global.npcText.size())) talktext = global.npcText[size_t(k)];
  }
  if (l && l->top_price > 0) {
    bartSpr = kSheetArmorLite;
    bartImg = int(eng::irandom(kOfferImages - 1));
    bartPrice = int(eng::irandom_range(kLowestPrice, l->top_price));
  }
  if (l) angry = l->angry;
  war = 1, warType = "sword";
  _scale = kModelScale, hhh = kModelLift;
  dir = direction = eng::random(360);
  spd = kGaitAtStart;
}

void Humanoid::pose_ease() { pose_step(*this, spd); }

void Humanoid::step() {
  Creature::step();
  if (!alive()) return;
  pose_ease();
  const HumanoidLook* l = look_of(kind());
  ObjPlayer* p = world_player();
  if (!l || !l->band || !p || p->pause != 0) return;
  // Bandits are made one a step while the player is within 500, until five o_other instances
  // exist. The count covers that whole group, not just this boss's own band.
  if (eng::point_distance(x, y, p->x, p->y) >= kBandNear || eng::count(o_other) >= kBandMost) return;
  const double a = eng::random(360);
  const double r1 = kBandFrom + eng::random(kBandTo - kBandFrom), r2 = kBandFrom + eng::random(kBandTo - kBandFrom);
  eng::create_as<GameObject>(o_mob_bandit_winter, x + r1 * eng::dcos(a), y - r2 * eng::dsin(a));
}

// Runs before behaviour in each event 1, so anger that is cleared here no longer starts a chase in
// the same call. Meat in the player's hands still draws the humanoid.
void Humanoid::calm_rule() {
  if (global.Survival == 0 || global.Invisible == 1) angry = 0;
}

void Humanoid::user_event(int n) {
  if (n != 1) return Creature::user_event(n);
  dir = direction;
  if (vis == 1) draw_body();
  calm_rule();
  body_step();
  behaviour();
}

// The inner block ends the bracket before culling is switched back on. A humanoid without a
// creature row flashes like one whose row allows it.
void Humanoid::draw_body() {
  eng::gfx().set_culling(false);
  HumanoidFields::zheight = zheight;
  {
    model::Bracket bracket(!row || row->flashes ? &red : nullptr);
    DrawNPC(*this, *this, texture);
  }
  eng::gfx().set_culling(true);
}

void Humanoid::roam() { wander_leg(*this); }

// Each call takes one branch: wait, roam, approach or strike. goWait is refilled to 120 all
// through a wait, so the time-out of the next leg starts full when walking resumes.
void Humanoid::behaviour() {
  if (goWait > 0) goWait -= 1;
  if (pathWait > 0) {
    pathWait -= 1;
    spd = 0;
    goWait = kWaitAfter;
    return;
  }
  spd = kWalkDrive;
  // The call is virtual, so an anchored humanoid runs body_probe here instead of the creature's
  // own event 2.
  user_event(2);
  ObjPlayer* p = world_player();
  if (!p || !row) return;
  const double d = std::sqrt((x - p->x) * (x - p->x) + (y - p->y) * (y - p->y) + (z - p->z) * (z - p->z));
  // Being in notice range is not enough: the player must also hold meat or the humanoid be angry.
  // The row is tested above because roam and walk_step follow from here.
  if (!(d < row->notice_range && (holds_meat(*p) || angry == 1))) return roam();
  if (d > kReach) {
    sword_rest(rotAct, rotKick);
    pathX = p->x, pathY = p->y;
    walk_step(*this);
    // A tenth of the gap is closed each call, so the chase speeds up smoothly instead of jumping
    // to full speed.
    anSpeed += (row->chase_speed - anSpeed) / kChaseEase;
    return;
  }
  spd = 0;
  strike();
}

// The blow goes to the o_our instance nearest at the moment it lands, which need not be the player
// who was approached.
void Humanoid::strike() {
  if (!sword_swing(rotAct, rotKick)) return;
  if (eng::Instance* t = eng::nearest(o_our, x, y)) sword_blow(*t, pow, false);
}

// The arm loses a fifth of its angle a call: 100, 80, 64. Phase 0 makes the next swing begin by
// arming again, from whatever angle is left.
void sword_rest(int& rotAct, double& rotKick) {
  rotAct = 0;
  rotKick -= rotKick / kKickEase;
}

// Phase 0 arms, 1 raises, any other strikes; true comes back on the single call where the blade
// falls below 15. From an angle of 0 that takes 1 call to arm, 9 to raise and 8 to strike. The
// next blow starts at phase 1 and needs 16 calls.
bool sword_swing(int& rotAct, double& rotKick) {
  switch (rotAct) {
    case 0: rotAct = 1; return false;
    case 1:
      rotKick += (kRaiseTo - rotKick) / kSwingEase;
      if (rotKick > kRaised) rotAct = 2;
      return false;
    default:
      rotKick += (kStrikeTo - rotKick) / kSwingEase;
      if (rotKick >= kStruck) return false;
      rotAct = 1;
      return true;
  }
}

void sword_blow(eng::Instance& target, double pow, bool wakes) {
  if (auto* p = dynamic_cast<ObjPlayer*>(&target)) {
    // Armor is a percentage: at 0 the full pow is lost, at 100 nothing.
    global.Health -= pow * (1 - global.Armor / 100);
    p->bloomA = 1;
    eng::play(kSndSword, kSwordPriority, false);
    eng::play(kSndPainFirst + int(eng::irandom(kSndPains - 1)), kCryPriority, false);
    return;
  }
  if (CreatureFields* c = creature_fields(&target)) {
    // A creature loses one hit point whatever pow is. Clearing pathWait, when asked for, ends its
    // pause so that it can react at once.
    c->hp -= 1;
    if (wakes) c->pathWait = 0;
    target.alarm_set(0, kGruntTimer);
  }
}

// ---- the prompt ---------------------------------------------------------------------------------------

void Humanoid::prompt_near() {
  ObjPlayer* p = world_player();
  if (!p) return;
  dist = std::sqrt((x - p->x) * (x - p->x) + (y - p->y) * (y - p->y) + (z - p->z) * (z - p->z));
  ix = cell_of(x), iy = cell_of(y);
  // Out of range just the flag is cleared; the projection, the prompt and the name toast are
  // skipped.
  if (!(dist < kTalkRange)) {
    _canTalk = 0;
    return;
  }
  Convert3d(*p, x, y, z + kPromptRise, p->x, p->y, p->z + p->camHeight, 0, ix, iy);
  _canTalk = 1;
  if (!name.empty()) toast(*p, name);
}

namespace {

// The villager's two face buttons: drawn, then read. A release inside a button opens its page.
void face_buttons(Humanoid& h, ObjPlayer& p) {
  const ScreenPoint at = tap_prompt_point(h, p);
  const double w = p.scr_scale;
  struct Button {
    double dx;
    int face, page;
  };
  const Button buttons[] = {{-kButtonOffset, kFaceBarter, kPageBarter}, {kButtonOffset, kFaceTalk, kPageTalk}};
  if (h._canTalk == 1 && h.scaleT > kPromptShown) {
    eng::Gfx& g = eng::gfx();
    // The opacity follows the prompt's growth and drops as pauseA rises, so the buttons fade under
    // the pause screen.
    const double a = h.scaleT - p.pauseA, s = w * h.scaleT;
    for (const Button& b : buttons) {
      const double bx = at.x + b.dx * w;
      g.draw_sprite_ext(kSprCrafting, 0, bx, at.y, kSlotScale * s, kSlotScale * s, 0, eng::kWhite, a * kSlotAlpha);
      g.draw_sprite_ext(kSprFaces, b.face, bx, at.y, kFaceScale * s, kFaceScale * s, 0, eng::kWhite, a);
    }
  }
  if (!tap_prompt_ease(h)) return;
  const GuiPointer ptr = gui_pointer();
  for (const Button& b : buttons) {
    // The centres are 200 apart and each radius is 60, both scaled alike, so one pointer position
    // cannot hit both buttons.
    if (std::hypot(ptr.x - (at.x + b.dx * w), ptr.y - at.y) >= kButtonRadius * w) continue;
    if (ptr.held && p.guiWait < 1) p.guiWait = kPromptGuiWait;
    // A release counts while the game runs and no other rectangle holds the pointer. The tap is
    // consumed before the screen opens, so the same release is not read again there.
    if (ptr.released && p.pause == 0 && p.inRect == 0) {
      take_tap();
      open_prompt_screen(p, h.id(), kScreenBarter);
      // The page is set after opening, so the button's choice has the last word.
      p.alTelectMode = b.page;
      return;
    }
  }
}

}  // namespace

void Humanoid::draw_gui() {
  const HumanoidLook* l = look_of(kind());
  ObjPlayer* p = world_player();
  // Anger hides the prompt. The boss is made angry, so it offers trade once calm_rule has cleared
  // that.
  if (!l || l->prompt == Prompt::None || !p || angry != 0 || vis != 1) return;
  prompt_near();
  if (l->prompt == Prompt::TwoFaces) return face_buttons(*this, *p);
  if (tap_prompt_show(*this, *this, *p, 0, kBarterLabel, kSprStick2)) open_prompt_screen(*p, id(), kScreenBarter);
}

// ---- the anchored variant ------------------------------------------------------------------------------

namespace {

constexpr double kFollowTo = 20;     // a talkable person comes this near and stands
constexpr double kProbeAside = 8;    // the body-centred probe's reach
constexpr int kProbeBelowTop = 3;    // it probes on levels 0 to cz - this
constexpr double kProbeMoving = 0.01;
constexpr int kLegsOut = 2;          // legs before the walk back to the start point
constexpr double kHeld = 100;        // the invulnerable kinds' hit points
constexpr double kWalkEase = 5;

// The looks of the people who keep to a starting point. They are kept apart from kLooks, so these
// kinds get no name, offer or prompt from Humanoid::create and Humanoid::draw_gui.
struct AnchoredLook {
  int kind;
  int skin, skins;
  int war;
  double model_scale, lift;
  bool invulnerable;
};
constexpr AnchoredLook kAnchored[] = {
    {o_jacky, kSkinDragontamer, 1, 1, kModelScale, kModelLift, true},
    {o_pirate_command_1, kSkinVillagerFirst, kSkinVillagerCount, 1, kModelScale, kModelLift, false},
    {o_pirate_command_2, kSkinVillagerFirst, kSkinVillagerCount, 1, kModelScale, kModelLift, false},
    {o_king, kSkinKing, 1, 0, kModelScale, kModelLift, true},
    {o_princess, kSkinPrincess, 1, 0, 0.25, 0, true},
};

const AnchoredLook* anchored_look(int kind) {
  for (const AnchoredLook& l : kAnchored)
    if (l.kind == kind) return &l;
  return nullptr;
}

}  // namespace

// Gives the first skin of the range, so the answer for a kind is the same on each call; -1 marks a
// kind without a row.
int anchored_skin(int kind) {
  const AnchoredLook* l = anchored_look(kind);
  return l ? l->skin : -1;
}

// The instance's own texture comes first because a villager skin is drawn at random and the kind
// alone cannot tell which one it got.
int npc_skin(const eng::Instance& in) {
  if (const auto* c = dynamic_cast<const CreatureFields*>(&in); c && c->texture > 0) return c->texture;
  return anchored_skin(in.kind());
}

void AnchoredHumanoid::create() {
  Humanoid::create();
  if (!alive()) return;
  // The start point is stored once here, and roam sends every third leg back to it.
  startX = x, startY = y;
  walkp = 0;
  const AnchoredLook* l = anchored_look(kind());
  if (!l) return;
  texture = l->skin + int(eng::irandom(l->skins - 1));
  war = l->war;
  if (war == 0) warType.clear();
  _scale = l->model_scale, hhh = l->lift;
}

void AnchoredHumanoid::user_event(int n) {
  if (n == 2) return body_probe();
  if (n == 1)
    if (const AnchoredLook* l = anchored_look(kind()); l && l->invulnerable) hp = kHeld, angry = 0;
  Humanoid::user_event(n);
}

// Unlike the base rule, an invisible player does not calm these people.
void AnchoredHumanoid::calm_rule() {
  if (global.Survival == 0) angry = 0;
}

// The step comes first and so uses the target and speed of the previous call. After that a person
// out of talking range walks legs, one in range comes to within 20 of the player, and one that is
// there stands. row is not tested here; behaviour has already done so.
void AnchoredHumanoid::roam() {
  walk_step(*this);
  const Gait& g = row->gait;
  if (_canTalk == 0) {
    if (std::hypot(pathX - x, pathY - y) < kLegReached || goWait < 1) {
      pathDir = double(eng::irandom(360));
      // walkp counts the legs out: 0 and 1 pick a random target, 2 picks the start point and
      // resets the count.
      if (walkp < kLegsOut) {
        pathX = x + eng::lendir_x(g.leg, pathDir);
        pathY = y + eng::lendir_y(g.leg, pathDir);
        walkp += 1;
      } else {
        pathX = startX, pathY = startY;
        walkp = 0;
      }
      pathWait = int(eng::irandom_range(g.pause_lo, g.pause_hi));
    }
    anSpeed += (row->wander_speed - anSpeed) / kWalkEase;
  } else if (dist > kFollowTo) {
    if (const ObjPlayer* p = world_player()) pathX = p->x, pathY = p->y;
    pathWait = 0;
    anSpeed += (row->wander_speed - anSpeed) / kWalkEase;
  } else {
    anSpeed = 0;
    spd = 0;
  }
  // behaviour has already taken one from goWait, so a full 120 gives a leg about 60 calls before
  // it times out.
  goWait -= 1;
}

// Looks for a block 8 units to each of the four sides at the body's own level and knocks the
// walker up at the first one found. Someone standing still is left alone, so a wall nearby does
// not make an idle person hop.
void AnchoredHumanoid::body_probe() {
  const int L = cell_of(z);
  if (L < 0 || L > global.cz - kProbeBelowTop || jump != 1 || anSpeed <= kProbeMoving) return;
  const double aside[][2] = {{kProbeAside, 0}, {-kProbeAside, 0}, {0, kProbeAside}, {0, -kProbeAside}};
  for (const auto& a : aside)
    if (global.blocks.kind(cell_of(x + a[0]), cell_of(y + a[1]), L) > 0) return knock_up();
}

void register_villagers() {
  for (int k = 0; k < kSndVillagers; ++k)
    eng::sound_add(kSndVillagerFirst + k, "sfxVillager" + std::to_string(k + 1),
                   voice(0x7A1 + std::uint32_t(k), 150.0f + 22.0f * float(k)));
  eng::sound_add(kSndSword, "sfxSword", swish());
  for (const HumanoidLook& l : kLooks)
    eng::register_kind<Humanoid>(l.kind, kind_name_of(l.kind), kind_parents(l.kind));
}
