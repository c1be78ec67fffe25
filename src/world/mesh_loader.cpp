/*
 * Turns a mesh file into a triangle list and appends it to an engine model. read_mesh_file tests
 * the name against a table of marks and joins what each matching reader returns; model_load_ext
 * opens the model only once there are vertices to add.
 */
#include "world/mesh_loader.h"

#include <optional>
#include <string>

#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "world/world_log.h"

namespace {

using Reader = MeshReadResult (*)(std::string_view, const MeshReadOptions&);

// The marks a file name is tested for, in this order; every mark the name contains is read. Only
// the OBJ reader exists: no file of the game uses the others.
struct Format {
  std::string_view mark;
  Reader reader;
};
constexpr Format kFormats[] = {
    {".mod", nullptr}, {".vtx", nullptr}, {".obj", read_obj_mesh},
    {".x", nullptr},   {".c", nullptr},   {".asc", nullptr},
};

}  // namespace

MeshReadResult read_mesh_file(std::string_view file, const MeshReadOptions& options) {
  MeshReadResult all;
  std::optional<std::string> text;
  bool read = false;
  for (const Format& f : kFormats) {
    // A mark counts anywhere in the name: "a.obj.c" is read as OBJ and then also logged for ".c".
    if (file.find(f.mark) == std::string_view::npos) continue;
    if (!f.reader) {
      world_log("mesh " + std::string(file) + ": the " + std::string(f.mark) + " format is not read");
      continue;
    }
    // The flag is separate from text because a missing file leaves text empty; without it, another
    // matching reader would repeat the read and the log line.
    if (!read) {
      text = eng::read_file(eng::Root::Data, file);
      read = true;
      if (!text) world_log("mesh " + std::string(file) + ": file missing");
    }
    if (!text) continue;
    MeshReadResult part = f.reader(*text, options);
    if (part.bad_faces > 0)
      world_log("mesh " + std::string(file) + ": " + std::to_string(part.bad_faces) + " bad faces skipped");
    all.vertices.insert(all.vertices.end(), part.vertices.begin(), part.vertices.end());
    all.faces += part.faces;
    all.bad_faces += part.bad_faces;
  }
  return all;
}

void model_load_ext(int model, std::string_view file, int flip_normals, int flip_v, double scale) {
  MeshReadOptions options;
  options.flip_normals = flip_normals != 0;
  options.flip_v = flip_v != 0;
  options.scale = scale;
  const MeshReadResult mesh = read_mesh_file(file, options);
  if (mesh.vertices.empty()) return;
  eng::Gfx& g = eng::gfx();
  // Checked after the read, so file problems are logged even when the model does not exist.
  if (!g.model_exists(model)) return;
  g.model_begin(model);
  for (const MeshVertex& v : mesh.vertices)
    g.model_vertex_normal_tex(model, v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v);
  g.model_end(model);
}
