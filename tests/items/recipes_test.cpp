// The recipe tables and the slot places against the game's recipe book.
#include "items/recipes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "items/item_ref.h"
#include "items/item_tables.h"

namespace {

// What is expected of one crafting widget. The two counts differ where a recipe exists but no slot
// shows it: pocket 2, workbench 1, weapons 2, magic bench 3.
struct Widget {
  const char* name;
  RecipeTable table;
  // A list of pages, because two slots may share a spot as long as they are on different pages.
  std::vector<SlotPlaces> pages;
  size_t recipes;
  size_t placed;
};

std::vector<Widget> widgets() {
  return {
      {"pocket", pocket_recipes(), {pocket_places()}, 9, 7},
      {"workbench", workbench_recipes(), {workbench_places()}, 47, 46},
      {"weapons", weapon_recipes(), {weapon_places()}, 40, 38},
      {"armour", armor_recipes(), {armor_places()}, 72, 72},
      {"oven", oven_recipes(), {oven_places()}, 11, 11},
      {"magic bench", magicbench_recipes(), {magicbench_places()}, 16, 13},
      {"table", table_recipes(), {table_places()}, 2, 2},
      {"cauldron", cauldron_recipes(), {cauldron_places()}, 1, 1},
  };
}

bool placed(SlotPlaces places, int row, int slot) {
  for (const SlotPlace& p : places)
    if (p.row == row && p.slot == slot) return true;
  return false;
}

// Looks a recipe up and records a failure if it is missing. It then returns an empty static
// recipe, so the caller can go on reading through the reference and the test reports its other
// mismatches too.
const Recipe& recipe(RecipeTable t, int row, int slot) {
  const Recipe* r = find_recipe(t, row, slot);
  EXPECT_NE(r, nullptr) << row << "/" << slot;
  static const Recipe kNone{};
  return r ? *r : kNone;
}

// The ingredients as (count, sheet, image) in record order, the empty ones left out.
std::vector<std::tuple<ItemCount, int, int>> ingredients(const Recipe& r) {
  std::vector<std::tuple<ItemCount, int, int>> out;
  for (const ItemStack& s : r.in)
    if (s.cnt > 0) out.emplace_back(s.cnt, s.spr, s.img);
  return out;
}
using Ing = std::vector<std::tuple<ItemCount, int, int>>;

TEST(Recipes, EveryTableHoldsNamedItemsOnceEachWithUniqueKeysAndPlaces) {
  ItemTables names;
  // Only the names are needed, to tell real items from pairs that are none.
  SetNames(names);
  for (const Widget& w : widgets()) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(w.table.size(), w.recipes);
    std::set<std::pair<int, int>> keys;
    for (const KeyedRecipe& k : w.table) {
      SCOPED_TRACE(std::to_string(k.row) + "/" + std::to_string(k.slot));
      // insert reports false in second when the pair is already in the set, which is how
      // duplicates are found here and below.
      EXPECT_TRUE(keys.insert({k.row, k.slot}).second) << "a key twice";
      const Recipe& r = k.recipe;
      EXPECT_GE(r.out.cnt, 1);
      EXPECT_FALSE(names.oName(r.out.spr, r.out.img).empty()) << "product " << r.out.spr << "/" << r.out.img;
      std::set<std::pair<int, int>> items;
      // Set at the first empty place; a filled one after it then fails, so ingredients must stand
      // without holes from the front.
      bool gap = false;
      for (const ItemStack& s : r.in) {
        if (s.cnt <= 0) {
          gap = true;
          // An empty place must also be blank in its sheet number, not just in its count.
          EXPECT_EQ(s.spr, 0);
          continue;
        }
        EXPECT_FALSE(gap) << "ingredients are filled from the first";
        EXPECT_FALSE(names.oName(s.spr, s.img).empty()) << s.spr << "/" << s.img;
        EXPECT_TRUE(items.insert({s.spr, s.img}).second) << "an ingredient twice";
        // A recipe that consumed its own product could be repeated on its own output.
        EXPECT_FALSE(s.spr == r.out.spr && s.img == r.out.img) << "its own ingredient";
      }
      EXPECT_FALSE(items.empty());
    }
    size_t shown = 0;
    for (SlotPlaces page : w.pages) {
      // Starts afresh for each page, while shown keeps adding up over all pages of the widget.
      std::set<std::pair<int, int>> spots;
      for (const SlotPlace& p : page) {
        EXPECT_TRUE(spots.insert({p.x, p.y}).second) << "two slots on " << p.x << "," << p.y;
        // The reverse is allowed: a recipe may lack a place, and the placed count below states how
        // many have one.
        EXPECT_NE(find_recipe(w.table, p.row, p.slot), nullptr) << "a place without a recipe " << p.slot;
        ++shown;
      }
    }
    EXPECT_EQ(shown, w.placed);
  }
}

