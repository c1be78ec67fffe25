#include "items/craft_fields.h"

// The dialog lands with the recipes.
void TexDrawPopMenu(InventoryOwner& /*self*/, CraftFields& craft) { craft.alTelectPop = 0; }
