/*
 * Runs the barter screen: one page to buy or haggle over a trader's offer, one with the trader's
 * talk. trade_screen looks the trader up afresh each drawn frame and passes it to the page
 * functions, where haggling changes its bartPrice directly. Buying does not move items here; it
 * hands a recipe to SetCraft and raises alTelectPop, which the pop-up step at the end of the frame
 * then eases in.
 */
#include "screens/trade_screen.h"

#include <string>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "items/crafting.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "items/item_ref.h"
#include "player/obj_player.h"
#include "screens/furniture_screens.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/screen_frame.h"
#include "screens/work_modes.h"
#include "story/trader_fields.h"

namespace {

constexpr int kBarterTab = 0, kTalkTab = 1;
constexpr int kFaceBarter = 21, kFaceTalk = 22;
constexpr int kImgGoldCoin = 9;
constexpr int kSoundPriority = 3;
constexpr double kCaptionRise = 120, kCaptionScale = 2, kPriceScale = 3, kTalkScale = 1.5;
constexpr eng::Colour kPriceTop = eng::rgb(255, 255, 0), kPriceBottom = eng::rgb(255, 160, 64);

struct Place {
  double dx, dy;  // in w
};
constexpr Place kBuy{-60, -180}, kHaggle{-60, 60}, kCaption{120, 60}, kPlusOne{300, 60}, kTalk{-180, -210};
constexpr double kTalkTabY = -60;
constexpr int kHaggle0 = 0, kPlusOneKind = 1, kCaptionKind = 2;

// The trader in objRotate while it exists as one of the screen's owners.
TraderFields* open_trader(const ObjPlayer& p) {
  eng::Instance* in = eng::find(p.objRotate);
  if (!in || !in->alive()) return nullptr;
  // The kind is checked before the cast; dynamic_cast then yields null for an instance without
  // TraderFields, so the caller needs a single null test.
  for (int kind : screen_owner_kinds(kScreenBarter))
    if (in->kind() == kind) return dynamic_cast<TraderFields*>(in);
  return nullptr;
}

// Where a page widget draws: its point slid by the screen's fade.
ScreenPoint slid(const ObjPlayer& p, double dx, double dy) {
  const ScreenPoint at = screen_point(dx, dy);
  return {at.x - screen_slide(p.alTelect), at.y};
}

double barter_alpha(const ObjPlayer& p) { return page_alpha(p.alTelect, p.alTelectModeAlpha, 0); }

// A page button's tile and tap.
bool page_button(ObjPlayer& p, double dx, double dy) { return action_tile(p, dx, dy, barter_alpha(p), true); }

}  // namespace

// The six entries sum to -1, with -1 listed twice, so an even pick lowers the price by a sixth of
// a coin on average.
int haggle_step() { return eng::choose(-2, -1, -1, 0, 1, 2); }

void TexDrawBarter(ObjPlayer& p, TraderFields& trader, double dx, double dy) {
  const ScreenPoint at = slid(p, dx, dy);
  if (page_button(p, dx, dy)) {
    eng::play(kSndWeapon, kSoundPriority, false);
    // One ingredient, bartPrice gold coins, for one piece of the trader's offer; the nine zeros
    // fill three unused sheet, image and count triples.
    SetCraft(p, kSheetItems, kImgGoldCoin, trader.bartPrice, 0, 0, 0, 0, 0, 0, 0, 0, 0, trader.bartSpr, trader.bartImg, 1);
    p.alTelectPop = 1;
  }
  draw_icon(trader.bartSpr, trader.bartImg, at.x, at.y, kButtonIcon * p.scr_scale, eng::kWhite, barter_alpha(p));
}

