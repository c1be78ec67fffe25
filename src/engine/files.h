#pragma once
// Files of the game: two roots, text files, whole-file operations and the text form of numbers.
//
// Every file lives under one of two roots. The save root is writable and holds everything the game
// writes (ini files, journals, logs, copies); the data root holds the shipped files and is never
// written. Names are relative to their root and case-exact; "\" and "/" both separate directories and
// leading separators are dropped, so "\Appconfig.ini" and "Appconfig.ini" are the same file. A name
// that would leave its root (a ".." component), an empty name, or a root that was never set acts like
// a missing file for reads and an ignored write; each such case is logged once.
//
// Nothing here throws or reports errors to the caller beyond a bool: a missing file reads as empty.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Root { Save, Data };

// ---- Roots ----

// Sets the save root, creating the directory (and its parents) if missing. Returns false if it
// could not be made; the root is set either way, so later writes fail safely.
bool set_save_root(const std::string& path);
void set_data_root(const std::string& path);
// "" until set.
const std::string& save_root();
const std::string& data_root();
const std::string& root_path(Root root);

// $XDG_DATA_HOME/blockvale, or ~/.local/share/blockvale.
std::string default_save_root();
// Directory of the running executable ("" if unknown).
std::string executable_dir();
// "<exe_dir>/data" if that directory exists, else `source_data_dir` (the source tree's data
// directory; "" means the one this build was configured from) if it exists, else "<exe_dir>/data".
std::string find_data_root(const std::string& exe_dir, const std::string& source_data_dir = "");

// Safe relative form of a name ("a\b//c" -> "a/b/c"), or nullopt if it is empty or escapes the root.
std::optional<std::string> normalize_name(std::string_view name);
// Full path of a name under a root, or nullopt (unset root, unsafe name; logged once).
std::optional<std::filesystem::path> resolve(Root root, std::string_view name);

// ---- Whole-file operations ----

// A regular file of that name exists (no caching: asks the file system every time).
bool file_exists(Root root, std::string_view name);
// Size in bytes; 0 when missing.
std::uint64_t file_size(Root root, std::string_view name);
// Deletes a file on the save root. A missing file is fine. Returns true if no such file remains.
bool file_delete(Root root, std::string_view name);
// Copies src to dst (dst must be on the save root). The target is deleted first, so a missing
// source leaves no target; the new target appears atomically. Copying a file onto itself leaves it.
// Returns true if the target now holds the source's bytes.
bool file_copy(Root src_root, std::string_view src, Root dst_root, std::string_view dst);
// Both on the save root.
bool file_copy(std::string_view src, std::string_view dst);
// Replaces the whole file atomically: a temporary file in the same directory, then a rename.
// Missing parent directories are created. Only the save root is writable.
bool write_file_atomic(Root root, std::string_view name, std::string_view bytes);
// Deletes the temporaries of whole-file writes that another process left behind when it was killed
// mid-write ("<name>.tmp-<pid>-<n>" with a pid other than this process's), in the root's top directory.
// Returns how many went.
int remove_stale_temporaries(Root root);
// The whole file, or nullopt if it is missing or unreadable.
std::optional<std::string> read_file(Root root, std::string_view name);
// Names (relative to the root, "/"-separated, sorted) of the regular files whose name starts with
// `prefix`; the prefix may name a directory part ("logs/tree").
std::vector<std::string> list_files(Root root, std::string_view prefix = "");

// ---- Text form of numbers (locale-independent) ----

// Shortest decimal text that reads back as the same double, "." as decimal point, never an exponent;
// whole numbers have no point ("9999999912", "-3", "0.1"). Non-finite values are written as "0".
std::string format_real(double v);
// Appends format_real(v) to out.
void append_real(std::string& out, double v);
// The whole text (outer blanks allowed) as a number: optional sign, digits, optional point and
// fraction, optional exponent. Anything else (empty, "12abc", "nan", "1,5") gives nullopt.
std::optional<double> parse_real(std::string_view text);

// ---- Text files ----

// Reads a text file held in memory from open(). Lines end in "\n" or "\r\n"; bytes pass through.
class TextReader {
 public:
  TextReader() = default;
  TextReader(Root root, std::string_view name) { open(root, name); }

  // Opens and reads the file. A missing file opens empty, already at its end; returns whether it existed.
  bool open(Root root, std::string_view name);
  // Reads from the given text instead of a file.
  void open_text(std::string text);
  void close();
  bool is_open() const { return open_; }

  // At the end of the text (also when not open).
  bool eof() const { return pos_ >= data_.size(); }
  // The rest of the current line without its line break; the position stays on this line.
  std::string read_string();
  // A number at the current position (blanks before it skipped), or 0 if none; stays on this line.
  double read_real();
  // Moves to the start of the next line and returns what was skipped of the current one.
  std::string readln();

 private:
  std::size_t line_end() const;

  std::string data_;
  std::size_t pos_ = 0;
  bool open_ = false;
};

// Writes a text file. Three ways to open it:
//  - open_write: truncate; the new text replaces the file atomically at close() (nothing is visible
//    before, and a crash leaves the old file).
//  - open_append: create if missing and add to the end; each line is written whole and flushed at
//    its line break, so a reader or a copy sees every finished line, and a crash loses at most the
//    line being written.
//  - open_log: truncate at once, then like append (a log kept open for a whole room).
// Only the save root is writable; a failed open leaves the writer closed and its writes ignored.
class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter() { close(); }
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  TextWriter(TextWriter&& o) noexcept;
  TextWriter& operator=(TextWriter&& o) noexcept;

  bool open_write(Root root, std::string_view name);
  bool open_append(Root root, std::string_view name);
  bool open_log(Root root, std::string_view name);

  void write_string(std::string_view s);
  void write_real(double v);
  // Ends the line ("\n"); in the append and log forms the line goes to the file and is flushed.
  void writeln();
  // Finishes the file (a pending partial line is written too). Returns false if writing failed.
  bool close();
  bool is_open() const { return mode_ != Mode::Closed; }

 private:
  enum class Mode { Closed, Write, Append };
  bool open_stream(Root root, std::string_view name, const char* fmode);
  bool flush_pending();

  Mode mode_ = Mode::Closed;
  Root root_ = Root::Save;
  std::string name_;
  std::string pending_;  // Write: the whole text; Append: the unfinished line
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace eng
