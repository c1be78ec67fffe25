#pragma once
// The sky's pictures and the level-up sound, all made here by code: the dome, the night layer with
// its stars, the sun, the moon and the horizon glow, and the cloud layers in an HD and a pixel style
// for the normal lands and for the Hell arena.
//
// Every picture is deterministic (the same call paints the same pixels). The cloud and night
// pictures tile in both directions, the dome around its width. Pictures drawn with additive blending
// (the HD sun and moon, the pixel moon, the glow) are light on black with full alpha; the others carry
// their shape in alpha.
#include "engine/image.h"

// Background numbers.
inline constexpr int kBgCloudsHd = 2;       // HD clouds: 2, 4, 6
inline constexpr int kBgCloudsPixel = 3;    // their pixel versions: 3, 5, 7
inline constexpr int kBgCloudsHell = 8;     // the arena's smoke, HD
inline constexpr int kBgCloudsHellPixel = 9;
inline constexpr int kBgSkyDome = 10;
inline constexpr int kBgNightSky = 17;
// The two bodies share one turning frame: the quad on its -x side is lifted above the horizon by day
// and carries the sun, the one on its +x side rises at night and carries the moon.
inline constexpr int kBgMoonPixel = 40;
inline constexpr int kBgSunHd = 41;
inline constexpr int kBgSunPixel = 42;
inline constexpr int kBgGlow = 43;
inline constexpr int kBgMoonHd = 44;

// Sound number of the level-up chime played when the world is entered.
inline constexpr int kSndLevelUp = 100;
inline constexpr const char* kSndLevelUpName = "sfxLevelUp";

eng::Image make_sky_dome();     // zenith blue to a pale horizon, paler haze below it
eng::Image make_night_sky();    // stars on a clear background
eng::Image make_sun(bool pixel);
eng::Image make_moon(bool pixel);
eng::Image make_sky_glow();
// Cloud picture of one background number 2 to 9; an empty image for any other number.
eng::Image make_clouds(int number);

// Registers every sky picture as a background generator and the level-up sound.
void register_sky_art();
