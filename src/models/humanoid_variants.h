#pragma once
// The humanoid rig's variants for the biome enemies and bosses. Each draws its caller at (x, y, z) in
// the caller's skin and rig fields (humanoid.h) at _scale, runs in the caller's bracket as DrawNPC
// does, and holds no weapon whatever war says. What each changes of the rig:
// - DrawYeti: the wound overlay, a tuft on the head (image 5), thick upper arms, both arms on rotKick.
// - DrawGolem: legs spread 10 degrees and arms 20 degrees wider even at rest, thick shins, upper
//   arms and forearms, a chest and a waist for the torso, a head half as wide, both arms on rotKick.
// - DrawForester: a walking tree of its own parts, in skin images 0 bark, 1 the face panel, 2 leafy
//   tops: uneven legs, a trunk with the face that leans forward by a quarter of rotKick, four
//   crowns (the upper two turning with rot7), long thin arms at two heights, both on rotKick, no head.
// - DrawWitch: the toast "Wizard Forest" while the viewer's eye is strictly within 40 of
//   (x, y, z + 7); the torso twists with rot5 and carries the robe and the hat, two cones open at the
//   base in image 4; both arms on rotKick.
// - DrawPhantom: the rig with the wound overlay; the head keeps level.
// The wound overlay is a quad in front of the chest, in the torso's chain, showing wound_stage of
// sprite 140; only the opaque texels of a stage (the marks) show under the alpha test.
#include "creatures/creature_fields.h"
#include "models/humanoid.h"
#include "models/model_frame.h"

// The stage of the wound overlay: the whole part of (hpmax - hp) 10 / hpmax, held to 0..10; 0 while
// hpmax is not above 0 (and for hit points that are not numbers).
int wound_stage(double hp, double hpmax);

void DrawYeti(const GameObject& self, const HumanoidFields& h, const CreatureFields& life, int skin);
void DrawGolem(const GameObject& self, const HumanoidFields& h, int skin);
void DrawForester(const GameObject& self, const HumanoidFields& h, int skin);
void DrawWitch(const GameObject& self, const HumanoidFields& h, int skin,
               const model::Onlooker& viewer = model::onlooker());
void DrawPhantom(const GameObject& self, const HumanoidFields& h, const CreatureFields& life, int skin);

// Adds the model room's rows of the humanoids: DrawNPC with sword and crossbow, every variant
// walking and striking, and a wounded yeti and phantom.
void register_humanoid_rows();