void TexDrawBarterPrice(ObjPlayer& p, TraderFields& trader, double dx, double dy, int kind) {
  eng::Gfx& g = eng::gfx();
  const double w = p.scr_scale, a = barter_alpha(p);
  const ScreenPoint at = slid(p, dx, dy);
  // The caption returns before page_button, so it is plain text that takes no tap.
  if (kind == kCaptionKind) {
    const double cs = kCaptionScale * w, ps = kPriceScale * w;
    g.draw_text_colour(at.x, at.y - kCaptionRise * w, "Barter(Price)", cs, cs, eng::kWhite, eng::kWhite, eng::kWhite,
                       eng::kWhite, a);
    g.draw_text_colour(at.x, at.y, std::to_string(trader.bartPrice), ps, ps, kPriceTop, kPriceTop, kPriceBottom,
                       kPriceBottom, a);
    return;
  }
  if (page_button(p, dx, dy)) {
    eng::play(kSndAlmaz, kSoundPriority, false);
    trader.bartPrice += kind == kHaggle0 ? haggle_step() : 1;
  }
  g.draw_sprite_ext(kSprMath, kind == kHaggle0 ? 0 : 1, at.x, at.y, kButtonIcon * w, kButtonIcon * w, 0, eng::kWhite, a);
}

void TexDrawBarterTalk(ObjPlayer& p, const TraderFields& trader, double dx, double dy) {
  eng::Gfx& g = eng::gfx();
  const double s = kTalkScale * p.scr_scale;
  const ScreenPoint at = slid(p, dx, dy);
  // work_screens sets centred text; the talk text hangs from its top left corner instead, and
  // centring is put back below for the pop-up.
  g.set_halign(eng::HAlign::Left);
  g.set_valign(eng::VAlign::Top);
  // Rumours keep the line ends of their table ("\r\n"); the font breaks at the "\n" alone.
  std::string text = trader.talktext;
  std::erase(text, '\r');
  g.draw_text_colour(at.x, at.y, text, s, s, eng::kWhite, eng::kWhite, eng::kWhite, eng::kWhite,
                     page_alpha(p.alTelect, p.alTelectModeAlpha, 1));
  g.set_halign(eng::HAlign::Centre);
  g.set_valign(eng::VAlign::Middle);
}

void trade_screen(ObjPlayer& p) {
  if (!screen_open_step(p)) return;
  const double w = p.scr_scale, m = p.alTelectModeAlpha;
  TexDrawBarterFace(p, kColumnX * w, kColumnY[0] * w, kBarterTab, kSprFaces, kFaceBarter);
  TexDrawBarterFace(p, kColumnX * w, kTalkTabY * w, kTalkTab, kSprFaces, kFaceTalk);
  TexDrawClose(p, kColumnX * w, kCloseY * w);
  TraderFields* trader = open_trader(p);
  if (!trader) {
    // The trader is gone, so the screen closes itself. The alarm test keeps this to one close:
    // without it each frame would set the alarm back to 2 and count toward an advert again.
    if (p.Telect == 1 && p.alarm_get(kCloseAlarm) <= 0) close_screen_counted(p);
  } else {
    // Both pages share the shift of page 1: 0 at m = 1, where the talk page rests, and -150 pixels
    // at m = 0, where the barter page rests.
    const double shift = page_shift(m, 1);
    auto at = [&](const Place& k) { return std::pair{k.dx * w + shift, k.dy * w}; };
    if (page_shown(m, 0)) {
      TexDrawBarter(p, *trader, at(kBuy).first, at(kBuy).second);
      TexDrawBarterPrice(p, *trader, at(kHaggle).first, at(kHaggle).second, kHaggle0);
      TexDrawBarterPrice(p, *trader, at(kCaption).first, at(kCaption).second, kCaptionKind);
      TexDrawBarterPrice(p, *trader, at(kPlusOne).first, at(kPlusOne).second, kPlusOneKind);
    }
    if (page_shown(m, 1)) TexDrawBarterTalk(p, *trader, at(kTalk).first, at(kTalk).second);
  }
  screen_pop_up_step(p);
}
