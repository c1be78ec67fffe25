#include "engine/gl_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace eng {

namespace {

bool is_driver_library(const char* name) {
  static const char* const kParts[] = {"dri", "gallium", "LLVM", "libGL", "libEGL", "glapi", "GLX"};
  for (const char* p : kParts)
    if (std::strstr(name, p)) return true;
  return false;
}

}  // namespace

void pin_gl_driver_libraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        if (info->dlpi_name && *info->dlpi_name && is_driver_library(info->dlpi_name))
          static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  // RTLD_NOLOAD only takes another reference to a library that is already there; RTLD_NODELETE
  // keeps it mapped after its last dlclose. The handle is deliberately never closed.
  for (const auto& n : names) dlopen(n.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace eng
