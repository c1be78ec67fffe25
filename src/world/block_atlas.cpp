/*
 * Turns each block kind's look (for every face a pattern, up to four colours and two numbers, k
 * and k2) into tile pictures and packs them into one atlas image. make_block_atlas walks kinds and
 * faces, block_tile seeds a generator from kind and face, and the pattern picks the painter from
 * kPainters. Painters take their randomness from the Ctx alone, so a tile comes out the same
 * whenever and in whatever order it is made. Adding, dropping or moving a random draw changes what
 * follows it in that tile. Many coordinates are written for a tile 32 pixels wide, so they have to
 * change with kAtlasTile.
 */
#include "world/block_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/mathx.h"
#include "engine/random.h"
#include "world/block_kinds.h"

namespace {

using eng::Canvas;
using eng::hex;
using eng::Image;
using eng::lit;
using eng::mix;
using eng::Rgbaf;
using eng::smoothstep;
using eng::with_alpha;
using looks::BlockLook;
using looks::F;
using looks::FaceLook;
using looks::Pat;

constexpr float kPi = float(eng::kPi);

// Signed shortest difference a - b on a ring of n.
float ring_diff(float a, float b, float n) {
  // fmod keeps the sign of a - b and leaves it between -n and n; the two corrections fold it into
  // -n/2 to n/2. With a = 31, b = 1 and n = 32 it is 30, above 16, so the result is -2: the short
  // way across the tile edge.
  float d = std::fmod(a - b, n);
  if (d > n / 2) d -= n;
  if (d < -n / 2) d += n;
  return d;
}

// ---------------------------------------------------------------------------------------------
// Painters
// ---------------------------------------------------------------------------------------------

// What a painter gets besides the look: its own generator and which face it paints.
struct Ctx {
  // One sequence serves noise seeds, positions and jitter alike, so the order of the calls is part
  // of each tile's look.
  eng::Rng rng;
  // The painters whose pattern differs between top, side and bottom branch on this; the FaceLook
  // they get does not say which face it belongs to.
  int face = kTileSide;
  float unit() { return float(rng.next_unit()); }
  // Callers count on both ends being included: range(0, 1) * 2 - 1 gives -1 or 1, and range(0, S -
  // 1) covers the whole tile.
  int range(int a, int b) { return int(rng.irandom_range(a, b)); }
  // Drawn from the painter's own sequence, so two noise fields in one tile differ from each other
  // yet repeat from run to run.
  uint64_t seed() { return rng.next_u64(); }
};

constexpr int S = kAtlasTile;

// Value noise between lo and hi with per-pixel brightness jitter.
void grain(Canvas& t, Ctx& c, Rgbaf lo, Rgbaf hi, int cells, float jitter) {
  // The noise chooses the place between lo and hi, then each pixel is scaled by 1 - jitter to 1 +
  // jitter. A jitter of 0.06 gives factors from 0.94 to 1.06.
  eng::TileNoise n(c.seed(), cells, cells, 3, t.w(), t.h());
  for (int y = 0; y < t.h(); ++y)
    for (int x = 0; x < t.w(); ++x) t.put(x, y, lit(mix(lo, hi, n.at(x, y)), 1 + (c.unit() - 0.5f) * 2 * jitter));
}

// A meandering line of colour col, `len` steps from a random start, drifting along (dx, dy).
void crack(Canvas& t, Ctx& c, Rgbaf col, int len) {
  // The sideways direction is drawn once, so a crack leans one way and never climbs. A step moves
  // neither down nor sideways with a chance of 0.4 * 0.45 = 0.18 and then repaints its pixel, so
  // the visible crack is often shorter than len. The position may run past S - 1; what happens
  // there is left to Canvas::put.
  int x = c.range(0, S - 1), y = c.range(0, S - 1);
  int dx = c.range(0, 1) * 2 - 1;
  for (int i = 0; i < len; ++i) {
    t.put(x, y, col);
    if (c.unit() < 0.6f) y += 1;
    if (c.unit() < 0.55f) x += dx;
  }
}

void paint_speckle(Canvas& t, const FaceLook& f, Ctx& c) {
  // k is the brightness jitter in percent and k2 the number of specks. About half of the specks
  // get a second, slightly darker pixel to their right.
  grain(t, c, hex(f.c1), hex(f.c0), 4, f.k / 100.f);
  for (int i = 0; i < f.k2; ++i) {
    int x = c.range(0, S - 1), y = c.range(0, S - 1);
    t.put(x, y, hex(f.c2));
    if (c.unit() < 0.5f) t.put(x + 1, y, lit(hex(f.c2), 0.9f));
  }
}

void paint_stone(Canvas& t, const FaceLook& f, Ctx& c) {
  // Only k2, the number of cracks, is read from the two numbers; the jitter is fixed.
  grain(t, c, hex(f.c1), hex(f.c0), 4, 0.06f);
  for (int i = 0; i < f.k2; ++i) crack(t, c, hex(f.c2), c.range(4, 8));
}

void paint_ore(Canvas& t, const FaceLook& f, Ctx& c) {
  // A copy, so that setting k2 below leaves the Stone kind's own look alone. Recolouring Stone
  // recolours the ground of the ores too.
  FaceLook stone = block_kind(block::Stone).look.top;  // the flecks sit on stone with one crack
  stone.k2 = 1;
  paint_stone(t, stone, c);
  // The lumps are collected in a mask before any is coloured, because a pixel's shade depends on
  // which neighbours belong to a lump. Wrapping lets a lump cross the tile edge without a seam
  // when tiles repeat.
  eng::Mask m(S, S, eng::Edge::Wrap);
  // Each fleck is a rough lump some four pixels across.
  for (int i = 0; i < f.k; ++i) {
    int cx = c.range(0, S - 1), cy = c.range(0, S - 1);
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        float d = std::hypot(float(dx), float(dy));
        // Up to 1.5 takes the whole 3 x 3 middle (its corners are at 1.41). The pixels at 2 and
        // 2.24 are each kept half of the time, which roughens the outline, and the outer corners
        // at 2.83 never are.
        if (d <= 1.5f || (d <= 2.3f && c.unit() < 0.5f)) m.put(cx + dx, cy + dy);
      }
  }
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      if (!m.at(x, y)) continue;
      Rgbaf col = hex(f.c0);
      // The upper and left border is tested first, so a pixel exposed on both sides takes c1 and
      // not the shadow colour c2.
      if (!m.at(x - 1, y) || !m.at(x, y - 1)) col = hex(f.c1);
      else if (!m.at(x + 1, y) || !m.at(x, y + 1)) col = hex(f.c2);
      t.put(x, y, lit(col, 0.95f + 0.1f * c.unit()));
    }
  // A dark rim under each fleck lifts it off the stone.
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x)
      if (!m.at(x, y) && m.at(x - 1, y - 1) && !m.at(x, y - 1)) t.put(x, y, lit(t.at(x, y), 0.78f));
}

void paint_grass_top(Canvas& t, const FaceLook& f, Ctx& c) {
  grain(t, c, hex(f.c2), hex(f.c0), 4, 0.06f);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // One draw decides both cases, so they exclude each other: 13 percent become c1 blades, 8
      // percent dark c2 gaps, and the other 79 percent keep the grain.
      float u = c.unit();
      if (u < 0.13f) t.put(x, y, lit(hex(f.c1), 0.95f + 0.1f * c.unit()));
      else if (u > 0.92f) t.put(x, y, lit(hex(f.c2), 0.85f));
    }
}

// Soil with pebbles: the side and bottom of grassy blocks share it.
void soil(Canvas& t, Ctx& c, Rgbaf base) {
  grain(t, c, lit(base, 0.8f), base, 4, 0.07f);
  // Seven pebbles, each two pixels wide, lighter or darker than the soil with equal chance.
  for (int i = 0; i < 7; ++i) {
    int x = c.range(0, S - 1), y = c.range(0, S - 1);
    Rgbaf p = lit(base, c.unit() < 0.5f ? 1.28f : 0.66f);
    t.put(x, y, p);
    t.put(x + 1, y, lit(p, 0.92f));
  }
}

