/*
 * Keeps ini text as a list of lines, each with its exact characters and line ending, beside a
 * parsed view of what the line means. parse() fills that list, find() searches it for every read
 * and write, and set_value() patches or inserts a line in place. Because text() just joins the
 * lines again, whatever was not edited comes out unchanged. close() saves only when the object is
 * open, changed and writable, and the opening calls, the destructor and move assignment go through
 * it first, so pending edits are written before the state is replaced.
 */
#include "engine/ini.h"

#include <algorithm>

#include <utility>

namespace eng {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Strips spaces and tabs only. The result is a view into the argument, so it must not outlive that
// text; an all-blank input gives an empty view.
std::string_view trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && is_blank(s[b])) ++b;
  while (e > b && is_blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string_view unquote(std::string_view v) {
  // The size test stops a lone quote character from counting as both the opening and the closing
  // one.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

std::string encode_string(std::string_view value) {
  std::string v(value);
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  // A value that already has quotes at both ends gets a second pair, because unquote() removes one
  // on reading: "a" is stored as ""a"" and comes back as "a".
  bool needs_quotes = !v.empty() && (is_blank(v.front()) || is_blank(v.back()) ||
                                     (v.size() >= 2 && v.front() == '"' && v.back() == '"'));
  return needs_quotes ? "\"" + v + "\"" : v;
}

}  // namespace

Ini::Ini(Ini&& o) noexcept
    : root_(o.root_), name_(std::move(o.name_)), open_(o.open_), writable_(o.writable_), changed_(o.changed_),
      default_eol_(std::move(o.default_eol_)), sections_(std::move(o.sections_)), lines_(std::move(o.lines_)) {
  // The moved-from object must look closed and unchanged, or its destructor would write the file
  // from its emptied lines.
  o.open_ = false;
  o.changed_ = false;
}

Ini& Ini::operator=(Ini&& o) noexcept {
  if (this != &o) {
    // Saves pending edits of the file held here before its name and lines are overwritten.
    close();
    root_ = o.root_;
    name_ = std::move(o.name_);
    open_ = o.open_;
    writable_ = o.writable_;
    changed_ = o.changed_;
    default_eol_ = std::move(o.default_eol_);
    sections_ = std::move(o.sections_);
    lines_ = std::move(o.lines_);
    o.open_ = false;
    o.changed_ = false;
  }
  return *this;
}

bool Ini::open(Root root, std::string_view name) {
  // Closing comes before the read, so reopening the same file sees the edits just written.
  close();
  std::optional<std::string> content = read_file(root, name);
  parse(content ? *content : std::string_view());
  root_ = root;
  name_ = std::string(name);
  writable_ = true;
  return content.has_value();
}

void Ini::open_text(std::string_view text) {
  close();
  parse(text);
  // Edits are still accepted and set changed_, but close() skips the write because this is false.
  writable_ = false;
}

bool Ini::close() {
  bool ok = true;
  // text() is built from lines_, so the write has to happen before the clearing below. The flag
  // carries a failed write past the reset.
  if (open_ && changed_ && writable_) ok = write_file_atomic(root_, name_, text());
  open_ = false;
  changed_ = false;
  writable_ = false;
  name_.clear();
  sections_.clear();
  lines_.clear();
  default_eol_.assign(1, '\n');
  return ok;
}

void Ini::parse(std::string_view text) {
  sections_.clear();
  lines_.clear();
  default_eol_.assign(1, '\n');
  open_ = true;
  changed_ = false;

  int section = -1;
  std::size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    Line line;
    std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::size_t stop = end;
    // A carriage return before the break belongs to the ending: "a=1\r\n" gives text "a=1" and eol
    // "\r\n". A last line "a\r" without a newline keeps "\r" as its eol.
    if (stop > pos && text[stop - 1] == '\r') --stop;
    line.text = std::string(text.substr(pos, stop - pos));
    line.eol = std::string(text.substr(stop, (nl == std::string_view::npos ? end : end + 1) - stop));
    // The first line alone decides which ending added lines will get.
    if (first) {
      if (line.eol == "\r\n") default_eol_ = "\r\n";
    }
    pos = nl == std::string_view::npos ? text.size() : nl + 1;

    std::string_view body = line.text;
    if (first && body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);  // byte-order mark
    first = false;
    // Offsets found in body must be shifted to index line.text. With a byte-order mark before
    // "a=1" this is 3, so value_pos becomes 3 + 1 + 1 = 5; on other lines it is 0.
    std::size_t body_offset = line.text.size() - body.size();
    std::string_view t = trim(body);
    line.section = section;
    // Comments are tested before '=', so "; a=1" never becomes a key. A line starting with '[' but
    // lacking ']' stays Other too, even if it contains '='.
    if (!t.empty() && (t.front() == ';' || t.front() == '#')) {
      // comment
    } else if (!t.empty() && t.front() == '[') {
      std::size_t close = t.find(']');
      if (close != std::string_view::npos) {
        line.kind = Kind::Section;
        // Repeated headers each get their own entry, so an index names one block, not one section
        // name. Text after ']' is ignored here but stays in line.text.
        sections_.emplace_back(trim(t.substr(1, close - 1)));
        section = static_cast<int>(sections_.size()) - 1;
        line.section = section;
      }
    } else if (std::size_t eq = body.find('='); eq != std::string_view::npos) {
      std::string_view key = trim(body.substr(0, eq));
      if (!key.empty()) {
        line.kind = Kind::Key;
        line.key = std::string(key);
        line.value_pos = body_offset + eq + 1;
      }
    }
    lines_.push_back(std::move(line));
  }
}

bool Ini::has_entries() const {
  return std::any_of(lines_.begin(), lines_.end(), [](const Line& l) { return l.kind != Kind::Other; });
}

