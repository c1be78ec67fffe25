// Which rig draws which kind.
#include <algorithm>

#include "models/rig_models.h"

namespace {

struct RigMember {
  int kind;
  RigModel model;
};

constexpr RigMember kRigMembers[] = {
    {o_trex, anTRex},           {o_velociraptor, anVelociraptor}, {o_triceratops, anTriceratops},
    {o_stegosaurus, anStegosaurus}, {o_pterodactyl, anPterodactyl},  {o_dragon_travel, anDragon},
    {o_dragon_froster, anDragon}, {o_dragon_prison, anDragon},     {o_dragon_hell, anDragon},
};

}  // namespace

RigModel rig_model_of(int kind) {
  // Compares the kind field of each row in order, so the first match wins and a second row for the
  // same kind would never be reached; callers must test for null.
  const auto* it = std::ranges::find(kRigMembers, kind, &RigMember::kind);
  return it == std::end(kRigMembers) ? nullptr : it->model;
}
