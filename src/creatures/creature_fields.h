#pragma once
// What every creature carries for the things that hurt it (arrows, the melee hit volume, creature
// fires, enemy shots): its hit points, hit flash, knock-up, anger, idle wait, look, the distance it
// chases from, its sound height and the marks that decide its death drop. A creature kind derives
// from GameObject and CreatureFields; the hurting side finds the fields by dynamic_cast.
//
// The contract a creature keeps beyond the fields: a collision shape (its width also scales the
// flames of a creature fire), timer 0 plays its hit sound when it runs, user event 8 plays its hurt
// sound, and a sheep's user event 5 gives its shearing drop.
//
// CreatureStandin is the creature without a behaviour of its own: the placeholder animals and
// villagers are made of it, so they can be struck, burnt and shorn before their own kinds exist.
#include "kinds.h"

struct CreatureFields {
  double hp = 10, hpmax = 10;
  int red = 0;          // hit flash frames left (a hit sets 8)
  int jump = 0;         // 1: knock up at the next step (zspeed = -5, then 0 again)
  double zspeed = 0;
  int angry = 0;
  int pathWait = 0;
  int texture = 0;      // its look; 89 is a woolly sheep, 59 and 60 the guises of the phantom
  double pDistance = 0;
  double zSfx = 0;      // the ambient-call timer (creatures); an arrow on a boss sets 102
  int arrim = 0;        // kind of the last arrow that struck it (animals)
  int fired = 0;        // 1: burnt below 2 hit points, the death drop is the cooked one
  double shaved = 0;    // shear strokes taken (sheep); the wool grows back by 0.001 a frame

  virtual ~CreatureFields() = default;
  // A hit's knock-up. The stand-in's next step turns it into zspeed -5; a creature with a body
  // (creature.h) is thrown up only while it rests.
  virtual void knock_up() { jump = 1; }
};

// The half-width of a stand-in creature's square shape, in world units.
inline constexpr double kCreatureHalfWidth = 8;
// Sounds of blows: three hit sounds from 69, six hurt cries from 82, the archer's three from 88.
inline constexpr int kSndHitFirst = 69, kSndHits = 3;
inline constexpr int kSndHurtFirst = 82, kSndHurts = 6;
inline constexpr int kSndArcherHurtFirst = 88, kSndArcherHurts = 3;
inline constexpr int kBlowPriority = 5;
inline constexpr int kHitFlashFrames = 8;  // red after a hit
// Plays one of `count` sounds from `first`, equally likely.
void play_one_of(int first, int count);

struct CreatureStandin : PlaceholderObject, CreatureFields {
  void create() override;
  void step() override;  // the knock-up
  void alarm(int n) override;
  void user_event(int n) override;
};

// The creature fields of an instance, null when it is not a creature.
CreatureFields* creature_fields(eng::Instance* in);

// Registers a creature stand-in for one kind, unless the number is already registered.
void register_creature_standin(int number);
