/*
 * Turns a list into its one-line text and back, and stores a single array as such a line in a
 * file. Encoding appends each element to one string behind a tag letter. Decoding moves one Cursor
 * forward through the line, and the first reader that fails makes list_decode() drop everything
 * and return an empty list. Counts and lengths are checked against the characters left before
 * memory is set aside for them, so a damaged number cannot cause a huge allocation.
 */
#include "engine/list_codec.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace eng {

namespace {

// A cursor over the line; every reader returns false on damage, leaving the cursor wherever it stopped.
struct Cursor {
  const char* p;
  const char* end;

  std::size_t left() const { return static_cast<std::size_t>(end - p); }

  bool take(char c) {
    if (p == end || *p != c) return false;
    ++p;
    return true;
  }

  // A whole number without sign, at most max_value.
  bool count(std::uint64_t max_value, std::uint64_t& out) {
    if (p == end || *p < '0' || *p > '9') return false;
    std::uint64_t v = 0;
    while (p != end && *p >= '0' && *p <= '9') {
      v = v * 10 + static_cast<std::uint64_t>(*p - '0');
      // Checked after every digit, so v never grows far past max_value and cannot wrap around with
      // the small limits the callers pass. With a limit of 12, "13" fails at its second digit.
      if (v > max_value) return false;
      ++p;
    }
    out = v;
    return true;
  }

  bool real(double& out) {
    if (p == end) return false;
    // from_chars would also take "inf" and "nan"; a real here starts with a digit, '.' or '-'.
    const char* d = *p == '-' ? p + 1 : p;
    if (d == end || !((*d >= '0' && *d <= '9') || *d == '.')) return false;
    auto res = std::from_chars(p, end, out, std::chars_format::general);
    // A number outside the range of double, such as 1e999, is reported here as an error and counts
    // as damage.
    if (res.ec != std::errc()) return false;
    p = res.ptr;
    return true;
  }
};

// Limits each side to 2^24, so a side fits an int and w * h is at most 2^48, well within 64 bits.
constexpr std::uint64_t kMaxSide = 1u << 24;

bool decode_element(Cursor& c, ListValue& out) {
  if (c.p == c.end) return false;
  char tag = *c.p++;
  switch (tag) {
    case 'R': {
      double v;
      if (!c.real(v)) return false;
      out = v;
      return true;
    }
    case 'S': {
      std::uint64_t len;
      // The length is tested twice: the limit given to count() still includes the digits and the
      // colon, so the exact test has to follow the colon. In "S3:ab" the 3 passes against 4
      // characters left, then fails against 2. Since the bytes are taken by length, a '|' or ','
      // inside the string needs no escaping.
      if (!c.count(c.left(), len) || !c.take(':') || len > c.left()) return false;
      out = std::string(c.p, static_cast<std::size_t>(len));
      c.p += len;
      return true;
    }
    case 'A': {
      std::uint64_t w, h;
      if (!c.count(kMaxSide, w) || !c.take('x') || !c.count(kMaxSide, h) || !c.take('|')) return false;
      // A 2 by 2 array needs at least 7 characters, as in "1,2,3,4". An array with a zero side has
      // no cells and skips the test, where 2 * n - 1 would wrap around.
      std::uint64_t n = w * h;
      // Each value takes at least one character plus its comma: a short line is caught before allocating.
      if (n > 0 && c.left() < 2 * n - 1) return false;
      ListArray a(static_cast<int>(w), static_cast<int>(h));
      double* cells = a.data();
      for (std::uint64_t i = 0; i < n; ++i) {
        if (i > 0 && !c.take(',')) return false;
        if (!c.real(cells[i])) return false;
      }
      out = std::move(a);
      return true;
    }
    default:
      return false;
  }
}

void encode_element(std::string& out, const ListValue& v) {
  if (const double* r = std::get_if<double>(&v)) {
    out += 'R';
    append_real(out, *r);
  } else if (const std::string* s = std::get_if<std::string>(&v)) {
    out += 'S';
    out += std::to_string(s->size());
    out += ':';
    out += *s;
  } else {
    const ListArray& a = std::get<ListArray>(v);
    out += 'A';
    out += std::to_string(a.width());
    out += 'x';
    out += std::to_string(a.height());
    out += '|';
    const double* cells = a.data();
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (i > 0) out += ',';
      append_real(out, cells[i]);
    }
  }
}

}  // namespace

std::string list_encode(const List& list) {
  std::string out;
  // A rough size that only saves reallocations; the string still grows if it is too low. A single
  // 256 x 256 array gives 8 + 65536 * 8 + 16 = 524312.
  std::size_t guess = 8;
  for (const ListValue& v : list) {
    if (const ListArray* a = std::get_if<ListArray>(&v)) guess += a->size() * 8 + 16;
    else if (const std::string* s = std::get_if<std::string>(&v)) guess += s->size() + 16;
    else guess += 24;
  }
  out.reserve(guess);
  out += 'L';
  out += std::to_string(list.size());
  // The separator goes before every element, the first included, so a list of 2 and "ab" becomes
  // "L2|R2|S2:ab" and an empty list is just "L0".
  for (const ListValue& v : list) {
    out += '|';
    encode_element(out, v);
  }
  return out;
}

List list_decode(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // The cursor points into the caller's text, which must stay alive during the call; strings are
  // copied out of it.
  Cursor c{line.data(), line.data() + line.size()};
  std::uint64_t count;
  // Every element takes at least two characters ("|R0" takes three), which bounds the count.
  if (!c.take('L') || !c.count(c.left(), count)) return {};
  List list;
  list.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t i = 0; i < count; ++i) {
    ListValue v;
    if (!c.take('|') || !decode_element(c, v)) return {};
    list.push_back(std::move(v));
  }
  // Leftover text means the count and the content disagree, so the whole line is refused. A valid
  // "L0" also returns an empty list, so callers cannot tell it from damage.
  if (c.p != c.end) return {};
  return list;
}

bool file_text_write_array(Root root, std::string_view name, const ListArray& array) {
  List list;
  list.emplace_back(array);
  std::string line = list_encode(list);
  line += '\n';
  return write_file_atomic(root, name, line);
}

ListArray file_text_read_array(Root root, std::string_view name) {
  std::optional<std::string> content = read_file(root, name);
  if (!content) return {};
  std::string_view text = *content;
  std::size_t nl = text.find('\n');
  // Only the first line counts; a '\r' left at its end is removed by list_decode().
  if (nl != std::string_view::npos) text = text.substr(0, nl);
  List list = list_decode(text);
  if (list.empty()) return {};
  // The list is local and about to be destroyed, so the array's cells are moved out instead of
  // copied.
  if (ListArray* a = std::get_if<ListArray>(&list[0])) return std::move(*a);
  return {};
}

}  // namespace eng
