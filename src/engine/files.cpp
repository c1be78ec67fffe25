/*
 * Maps names onto a save root and a data root and does the game's file work beneath them. Names
 * are normalized before they are joined to a root, and writes must also pass resolve_for_write.
 * Whole-file writes go to a temporary that is then renamed over the target. TextReader loads a
 * file at once and walks it with a position, while TextWriter gathers text in memory and either
 * hands it to write_file_atomic at close or sends it line by line to an open stream. The roots are
 * shared globals, so they must be set before any file is used.
 */
#include "engine/files.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <system_error>

#ifndef BLOCKVALE_SOURCE_DATA_DIR
#define BLOCKVALE_SOURCE_DATA_DIR ""
#endif

namespace fs = std::filesystem;

namespace eng {

namespace {

std::string g_save_root;
std::string g_data_root;

// Logs a message the first time a given key is seen, so a per-frame mistake does not flood stderr.
void log_once(const std::string& key, const std::string& message) {
  static std::set<std::string> seen;
  // insert reports false for a key already present. Callers prefix their keys ("ro:", "bad:",
  // "open:"), so one name can still be logged once for each kind of trouble.
  if (!seen.insert(key).second) return;
  std::fprintf(stderr, "[files] %s\n", message.c_str());
}

const char* root_label(Root root) { return root == Root::Save ? "save" : "data"; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Every write goes through here: only the save root accepts writes.
std::optional<fs::path> resolve_for_write(Root root, std::string_view name) {
  if (root != Root::Save) {
    log_once("ro:" + std::string(name), "write to the read-only data root ignored: " + std::string(name));
    return std::nullopt;
  }
  return resolve(root, name);
}

// The temporary sits beside its target so that the rename stays within one directory. The pid
// separates processes and the counter separates calls, as in "a.ini.tmp-4321-0". temp_owner parses
// this form, so change the two together.
fs::path temp_path_for(const fs::path& target) {
  static std::atomic<unsigned long> counter{0};
  std::string tmp_name = target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                         std::to_string(counter.fetch_add(1));
  return target.parent_path() / tmp_name;
}

void ensure_parent(const fs::path& p) {
  std::error_code ec;
  // The error is dropped because a directory that could not be made shows up when the caller opens
  // its file there.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
}

bool write_whole(const fs::path& p, std::string_view bytes) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // ok stands last so that the flush and the close run even after a failed write. Buffered data
  // may meet a full disk only at these calls, so their results count too.
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

// Renames `tmp` over `target`; removes `tmp` if that fails.
bool commit_temp(const fs::path& tmp, const fs::path& target) {
  std::error_code ec;
  // On POSIX a rename replaces an existing target in one step, so a reader sees the old file or
  // the new one, not a half-written one.
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace

// ---- Roots ----

bool set_save_root(const std::string& path) {
  g_save_root = path;
  std::error_code ec;
  fs::create_directories(path, ec);
  // Asks for the directory itself, since create_directories also returns false when it already
  // existed.
  return fs::is_directory(path, ec);
}

void set_data_root(const std::string& path) { g_data_root = path; }
const std::string& save_root() { return g_save_root; }
const std::string& data_root() { return g_data_root; }
const std::string& root_path(Root root) { return root == Root::Save ? g_save_root : g_data_root; }

std::string default_save_root() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored. The next choices are a non-empty HOME, the password
  // database entry, and last a folder relative to the working directory.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "blockvale").string();
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0]) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  if (home.empty()) return "blockvale-save";
  return (fs::path(home) / ".local" / "share" / "blockvale").string();
}

std::string executable_dir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  return exe.parent_path().string();
}

std::string find_data_root(const std::string& exe_dir, const std::string& source_data_dir) {
  std::error_code ec;
  fs::path next_to_exe = fs::path(exe_dir) / "data";
  // With an empty exe_dir the path is just "data", which would be looked up in the working
  // directory, so that case skips ahead to the source directory.
  if (!exe_dir.empty() && fs::is_directory(next_to_exe, ec)) return next_to_exe.string();
  std::string source = source_data_dir.empty() ? std::string(BLOCKVALE_SOURCE_DATA_DIR) : source_data_dir;
  if (!source.empty() && fs::is_directory(source, ec)) return source;
  // Neither directory exists, yet a path is still returned; later reads then behave as if their
  // files were missing.
  return next_to_exe.string();
}

