#pragma once
// Set-up shared by the benchmarks that run the game's own rooms: a fresh save directory under the
// system's temporary directory (named by the benchmark), the shipped data next to the binary, the
// null renderer without its draw log, the world log silent, and an empty runtime.
#include <filesystem>

#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/runtime.h"
#include "world/world_log.h"

inline std::filesystem::path bench_game_roots(const char* name) {
  const auto save = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(save);
  eng::set_save_root(save.string());
  eng::set_data_root(eng::find_data_root(eng::executable_dir()));
  eng::gfx_use_null();
  eng::gfx().set_log_enabled(false);
  world_log_echo(false);
  eng::reset_runtime();
  return save;
}
