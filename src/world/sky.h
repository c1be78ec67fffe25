#pragma once
// The sky of the game room, drawn from primitives every frame behind the world: the dome, the glow
// of dusk and dawn, the sun and the moon, the night layer, two cloud layers, and the fog that the
// clouds and the world are drawn in.
//
// Every piece is sized by the view range R, so a shorter view distance shrinks the sky and the fog
// together. The sky is drawn as the renderer's backdrop with culling and the alpha test off: it fills
// only the pixels that nothing has covered yet, so the world drawn before it (the opaque chunks) and
// everything drawn after it cover it, and its pieces blend over each other as if it came first.
#include <cstdint>

// What one frame of sky needs.
struct SkyFrame {
  double x = 0, y = 0, z = 0;  // the player's feet: every piece is centred on them
  double range = 500;          // R, the player's current view range
  double time = 0;             // time of day (turns the sun and the moon)
  double r = 255, g = 255, b = 255;  // light colour
  int setting = 0;             // sky setting: 0 HD, 1 pixel, 2 no clouds
  bool hell = false;           // the Hell arena's smoke in place of clouds
  double dayspeed = 0;         // clock rate: the clouds drift by a fifth of it a frame
};

// What the sky keeps between frames: the cloud picture in use (world object) and the drift of the
// cloud and star texture (player).
struct SkyDrift {
  int cldTxtName = 2;
  double SkyV = 0;
};

// A fog setting: colour 0xRRGGBB, start and end distance.
struct FogSetting {
  std::uint32_t colour = 0;
  double start = 0, end = 1;
};

// A fresh cloud picture: 2, 4 or 6 at random in the normal lands, 8 in the arena.
int pick_cloud_texture(bool hell);
// The background drawn for the clouds: the picture itself in HD, its pixel version (3, 5, 7; 9 in the
// arena) otherwise.
int cloud_background(int setting, int cldTxtName, bool hell);

// Fog above the water: the light colour from (r - 127.5) * 4R/1000 to R for the clouds and to 2R for
// the world. At the player's height 28 or below (under water): the colour (r/10, g/2, b) from -50 to
// 200 in both places. A range of 0 or less counts as 1.
FogSetting sky_fog(const SkyFrame& f, std::uint32_t fog_colour, bool for_clouds);

// Draws the whole sky and leaves the fog set for the world and the backdrop off; the caller restores
// culling and the alpha test.
// Picks a new cloud picture every frame while the light is nearly black, and moves the drift while
// clouds are drawn.
void draw_sky(const SkyFrame& f, std::uint32_t fog_colour, SkyDrift& drift);
