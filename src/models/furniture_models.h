#pragma once
// The models of the furniture, drawn at a piece's point (x, y, z) in world units, each under its own
// world transform, which is back at identity afterwards. w and h are half the footprint's sides.
//
//   table     a leg (-2, -2, 0)-(2, 2, 12), four side walls from 12 to 16 on the footprint, the top at 16
//   chair     turned by r: the seat box 0 to 8 with its top over the front half (local y 0 to h), the
//             back over the rear half (local y -h to 0) from 8 to 16 with its sides, faces and top
//   fence     a post 4 x 4 from 0 to 16 with its top; per neighbour two rails 2 wide and 3 high from the
//             post's centre 8 units toward it, at 6 to 9 and 12 to 15
//   trap      a plate 0 to 2 on the footprint; five three-sided spikes from height 1, actZ tall, over
//             (-2, -2)-(2, 2) and the four corners (±2, ±2)-(±6, ±6)
//   door      a panel local x 0 to 16, y -2 to 2, z 0 to 32, turned by `turn` about its hinge edge x 0,
//             the hinge at (x - rx, y + ry, z)
//   bed       turned by r: a box 2w wide from local y -24 to 8, 8 high: sides at x = ±w, the front
//             (background 30) at y 8, the back at y -24, the top at 8
//   bed half  a box on its footprint, 8 high, with the colour's sides, front, back and top, at `alpha`
#include "models/furniture_skins.h"

inline constexpr double kPieceHalf = 7.5;     // w and h of every piece but the door
// Half the side of the square about its cell's middle in which a closed door pushes whoever stands
// there: a quarter of the offset a step outruns a walk of 3 units a step only beyond 15 units, so the
// square reaches past the cell.
inline constexpr double kDoorHoldHalf = 12;
inline constexpr double kDoorHalfThick = 2;  // half the door panel's thickness, which two doors touch by

struct FenceRails {
  bool xp, xm, yp, ym;  // a neighbour found along +x, -x, +y, -y
};

void draw_table_model(double x, double y, double z);
void draw_chair_model(double x, double y, double z, double r);
void draw_fence_model(double x, double y, double z, FenceRails rails);
void draw_trap_model(double x, double y, double z, double actZ);
void draw_door_model(double x, double y, double z, double turn, double rx, double ry);
void draw_bed_model(double x, double y, double z, double r, const BedColourBgs& bgs);
void draw_bed_half_model(double x, double y, double z, const BedColourBgs& bgs, double alpha);