void paint_fringe(Canvas& t, const FaceLook& f, Ctx& c) {
  // The soil has to be there first: the end of each column below darkens the soil pixel under the
  // grass.
  soil(t, c, hex(f.c0));
  eng::TileNoise n(c.seed(), 8, 8, 1, S, S);
  for (int x = 0; x < S; ++x) {
    // How far the grass hangs down in this column: k give or take one, and in a quarter of the
    // columns 1 to 3 more. A k of 6 gives 5 to 7, at times up to 10. With k at least 2 the depth
    // is at least 1, so row d - 1 below stays inside the tile.
    int d = f.k + c.range(-1, 1) + (c.unit() < 0.25f ? c.range(1, 3) : 0);
    for (int y = 0; y < d; ++y) t.put(x, y, lit(mix(hex(f.c2), hex(f.c1), 0.4f + 0.6f * n.at(x, y)), 0.95f + 0.1f * c.unit()));
    // The last grass pixel moves halfway to c2 and the soil beneath it is dimmed, which makes the
    // fringe look raised. Both read what was painted just before.
    t.put(x, d - 1, mix(t.at(x, d - 1), hex(f.c2), 0.5f));
    t.put(x, d, lit(t.at(x, d), 0.78f));
  }
}

void paint_rings(Canvas& t, const FaceLook& f, Ctx& c) {
  eng::TileNoise n(c.seed(), 4, 4, 2, S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float dx = x + 0.5f - S / 2.f, dy = y + 0.5f - S / 2.f;
      float r = std::sqrt(dx * dx + dy * dy);
      // Mixing the square distance with the round one gives the rounded outline. Level with the
      // centre, pixels 15.5 and 14.5 away pass 14.2 and become bark, and the one at 13.5 falls in
      // the dark line. In the corner the value reaches about 18.4, so the bark is thicker there.
      float edge = std::max(std::fabs(dx), std::fabs(dy)) * 0.55f + r * 0.45f;  // a rounded square
      float j = 0.95f + 0.1f * c.unit();
      Rgbaf col;
      if (edge > 14.2f) {
        col = mix(lit(hex(f.c2), 0.8f), hex(f.c2), n.at(x * 3.f, y * 3.f));
      } else if (edge > 13.2f) {
        col = lit(hex(f.c1), 0.8f);
      } else {
        // The sine repeats every 2 pi / 1.9, about 3.3 pixels of radius, and the noise shifts its
        // phase so the rings wobble. The smoothstep turns only the crests into c1, which keeps the
        // lines narrow; the spot below radius 1.3 is the heart.
        float ring = 0.5f + 0.5f * std::sin(r * 1.9f + n.at(x, y) * 3.f);
        col = mix(hex(f.c0), hex(f.c1), smoothstep(0.55f, 0.9f, ring));
        if (r < 1.3f) col = hex(f.c1);
      }
      t.put(x, y, lit(col, j));
    }
}

void paint_bark(Canvas& t, const FaceLook& f, Ctx& c) {
  // Eight cells across but only two down stretch the noise vertically, so its blobs read as
  // upright streaks.
  eng::TileNoise n(c.seed(), 8, 2, 2, S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float v = n.at(x, y);
      Rgbaf col = mix(hex(f.c1), hex(f.c0), smoothstep(0.25f, 0.75f, v));
      // The extremes replace the blend: below 0.33 a flat c2 furrow, above 0.78 a ridge brighter
      // than c0.
      if (v < 0.33f) col = hex(f.c2);
      else if (v > 0.78f) col = lit(hex(f.c0), 1.12f);
      t.put(x, y, lit(col, 0.94f + 0.12f * c.unit()));
    }
}

void paint_birch_bark(Canvas& t, const FaceLook& f, Ctx& c) {
  grain(t, c, hex(f.c2), hex(f.c0), 4, 0.03f);
  // Pulls each pixel halfway back to c0, halving the contrast of the grain so that the dark marks
  // stand out.
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) t.put(x, y, mix(hex(f.c0), t.at(x, y), 0.5f));
  for (int i = 0; i < f.k; ++i) {
    // k is the number of marks. Each is 3 to 7 pixels wide and, three times in ten, two rows high,
    // with one shaded pixel before its left end.
    int x = c.range(0, S - 1), y = c.range(0, S - 1), w = c.range(3, 7);
    int h = c.unit() < 0.3f ? 2 : 1;
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx) t.put(x + xx, y + yy, lit(hex(f.c1), 0.9f + 0.3f * c.unit()));
    t.put(x - 1, y, lit(hex(f.c2), 0.8f));
  }
}

void paint_planks(Canvas& t, const FaceLook& f, Ctx& c) {
  // max keeps a k of 0 from dividing by zero. k should divide the tile size: four boards are 8
  // rows each, while three would be 10 each and leave the last two of 32 rows in the canvas's
  // starting black.
  const int boards = std::max(1, f.k), bh = S / boards;
  eng::TileNoise n(c.seed(), 2, 16, 2, S, S);
  for (int i = 0; i < boards; ++i) {
    float tint = 0.9f + 0.16f * c.unit();
    // -100 is a column no pixel has, so by default a board has one seam at a random place. With k2
    // at 1 there are two, 16 apart: at 0 and 16 on even boards, 8 and 24 on odd ones. The random
    // column is drawn in both cases, so later draws do not depend on k2.
    int seams[2] = {c.range(0, S - 1), -100};
    if (f.k2 == 1) seams[0] = (i % 2) * 8, seams[1] = seams[0] + 16;
    for (int yy = 0; yy < bh; ++yy)
      for (int x = 0; x < S; ++x) {
        int y = i * bh + yy;
        Rgbaf col = lit(mix(hex(f.c1), hex(f.c0), n.at(x, y)), tint * (0.96f + 0.08f * c.unit()));
        if (yy == 0) col = lit(col, 1.07f);
        // The joint is tested after the light top row and wins over it, so a seam runs unbroken
        // through the full height of its board.
        if (yy == bh - 1 || x == seams[0] || x == seams[1]) col = hex(f.c2);
        else if (x == seams[0] + 1 || x == seams[1] + 1) col = lit(col, 1.08f);
        t.put(x, y, col);
      }
    // Two nails beside the seam, at rows 2 and bh - 3. From a height of 6 on these are different
    // rows (2 and 3, or 2 and 5 for a board of 8).
    if (f.k2 != 1 && bh >= 6) {
      t.put(seams[0] + 2, i * bh + 2, lit(hex(f.c2), 0.85f));
      t.put(seams[0] - 2, i * bh + bh - 3, lit(hex(f.c2), 0.85f));
    }
  }
}

void paint_sticks(Canvas& t, const FaceLook& f, Ctx& c) {
  // Brightness across one four-pixel stick, from the dark gap on its left over the rounded middle
  // to the shaded right.
  static constexpr float kProfile[4] = {0.6f, 0.98f, 1.1f, 0.86f};
  eng::TileNoise n(c.seed(), 8, 2, 2, S, S);
  float tint[S / 4];
  for (float& v : tint) v = 0.86f + 0.22f * c.unit();
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // x % 4 is the place across the stick and x / 4 the stick itself, so the tint holds over its
      // full length.
      Rgbaf col = lit(mix(lit(hex(f.c0), 0.8f), hex(f.c0), n.at(x, y)), kProfile[x % 4] * tint[x / 4]);
      if (x % 4 == 0 && c.unit() < 0.5f) col = hex(f.c2);
      t.put(x, y, col);
    }
  // The bindings go on after the sticks they cross. Each is two rows, with every third pixel
  // darker and shifted by one between the rows like twisted cord, and it dims the stick row below
  // as a shadow.
  for (int band : {5, 21}) {
    for (int x = 0; x < S; ++x) {
      for (int yy = 0; yy < 2; ++yy) {
        Rgbaf r = lit(hex(f.c1), yy == 0 ? 1.05f : 0.85f);
        if ((x + yy) % 3 == 0) r = lit(r, 0.75f);
        t.put(x, band + yy, r);
      }
      t.put(x, band + 2, lit(t.at(x, band + 2), 0.75f));
    }
  }
}

void paint_stick_ends(Canvas& t, const FaceLook& f, Ctx& c) {
  // Cut ends of sticks 4 px across, packed in staggered rows.
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) t.put(x, y, lit(hex(f.c2), 0.9f + 0.2f * c.unit()));
  for (int row = 0; row < S / 4; ++row)
    for (int col = 0; col < S / 4; ++col) {
      float tint = 0.86f + 0.24f * c.unit();
      // Odd rows are shifted by half a stick. The last end in such a row has its centre at 32 and
      // reaches pixel 33, past the tile, which again is left to Canvas::put.
      float cx = col * 4 + (row % 2) * 2 + 2.f, cy = row * 4 + 2.f;
      for (int yy = -2; yy < 2; ++yy)
        for (int xx = -2; xx < 2; ++xx) {
          float d = std::hypot(xx + 0.5f, yy + 0.5f);
          // The offsets are 0.5 and 1.5 pixels, so the four corners at 2.12 are skipped and show
          // the dark ground. The four middle pixels at 0.71 form the c1 core.
          if (d > 1.9f) continue;
          Rgbaf col_px = d < 0.8f ? hex(f.c1) : lit(hex(f.c0), xx + yy < -1 ? 1.1f : 0.85f);
          t.put(int(cx) + xx, int(cy) + yy, lit(col_px, tint));
        }
    }
}

