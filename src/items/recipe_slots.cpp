/*
 * Draws one recipe slot and handles a tap on it. Each public function picks a recipe table, a key,
 * a size and a page, and they all end in run_slot, most of them through product_slot, which takes
 * the icon from the recipe. Weapon and armour slots work out the icon from the key instead. A tap
 * loads the craft record before it opens the dialog, and the open dialog then blocks the other
 * slots.
 */
#include "items/recipe_slots.h"

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "items/crafting.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "items/item_ref.h"
#include "items/recipes.h"

namespace {

constexpr int kWeaponSoundPriority = 3;
constexpr double kPopClosedBelow = 0.2;

// Factors to be multiplied by scr_scale. The half width of the box is 18 times the frame factor in
// both sizes, so a new size should keep that ratio for the box to fit its frame in the same way.
struct SlotSize {
  double frame, half, icon;
};
constexpr SlotSize kSmall{1.5, 27, 0.75};
constexpr SlotSize kLarge{3, 54, 1.5};

enum class Page { P0, P1, P2, Screen };

// With alTelect at 1, m = 0 gives pages 0, 1 and 2 the values 1, 0 and -1; m = 1 gives 0, 1 and 0;
// m = 2 gives -1, 0 and 1. The result can be negative and is not clamped here.
double page_alpha(const PanelScreenFields& s, Page page) {
  const double m = s.alTelectModeAlpha;
  switch (page) {
    case Page::P0: return s.alTelect - m;
    case Page::P1: return (s.alTelect - (1 - m)) * (2 - m);
    case Page::P2: return s.alTelect - (2 - m);
    case Page::Screen: break;
  }
  return s.alTelect;
}

// One slot of any widget: `recipe` may be null (the key has none), `icon` may have sheet 0 (none).
void run_slot(const PanelScreenFields& screen, CraftFields& craft, int* telect, double dx, double dy,
              const Recipe* recipe, ItemStack icon, SlotSize size, Page page) {
  eng::Gfx& g = eng::gfx();
  const double s = screen.scr_scale;
  const double hx = g.gui_width() / 2.0 + dx, hy = g.gui_height() / 2.0 + dy;
  const double px = hx - (1 - screen.alTelect) * 100;
  const double a = page_alpha(screen, page);
  g.draw_sprite_ext(kSprCrafting, 0, px, hy, size.frame * s, size.frame * s, 0, eng::kWhite, a);
  const GuiPointer ptr = gui_pointer();
  // Only the position and the dialog state decide; opacity plays no part. The fade is tested as
  // well as the flag, so a dialog with alTelectPop back at 0 still blocks taps until alTelectPopA
  // drops under the limit.
  if (ptr.released && in_box(ptr, hx, hy, size.half * s) && screen.mapShow == 0 && craft.alTelectPop == 0 &&
      craft.alTelectPopA < kPopClosedBelow) {
    take_tap();
    eng::play(kSndWeapon, kWeaponSoundPriority, false);
    if (recipe) SetCraft(craft, *recipe);
    // Slots run later in the same frame see this value and ignore the release.
    craft.alTelectPop = 1;
    if (telect) *telect = 1;
  }
  if (icon.spr != 0) draw_icon(icon.spr, icon.img, px, hy, size.icon * s, eng::kWhite, a);
}

// A widget whose icon is its recipe's product.
void product_slot(const PanelScreenFields& screen, CraftFields& craft, int* telect, double dx, double dy,
                  RecipeTable table, int n, SlotSize size, Page page) {
  // These tables use row 0 for all their keys. An unknown key still gives a framed slot that can
  // be tapped, but without an icon.
  const Recipe* r = find_recipe(table, 0, n);
  run_slot(screen, craft, telect, dx, dy, r, r ? r->out : ItemStack{}, size, page);
}

}  // namespace

void TexDrawWorkbenchSelf(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int n) {
  product_slot(screen, craft, nullptr, dx, dy, pocket_recipes(), n, kLarge, Page::P1);
}

void TexDrawWorkbench(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int n) {
  product_slot(screen, craft, nullptr, dx, dy, workbench_recipes(), n, kSmall, Page::P0);
}

void TexDrawWorkbenchWeapon(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int row,
                            int image) {
  const ItemStack icon{row == kRowArrows ? kSheetArrows : kSheetWeapons, image, 1};
  run_slot(screen, craft, nullptr, dx, dy, find_recipe(weapon_recipes(), row, image), icon, kSmall, Page::P1);
}

void TexDrawWorkbenchArmor(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int n) {
  // Both armour sheets count from 0, so the second half of the keys is shifted back: key 40 shows
  // image 4 of the animal sheet.
  const ItemStack icon = n < kAnimalArmorFirst ? ItemStack{kSheetArmor, n, 1}
                                               : ItemStack{kSheetArmorLite, n - kAnimalArmorFirst, 1};
  run_slot(screen, craft, nullptr, dx, dy, find_recipe(armor_recipes(), 0, n), icon, kSmall, Page::P2);
}

void TexDrawOven(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int n) {
  product_slot(screen, craft, nullptr, dx, dy, oven_recipes(), n, kSmall, Page::P0);
}

void TexDrawMagicbench(const PanelScreenFields& screen, CraftFields& craft, double dx, double dy, int n) {
  product_slot(screen, craft, nullptr, dx, dy, magicbench_recipes(), n, kSmall, Page::P0);
}

void TexDrawTableFood(const PanelScreenFields& screen, CraftFields& craft, int& telect, double dx, double dy, int n) {
  constexpr int kPlanksKey = 2;
  constexpr ItemStack kPlanksIcon{kSheetBlocks, 19, 1};
  // Handled apart because the table has no recipe under this key, and product_slot would draw an
  // empty frame.
  if (n == kPlanksKey) {
    run_slot(screen, craft, &telect, dx, dy, nullptr, kPlanksIcon, kLarge, Page::Screen);
    return;
  }
  product_slot(screen, craft, &telect, dx, dy, table_recipes(), n, kLarge, Page::Screen);
}

void TexDrawCauldronWeapon(const PanelScreenFields& screen, CraftFields& craft, int& telect, double dx, double dy,
                           int n) {
  product_slot(screen, craft, &telect, dx, dy, cauldron_recipes(), n, kLarge, Page::Screen);
}
