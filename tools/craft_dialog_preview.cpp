// Draws the craft dialog headlessly with the game's renderer over a workbench page of recipe slots
// and writes it as PNG files: the survival dialog with ingredients short, the same dialog completed in
// the frame of a press on CRAFT, and the creative dialog.
//
//   craft_dialog_preview [out-prefix]      (default craft_dialog: craft_dialog_survival.png, _pressed.png, _creative.png)
#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/gfx_screenshot.h"
#include "engine/input.h"
#include "engine/window.h"
#include "global.h"
#include "items/crafting.h"
#include "items/crafting_art.h"
#include "items/gui_art.h"
#include "items/item_art.h"
#include "items/recipe_slots.h"
#include "items/recipes.h"

namespace {

constexpr int kW = 1280, kH = 720;

struct Holder : InventoryOwner, CraftFields {};

bool shoot(const std::string& path, Holder& h, const ItemTables& names, bool survival, bool press = false) {
  global.Survival = survival ? 1 : 0;
  eng::Gfx& g = eng::gfx();
  if (press) eng::input().feed_pointer_down(0, kW / 2.0 + 120 * h.scr_scale, kH / 2.0 + 75 * h.scr_scale);
  eng::input().begin_frame();
  g.frame_begin();
  g.begin_gui();
  g.set_colour(eng::rgb(40, 44, 52));
  g.draw_rect(0, 0, kW, kH);
  g.set_colour(eng::kWhite);
  for (const SlotPlace& p : workbench_places()) TexDrawWorkbench(h, h, p.x * h.scr_scale, p.y * h.scr_scale, p.slot);
  TexDrawPopMenu(h, names, h);
  g.frame_end();
  return eng::write_png(path, g.read_pixels());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string prefix = argc > 1 ? argv[1] : "craft_dialog";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  std::string error;
  if (!eng::window_open(kW, kH, true) || !eng::gfx_use_gl(kW, kH, &error)) {
    std::fprintf(stderr, "craft_dialog_preview: no OpenGL context (%s)\n", error.c_str());
    return 1;
  }
  register_item_sprites();
  register_gui_art();
  register_crafting_art();
  eng::assets_run_generators();
  ItemTables names;
  SetNames(names);
  eng::gfx().begin_room(kW, kH);

  Holder h;
  h.alTelect = 1;
  h.scr_scale = kW / 1000.0;
  h.alTelectPop = 1;
  h.alTelectPopA = 1;
  // The Book: Paper and Feather in the bag, the Cow Leather missing, one String short.
  SetCraft(h, *find_recipe(workbench_recipes(), 0, 36));
  for (const ItemStack& s :
       {ItemStack{127, 31, 12}, ItemStack{127, 30, 1}, ItemStack{127, 10, 3}, ItemStack{127, 32, 2}})
    AddToInventory(h, s.spr, s.img, s.cnt);

  bool ok = shoot(prefix + "_survival.png", h, names, true);
  // The bag completed, CRAFT in the frame of its press.
  AddToInventory(h, 127, 26, 1);
  AddToInventory(h, 127, 10, 1);
  ok = shoot(prefix + "_pressed.png", h, names, true, true) && ok;
  SetCraft(h, *find_recipe(cauldron_recipes(), 0, 0));
  ok = shoot(prefix + "_creative.png", h, names, false) && ok;
  eng::window_close();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  std::printf("craft_dialog_preview: %s\n", ok ? "written" : "failed");
  return ok ? 0 : 1;
}
