#pragma once
// The world pass: everything of the 3D world in front of the sky, once a frame. It fixes the view
// circle, sets the view flag of the creature families, fires the draw events of every kind of 3D
// object in a fixed order of twelve phases, lazily rebuilds and draws the chunks inside the circle,
// and draws the ground floor, the sea or lava, the sea-bed and the sun and moon glitter.
//
// The opaque part of the chunks comes first, nearest first, then the backdrop (the sky, drawn only
// into the pixels still empty), then the phases; the see-through part of the chunks keeps the place
// of the chunks among them. So the picture is the one the phase order gives with the sky beneath it,
// while covered pixels fail the depth test before they are shaded.
//
// It runs as the world object, inside the 3D draw, after the projection and the world's fog have
// been set, with back-face culling and the depth test on. It leaves the draw colour white, alpha 1,
// normal blending, culling on, the alpha test off and fog off.
#include <functional>

// What the pass reads and writes of the world object.
struct WorldPassFields {
  // The view circle: centre (lx, ly), radius ld. Recomputed at the start of every pass.
  double lx = 0, ly = 0, ld = 0;
  // Chunk counts along x, y and z.
  int c1 = 0, c2 = 0, c3 = 0;
  // Sea (or lava) frame and glitter frame counters, advanced only by the pass.
  double waterImg = 0, refImg = 0;
  int tex_w = 16;  // ground texture (background)
  int wSZ = 256;   // repeat count of the sea texture
  // The light colour, 0 to 255 per channel.
  double r = 255, g = 255, b = 255;
};

// What the pass reads of the player.
struct WorldPassViewer {
  double x = 0, y = 0, z = 0;
  double yawC = 0;  // camera yaw in degrees
};

// The location whose world is loaded, from the hand-over globals.
enum class WorldLocation { Forest, Frozenland, Heaven, HellArena };
WorldLocation current_location();

// Chunk counts of the loaded world (ceil of the cell counts over the chunk edge).
void set_chunk_counts(WorldPassFields& self);

// Centre and radius of the view circle for a player, into lx, ly, ld.
void compute_view_circle(WorldPassFields& self, const WorldPassViewer& player);

// Whether the point (x, y) lies inside the view circle.
bool in_view_circle(const WorldPassFields& self, double x, double y);
// Whether the chunk column (i, j) lies inside the view circle.
bool chunk_in_view(const WorldPassFields& self, int i, int j);

// What lies behind the whole world, drawn once the opaque chunks are down: it is expected to draw
// with the engine's backdrop setting on, and the pass restores its own render state afterwards.
using Backdrop = std::function<void()>;

// The pass.
void draw_world(WorldPassFields& self, const WorldPassViewer& player, const Backdrop& backdrop = {});
