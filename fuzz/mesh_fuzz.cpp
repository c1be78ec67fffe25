// Mesh files: any text gives whole triangles of finite numbers, and never reads outside its lists.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/mesh_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MeshReadOptions options;
  options.scale = 2;
  if (size > 0) {
    options.flip_normals = (data[0] & 1) != 0;
    options.flip_v = (data[0] & 2) != 0;
  }
  const MeshReadResult mesh =
      read_obj_mesh(std::string_view(reinterpret_cast<const char*>(data), size), options);
  if (mesh.vertices.size() % 3 != 0) std::abort();
  for (const MeshVertex& v : mesh.vertices)
    for (float f : {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v})
      if (!std::isfinite(f)) std::abort();
  return 0;
}