void paint_logs(Canvas& t, const FaceLook& f, Ctx& c) {
  const int logs = std::max(1, f.k), lh = S / logs;
  eng::TileNoise n(c.seed(), 2, 16, 2, S, S);
  for (int y = 0; y < S; ++y) {
    float p = (y % lh + 0.5f) / lh;  // 0 top .. 1 bottom of this log
    // Shades each log as a cylinder. For a log of 8 rows the factor is about 0.65 in the first
    // row, near 1.05 in the middle and about 0.56 in the last, so the underside is darker than the
    // top.
    float prof = 0.55f + 0.55f * std::sin(p * kPi) - 0.1f * p;
    for (int x = 0; x < S; ++x) {
      float v = n.at(x, y);
      Rgbaf col = mix(hex(f.c1), hex(f.c0), v);
      if (v < 0.28f) col = hex(f.c2);
      t.put(x, y, lit(col, prof * (0.95f + 0.1f * c.unit())));
    }
  }
}

void paint_panel(Canvas& t, const FaceLook& f, Ctx& c) {
  eng::TileNoise n(c.seed(), 16, 2, 2, S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      Rgbaf col = lit(mix(lit(hex(f.c0), 0.85f), hex(f.c0), n.at(x, y)), 0.96f + 0.08f * c.unit());
      if (x % 8 == 2) col = hex(f.c2);
      bool frame = x < 3 || x >= S - 3 || y < 3 || y >= S - 3;
      // The brace runs from the lower left corner to the upper right, three pixels wide: on it x +
      // y is S - 2, S - 1 or S.
      bool brace = std::abs(x + y - (S - 1)) <= 1;
      if (frame || brace) {
        // Frame and brace read the noise with x and y exchanged and doubled, so their grain runs
        // across that of the boards.
        col = lit(hex(f.c1), 0.92f + 0.16f * n.at(y * 2.f, x * 2.f));
        // The side of the brace facing the upper left is lightened and the other darkened, in
        // keeping with the frame's light edge at the top and left.
        if (!frame && std::abs(x + y - (S - 1)) == 1) col = lit(col, x + y > S - 1 ? 0.8f : 1.15f);
        if (frame && (x == 0 || y == 0)) col = lit(col, 1.2f);
        if (frame && (x == S - 1 || y == S - 1)) col = lit(col, 0.75f);
      }
      t.put(x, y, col);
    }
}

void paint_books(Canvas& t, const FaceLook& f, Ctx& c) {
  // The draw below is range(0, 7), so a colour added here also needs that upper bound raised.
  static constexpr uint32_t kBookColours[] = {0x9a2a22, 0x2a4a9a, 0x2e7a34, 0x7a4a22, 0x1e6a6a, 0x6a2a7a, 0xb08a2a, 0x3a3a3a};
  eng::TileNoise n(c.seed(), 2, 16, 2, S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) t.put(x, y, hex(f.c2));
  // Each row of books is 13 pixels high and stands directly on wood: rows 2 to 14 on the middle
  // shelf at 15, rows 17 to 29 on the bottom board at 30.
  for (int top : {2, 17}) {
    const int bottom = top + 13;
    for (int x = 1; x < S - 1;) {
      // The last book is cut to the room left, so none reaches the right upright. The width is at
      // least 1 here because the loop ends at S - 1, so x always advances.
      int w = std::min(c.range(2, 4), S - 1 - x);
      // Books are 10 to 13 pixels high and share the bottom row, so only their tops are uneven.
      int hgt = 13 - c.range(0, 3);
      Rgbaf col = lit(hex(kBookColours[c.range(0, 7)]), 0.85f + 0.3f * c.unit());
      for (int bx = x; bx < x + w; ++bx)
        for (int by = bottom - hgt; by < bottom; ++by) {
          Rgbaf p = col;
          if (bx == x) p = lit(col, 0.7f);
          if (by == bottom - hgt + 2 || by == bottom - 3) p = mix(p, hex(0xe8d070), 0.6f);
          t.put(bx, by, p);
        }
      // One time in five a column is left free, and the dark c2 ground shows between two books.
      x += w + (c.unit() < 0.2f ? 1 : 0);
    }
  }
  // The case: top, bottom, middle shelf and the two uprights.
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      bool wood = y < 2 || y >= S - 2 || y == 15 || y == 16 || x == 0 || x == S - 1;
      if (!wood) continue;
      Rgbaf col = mix(hex(f.c1), hex(f.c0), n.at(x, y));
      if (y == 1 || y == 16 || y == S - 1) col = lit(col, 0.8f);
      t.put(x, y, col);
    }
}

// Leaves: clumps of colour with holes (alpha 0) cut where the noise is lowest, exactly k percent of them.
// Returns the hole mask.
eng::Mask leaves(Canvas& t, const FaceLook& f, Ctx& c) {
  // k2 selects the variant: 1 halves the cells down the tile, which stretches the clumps
  // vertically, 2 adds needle strokes, and other values give plain leaves.
  const int style = f.k2;
  eng::TileNoise n(c.seed(), 8, style == 1 ? 4 : 8, 2, S, S);
  std::vector<float> v(S * S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) v[y * S + x] = 0.65f * n.at(x, y) + 0.35f * c.unit();
  // nth_element reorders what it works on, so it gets a copy; v keeps the value of each pixel at
  // its place.
  std::vector<float> sorted = v;
  // The number of hole pixels. With k = 30 it is 30 * 1024 / 100 = 307, so the 307 lowest values
  // fall below the threshold, fewer only if values tie. The limit of 90 keeps cut inside the
  // array, and k = 0 takes the minimum as threshold and cuts nothing.
  const size_t cut = static_cast<size_t>(std::clamp(f.k, 0, 90)) * sorted.size() / 100;
  std::nth_element(sorted.begin(), sorted.begin() + cut, sorted.end());
  const float thr = sorted[cut];
  eng::Mask hole(S, S, eng::Edge::Wrap);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float val = v[y * S + x];
      if (val < thr) {
        hole.put(x, y);
        // Holes keep c2 under the zero alpha, so a sampler that blends neighbouring pixels picks
        // up leaf colour and not black.
        t.put(x, y, with_alpha(hex(f.c2), 0.f));
        continue;
      }
      // Stretches what lies above the threshold to 0 to 1, so leaves darken toward a hole whatever
      // k is. The max avoids a division by zero when the threshold is near 1.
      float tt = (val - thr) / std::max(0.001f, 1 - thr);
      Rgbaf col = mix(hex(f.c2), hex(f.c0), smoothstep(0.f, 0.5f, tt));
      if (c.unit() < 0.14f) col = hex(f.c1);
      t.put(x, y, lit(col, 0.94f + 0.12f * c.unit()));
    }
  if (style == 2) {  // needles: short light strokes
    for (int i = 0; i < 46; ++i) {
      int x = c.range(0, S - 1), y = c.range(0, S - 1), dx = c.range(0, 1) * 2 - 1;
      Rgbaf col = c.unit() < 0.5f ? hex(f.c1) : lit(hex(f.c0), 1.15f);
      // Strokes skip the holes; painting there would close them and lower the share k asks for.
      for (int s = 0; s < 3; ++s)
        if (!hole.at(x + dx * s, y + s)) t.put(x + dx * s, y + s, col);
    }
  }
  // Shade the leaves just below a hole: depth between the clumps.
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x)
      if (!hole.at(x, y) && hole.at(x, y - 1)) t.put(x, y, lit(t.at(x, y), 0.72f));
  return hole;
}

void paint_leaves(Canvas& t, const FaceLook& f, Ctx& c) { leaves(t, f, c); }

void paint_fruit_leaves(Canvas& t, const FaceLook& f, Ctx& c) {
  leaves(t, f, c);
  // The fruits are painted without looking at the holes, so one may sit in a gap and fill it. Each
  // is 2 x 2 pixels, lit at the upper left and shaded at the lower right.
  for (int i = 0; i < 5; ++i) {
    int x = c.range(0, S - 1), y = c.range(0, S - 1);
    t.put(x, y, lit(hex(f.c3), 1.35f));
    t.put(x + 1, y, hex(f.c3));
    t.put(x, y + 1, hex(f.c3));
    t.put(x + 1, y + 1, lit(hex(f.c3), 0.65f));
    t.put(x + 1, y - 1, hex(0x3a5a18));  // stalk
  }
}

