#pragma once
// The move stick of control layout 0 (block 1 of the GUI pass): an invisible 150-pixel square over
// the left half of the screen, never on the desktop build. A press in the left half puts the square
// under it while no touch holds the stick; the touch that holds it (or, with none, the first held
// inside the square grown by `deadzone`) gives analog_direction (degrees, 0 right, -90 up) and
// analog_distance (at most 75) from the centre. Once a frame, while the player is free to walk
// (unpaused, alive, canWalk, no free flight), it moves the player: above z 70 by speed and direction
// from the view yaw, at z 70 and below by one Move_test.
struct ObjPlayer;

void move_stick(ObjPlayer& p);
