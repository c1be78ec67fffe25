/*
 * Answers questions about screen numbers from one table, which owners_of searches by mode; a
 * number without a row gets false, an empty span or -1.
 */
#include "screens/work_modes.h"

#include <array>

#include "kinds.h"

namespace {

struct ScreenOwners {
  int mode;
  // Unused places hold 0, so count decides how many may be read.
  std::array<int, 2> kinds;
  int count;
  bool taken_back = false;  // the screen's take-back button removes its first kind
};

constexpr ScreenOwners kOwners[] = {
    {kScreenInventory, {}, 0},
    {kScreenWorkbench, {o_workbench}, 1, true},
    {kScreenOven, {o_oven}, 1, true},
    {kScreenMagicBench, {o_magicbench}, 1, true},
    {kScreenTravel, {o_jacky}, 1},
    {kScreenTable, {o_table}, 1, true},
    {kScreenChair, {o_chair}, 1, true},
    {kScreenBedPart, {o_bed_part}, 1, true},
    {kScreenBed, {o_bed}, 1, true},
    {kScreenFence, {o_fence}, 1, true},
    {kScreenTrap, {o_trap}, 1, true},
    {kScreenBarter, {o_mob_enemy, o_bandir_winter}, 2},
    {kScreenChest, {o_chest, o_chest_dragon}, 2, true},
    {kScreenCauldron, {o_cauldron}, 1},
};

const ScreenOwners* owners_of(int n) {
  for (const ScreenOwners& o : kOwners)
    if (o.mode == n) return &o;
  return nullptr;
}

}  // namespace

bool is_screen(int n) { return owners_of(n) != nullptr; }

std::span<const int> screen_owner_kinds(int n) {
  const ScreenOwners* o = owners_of(n);
  if (!o) return {};
  // The span points into the static table and stays valid after the call.
  return std::span<const int>(o->kinds.data(), static_cast<size_t>(o->count));
}

int screen_take_back_kind(int n) {
  const ScreenOwners* o = owners_of(n);
  // The flag must be tested first: the inventory has no kinds, and its kinds[0] would give 0 and
  // not -1. For the chest screen the result is o_chest.
  return o && o->taken_back ? o->kinds[0] : -1;
}
