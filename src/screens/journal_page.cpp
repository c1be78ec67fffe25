/*
 * Draws the journal page from the state of the player and the game, keeping nothing of its own.
 * journal_page lays down the paper, has journal_text choose a block by play mode and device
 * language, and hands it to DrawJournalText, which fits and draws it. The pieces share the slide
 * and fade that come from mapAlpha, so they move as one sheet.
 */
#include "screens/journal_page.h"

#include <algorithm>

#include "engine/font.h"
#include "engine/gfx_renderer.h"
#include "engine/platform.h"
#include "global.h"
#include "player/obj_player.h"
#include "screens/hud_draw.h"
#include "screens/screen_art.h"
#include "screens/screen_frame.h"

namespace {

constexpr int kPaper = 1;  // of spr_map
constexpr double kTextAlpha = 0.8, kNudge = 1;  // in w
constexpr double kPaperInside = 460;  // in w: the longest text stays inside the paper's ruled border
constexpr double kTitleX = 120, kTitleY = -200, kTitleScale = 1.5;  // in w

struct ModeText {
  const char* language;  // "" any other than those listed
  int survival;
  const char* text;
};
// The rows with an empty language match any language, so they must stay below the named ones:
// journal_text takes the first match.
constexpr ModeText kTexts[] = {
    {"ru", 0,
     "<< Режим 'Креатив' >>####Это творческий режим##Тут Вы бессмертны##Вам не нужно есть и спать###А так же##"
     "Вам доступны все блоки##всё оружие и предметы"},
    {"ru", 1,
     "<< Режим 'Сурвивал' >>####Это режим выживания##Тут Вы уязвимы#Этот режим симулирует выживание#в опасных "
     "местах саванны##Вам необхдимо вовремя есть и спать###А так же##Добывать блоки, строить сооружения##Крафтить "
     "оружие и предметы"},
    {"", 0,
     "<< 'Creative' mode >>####This is a creative mode##Here you are immortal##You do not need to eat and "
     "sleep###And:##You can use all the blocks,##All weapons and items"},
    {"", 1,
     "<< 'Survival' mode >>####This is survival mode##Here you are vulnerable##This mode simulates the survival#in "
     "hazardous locations of savanna##You need time to eat and sleep###And##Extract the blocks, build "
     "structures##Craft weapons and items"},
};

}  // namespace

// Any survival value but 1 counts as creative. For "de" and 1 the two "ru" rows fail on language
// and the creative fallback on mode, so the last row is returned.
std::string_view journal_text(int survival, std::string_view language) {
  const int mode = survival == 1 ? 1 : 0;
  for (const ModeText& t : kTexts)
    if (t.survival == mode && (t.language == language || *t.language == '\0')) return t.text;
  return {};
}

void DrawJournalText(const ObjPlayer& p, double dy, std::string_view text) {
  const double w = p.scr_scale;
  const ScreenPoint c = screen_point(0, 0);
  // Scale w, but never taller than the paper: the game's font runs taller than the page was laid
  // out for, and the survival text has 19 lines.
  const double tall = std::max({eng::text_height(text), eng::text_width(text), 1.0});
  // A block 575 high gets 460 / 575 = 0.8w, while one under 460 keeps w. The floor of 1.0 in tall
  // keeps empty text from dividing by zero.
  const double scale = std::min(w, kPaperInside * w / tall);
  hud_text(c.x - screen_slide(p.mapAlpha) - kNudge * w, c.y + dy - kNudge * w, text, scale, eng::kBlack,
           kTextAlpha * p.mapAlpha);
}

void journal_page(ObjPlayer& p) {
  const double w = p.scr_scale;
  const double s = screen_slide(p.mapAlpha);
  const ScreenPoint c = screen_point(0, 0);
  hud_sprite(kSprMap, kPaper, c.x - s, c.y, w, w, 0, eng::kWhite, p.mapAlpha);
  DrawJournalText(p, 0, journal_text(global.Survival, eng::platform().language()));
  // The title hangs from the right edge of the screen, not from the paper's centre, but takes the
  // same slide.
  hud_text(eng::gfx().gui_width() - s - kTitleX * w, c.y + kTitleY * w, "JOURNAL", kTitleScale * w,
           eng::rgb(192, 192, 192), p.mapAlpha);
}