TEST(Recipes, WorkbenchPageZero) {
  const RecipeTable t = workbench_recipes();
  // Key 7 has a recipe but no slot, so it is the one number for which a place must not be found.
  for (int n = 0; n <= 46; ++n) EXPECT_EQ(placed(workbench_places(), 0, n), n != 7) << n;
  EXPECT_EQ(ingredients(recipe(t, 0, 7)), (Ing{{4, 126, 19}}));  // the unplaced Bookshelf
  EXPECT_EQ(recipe(t, 0, 37).out.img, 25);
  EXPECT_EQ(ingredients(recipe(t, 0, 37)), (Ing{{3, 127, 32}, {6, 126, 19}}));
  EXPECT_EQ(ingredients(recipe(t, 0, 17)), (Ing{{1, 127, 13}, {1, 127, 2}}));
  EXPECT_EQ(recipe(t, 0, 17).out.img, 14);
  EXPECT_EQ(ingredients(recipe(t, 0, 26)), (Ing{{1, 126, 50}, {1, 127, 14}}));
  EXPECT_EQ(recipe(t, 0, 26).out.img, 51);
  EXPECT_EQ(ingredients(recipe(t, 0, 36)), (Ing{{5, 127, 31}, {1, 127, 30}, {1, 127, 26}, {4, 127, 10}}));
  // Rows: 0 on (-180, -210), 24 at the head of row 30, 44 and 46 on the last row.
  const auto at = [](int slot) {
    for (const SlotPlace& p : workbench_places())
      if (p.slot == slot) return std::pair{p.x, p.y};
    // Returned for a slot that has no place. None of the spots expected below is (0, 0), so a
    // missing slot cannot pass by accident.
    return std::pair{0, 0};
  };
  EXPECT_EQ(at(0), (std::pair{-180, -210}));
  // Columns are 60 apart starting at -180, so 240 is the eighth: -180 + 7 * 60.
  EXPECT_EQ(at(15), (std::pair{240, -150}));
  EXPECT_EQ(at(24), (std::pair{-180, 30}));
  EXPECT_EQ(at(45), (std::pair{-120, 90}));
  EXPECT_EQ(at(46), (std::pair{-120, 150}));
}

TEST(Recipes, ToolsWeaponsAndArrows) {
  const RecipeTable t = weapon_recipes();
  // Each entry reads count, sheet, image, and the order matters because the vectors are compared
  // element by element. The first one asks for two of 113/25, the sword one tier below.
  EXPECT_EQ(ingredients(recipe(t, kRowSwords, 26)), (Ing{{2, 113, 25}, {99, 127, 8}, {99, 127, 0}, {99, 127, 11}}));
  EXPECT_EQ(ingredients(recipe(t, kRowPickaxes, 7)), (Ing{{1, 113, 6}, {12, 127, 6}, {4, 127, 0}, {3, 127, 10}}));
  EXPECT_EQ(ingredients(recipe(t, kRowAxes, 15)), (Ing{{25, 127, 5}, {1, 126, 25}, {5, 127, 0}}));
  EXPECT_EQ(ingredients(recipe(t, kRowPickaxes, 0)), (Ing{{2, 126, 19}, {2, 127, 0}}));
  EXPECT_EQ(ingredients(recipe(t, kRowBows, 28)), (Ing{{15, 127, 1}, {20, 127, 0}, {1, 127, 26}}));
  EXPECT_EQ(ingredients(recipe(t, kRowArrows, 4)), (Ing{{1, 127, 3}, {1, 115, 0}}));
  EXPECT_EQ(ingredients(recipe(t, kRowArrows, 9)), (Ing{{1, 126, 63}, {3, 115, 8}, {3, 127, 53}}));
  for (const KeyedRecipe& k : t) {
    EXPECT_EQ(k.recipe.out.spr, k.row == kRowArrows ? kSheetArrows : kSheetWeapons);
    EXPECT_EQ(k.recipe.out.img, k.slot) << "keyed by the product's image";
    EXPECT_EQ(k.recipe.out.cnt, 1);
    // Pickaxes, axes and swords fill nine images each, so the row follows from the key: 26 / 9 =
    // 2, the sword row. Bows and arrows do not follow this and are left out.
    if (k.row < kRowBows) {
      EXPECT_EQ(k.slot / kTierCount, k.row);
    }
  }
  // Arrows 9 and 10 have recipes but no slot on the weapon page.
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(placed(weapon_places(), kRowArrows, k), k <= 8) << k;
  for (const SlotPlace& p : weapon_places()) {
    // Indexed by the row constant, so the order must match kRowPickaxes, kRowAxes, kRowSwords,
    // kRowBows and kRowArrows.
    const int rows_y[] = {-210, -90, 30, 150, 210};
    EXPECT_EQ(p.y, rows_y[p.row]);
  }
}

