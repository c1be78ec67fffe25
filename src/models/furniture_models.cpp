/*
 * Draws tables, chairs, fences, traps, doors and beds straight from walls, floors, cuboids and
 * cones, with no state kept between calls. Each model sets the renderer's transform through place,
 * draws in local coordinates with z = 0 at its foot, and puts the identity back so that later
 * drawing is not shifted. The half bed also changes the renderer's alpha and restores it.
 */
#include "models/furniture_models.h"

#include "engine/gfx_renderer.h"

namespace {

constexpr double w = kPieceHalf, h = kPieceHalf;

constexpr double kLegHalf = 2, kLegTop = 12, kTableTop = 16;
constexpr double kSeatTop = 8, kBackTop = 16;
constexpr double kPostHalf = 2, kPostTop = 16, kRailHalf = 1, kRailReach = 8;
// The z ranges of the lower and upper rail, both below the post's top at 16.
constexpr double kRailBands[2][2] = {{6, 9}, {12, 15}};
// The spikes start at 1, inside the plate that ends at 2, so their bases stay hidden.
constexpr double kPlateTop = 2, kSpikeFoot = 1, kSpikeHalf = 2, kSpikeCorner = 4;
constexpr int kSpikeSides = 3;
constexpr double kDoorLength = 16, kDoorHeight = 32;
constexpr double kBedHeight = 8, kBedFront = 8, kBedBack = -24;

eng::Tex spr(int sheet, int img) { return eng::Tex::sprite(sheet, img); }
eng::Tex bg(int n) { return eng::Tex::background(n); }

// The transform of a model: turned by `turn` about the vertical axis, then moved to (x, y, z).
void place(double x, double y, double z, double turn) {
  // Transforms accumulate, so start from identity. The turn must precede the move, or the piece
  // would swing around the world's origin instead of its own.
  eng::Gfx& g = eng::gfx();
  g.transform_identity();
  g.transform_add_rotation_z(turn);
  g.transform_add_translation(x, y, z);
}

// The four side walls of a box, each with its own texture: -y, +x, +y, -x.
void walls(double x1, double y1, double x2, double y2, double z1, double z2, eng::Tex south, eng::Tex east,
           eng::Tex north, eng::Tex west) {
  // The walls run round the box, each starting at the corner where the last ended. Top and bottom
  // are left to the caller.
  eng::Gfx& g = eng::gfx();
  g.draw_wall(x1, y1, z1, x2, y1, z2, south);
  g.draw_wall(x2, y1, z1, x2, y2, z2, east);
  g.draw_wall(x2, y2, z1, x1, y2, z2, north);
  g.draw_wall(x1, y2, z1, x1, y1, z2, west);
}
void walls(double x1, double y1, double x2, double y2, double z1, double z2, eng::Tex all) {
  walls(x1, y1, x2, y2, z1, z2, all, all, all, all);
}

}  // namespace

void draw_table_model(double x, double y, double z) {
  eng::Gfx& g = eng::gfx();
  place(x, y, z, 0);
  g.draw_cuboid(-kLegHalf, -kLegHalf, 0, kLegHalf, kLegHalf, kLegTop, spr(kSprTableSkin, 2));
  walls(-w, -h, w, h, kLegTop, kTableTop, spr(kSprTableSkin, 1));
  g.draw_floor(-w, -h, kTableTop, w, h, kTableTop, spr(kSprTableSkin, 0));
  g.transform_identity();
}

void draw_chair_model(double x, double y, double z, double r) {
  eng::Gfx& g = eng::gfx();
  place(x, y, z, r);
  const eng::Tex face = spr(kSprChairSkin, 0), seat = spr(kSprChairSkin, 1), back = spr(kSprChairSkin, 2);
  walls(-w, -h, w, h, 0, kSeatTop, seat);
  // Only the half from y = 0 is covered; the back stands on the other half.
  g.draw_floor(-w, 0, kSeatTop, w, h, kSeatTop, face);
  walls(-w, -h, w, 0, kSeatTop, kBackTop, face, back, face, back);
  g.draw_floor(-w, -h, kBackTop, w, 0, kBackTop, face);
  g.transform_identity();
}