void paint_snow_leaves(Canvas& t, const FaceLook& f, Ctx& c) {
  // The mask is kept to hold snow off the gaps, which would otherwise turn opaque. The bottom face
  // takes no snow and stays as leaves() made it.
  const eng::Mask hole = leaves(t, f, c);
  Rgbaf snow = hex(f.c3);
  if (c.face == kTileTop) {
    eng::TileNoise n(c.seed(), 4, 4, 2, S, S);
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x)
        if (n.at(x, y) > 0.4f && !hole.at(x, y)) t.put(x, y, lit(snow, 0.92f + 0.08f * c.unit()));
  } else if (c.face == kTileSide) {
    for (int x = 0; x < S; ++x) {
      // Snow hangs 2 to 5 pixels down each column. Row 0 is filled even over a hole so that the
      // upper edge is an unbroken line; the rows below leave holes open, and the pixel under the
      // snow is half tinted as its soft end.
      int d = c.range(2, 5);
      for (int y = 0; y < d; ++y)
        if (y == 0 || !hole.at(x, y)) t.put(x, y, lit(snow, 0.9f + 0.1f * c.unit()));
      if (!hole.at(x, d)) t.put(x, d, mix(t.at(x, d), hex(0xc8d8e4), 0.5f));
    }
  }
}

void paint_glass(Canvas& t, const FaceLook& f, Ctx& c) {
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) t.put(x, y, with_alpha(hex(f.c0), 40 / 255.f));
  // At the two corners where light and dark edges meet, the light colour is written last (at i = S
  // - 1) and stays; the lower right corner stays dark.
  for (int i = 0; i < S; ++i) {
    t.put(i, 0, hex(f.c1));
    t.put(0, i, hex(f.c1));
    t.put(i, S - 1, hex(f.c2));
    t.put(S - 1, i, hex(f.c2));
  }
  // Glare streaks, placed differently on each face.
  for (int i = 0; i < 3; ++i) {
    // The ranges keep a streak inside the border: x reaches at most 20 + 5 = 25, and y goes up no
    // further than 6 - 5 = 1.
    int x = c.range(3, 20), y = c.range(6, 26), len = c.range(3, 6);
    for (int s = 0; s < len; ++s) t.put(x + s, y - s, with_alpha(hex(0xffffff), 0.9f));
  }
}

void paint_web(Canvas& t, const FaceLook& f, Ctx& c) {
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) t.put(x, y, with_alpha(hex(f.c0), 0.f));
  const Rgbaf thread = with_alpha(hex(f.c0), 0.94f);
  const float cx = 15, cy = 16;
  // The knots where each of the eight spokes meets the three rings. They are stored because a ring
  // segment needs the knots of two neighbouring spokes, known only once all are placed.
  std::array<std::pair<int, int>, 3> rings[8];
  for (int s = 0; s < 8; ++s) {
    // Spokes are 45 degrees apart, each turned by up to 0.1 radian either way. At length 22 they
    // would leave the tile, so their ends are clamped to its edge.
    float a = s * kPi / 4 + 0.2f * (c.unit() - 0.5f);
    float ex = cx + std::cos(a) * 22, ey = cy + std::sin(a) * 22;
    t.line(int(cx), int(cy), std::clamp(int(ex), 0, S - 1), std::clamp(int(ey), 0, S - 1), thread);
    for (int r = 0; r < 3; ++r) {
      float rr = 4.5f + r * 4.5f;
      rings[s][r] = {int(std::lround(cx + std::cos(a) * rr)), int(std::lround(cy + std::sin(a) * rr))};
    }
  }
  for (int s = 0; s < 8; ++s)
    for (int r = 0; r < 3; ++r) {
      auto [x0, y0] = rings[s][r];
      // The remainder joins the last spoke to the first and closes the ring. The rings lie at
      // radii 4.5, 9 and 13.5.
      auto [x1, y1] = rings[(s + 1) % 8][r];
      t.line(x0, y0, x1, y1, thread);
    }
}

void paint_hay(Canvas& t, const FaceLook& f, Ctx& c) {
  if (c.face == kTileSide) {
    eng::TileNoise n(c.seed(), 16, 2, 2, S, S);
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) {
        float v = n.at(x, y);
        Rgbaf col = mix(hex(f.c1), hex(f.c0), smoothstep(0.2f, 0.7f, v));
        if (v > 0.72f) col = hex(f.c3);
        t.put(x, y, lit(col, 0.94f + 0.12f * c.unit()));
      }
    // The bindings of the bale, three rows each from light to dark, laid over the finished straw.
    for (int band : {6, 23})
      for (int x = 0; x < S; ++x) {
        t.put(x, band, lit(hex(f.c2), 1.15f));
        t.put(x, band + 1, hex(f.c2));
        t.put(x, band + 2, lit(hex(f.c2), 0.8f));
      }
    return;
  }
  grain(t, c, hex(f.c1), mix(hex(f.c1), hex(f.c0), 0.6f), 4, 0.05f);
  for (int i = 0; i < 70; ++i) {
    int x = c.range(0, S - 1), y = c.range(0, S - 1);
    int dx = c.range(-1, 1), dy = c.range(-1, 1);
    // Without this a stroke with no direction would put its four pixels on one spot.
    if (dx == 0 && dy == 0) dx = 1;
    Rgbaf col = c.unit() < 0.5f ? hex(f.c3) : hex(f.c0);
    for (int s = 0; s < 4; ++s) t.put(x + dx * s, y + dy * s, col);
  }
}

void paint_ice(Canvas& t, const FaceLook& f, Ctx& c) {
  grain(t, c, hex(f.c0), hex(f.c1), 4, 0.025f);
  for (int i = 0; i < 3; ++i) {
    int x = c.range(0, S - 1), y = c.range(0, S - 1), len = c.range(8, 18);
    // Unlike put, over blends, so the ice shows through the streak; the fainter second column
    // softens its right edge.
    for (int s = 0; s < len; ++s) {
      t.over(x + s, y - s, hex(f.c2), 0.8f);
      t.over(x + s + 1, y - s, hex(f.c2), 0.35f);
    }
  }
  for (int i = 0; i < 2; ++i) crack(t, c, hex(f.c3), c.range(5, 9));
}

void paint_bricks(Canvas& t, const FaceLook& f, Ctx& c) {
  // A brick is twice as wide as its course is high, mortar included, and no wider than the tile. k
  // = 8 gives 4 courses of two 16-pixel bricks. tint has one entry per whole brick, so k has to
  // divide the tile size.
  const int ch = std::max(2, f.k), bw = std::min(2 * ch, S);
  const int courses = S / ch, per_row = S / bw;
  std::vector<float> tint(static_cast<size_t>(courses) * per_row);
  for (float& v : tint) v = 0.86f + 0.22f * c.unit();
  eng::TileNoise n(c.seed(), 8, 8, 2, S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      int course = y / ch, yy = y % ch;
      int off = (course % 2) * (bw / 2);
      // Odd courses are shifted by half a brick, and the remainder by per_row gives the two halves
      // cut by the tile edge one tint. With k = 8 in course 1, x = 0 gives 8 / 16 = 0, and x = 31
      // gives 39 / 16 = 2, which wraps to 0 as well.
      int xx = (x + off) % bw, id = course * per_row + ((x + off) / bw) % per_row;
      Rgbaf col;
      // Each brick's mortar is its own last row and last column, so joints are one pixel wide and
      // also meet across the tile edge.
      if (yy == ch - 1 || xx == bw - 1) {
        col = lit(hex(f.c1), 0.92f + 0.16f * c.unit());
      } else {
        col = lit(mix(lit(hex(f.c0), 0.88f), hex(f.c0), n.at(x, y)), tint[id] * (0.96f + 0.08f * c.unit()));
        if (yy == 0 || xx == 0) col = lit(col, 1.08f);
        else if (yy == ch - 2 || xx == bw - 2) col = lit(col, 0.9f);
      }
      t.put(x, y, col);
    }
  for (int i = 0; i < f.k2; ++i) crack(t, c, lit(hex(f.c1), 0.62f), c.range(8, 14));
}

