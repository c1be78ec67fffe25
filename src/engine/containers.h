#pragma once
// Small fixed-shape containers used by the game: 2D grids whose out-of-range
// reads give a default value and whose out-of-range writes are ignored, and a sparse
// table keyed by (sheet, image).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class Grid2D {
 public:
  Grid2D() = default;
  Grid2D(int w, int h, const T& fill = T{}) { resize(w, h, fill); }

  int width() const { return w_; }
  int height() const { return h_; }
  std::size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }

  bool in_range(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  // Read: outside the grid gives T{}.
  T get(int x, int y) const { return in_range(x, y) ? cells_[index(x, y)] : T{}; }
  // Write: outside the grid is ignored.
  void set(int x, int y, const T& v) {
    if (in_range(x, y)) cells_[index(x, y)] = v;
  }
  // Pointer to a cell, or null outside the grid.
  T* ptr(int x, int y) { return in_range(x, y) ? &cells_[index(x, y)] : nullptr; }
  const T* ptr(int x, int y) const { return in_range(x, y) ? &cells_[index(x, y)] : nullptr; }

  // Unchecked access for inner loops that already know the bounds.
  T& at_unchecked(int x, int y) { return cells_[index(x, y)]; }
  const T& at_unchecked(int x, int y) const { return cells_[index(x, y)]; }

  // New size; every cell becomes `fill` (contents are not preserved).
  void resize(int w, int h, const T& fill = T{}) {
    w_ = w > 0 ? w : 0;
    h_ = h > 0 ? h : 0;
    if (w_ == 0 || h_ == 0) w_ = h_ = 0;
    cells_.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), fill);
  }
  // Every cell back to `fill`, size kept.
  void clear(const T& fill = T{}) { std::fill(cells_.begin(), cells_.end(), fill); }
  void fill(const T& v) { clear(v); }

  // Row-major raw storage: cell (x, y) is data()[y * width() + x].
  T* data() { return cells_.data(); }
  const T* data() const { return cells_.data(); }
  std::vector<T>& raw() { return cells_; }
  const std::vector<T>& raw() const { return cells_; }

  bool operator==(const Grid2D& o) const = default;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
  }
  int w_ = 0;
  int h_ = 0;
  std::vector<T> cells_;
};

// A sparse table keyed by (sheet, image): a missing entry reads as T{}.
template <class T>
class SparseTable {
 public:
  T get(int sheet, int image) const {
    auto it = map_.find(key(sheet, image));
    return it == map_.end() ? T{} : it->second;
  }
  const T* find(int sheet, int image) const {
    auto it = map_.find(key(sheet, image));
    return it == map_.end() ? nullptr : &it->second;
  }
  T* find(int sheet, int image) {
    auto it = map_.find(key(sheet, image));
    return it == map_.end() ? nullptr : &it->second;
  }
  bool contains(int sheet, int image) const { return map_.count(key(sheet, image)) != 0; }
  void set(int sheet, int image, T v) { map_[key(sheet, image)] = std::move(v); }
  T& operator()(int sheet, int image) { return map_[key(sheet, image)]; }
  void erase(int sheet, int image) { map_.erase(key(sheet, image)); }
  void clear() { map_.clear(); }
  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }

  template <class F>
  void for_each(F&& f) const {
    for (const auto& [k, v] : map_) f(sheet_of(k), image_of(k), v);
  }

 private:
  static std::uint64_t key(int sheet, int image) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(sheet)) << 32) |
       static_cast<std::uint32_t>(image);
  }
  static int sheet_of(std::uint64_t k) { return static_cast<int>(static_cast<std::uint32_t>(k >> 32)); }
  static int image_of(std::uint64_t k) { return static_cast<int>(static_cast<std::uint32_t>(k)); }
  std::unordered_map<std::uint64_t, T> map_;
};

extern template class Grid2D<double>;
extern template class Grid2D<int>;
extern template class Grid2D<unsigned char>;

}  // namespace eng
