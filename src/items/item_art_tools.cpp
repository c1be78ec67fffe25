// Sheet 113 (pickaxes, axes and swords in the nine tiers, bow, crossbow) and sheet 115 (arrows).
// Every tool lies on the same diagonal, handle at the lower left, working end at the upper right.
#include "items/item_art_sheets.h"

namespace item_art {

namespace {

void handle(Canvas& c, double x0, double y0, double x1, double y1, double r = 1.6) {
  Mask m;
  m.capsule(x0, y0, x1, y1, r, r);
  c.solid(m, kHandle);
}

void pickaxe(Canvas& c, const Ramp& t) {
  handle(c, 5.5, 26.5, 19.5, 12.5);
  Mask head;
  head.arc(6, 26, 19, 45, 95, 3.2, 1.1).arc(6, 26, 19, 45, -5, 3.2, 1.1);
  c.solid(head, t);
  // The socket where the handle passes through the head.
  Mask socket;
  socket.disc(19.5, 12.5, 2.2);
  c.solid(socket, deeper(t));
  c.px(8, 7, t.shine);
  c.px(9, 7, t.shine);
}

void axe(Canvas& c, const Ramp& t) {
  handle(c, 7.0, 27.5, 21.5, 7.0);
  // The head in the frame of the handle: a along the handle, b out to the cutting edge.
  const Pt o{17.5, 12.0}, u{0.578, -0.817}, v{-0.817, -0.578};
  Mask poll;
  poll.poly(in_frame(o, u, v, {{-2.2, 0}, {2.2, 0}, {2.0, -3.2}, {-2.0, -3.2}}));
  c.solid(poll, deeper(t));
  Mask blade;
  blade.poly(in_frame(o, u, v,
                      {{-2.4, -0.5}, {2.4, -0.5}, {2.6, 3}, {5.8, 8.2}, {3.8, 10.4}, {0, 11.2}, {-3.8, 10.4},
                       {-5.8, 8.2}, {-2.6, 3}}));
  c.solid(blade, t);
  Mask edge;
  const auto e = in_frame(o, u, v, {{-4.6, 8.6}, {0, 9.9}, {4.6, 8.6}});
  edge.capsule(e[0].x, e[0].y, e[1].x, e[1].y, 0.6, 0.6).capsule(e[1].x, e[1].y, e[2].x, e[2].y, 0.6, 0.6);
  edge.intersect(blade);
  c.flat(edge, t.shine);
}

void sword(Canvas& c, const Ramp& t) {
  Mask blade;
  blade.poly({{8.5, 20.0}, {23.0, 5.5}, {28.5, 3.5}, {26.5, 9.0}, {12.0, 23.5}});
  c.solid(blade, t);
  c.line(12, 20, 24, 8, t.light);
  c.px(24, 6, t.shine);
  c.px(25, 6, t.shine);
  Mask guard;
  guard.capsule(6.0, 17.5, 14.5, 26.0, 1.7, 1.7);
  c.solid(guard, deeper(t));
  handle(c, 4.5, 27.5, 8.5, 23.5, 1.4);
  Mask pommel;
  pommel.disc(4.0, 28.0, 2.0);
  c.solid(pommel, deeper(t));
}

void bow(Canvas& c) {
  c.line(26, 7, 7, 26, 0xDCDCDC);
  Mask limbs;
  limbs.arc(27, 27, 20, 135, 92, 2.2, 1.0).arc(27, 27, 20, 135, 178, 2.2, 1.0);
  c.solid(limbs, kTierRamps[0]);
  Mask grip;
  grip.arc(27, 27, 20, 126, 144, 2.6, 2.6);
  c.solid(grip, Ramp{0x3A1E10, 0x6A3A22, 0x8E5A38, 0xB07A50});
  Mask tips;
  tips.disc(26.5, 7.0, 1.6).disc(7.0, 26.5, 1.6);
  c.solid(tips, kTierRamps[2]);
}

void crossbow(Canvas& c) {
  Mask stock;
  stock.capsule(5.0, 27.0, 21.0, 11.0, 2.4, 1.8);
  c.solid(stock, kHandle);
  // The string, drawn back to the nut.
  c.line(25, 21, 13, 19, 0xDCDCDC);
  c.line(11, 6, 13, 19, 0xDCDCDC);
  Mask prod;
  prod.arc(8, 24, 18, 45, 81, 2.0, 1.0).arc(8, 24, 18, 45, 9, 2.0, 1.0);
  c.solid(prod, kTierRamps[2]);
  Mask bolt;
  bolt.capsule(11.0, 21.0, 24.0, 8.0, 0.8, 0.8);
  c.solid(bolt, kTierRamps[0]);
  Mask tip;
  tip.poly({{22.0, 7.5}, {28.0, 4.0}, {24.5, 10.0}});
  c.solid(tip, kTierRamps[2]);
  Mask trigger;
  trigger.capsule(9.0, 24.0, 11.5, 27.0, 1.0, 1.0);
  c.solid(trigger, kTierRamps[1]);
}

using ToolPainter = void (*)(Canvas&, const Ramp&);
constexpr ToolPainter kTools[3] = {pickaxe, axe, sword};  // runs of nine images, one per tier

// ---- arrows ----

struct ArrowLook {
  Ramp head, shaft, feather;
};

const Ramp kFeatherWhite{0x9A9AA6, 0xE8E8EE, 0xFFFFFF, 0xFFFFFF};

void arrow(Canvas& c, const ArrowLook& a, bool magic) {
  Mask shaft;
  shaft.capsule(5.5, 26.5, 22.5, 9.5, 1.0, 1.0);
  c.solid(shaft, a.shaft);
  // The fletching in the frame of the shaft: a from the tail towards the head, b out to either side.
  const Pt tail{5.0, 27.0}, u{0.707, -0.707}, v{0.707, 0.707};
  const double w = magic ? 5.0 : 3.6, len = magic ? 10.0 : 8.5;
  Mask feather;
  feather.poly(in_frame(tail, u, v, {{0, 0.6}, {0.5, w}, {len - 3, w}, {len, 0.6}}));
  feather.poly(in_frame(tail, u, v, {{0, -0.6}, {0.5, -w}, {len - 3, -w}, {len, -0.6}}));
  c.solid(feather, a.feather);
  Mask head;
  head.poly({{17.5, 7.0}, {29.0, 2.5}, {25.0, 14.5}, {22.5, 9.5}});
  c.solid(head, a.head);
  c.px(26, 5, a.head.shine);
  c.px(25, 6, a.head.shine);
}

}  // namespace

eng::Image paint_weapon(int image) {
  Canvas c;
  if (image >= 0 && image < 27) {
    kTools[image / kTierCount](c, kTierRamps[static_cast<size_t>(image % kTierCount)]);
  } else if (image == 27) {
    bow(c);
  } else if (image == 28) {
    crossbow(c);
  }
  return c.finish();
}

eng::Image paint_arrow(int image) {
  Canvas c;
  if (image >= 0 && image < kTierCount) {
    arrow(c, ArrowLook{kTierRamps[static_cast<size_t>(image)], kHandle, kFeatherWhite}, false);
  } else if (image == 9) {  // magma: a glowing head on a charred shaft with flame feathers
    arrow(c,
          ArrowLook{{0x9A1C04, 0xFF5A12, 0xFFB030, 0xFFF080}, {0x2A1A14, 0x4A2E22, 0xE06020, 0xFFA040},
                    {0xB83A08, 0xFF8A1E, 0xFFD048, 0xFFF0A0}},
          true);
  } else if (image == 10) {  // heaven: a crystal head on a golden shaft with white wings
    arrow(c,
          ArrowLook{{0x4A9AD8, 0xA8E4FF, 0xEAFBFF, 0xFFFFFF}, {0xA87A10, 0xE8B830, 0xFFE680, 0xFFF8C0},
                    {0x8AA6C8, 0xF4F8FF, 0xFFFFFF, 0xFFFFFF}},
          true);
  }
  return c.finish();
}

}  // namespace item_art
