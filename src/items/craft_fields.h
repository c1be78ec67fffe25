#pragma once
// The pending craft of a screen's holder: the recipe a recipe button loaded (four ingredients and the
// product, sheet 0 and count 0 for an empty ingredient) and the craft pop-up's open flag and fade.
#include "items/inventory.h"

struct CraftFields {
  int pSpr1 = 0, pImg1 = 0, pSpr2 = 0, pImg2 = 0, pSpr3 = 0, pImg3 = 0, pSpr4 = 0, pImg4 = 0;
  ItemCount pCnt1 = 0, pCnt2 = 0, pCnt3 = 0, pCnt4 = 0;
  int eSpr = 0, eImg = 0;
  ItemCount eCnt = 0;
  int alTelectPop = 0;      // 1 while the craft pop-up is open
  double alTelectPopA = 0;  // its fade, eased toward alTelectPop by the screen frame
};

// The craft pop-up for the recipe in `craft`, drawn and run as the screen's holder while its fade is
// above 0.1: it draws over the screen, closes itself and crafts.
void TexDrawPopMenu(InventoryOwner& self, CraftFields& craft);