void paint_cobble(Canvas& t, const FaceLook& f, Ctx& c) {
  struct Pt {
    float x, y, tint;
  };
  // Ten random centres; each pixel belongs to the stone whose centre is nearest, and the joints
  // run where two centres are about equally far.
  std::vector<Pt> pts(10);
  for (Pt& p : pts) p = Pt{c.unit() * S, c.unit() * S, 0.8f + 0.3f * c.unit()};
  eng::TileNoise n(c.seed(), 8, 8, 2, S, S);
  eng::TileNoise moss(c.seed(), 4, 4, 2, S, S);
  // k is the moss in percent: 30 gives a threshold of 0.7. It says how much of the noise range is
  // mossy, not the exact share of pixels.
  const float moss_thr = 1.f - f.k / 100.f;
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float d1 = 1e9f, d2 = 1e9f, ox = 0, oy = 0;
      size_t best = 0;
      for (size_t i = 0; i < pts.size(); ++i) {
        // Distances go the short way around the tile, so a stone cut by one edge continues at the
        // opposite one.
        float dx = ring_diff(pts[i].x, x + 0.5f, S), dy = ring_diff(pts[i].y, y + 0.5f, S);
        float d = std::sqrt(dx * dx + dy * dy);
        // When a nearer centre turns up, the former nearest becomes the second, so d1 must be
        // handed to d2 before it is overwritten.
        if (d < d1) d2 = d1, d1 = d, best = i, ox = dx, oy = dy;
        else if (d < d2) d2 = d;
      }
      Rgbaf col;
      // Zero halfway between two centres and growing into the stone: below 1.2 is joint, up to 2.2
      // the darkened rim.
      float edge = d2 - d1;
      if (edge < 1.2f) {
        col = lit(hex(f.c1), 0.9f + 0.2f * c.unit());
      } else {
        // ox and oy point from the pixel to its centre, so both are positive above and to the left
        // of it, and the shading adds up to 14 percent there. On the opposite side it takes as
        // much away.
        float light = std::clamp((ox + oy) / 10.f, -1.f, 1.f) * 0.14f;  // lit from the top left
        col = lit(mix(lit(hex(f.c0), 0.9f), hex(f.c0), n.at(x, y)), pts[best].tint * (1 + light) * (0.96f + 0.08f * c.unit()));
        if (edge < 2.2f) col = lit(col, 0.88f);
      }
      // The extra 0.08 near the joints lets moss start there before it spreads over the stones.
      float m = moss.at(x, y) + (edge < 2.f ? 0.08f : 0.f);
      if (f.k > 0 && m > moss_thr) col = mix(hex(f.c2), hex(f.c3), c.unit() * smoothstep(moss_thr, moss_thr + 0.2f, m));
      t.put(x, y, col);
    }
}

void paint_slab(Canvas& t, const FaceLook& f, Ctx& c) {
  grain(t, c, lit(hex(f.c0), 0.95f), hex(f.c0), 3, 0.02f);
  for (int i = 0; i < S; ++i) {
    t.over(i, 1, hex(f.c1), 0.5f);
    t.over(1, i, hex(f.c1), 0.5f);
    t.over(i, S - 2, hex(f.c2), 0.5f);
    t.over(S - 2, i, hex(f.c2), 0.5f);
  }
  // The full-strength rim goes on after the half-strength inner lines, because those run the whole
  // width and would tint its pixels.
  for (int i = 0; i < S; ++i) {
    t.put(i, 0, hex(f.c1));
    t.put(0, i, hex(f.c1));
    t.put(i, S - 1, hex(f.c2));
    t.put(S - 1, i, hex(f.c2));
  }
}

void paint_lamp(Canvas& t, const FaceLook& f, Ctx& c) {
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // Distance from the centre in units of 13 pixels. The glass goes from c0 in the middle to
      // c2, and the frame and the cross of bars are then drawn over it.
      float d = std::hypot(x + 0.5f - S / 2.f, y + 0.5f - S / 2.f) / 13.f;
      Rgbaf col = mix(hex(f.c0), hex(f.c2), smoothstep(0.15f, 1.15f, d));
      bool frame = x < 3 || x >= S - 3 || y < 3 || y >= S - 3;
      bool bar = x == 15 || x == 16 || y == 15 || y == 16;
      if (frame || bar) {
        col = lit(hex(f.c1), 0.9f + 0.2f * c.unit());
        if (frame && (x == 0 || y == 0)) col = lit(col, 1.3f);
        if (frame && (x == S - 1 || y == S - 1)) col = lit(col, 0.7f);
      }
      t.put(x, y, col);
    }
  for (int cx : {1, S - 2})
    for (int cy : {1, S - 2}) t.put(cx, cy, hex(0xb0a080));
}

void paint_hearth(Canvas& t, const FaceLook& f, Ctx& c) {
  // The bricks get a look of their own with only c0 and c1 taken over, since c2 and c3 are the
  // opening and the fire here. F takes the pattern, four colours, k and k2: bricks 8 high, no
  // cracks.
  paint_bricks(t, F(Pat::Bricks, f.c0, f.c1, 0, 0, 8, 0), c);
  if (c.face != kTileSide) return;
  eng::TileNoise n(c.seed(), 8, 8, 2, S, S);
  const float ax = 15.5f, ay = 20.f, ar = 8.5f;
  for (int y = 10; y < S; ++y)
    for (int x = 5; x < 27; ++x) {
      float d = std::hypot(x + 0.5f - ax, y + 0.5f - ay);
      // The opening is a rectangle from column 7 to 24 below ay and the upper half of a circle
      // above it. With radius 8.5 around row 20 the arch peaks at about row 12.
      bool inside = x >= 7 && x <= 24 && y >= 12 && (y >= ay || d <= ar);
      if (!inside) {
        if (y < ay + 1 && d > ar && d < ar + 2.2f) t.put(x, y, lit(hex(f.c0), 1.15f));  // the arch stones
        continue;
      }
      Rgbaf col = mix(hex(f.c2), lit(hex(f.c2), 1.6f), (y - 12) / 20.f);
      if (y >= S - 3) col = lit(hex(0x5a3a1e), (y == S - 3 ? 1.15f : 0.9f));  // logs
      // The noise is read at row 0 whatever y is, so a column has one flame height; the per-pixel
      // draw only frays the tip.
      float flame = 7 + 6 * n.at(x * 2.f, 0) + 2 * c.unit();
      // Height above the logs, which fill the last three rows: the row just above them is at 0.5.
      // The colour runs from c3 there to orange at the tip.
      float up = (S - 3) - (y + 0.5f);
      if (y < S - 3 && up < flame) col = mix(hex(f.c3), hex(0xe8501a), std::clamp(up / flame, 0.f, 1.f));
      t.put(x, y, col);
    }
}

void paint_chest(Canvas& t, const FaceLook& f, Ctx& c) {
  // The chest's own colours are rearranged for the boards: its frame colour c1 serves as their
  // seam colour, with k = 4 boards and the regular two-seam layout.
  paint_planks(t, F(Pat::Planks, f.c0, 0x8a6030, f.c1, 0, 4, 1), c);
  const Rgbaf frame = hex(f.c1), metal = hex(f.c2);
  for (int i = 0; i < S; ++i)
    for (int w = 0; w < 2; ++w) {
      t.put(i, w, frame);
      t.put(w, i, frame);
      t.put(i, S - 1 - w, lit(frame, 0.85f));
      t.put(S - 1 - w, i, lit(frame, 0.85f));
    }
  // The 3 x 3 metal corners cover the ends of the frame, so they come after it.
  for (int cx : {0, S - 3})
    for (int cy : {0, S - 3}) t.rect(cx, cy, 3, 3, metal);
  if (c.face == kTileSide) {
    // The gap under the lid is drawn across the whole front first; the lock plate then covers its
    // middle, and the keyhole goes on the plate.
    for (int x = 2; x < S - 2; ++x) t.put(x, 11, frame), t.put(x, 12, lit(frame, 0.8f));
    t.rect(14, 9, 4, 7, metal);
    for (int y = 9; y < 16; ++y) t.put(17, y, lit(metal, 0.7f));
    t.rect(15, 12, 2, 2, hex(0x202020));
  } else if (c.face == kTileTop) {
    for (int x = 2; x < S - 2; ++x) t.put(x, 15, lit(metal, 0.9f)), t.put(x, 16, lit(metal, 0.7f));
  }
}

// Faces that are not solid begin with this: the tile starts out black, and whatever they leave
// unpainted has to be transparent. The colour is kept under the zero alpha.
void clear(Canvas& t, Rgbaf colour) { t.rect(0, 0, t.w(), t.h(), with_alpha(colour, 0.f)); }

// Wood between a light and a dark colour, its grain running along x (horizontal) or y.
Rgbaf wood_at(const eng::TileNoise& n, uint32_t light, uint32_t dark, int x, int y, bool along_y) {
  // The noise is read eight times faster across the grain than along it, which draws it out into
  // fibres.
  float v = along_y ? n.at(x * 4.f, y * 0.5f) : n.at(x * 0.5f, y * 4.f);
  return mix(hex(dark), hex(light), 0.35f + 0.65f * v);
}
Rgbaf wood_at(const eng::TileNoise& n, const FaceLook& f, int x, int y, bool along_y) { return wood_at(n, f.c0, f.c1, x, y, along_y); }

