/*
 * Runs a floating boss from its creation to its reward. Creation picks a guise by place, and that
 * row then decides skin, hit points, toasts, boss flag and ending. The step aims and throws on a
 * countdown until hp falls below 1, then flies the body along the last aim to the player, where
 * the reward is paid. Depending on the guise the reward saves and removes the boss, or sets bEnd,
 * after which the GUI event grows a portal and changes the room.
 */
#include "story/phantom.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/image.h"
#include "engine/mathx.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "global.h"
#include "items/item_ref.h"
#include "items/world_item_art.h"
#include "models/creature_skins.h"
#include "models/humanoid_variants.h"
#include "models/model_frame.h"
#include "player/obj_player.h"
#include "player/player_physics.h"
#include "player/projectiles.h"
#include "player/saves.h"
#include "screens/hud_draw.h"
#include "screens/screen_art.h"
#include "story/boss_soul.h"
#include "world/world_pass.h"

// One guise: its skin, hit points, the toast it is seen with, the boss-alive flag it clears, its soul
// (an image of the items sheet) and the soul's toast, and how it ends: the exit portal (its soul and
// flag only while the flag still stands) or the save and gone.
struct PhantomGuise {
  int skin;
  double hp;
  const char* seen;
  int PlayerGlobals::*flag;
  int soul;
  const char* soul_added;
  bool opens_exit;
};

namespace {

constexpr PhantomGuise kHephaestus{kSkinBanditBoss, 50, "Hephaestus saw you", &PlayerGlobals::BossHell, kImgGolemSoul,
                                   "Hephaestus Soul added", false};
constexpr PhantomGuise kZeus{kSkinZeus, 50, "Zeus saw you", &PlayerGlobals::BossHeaven, kImgYetiSoul, "Zeus Soul added", false};
constexpr PhantomGuise kHades{kSkinHades, 100, "Hades saw you", &PlayerGlobals::BossWorld, kImgWitchSoul,
                          "Hades Soul added", true};

struct GuiseAt {
  WorldLocation at;
  const PhantomGuise* guise;
};
constexpr GuiseAt kGuiseAt[] = {{WorldLocation::Forest, &kHephaestus},
                                {WorldLocation::Frozenland, &kHephaestus},
                                {WorldLocation::Heaven, &kZeus},
                                {WorldLocation::HellArena, &kHades}};

constexpr double kModelScale = 2, kShrinkTo = 0.1, kShrinkEase = 10;
constexpr double kBobStep = 5, kBob = 12;
constexpr double kAimEvery = 30, kAimsBeyond = 0.5;
constexpr double kAimBelow = 16, kFlyAbove = 8;  // the aim's height against the player's z
constexpr double kThrowsAbove = 5, kFireballRise = 24;
constexpr double kFlightTop = 10, kFlightEase = 10;
constexpr double kRewardWithin = 10;
constexpr int kPortalPriority = 2, kChimePriority = 4;
constexpr double kShapeScale = 5;

// The exit portal.
constexpr double kPortalGrowth = 0.001, kPortalEase = 40;
// The gap between the two limits is what puts the black loading screen on view before the room
// change.
constexpr double kPortalDark = 8000, kPortalLeave = 9000;
constexpr double kPortalBase = 3.5, kPortalTurn = 90, kLoadingScale = 2;
constexpr int kPortalCopies = 9;
constexpr const char* kLoadingText = "Loading FOREST...";
constexpr int kAfterPlayerHud = 101;  // the player's GUI pass runs at 100

// A missing player counts as paused, so callers may dereference p once this returns false.
bool paused(const ObjPlayer* p) { return !p || p->pause != 0; }

// The exit's swirl, light on black for additive drawing: two arms winding along a logarithmic
// spiral into a white-hot eye, deep violet at the rim.
eng::Image portal_swirl() {
  constexpr int kSide = 128;
  const double c = kSide / 2.0;
  const eng::Rgbaf rim = eng::hex(0x3A1C8C), arm = eng::hex(0x5AB4FF), eye = eng::hex(0xFFFFFF);
  eng::Image img(kSide, kSide, eng::rgba(0, 0, 0, 255));
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // The half pixel samples each pixel at its middle, and r runs from near 0 at the centre to 1
      // at the rim.
      const double dx = x + 0.5 - c, dy = y + 0.5 - c, r = std::hypot(dx, dy) / c;
      // Pixels outside the circle stay black, which adds nothing under additive blending, so the
      // square's corners do not show.
      if (r >= 1) continue;
      // Doubling the angle makes two arms and leaves no seam where atan2 jumps from pi to -pi. The
      // 0.06 limits how tightly they wind near the centre.
      const double turn = std::cos(2 * std::atan2(dy, dx) - 7 * std::log(r + 0.06));
      // Cubing narrows the arms: halfway between crest and trough the value is 0.125 instead of
      // 0.5.
      const double band = std::pow(0.5 + 0.5 * turn, 3);
      // The edge is full up to half the radius and fades to 0 at the rim; the eye has dropped to
      // about 0.64 at a tenth of the radius.
      const double edge = 1 - eng::smoothstep(0.5, 1.0, r), hot = std::exp(-r * r * 45);
      const eng::Rgbaf col = eng::mix(eng::mix(rim, arm, float(band)), eye, float(hot));
      const float k = float(std::min(1.0, (0.25 + 0.75 * band) * edge + hot));
      img.set(x, y, eng::to_rgba(eng::Rgbaf{col.r * k, col.g * k, col.b * k, 1.f}));
    }
  return img;
}

}  // namespace

