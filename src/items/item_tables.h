#pragma once
// The item tables: display names, sell prices, and the balance values of tools, weapons, arrows and armour.
// The player object and the menu controller each hold one ItemTables and fill it when they are created;
// nothing changes the tables afterwards.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "items/item_ref.h"

// Sell price of an item that cannot be sold. The sell button compares prices with it for equality.
inline constexpr std::int64_t kNotForSale = 9999999912LL;

// A table keyed by (sheet, image). A pair that is no item reads as the empty value ("" or 0).
template <class T>
class ItemTable {
 public:
  const T& operator()(int sheet, int image) const {
    const int i = ItemIndex(sheet, image);
    return i < 0 ? kEmpty : values_[static_cast<std::size_t>(i)];
  }
  // Writes an entry; a pair that is no item is ignored.
  void set(int sheet, int image, T value) {
    const int i = ItemIndex(sheet, image);
    if (i >= 0) values_[static_cast<std::size_t>(i)] = std::move(value);
  }

 private:
  std::array<T, kItemCount> values_{};
  inline static const T kEmpty{};
};

// A balance table indexed by image number. An entry never filled, or an index outside the table, reads 0.
template <std::size_t N>
class BalanceTable {
 public:
  double operator[](long i) const { return inRange(i) ? values_[static_cast<std::size_t>(i)] : 0.0; }
  void set(long i, double value) {
    if (inRange(i)) values_[static_cast<std::size_t>(i)] = value;
  }
  static constexpr std::size_t size() { return N; }

 private:
  static constexpr bool inRange(long i) { return i >= 0 && static_cast<std::size_t>(i) < N; }
  std::array<double, N> values_{};
};

// Index of the bare-hand entry in pAxe and pWeapon.
inline constexpr int kBareHand = 100;

struct ItemTables {
  ItemTable<std::string> oName;  // display name
  ItemTable<std::int64_t> oPrice;  // sell price in gold coins per item, kNotForSale when it cannot be sold

  BalanceTable<101> pAxe;     // mining power by pickaxe image 0-8; [100] without a pickaxe
  BalanceTable<101> pWeapon;  // melee damage by axe and sword image 9-26; [100] bare hand
  BalanceTable<11> pArrow;    // damage by arrow image 0-10
  // Armour value by image of a sheet-116 piece of that part (pArmor0 at 0-8, pArmor1 at 9-17, ...).
  BalanceTable<36> pArmor0, pArmor1, pArmor2, pArmor3;
  // Armour value by image + 36 of a sheet-117 piece of that part (pArmorL0 at 36-44, pArmorL1 at 45-53, ...).
  BalanceTable<72> pArmorL0, pArmorL1, pArmorL2, pArmorL3;

  // The armour table of a part 0-3; any other part gives an empty table.
  const BalanceTable<36>& armorTable(int part) const;
  const BalanceTable<72>& armorLiteTable(int part) const;
};

// The fill operations. Each writes every entry of its tables on every call.
void SetNames(ItemTables& self);
void SetPrices(ItemTables& self);
void SetBalance(ItemTables& self);
