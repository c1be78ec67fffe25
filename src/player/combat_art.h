#pragma once
// The pictures and sounds of shots and blows, made by our own code: the arrow skins (27, one per tool
// image of the weapon sheet in its tier's colour; flying arrows use 0 to 8), the Magma and Heaven
// shafts, the fireball (8 frames), and the hit, pain, hurt and heavy-sword sounds.
void register_combat_art();
