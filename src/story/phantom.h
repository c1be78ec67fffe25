#pragma once
// obj_phantom, the giant floating boss of three guises, made by the developer key V at the player.
// It has no body physics and no block collision: it hangs at the player's height where it was made,
// bobs and faces the player, and moves only once beaten. Its hit shape (the creature square scaled by
// 5) is struck by the player's arrows alone, whose wound rule reads its guise (player/projectiles.h).
//
// Guise by place, one row each (skin, hit points, the toast at creation, the boss flag it clears, the
// soul and how it ends): Hephaestus in the Forest and in Frozenland (skin 59), Zeus in Heaven (60),
// Hades in the Hell arena (61, 100 hit points; the others 50). Creation also raises the toast.
//
// Step, only while the game is not paused: the limbs ease to standing; an aim every 30 steps from the
// first (while the player is more than half a unit away in the plane), which turns it to the player,
// sets rx toward the player's z - 16 (z + 8 once beaten) and throws a boss fireball while hp is above
// 5. Beaten (hp below 1) it flies dead_speed along the aim (easing to 10 a step) and shrinks toward
// _scale 0.1; within 10 of the player (3D) it gives its reward each such step: the toast raised, the
// chime and the red flash every time, the soul (give_boss_soul) and the flag once. Hephaestus and
// Zeus then save the slot in use, only while there is one (save_to_slot; "Game Saved" on success,
// "Save failed" otherwise; a new world keeps the soul toast), and are gone. Hades gives its soul and
// opens the exit only while BossWorld is still 1, and flies on.
//
// User event 1 (the world pass, unpaused only): hh2 += 5, hhh = 12 cos hh2, dir toward the player,
// DrawPhantom in the bracket. Paused, it neither acts nor shows.
//
// The exit portal, every GUI frame once open, paused or not: portalSclS += portalScl + 0.001, then
// portalScl += portalSclS / 40, and sfxPort's pitch 1 - portalScl / 8000 (the engine clamps what
// falls below its floor). Below 8000 nine additive copies of txPortal image f at the view's centre,
// copy k scaled (3.5 scr_scale + portalScl) / k^2 and turned 90; from there a black screen with
// "Loading FOREST..."; past 9000, once: bossLoc 0, gotoLoc 0 (the Forest), an interstitial asked of
// the advert service (the desktop shows none), and the game room entered again. So the portal grows
// for 104 GUI frames and two black frames follow before the room changes.
#include "creatures/creature_fields.h"
#include "engine/audio.h"
#include "models/humanoid.h"

struct ObjPlayer;
struct PhantomGuise;

inline constexpr int kSprTxPortal = 298;  // "txPortal": the exit's swirl, light on black, origin at the centre

struct Phantom : GameObject, CreatureFields, HumanoidFields {
  double hh2 = 0;         // bob phase, degrees
  double sXQ = 0;         // steps to the next aim
  double dead_speed = 0;  // the beaten flight's speed
  double rx = 0, ry = 0;  // the aim: pitch (positive downward) and heading + 90
  double xdir = 0;        // head pitch the model reads; stays 0
  double spd = 0;         // walk drive of the pose; stays 0
  int bEnd = 0;           // 1 once the exit portal runs
  double portalScl = 0, portalSclS = 0;
  int f = 0;              // portal image
  eng::Voice sfxPort{};   // the portal's voice

  void create() override;
  void step() override;
  void user_event(int n) override;
  void draw_gui() override;

  const PhantomGuise& guise() const;
  // User event 0.
  void aim();
  void reward(ObjPlayer& p);
  void exit_portal(ObjPlayer& p);

 private:
  const PhantomGuise* guise_ = nullptr;
  bool left_ = false;  // the room change was asked for
};

// The kind (its GUI over the player's HUD) and the txPortal picture.
void register_phantom();
