#pragma once
// `inventory_demo`: a room that shows the player's inventory page with a full bag, hotbar, armour
// slots and quiver and one bag cell selected, for looking at the cell widgets and the move buttons
// (`blockvale --room inventory_demo`). The widgets work there: cells select, buttons move, Eat and
// Drop use up the selected item.
//
// register_inventory_room() also registers what the inventory needs in every room: the GUI art and
// sounds (register_gui_art) and the dropped-item kind (register_blockitem_drop).

// Registers the art, the drop kind, the room and its controller kind. Needs the item sprites registered.
void register_inventory_room();