TEST(Recipes, Armour) {
  const RecipeTable t = armor_recipes();
  // Keys from 36 on mean the lite sheet: 44 - 36 = 8, so the product is 117/8.
  EXPECT_EQ(recipe(t, 0, 44).out.spr, kSheetArmorLite);
  EXPECT_EQ(recipe(t, 0, 44).out.img, 8);
  EXPECT_EQ(ingredients(recipe(t, 0, 44)), (Ing{{2, 127, 61}, {1, 127, 60}, {1, 116, 7}}));
  EXPECT_EQ(ingredients(recipe(t, 0, 35)), (Ing{{2, 116, 34}, {4, 127, 8}, {8, 127, 10}, {2, 127, 11}}));
  EXPECT_EQ(ingredients(recipe(t, 0, 12)), (Ing{{6, 127, 2}, {10, 127, 0}}));
  for (const KeyedRecipe& k : t) {
    const bool animal = k.slot >= kAnimalArmorFirst;
    EXPECT_EQ(k.recipe.out.spr, animal ? kSheetArmorLite : kSheetArmor);
    EXPECT_EQ(k.recipe.out.img, animal ? k.slot - kAnimalArmorFirst : k.slot);
  }
  for (const SlotPlace& p : armor_places()) {
    // The armour page is a plain grid of nine columns. Key 44 has column 44 % 9 = 8 and row 44 / 9
    // = 4, which puts it at (300, 30).
    EXPECT_EQ(p.x, -180 + 60 * (p.slot % 9));
    EXPECT_EQ(p.y, -210 + 60 * (p.slot / 9));
  }
}

TEST(Recipes, PocketOvenMagicBenchTableAndCauldron) {
  EXPECT_EQ(recipe(pocket_recipes(), 0, 3).out.cnt, 2);
  EXPECT_EQ(recipe(workbench_recipes(), 0, 1).out.cnt, 4);
  EXPECT_FALSE(placed(pocket_places(), 0, 6));
  EXPECT_FALSE(placed(pocket_places(), 0, 7));
  // Keys 6 and 8 cost the same, but only key 8 has a slot.
  EXPECT_EQ(ingredients(recipe(pocket_recipes(), 0, 6)), ingredients(recipe(pocket_recipes(), 0, 8)));

  for (const KeyedRecipe& k : oven_recipes()) {
    // Coal is expected as the second of exactly two ingredients. With another number of them an
    // empty stack is used, whose sheet 0 fails the next check.
    const ItemStack coal = ingredients(k.recipe).size() == 2 ? k.recipe.in[1] : ItemStack{};
    // There is also a block named Coal, 126/8. Ovens must ask for 127/7, or the item would not
    // count as fuel.
    EXPECT_EQ(coal.spr, kSheetItems) << k.slot << ": Coal the item";
    EXPECT_EQ(coal.img, 7) << k.slot;
  }
  EXPECT_EQ(ingredients(recipe(oven_recipes(), 0, 6)), (Ing{{2, 126, 9}, {6, 127, 7}}));
  EXPECT_EQ(recipe(oven_recipes(), 0, 6).out.img, 8);
  EXPECT_EQ(recipe(oven_recipes(), 0, 7).out.cnt, 4);
  EXPECT_EQ(recipe(oven_recipes(), 0, 7).out.img, 9);

  const RecipeTable m = magicbench_recipes();
  EXPECT_EQ(recipe(m, 0, 11).out.cnt, 3);
  EXPECT_EQ(ingredients(recipe(m, 0, 10)), (Ing{{1, 127, 37}, {2, 115, 0}}));
  EXPECT_EQ(recipe(m, 0, 12).out.img, 59);
  // The last three magic bench recipes exist in the table but are never offered on its page.
  for (int n = 13; n <= 15; ++n) EXPECT_FALSE(placed(magicbench_places(), 0, n)) << n;

  const Recipe& heaven = recipe(cauldron_recipes(), 0, 0);
  EXPECT_EQ(heaven.out.cnt, 9999);
  EXPECT_EQ(heaven.out.spr, kSheetArrows);
  EXPECT_EQ(heaven.out.img, 10);
  // One each of four consecutive items; these are among the quest items that cannot be sold.
  EXPECT_EQ(ingredients(heaven), (Ing{{1, 127, 68}, {1, 127, 69}, {1, 127, 70}, {1, 127, 71}}));
  EXPECT_EQ(ingredients(recipe(table_recipes(), 0, 1)), (Ing{{1, 127, 25}, {1, 127, 33}}));

  // Works like the lookup for the workbench above, but takes the list of places, so one helper
  // serves the small widgets.
  const auto spot = [](SlotPlaces places, int slot) {
    for (const SlotPlace& p : places)
      if (p.slot == slot) return std::pair{p.x, p.y};
    return std::pair{0, 0};
  };
  EXPECT_EQ(spot(pocket_places(), 8), (std::pair{60, -180}));
  EXPECT_EQ(spot(pocket_places(), 5), (std::pair{180, 60}));
  EXPECT_EQ(spot(oven_places(), 8), (std::pair{-180, -150}));
  // Key 33 although the oven has only 11 recipes: oven keys are not consecutive and must not be
  // used as positions in the table.
  EXPECT_EQ(spot(oven_places(), 33), (std::pair{-60, 30}));
  EXPECT_EQ(spot(magicbench_places(), 11), (std::pair{0, -150}));
  EXPECT_EQ(spot(magicbench_places(), 12), (std::pair{-180, -30}));
  EXPECT_EQ(spot(table_places(), 1), (std::pair{-60, 60}));
}

}  // namespace
