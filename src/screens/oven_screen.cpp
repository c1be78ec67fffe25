/*
 * Runs the oven and magic bench screens by handing bench_screen one tab and one page each; the
 * page pairs a table of slot places with the function that draws a slot.
 */
#include "screens/oven_screen.h"

#include "items/recipe_slots.h"
#include "player/obj_player.h"
#include "screens/screen_art.h"
#include "screens/workbench_screen.h"

namespace {

// Adapts TexDrawOven to the slot function a RecipePage holds; of the place, only the slot number
// is passed on.
void oven_slot(ObjPlayer& p, const SlotPlace& at, double dx, double dy) { TexDrawOven(p, p, dx, dy, at.slot); }
void magicbench_slot(ObjPlayer& p, const SlotPlace& at, double dx, double dy) {
  TexDrawMagicbench(p, p, dx, dy, at.slot);
}

constexpr BenchTab kOvenTabs[] = {{0, 0, kTabIconOven}};
constexpr RecipePage kOvenPages[] = {{0, oven_places, oven_slot}};
constexpr BenchTab kMagicBenchTabs[] = {{0, 0, kTabIconMagicBench}};
constexpr RecipePage kMagicBenchPages[] = {{0, magicbench_places, magicbench_slot}};

}  // namespace

void oven_screen(ObjPlayer& p) { bench_screen(p, {kOvenTabs, kOvenPages}); }
void magicbench_screen(ObjPlayer& p) { bench_screen(p, {kMagicBenchTabs, kMagicBenchPages}); }
