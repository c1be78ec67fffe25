#pragma once
// Shared state of items and crafting.
struct ItemGlobals {
};
