#pragma once
// DrawModelPlayer(skin): the menu's dressed preview. The humanoid rig at scl = _scale +
// (armorBody[4] - 4) / 50 (a size outside 0 to 7 counts as 4), arms hanging 2 degrees outward, a foot
// on each shin, no weapon, and the layers of global.armorBody drawn in the chains of their parts: 0
// trousers (71:v; 0-7 also the upper shins, 8-15 end at the knee), 1 shirt (72:2v body, 72:2v+1
// shoulders and sleeves; 8-15 long sleeves; without it bare shoulders in skin 8), 2 shoes (73:v; 8-15
// a sole and a toe cap), 3 hat (74:v; 8-15 four spikes), 6 hair (84:4v..4v+3), 7 face (75:v), 8 tattoo
// (85:v), 9 wings (86:v, opened by rot2 + 5 and 5 - rot2 behind the back). A value outside its layer's
// range (-1 included) is not drawn; the skin (layer 5) comes in as the parameter.
#include "models/humanoid.h"

// The body scale of a look size value.
double player_model_scale(double base_scale, int size_value);

void DrawModelPlayer(const GameObject& self, const HumanoidFields& h, int skin);