void draw_fence_model(double x, double y, double z, FenceRails rails) {
  eng::Gfx& g = eng::gfx();
  place(x, y, z, 0);
  const double p = kPostHalf;
  walls(-p, -p, p, p, 0, kPostTop, spr(kSprFenceSkin, 0));
  g.draw_floor(-p, -p, kPostTop, p, p, kPostTop, spr(kSprFenceSkin, 1));
  const eng::Tex rail = spr(kSprFenceSkin, 2);
  const double a = kRailHalf, d = kRailReach;
  for (const auto& band : kRailBands) {
    // Each rail starts at the post's centre, so no gap shows at the post. With xp alone, two rails
    // run from x = 0 to 8; with no flag set, the post stands bare.
    if (rails.xp) g.draw_cuboid(0, -a, band[0], d, a, band[1], rail);
    if (rails.xm) g.draw_cuboid(-d, -a, band[0], 0, a, band[1], rail);
    if (rails.yp) g.draw_cuboid(-a, 0, band[0], a, d, band[1], rail);
    if (rails.ym) g.draw_cuboid(-a, -d, band[0], a, 0, band[1], rail);
  }
  g.transform_identity();
}

void draw_trap_model(double x, double y, double z, double actZ) {
  eng::Gfx& g = eng::gfx();
  place(x, y, z, 0);
  const eng::Tex faces = spr(kSprTrapSkin, 0);
  g.draw_floor(-w, -h, 0, w, h, 0, faces);
  walls(-w, -h, w, h, 0, kPlateTop, spr(kSprTrapSkin, 1));
  g.draw_floor(-w, -h, kPlateTop, w, h, kPlateTop, faces);
  // At 0 or less only the plate is drawn. The tips reach 1 + actZ, so they clear the plate's top
  // once actZ passes 1: at 5 they stand at 6, 4 above it.
  if (actZ > 0) {
    const eng::Tex spike = spr(kSprTrapSkin, 2);
    const double s = kSpikeHalf, c = kSpikeCorner, top = kSpikeFoot + actZ;
    g.draw_cone(-s, -s, kSpikeFoot, s, s, top, spike, 1, 1, false, kSpikeSides);
    // Mirrors one cone into the four corners, each spanning 2 to 6 from the centre on both axes.
    for (const double sx : {-1.0, 1.0})
      for (const double sy : {-1.0, 1.0})
        g.draw_cone(sx * s, sy * s, kSpikeFoot, sx * (s + c), sy * (s + c), top, spike, 1, 1, false, kSpikeSides);
  }
  g.transform_identity();
}

void draw_door_model(double x, double y, double z, double turn, double rx, double ry) {
  eng::Gfx& g = eng::gfx();
  // The door's length starts at local x = 0, so it turns about that edge and not its middle. Note
  // the signs: rx is subtracted, ry added.
  place(x - rx, y + ry, z, turn);
  const eng::Tex face = spr(kSprDoorSkin, 0), edge = spr(kSprDoorSkin, 1);
  const double t = kDoorHalfThick;
  walls(0, -t, kDoorLength, t, 0, kDoorHeight, face, edge, face, edge);
  g.draw_floor(0, -t, kDoorHeight, kDoorLength, t, kDoorHeight, edge);
  g.draw_floor(0, -t, 0, kDoorLength, t, 0, edge);
  g.transform_identity();
}

void draw_bed_model(double x, double y, double z, double r, const BedColourBgs& bgs) {
  eng::Gfx& g = eng::gfx();
  place(x, y, z, r);
  // The bed is 32 long but not centred: 24 lie toward -y and 8 toward +y, and r turns it about
  // that off-centre origin.
  walls(-w, kBedBack, w, kBedFront, 0, kBedHeight, bg(bgs.back), bg(bgs.sides), bg(kBgBedFront), bg(bgs.sides));
  g.draw_floor(-w, kBedBack, kBedHeight, w, kBedFront, kBedHeight, bg(bgs.top));
  g.transform_identity();
}

void draw_bed_half_model(double x, double y, double z, const BedColourBgs& bgs, double alpha) {
  eng::Gfx& g = eng::gfx();
  // Alpha is renderer state that outlasts this call, so the old value is kept and put back at the
  // end.
  const double was = g.state().alpha;
  g.set_alpha(alpha);
  place(x, y, z, 0);
  walls(-w, -h, w, h, 0, kBedHeight, bg(bgs.back), bg(bgs.sides), bg(kBgBedFront), bg(bgs.sides));
  g.draw_floor(-w, -h, kBedHeight, w, h, kBedHeight, bg(bgs.top));
  g.transform_identity();
  g.set_alpha(was);
}
