#pragma once
// Shared state of the player and its saves: the progress values and settings that the profile and
// the slot files carry between runs, at the values a new game starts with.
#include <array>
#include <string>

struct PlayerGlobals {
  double Health = 100;  // hit points; the camera sinks once they reach 0
  double objkickHP = 0, objkickHPmax = 0;  // the last struck creature's hit points, for the target bar
  int Clouds = 0;       // sky setting: 0 HD, 1 pixel, 2 off
  int Day = 1;          // days lived in this world; the clock counts them up

  // Story flags, kept in the slot file as "anim0" to "anim9".
  int levCont0 = 0, levCont1 = 0, levCont2 = 0, levCont3 = 0, levCont4 = 0;
  int enShield = 1;  // the dragons' energy shield: 1 up, 0 down (the ring laid in the dragon chest); not saved
  int levCont5 = 0, levCont6 = 0, levCont7 = 0, levCont8 = 0, levCont9 = 0;
  int Princess = 0;  // 0 not found, 1 following the player, 2 returned to the king

  // Progress values of the game in play.
  double LevelProcent = 0;  // level progress in percent; 100 levels up
  int Level = 1;
  double Mana = 100, ManaMax = 100;
  double Exp = 1;  // attack value
  double Endurance = 100;

  // Settings of the profile, at the game room's defaults.
  int Snow = 1;       // frame-rate overlay: 0 off, 1 rate, 2 full
  int Tapmode = 1;    // 0 single tap, 1 double tap places a block
  int Autojump = 0;   // 1: walking into a one-cell step jumps by itself
  double Senc = 750;  // stick sensitivity, 50 to 1000
  int Keys = 1;       // movement layout: 1 the direction pad, 0 the floating move stick

  // Boss-alive flags (1 alive, 0 beaten) and the mission flags.
  int BossWorld = 1, BossEarth = 1, BossHell = 1, BossHeaven = 1;
  std::array<int, 6> indJach{};

  // Frame-time factor, 1 at 30 frames a second.
  double Delta = 1;
  int Invisible = 0;  // 1 while the Froster Ring is held
  double Underwater = 100, UnderwaterMax = 100;
  int adsLoaded = 0;  // 1 once an advert load was asked for (screens/adverts.h)
  int _uCell = 0;  // the hotbar cell the player's user event 10 empties

  // Where the player was placed last (start position of the room).
  double PlayerPosX = 0, PlayerPosY = 0, PlayerPosZ = 0;
  // Slot captions of the save rows, index 1 to 4.
  std::array<std::string, 5> SaveTime{};

  // The dinosaur part models (engine model handles, -1 while not loaded).
  int mStegoHorn = -1, mStegoHorn2 = -1, mStegoTail = -1;
  int mPteroWing = -1, mPteroBeak = -1, mPteroBeak2 = -1;
  // The held weapon's meshes (player/held_weapon.h), loaded once.
  std::array<int, 11> wBody{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int wArrow = -1;
};
