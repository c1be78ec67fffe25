/*
 * Loads the dinosaurs' part meshes by walking a table that pairs a handle field of the player
 * globals with its mesh file.
 */
#include "models/part_models.h"

#include "engine/gfx_renderer.h"
#include "global.h"
#include "world/mesh_loader.h"

namespace {

struct PartModel {
  int PlayerGlobals::*global;
  const char* file;
};
constexpr PartModel kPartModels[] = {
    {&PlayerGlobals::mStegoHorn, "StegoHorn.obj"}, {&PlayerGlobals::mStegoHorn2, "StegoHorn2.obj"},
    {&PlayerGlobals::mStegoTail, "StegoTail.obj"}, {&PlayerGlobals::mPteroWing, "PteroWing.obj"},
    {&PlayerGlobals::mPteroBeak, "PteroBeak.obj"}, {&PlayerGlobals::mPteroBeak2, "PteroBeak2.obj"},
};

}  // namespace

void load_part_models() {
  eng::Gfx& g = eng::gfx();
  for (const PartModel& m : kPartModels) {
    int& handle = global.*m.global;
    // The old model goes before its handle is overwritten; afterwards nothing here could name it
    // to free it.
    if (handle >= 0 && g.model_exists(handle)) g.model_destroy(handle);
    handle = g.model_create();
    model_load_ext(handle, m.file, 0, 1, 2);
  }
}
