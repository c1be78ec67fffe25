#pragma once
// The screens by number: obj_player.workMode names the one the GUI pass shows (5, 13 and 14 name
// none). Prompts, keys and buttons set these numbers; the screen table of screen_frame.cpp runs them.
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
