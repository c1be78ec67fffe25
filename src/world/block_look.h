#pragma once
// How a block kind looks: for each of its three tile faces (top, side, bottom) a pattern and the
// colours and numbers it is painted with. The rows live in the table of block kinds
// (world/block_kinds.h); the atlas painter (world/block_atlas.h) turns them into pixels.
#include <cstdint>

namespace looks {

// The painter of a face and what its fields mean to it (colours c0 to c3 as 0xRRGGBB).
enum class Pat : std::uint8_t {
  Speckle,    // c0 base, c1 dark, c2 dot colour; k jitter %, k2 dot count
  Stone,      // c0 light, c1 dark, c2 crack; k2 cracks
  Ore,        // stone with flecks: c0 fleck, c1 fleck light, c2 fleck shadow; k clusters
  GrassTop,   // c0 base, c1 light blades, c2 dark
  Fringe,     // side of a covered soil block: c0 soil, c1 cover, c2 cover dark; k cover depth
  Rings,      // log end: c0 light wood, c1 ring, c2 bark
  Bark,       // c0 base, c1 dark, c2 groove
  BirchBark,  // c0 pale, c1 dash, c2 grey; k dashes
  Planks,     // c0 light, c1 dark, c2 seam; k boards, k2 1 = regular seams without nails
  Sticks,     // upright sticks tied by rope: c0 stick, c1 rope, c2 gap
  StickEnds,  // the cut ends of a bundle of sticks: c0 wood, c1 core, c2 gap
  Logs,       // stacked round logs: c0 base, c1 dark, c2 groove; k logs
  Panel,      // framed planks with a brace: c0 planks, c1 frame, c2 seam
  Books,      // bookshelf side: c0 wood, c1 wood dark, c2 shelf back
  Leaves,     // c0 mid, c1 light, c2 dark; k holes %, k2 style (0 round, 1 long, 2 needles)
  FruitLeaves,  // leaves with fruit c3
  SnowLeaves,   // leaves with snow c3 (patches on top, a cap on the sides)
  Glass,      // c0 tint, c1 frame, c2 bevel
  Web,        // c0 thread
  Hay,        // c0 straw, c1 straw dark, c2 band, c3 straw light
  Ice,        // c0 base, c1 light, c2 streak, c3 crack
  Bricks,     // c0 brick, c1 mortar; k course height (brick length 2k), k2 cracks
  Cobble,     // c0 stone, c1 mortar, c2 moss, c3 moss light; k moss %
  Slab,       // c0 base, c1 light edge, c2 dark edge
  Lamp,       // c0 glow, c1 frame, c2 glow edge
  Hearth,     // fireplace: c0 stone, c1 mortar, c2 soot, c3 flame
  Chest,      // c0 wood, c1 frame, c2 metal
  Fence,      // c0 wood, c1 wood dark
  Trap,       // c0 plate, c1 metal, c2 metal dark, c3 tip
  Table,      // c0 top, c1 legs, c2 shadow
  Chair,      // c0 wood, c1 dark, c2 seat shadow
  Bed,        // c0 blanket, c1 pillow, c2 frame, c3 blanket dark
  Door,       // c0 wood, c1 frame, c2 knob
  Craft,      // c0 wood, c1 dark, c2 metal, c3 handle
  Furnace,    // c0 stone, c1 mouth, c2 ember, c3 ember hot
  Wool,       // c0 colour
  Portal,     // c0 deep, c1 frame, c2 bright, c3 frame light; k arms
  Magic,      // c0 wood, c1 band, c2 glow, c3 halo
  Dust,       // c0 base, c1 dark, c2 sparkle, c3 halo; k sparkles
  Obsidian,   // c0 base, c1 blotch, c2 glint, c3 fleck
  Count
};

struct FaceLook {
  Pat pat = Pat::Speckle;
  std::uint32_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
  int k = 0, k2 = 0;
};

struct BlockLook {
  FaceLook top, side, bottom;
};

constexpr FaceLook F(Pat p, std::uint32_t c0, std::uint32_t c1 = 0, std::uint32_t c2 = 0, std::uint32_t c3 = 0,
                     int k = 0, int k2 = 0) {
  return FaceLook{p, c0, c1, c2, c3, k, k2};
}
// A kind whose painter draws each face itself (furniture and the like).
constexpr BlockLook same(FaceLook f) { return BlockLook{f, f, f}; }

}  // namespace looks
