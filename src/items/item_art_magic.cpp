// Sheet 127 magic and quest items: the magma ball, the souls, the fire match, the Froster's ring, the dragon's
// fire, the king's crown, the dragon's staff and amulet, and the levitation boots.
#include <cmath>
#include <utility>

#include "items/item_art_items.h"
#include "items/item_art_sheets.h"

namespace item_art {

namespace {

const Ramp kFlameOuter{0xA81E06, 0xF0501A, 0xFF8A2A, 0xFFC060};
const Ramp kFlameInner{0xE07010, 0xFFB030, 0xFFE070, 0xFFF8C0};
// The same tones as the Gold row of kTierRamps, held separately: changing one leaves the other as
// it was.
const Ramp kGold{0xAA740A, 0xF2C12E, 0xFFE57A, 0xFFFAD0};

// A flame standing on (cx, base): a round foot and tongues reaching up to top.
Mask flame_mask(double cx, double base, double half, double top) {
  Mask m;
  // base is the flame's lowest point, so the disc's centre sits half above it. top must be above
  // that centre or the tongues turn over.
  const double foot = base - half;
  m.disc(cx, foot, half);
  // Three tips, the middle one tallest, given as fractions of the height so that any size keeps
  // its shape. For half 7.5, base 23 and top 1.5, the centre is at 15.5 and the side tips at 6.4
  // and 5.
  m.poly({{cx - half * 0.98, foot - 0.5},
          {cx - half * 0.7, top + (foot - top) * 0.35},
          {cx - half * 0.25, top + (foot - top) * 0.55},
          {cx + half * 0.05, top},
          {cx + half * 0.35, top + (foot - top) * 0.5},
          {cx + half * 0.75, top + (foot - top) * 0.25},
          {cx + half * 0.98, foot - 0.5}});
  return m;
}

}  // namespace

void magma_ball(Canvas& c, const ItemLook&) {
  Mask ball;
  ball.disc(16, 16, 11.5);
  const Ramp crust{0x2A0E06, 0x4E1C0C, 0x8A3A18, 0xB85A30};
  c.patterned(ball, {crust, kFlameOuter, kFlameInner}, [](int x, int y) {
    const double n = eng::value_noise(x / 3.5, y / 3.5, 9);
    // Noise near 0.5 traces thin winding lines, used as glowing cracks. The narrow band must be
    // tested first, as the wider one contains it: 0.53 gives the inner colour, 0.57 the outer, and
    // 0.7 crust apart from stray specks.
    if (std::fabs(n - 0.5) < 0.045) return 2;
    if (std::fabs(n - 0.5) < 0.09) return 1;
    return speck(x, y, 13) > 0.95 ? 1 : 0;
  });
}

void soul(Canvas& c, const ItemLook& l) {
  const Ramp body = ramp_of(l.a);
  // The body's ramp moved one step brighter, so the glow follows whichever colour the row gives.
  const Ramp core{body.base, body.light, body.shine, 0xFFFFFF};
  Mask wisp;
  // The wisp's lower corners lie just inside the disc's edge at y 18, so the outline runs on
  // without a notch.
  wisp.disc(16, 19.5, 8.5).poly({{7.8, 18}, {11.5, 10}, {17, 5}, {21, 2}, {20, 8}, {24.2, 18}});
  c.patterned(wisp, {body, core}, [](int x, int y) { return std::hypot(x - 15.0, y - 20.0) < 4.5 ? 1 : 0; });
  Mask eyes;
  eyes.ellipse(12.5, 19, 1.3, 2.1).ellipse(19.5, 19, 1.3, 2.1);
  c.flat(eyes, l.b);
  c.px(15, 24, body.dark);
  c.px(16, 24, body.dark);
  // Two loose sparks, placed outside the wisp.
  c.px(5, 9, body.light);
  c.px(26, 12, body.light);
}

void fire_match(Canvas& c, const ItemLook&) {
  Mask stick;
  stick.capsule(6, 27, 20, 13, 1.3, 1.3);
  c.solid(stick, Ramp{0x9A7040, 0xE0BC84, 0xF8DCA8, 0xFFF0D0});
  Mask flame = flame_mask(23.5, 11, 3.6, 1);
  c.solid(flame, kFlameOuter);
  // A smaller flame inside the first; it has to come second or the outer one would hide it.
  Mask core = flame_mask(23.5, 10.5, 1.8, 5);
  c.solid(core, kFlameInner);
  Mask head;
  // Painted last, covering both the stick's end and the foot of the flame.
  head.disc(21, 12, 2.8);
  c.solid(head, Ramp{0x6A0A0A, 0xC02020, 0xF05A4A, 0xFF9A8A});
}

void frost_ring(Canvas& c, const ItemLook&) {
  const Ramp& silver = kTierRamps[2];
  Mask band;
  // The second ellipse erases the middle, leaving a band 3 pixels thick.
  band.ellipse(16, 20.5, 9, 8).ellipse(16, 20.5, 6, 5, false);
  c.solid(band, silver);
  Mask gem;
  // The gem's lower point reaches y 16.5, past the band's top at 12.5, so it looks set into the
  // ring.
  gem.poly({{16, 2.5}, {22.5, 9.5}, {16, 16.5}, {9.5, 9.5}});
  const Ramp ice{0x2A7AB8, 0x8AD4FF, 0xD8F4FF, 0xFFFFFF};
  c.solid(gem, ice);
  Mask facet;
  facet.poly({{16, 4}, {16, 15}, {11, 9.5}});
  c.flat(facet, ice.light);
  c.px(13, 8, 0xFFFFFF);
  c.px(8, 15, silver.light);
  c.px(23, 15, silver.light);
  // Each sparkle is a white pixel with four icy neighbours, so a centre needs a pixel of room on
  // every side.
  for (auto [x, y] : {std::pair{26, 4}, std::pair{5, 6}}) {
    c.px(x, y, 0xFFFFFF);
    c.px(x - 1, y, ice.base);
    c.px(x + 1, y, ice.base);
    c.px(x, y - 1, ice.base);
    c.px(x, y + 1, ice.base);
  }
}

void dragon_fire(Canvas& c, const ItemLook&) {
  // Three flames share a centre and base and are painted from largest to smallest, so each leaves
  // a border of the one before.
  Mask flame = flame_mask(16, 23, 7.5, 1.5);
  c.solid(flame, kFlameOuter);
  Mask mid = flame_mask(16, 23, 4.8, 8);
  c.solid(mid, kFlameInner);
  Mask core = flame_mask(16, 23, 2.4, 14);
  c.solid(core, Ramp{0xFFE070, 0xFFF6C8, 0xFFFFFF, 0xFFFFFF});
  Mask dish;
  // The dish starts at y 21, above the flames' base at 23, so painting it afterwards makes them
  // rise from inside it.
  dish.poly({{6, 21}, {26, 21}, {22, 28}, {10, 28}});
  c.solid(dish, Ramp{0x1E1E26, 0x3E3E4A, 0x62626E, 0x8A8A96});
  Mask rim;
  rim.rect(6, 21, 20, 2);
  c.flat(rim, 0x7A7A88);
}

void crown(Canvas& c, const ItemLook&) {
  Mask m;
  m.poly({{5, 20}, {5, 8.5}, {10.5, 15}, {16, 5}, {21.5, 15}, {27, 8.5}, {27, 20}});
  // Overlaps the points by a row, so no gap opens between them and the band.
  m.rect(5, 19, 22, 7);
  c.solid(m, kGold);
  Mask band;
  band.rect(5, 19, 22, 1);
  c.flat(band, kGold.dark);
  Mask pearls;
  pearls.disc(5.5, 7, 1.9).disc(16, 3.5, 2).disc(26.5, 7, 1.9);
  c.solid(pearls, Ramp{0xA8A0B0, 0xF4F0F8, 0xFFFFFF, 0xFFFFFF});
  Mask ruby, sapphires;
  ruby.disc(16, 22.5, 2.4);
  sapphires.disc(9.5, 22.5, 1.8).disc(22.5, 22.5, 1.8);
  // These fixed rows are Ruby and Lapis; reordering the tiers would recolour the jewels.
  c.solid(ruby, kTierRamps[6]);
  c.solid(sapphires, kTierRamps[4]);
}

void dragon_staff(Canvas& c, const ItemLook&) {
  Mask shaft;
  shaft.capsule(5, 28, 20.5, 12.5, 1.6, 1.4);
  c.solid(shaft, Ramp{0x22120A, 0x4E2A14, 0x7A4A28, 0x9A6A44});
  Mask rings;
  // The second ring ends where the shaft does, forming a collar under the claws.
  rings.capsule(9.5, 23.5, 10.5, 22.5, 2.0, 2.0).capsule(18, 15, 20.5, 12.5, 2.4, 2.2);
  c.solid(rings, kGold);
  Mask claws;
  // The arcs share the orb's centre, with radius 5.5 against its 4.4, so they curl round it.
  // Moving the orb means moving all three.
  claws.arc(24, 8, 5.5, 160, 240, 1.0, 0.8).arc(24, 8, 5.5, 250, 330, 0.8, 1.0).arc(24, 8, 5.5, 150, 100, 0.9, 0.6);
  c.solid(claws, kGold);
  Mask orb;
  orb.disc(24, 8, 4.4);
  c.solid(orb, Ramp{0x0A5A2A, 0x2ACC6A, 0x9AFFC0, 0xFFFFFF});
  c.px(22, 6, 0xFFFFFF);
}

void dragon_amulet(Canvas& c, const ItemLook&) {
  Mask chain;
  chain.capsule(7, 2.5, 14.5, 12.5, 0.7, 0.7).capsule(25, 2.5, 17.5, 12.5, 0.7, 0.7);
  c.solid(chain, kGold);
  Mask bail;
  // Covers the two chain ends at x 14.5 and 17.5, joining them above the setting.
  bail.disc(16, 12.5, 2);
  c.solid(bail, kGold);
  Mask setting;
  setting.disc(16, 20.5, 8);
  c.solid(setting, kGold);
  Mask eye;
  eye.disc(16, 20.5, 5.2);
  c.solid(eye, Ramp{0x7A1A04, 0xE05A10, 0xFFA030, 0xFFE080});
  Mask slit;
  slit.ellipse(16, 20.5, 1.1, 4);
  c.flat(slit, 0x1A0804);
  c.px(14, 18, 0xFFF0C0);
}

void winged_boots(Canvas& c, const ItemLook&) {
  const Ramp wing{0x8A92A8, 0xEEF2FA, 0xFFFFFF, 0xFFFFFF};
  Mask feathers;
  // The feathers start at x 12, inside the boot's left edge at 11, so the boot must be painted
  // over their roots.
  feathers.capsule(12, 9, 3, 4, 2.2, 1.2).capsule(12, 12.5, 2.5, 10, 2.2, 1.2).capsule(12, 16, 4, 16.5, 2.0, 1.1);
  c.solid(feathers, wing);
  const Ramp cloth{0x1A5A9A, 0x3A9AE0, 0x8AD0FF, 0xD0F0FF};
  Mask boot;
  boot.rect(11, 5, 9, 15).rect(11, 18, 14, 7).disc(24.5, 22, 3.2);
  c.solid(boot, cloth);
  Mask cuff, sole;
  cuff.rect(10, 5, 11, 3);
  // Hides the bottom of the round toe, which dips to y 25.2, and gives the boot a flat base.
  sole.rect(11, 25, 17, 2);
  c.solid(cuff, kGold);
  c.solid(sole, Ramp{0x2A2A34, 0x4A4A58, 0x6A6A7A, 0x8A8A9A});
  c.px(22, 20, cloth.shine);
}

}  // namespace item_art
