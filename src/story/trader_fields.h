#pragma once
// What the trade screen (workMode 12) reads and haggles on the open trader (obj_player.objRotate):
// one offered item, its price in Gold Coins and, for a villager, the rumour of its talk page. The
// offer is never used up; the price changes only by haggling and has no bounds.
#include <string>

struct TraderFields {
  int bartSpr = 117;   // sheet of the offered item (the animal armour sheet)
  int bartImg = 0;     // its image, 0 to 35
  int bartPrice = 10;  // Gold Coins
  std::string talktext;  // "#" breaks lines; empty for the bandit boss
};
