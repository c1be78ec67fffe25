/*
 * Adds one soul to the bag and toasts the outcome.
 */
#include "story/boss_soul.h"

#include "items/inventory.h"
#include "items/item_ref.h"
#include "player/obj_player.h"
#include "screens/hud_toast.h"

bool give_boss_soul(ObjPlayer& p, int img, const std::string& added_toast) {
  // Cleared first, since a leftover nonzero value would read as a full bag.
  p.norecalc = 0;
  AddToInventory(p, kSheetItems, img, 1);
  const bool fitted = p.norecalc == 0;
  toast(p, fitted ? added_toast : std::string("Inventory full"));
  return fitted;
}