std::string Ini::text() const {
  std::string out;
  for (const Line& l : lines_) {
    out += l.text;
    out += l.eol;
  }
  return out;
}

std::string_view Ini::section_name(int index) const {
  return index < 0 ? std::string_view() : std::string_view(sections_[static_cast<std::size_t>(index)]);
}

const Ini::Line* Ini::find(std::string_view section, std::string_view key) const {
  section = trim(section);
  key = trim(key);
  // Sections are compared by name, not index, so keys in a later block with the same header are
  // found as well. The returned pointer is into lines_ and does not survive an insertion.
  for (const Line& l : lines_)
    if (l.kind == Kind::Key && l.key == key && section_name(l.section) == section) return &l;
  return nullptr;
}

Ini::Line* Ini::find(std::string_view section, std::string_view key) {
  return const_cast<Line*>(std::as_const(*this).find(section, key));
}

bool Ini::section_exists(std::string_view section) const {
  section = trim(section);
  // The unnamed section exists only through a key above the first header, while a named one exists
  // by its header even without keys.
  if (section.empty()) {
    for (const Line& l : lines_)
      if (l.kind == Kind::Key && l.section < 0) return true;
    return false;
  }
  for (const std::string& s : sections_)
    if (s == section) return true;
  return false;
}

bool Ini::key_exists(std::string_view section, std::string_view key) const { return find(section, key) != nullptr; }

double Ini::read_real(std::string_view section, std::string_view key, double def) const {
  const Line* l = find(section, key);
  if (!l) return def;
  std::optional<double> v = parse_real(unquote(trim(std::string_view(l->text).substr(l->value_pos))));
  return v ? *v : def;
}

std::string Ini::read_string(std::string_view section, std::string_view key, std::string_view def) const {
  const Line* l = find(section, key);
  if (!l) return std::string(def);
  // For "a=" value_pos equals the text size, which substr accepts, so an empty value reads as an
  // empty string and not as the default.
  return std::string(unquote(trim(std::string_view(l->text).substr(l->value_pos))));
}

void Ini::write_real(std::string_view section, std::string_view key, double value) {
  set_value(section, key, format_real(value));
}

void Ini::write_string(std::string_view section, std::string_view key, std::string_view value) {
  set_value(section, key, encode_string(value));
}

void Ini::set_value(std::string_view section, std::string_view key, const std::string& encoded) {
  if (!open_) return;
  std::string k(trim(key));
  std::string sec(trim(section));
  // For example, key "a=b" would come back as key "a", and a ']' in the section name would end the
  // header early.
  if (k.empty() || k.find_first_of("=\r\n") != std::string::npos || k.front() == '[' || k.front() == ';' ||
      k.front() == '#' || sec.find_first_of("]\r\n") != std::string::npos)
    return;  // could not be read back as written

  if (Line* l = find(sec, k)) {
    // Keep the key as written and the blanks after '='; replace only the value.
    std::size_t v = l->value_pos;
    while (v < l->text.size() && is_blank(l->text[v])) ++v;
    std::string updated = l->text.substr(0, v) + encoded;
    // Writing the value already there leaves changed_ alone, so close() does not rewrite the file
    // for it. For "a = 1" and new value 2, v is 4 and the line becomes "a = 2".
    if (updated != l->text) {
      l->text = std::move(updated);
      changed_ = true;
    }
    return;
  }

  // A new key goes after the last key line of the section's first block, or after its header.
  std::size_t insert_at = lines_.size();
  int sec_index = -1;
  bool have_section = sec.empty();
  if (!sec.empty()) {
    for (std::size_t i = 0; i < sections_.size(); ++i)
      if (sections_[i] == sec) {
        sec_index = static_cast<int>(i);
        have_section = true;
        break;
      }
  }
  if (have_section) {
    std::size_t i = 0;
    // The search needs no bounds check because each entry in sections_ has a header line in lines_
    // carrying its index. Code that adds one must add the other.
    if (sec_index >= 0) {
      while (!(lines_[i].kind == Kind::Section && lines_[i].section == sec_index)) ++i;
      insert_at = ++i;
    } else {
      insert_at = 0;
    }
    // Stops at the next header. With "[s]", "a=1", a blank line and "[t]", insert_at ends at 2, so
    // the new key lands above the blank line.
    for (; i < lines_.size() && !(lines_[i].kind == Kind::Section); ++i)
      if (lines_[i].kind == Kind::Key) insert_at = i + 1;
  }

  auto add_line = [&](std::size_t at, Line line) {
    // A last line without a real line break (none, or a lone "\r") gets one, or the new line would join it.
    if (at > 0 && (lines_[at - 1].eol.empty() || lines_[at - 1].eol.back() != '\n')) lines_[at - 1].eol = default_eol_;
    line.eol = default_eol_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  };

  if (!have_section) {
    sections_.push_back(sec);
    sec_index = static_cast<int>(sections_.size()) - 1;
    Line header;
    header.text = "[" + sec + "]";
    header.kind = Kind::Section;
    header.section = sec_index;
    add_line(lines_.size(), std::move(header));
    // Read again because adding the header made lines_ longer; the key goes right below it.
    insert_at = lines_.size();
  }
  Line line;
  line.text = k + "=" + encoded;
  line.kind = Kind::Key;
  line.section = sec_index;
  line.key = k;
  // Must match what parse() would compute: key "ab" with value 1 gives "ab=1" and position 3.
  line.value_pos = k.size() + 1;
  add_line(insert_at, std::move(line));
  changed_ = true;
}

Ini ini_open(std::string_view name) { return Ini(Root::Save, name); }

}  // namespace eng
