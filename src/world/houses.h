#pragma once
// The three Heaven houses, each stamped from its template parts with its anchor on a given cell.
// A part is replayed with the offset (cell - anchor), so the part's anchor cell lands on the cell.
#include <span>

struct HousePart {
  const char* name;  // template on the data root
  int ax, ay, az;    // the template cell that lands on the house's cell
};

// The parts of house 1, 2 or 3 in replay order; empty for any other number.
std::span<const HousePart> house_parts(int house);

// Stamp a house with its anchor on cell (x, y, z). build1 is also a developer key on the desktop
// build, which stamps it at the targeted cell.
void build1(int x, int y, int z);
void build2(int x, int y, int z);
void build3(int x, int y, int z);