std::optional<std::string> normalize_name(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  std::size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && (name[i] == '/' || name[i] == '\\')) ++i;
    std::size_t start = i;
    while (i < name.size() && name[i] != '/' && name[i] != '\\') {
      // A NUL byte would end the name early once it became a C string, so the whole name is
      // rejected.
      if (name[i] == '\0') return std::nullopt;
      ++i;
    }
    std::string_view part = name.substr(start, i - start);
    // Trailing separators leave an empty part. Both that and "." are dropped, so "a\.\b/" becomes
    // "a/b".
    if (part.empty() || part == ".") continue;
    // Refused wherever it stands, so "a/../b" fails although it would stay inside the root.
    if (part == "..") return std::nullopt;
    if (!out.empty()) out += '/';
    out += part;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<fs::path> resolve(Root root, std::string_view name) {
  const std::string& base = root_path(root);
  if (base.empty()) {
    log_once(std::string("unset:") + root_label(root),
             std::string("the ") + root_label(root) + " root is not set; file access ignored");
    return std::nullopt;
  }
  std::optional<std::string> rel = normalize_name(name);
  if (!rel) {
    log_once("bad:" + std::string(name), "unsafe or empty file name ignored: \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  // normalize_name has removed leading separators. That matters here, because joining an absolute
  // path would replace the base altogether.
  return fs::path(base) / *rel;
}

// ---- Whole-file operations ----

bool file_exists(Root root, std::string_view name) {
  auto p = resolve(root, name);
  if (!p) return false;
  std::error_code ec;
  return fs::is_regular_file(*p, ec);
}

std::uint64_t file_size(Root root, std::string_view name) {
  auto p = resolve(root, name);
  if (!p) return 0;
  std::error_code ec;
  if (!fs::is_regular_file(*p, ec)) return 0;
  auto size = fs::file_size(*p, ec);
  return ec ? 0 : static_cast<std::uint64_t>(size);
}

bool file_delete(Root root, std::string_view name) {
  auto p = resolve_for_write(root, name);
  if (!p) return false;
  std::error_code ec;
  if (fs::is_directory(*p, ec)) return false;  // never removes directories
  fs::remove(*p, ec);
  // Success means that nothing is left, so deleting a missing file returns true. symlink_status
  // looks at the link itself, so a dangling link that could not be removed still counts as
  // present.
  return !fs::exists(fs::symlink_status(*p, ec));
}

bool file_copy(Root src_root, std::string_view src, Root dst_root, std::string_view dst) {
  auto to = resolve_for_write(dst_root, dst);
  if (!to) return false;
  auto from = resolve(src_root, src);
  std::error_code ec;
  // equivalent compares the actual files, so two spellings or links that reach the same file are
  // caught as well.
  if (from && fs::equivalent(*from, *to, ec)) return true;  // onto itself: deleting first would lose it
  if (!file_delete(dst_root, dst)) return false;
  // Checked after the delete on purpose: a missing source or a bad source name must still leave no
  // target.
  if (!from || !fs::is_regular_file(*from, ec)) return false;
  ensure_parent(*to);
  fs::path tmp = temp_path_for(*to);
  fs::copy_file(*from, tmp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return commit_temp(tmp, *to);
}

bool file_copy(std::string_view src, std::string_view dst) { return file_copy(Root::Save, src, Root::Save, dst); }

bool write_file_atomic(Root root, std::string_view name, std::string_view bytes) {
  auto p = resolve_for_write(root, name);
  if (!p) return false;
  ensure_parent(*p);
  fs::path tmp = temp_path_for(*p);
  if (!write_whole(tmp, bytes)) {
    std::error_code ec;
    fs::remove(tmp, ec);
    log_once("wfail:" + p->string(), "could not write " + p->string());
    return false;
  }
  return commit_temp(tmp, *p);
}

std::optional<std::string> read_file(Root root, std::string_view name) {
  auto p = resolve(root, name);
  if (!p) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*p, ec)) return std::nullopt;
  std::FILE* f = std::fopen(p->c_str(), "rb");
  if (!f) return std::nullopt;
  std::string out;
  auto size = fs::file_size(*p, ec);
  // The size is just a hint for reserving memory. The loop reads until the end of the file, so a
  // size that has changed meanwhile does no harm.
  if (!ec) out.reserve(static_cast<std::size_t>(size));
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  // fread returns 0 both at the end and on an error, so ferror tells them apart, and it has to be
  // asked before fclose. After an error the partial text is thrown away.
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return std::nullopt;
  return out;
}

namespace {
// The pid of a temporary's name "<target>.tmp-<pid>-<n>", or -1 when the name is not of that form.
long temp_owner(std::string_view name) {
  // The last ".tmp-" counts, as the target's own name may contain one. "save.ini.tmp-4321-7"
  // leaves "4321-7", which splits into pid 4321 and number 7.
  const std::size_t at = name.rfind(".tmp-");
  if (at == std::string_view::npos || at == 0) return -1;
  const std::string_view rest = name.substr(at + 5);
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 >= rest.size()) return -1;
  const auto digits = [](std::string_view d) { return d.find_first_not_of("0123456789") == std::string_view::npos; };
  const std::string_view pid = rest.substr(0, dash), n = rest.substr(dash + 1);
  // digits accepts an empty string, but the dash checks above have ruled that out. Nine digits at
  // most keep stol within the range of long.
  if (!digits(pid) || !digits(n) || pid.size() > 9) return -1;
  return std::stol(std::string(pid));
}
}  // namespace

