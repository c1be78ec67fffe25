#pragma once
// Chunk meshing: the triangles of one chunk of cells, built from the face masks, the block kinds and
// the column tops, textured from the block atlas and shaded by the columns around each cell.
//
// Every visible face is two triangles (six vertices) placed, textured and shaded by one face table;
// the same table gives the held-block and debris cubes (cube_models.h). A rebuild writes 16-byte
// packed vertices (eng::PackedVertex: whole model units, texture steps over the atlas) into one
// reusable buffer and hands it to the chunk's engine model in one upload. A chunk spans
// cell edge x chunk edge units (128 by default), well inside the packed range.
#include <array>
#include <cstdint>
#include <span>

#include "engine/gfx_types.h"

// Atlas tile columns and row of a block kind: image m = kind - 1 lies in group G = m / T and row
// r = m mod T; column 4G + 1 is the top, 4G + 2 every side, 4G + 3 the bottom.
struct BlockTiles {
  int top = 0, side = 0, bottom = 0, row = 0;
};
BlockTiles block_tiles(int kind, int tiles_per_side);

// One face of a cell in the order a rebuild emits them: top, bottom, +y, -y, +x, -x.
enum class CubeFace : std::uint8_t { Top, Bottom, PosY, NegY, PosX, NegX };
inline constexpr int kCubeFaceCount = 6;

// A corner of a face triangle: its offset (a, b, c) from the cell's low corner, in cells, and its
// place (u, v) inside the tile (0 at the tile's left and top edges, 1 at the right and bottom).
struct FaceCorner {
  std::uint8_t a, b, c;
  float u, v;
};

struct FaceSpec {
  int bit;                            // face-mask bit
  int tile;                           // 0 top, 1 side, 2 bottom tile column
  std::array<FaceCorner, 6> corners;  // two counter-clockwise triangles seen from outside
  int grey;                           // unshaded grey
  // Darkening weights of the shading flags s1 (own column) .. s5 (y + 1 column).
  std::array<float, 5> shade;
};
const FaceSpec& face_spec(CubeFace f);

// Writes the six vertices of face f of the cell whose low corner is at (x0, y0, z0) in model units
// (cell edge `edge`), textured with the tile of `kind` in an atlas of T tiles a side, with the given
// vertex grey (own colour, alpha 1) or without a colour of its own. Returns the end of what it wrote.
eng::GfxVertex* emit_face(eng::GfxVertex* out, CubeFace f, float x0, float y0, float z0, float edge, int kind,
                          int tiles_per_side, int grey, bool own_colour = true);

// The triangles of chunk (i, j, k) as packed vertices, positions relative to the chunk's corner, own
// colour on every vertex. Tile edges are packed on their own, so neighbouring tiles meet exactly; a
// cell value past the atlas's last column is held at its right edge. The span points into
// the one shared build buffer and stays valid until the next build. Reads each cell's mask and kind
// and the five column tops around it; the walk up a column stops at its top, which the block store
// keeps exact.
std::span<const eng::PackedVertex> build_chunk_vertices(int i, int j, int k);

// Rebuilds chunk (i, j, k): its mesh gets the chunk's triangles (made on first use) and its dirty
// flag is cleared. Returns the number of faces.
int rebuild_chunk(int i, int j, int k);
// Rebuilds the chunk only when it is dirty; nothing otherwise.
void update_model(int i, int j, int k);

enum class ChunkPart { Opaque, SeeThrough };
// Rebuilds the chunk first when it is dirty, then draws the part at the chunk's corner with the block atlas.
void draw_chunk(int i, int j, int k, ChunkPart part);

// Frees the engine model of every chunk mesh (the block store calls it when the world goes).
void release_chunk_meshes();
