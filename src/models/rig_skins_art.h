#pragma once
// The skins of the dinosaurs, the pterodactyl and the dragons, painted here by code (numbers from
// creature_skins.h). The T-rex, raptor and dragon sheets share one layout whose every image fits the
// faces both bodies put it on (the T-rex's head sides are the dragon's face, its head ends the
// dragon's skull sides, and so on), so sheet 177 dresses the T-rex, the raptor and the travel dragon.
// Teeth and membranes are cut out (alpha 0 off the shape); everything else is opaque.
#include <vector>

#include "engine/image.h"

inline constexpr int kBipedSkinImages = 19;  // 0-15 the dinosaurs', 17 and 18 the dragons' membranes
inline constexpr int kPterodactylSkinImages = 4;
inline constexpr int kQuadrupedSkinImages = 11;

// The sheets by sprite number; a number that is not one of these skins gives no images.
std::vector<eng::Image> rig_skin_frames(int sprite);

void register_rig_skins_art();
