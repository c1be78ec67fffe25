#pragma once
// One-line text encoding of a list whose elements are reals, strings or 2D arrays of reals.
//
//   list    := "L" count ( "|" element ){count}
//   element := "R" real                       a real
//            | "S" length ":" bytes           a string of exactly `length` bytes
//            | "A" w "x" h "|" real ("," real)*   a w by h array, row-major (w*h reals)
//
// Reals use "." and the shortest text that reads back the same value. A height file is one such line
// holding a single 256 x 256 array: "L1|A256x256|0,4.5,...". A line that is damaged, short or has
// anything after its last element decodes to an empty list; a trailing CR/LF is tolerated.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/containers.h"
#include "engine/files.h"

namespace eng {

// Cell (x, y) of a w by h array is data()[y * w + x]; encoded row by row.
using ListArray = Grid2D<double>;
using ListValue = std::variant<double, std::string, ListArray>;
using List = std::vector<ListValue>;

std::string list_encode(const List& list);
List list_decode(std::string_view line);

// Writes a one-element list holding `array` as the file's single line (atomically).
bool file_text_write_array(Root root, std::string_view name, const ListArray& array);
// Element 0 of the list on the file's first line if it is an array; an empty array if the file is
// missing, the line is damaged or element 0 is not an array.
ListArray file_text_read_array(Root root, std::string_view name);

}  // namespace eng
