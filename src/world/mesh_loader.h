#pragma once
// Text mesh files: the rigid part models of the dinosaurs and the held tools.
//
// model_load_ext appends the triangles of a shipped mesh file to a model. The format is chosen by the
// file name; the OBJ subset below is the one the game's files use:
//   - a file is one or more groups; a group is a run of position lines ("v x y z"), then a run of
//     normal lines ("vn x y z"), then a run of texture lines ("vt u v"), then a run of face lines,
//     each run closed by some other line (a comment) before the next one starts;
//   - a face line is "f" and corners "p/t/n" (1-based indices counted over the whole file; an empty
//     t, "p//n", takes texture coordinate (0, 0); index 0 is the zero entry of its list);
//   - a face of n corners is the fan (1, k - 1, k), k = 3 .. n.
// Every index is checked against the entries read so far: a face that names one beyond them, or that
// is not of the form above, is skipped. Lines of any other kind are ignored.
#include <string_view>
#include <vector>

struct MeshVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};

struct MeshReadOptions {
  bool flip_normals = false;  // every normal negated
  bool flip_v = false;        // every texture v becomes 1 - v
  double scale = 1;           // every position multiplied by it
};

struct MeshReadResult {
  std::vector<MeshVertex> vertices;  // a triangle list: three vertices a triangle
  int faces = 0;                     // faces kept
  int bad_faces = 0;                 // faces skipped
};

// Reads OBJ text of the subset above. Never fails: what cannot be read is left out.
MeshReadResult read_obj_mesh(std::string_view text, const MeshReadOptions& options);

// Reads a mesh file from the data directory by the marks in its name (".obj" is the only format
// built; other marks are reported and give nothing). A missing file gives nothing.
MeshReadResult read_mesh_file(std::string_view file, const MeshReadOptions& options);

// Appends the triangles of a shipped mesh file to `model` (an engine model the caller has just
// created), with the flips and scale given. Every call in the game passes 0, 1 and 2. A file that
// cannot be read leaves the model as it was.
void model_load_ext(int model, std::string_view file, int flip_normals, int flip_v, double scale);
