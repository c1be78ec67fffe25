// Commit lists: whatever "SaveCommit.lst" holds when a reader starts, finishing it never touches a file
// outside the save root, a list that is not whole changes no file but the temporaries, only a step on a
// directory can fail, and a finish that reports success leaves neither the list nor a temporary of the
// root's top directory behind (and a second finish has nothing left to do).
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "player/save_commit.h"

namespace fs = std::filesystem;

namespace {

struct Place {
  fs::path outside;  // beside the save root: must never change
  fs::path root;
};

const Place& place() {
  static const Place p = [] {
    char pattern[] = "/tmp/save_commit_fuzz.XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (!dir) std::abort();
    static const fs::path top = dir;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(top, ec);
    });
    return Place{top / "outside", top / "save"};
  }();
  return p;
}

void put(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string text_of(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Every regular file under a directory with its bytes, sorted by name.
std::vector<std::pair<std::string, std::string>> snapshot(const fs::path& dir) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out.emplace_back(fs::relative(e.path(), dir).string(), text_of(e.path()));
  std::sort(out.begin(), out.end());
  return out;
}

// The sweep looks at the top directory of the root, where every slot file lives.
bool is_temporary(std::string_view name) {
  return name.find('/') == std::string_view::npos && name.find(kStageSuffix) != std::string_view::npos;
}

// A list is whole when its first "end" line (a "\r" before the line break aside) is its last line.
bool whole(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = nl + 1;
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "end") return i + 1 == lines.size();
  return false;
}

// A slot's files mid-save, a directory where a file might be expected, and a file outside the root.
void lay_out(std::string_view list) {
  const Place& p = place();
  fs::remove_all(p.root);
  fs::remove_all(p.outside);
  put(p.outside / "Slot1.ini", "outside");
  put(p.outside / "Slot1.ini.save-new", "outside new");
  put(p.root / "Slot1.ini", "old slot");
  put(p.root / "Slot1.ini.save-new", "new slot");
  put(p.root / "logs/tree1.txt", "old log");
  put(p.root / "logs/tree1.txt.save-new", "new log");
  put(p.root / "Sett1.ini", "settings");
  put(p.root / "Sett1.ini.save-new.tmp-1-0", "torn write");
  put(p.root / "dir/inner.txt", "inside a directory");
  put(p.root / "dir.save-new", "file for a directory");
  put(p.root / std::string(kCommitListName), list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view list(reinterpret_cast<const char*>(data), size);
  const Place& p = place();
  lay_out(list);
  eng::set_save_root(p.root.string());
  const auto outside = snapshot(p.outside);
  const auto before = snapshot(p.root);

  const bool done = complete_pending_commit();
  if (snapshot(p.outside) != outside) std::abort();
  if (!whole(list)) {
    // Dropped: only the temporaries and the list itself may go, and nothing may appear.
    if (!done) std::abort();
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& f : before)
      if (!is_temporary(f.first) && f.first != kCommitListName) kept.push_back(f);
    if (snapshot(p.root) != kept) std::abort();
  }
  // Only the directories of the layout can stop a step; a list that names neither is carried out.
  if (!done && list.find("dir") == std::string_view::npos && list.find("logs") == std::string_view::npos) std::abort();
  if (done) {
    for (const auto& f : snapshot(p.root))
      if (is_temporary(f.first) || f.first == kCommitListName) std::abort();
    const auto after = snapshot(p.root);
    if (!complete_pending_commit() || snapshot(p.root) != after) std::abort();
  }
  return 0;
}
