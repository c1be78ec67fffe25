/*
 * Sorts the item in the selected hotbar cell into a weapon mode by walking one rule table, then
 * copies the result into the weapon object's fields as it is drawn.
 */
#include "player/weapon_standin.h"

#include <algorithm>

#include "items/item_ref.h"
#include "player/obj_player.h"

namespace {

// Tested in order, a later match overriding an earlier one.
struct HeldRule {
  int sheet;          // -1: any sheet (the empty-cell rule)
  int img_lo, img_hi; // image range; -1, -1: any image
  bool empty_cell;    // matches a count below 1 instead
  int mode, modeMod, modeBow;
  bool takes_image;   // texid = image
};
// The empty-cell row must stay last, as it overrides whatever the sheet matched. A crossbow, image
// 28 of the weapon sheet, gives mode 3 and modeBow 1; the same cell with count 0 ends at mode 0,
// modeMod 1 and modeBow 0.
constexpr HeldRule kHeldRules[] = {
    {kSheetWeapons, 0, 8, false, 0, 0, 0, true},   {kSheetWeapons, 9, 17, false, 1, 0, 0, true},
    {kSheetWeapons, 18, 26, false, 2, 0, 0, true}, {kSheetWeapons, 27, 27, false, 3, 0, 0, true},
    {kSheetWeapons, 28, 28, false, 3, 0, 1, true}, {kSheetBlocks, -1, -1, false, 100, 0, 0, true},
    {kSheetItems, -1, -1, false, 0, 1, 0, false},  {kSheetArmor, -1, -1, false, 0, 1, 0, false},
    {kSheetArmorLite, -1, -1, false, 0, 1, 0, false}, {kSheetArrows, -1, -1, false, 0, 1, 0, false},
    {-1, -1, -1, true, 0, 1, 0, false},
};

}  // namespace

HeldMode classify_held(int spr, int img, long long cnt, int texid) {
  HeldMode m;
  m.texid = texid;
  for (const HeldRule& r : kHeldRules) {
    const bool hit = r.empty_cell ? cnt < 1
                                  : spr == r.sheet && (r.img_lo < 0 || (img >= r.img_lo && img <= r.img_hi));
    if (!hit) continue;
    m.mode = r.mode;
    m.modeMod = r.modeMod;
    m.modeBow = r.modeBow;
    if (r.takes_image) m.texid = img;
  }
  return m;
}

WeaponObject* held_weapon() { return dynamic_cast<WeaponObject*>(eng::first(o_weapon)); }

void WeaponObject::draw() {
  ObjPlayer* p = world_player();
  // While the player is missing or paused the fields keep the values of the last frame that passed
  // this test.
  if (!p || p->pause != 0) return;
  const size_t c = selected_hotbar_cell(*p);
  const HeldMode m = classify_held(p->uSpr[c], p->uImg[c], p->uCnt[c], texid);
  mode = m.mode;
  modeMod = m.modeMod;
  modeBow = m.modeBow;
  texid = m.texid;
}
