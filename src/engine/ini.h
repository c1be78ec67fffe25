#pragma once
// Ini files: "[section]" lines and "key=value" lines.
//
// The file is parsed when opened and written back at close(), atomically and only if a write changed
// something. A write changes only its own line (or adds one); every other line, including comments,
// blank lines, unknown or garbled lines and their line endings, is written back byte for byte.
//
// Reading: names are case-sensitive; a value runs verbatim to the end of its line (no inline
// comments), with outer blanks and one pair of surrounding double quotes dropped. A missing file,
// section or key gives the default, and so does a real read of a value that is not a number. When a
// key appears twice, the first one counts. Lines before the first section header belong to section "".
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"

namespace eng {

class Ini {
 public:
  Ini() = default;
  Ini(Root root, std::string_view name) { open(root, name); }
  ~Ini() { close(); }
  Ini(const Ini&) = delete;
  Ini& operator=(const Ini&) = delete;
  Ini(Ini&& o) noexcept;
  Ini& operator=(Ini&& o) noexcept;

  // Closes any file open here, then reads and parses the named one. Returns whether it existed;
  // a missing file opens empty (every read gives its default).
  bool open(Root root, std::string_view name);
  // Writes the file back if something changed; returns false only if that write failed.
  bool close();
  bool is_open() const { return open_; }
  bool changed() const { return changed_; }

  double read_real(std::string_view section, std::string_view key, double def) const;
  std::string read_string(std::string_view section, std::string_view key, std::string_view def) const;
  // Numbers are written in the shortest locale-independent form (see format_real).
  void write_real(std::string_view section, std::string_view key, double value);
  // Line breaks in the value become blanks; a value with outer blanks (or already quoted) is
  // written in quotes so that it reads back unchanged.
  void write_string(std::string_view section, std::string_view key, std::string_view value);

  bool section_exists(std::string_view section) const;
  // Whether the text held any section header or key line at all (an empty file, or one of garbage,
  // holds neither).
  bool has_entries() const;
  bool key_exists(std::string_view section, std::string_view key) const;

  // The file's text as close() would write it.
  std::string text() const;
  // Parses text instead of a file (nothing is written at close()).
  void open_text(std::string_view text);

 private:
  enum class Kind { Other, Section, Key };
  struct Line {
    std::string text;  // without its line ending
    std::string eol;   // "\n", "\r\n", or "" for a last line without one
    Kind kind = Kind::Other;
    int section = -1;  // index into sections_ of the header above (-1: before any header)
    std::string key;
    std::size_t value_pos = 0;  // where the value starts in text (just after '=')
  };

  void parse(std::string_view text);
  const Line* find(std::string_view section, std::string_view key) const;
  Line* find(std::string_view section, std::string_view key);
  std::string_view section_name(int index) const;
  void set_value(std::string_view section, std::string_view key, const std::string& encoded);

  Root root_ = Root::Save;
  std::string name_;
  bool open_ = false;
  bool writable_ = false;
  bool changed_ = false;
  std::string default_eol_ = "\n";
  std::vector<std::string> sections_;  // one entry per header line, in file order
  std::vector<Line> lines_;
};

// Opens an ini file on the save root.
Ini ini_open(std::string_view name);

}  // namespace eng