int remove_stale_temporaries(Root root) {
  int removed = 0;
  // list_files returns a finished list, so deleting inside the loop does not disturb a directory
  // scan. On the data root file_delete refuses and the count stays 0.
  for (const std::string& name : list_files(root)) {
    if (name.find('/') != std::string::npos) continue;
    const long owner = temp_owner(name);
    if (owner >= 0 && owner != static_cast<long>(::getpid()) && file_delete(root, name)) ++removed;
  }
  return removed;
}

std::vector<std::string> list_files(Root root, std::string_view prefix) {
  std::vector<std::string> out;
  std::string pre(prefix);
  std::replace(pre.begin(), pre.end(), '\\', '/');
  // The last separator splits folder from name start: "logs/tree" lists files in logs beginning
  // with "tree", "logs/" lists all files there, and "logs" matches names in the root itself.
  // Subfolders are not searched.
  std::size_t slash = pre.rfind('/');
  std::string dir_part = slash == std::string::npos ? "" : pre.substr(0, slash);
  std::string name_part = slash == std::string::npos ? pre : pre.substr(slash + 1);
  std::string rel_dir;
  if (!dir_part.empty()) {
    // A prefix such as "//tree" has a folder part made of separators alone. It means the root,
    // whereas normalize_name would reject it as empty.
    if (dir_part.find_first_not_of('/') == std::string::npos) {
      rel_dir.clear();
    } else {
      auto norm = normalize_name(dir_part);
      if (!norm) return out;
      rel_dir = *norm;
    }
  }
  const std::string& base = root_path(root);
  if (base.empty()) return out;
  fs::path dir = rel_dir.empty() ? fs::path(base) : fs::path(base) / rel_dir;
  std::error_code ec;
  // A missing directory sets ec at once and gives an empty list. An error midway ends the loop and
  // keeps the names found so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    std::string fname = it->path().filename().string();
    if (fname.compare(0, name_part.size(), name_part) != 0) continue;
    out.push_back(rel_dir.empty() ? fname : rel_dir + "/" + fname);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// ---- Text form of numbers ----

void append_real(std::string& out, double v) {
  if (!std::isfinite(v) || v == 0.0) {
    out += '0';  // also turns -0 into 0
    return;
  }
  // Fixed notation of the shortest round-trip digits: at most 309 integer digits or 327 decimals.
  char buf[400];
  // Without a precision, to_chars writes the shortest digits that read back the same: 0.1 gives
  // "0.1" and 1e21 gives a 1 with 21 zeros. The buffer holds the longest case, so the result code
  // is not tested.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  out.append(buf, res.ptr);
}

std::string format_real(double v) {
  std::string s;
  append_real(s, v);
  return s;
}

std::optional<double> parse_real(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && is_blank(text[b])) ++b;
  while (e > b && (is_blank(text[e - 1]) || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
  // from_chars does not accept a leading plus, so it is skipped by hand. The flag then stops a
  // minus from following it, which makes "+-1" invalid.
  bool plus = b < e && text[b] == '+';
  if (plus) ++b;
  std::size_t digits_at = !plus && b < e && text[b] == '-' ? b + 1 : b;
  if (digits_at >= e) return std::nullopt;
  char c = text[digits_at];
  if (!(c >= '0' && c <= '9') && c != '.') return std::nullopt;  // keeps out "inf", "nan", "--1"
  double v = 0;
  auto res = std::from_chars(text.data() + b, text.data() + e, v, std::chars_format::general);
  // The number must use up the whole text, so "12abc" fails at the "a". A value out of range, such
  // as "1e999", fails through the error code.
  if (res.ec != std::errc() || res.ptr != text.data() + e) return std::nullopt;
  return v;
}

// ---- TextReader ----

bool TextReader::open(Root root, std::string_view name) {
  std::optional<std::string> content = read_file(root, name);
  open_text(content ? std::move(*content) : std::string());
  // Moving the text out does not empty the optional, so this still tells whether the file was
  // read.
  return content.has_value();
}

void TextReader::open_text(std::string text) {
  data_ = std::move(text);
  pos_ = 0;
  if (data_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;  // a UTF-8 byte-order mark is not text
  open_ = true;
}

void TextReader::close() {
  data_.clear();
  data_.shrink_to_fit();
  pos_ = 0;
  open_ = false;
}

std::size_t TextReader::line_end() const {
  std::size_t nl = data_.find('\n', pos_);
  // A last line without a break ends at the end of the data.
  return nl == std::string::npos ? data_.size() : nl;
}

std::string TextReader::read_string() {
  if (eof()) return {};
  std::size_t end = line_end();
  std::size_t stop = end;
  // Drops the "\r" of a "\r\n" break. The comparison with pos_ keeps stop from falling before the
  // current position.
  if (stop > pos_ && data_[stop - 1] == '\r') --stop;
  std::string s = data_.substr(pos_, stop - pos_);
  // Stops on the line break, not after it, so another call returns an empty string until readln
  // moves on.
  pos_ = end;
  return s;
}

double TextReader::read_real() {
  if (eof()) return 0;
  std::size_t end = line_end();
  while (pos_ < end && is_blank(data_[pos_])) ++pos_;
  std::size_t b = pos_;
  bool plus = b < end && data_[b] == '+';
  if (plus) ++b;
  std::size_t d = !plus && b < end && data_[b] == '-' ? b + 1 : b;
  // Blanks stay consumed even when no number follows, but a sign or letter is left unread.
  if (d >= end || !((data_[d] >= '0' && data_[d] <= '9') || data_[d] == '.')) return 0;
  double v = 0;
  // The search ends at the line end, so a number cannot run into the next line. Unlike parse_real,
  // this accepts a number followed by other text: "12 34" gives 12, then 34, then 0.
  auto res = std::from_chars(data_.data() + b, data_.data() + end, v, std::chars_format::general);
  if (res.ec != std::errc()) return 0;
  pos_ = static_cast<std::size_t>(res.ptr - data_.data());
  return v;
}

std::string TextReader::readln() {
  if (eof()) return {};
  std::size_t end = line_end();
  std::size_t stop = end;
  if (stop > pos_ && data_[stop - 1] == '\r') --stop;
  std::string s = data_.substr(pos_, stop - pos_);
  // Steps over the break, so a file ending in "\n" is at its end right after its last line, with
  // no extra empty line. After read_real has taken 5 from "5 gold", readln returns " gold".
  pos_ = end < data_.size() ? end + 1 : end;
  return s;
}

// ---- TextWriter ----

TextWriter::TextWriter(TextWriter&& o) noexcept
    : mode_(o.mode_), root_(o.root_), name_(std::move(o.name_)), pending_(std::move(o.pending_)),
      file_(o.file_), failed_(o.failed_) {
  // Leaves the source closed, so its destructor neither closes the stream a second time nor writes
  // the file again.
  o.mode_ = Mode::Closed;
  o.file_ = nullptr;
}

TextWriter& TextWriter::operator=(TextWriter&& o) noexcept {
  if (this != &o) {
    // Finishes the file this writer had open before taking over the other one. The result of that
    // close is dropped.
    close();
    mode_ = o.mode_;
    root_ = o.root_;
    name_ = std::move(o.name_);
    pending_ = std::move(o.pending_);
    file_ = o.file_;
    failed_ = o.failed_;
    o.mode_ = Mode::Closed;
    o.file_ = nullptr;
  }
  return *this;
}

bool TextWriter::open_write(Root root, std::string_view name) {
  close();
  auto p = resolve_for_write(root, name);
  if (!p) return false;
  mode_ = Mode::Write;
  root_ = root;
  // Keeps the name, not the resolved path. close resolves it again, so the save root must not
  // change in between.
  name_ = std::string(name);
  pending_.clear();
  failed_ = false;
  return true;
}

bool TextWriter::open_stream(Root root, std::string_view name, const char* fmode) {
  close();
  auto p = resolve_for_write(root, name);
  if (!p) return false;
  ensure_parent(*p);
  file_ = std::fopen(p->c_str(), fmode);
  if (!file_) {
    log_once("open:" + p->string(), "could not open " + p->string() + " for writing");
    return false;
  }
  // Logs use this mode too, as they differ from appending only in the fopen mode. Append implies
  // that file_ is not null, which close relies on.
  mode_ = Mode::Append;
  root_ = root;
  name_ = std::string(name);
  pending_.clear();
  failed_ = false;
  return true;
}

bool TextWriter::open_append(Root root, std::string_view name) { return open_stream(root, name, "ab"); }
bool TextWriter::open_log(Root root, std::string_view name) { return open_stream(root, name, "wb"); }

void TextWriter::write_string(std::string_view s) {
  if (mode_ != Mode::Closed) pending_.append(s);
}

void TextWriter::write_real(double v) {
  if (mode_ != Mode::Closed) append_real(pending_, v);
}

void TextWriter::writeln() {
  if (mode_ == Mode::Closed) return;
  pending_ += '\n';
  // Only this call triggers a flush while writing; a "\n" inside write_string waits in pending_
  // with the rest.
  if (mode_ == Mode::Append) flush_pending();
}

bool TextWriter::flush_pending() {
  if (!file_ || pending_.empty()) return !failed_;
  // One fwrite per line, then a flush: the line reaches the file whole.
  if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size() || std::fflush(file_) != 0)
    failed_ = true;
  // Cleared even after a failure, so a line is not sent twice. failed_ stays set, so a later close
  // still reports the loss.
  pending_.clear();
  return !failed_;
}

// Closing a closed writer does nothing and returns true, so the destructor may follow an explicit
// close. In Write mode this is where the file is first touched, so callers who need to know
// whether it was saved must call close themselves.
bool TextWriter::close() {
  bool ok = true;
  if (mode_ == Mode::Write) {
    ok = write_file_atomic(root_, name_, pending_);
  } else if (mode_ == Mode::Append) {
    ok = flush_pending();
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
  }
  mode_ = Mode::Closed;
  pending_.clear();
  name_.clear();
  failed_ = false;
  return ok;
}

}  // namespace eng
