#pragma once
// The four dragons, creatures drawn by the dragon rig: the Voyager beside the Dragontamer, the
// Froster with its shield, the caged Prophet and the dragon of Hell. Each is a row of the creature
// table (hit points, skin, scale, the T-rex's sounds and steps, the standing ones' Golem soul drop)
// and a row of the dragons' own table (name, wings, lift and heading in the lands and in the Hell
// arena, what it does besides standing).
//
// The three standing dragons have no distance rule; each step sets hp 100 and angry 0 (a hit that
// takes 100 or more between two steps still kills: the drop, then gone). Their frame (user event
// 1): the tail, the rig while in view and nearer than 900 to the player in the plane (the Froster
// then beats its wings while the player is nearer than 250, folds them otherwise), the heading of
// the table, then while unpaused the body step and the T-rex's behaviour, after which pathWait is
// 100 again, so a dragon only takes a behaviour step in a frame in which something set its
// pathWait to 0. With the developer keys on, key J switches the flight of every Voyager and
// Froster. The Froster's creation sets enShield to 1 - levCont1, the Prophet's to 1.
//
// The shield (the Froster's user event 5, which the world pass fires late with white, additive
// blending at alpha 0.6) acts only while enShield is 1: a player nearer than 500 in the plane to
// the world origin is put on the Froster's x, y with bloomA 3, sfxMagic1_2 and "You shall not
// pass"; then the tumbling sphere of radius 500 round the origin is drawn.
//
// The Prophet is chained (bset2m 1) while levCont4 is 0, else free with bexp 1. Once bexp is 1 its
// own draw event, paused or not, runs the blast frame by frame: the spheres grow for 50 frames,
// swell, and burst in the 100th (sfxExp1, the blocks of a ball of radius 7.5 cells round its cell
// 100 units up removed without a record, the Staff Dragon at z + 6 while levCont5 is 0, wings
// beating), then fade while the body climbs 2 a frame to a lift of 170.
//
// The dragon of Hell flies path 4 from where it is made at 6 a frame, paused or not, at z 440
// without gravity or distance rule. Unpaused, its step aims at the player and throws a fireball at
// once and every 40 steps after. Timer 0 (an arrow's hit) grunts, then gives back the damage of an
// ordinary arrow (kinds 0 to 8) of the last kind that struck, with "Your weapon is
// powerless!#<< Need Magic arrows >>", or plays sfxMagic1 for a magic one. Below 1 hit point it
// sinks 5 a frame, paused or not, without firing; below -60 it sets story flag 9 (written while
// the player's slot is above 0), shows the closing message and is gone, leaving nothing. A refund
// that lifts it back to 1 or more lets it fly and fire again where it is.
//
// Path 4 is a closed circle of radius 400 through its first point (0, 0), its centre 400 toward -x.
#include <span>

#include "creatures/creature.h"

inline constexpr int kPathHellDragon = 4;
inline constexpr int kSndDragonMagic = 139;  // "sfxMagic1"
inline constexpr int kSndDragonBlast = 140;  // "sfxExp1"

struct DragonLook;

// What every dragon shares: its look is applied at creation.
struct Dragon : Creature {
  const DragonLook* look = nullptr;
  void create() override;
};

struct StandingDragon : Dragon {
  // The Prophet's blast.
  int bmode = 0;       // 0 growing, 1 swelling
  int bmodes = 0;      // frames of the blast
  double bscl = 0;     // the spheres' size
  double balp = 0;     // their spin
  double balpm = 0.6;  // their alpha
  int balpms = 0;      // 1 once burst

  void step() override;
  void draw() override;
  void user_event(int n) override;
  // One frame of the blast's numbers (the draw event draws the spheres after it).
  void blast_frame();
};

struct HellDragon : Dragon {
  int shot = 0;  // frames to the next fireball

  void create() override;
  void step() override;
  void alarm(int n) override;
  void user_event(int n) override;
};

// The four rows of the creature table.
std::span<const CreatureKind> dragon_kinds();
// Registers the four kinds (a kind already registered is left alone) and places path 4.
void register_dragons();
// Makes sfxExp1 and sfxMagic1 unless the game has them.
void register_dragon_sounds();