// The guise must be chosen before texture, hit points and toast are read from it. Without a player
// the z it was made at stands and no toast is raised.
void Phantom::create() {
  ObjPlayer* p = world_player();
  if (p) z = p->z;
  direction = eng::random(360);
  _scale = kModelScale;
  war = 0, warType = "sword";
  const WorldLocation at = current_location();
  for (const GuiseAt& g : kGuiseAt)
    if (g.at == at) guise_ = g.guise;
  texture = guise().skin;
  hp = hpmax = guise().hp;
  if (p) toast(*p, guise().seen);
  set_box(-kCreatureHalfWidth, -kCreatureHalfWidth, kCreatureHalfWidth, kCreatureHalfWidth);
  image_xscale = image_yscale = kShapeScale;
}

// A place without a row leaves guise_ null and falls back to Hephaestus, so callers get a valid
// guise anywhere.
const PhantomGuise& Phantom::guise() const { return guise_ ? *guise_ : kHephaestus; }

void Phantom::step() {
  ObjPlayer* p = world_player();
  if (paused(p)) return;
  pose_step(*this, spd);
  // sXQ starts at 0, so the first running step aims. It keeps falling while the player is too
  // close, and the aim then comes on the first step that finds enough distance.
  if (sXQ < 1 && eng::point_distance(x, y, p->x, p->y) > kAimsBeyond) {
    aim();
    sXQ = kAimEvery;
  }
  sXQ -= 1;
  if (hp >= 1) return;
  // The move uses the speed from before the ramp, so the flight covers 0, then 1, then 1.9 units.
  Move(*this, rx, ry, dead_speed);
  dead_speed += (kFlightTop - dead_speed) / kFlightEase;
  _scale += (kShrinkTo - _scale) / kShrinkEase;
  // The reward can destroy this phantom, so it stays the last thing the step does.
  if (eng::point_distance_3d(x, y, z, p->x, p->y, p->z) < kRewardWithin) reward(*p);
}

void Phantom::aim() {
  const ObjPlayer* p = world_player();
  if (paused(p)) return;
  direction = eng::bearing(x, y, p->x, p->y);
  ry = direction + 90;
  const double to = hp >= 1 ? p->z - kAimBelow : p->z + kFlyAbove;
  // A phantom level with the player aims 16 below itself: at 16 units away in the plane that is a
  // pitch of 45 degrees, at 100 units about 9.
  rx = eng::darctan2(z - to, eng::point_distance(x, y, p->x, p->y));
  // With hp from 1 to 5 it still turns and aims but throws nothing; a beaten one aims just to
  // steer its flight.
  if (hp <= kThrowsAbove) return;
  throw_enemy_fireball(x, y, z + kFireballRise, rx, ry);
}

