#pragma once
// The achievements panel (MenuAchieves, its rows MenuAchievesText) and the daily bonus (its check at
// the end of the controller's step, the panel MenuBonus), in the menu controller's context.
//
// An achievement is met while its counter (global.eqoint) is at or above its target. "get Bonus"
// answers only while all ten are met: when 150 Arrow Magma and 300 Gold Coins both fit in the bag it
// pays them, shows the congratulation, zeroes the counters and writes the profile at once (the bag
// and the counters in one write); when they do not fit nothing changes and the bag-full message
// shows. The developer keys (Ctrl +1, Shift -1 on every counter) answer only with --developer.
//
// The daily bonus runs only on the phones: while today's "d.m.yyyy" differs from global.BonusDay and
// the panel was not closed, the check opens the panel; "Not Ready" adverts mean no network and pay
// nothing; otherwise 10 Gold Coins are paid when they fit, and the bag and the date are written at
// once in one write. A bonus that does not fit stays unpaid, its date unwritten (bonusFull 1).
#include <array>
#include <string>

#include "items/inventory.h"

class OMenu;

struct Achievement {
  const char* text;
  ItemCount target;
  double x, y;  // the row's place, design units from the screen centre
};
inline constexpr int kAchievements = 10;
extern const std::array<Achievement, kAchievements> kAchievementTable;

bool achievement_met(int id);
bool all_achievements_met();
// The reward of ten met achievements; false (and nothing changed) while one is unmet or it does not fit.
bool take_achievement_bonus(OMenu& m);

void MenuAchievesText(OMenu& m, double off, double x, double y, const char* text, ItemCount target, int id);
void MenuAchieves(OMenu& m);

// Today as "d.m.yyyy" without leading zeros.
std::string bonus_date();
void daily_bonus_check(OMenu& m);
void MenuBonus(OMenu& m);