void paint_fence(Canvas& t, const FaceLook& f, Ctx& c) {
  clear(t, hex(f.c1));
  eng::TileNoise n(c.seed(), 4, 4, 2, S, S);
  if (c.face == kTileSide) {
    for (int rail : {6, 19})
      for (int y = rail; y < rail + 4; ++y)
        for (int x = 0; x < S; ++x)
          t.put(x, y, lit(wood_at(n, f, x, y, false), y == rail ? 1.15f : y == rail + 3 ? 0.75f : 1.f));
    // The post comes after the rails and so stands in front of them.
    for (int y = 0; y < S; ++y)
      for (int x = 13; x < 19; ++x)
        t.put(x, y, lit(wood_at(n, f, x, y, true), x == 13 ? 1.15f : x == 18 ? 0.72f : 1.f));
    return;
  }
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // From above and below the rails form a cross through the post, four pixels wide against its
      // six.
      bool rail_x = y >= 14 && y < 18, rail_y = x >= 14 && x < 18;
      bool post = x >= 13 && x < 19 && y >= 13 && y < 19;
      if (post) t.put(x, y, lit(wood_at(n, f, x, y, false), (x == 13 || y == 13) ? 1.15f : 0.95f));
      else if (rail_x || rail_y) t.put(x, y, lit(wood_at(n, f, x, y, rail_y), 0.9f));
    }
}

void paint_trap(Canvas& t, const FaceLook& f, Ctx& c) {
  // Spike centres seen from above: one in the middle and four around it.
  static constexpr int kSpikes[5][2] = {{16, 16}, {8, 8}, {24, 8}, {8, 24}, {24, 24}};
  eng::TileNoise n(c.seed(), 4, 4, 2, S, S);
  if (c.face == kTileSide) {
    clear(t, hex(f.c2));
    for (int y = 24; y < S; ++y)
      for (int x = 0; x < S; ++x) t.put(x, y, lit(wood_at(n, f, x, y, false), y == 24 ? 1.2f : 1.f));
    static constexpr int kSide[3][2] = {{8, 10}, {16, 4}, {24, 10}};  // centre x, tip height
    for (auto [sx, tip] : kSide)
      for (int y = tip; y < 24; ++y) {
        // Half the spike's width, growing to 3.5 at the base. For the middle spike (tip 4) row 4
        // has 0.175 and covers columns 15 and 16; row 23 has 3.5 and covers 12 to 19.
        float half = 3.5f * (y - tip + 1) / (24 - tip);
        for (int x = int(std::floor(sx - half)); x < int(std::ceil(sx + half)); ++x)
          t.put(x, y, lit(x < sx ? hex(f.c1) : hex(f.c2), 0.95f + 0.1f * c.unit()));
        if (y == tip) t.put(sx, y, hex(f.c3));
      }
    return;
  }
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) t.put(x, y, lit(wood_at(n, f, x, y, false), (y % 8 == 7) ? 0.7f : 1.f));
  // The bottom face ends here as bare boards.
  if (c.face != kTileTop) return;
  for (auto [sx, sy] : kSpikes)
    for (int y = sy - 5; y <= sy + 4; ++y)
      for (int x = sx - 5; x <= sx + 4; ++x) {
        float dx = x + 0.5f - sx, dy = y + 0.5f - sy;
        // Keeps a diamond around the centre. With the half-pixel offset dx and dy run from -4.5 to
        // 4.5, so the spike is symmetrical.
        if (std::fabs(dx) + std::fabs(dy) > 5.f) continue;
        // A pyramid seen from above: each facet lit differently.
        Rgbaf col = std::fabs(dx) > std::fabs(dy) ? (dx < 0 ? lit(hex(f.c1), 1.1f) : hex(f.c2))
                                               : (dy < 0 ? hex(f.c1) : lit(hex(f.c2), 0.8f));
        if (std::fabs(dx) + std::fabs(dy) < 1.2f) col = hex(f.c3);
        t.put(x, y, col);
      }
}

void paint_table(Canvas& t, const FaceLook& f, Ctx& c) {
  eng::TileNoise n(c.seed(), 4, 4, 2, S, S);
  if (c.face == kTileSide) {
    clear(t, hex(f.c2));
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < S; ++x) t.put(x, y, lit(wood_at(n, f, x, y, false), y == 0 ? 1.2f : y == 5 ? 0.75f : 1.f));
    // An opaque row of shadow directly below the table top; the space between the legs under it
    // stays transparent.
    for (int x = 0; x < S; ++x) t.put(x, 6, hex(f.c2));
    for (int lx : {2, 26})
      for (int y = 7; y < S; ++y)
        for (int x = lx; x < lx + 4; ++x) t.put(x, y, lit(hex(f.c1), x == lx ? 1.15f : x == lx + 3 ? 0.75f : 1.f));
    return;
  }
  paint_planks(t, F(Pat::Planks, f.c0, 0x9a6c3a, f.c2, 0, 4, 0), c);
  // The underside is the same board pattern, dimmed to 0.7 after painting.
  if (c.face == kTileBottom)
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) t.put(x, y, lit(t.at(x, y), 0.7f));
}

void paint_chair(Canvas& t, const FaceLook& f, Ctx& c) {
  eng::TileNoise n(c.seed(), 4, 4, 2, S, S);
  if (c.face == kTileSide) {
    clear(t, hex(f.c2));
    auto wood = [&](int x, int y, float k) { t.put(x, y, lit(wood_at(n, f, x, y, false), k)); };
    for (int px : {3, 26})
      for (int y = 0; y < S; ++y)
        for (int x = px; x < px + 3; ++x) t.put(x, y, lit(hex(f.c1), x == px ? 1.2f : x == px + 2 ? 0.75f : 1.f));
    for (int slat : {3, 9})
      for (int y = slat; y < slat + 3; ++y)
        for (int x = 6; x < 26; ++x) wood(x, y, y == slat ? 1.15f : y == slat + 2 ? 0.8f : 1.f);
    // The seat spans the full width and goes on last, so it covers the posts in rows 16 to 19; the
    // slats only fill the space between them.
    for (int y = 16; y < 20; ++y)
      for (int x = 0; x < S; ++x) wood(x, y, y == 16 ? 1.2f : y == 19 ? 0.7f : 1.f);
    return;
  }
  paint_planks(t, F(Pat::Planks, f.c0, 0x8a5e30, f.c2, 0, 4, 0), c);
}

void paint_bed(Canvas& t, const FaceLook& f, Ctx& c) {
  eng::TileNoise n(c.seed(), 4, 4, 2, S, S);
  const Rgbaf blanket = hex(f.c0), dark = hex(f.c3), pillow = hex(f.c1), frame = hex(f.c2);
  if (c.face == kTileTop) {
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) {
        Rgbaf col = lit(mix(dark, blanket, 0.6f + 0.4f * n.at(x, y)), 0.97f + 0.06f * c.unit());
        // Two sets of diagonals, 8 pixels apart, cross into a diamond pattern.
        if ((x + y) % 8 == 0 || (x - y + S) % 8 == 0) col = lit(col, 0.85f);  // quilting
        if (y == 11) col = lit(blanket, 1.2f);                                   // the folded edge
        t.put(x, y, col);
      }
    // The pillow lies over the quilt in rows 2 to 9, leaving row 10 free above the fold. Skipping
    // its four corner pixels rounds it.
    for (int y = 2; y < 10; ++y)
      for (int x = 4; x < 28; ++x) {
        bool corner = (y == 2 || y == 9) && (x == 4 || x == 27);
        if (!corner) t.put(x, y, lit(pillow, y == 2 ? 1.f : y == 9 ? 0.8f : 0.94f + 0.06f * c.unit()));
      }
    for (int i = 0; i < S; ++i) t.put(i, 0, frame), t.put(i, S - 1, lit(frame, 0.8f)), t.put(0, i, frame), t.put(S - 1, i, frame);
    return;
  }
  if (c.face == kTileSide) {
    // From the top: four empty rows, the blanket to row 17, two rows in the pillow's colour, the
    // wooden frame to row 25, then legs with open space between them.
    clear(t, frame);
    for (int y = 4; y < 18; ++y)
      for (int x = 0; x < S; ++x)
        t.put(x, y, lit(mix(dark, blanket, 0.6f + 0.4f * n.at(x, y)), y == 4 ? 1.2f : y == 17 ? 0.75f : 1.f));
    for (int x = 0; x < S; ++x) t.put(x, 18, pillow), t.put(x, 19, lit(pillow, 0.8f));
    for (int y = 20; y < 26; ++y)
      for (int x = 0; x < S; ++x) t.put(x, y, lit(wood_at(n, f.c2, 0x5a3e20, x, y, false), y == 25 ? 0.7f : 1.f));
    for (int lx : {0, S - 4})
      for (int y = 26; y < S; ++y)
        for (int x = lx; x < lx + 4; ++x) t.put(x, y, lit(frame, 0.8f));
    return;
  }
  paint_planks(t, F(Pat::Planks, f.c2, 0x6a4a28, 0x3e2a16, 0, 4, 0), c);
}

