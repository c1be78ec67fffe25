#pragma once
// The developer tool that turns a height picture into a height file, and the picture of our own
// that the menu's developer key hands it (image asset 185).
#include "engine/image.h"
#include "engine/list_codec.h"

inline constexpr int kTerrainPictureAsset = 185;
inline constexpr const char* kTerrainToolFile = "array4.txt";

// Reads the picture of a sprite (or, failing that, a background) with that number as a square of its
// width: sets global.gridparts to the width - 1 and every global.heights entry (i, j) to the value
// (the largest of red, green and blue) of pixel column i, row j, divided by 255 and times `scale`;
// then writes global.heights to array4.txt on the save root. The drawing colour is white afterwards.
// A missing picture changes nothing and is reported.
void terrain_create(int image, double scale);

// The heights of a picture as terrain_create reads them, without touching any global.
eng::ListArray heights_from_picture(const eng::Image& picture, double scale);
// Registers sprite 185 from the shipped picture data/terrain_height.png (a placeholder if it is missing).
void register_terrain_picture();
// A grey picture of heights between 0 and `scale` (value = height / scale * 255, rounded).
eng::Image picture_from_heights(const eng::ListArray& heights, double scale);
