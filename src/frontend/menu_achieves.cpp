#include "frontend/menu_achieves.h"

#include <algorithm>
#include <string>

#include "engine/audio.h"
#include "engine/font.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/keycodes.h"
#include "engine/platform.h"
#include "engine/services.h"
#include "frontend/menu_art.h"
#include "frontend/menu_play.h"
#include "frontend/menu_shop.h"
#include "frontend/o_menu.h"
#include "frontend/play_art.h"
#include "frontend/settings_widgets.h"
#include "global.h"
#include "items/gui_art.h"
#include "player/saves.h"
#include "screens/screen_art.h"

const std::array<Achievement, kAchievements> kAchievementTable = {{
    {"Collect 25 Wood", 25, -180, -200},
    {"Collect 20 Iron", 20, -180, -120},
    {"Collect 20 Gold", 20, -180, -40},
    {"Collect 15 Ruby", 15, -180, 40},
    {"Collect 10 Diamond", 10, -180, 120},
    {"Collect 5 Obsidian", 5, 180, -200},
    {"Kill 10 Forester", 10, 180, -120},
    {"Kill 5 Golem", 5, 180, -40},
    {"Open 10 Bonus Chest", 10, 180, 40},
    {"Find Levitation Boots", 1, 180, 120},
}};

namespace {

constexpr ItemStack kMagmaReward{kSheetArrows, 9, 150};
constexpr ItemStack kCoinReward{kGoldCoin.spr, kGoldCoin.img, 300};
constexpr ItemStack kDailyCoins{kGoldCoin.spr, kGoldCoin.img, 10};

constexpr double kRowScale = 1.5, kRowWidth = 340;
constexpr double kTitleY = -280, kTitleScale = 2.5;
constexpr double kBonusX = 0, kBonusY = 220, kBonusHalfW = 81, kBonusHalfH = 45;
constexpr double kCloseX = 380, kCloseY = -270, kCloseHalf = 44;
constexpr double kBonusRise = 150, kBonusSlide = 100;

constexpr eng::Colour kUnmet = eng::rgb(128, 128, 128);  // 8421504
constexpr eng::Colour kMetBottom = eng::rgb(255, 230, 40);
constexpr eng::Colour kDark = eng::rgb(40, 40, 40);
constexpr eng::Colour kRed = eng::rgb(230, 50, 40);

// One text for each language the game speaks: Russian, else English.
struct Words {
  const char* en;
  const char* ru;
  const char* in(const std::string& lang) const { return lang == "ru" ? ru : en; }
};
constexpr Words kCongratulations{
    "Congratulations!#You have all the achievements!#Your bonus: Arrow Magma and Coins",
    "Поздравляем!#У вас все достижения!#Ваш бонус: Магма Стрелы и Монеты"};
constexpr Words kBagFull{"Your bag is full!#Make room for the bonus.", "Сумка полна!#Освободите место для бонуса."};

void almaz() { eng::play(kSndAlmaz, 2, false); }

}  // namespace

bool achievement_met(int id) {
  if (id < 0 || id >= kAchievements) return false;
  return global.eqoint[size_t(id)] >= kAchievementTable[size_t(id)].target;
}

bool all_achievements_met() {
  for (int id = 0; id < kAchievements; ++id)
    if (!achievement_met(id)) return false;
  return true;
}

bool take_achievement_bonus(OMenu& m) {
  if (!all_achievements_met()) return false;
  const std::string& lang = eng::platform().language();
  if (!add_all_or_nothing(m, {kMagmaReward, kCoinReward})) {
    eng::services().show_message(kBagFull.in(lang));
    return false;
  }
  almaz();
  eng::services().show_message(kCongratulations.in(lang));
  global.eqoint.fill(0);
  write_profile(m, true);
  return true;
}

void MenuAchievesText(OMenu& m, double off, double x, double y, const char* text, ItemCount target, int id) {
  eng::Gfx& g = eng::gfx();
  const double d = global.dScale, a = m.initMenuModeA;
  const double px = m.screenw / 2 + x * d - off, py = m.screenh / 2 + y * d;
  const std::string line = std::string("* ") + text;
  const bool met = id >= 0 && id < kAchievements && global.eqoint[size_t(id)] >= target;
  // Scale 1.5, narrowed where a long text would run into the other column.
  const double scale = std::min(kRowScale, kRowWidth / std::max(1.0, eng::text_width(line))) * d;
  g.set_halign(eng::HAlign::Centre);
  g.set_valign(eng::VAlign::Middle);
  g.draw_text_colour(px + 2 * d, py + 2 * d, line, scale, scale, eng::kBlack, eng::kBlack, eng::kBlack, eng::kBlack, a);
  const eng::Colour top = met ? eng::kWhite : kUnmet, bottom = met ? kMetBottom : kUnmet;
  g.draw_text_colour(px, py, line, scale, scale, top, top, bottom, bottom, a);
}

