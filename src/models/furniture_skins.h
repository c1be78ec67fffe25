#pragma once
// The one table of the furniture textures' numbers: the sprites of the table, trap, chair, fence and
// door (drawn both by the pieces and by the hand holding one) and the bed's backgrounds by colour.
#include <array>

inline constexpr int kSprTableSkin = 162;  // 0 top, 1 sides, 2 leg
inline constexpr int kSprTrapSkin = 163;   // 0 plate faces, 1 plate sides, 2 spikes
inline constexpr int kSprChairSkin = 164;  // 0 seat and back faces, 1 seat sides, 2 back sides
inline constexpr int kSprFenceSkin = 165;  // 0 post sides, 1 post top, 2 rails
inline constexpr int kSprDoorSkin = 166;   // 0 faces, 1 edges

struct BedColourBgs {
  int sides, back, top;
};
inline constexpr int kBedColours = 4;
inline constexpr std::array<BedColourBgs, kBedColours> kBedColourBgs = {{
    {28, 29, 27},
    {32, 33, 31},
    {35, 36, 34},
    {38, 39, 37},
}};
inline constexpr int kBgBedFront = 30;  // the front of every colour
