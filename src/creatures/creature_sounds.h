#pragma once
// The sounds of the wild animals, made by our own code with the synthesiser, and their numbers.
//
// Groups of calls are numbered in a row from their first, named after it plus the call's number
// from 1 (the bear's calls are "sfxBear1" to "sfxBear5"); the first of a group is also the sound a
// creature names on its own (the bear's hurt sound is sfxBear1, the fox's sfxFox1, the horse's
// sfxHorse1). Creature code plays these numbers; register_creature_sounds adds every one of them
// to the audio registry under its name, so a number here always plays its own sound.
#include <string>
#include <vector>

#include "engine/synth.h"

// Growls, grunts and the eating crunch of the biters.
inline constexpr int kSfxBear1 = 120;  // "sfxBear1": the first of the five bear calls
inline constexpr int kSndBearCallsFirst = kSfxBear1, kSndBearCallsCount = 5;
inline constexpr int kSfxWolfScrm = 125;    // "sfxWolfScrm": the wolf's yelp when hurt
inline constexpr int kSfxBearKick1 = 126;   // "sfxBearKick1": a biter's jaws striking the player
inline constexpr int kSfxAnimalEat = 127;   // "sfx_animal_eat": a piece of meat crunched
// Yips, neighs and the snarl of the retaliators.
inline constexpr int kSfxFox1 = 128;  // "sfxFox1": the first of the four fox calls
inline constexpr int kSndFoxCallsFirst = kSfxFox1, kSndFoxCallsCount = 4;
inline constexpr int kSfxHorse1 = 132;  // "sfxHorse1": the first of the four horse calls
inline constexpr int kSndHorseCallsFirst = kSfxHorse1, kSndHorseCallsCount = 4;
inline constexpr int kSfxWolfRoar = 136;  // "sfxWolfRoar": a retaliator's bite
// The crab's clicks.
inline constexpr int kSfxCrab1 = 137;  // "sfxCrab1": its bite
inline constexpr int kSfxCrab2 = 138;  // "sfxCrab2": its hurt sound

struct CreatureSound {
  int number;
  std::string name;
  eng::Recipe recipe;
};
// Every creature sound in number order.
std::vector<CreatureSound> creature_sounds();
void register_creature_sounds();
