// The crafting widgets of one GUI frame on the null renderer: the workbench's weapons and armour
// pages halfway through a tab change (every slot of both drawn) under the open craft dialog with a
// recipe of four ingredients against a full bag.
#include <benchmark/benchmark.h>

#include "bench_rooms.h"
#include "engine/assets.h"
#include "engine/input.h"
#include "global.h"
#include "items/crafting.h"
#include "items/crafting_art.h"
#include "items/gui_art.h"
#include "items/item_art.h"
#include "items/recipe_slots.h"
#include "items/recipes.h"

namespace {

struct Holder : InventoryOwner, CraftFields {};

}  // namespace

static void BM_CraftingWidgetsFrame(benchmark::State& state) {
  bench_game_roots("blockvale_bench_crafting");
  eng::assets_clear();
  register_item_sprites();
  register_gui_art();
  register_crafting_art();
  eng::assets_run_generators();
  ItemTables names;
  SetNames(names);
  global.Survival = 1;
  Holder h;
  h.alTelect = 1;
  h.alTelectModeAlpha = 1.5;
  h.scr_scale = 1.28;
  h.alTelectPop = h.alTelectPopA = 1;
  SetCraft(h, *find_recipe(weapon_recipes(), kRowSwords, 26));
  for (int i = 0; i < kBagUsed; ++i) AddToInventory(h, kSheetArmor, i, 1);
  eng::Gfx& g = eng::gfx();
  for (auto _ : state) {
    eng::input().begin_frame();
    g.frame_begin();
    g.begin_gui();
    for (const SlotPlace& p : weapon_places())
      TexDrawWorkbenchWeapon(h, h, p.x * h.scr_scale - 150 * (1 - h.alTelectModeAlpha), p.y * h.scr_scale, p.row,
                             p.slot);
    for (const SlotPlace& p : armor_places())
      TexDrawWorkbenchArmor(h, h, p.x * h.scr_scale - 150 * (2 - h.alTelectModeAlpha), p.y * h.scr_scale, p.slot);
    TexDrawPopMenu(h, names, h);
    g.frame_end();
  }
  eng::assets_clear();
  global.reset();
}
BENCHMARK(BM_CraftingWidgetsFrame)->Unit(benchmark::kMicrosecond);