void paint_door(Canvas& t, const FaceLook& f, Ctx& c) {
  if (c.face != kTileSide) {
    paint_planks(t, F(Pat::Planks, f.c0, 0x8a6234, f.c1, 0, 4, 0), c);
    return;
  }
  eng::TileNoise n(c.seed(), 4, 4, 2, S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      Rgbaf col = lit(wood_at(n, f.c0, 0x8a6234, x, y, true), 0.97f + 0.06f * c.unit());
      if (x % 8 == 0) col = lit(col, 0.85f);
      bool frame = x < 2 || x >= S - 2 || y < 2 || y >= S - 2;
      if (frame) col = lit(hex(f.c1), x == 0 || y == 0 ? 1.2f : 1.f);
      t.put(x, y, col);
    }
  for (auto [y0, y1] : {std::pair{5, 14}, std::pair{18, 28}})
    for (int y = y0; y <= y1; ++y)
      for (int x = 6; x <= 25; ++x) {
        // The factor scales the wood already there, so grain and board joints stay visible in the
        // sunken panels.
        float k = 0.85f;
        if (y == y0 || x == 6) k = 0.6f;          // shadowed inner edge
        else if (y == y1 || x == 25) k = 1.2f;    // lit inner edge
        t.put(x, y, lit(t.at(x, y), k));
      }
  t.put(25, 16, lit(hex(f.c2), 1.2f));
  t.put(26, 16, hex(f.c2));
  t.put(25, 17, hex(f.c2));
  t.put(26, 17, lit(hex(f.c2), 0.6f));
}

void paint_craft(Canvas& t, const FaceLook& f, Ctx& c) {
  // A copy of the Planks look, so that changing c0 does not touch that kind; seams and board count
  // follow it.
  FaceLook planks = block_kind(block::Planks).look.top;  // the Planks block's boards, in this look's wood
  planks.c0 = f.c0;
  paint_planks(t, planks, c);
  const Rgbaf dark = hex(f.c1), metal = hex(f.c2), handle = hex(f.c3);
  if (c.face == kTileTop) {
    for (int i = 0; i < S; ++i)
      for (int w = 0; w < 2; ++w) t.put(i, w, dark), t.put(w, i, dark), t.put(i, S - 1 - w, dark), t.put(S - 1 - w, i, dark);
    for (int g = 0; g < 4; ++g) {
      // Lines at 6, 13, 20 and 27 in both directions enclose the 3 x 3 crafting grid.
      int p = 6 + g * 7;
      for (int i = 6; i <= 27; ++i) t.put(p, i, dark), t.put(i, p, dark);
    }
    return;
  }
  if (c.face != kTileSide) return;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < S; ++x) t.put(x, y, lit(dark, y == 0 ? 1.3f : 1.f));
  // A saw on the left, a hammer on the right.
  for (int y = 8; y < 26; ++y) {
    // The blade widens by a pixel every four rows, from 3 at row 8 to 7 at row 25. Every second
    // row has one more pixel as a tooth.
    int w = 3 + (y - 8) / 4;
    for (int x = 5; x < 5 + w; ++x) t.put(x, y, lit(metal, x == 5 ? 1.2f : 0.95f));
    if (y % 2 == 0) t.put(5 + w, y, lit(metal, 0.7f));
  }
  t.rect(5, 5, 4, 3, handle);
  t.rect(22, 8, 3, 18, handle);
  // The hammer head is painted after the handle and covers its upper end.
  t.rect(18, 6, 11, 4, metal);
  for (int x = 18; x < 29; ++x) t.put(x, 9, lit(metal, 0.7f));
}

void paint_furnace(Canvas& t, const FaceLook& f, Ctx& c) {
  // A moss value k of 0 keeps the two zero colours from being used.
  paint_cobble(t, F(Pat::Cobble, f.c0, 0x484848, 0, 0, 0), c);
  const Rgbaf mouth = hex(f.c1);
  if (c.face == kTileTop) {
    for (int bar = 0; bar < 4; ++bar)
      for (int x = 8; x < 24; ++x) t.put(x, 9 + bar * 4, mouth), t.put(x, 10 + bar * 4, lit(mouth, 2.f));
    return;
  }
  if (c.face != kTileSide) return;
  eng::TileNoise n(c.seed(), 8, 8, 2, S, S);
  for (int y = 13; y < 28; ++y)
    for (int x = 7; x < 25; ++x) {
      bool rim = y == 13 || y == 27 || x == 7 || x == 24;
      // Light and shadow are the reverse of a raised frame, dark at the top and left, so the mouth
      // looks sunk in.
      Rgbaf col = rim ? lit(hex(f.c0), y == 27 || x == 24 ? 1.25f : 0.6f) : mouth;
      // The glow grows downward: its weight is the noise times 1/7 in row 21 and times 6/7 in row
      // 26.
      if (!rim && y >= 21) col = mix(hex(f.c2), hex(f.c3), n.at(x * 2.f, y * 2.f) * (y - 20) / 7.f);
      if (!rim && y < 21 && (x % 4 == 1)) col = lit(hex(f.c0), 0.5f);  // the grate
      t.put(x, y, col);
    }
}

void paint_wool(Canvas& t, const FaceLook& f, Ctx& c) {
  eng::TileNoise n(c.seed(), 8, 8, 2, S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // Diagonal ribs two pixels wide, worth 1 or -1. The sign flips every four columns, which
      // breaks the ribs into separate stitches.
      float knit = ((x + y) % 4 < 2 ? 1.f : -1.f) * ((x / 4) % 2 ? 1.f : -1.f);
      float k = 0.9f + 0.12f * n.at(x, y) + 0.05f * knit + (c.unit() - 0.5f) * 0.08f;
      Rgbaf base = hex(f.c0);
      // Dark wool needs a lift, or its stitches vanish.
      float lift = (base.r + base.g + base.b) < 0.5f ? 0.06f : 0.f;
      // The lift is added because scaling alone does nothing to black: 0 times any k is 0, while
      // the added 0.06 still sets the raised stitches apart.
      t.put(x, y, Rgbaf{base.r * k + lift * knit, base.g * k + lift * knit, base.b * k + lift * knit, 1.f});
    }
}

void paint_portal(Canvas& t, const FaceLook& f, Ctx& c) {
  eng::TileNoise n(c.seed(), 4, 4, 2, S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float dx = x + 0.5f - S / 2.f, dy = y + 0.5f - S / 2.f;
      float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
      // k is the number of spiral arms, and the radius term winds them up. As k is a whole number,
      // the sine matches where the angle jumps from pi to -pi, so no seam shows on the left.
      float s = 0.5f + 0.5f * std::sin(a * f.k + r * 0.7f + n.at(x, y) * 3.f);
      // Squaring s thins the arms. The smoothstep bounds are reversed, so the glow is full near
      // the centre and gone at radius 16; 0.15 of c2 remains everywhere.
      Rgbaf col = mix(hex(f.c0), hex(f.c2), s * s * smoothstep(16.f, 2.f, r) + 0.15f);
      if (c.unit() < 0.03f) col = hex(0xffffff);
      bool frame = x < 3 || x >= S - 3 || y < 3 || y >= S - 3;
      if (frame) {
        col = lit(hex(f.c1), 0.9f + 0.2f * c.unit());
        if (x == 2 || y == 2 || x == S - 3 || y == S - 3) col = hex(f.c3);
      }
      t.put(x, y, col);
    }
}

// Rune glyphs of the magic bench: line segments in a 7 x 9 cell.
struct Seg {
  // End points relative to the glyph's own origin; glow_lines adds the offset.
  int x0, y0, x1, y1;
};
constexpr Seg kRunes[3][4] = {
    {{3, 0, 3, 8}, {3, 2, 6, 0}, {3, 4, 6, 2}, {0, 6, 3, 8}},
    {{0, 0, 3, 4}, {6, 0, 3, 4}, {3, 4, 3, 8}, {1, 8, 5, 8}},
    {{0, 0, 6, 0}, {0, 0, 6, 8}, {6, 0, 0, 8}, {0, 8, 6, 8}},
};

