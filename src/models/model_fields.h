#pragma once
// What a creature model reads of its creature besides x, y, z and its skin: the facing, the size, the
// leg, tail and head phases, the farm animals' love, and the look-at fields the model's look step
// writes. Every creature kind that a model draws inherits this struct once (as ObjPlayer inherits
// InventoryPanels); its skin is the damage fields' `texture`. Models are free functions that take the
// creature first, then these fields (written by the look step and the growth easing), then the skin.
#include "models/model_frame.h"

struct ModelFields : model::LookFields {
  double direction = 0;  // facing, degrees
  double scale = 1;
  double lrot = 0;       // leg swing
  double tailX = 0;      // tail wag
  double tailXX = 0;     // tail phase; also spins the love heart
  double headX = 0;      // head turn added to the look
  double love = 0;       // the heart's size; 0 hides it
};
