#include "screens/map_overlay.h"

#include <algorithm>
#include <string>

#include "engine/gfx_renderer.h"
#include "player/obj_player.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/screen_frame.h"

namespace {

constexpr double kFadeRate = 5, kShownAbove = 0.1, kBackdrop = 0.9;
constexpr int kJournalPage = 1;
constexpr double kMapAddStep = 10;
constexpr double kJournalTop = -200, kTitleScale = 1.5;  // in w

void journal_page(ObjPlayer& p, double x, double w) {
  std::string text = p.infoM[static_cast<size_t>(std::clamp(p.infoMac, 0, static_cast<int>(p.infoM.size()) - 1))];
  std::replace(text.begin(), text.end(), '#', '\n');
  const ScreenPoint at = screen_point(0, kJournalTop * w);
  eng::gfx().set_valign(eng::VAlign::Top);
  eng::gfx().draw_text_colour(x, at.y, text, w, w, eng::kWhite, eng::kWhite, eng::kWhite, eng::kWhite, p.mapAlpha);
  eng::gfx().set_valign(eng::VAlign::Middle);
}

void map_page(ObjPlayer& p, double x, double w) {
  const eng::Colour silver = eng::rgb(192, 192, 192);
  const double s = kTitleScale * w;
  eng::gfx().draw_text_colour(x, screen_point(0, 0).y, "MAP", s, s, silver, silver, silver, silver, p.mapAlpha);
  p.mapAdd += kMapAddStep;
}

}  // namespace

void close_map(ObjPlayer& p) {
  screen_click();
  p.portalMode = 0;
  p.mapShow = 0;
  p.alarm_set(kCloseAlarm, 2);
}

void TexDrawMapClose(ObjPlayer& p, double dx, double dy) {
  if (family_button(p, {p.mapAlpha, dx, dy, kFramePlain, kSprPause, kCloseGlyph, kButtonIcon}, p.mapShow == 1))
    close_map(p);
}

void map_overlay(ObjPlayer& p) {
  p.mapAlpha += ((p.mapShow == 1 ? 1 : 0) - p.mapAlpha) / kFadeRate;
  if (p.mapAlpha <= kShownAbove) return;
  draw_backdrop(kBackdrop * p.mapAlpha);
  const double w = p.scr_scale;
  const double x = screen_point(0, 0).x - screen_slide(p.mapAlpha);
  if (p.mapMode == kJournalPage)
    journal_page(p, x, w);
  else
    map_page(p, x, w);
  TexDrawMapClose(p, kColumnX * w, kCloseY * w);
}