void glow_lines(Canvas& t, const Seg* segs, int count, int ox, int oy, Rgbaf glow, Rgbaf halo) {
  // The marks are gathered first so that the halo can leave out every line pixel, wherever lines
  // cross. The glow is put on last at full strength.
  eng::Mask mark(t.w(), t.h(), eng::Edge::Wrap);
  for (int i = 0; i < count; ++i) mark.line(ox + segs[i].x0, oy + segs[i].y0, ox + segs[i].x1, oy + segs[i].y1);
  for (int y = 0; y < t.h(); ++y)
    for (int x = 0; x < t.w(); ++x) {
      if (mark.at(x, y)) continue;
      int near = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near += mark.at(x + dx, y + dy);
      if (near) t.over(x, y, halo, 0.45f + 0.1f * near);
    }
  for (int y = 0; y < t.h(); ++y)
    for (int x = 0; x < t.w(); ++x)
      if (mark.at(x, y)) t.put(x, y, glow);
}

void paint_magic(Canvas& t, const FaceLook& f, Ctx& c) {
  eng::TileNoise n(c.seed(), 4, 4, 2, S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) t.put(x, y, lit(wood_at(n, f, x, y, c.face == kTileSide), 0.95f + 0.1f * c.unit()));
  const Rgbaf band = hex(f.c1), glow = hex(f.c2), halo = hex(f.c3);
  if (c.face == kTileSide) {
    for (int y : {0, 1, 2, 3, S - 4, S - 3, S - 2, S - 1})
      for (int x = 0; x < S; ++x) t.put(x, y, lit(band, y == 0 || y == S - 4 ? 1.4f : 1.f));
    // Glyphs are 7 wide and 9 apart: they start at 3, 12 and 21, and the last ends at column 27.
    for (int r = 0; r < 3; ++r) glow_lines(t, kRunes[r], 4, 3 + r * 9, 11, glow, halo);
    return;
  }
  for (int i = 0; i < S; ++i)
    for (int w = 0; w < 2; ++w) t.put(i, w, band), t.put(w, i, band), t.put(i, S - 1 - w, band), t.put(S - 1 - w, i, band);
  if (c.face != kTileTop) return;
  // Room for exactly the five strokes of the star and the twelve pieces of its ring; changing
  // either loop count needs this changed too.
  Seg star[5 + 12];
  int count = 0;
  int px[5], py[5];
  for (int i = 0; i < 5; ++i) {
    // Starts at -90 degrees, which points up because y grows downward, and goes on in steps of 72
    // degrees.
    float a = -kPi / 2 + i * 2 * kPi / 5;
    px[i] = int(std::lround(15.5f + 10.5f * std::cos(a)));
    py[i] = int(std::lround(16.f + 10.5f * std::sin(a)));
  }
  // Joining each point to the next but one gives the five-pointed star; joining neighbours would
  // give a plain pentagon.
  for (int i = 0; i < 5; ++i) star[count++] = Seg{px[i], py[i], px[(i + 2) % 5], py[(i + 2) % 5]};
  for (int i = 0; i < 12; ++i) {  // the ring around the star
    float a0 = i * 2 * kPi / 12, a1 = (i + 1) * 2 * kPi / 12;
    star[count++] = Seg{int(std::lround(15.5f + 12.5f * std::cos(a0))), int(std::lround(16.f + 12.5f * std::sin(a0))),
                        int(std::lround(15.5f + 12.5f * std::cos(a1))), int(std::lround(16.f + 12.5f * std::sin(a1)))};
  }
  // Star and ring go through one call, so the halo of one cannot be blended over the lines of the
  // other.
  glow_lines(t, star, count, 0, 0, glow, halo);
}

void paint_dust(Canvas& t, const FaceLook& f, Ctx& c) {
  grain(t, c, hex(f.c1), hex(f.c0), 4, 0.06f);
  for (int i = 0; i < f.k; ++i) {
    int x = c.range(0, S - 1), y = c.range(0, S - 1);
    // The four neighbours take 70 percent of c3 as a glow around the speck, whose own pixel is
    // then set to c2. k is the number of specks.
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) t.over(x + dx, y + dy, hex(f.c3), 0.7f);
    t.put(x, y, hex(f.c2));
  }
}

void paint_obsidian(Canvas& t, const FaceLook& f, Ctx& c) {
  eng::TileNoise n(c.seed(), 4, 4, 3, S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float v = n.at(x, y);
      // Noise below 0.5 stays plain c0, so c1 appears only as separate veils on the dark ground.
      Rgbaf col = mix(hex(f.c0), hex(f.c1), smoothstep(0.5f, 0.75f, v));
      t.put(x, y, lit(col, 0.92f + 0.16f * c.unit()));
    }
  for (int i = 0; i < 4; ++i) {
    int x = c.range(0, S - 1), y = c.range(0, S - 1), len = c.range(3, 6);
    for (int s = 0; s < len; ++s) t.put(x + s, y - s, hex(f.c2));
  }
  for (int i = 0; i < 6; ++i) t.put(c.range(0, S - 1), c.range(0, S - 1), hex(f.c3));
}

using Painter = void (*)(Canvas&, const FaceLook&, Ctx&);

// Indexed by Pat.
constexpr Painter kPainters[] = {
    paint_speckle, paint_stone,   paint_ore,    paint_grass_top, paint_fringe,      paint_rings,       paint_bark,
    paint_birch_bark, paint_planks, paint_sticks, paint_stick_ends, paint_logs,     paint_panel,       paint_books,
    paint_leaves,  paint_fruit_leaves, paint_snow_leaves, paint_glass, paint_web,   paint_hay,         paint_ice,
    paint_bricks,  paint_cobble,  paint_slab,   paint_lamp,      paint_hearth,      paint_chest,       paint_fence,
    paint_trap,    paint_table,   paint_chair,  paint_bed,       paint_door,        paint_craft,       paint_furnace,
    paint_wool,    paint_portal,  paint_magic,  paint_dust,      paint_obsidian,
};
// Checks the number of painters only. A painter in the wrong position still compiles and gives two
// patterns each other's look, so the order must be kept in step with Pat.
static_assert(std::size(kPainters) == static_cast<size_t>(Pat::Count));

const FaceLook& face_look(const BlockLook& k, int face) {
  // Whatever is neither top nor side counts as bottom, so callers check the range first.
  return face == kTileTop ? k.top : face == kTileSide ? k.side : k.bottom;
}

}  // namespace

std::string_view block_look_name(int kind) { return block_kind(kind).name; }

// Kinds start at 1; 0 and anything beyond the atlas give -1, which is not a usable row.
int atlas_tile_row(int kind) { return kind >= 1 && kind <= kAtlasKinds ? atlas_tiles(kind, kAtlasTiles).row : -1; }

int atlas_tile_column(int kind, int face) {
  if (kind < 1 || kind > kAtlasKinds || face < kTileTop || face > kTileBottom) return -1;
  const AtlasTiles t = atlas_tiles(kind, kAtlasTiles);
  return face == kTileTop ? t.top : face == kTileSide ? t.side : t.bottom;
}

eng::Image block_tile(int kind, int face) {
  // An out-of-range kind or face gives an empty image, matching the -1 of the two lookups above.
  if (kind < 1 || kind > kAtlasKinds || face < kTileTop || face > kTileBottom) return {};
  const FaceLook& look = face_look(block_kind(kind).look, face);
  // Kinds are 8 apart in the seed, so the faces of one kind do not run into those of the next and
  // each tile has a sequence of its own.
  Ctx ctx{eng::Rng(0xB10C0000ull + static_cast<uint64_t>(kind) * 8 + face), face};
  // Black is only the starting ground; a painter must fill every pixel or clear the tile itself.
  Canvas tile(S, S, hex(0x000000));
  kPainters[static_cast<size_t>(look.pat)](tile, look, ctx);
  return tile.image();
}

eng::Image make_block_atlas() {
  Image atlas(kAtlasSize, kAtlasSize);
  for (int kind = 1; kind <= kAtlasKinds; ++kind) {
    const int row = atlas_tile_row(kind);
    for (int face = kTileTop; face <= kTileBottom; ++face) {
      Image tile = block_tile(kind, face);
      atlas.blit(tile, atlas_tile_column(kind, face) * S, row * S, false);
      // The top tile is stored a second time in the column to its left. The layout from
      // atlas_tiles therefore has to keep that column free and never place a top tile in column 0.
      if (face == kTileTop) atlas.blit(tile, (atlas_tile_column(kind, face) - 1) * S, row * S, false);
    }
  }
  return atlas;
}
