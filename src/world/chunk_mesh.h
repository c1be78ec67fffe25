#pragma once
// Chunk meshing: the faces of one chunk of cells, built from the face masks, the block kinds and
// the column tops, textured from the block atlas and shaded by the columns around each cell.
//
// Every visible face is placed, textured and shaded by one face table; the same table gives the
// held-block and debris cubes (cube_models.h). A chunk mesh is an engine face model
// (eng::FaceRecord: the cell inside the chunk, the face as its corner set, the atlas tile and the
// grey), laid out by chunk_face_layout(), in two parts: the faces of kinds whose tiles have holes
// (block_see_through) and all others, each in the order of the cells (level, then row, then x)
// and of the faces within a cell (top, bottom, +y, -y, +x, -x). A rebuild writes both parts into
// two reusable buffers and hands them to the chunk's model in one upload.
#include <array>
#include <cstdint>
#include <span>

#include "engine/gfx_types.h"
#include "world/block_kinds.h"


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

// The face layout of chunk meshes for the loaded world's cell edge and atlas: corner set f is face f
// of the table (CubeFace order), positions in cells.
const eng::FaceLayout& chunk_face_layout();

// The faces of chunk (i, j, k), anchors relative to the chunk's corner. The spans point into the
// shared build buffers and stay valid until the next build. Reads each cell's mask and kind and the
// tops of its own and the four neighbouring columns (a column outside the world counts 0); the walk
// stops at the highest top of the chunk's columns, which the block store keeps exact, and a chunk
// that lies wholly above them reads nothing else.
struct ChunkFaces {
  std::span<const eng::FaceRecord> opaque, see_through;
};
ChunkFaces build_chunk_faces(int i, int j, int k);

// Rebuilds chunk (i, j, k): its mesh gets the chunk's faces (the model made on first use) and its
// dirty flag is cleared. Returns the number of faces.
int rebuild_chunk(int i, int j, int k);
// Rebuilds the chunk only when it is dirty; nothing otherwise.
void update_model(int i, int j, int k);

enum class ChunkPart { Opaque, SeeThrough };
// Rebuilds the chunk first when it is dirty, then draws the part at the chunk's corner with the block atlas.
// The draw takes the renderer's state as it is (alpha test, fog, culling, transform); the faces
// carry their own grey and ignore the draw colour, as every own-coloured vertex does.
void draw_chunk(int i, int j, int k, ChunkPart part);

// Frees the engine model of every chunk mesh (the block store calls it when the world goes).
void release_chunk_meshes();
