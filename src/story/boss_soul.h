#pragma once
// A beaten boss hands the player its soul: one item of the items sheet goes into the bag, and the HUD
// toast announces it only when it fitted. A bag with no stack of the soul and no free cell loses it, and
// the toast says "Inventory full" instead of claiming the soul was added.
#include <string>

struct ObjPlayer;

// Returns whether the soul fitted.
bool give_boss_soul(ObjPlayer& p, int img, const std::string& added_toast);
