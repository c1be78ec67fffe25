#include "screens/work_modes.h"

#include <array>

#include "kinds.h"

namespace {

struct ScreenOwners {
  int mode;
  std::array<int, 2> kinds;
  int count;
};

constexpr ScreenOwners kOwners[] = {
    {kScreenInventory, {}, 0},
    {kScreenWorkbench, {o_workbench}, 1},
    {kScreenOven, {o_oven}, 1},
    {kScreenMagicBench, {o_magicbench}, 1},
    {kScreenTravel, {o_jacky}, 1},
    {kScreenTable, {o_table}, 1},
    {kScreenChair, {o_chair}, 1},
    {kScreenBedPart, {o_bed_part}, 1},
    {kScreenBed, {o_bed}, 1},
    {kScreenFence, {o_fence}, 1},
    {kScreenTrap, {o_trap}, 1},
    {kScreenBarter, {o_mob_enemy, o_bandir_winter}, 2},
    {kScreenChest, {o_chest, o_chest_dragon}, 2},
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
  return std::span<const int>(o->kinds.data(), static_cast<size_t>(o->count));
}
