#pragma once
// The named steps of the wild animals, each taking the creature and reading its constants from the
// creature's row: the idle pause, the leg phase, the wander leg, the lure check, the chase step and
// the bite cycle; and the meat-lured biter's behaviour made of them (bear, phantom bear, elephant,
// wolf): after the body step, while the player is unpaused, it idles, wanders, is drawn in by meat
// held in the selected hotbar cell within the lure range (3D) or by its anger, chases to its bite
// range and bites there on the frames whose head swing passes 38 (seven in any 72), hurting only
// while angry and eating a piece of held meat on each bite (the last piece empties the cell through
// the player's user event 10). The step length is anSpeed * scale * the row's factor, or anSpeed
// alone when the factor is 0.
#include "creatures/creature.h"

struct ObjPlayer;

// The bear's calls, hurt sound and step factor (step length anSpeed * scale / 1.5), shared by the
// kinds built on it.
inline constexpr SoundSeries kBearCalls{"sfxBear", 5};
inline constexpr SoundSeries kBearHurt{"sfxBear1", 1, false};
inline constexpr double kBearStep = 1 / 1.5;

// A walk target counts as reached within this.
inline constexpr double kLegReached = 5;

// Meat: sheet 127, images 22 to 25, in the selected hotbar cell with a count above 0.
bool holds_meat(const ObjPlayer& p);
// pathWait > 0: it falls by 1, the legs come to rest, goWait = 120. True while it idles.
bool idle_pause(Creature& c);
// The row's leg phase (the bear's: spd += anSpeed * 10, lrot = 30 cos spd).
void leg_phase(Creature& c);
// One potential-field step toward (pathX, pathY) at the row's step length.
void walk_step(Creature& c);
// The wander leg: a step, a new leg of the row's length (the bear's 40) with its pause (50 to 80) at
// its end or timeout, the speed
// easing a fifth of the way to the wander speed, goWait falling by 1.
void wander_leg(Creature& c);
// The chase step toward the player: the legs again, a step, the head easing to rest, the speed a
// tenth of the way to the chase speed.
void chase_step(Creature& c, const ObjPlayer& p);
// The chase leg alone: the player's x, y as the target, the legs again and a step.
void chase_leg(Creature& c, const ObjPlayer& p);
// One frame of the bite cycle within range, hopping when `hop` (a resting body is thrown up); a bite
// frame hurts when `hurts` and eats held meat when `meat`. True on a bite frame.
bool bite_cycle(Creature& c, ObjPlayer& p, bool hurts, bool meat, bool hop);
// Eats one piece of the selected hotbar cell: the last one stops the creature where it stands and
// empties the cell through the player's user event 10; the eating sound plays unless playing.
void eat_from_hand(Creature& c, ObjPlayer& p);
// The head eases a fifth of the way to rest and the speed a tenth of the way to the chase speed.
void engage_ease(Creature& c);
// The engaged frame of the animals that bite without a lure: the head eases to rest and the speed a
// tenth of the way to the chase speed; beyond the bite range it chases (or, without an attack,
// wanders); within it it bites, every bite hurting (or, without an attack, stands).
void engage_step(Creature& c, ObjPlayer& p, double d, bool attacks, bool hop);
// The frame's common start while unpaused and out of an idle pause (the goWait countdown, the pause,
// the leg phase, the probe and the ambient call): the player and its 3D distance `d`, else null.
ObjPlayer* behaviour_start(Creature& c, double& d);
// Plays a named sound at a priority unless it is playing already (or not made).
void play_unless_playing(const char* name, int priority);

// The biter's behaviour after the body step.
void biter_behaviour(Creature& c);
