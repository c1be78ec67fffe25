#pragma once
// Test helpers for anything that touches files: fresh directories that are removed afterwards, a
// scoped save root (and data root) pointing at them, and helpers that read files back.
//
//   class MyTest : public eng::test::SaveRootTest {};   // every test gets an empty save root
//   roots.put_data("height.txt", "...");                 // fixture file in the data root
//   EXPECT_EQ(eng::test::read_save_text("level.txt"), "...");
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/files.h"
#include "engine/ini.h"

namespace eng::test {

// A fresh, empty directory under the system temp directory, removed with its contents at destruction.
class TempDir {
 public:
  explicit TempDir(const std::string& tag = "tmp") {
    std::string pattern = (std::filesystem::temp_directory_path() / ("blockvale-" + tag + "-XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data())) path_ = buf.data();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

inline std::optional<std::string> read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes a file directly (not through the engine), creating parent directories.
inline void write_text(const std::filesystem::path& p, const std::string& content) {
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
}

// Every entry of a directory (names only, sorted), for checking that no temporary files are left.
inline std::vector<std::string> dir_entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Points the save root at a fresh directory and the data root at another (or at a fixtures
// directory) for its lifetime; the previous roots come back at destruction.
class ScopedRoots {
 public:
  ScopedRoots() : old_save_(eng::save_root()), old_data_(eng::data_root()), save_("save"), data_("data") {
    eng::set_save_root(save_.str());
    eng::set_data_root(data_.str());
  }
  ~ScopedRoots() {
    eng::set_save_root(old_save_);
    eng::set_data_root(old_data_);
  }
  ScopedRoots(const ScopedRoots&) = delete;
  ScopedRoots& operator=(const ScopedRoots&) = delete;

  // Reads the data root from a directory of fixtures instead of the fresh one.
  void use_data_dir(const std::string& dir) { eng::set_data_root(dir); }

  // The root itself when `name` is empty.
  std::filesystem::path save_path(const std::string& name = "") const {
    return name.empty() ? save_.path() : save_.path() / name;
  }
  std::filesystem::path data_path(const std::string& name = "") const {
    std::filesystem::path root(eng::data_root());
    return name.empty() ? root : root / name;
  }
  void put_save(const std::string& name, const std::string& content) const { write_text(save_path(name), content); }
  void put_data(const std::string& name, const std::string& content) const { write_text(data_path(name), content); }

 private:
  std::string old_save_, old_data_;
  TempDir save_, data_;
};

// A fixture whose every test starts with empty save and data roots.
class SaveRootTest : public ::testing::Test {
 protected:
  ScopedRoots roots;
};

// Whole text of a file on the save root, "" when missing.
inline std::string read_save_text(const std::string& name) {
  return eng::read_file(eng::Root::Save, name).value_or("");
}

// Lines of a text file on a root (without line breaks).
inline std::vector<std::string> read_lines(eng::Root root, const std::string& name) {
  std::vector<std::string> lines;
  eng::TextReader r(root, name);
  while (!r.eof()) lines.push_back(r.readln());
  return lines;
}

// One ini value, or nullopt when the file, section or key is missing.
inline std::optional<std::string> read_ini_value(eng::Root root, const std::string& file, const std::string& section,
                                                 const std::string& key) {
  eng::Ini ini(root, file);
  if (!ini.key_exists(section, key)) return std::nullopt;
  return ini.read_string(section, key, "");
}

inline double read_ini_real(eng::Root root, const std::string& file, const std::string& section,
                            const std::string& key, double def = 0) {
  eng::Ini ini(root, file);
  return ini.read_real(section, key, def);
}

}  // namespace eng::test
