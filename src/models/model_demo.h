#pragma once
// `model_demo`: a room that shows every creature model on a lit checker floor of 16-unit cells, for
// looking at the models (`blockvale --room model_demo [--camera X,Y,Z,YAW,PITCH]`). It draws the rows
// of model_demo_rows.h one behind another along +y from the origin, each beginning with one 16-unit
// cube to judge sizes by, under the state the world pass draws creatures in (culling off, alpha test
// at 210), and writes every model's name under it.
//
// The camera is the --camera pose when one is given (the eye 12 above its z, as the player's), else
// a view of the first rows from the -y side. The still viewer the models turn to is that pose's
// player: it stands there, never moves and takes no toast.
#include "models/model_frame.h"

inline constexpr double kModelDemoFloorZ = 0;  // the floor's height; rows start 12 above it

// The still viewer of the room for a camera pose, as the rows get it.
model::Onlooker model_demo_viewer();

// Registers the floor's picture, the room and its controller kind.
void register_model_demo_room();
