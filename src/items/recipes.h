#pragma once
// The recipes of every crafting place and where their slots stand. Constant game data: nothing loads,
// changes or saves it.
//
// Each recipe-slot widget has one table from a slot key to a recipe. A key is a slot number (row 0),
// or, for the tools-and-weapons widget, a row (0 pickaxes, 1 axes, 2 swords, 3 bows, 4 arrows) and the
// product's image. A recipe has up to four ingredients, filled from the first (the rest count 0), in
// record order: the order of the craft dialog's rows and the order in which a craft takes them.
//
// A screen page's places list the keys it shows with their offsets in units of scr_scale from the GUI
// centre; a key in a table but in no place list cannot be chosen in play.
#include <array>
#include <span>

#include "items/inventory.h"

struct ItemStack {
  int spr = 0, img = 0;
  ItemCount cnt = 0;
  bool operator==(const ItemStack&) const = default;
};

inline constexpr int kRecipeIngredients = 4;

struct Recipe {
  std::array<ItemStack, kRecipeIngredients> in{};
  ItemStack out{};
};

struct KeyedRecipe {
  int row = 0, slot = 0;
  Recipe recipe;
};
using RecipeTable = std::span<const KeyedRecipe>;

// The recipe of a key, or null.
const Recipe* find_recipe(RecipeTable table, int row, int slot);

// The rows of the tools-and-weapons widget.
enum WeaponRow { kRowPickaxes = 0, kRowAxes = 1, kRowSwords = 2, kRowBows = 3, kRowArrows = 4 };

// Slot keys of the armour widget from this one on make animal armour (sheet 117, image key - 36).
inline constexpr int kAnimalArmorFirst = 36;

RecipeTable pocket_recipes();      // TexDrawWorkbenchSelf
RecipeTable workbench_recipes();   // TexDrawWorkbench
RecipeTable weapon_recipes();      // TexDrawWorkbenchWeapon
RecipeTable armor_recipes();       // TexDrawWorkbenchArmor
RecipeTable oven_recipes();        // TexDrawOven
RecipeTable magicbench_recipes();  // TexDrawMagicbench
RecipeTable table_recipes();       // TexDrawTableFood
RecipeTable cauldron_recipes();    // TexDrawCauldronWeapon

// One shown slot: its key and its offset (x, y) in units of scr_scale.
struct SlotPlace {
  int row = 0, slot = 0;
  int x = 0, y = 0;
};
using SlotPlaces = std::span<const SlotPlace>;

SlotPlaces pocket_places();         // inventory screen, page 1
SlotPlaces workbench_places();      // workbench, page 0
SlotPlaces weapon_places();         // workbench, page 1
SlotPlaces armor_places();          // workbench, page 2
SlotPlaces oven_places();           // oven, page 0
SlotPlaces magicbench_places();     // magic bench, page 0
SlotPlaces table_places();          // table screen
SlotPlaces cauldron_places();       // cauldron screen