void MenuAchieves(OMenu& m) {
  const double W = m.screenw, H = m.screenh, d = global.dScale, a = m.initMenuModeA;
  const double off = (1280 - 1280 * a) * d;
  menu_panel_frame(m, nullptr);
  draw_shadow_text(W / 2 - off, H / 2 + kTitleY * d, "Achieves", kTitleScale * d, eng::kWhite, a);

  if (eng::platform().developer()) {
    const eng::Input& in = eng::input();
    const int step = in.key_pressed(eng::key::Ctrl) ? 1 : in.key_pressed(eng::key::Shift) ? -1 : 0;
    if (step != 0)
      for (ItemCount& c : global.eqoint) c += step;
  }

  for (int id = 0; id < kAchievements; ++id) {
    const Achievement& r = kAchievementTable[size_t(id)];
    MenuAchievesText(m, off, r.x, r.y, r.text, r.target, id);
  }

  const bool live = all_achievements_met();
  const double bx = W / 2 + kBonusX * d - off, by = H / 2 + kBonusY * d;
  const eng::Colour tint = live ? eng::kWhite : kUnmet;
  eng::gfx().draw_sprite_ext(kSprPopCraftMini, 0, bx, by, 3 * d, 3 * d, 0, tint, a);
  draw_shadow_text(bx, by, "get Bonus", 1.3 * d, live ? kDark : eng::kWhite, a, live ? eng::kWhite : eng::kBlack, 1);
  if (live && m.at == 0 && menu_press(bx, by, kBonusHalfW * d, kBonusHalfH * d)) take_achievement_bonus(m);
}

std::string bonus_date() {
  const eng::LocalTime t = eng::platform().local_time();
  return std::to_string(t.day) + "." + std::to_string(t.month) + "." + std::to_string(t.year);
}

void daily_bonus_check(OMenu& m) {
  if (eng::platform().is_desktop()) return;
  const std::string today = bonus_date();
  if (today == global.BonusDay || m.bonusClose != 0) return;
  m.initMenuMode = 2;
  m.initMenuM = 2;
  if (eng::services().ad_status() == "Not Ready") {
    m.initModeSecond = 1;
    return;
  }
  const std::string before = global.BonusDay;
  InventoryPanels& panels = m;
  InventoryPanels kept = panels;
  if (!add_all_or_nothing(panels, {kDailyCoins})) {
    m.initModeSecond = 1;
    m.bonusFull = 1;
    return;
  }
  global.BonusDay = today;
  if (!write_profile(m, true, true)) {
    // Not stored: not paid either, so that the next frame tries again.
    panels = kept;
    global.BonusDay = before;
    return;
  }
  m.initModeSecond = 0;
  m.bonusFull = 0;
  almaz();
  menu_click();
}

void MenuBonus(OMenu& m) {
  eng::Gfx& g = eng::gfx();
  const double W = m.screenw, H = m.screenh, d = global.dScale, a = m.initMenuModeA;
  const double rise = (kBonusRise - kBonusRise * a) * d, slide = kBonusSlide * (1 - a);
  const double cx = W / 2, cy = H / 2;
  g.draw_sprite_ext(kSprPopPart, 0, cx, cy + 15 * d - rise, d, d, 0, eng::kWhite, 0.9 * a);
  const double bx = cx + kCloseX * d, by = cy + kCloseY * d - rise;
  g.draw_sprite_ext(kSprCrafting, 0, bx, by, 2 * d, 2 * d, 0, eng::kWhite, a);
  g.draw_sprite_ext(kSprPause, 1, bx, by, d, d, 0, eng::kWhite, a);
  if (m.at == 0 && menu_press(bx, by, kCloseHalf * d, kCloseHalf * d)) {
    menu_click();
    m.settingsA = 0;
    m.bonusClose = 1;
    m.initMenuMode = 0;
  }

  const double tx = cx - slide;
  draw_shadow_text(tx, cy - 200 * d, "EveryDay Bonus", 3 * d, eng::kWhite, a);
  if (m.initModeSecond == 0) {
    draw_icon(kGoldCoin.spr, kGoldCoin.img, tx, cy, 3 * d, eng::kWhite, a);
    draw_shadow_text(tx, cy + 150 * d, "+ 10", 3 * d, eng::kWhite, a);
    const int coins = coin_cell(m);
    const ItemCount total = coins < 0 ? 0 : m.cCnt[size_t(coins)];
    draw_shadow_text(tx - 250 * d, cy + 250 * d, "Total Coins: " + std::to_string(total), 1.2 * d, eng::kWhite, a);
  } else if (m.bonusFull != 0) {
    draw_shadow_text(tx, cy + 30 * d, kBagFull.in(eng::platform().language()), 2 * d, eng::kWhite, 0.7 * a);
  } else {
    draw_shadow_text(tx, cy - 30 * d, "No Network Connection!", 2.5 * d, kRed, a);
    draw_shadow_text(tx, cy + 100 * d, "Internet connection is required#to receive the everyday bonus.", 2 * d,
                     eng::kWhite, 0.7 * a);
  }
}
