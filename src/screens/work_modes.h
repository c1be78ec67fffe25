#pragma once
// The screens by number: obj_player.workMode names the one the GUI pass shows (5, 13 and 14 name
// none). Prompts, keys and buttons set these numbers; the screen table of screen_frame.cpp runs them.
#include <span>

enum WorkMode : int {
  kScreenInventory = 0,  // the own inventory with its save tab, map and journal
  kScreenWorkbench = 1,
  kScreenOven = 2,
  kScreenMagicBench = 3,
  kScreenTravel = 4,  // dragon travel
  kScreenTable = 6,
  kScreenChair = 7,
  kScreenBedPart = 8,
  kScreenBed = 9,
  kScreenFence = 10,
  kScreenTrap = 11,
  kScreenBarter = 12,  // barter and talk
  kScreenChest = 15,
  kScreenCauldron = 16,
};

// Whether n names a screen.
bool is_screen(int n);
// The kinds whose prompt opens screen n, the usual one first; none for the own inventory (opened by
// keys and the start-of-game timer) and for numbers that name no screen.
std::span<const int> screen_owner_kinds(int n);
// The kind the take-back button of screen n removes (the dragon chest and the cauldron stay), or -1.
int screen_take_back_kind(int n);
