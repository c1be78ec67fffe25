#pragma once
// `item_sheets`: a room that lays out every icon of the six item sheets with its name under it,
// for looking at the item art (`blockvale --room item_sheets`).
#include <string>

// Breaks a name too wide for its cell at the blank nearest its middle ("#" starts a new line).
std::string fit_item_name(std::string name, double max_w, double scale);

// Registers the room and its drawer kind. Needs the item sprites registered.
void register_item_sheet_room();
