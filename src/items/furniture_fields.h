#pragma once
// What the furniture and chest screens read and write on the open piece (obj_player.objRotate). A
// piece's kind carries the struct of its role; the screens find it by dynamic_cast, so a piece that
// is gone or of another role is simply not acted on. None of these fields is saved: a reloaded world
// gives every piece its creation values again.
#include "models/furniture_skins.h"

struct ChairFields {
  double r = 0;  // turn about the vertical axis in degrees; the rotate button adds 90, never wrapped
};

struct BedFields {
  int t = 0;          // colour 0 to kBedColours - 1; user event 10 re-textures the bed from it
  double alBlack = 0; // the sleep veil's alpha: 2 when slept in, then fading
};

struct TrapFields {
  int lock = 0;  // 0 unlocked (it hurts what stands on it), 1 locked
};

struct ChestFields {
  int chst = 0;  // 0 a plain chest, 1 the dragon chest
};

// The user events of the pieces that the screens fire.
inline constexpr int kEvPieceModel = 1;  // the model, fired by the world pass
inline constexpr int kEvPieceTakeBack = 5;
inline constexpr int kEvBedColour = 10;
