#pragma once
// The farm animals' voices, made by the synthesiser: eight cow calls "sfxCow1".."sfxCow8" (the sixth
// also its hurt sound), six chicken calls "sfxChicken1".."sfxChicken6" (the penguin's too), four pig
// grunts "sfxPig1".."sfxPig4", five bleats "sfxSheep1".."sfxSheep5" and the chicken's hurt squawk
// "sfxChickenKill", at the sound numbers from kSndFarmFirst on.

inline constexpr int kSndFarmFirst = 360;  // to kSndFarmFirst + 23

void register_farm_sounds();
