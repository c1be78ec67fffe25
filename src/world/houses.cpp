/*
 * Keeps constant tables of template parts and turns a house number into LoadWorld calls, one for
 * each part in table order.
 */
#include "world/houses.h"

#include <array>

#include "world/world_load.h"

namespace {

constexpr std::array<HousePart, 2> kHouse1 = {{{"b1_part1.txt", 6, 6, 1}, {"b1_part2.txt", 16, 16, 1}}};
constexpr std::array<HousePart, 2> kHouse2 = {{{"b2_part1.txt", 0, 0, 1}, {"b2_part2.txt", 10, 10, 1}}};
constexpr std::array<HousePart, 1> kHouse3 = {{{"b3.txt", 6, 6, 1}}};
constexpr std::array<std::span<const HousePart>, 3> kHouses = {kHouse1, kHouse2, kHouse3};

void stamp(int house, int x, int y, int z) {
  // build1(100, 100, 20) replays its two parts with offsets (94, 94, 19) and (84, 84, 19).
  for (const HousePart& p : house_parts(house)) LoadWorld(p.name, x - p.ax, y - p.ay, z - p.az);
}

}  // namespace

std::span<const HousePart> house_parts(int house) {
  // Tested before the subtraction below, so 0 cannot wrap to a huge index.
  if (house < 1 || house > static_cast<int>(kHouses.size())) return {};
  return kHouses[static_cast<std::size_t>(house - 1)];
}

void build1(int x, int y, int z) { stamp(1, x, y, z); }
void build2(int x, int y, int z) { stamp(2, x, y, z); }
void build3(int x, int y, int z) { stamp(3, x, y, z); }
