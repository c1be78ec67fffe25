// The OBJ subset of the mesh files, read into a vertex array (no drawing here, so the reader can be
// fuzzed and tested on its own).
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/files.h"
#include "world/mesh_loader.h"

namespace {

enum class Line { Position, Normal, Texture, Face, Other };

Line classify(std::string_view s) {
  if (s.size() >= 2 && s[0] == 'v' && s[1] == ' ') return Line::Position;
  if (s.size() >= 2 && s[0] == 'v' && s[1] == 'n') return Line::Normal;
  if (s.size() >= 2 && s[0] == 'v' && s[1] == 't') return Line::Texture;
  if (s.size() >= 2 && s[0] == 'f' && s[1] == ' ') return Line::Face;
  return Line::Other;
}

// The lines of the text without their line breaks ("\n" or "\r\n").
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The blank-separated words after the line's keyword.
std::vector<std::string_view> words_after_keyword(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = line.find(' ');
  if (i == std::string_view::npos) return words;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

// A number of the file; anything unreadable counts as 0 so that the entry still takes its place in
// the list and later indices keep their meaning.
float number(const std::vector<std::string_view>& words, std::size_t k) {
  if (k >= words.size()) return 0.0f;
  std::optional<double> v = eng::parse_real(words[k]);
  if (!v || !std::isfinite(*v) || std::fabs(*v) > 3.0e38) return 0.0f;
  return static_cast<float>(*v);
}

struct Lists {
  // Each list starts with the zero entry that index 0 selects.
  std::vector<float> px{0}, py{0}, pz{0};
  std::vector<float> nx{0}, ny{0}, nz{0};
  std::vector<float> tu{0}, tv{0};
};

// An index of a corner: digits only, and it must name an entry already read.
bool read_index(std::string_view s, std::size_t list_size, std::size_t& out) {
  if (s.empty() || s.size() > 9) return false;
  std::size_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<std::size_t>(c - '0');
  }
  if (v >= list_size) return false;
  out = v;
  return true;
}

struct Corner {
  std::size_t p, t, n;
};

bool read_corner(std::string_view word, const Lists& l, Corner& c) {
  const std::size_t s1 = word.find('/');
  if (s1 == std::string_view::npos) return false;
  const std::size_t s2 = word.find('/', s1 + 1);
  if (s2 == std::string_view::npos || word.find('/', s2 + 1) != std::string_view::npos) return false;
  const std::string_view p = word.substr(0, s1);
  const std::string_view t = word.substr(s1 + 1, s2 - s1 - 1);
  const std::string_view n = word.substr(s2 + 1);
  if (!read_index(p, l.px.size(), c.p) || !read_index(n, l.nx.size(), c.n)) return false;
  c.t = 0;
  return t.empty() || read_index(t, l.tu.size(), c.t);
}

// A position scaled past the range of a float counts 0, as a number out of range does when read.
float scaled(float x, float s) {
  const float r = x * s;
  return std::isfinite(r) ? r : 0.0f;
}

MeshVertex make_vertex(const Lists& l, const Corner& c, const MeshReadOptions& o) {
  const float s = static_cast<float>(o.scale);
  const float sign = o.flip_normals ? -1.0f : 1.0f;
  const float v = l.tv[c.t];
  return MeshVertex{scaled(l.px[c.p], s), scaled(l.py[c.p], s), scaled(l.pz[c.p], s), l.nx[c.n] * sign,
                    l.ny[c.n] * sign,   l.nz[c.n] * sign,   l.tu[c.t],     o.flip_v ? 1.0f - v : v};
}

void read_face(std::string_view line, const Lists& l, const MeshReadOptions& o, MeshReadResult& out) {
  const std::vector<std::string_view> words = words_after_keyword(line);
  std::vector<Corner> corners;
  corners.reserve(words.size());
  for (std::string_view w : words) {
    Corner c{};
    if (!read_corner(w, l, c)) {
      ++out.bad_faces;
      return;
    }
    corners.push_back(c);
  }
  if (corners.size() < 3) {
    ++out.bad_faces;
    return;
  }
  for (std::size_t k = 2; k < corners.size(); ++k) {
    out.vertices.push_back(make_vertex(l, corners[0], o));
    out.vertices.push_back(make_vertex(l, corners[k - 1], o));
    out.vertices.push_back(make_vertex(l, corners[k], o));
  }
  ++out.faces;
}

}  // namespace

MeshReadResult read_obj_mesh(std::string_view text, const MeshReadOptions& options) {
  MeshReadResult out;
  Lists l;
  const std::vector<std::string_view> lines = split_lines(text);
  const std::size_t n = lines.size();
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return k < n ? classify(lines[k]) : Line::Other; };
  auto skip_until = [&](auto accept) {
    while (i < n && !accept(at(i))) ++i;
  };

  skip_until([](Line k) { return k == Line::Position; });
  while (i < n) {
    // A group: positions, then normals, then texture coordinates, then faces.
    for (; i < n && at(i) == Line::Position; ++i) {
      const auto w = words_after_keyword(lines[i]);
      l.px.push_back(number(w, 0));
      l.py.push_back(number(w, 1));
      l.pz.push_back(number(w, 2));
    }
    skip_until([](Line k) { return k == Line::Normal || k == Line::Texture || k == Line::Face; });
    for (; i < n && at(i) == Line::Normal; ++i) {
      const auto w = words_after_keyword(lines[i]);
      l.nx.push_back(number(w, 0));
      l.ny.push_back(number(w, 1));
      l.nz.push_back(number(w, 2));
    }
    skip_until([](Line k) { return k == Line::Texture || k == Line::Face; });
    for (; i < n && at(i) == Line::Texture; ++i) {
      const auto w = words_after_keyword(lines[i]);
      l.tu.push_back(number(w, 0));
      l.tv.push_back(number(w, 1));
    }
    skip_until([](Line k) { return k == Line::Face; });
    while (i < n && at(i) == Line::Face) {
      read_face(lines[i], l, options, out);
      ++i;
      skip_until([](Line k) { return k == Line::Face || k == Line::Position; });
    }
    // A position line here starts the next group; the end of the text ends the file.
  }
  return out;
}