// Called on each step within reach, so whatever must happen once needs a guard. For Hades the flag
// is that guard: clearing it makes later calls skip the portal and the soul. The other guises are
// destroyed at the end of the call.
void Phantom::reward(ObjPlayer& p) {
  p.txtA = 1;
  const PhantomGuise& g = guise();
  int& alive = global.*g.flag;
  if (!g.opens_exit || alive == 1) {
    alive = 0;
    if (g.opens_exit) {
      sfxPort = eng::play(kSndPortal, kPortalPriority, false);
      bEnd = 1;
    }
    give_boss_soul(p, g.soul, g.soul_added);
  }
  eng::play(kSndBlue, kChimePriority, false);
  p.bloomA = 1;
  if (g.opens_exit) return;
  // The save follows the flag and the soul, and its toast takes the place of the soul's.
  if (p.saveSlot > 0) toast(p, save_to_slot(save_view(p), p.saveSlot) ? "Game Saved" : "Save failed");
  eng::destroy(this);
}

void Phantom::user_event(int n) {
  if (n == 0) return aim();
  if (n != 1) return;
  const ObjPlayer* p = world_player();
  if (paused(p)) return;
  // The bob advances in the drawing event, not in the step, so its pace follows the number of
  // draws.
  hh2 += kBobStep;
  hhh = kBob * eng::dcos(hh2);
  dir = eng::bearing(x, y, p->x, p->y);
  model::Bracket bracket;
  DrawPhantom(*this, *this, *this, texture);
}

void Phantom::draw_gui() {
  if (bEnd != 1) return;
  if (ObjPlayer* p = world_player()) exit_portal(*p);
}

void Phantom::exit_portal(ObjPlayer& p) {
  // The speed gains the current size each frame, so growth feeds on itself: the size is 0.000025
  // after one frame, about 0.000076 after two, and thousands near the end.
  portalSclS += portalScl + kPortalGrowth;
  portalScl += portalSclS / kPortalEase;
  eng::set_pitch(sfxPort, static_cast<float>(1 - portalScl / kPortalDark));
  eng::Gfx& g = eng::gfx();
  if (portalScl < kPortalDark) {
    g.set_blend(eng::Blend::Additive);
    for (int k = 1; k <= kPortalCopies; ++k) {
      // Dividing by k squared makes the copies 1, 1/4, 1/9 down to 1/81 of the full size, nested
      // around one centre.
      const double s = (kPortalBase * p.scr_scale + portalScl) / (k * k);
      hud_sprite(kSprTxPortal, f, p.center_x, p.center_y, s, s, kPortalTurn, eng::kWhite, 1);
    }
    g.set_blend(eng::Blend::Normal);
    return;
  }
  g.set_colour(eng::kBlack);
  g.set_alpha(1);
  g.draw_rect(0, 0, p.screenw, p.screenh);
  g.set_halign(eng::HAlign::Centre);
  g.set_valign(eng::VAlign::Middle);
  hud_text(p.center_x, p.center_y, kLoadingText, kLoadingScale * p.scr_scale, eng::kWhite, 1);
  // Alignment and colour are shared drawing state, so they are put back for whatever draws next.
  g.set_halign(eng::HAlign::Left);
  g.set_valign(eng::VAlign::Top);
  g.set_colour(eng::kWhite);
  // GUI frames may still come after the room change is asked for; left_ keeps the request from
  // being repeated.
  if (portalScl <= kPortalLeave || left_) return;
  left_ = true;
  global.bossLoc = 0;
  p.gotoLoc = static_cast<int>(WorldLocation::Forest);
  eng::services().ad_show();
  eng::room_goto("level");
}

// A kind registered earlier keeps its class. As register_npc_standins tests the same way,
// whichever of the two runs first decides what obj_phantom is.
void register_phantom() {
  if (!eng::kind_exists(obj_phantom))
    eng::register_kind<Phantom>(obj_phantom, kind_name_of(obj_phantom), kind_parents(obj_phantom));
  eng::set_gui_order(obj_phantom, kAfterPlayerHud);
  eng::register_sprite_generator(kSprTxPortal, "txPortal", [] { return eng::centred_sprite({portal_swirl()}); });
}
