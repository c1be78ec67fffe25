#include "player/save_commit.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/files.h"

namespace fs = std::filesystem;
using eng::Root;

namespace {

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string temp_name(std::string_view target) { return std::string(target) + std::string(kStageSuffix); }

// A target may be replaced when it is missing or a regular file (a directory, say, may not).
bool replaceable(std::string_view name) {
  const auto path = eng::resolve(Root::Save, name);
  if (!path) return false;
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(*path, ec);
  if (ec) return st.type() == fs::file_type::not_found;
  return st.type() == fs::file_type::not_found || st.type() == fs::file_type::regular;
}

// Renames over the target; a temporary file that is gone was moved by an earlier, interrupted run.
bool do_rename(std::string_view temp, std::string_view target) {
  const auto from = eng::resolve(Root::Save, temp);
  const auto to = eng::resolve(Root::Save, target);
  if (!from || !to) return false;
  std::error_code ec;
  if (!fs::exists(*from, ec)) return true;
  fs::rename(*from, *to, ec);
  return !ec;
}

// A name the save root can hold; a temporary name adds only the suffix to its target, so it is safe too.
bool safe_name(std::string_view name) { return eng::normalize_name(name).has_value(); }

struct ListEntry {
  bool rename = true;
  std::string temp, target;
};

// Entries of a whole list (one that ends with its closing line); nullopt for a list that is not whole.
// `refused` counts the lines naming a file the save root cannot hold.
std::optional<std::vector<ListEntry>> parse_list(std::string_view text, int& refused) {
  refused = 0;
  std::vector<ListEntry> out;
  bool whole = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (whole) return std::nullopt;  // nothing may follow the closing line
    if (line == "end") {
      whole = true;
      continue;
    }
    const std::size_t t1 = line.find('\t');
    if (t1 != 1) continue;
    const std::string_view rest = line.substr(2);
    const std::size_t t2 = rest.find('\t');
    // Temporary names are always their target plus the stage suffix, and every name is one the save
    // root can hold; anything else is not ours (and could never be carried out).
    if (line[0] == 'R' && t2 != std::string_view::npos) {
      const std::string_view temp = rest.substr(0, t2), target = rest.substr(t2 + 1);
      if (!safe_name(target) || !safe_name(temp))
        ++refused;
      else if (temp == temp_name(target))
        out.push_back({true, std::string(temp), std::string(target)});
    } else if (line[0] == 'D' && t2 == std::string_view::npos && !rest.empty()) {
      if (safe_name(rest))
        out.push_back({false, {}, std::string(rest)});
      else
        ++refused;
    }
  }
  if (!whole) return std::nullopt;
  return out;
}

bool carry_out(const std::vector<ListEntry>& entries) {
  bool ok = true;
  for (const ListEntry& e : entries) {
    if (e.rename)
      ok = do_rename(e.temp, e.target) && ok;
    else
      ok = eng::file_delete(Root::Save, e.target) && ok;
  }
  return ok;
}

void sweep_temporaries() {
  for (const std::string& name : eng::list_files(Root::Save))
    // Ours, and the file layer's own temporaries of them left by a crash mid-write.
    if (ends_with(name, kStageSuffix) || name.find(std::string(kStageSuffix) + ".") != std::string::npos)
      eng::file_delete(Root::Save, name);
  eng::remove_stale_temporaries(Root::Save);  // whole-file writes cut short by a crash
}

}  // namespace

bool SaveCommit::stage_text(std::string_view name, std::string_view bytes) {
  const std::string temp = temp_name(name);
  if (!eng::write_file_atomic(Root::Save, temp, bytes)) {
    failed_ = true;
    eng::file_delete(Root::Save, temp);
    return false;
  }
  entries_.push_back({true, temp, std::string(name)});
  return true;
}

bool SaveCommit::stage_copy(std::string_view src, std::string_view dst) {
  if (!eng::file_exists(Root::Save, src)) {
    stage_delete(dst);
    return true;
  }
  const std::string temp = temp_name(dst);
  if (!eng::file_copy(Root::Save, src, Root::Save, temp)) {
    failed_ = true;
    eng::file_delete(Root::Save, temp);
    return false;
  }
  entries_.push_back({true, temp, std::string(dst)});
  return true;
}

void SaveCommit::stage_delete(std::string_view name) { entries_.push_back({false, {}, std::string(name)}); }

bool SaveCommit::commit() {
  bool ok = !failed_;
  for (const Entry& e : entries_)
    if (!replaceable(e.target)) ok = false;
  if (!ok) {
    abandon();
    return false;
  }
  std::string list;
  std::vector<ListEntry> plan;
  for (const Entry& e : entries_) {
    if (e.rename)
      list += "R\t" + e.temp + "\t" + e.target + "\n";
    else
      list += "D\t" + e.target + "\n";
    plan.push_back({e.rename, e.temp, e.target});
  }
  list += "end\n";
  if (!eng::write_file_atomic(Root::Save, kCommitListName, list)) {
    eng::file_delete(Root::Save, kCommitListName);
    abandon();
    return false;
  }
  entries_.clear();
  failed_ = false;
  // From here on the new group stands: a failed step is retried by the next reader.
  if (!carry_out(plan)) return false;
  return eng::file_delete(Root::Save, kCommitListName);
}

void SaveCommit::abandon() {
  for (const Entry& e : entries_)
    if (e.rename) eng::file_delete(Root::Save, e.temp);
  entries_.clear();
  failed_ = false;
}

bool complete_pending_commit() {
  if (const std::optional<std::string> text = eng::read_file(Root::Save, kCommitListName)) {
    int refused = 0;
    const auto entries = parse_list(*text, refused);
    if (entries && !carry_out(*entries)) return false;
    // A whole list that named files outside the save root is kept aside once, for whoever looks into
    // it, and is not read again; a list that is not whole is only dropped.
    const std::string aside = std::string(kCommitListName) + std::string(kRefusedSuffix);
    if (entries && refused > 0 && eng::write_file_atomic(Root::Save, aside, *text))
      std::fprintf(stderr, "saves: %s named %d file(s) outside the save root; kept aside as %s\n",
                   std::string(kCommitListName).c_str(), refused, aside.c_str());
    eng::file_delete(Root::Save, kCommitListName);
  } else if (eng::file_exists(Root::Save, kCommitListName)) {
    return false;  // there but unreadable: leave it be
  }
  sweep_temporaries();
  return true;
}
