#pragma once
// The skins of the fifteen animals and the creature marks, all painted here by code and registered
// under the numbers of models/creature_skins.h and model::kSprHeartSheet.
//
// Every sub-image is 32 x 32 and meant for nearest filtering. Each sheet holds its model's sub-images
// in the order the model reads them, up to the highest it reads; numbers a model skips (the tiger's
// and the deer's 10 to 14) carry the body coat. Texels are either solid or fully clear (alpha 0,
// dropped by the 210 alpha test); the clear ones are only in the cut-outs: the tigers' ears (9), the
// elephants' skirts (7, ragged along their lower edge) and the heart (133:2; the marks 133:0 and 133:1
// are not drawn yet and stay clear). The pig's and the sheep's body images join left to right, so
// their 2 x 1 repeat tiles without a seam.
//
// Boxes lay an image's top row at the second z they are given, so the images of the leg boxes (built
// from the hip down) carry the paw or hoof in their top rows, and the sheep's face, a box, is painted
// upside down; walls keep the top row at their first z, which the models give as the upper edge.

void register_animal_skins_art();
