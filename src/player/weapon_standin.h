#pragma once
// o_weapon, the held weapon, as far as the rest of the game reads it so far: every drawn frame it
// classifies the item in the selected hotbar cell into a weapon mode; its swing and shot fields keep
// their start values (nothing swings or shoots yet).
#include "kinds.h"
#include "world/world_object.h"

struct HeldMode {
  int mode = 0;     // 0 pickaxe or flat item, 1 axe, 2 sword, 3 bow or crossbow, 100 a block
  int modeMod = 0;  // 1 bare hand
  int modeBow = 0;  // in mode 3: 1 crossbow
  int texid = 0;    // image of the held tool or block
};
// The mode of a held item; `texid` is kept for flat items and empty cells.
HeldMode classify_held(int spr, int img, long long cnt, int texid);

struct WeaponObject;
// The room's held weapon, or null.
WeaponObject* held_weapon();

// o_weapon.
struct WeaponObject : GameObject, WeaponViewFields {
  int show = 1;
  int mode = 0, modeMod = 0, modeBow = 0, modeModKick = 0;
  int km = 0;
  double kx = 0, ky = 0, kly = 0;
  int kk = 0;
  double pd = 80;
  double dir = 0, dirx = 0;
  int texid = 0, ifchange = 0;
  double scale = 0.2;
  int pickmod = 2;

  void draw() override;
};
