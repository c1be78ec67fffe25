#pragma once
// The pictures and sounds of the held weapon, made by our own code: the hand skin (sprite 167: 0 the
// fist, 1 the skin of the hand meshes), the sparks of a Magma arrow (38, one image) and of a Heaven
// arrow (41, eight frames), the furniture textures the hand draws first and the pieces reuse (the
// numbers of models/furniture_skins.h: table, trap, chair, fence, door and the bed of colour 0 with
// the front every colour shares), the two swing sounds, the reload and the shot, and the four hit
// sounds of mining.
void register_weapon_art();
