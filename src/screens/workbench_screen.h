#pragma once
// The bench screens (workMode 1 workbench, 2 oven, 3 magic bench; oven_screen.h) and the recipe
// pages they share with the inventory's crafting page.
//
// A bench screen runs the screen frame (screen_frame.h), then its tab buttons in the order of its
// tab list, close at the foot of the button column, the go-to button (415w, -180w: the inventory
// on its bag page) and take-back (415w, 180w), then each of its recipe pages while page_shown, then
// the pop-up step. The workbench's tabs are drawn in the order tab 2, tab 0, tab 1; its pages are 0
// blocks and materials (TexDrawWorkbench), 1 tools, weapons and arrows (TexDrawWorkbenchWeapon), 2
// armour (TexDrawWorkbenchArmor). A recipe page places the slots of its place table (items/recipes.h,
// in units of w) shifted by page_shift; the slot widgets fade by their page and take the taps.
#include <span>

#include "items/recipes.h"

struct ObjPlayer;

// One slot widget as a page runs it, at the slot's pixel offset with the page's shift added.
using SlotWidget = void (*)(ObjPlayer& p, const SlotPlace& at, double dx, double dy);

struct RecipePage {
  int page;               // 0, 1 or 2: its window, shift and alpha
  SlotPlaces (*places)();
  SlotWidget widget;
};

struct BenchTab {
  int mode;  // the page it selects
  int row;   // its place in the button column (kColumnY)
  int icon;  // image of the tab icon sheet
};

struct BenchScreen {
  std::span<const BenchTab> tabs;  // in drawing order
  std::span<const RecipePage> pages;
};

// Every slot of the page, whether or not it is shown.
void recipe_page(ObjPlayer& p, const RecipePage& page);
void bench_screen(ObjPlayer& p, const BenchScreen& screen);

void workbench_screen(ObjPlayer& p);
