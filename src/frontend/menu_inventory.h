#pragma once
// The menu inventory: the inventory widgets and moves run on o_menu's copy of the profile's panels,
// with its close button and the sell button, in the controller's context while the play panel runs.
// Every frame it sets the widgets' context (mapShow 0, alTelect atm, alTelectModeAlpha 1 - atm,
// scr_scale W / 1000, global.Armor 0) and draws itself at opacity atm. Places are thousandths of the
// window width from the screen centre; the hotbar's are design units from the bottom centre.
// A sale takes the selected bag cell's stack (cellMode 0) or one item (1) for oPrice each, and
// happens only when the coins fit; an item priced kNotForSale is never sold.
#include "items/inventory.h"

class OMenu;
struct ItemTables;

void MenuPlayInventory(OMenu& m);
void MenuPlayInventoryClose(OMenu& m, double dx, double dy);
void MenuPlayInventorySell(OMenu& m, double dx, double dy);

// The coins the selected bag cell sells for; -1 for an empty cell or an item that is not for sale.
ItemCount sale_price(const BagCells& bag, const ItemTables& tables);
// Sells the selection; false when there is nothing to sell or the coins do not fit.
bool sell_selected(InventoryPanels& panels, const ItemTables& tables);
