// Sheet 127 materials: sticks, ingots, gems, coal, coins, string, bones, dyes, buckets, hides, wool, shears,
// feathers, paper, books, horseshoes, tusks and antlers.
#include <cmath>
#include <vector>

#include "items/item_art_items.h"
#include "items/item_art_sheets.h"

namespace item_art {

namespace {

const Ramp kWhite{0x9A9AA4, 0xE8E8EE, 0xFFFFFF, 0xFFFFFF};

// The vertices alternate between the outer radius (even i) and the inner one, half a point's angle
// apart. The sine is subtracted because y grows downwards, so the first tip points straight up:
// for the coin's star, centre (16, 15.5) and outer radius 5.5, it lies at (16, 10).
std::vector<Pt> star(double cx, double cy, double outer, double inner, int points) {
  std::vector<Pt> p;
  for (int i = 0; i < points * 2; ++i) {
    const double a = M_PI / 2 + i * M_PI / points;
    const double r = i % 2 == 0 ? outer : inner;
    p.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
  }
  return p;
}

// Angles are in degrees, counter-clockwise from the right, so 90 is the point above the centre.
Pt on_circle(double cx, double cy, double r, double deg) {
  const double a = deg * M_PI / 180.0;
  return {cx + r * std::cos(a), cy - r * std::sin(a)};
}

}  // namespace

// Draws a bar with sloping sides: x runs down to the right, y down to the left and z straight up.
// The top face is smaller than the base by inset on every side, so inset must stay below half of
// len and wid; the ingot's 5 wide base with inset 1.2 leaves a top 2.6 wide.
void iso_box(Canvas& c, double cx, double cy, double len, double wid, double hgt, double inset, double k,
             const Ramp& r) {
  auto iso = [&](double x, double y, double z) { return Pt{(x - y) * k, (x + y) * k * 0.5 - z * k * 1.1}; };
  // Centre the bar's bounds on (cx, cy).
  const Pt lo{iso(0, wid, 0).x, iso(inset, inset, hgt).y}, hi{iso(len, 0, 0).x, iso(len, wid, 0).y};
  // lo and hi hold the extreme corners of the projected bar, which is why each takes x and y from
  // different corners. For the ingot, x runs from -7.25 to 17.4, so ox is 16 - 5.075 = 10.925.
  const double ox = cx - (lo.x + hi.x) / 2, oy = cy - (lo.y + hi.y) / 2;
  auto p = [&](double x, double y, double z) {
    const Pt q = iso(x, y, z);
    return Pt{q.x + ox, q.y + oy};
  };
  const double L = len, W = wid, H = hgt, i = inset;
  Mask front, end, top;
  front.poly({p(0, W, 0), p(L, W, 0), p(L - i, W - i, H), p(i, W - i, H)});
  end.poly({p(L, 0, 0), p(L, W, 0), p(L - i, W - i, H), p(L - i, i, H)});
  top.poly({p(i, i, H), p(L - i, i, H), p(L - i, W - i, H), p(i, W - i, H)});
  // The top is painted last so that it wins wherever the faces share border pixels.
  c.flat(front, r.base);
  c.flat(end, r.dark);
  c.flat(top, r.light);
  // A shine along the top's front edge.
  const Pt a = p(i + 1, W - i, H), b = p(L - i - 2, W - i, H);
  // Lifted by one pixel so the line falls on the top face and not on the front face below it.
  c.line(static_cast<int>(a.x), static_cast<int>(a.y - 1), static_cast<int>(b.x), static_cast<int>(b.y - 1), r.shine);
}

void stick(Canvas& c, const ItemLook&) {
  Mask m;
  // The side twig starts on the main shaft, so both capsules join into one mask and no edge is
  // shaded between them.
  m.capsule(7.5, 25.5, 24.5, 7.5, 1.7, 1.5).capsule(15.5, 17.5, 19.5, 20.5, 1.1, 0.9);
  c.solid(m, kHandle);
  c.px(12, 21, kHandle.dark);
}

void ingot(Canvas& c, const ItemLook& l) {
  // l.n picks the tier ramp without a check, so it must be 0 to 8.
  iso_box(c, 16, 16, 12, 5, 3.5, 1.2, 1.45, kTierRamps[static_cast<size_t>(l.n)]);
}

void lapis_stone(Canvas& c, const ItemLook&) {
  Mask m;
  m.disc(13, 17, 8.5).disc(20, 13, 7).disc(19, 21, 7);
  const Ramp gold = kTierRamps[3];
  // Pixels whose speck value is above 0.9, roughly one in ten, take the gold ramp. The seed is
  // fixed, so the specks fall in the same places on every draw.
  c.patterned(m, {kTierRamps[4], gold}, [](int x, int y) { return speck(x, y, 41) > 0.9 ? 1 : 0; });
  c.px(12, 11, kTierRamps[4].shine);
  c.px(13, 11, kTierRamps[4].shine);
  c.px(12, 12, kTierRamps[4].shine);
}

void emerald_stone(Canvas& c, const ItemLook&) {
  const Ramp& r = kTierRamps[5];
  Mask gem;
  gem.poly({{16, 2.5}, {24, 8}, {24, 24}, {16, 29.5}, {8, 24}, {8, 8}});
  c.flat(gem, r.base);
  // Each facet starts as a copy of the whole gem and is cut down to a strip, so no facet can spill
  // over the outline. The top and bottom are painted after the sides and take over the corners
  // they share.
  Mask left = gem, right = gem, top = gem, bottom = gem;
  left.intersect(Mask().rect(8, 0, 4, 32));
  right.intersect(Mask().rect(20, 0, 4, 32));
  top.intersect(Mask().poly({{0, 0}, {32, 0}, {32, 9}, {0, 9}}));
  bottom.intersect(Mask().rect(0, 24, 32, 8));
  c.flat(left, r.light);
  c.flat(right, r.dark);
  c.flat(top, r.shine);
  c.flat(bottom, r.dark);
  c.line(12, 10, 12, 22, r.shine);
}

void ruby_stone(Canvas& c, const ItemLook&) {
  const Ramp& r = kTierRamps[6];
  std::vector<Pt> outer, inner;
  for (int i = 0; i < 8; ++i) {
    // Starting at 22.5 degrees puts corners at 67.5 and 112.5, which gives the octagon a flat top.
    // Both rings use the same angles, so corner i of one lines up with corner i of the other.
    outer.push_back(on_circle(16, 16, 12.5, 22.5 + 45 * i));
    inner.push_back(on_circle(16, 16, 6, 22.5 + 45 * i));
  }
  Mask gem, table, lower;
  gem.poly(outer);
  table.poly(inner);
  lower = gem;
  // This triangle is the half of the icon below the diagonal x + y = 32, which passes through the
  // gem's centre.
  lower.intersect(Mask().poly({{32, 0}, {32, 32}, {0, 32}}));
  c.flat(gem, r.light);
  c.flat(lower, r.dark);
  c.flat(table, r.base);
  // Spokes 5, 6, 7 and 0 end in the dark lower right half and get the body tone; the other four
  // end in the lit half and get the shine.
  for (int i = 0; i < 8; ++i)
    c.line(static_cast<int>(inner[i].x), static_cast<int>(inner[i].y), static_cast<int>(outer[i].x),
           static_cast<int>(outer[i].y), i >= 5 || i == 0 ? r.base : r.shine);
  c.px(13, 12, r.shine);
  c.px(14, 12, r.shine);
  c.px(13, 13, r.shine);
}

void diamond_stone(Canvas& c, const ItemLook&) {
  const Ramp& r = kTierRamps[7];
  Mask crown, left, right, table;
  crown.poly({{9, 6}, {23, 6}, {29, 13}, {3, 13}});
  table.poly({{12, 6}, {20, 6}, {22, 13}, {10, 13}});
  left.poly({{3, 13}, {16, 13}, {16, 29.5}});
  right.poly({{16, 13}, {29, 13}, {16, 29.5}});
  c.flat(crown, r.light);
  c.flat(table, r.shine);
  c.flat(left, r.base);
  c.flat(right, r.dark);
  c.line(10, 13, 16, 28, r.light);
  c.line(22, 13, 17, 27, r.base);
  // Drawn last so that it covers the upper ends of the two facet lines, which also start at y 13.
  c.line(3, 13, 28, 13, r.dark);
}

void obsidian_stone(Canvas& c, const ItemLook&) {
  const Ramp& r = kTierRamps[8];
  Mask shard;
  shard.poly({{10, 4}, {19, 2.5}, {26.5, 9}, {28, 19}, {21, 28.5}, {11, 27.5}, {4.5, 19}, {5.5, 10}});
  c.solid(shard, r);
  Mask facet;
  facet.poly({{10, 6}, {18, 5}, {14, 15}, {7, 17}});
  // Both facets stop short of the shard's edge, so the lit and shadowed rim painted by solid stays
  // visible around them.
  c.flat(facet, blend_rgb(r.base, r.light, 0.45));
  Mask facet2;
  facet2.poly({{14, 15}, {25, 11}, {26, 19}, {19, 26}});
  c.flat(facet2, blend_rgb(r.base, r.dark, 0.5));
  c.line(10, 7, 15, 6, r.shine);
  c.line(20, 22, 24, 18, r.light);
}

void coal_lump(Canvas& c, const ItemLook&) {
  Mask m;
  m.disc(12, 18, 8).disc(20, 14, 7.5).disc(19, 21, 6.5).disc(14, 11, 5);
  const Ramp coal{0x141418, 0x2C2C32, 0x5C5C66, 0x9A9AA6};
  const Ramp glint{0x3A3A42, 0x6C6C78, 0x9A9AA6, 0xC8C8D0};
  // The four discs form a single mask, so the shading follows the lump's outer edge and not each
  // disc.
  c.patterned(m, {coal, glint}, [](int x, int y) { return speck(x, y, 77) > 0.86 ? 1 : 0; });
  c.px(11, 12, coal.shine);
  c.px(12, 11, coal.shine);
}

void gold_coin(Canvas& c, const ItemLook&) {
  const Ramp& g = kTierRamps[3];
  Mask rim, face, ring, mark;
  // The rim is the same ellipse as the face, two pixels lower. Painted first, it shows only as a
  // crescent below the face, which gives the coin its thickness.
  rim.ellipse(16, 17.5, 12, 11.5);
  face.ellipse(16, 15.5, 12, 11.5);
  // The second ellipse is erased from the first, which leaves a band about 1.2 pixels wide.
  ring.ellipse(16, 15.5, 8.5, 8).ellipse(16, 15.5, 7.3, 6.8, false);
  mark.poly(star(16, 15.5, 5.5, 2.4, 5));
  c.flat(rim, g.dark);
  c.solid(face, g);
  c.flat(ring, blend_rgb(g.base, g.dark, 0.6));
  // The dark tone equals the body tone, so the star gets a lit edge but no shadow edge.
  c.solid(mark, Ramp{g.light, g.light, g.shine, g.shine});
}

void string_coil(Canvas& c, const ItemLook&) {
  Mask m;
  Pt prev{};
  // The point circles 3.2 times at radius 3.6 while its centre drifts from (5, 25) to (26, 7),
  // which draws the loops. Each step turns 9.6 degrees, short enough for straight capsules to look
  // round. Step 0 only sets prev, as there is nothing to join it to yet.
  for (int i = 0; i <= 120; ++i) {
    const double t = i / 120.0;
    const double a = t * 2 * M_PI * 3.2;
    const Pt q{5 + 21 * t + 3.6 * std::cos(a), 25 - 18 * t - 3.6 * std::sin(a)};
    if (i > 0) m.capsule(prev.x, prev.y, q.x, q.y, 0.75, 0.75);
    prev = q;
  }
  c.solid(m, kWhite);
}

void bone(Canvas& c, const ItemLook&) {
  Mask m;
  m.capsule(9, 23, 23, 9, 2.2, 2.2);
  m.disc(6.8, 22.2, 2.7).disc(9.8, 25.2, 2.7).disc(22.2, 6.8, 2.7).disc(25.2, 9.8, 2.7);
  c.solid(m, kIvory);
}

void powder(Canvas& c, const ItemLook& l) {
  const Ramp main = ramp_of(l.a);
  // The main ramp moved up by one tone, so a grain on the pile's edge is still brighter than the
  // powder around it.
  const Ramp grain{main.base, main.light, main.shine, main.shine};
  Mask pile;
  pile.ellipse(16, 23.5, 13, 4.5).poly({{4, 23}, {11, 14}, {16, 10.5}, {21, 14}, {28, 23}}).disc(16, 13.5, 3.6);
  c.patterned(pile, {main, grain}, [](int x, int y) { return speck(x, y, 5) > 0.78 ? 1 : 0; });
  static constexpr int kGrains[][2] = {{4, 27}, {7, 29}, {27, 28}, {24, 29}, {6, 14}, {26, 13}};
  for (const auto& g : kGrains) c.px(g[0], g[1], main.base);
}

void bucket(Canvas& c, const ItemLook& l) {
  const Ramp& iron = kTierRamps[2];
  Mask handle;
  handle.arc(16, 12, 10, 12, 168, 0.8, 0.8);
  c.solid(handle, kTierRamps[1]);
  Mask body;
  body.poly({{6.5, 11}, {25.5, 11}, {23, 28}, {9, 28}});
  c.solid(body, iron);
  // Cutting the two one-row bands out of a copy of the body makes them follow its tapering sides.
  Mask bands = body;
  bands.intersect(Mask().rect(0, 17, 32, 1).rect(0, 24, 32, 1));
  c.flat(bands, iron.dark);
  Mask rim, hole;
  rim.ellipse(16, 11, 10, 3.4);
  hole.ellipse(16, 11, 8, 2.2);
  c.solid(rim, iron);
  // Only 1 fills the bucket; any other value leaves a dark, empty opening.
  if (l.n == 1) {
    c.solid(hole, Ramp{0x1C4AA8, 0x2E6CE0, 0x6AA8FF, 0xC8E4FF});
    c.line(12, 11, 15, 11, 0xC8E4FF);
  } else {
    c.flat(hole, 0x3A3E46);
  }
}

void hide(Canvas& c, const ItemLook& l) {
  Mask m;
  m.ellipse(16, 16.5, 8.5, 10.5);
  m.capsule(11, 10, 4.5, 5, 2.8, 2.0).capsule(21, 10, 27.5, 5, 2.8, 2.0);
  m.capsule(11, 23, 4.5, 27.5, 2.8, 2.0).capsule(21, 23, 27.5, 27.5, 2.8, 2.0);
  m.capsule(16, 7, 16, 3, 3.0, 2.2).capsule(16, 26, 16, 29.5, 1.6, 1.0);
  const Ramp a = ramp_of(l.a), b = ramp_of(l.b);
  const int kind = l.n;
  c.patterned(m, {a, b}, [kind](int x, int y) {
    switch (kind) {
      // A stripe covers 1.5 of every 5 rows and the sine bends it along x. At x 0, row 10 gives 74
      // mod 5 = 4 and stays plain, while row 11 gives 0 and is striped. The 64 keeps the value
      // positive, since fmod keeps the sign and a negative result would count as a stripe.
      case 1: return std::fmod(y + 1.6 * std::sin(x * 0.55) + 64, 5.0) < 1.5 ? 1 : 0;  // stripes
      // Upright lines in every fifth column, broken at every third row, are joined by level dashes
      // in every fourth row.
      case 2: return (x % 5 == 2 && y % 3 != 0) || (y % 4 == 1 && (x + y) % 6 < 3) ? 1 : 0;  // wrinkles
      default: return eng::value_noise(x / 3.0, y / 3.0, 23) > 0.68 ? 1 : 0;  // mottled
    }
  });
}

void raw_wool(Canvas& c, const ItemLook&) {
  Mask m;
  m.disc(10, 19, 6).disc(21.5, 19, 6).disc(15.5, 12, 6.5).disc(15.5, 22.5, 5.5).disc(23, 11, 4);
  const Ramp wool{0xA8A294, 0xF2EEE2, 0xFFFFFF, 0xFFFFFF};
  const Ramp curl{0x9A9484, 0xCFC9B8, 0xE4DECE, 0xF2EEE2};
  c.patterned(m, {wool, curl}, [](int x, int y) {
    // Taking a band of the noise and not everything above a limit marks rings around its peaks,
    // which read as curls.
    const double n = eng::value_noise(x / 2.2, y / 2.2, 31);
    return n > 0.62 && n < 0.78 ? 1 : 0;
  });
}

void shears(Canvas& c, const ItemLook&) {
  const Ramp& steel = kTierRamps[2];
  const Ramp grip{0x7A1010, 0xC82828, 0xF06A5A, 0xFFB0A0};
  Mask handles;
  handles.capsule(15, 17, 9.5, 21.5, 1.4, 1.4).capsule(15, 17, 13.5, 24.5, 1.4, 1.4);
  handles.disc(7, 23.5, 3.6).disc(12.5, 27, 3.2);
  // The finger holes are erased after the loops are added; in the other order the discs would fill
  // them again.
  handles.disc(7, 23.5, 1.8, false).disc(12.5, 27, 1.5, false);
  c.solid(handles, grip);
  Mask b1, b2;
  b1.poly({{13, 15}, {24.5, 2.5}, {26.5, 3.5}, {17, 17.5}});
  b2.poly({{14.5, 18.5}, {27.5, 8}, {28.5, 10}, {17, 19.5}});
  // b2 goes first so that b1 lies over it, and the pivot painted afterwards covers the place where
  // they cross.
  c.solid(b2, steel);
  c.solid(b1, steel);
  Mask pivot;
  pivot.disc(15.5, 17, 1.6);
  c.solid(pivot, kTierRamps[1]);
}

void feather(Canvas& c, const ItemLook&) {
  // u runs along the quill to the upper right and v across it to the lower right. They are at
  // right angles and about one pixel long, so the shape below can be given in plain pixel
  // distances.
  const Pt o{16.5, 15.5}, u{0.64, -0.77}, v{0.77, 0.64};
  Mask vane;
  vane.poly(in_frame(o, u, v,
                     {{-9, 0}, {-6, 3.2}, {0, 4.6}, {6, 4}, {10, 2}, {12.5, 0}, {10, -1.4}, {6, -3}, {0, -3.8},
                      {-6, -2.6}}));
  // Two notches where the barbs part.
  const auto n = in_frame(o, u, v, {{-1, 4.6}, {1.5, 1.5}, {5, -3.2}, {6.5, -1.2}});
  // The notches are cut before the vane is painted, so their sides are shaded like any other edge.
  vane.line(static_cast<int>(n[0].x), static_cast<int>(n[0].y), static_cast<int>(n[1].x), static_cast<int>(n[1].y),
            false);
  vane.line(static_cast<int>(n[2].x), static_cast<int>(n[2].y), static_cast<int>(n[3].x), static_cast<int>(n[3].y),
            false);
  c.solid(vane, kWhite);
  // The quill starts at -13.5 while the vane starts at -9, which leaves a bare stem at the lower
  // end.
  const auto q = in_frame(o, u, v, {{-13.5, 0}, {11, 0}});
  c.line(static_cast<int>(q[0].x), static_cast<int>(q[0].y), static_cast<int>(q[1].x), static_cast<int>(q[1].y),
         0x9C9CA8);
}

void paper(Canvas& c, const ItemLook&) {
  Mask sheet;
  // The corner is erased from the sheet and the fold is then painted as a smaller triangle over
  // the cut.
  sheet.rect(7, 4, 18, 25).poly({{20, 3}, {26, 3}, {26, 9}}, false);
  c.solid(sheet, Ramp{0xB8B0A0, 0xF4F0E4, 0xFFFFFF, 0xFFFFFF});
  Mask fold;
  fold.poly({{20, 4}, {20, 9}, {25, 9}});
  c.flat(fold, 0xC8C0B0);
  // The lines fall on rows 11, 14, 17, 20 and 23, and the last one ends early like the end of a
  // paragraph.
  for (int y = 11; y <= 23; y += 3) c.line(10, y, y == 23 ? 17 : 21, y, 0x9A9488);
}

void book(Canvas& c, const ItemLook& l) {
  const bool hell = l.n == 1;
  const Ramp cover = ramp_of(l.a);
  Mask pages;
  // The layers go from back to front. The cover spans columns 7 to 23 and rows 4 to 26, so only
  // columns 24 and 25 and row 27 of the pages stay visible.
  pages.rect(10, 6, 16, 22);
  c.solid(pages, Ramp{0xA8A090, 0xEAE4D4, 0xFFFFFF, 0xFFFFFF});
  for (int y = 8; y < 27; y += 3) c.px(25, y, 0xA8A090);
  Mask front;
  front.rect(7, 4, 17, 23);
  c.solid(front, cover);
  Mask spine;
  spine.rect(5, 4, 4, 24);
  c.solid(spine, ramp_of(blend_rgb(l.a, 0x000000, 0.4)));
  if (hell) {
    Mask flame;
    flame.disc(15.5, 18.5, 4).poly({{11.8, 17.5}, {14, 9}, {15.5, 13}, {17.5, 8}, {19.2, 17.5}});
    c.solid(flame, Ramp{0xB02A08, 0xFF6A1A, 0xFFC040, 0xFFF0A0});
    Mask core;
    core.disc(15.5, 19.5, 2.2);
    c.flat(core, 0xFFE070);
    const Ramp& gold = kTierRamps[3];
    Mask corners;
    corners.rect(21, 4, 3, 3).rect(21, 24, 3, 3);
    c.flat(corners, gold.base);
  } else {
    Mask label;
    label.rect(11, 9, 10, 5);
    c.solid(label, Ramp{0xA89870, 0xE8DCB8, 0xFFF4D8, 0xFFFFFF});
    c.line(13, 11, 18, 11, 0x6A5A40);
  }
}

void horseshoe(Canvas& c, const ItemLook&) {
  const Ramp& iron = kTierRamps[1];
  Mask m;
  // The arc spans 264 degrees centred on the top, so the gap of 96 degrees opens straight down.
  m.arc(16, 15, 9, -42, 222, 3.0, 3.0);
  m.rect(5, 21, 5, 4).rect(22, 21, 5, 4);
  c.solid(m, iron);
  // The nail holes use the arc's own centre and radius, which keeps them in the middle of the
  // iron; angle 0 lands on (25, 15).
  for (double a : {0.0, 45.0, 135.0, 180.0}) {
    const Pt p = on_circle(16, 15, 9, a);
    c.px(static_cast<int>(p.x), static_cast<int>(p.y), 0x2A2A30);
  }
}

void tusk(Canvas& c, const ItemLook&) {
  Mask m;
  // The centre lies near the lower right corner, so only a quarter curve shows. It widens from a
  // thin tip at the upper right to the thick end at the lower left.
  m.arc(28, 28, 19.5, 96, 176, 0.7, 3.4);
  c.solid(m, kIvory);
  Mask base;
  // Repeats the last 6 degrees of the same arc at its full width, so the darker root fits the tusk
  // exactly.
  base.arc(28, 28, 19.5, 170, 176, 3.4, 3.4);
  c.solid(base, Ramp{0x7A6A4A, 0xB8A478, 0xD8C8A0, 0xE8E0C4});
}

void antler(Canvas& c, const ItemLook&) {
  Mask m;
  // The main beam; the three tines below start on or beside it and taper outwards, so all four
  // merge into one mask.
  m.path({{9, 28}, {10.5, 19}, {14.5, 11}, {20, 4}}, 2.0, 1.0);
  m.path({{11, 19.5}, {17, 17}, {21, 13}}, 1.4, 0.8);
  m.path({{14, 12}, {20, 10.5}, {25, 7}}, 1.2, 0.7);
  m.path({{12, 15}, {7, 11}, {6, 6}}, 1.2, 0.7);
  c.solid(m, Ramp{0x5A4024, 0x9A7650, 0xC8A47A, 0xE4C8A0});
  Mask burr;
  burr.ellipse(9, 27, 3.2, 2);
  c.solid(burr, Ramp{0x3E2A16, 0x6A4A2C, 0x8A6A48, 0xA88A68});
}

}  // namespace item_art
