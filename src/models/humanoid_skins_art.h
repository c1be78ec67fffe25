#pragma once
// The skins of the game's people and the wound overlay, painted here by code (numbers from
// creature_skins.h). A person's sheet has the nine images of the humanoid rig (humanoid_art.h's
// kSkinImages, in the order of the player's skins): 0 the face on +x, which the map also shows as the
// person's marker, 1 the head's sides (the back of the head on the left, the face side on the right),
// 2 the back of the head, 3 its top, 4 the torso (its top row at the waist, the collar at the bottom,
// as the torso box lays it), 5 thigh, 6 shin (boots at the bottom), 7 upper arm, 8 forearm with the
// hand at the bottom. Each person is one row of the table in the .cpp; 63 dresses both the king and the
// yeti, so its white furs fit both. The forester's sheet has three: bark, the face panel, leafy tops.
// The wounds are kWoundStages cut-out images (only the marks opaque), stage 0 empty, each stage keeping
// the marks of the one before.
#include <vector>

#include "engine/image.h"

inline constexpr int kForesterSkinImages = 3;

// The sheet of a person's skin by sprite number; a number that is not a person's skin gives no images.
std::vector<eng::Image> humanoid_skin_frames(int sprite);
std::vector<eng::Image> wound_frames();

void register_humanoid_skins_art();
