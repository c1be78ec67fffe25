// One GUI frame of the workbench screen on the null renderer: halfway from the tools page to the
// armour page (all 126 slots of both drawn) with the craft dialog open over them, its recipe of four
// ingredients scanned against a full bag.
#include <benchmark/benchmark.h>

#include "bench_rooms.h"
#include "engine/assets.h"
#include "engine/input.h"
#include "global.h"
#include "items/crafting.h"
#include "items/crafting_art.h"
#include "items/gui_art.h"
#include "items/item_art.h"
#include "items/recipes.h"
#include "player/obj_player.h"
#include "screens/screen_art.h"
#include "screens/screen_frame.h"
#include "screens/work_modes.h"

static void BM_WorkbenchFrame(benchmark::State& state) {
  bench_game_roots("blockvale_bench_screens");
  eng::assets_clear();
  register_item_sprites();
  register_gui_art();
  register_crafting_art();
  register_screen_art();
  eng::assets_run_generators();
  global.Survival = 1;
  ObjPlayer p;
  p.scr_scale = 1.28;
  p.pause = p.Telect = 1;
  p.workMode = kScreenWorkbench;
  p.alTelectMode = 2;
  p.alTelectPop = 1;
  SetCraft(p, *find_recipe(weapon_recipes(), kRowSwords, 26));
  for (int i = 0; i < kBagUsed; ++i) AddToInventory(p, kSheetArmor, i, 1);
  eng::Gfx& g = eng::gfx();
  for (auto _ : state) {
    p.alTelect = 1;
    p.alTelectModeAlpha = 1.5;
    p.alTelectPopA = 1;
    eng::input().begin_frame();
    g.frame_begin();
    g.begin_gui();
    work_screens(p);
    g.frame_end();
  }
  eng::assets_clear();
  global.reset();
}
BENCHMARK(BM_WorkbenchFrame)->Unit(benchmark::kMicrosecond);
