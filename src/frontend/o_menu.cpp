/*
 * Runs the front menu: it loads the menu files, eases the main buttons and panels between their
 * places, and leaves for the cutscene room. A released button sets initMenuMode, which says where
 * things slide, and initMenuM, which says whose panel is drawn. draw_gui does most of the work in
 * a fixed order: backdrop, buttons, easing, panels, preview, settings controls, then the black
 * cover. global.Survival is the way out: at -1 the cover clears, at another value it closes and
 * the room changes.
 */
#include "frontend/o_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/keycodes.h"
#include "engine/motion.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/services.h"
#include "frontend/front_rooms.h"
#include "frontend/menu_achieves.h"
#include "frontend/menu_art.h"
#include "frontend/menu_play.h"
#include "frontend/menu_player.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "screens/screen_art.h"
#include "world/projection.h"
#include "world/sky_art.h"
#include "world/terrain_create.h"

namespace {

// Opacity is capped at 1, so a start above 1 holds full black first: 1.6, 1.44, 1.296, 1.166 and
// 1.05 give five black frames before the fade shows.
constexpr double kCoverStart = 1.6;
// Must stay below 2, the value tos eases towards without passing it. From about 0 it takes some 29
// frames to get here, and the screen is black well before that.
constexpr double kCoverLeave = 1.9;

// Where the main menu slides to for each initMenuMode: the panel opening, then x and y.
struct Slide {
  double open, x, y;
};
// Indexed by initMenuMode. y is subtracted when drawing, so START sends the main menu up; OPTIONS
// sends it right and ACHIEVES left.
constexpr std::array<Slide, 4> kSlides = {{{0, 0, 0}, {1, 0, 720}, {1, 1280, 0}, {1, -1280, 0}}};

// The three buttons of the main menu: hit rectangle from the screen centre (never moved), what a
// release sets (-1 leaves a field), and the look.
struct MainButton {
  double x1, y1, x2, y2;
  // These go to initMenuMode, initMenuM and initMenuSet in turn.
  int mode, family, set;
  const char* label;
  int icon;
  double side;  // -1 left, +1 right, 0 START in the middle
};
// The order matters twice. Neighbouring areas share their edges at -162 and 162, where the earlier
// entry wins, and START is drawn last to cover the other two.
constexpr std::array<MainButton, 3> kMainButtons = {{
    {-380, -122, -162, 122, 2, 1, 1, "OPTIONS", 1, -1},
    {162, -122, 380, 122, 3, 1, 2, "ACHIEVES", 2, 1},
    {-162, -162, 162, 162, 1, 0, -1, "START", 0, 0},
}};

constexpr eng::Colour kLabelGrey = eng::rgb(64, 64, 64);
constexpr eng::Colour kLabelLight = eng::rgb(235, 235, 235);
constexpr eng::Colour kBodyTint = eng::rgb(220, 220, 220);

// Covers 1/k of the remaining distance on each call: from 0 to 1 with k = 10 it gives 0.1, 0.19,
// 0.271. The value closes in on the target gradually, so callers test thresholds instead of
// equality. k must not be 0.
void ease(double& v, double target, double k) { v += (target - v) / k; }

// A prefix test that respects case; an empty address fails it, and then a tap on the icon does
// nothing.
bool social_address_opens(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

void OMenu::create() {
  const eng::Platform& pf = eng::platform();
  // At least 1, so that the scale derived from the width cannot become 0.
  screenw = std::max(1, pf.window_width());
  screenh = std::max(1, pf.window_height());
  set_view_size(0, screenw, screenh);
  skinMode = skinModeL = skinModeR = 0;
  skinModeA = 0;
  global.playModeSet = 0;
  use3d = 0;
  eng::Gfx& g = eng::gfx();
  g.set_3d_mode(true);
  g.set_culling(true);
  g.set_depth_test(true);
  g.set_colour(eng::kWhite);
  g.set_clear_colour(kMenuSkyTop);  // behind the clear top rows of the backgrounds
  // Layouts are written for a width of 1280: a 2560-pixel window gives scale 2 and cells of 192.
  // It needs screenw, so it comes after the window size is read.
  global.dScale = screenw / 1280;
  tos = kCoverStart;
  // Seeded before the draw below, so that the loading-bar picture varies between runs.
  eng::seed_from_clock();
  global.lbarImg = int(eng::irandom(kLoadbarImages - 1));
  global.bossLoc = 0;
  fpsWait = 90, minFPS = 0, maxFPS = -9999, minFPSf = 0, maxFPSf = -9999;
  buttMove = menuXmove = menuYmove = 0;
  global.GameVersion = "1.0.0";
  // -1 means no game has been chosen; cover() leaves the menu as soon as this changes.
  global.Survival = -1;
  global.SaveSlot = 0;
  cellSize = 96 * global.dScale;
  settingsA = settingsAlpha = 0;
  SetNames(tables);
  SetPrices(tables);
  adsCount = 2;
  eSpr = eImg = pI = bonusFull = 0;
  ePrice = pCnt = 0;
  // Loading comes after the defaults above, which the files may replace. The fields set below
  // start at the given values whatever was loaded.
  user_event(0);
  initMenuMode = initMenuM = initMenuSet = bonusClose = playMenuMode = 0;
  initMenuModeA = playMenuModeA = 0;
  initModeSecond = 1;
  playMenuPop = loadPop = at = 0;
  playMenuPopA = loadPopA = atm = 0;
  global.adsLoaded = 0;
  init_phone_adverts();
  alarm_set(0, 10);
  eng::play(kSndLevelUp, 0, false);
  // The path moves x and y, which main_backdrop adds to the background's position; without the
  // path the picture stays still.
  if (eng::path_exists(kPathMenuDrift))
    eng::path_start(*this, kPathMenuDrift, kMenuDriftSpeed, eng::PathMode::Absolute, eng::PathEnd::Restart);
}

void OMenu::user_event(int n) {
  if (n == 0) load_menu_files(*this, *this);
}

void OMenu::alarm(int n) {
  if (n == 0) global.adsLoaded = 0;
}

void OMenu::step() {
  keys();
  const eng::Platform& pf = eng::platform();
  if (!pf.is_desktop()) {
    eng::Services& s = eng::services();
    // adsLoaded is a latch: one load request goes out while the status is "Not Ready", instead of
    // one per step. Another status, a pause or alarm 0 releases it, so a later "Not Ready" asks
    // again.
    if (s.ad_status() == "Not Ready" && global.adsLoaded == 0) {
      s.ad_request_load();
      global.adsLoaded = 1;
    } else if (s.ad_status() != "Not Ready") {
      global.adsLoaded = 0;
    }
    if (pf.system_paused()) global.adsLoaded = 0;
  }
  // Runs on every platform and goes on below 0; 20 steps lower it by 1.
  timewait -= 0.05;
  daily_bonus_check(*this);
}

void OMenu::keys() {
  const eng::Input& in = eng::input();
  // The question is asked only after the key press, because && stops at the first false operand.
  if (in.key_pressed(eng::key::Backspace) && eng::services().show_question("You really wanna quit?")) {
    write_files();
    eng::services().request_quit();
  }
  // Developer keys: the terrain tool and where a new world starts.
  if (!eng::platform().developer()) return;
  if (in.key_pressed(eng::key::letter('H'))) terrain_create(kTerrainPictureAsset, 32);
  // Keys 1 to 3 store 0 to 2.
  for (int loc = 0; loc < 3; ++loc)
    if (in.key_pressed(eng::key::digit(loc + 1))) global.winiLoc[0] = loc;
}

void OMenu::draw_gui() {
  const double W = screenw, H = screenh, d = global.dScale;
  eng::Gfx& g = eng::gfx();
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
  main_backdrop(W, d);
  main_buttons(W, H, d);
  slides();
  dispatch();
  look_preview();
  // initMenuSet stays 1 after the panel is closed, so the controls can fade with settingsAlpha
  // while they slide away; the last argument is true just while OPTIONS is the open panel.
  if (initMenuSet == 1) run_settings_controls(menu_settings_places(*this, W, H, d), settingsAlpha, initMenuMode == 2);
  ease(settingsAlpha, settingsA, 10);
  settings_lower_limits();
  // Comes after the menu's own drawing so that it hides all of it; the frame-rate overlay follows
  // and stays visible.
  cover(W, H, d);
  const eng::Platform& pf = eng::platform();
  run_frame_rate_overlay(100, pf.fps_real(), pf.fps(), W, d);
  // main_backdrop switched interpolation off for the sprites; this switches it back on for
  // whatever draws next.
  g.set_interpolation(true);
  g.set_alpha(1);
  g.set_halign(eng::HAlign::Left);
  g.set_valign(eng::VAlign::Top);
}

void OMenu::main_backdrop(double W, double d) {
  eng::Gfx& g = eng::gfx();
  draw_look_backdrop(*this);
  const double xs = W / 1024 * 1.5, ys = W / 576;
  // Copies on both sides and below fill the gap when the menu slides 1280 sideways or 720 up. The
  // look screen lifts and fades them all, uncovering the backdrop drawn first.
  for (double c : {-1280.0, 0.0, 1280.0})
    for (double r : {0.0, 700.0})
      g.draw_background_ext(kBgBackMenu, (x - 220 + menuXmove + c) * d,
                            (-y - 20 - menuYmove + r) * d - 900 * skinModeA * d * d, xs, ys, 0, eng::kWhite,
                            1 - skinModeA);
  g.set_interpolation(false);
  g.draw_sprite_ext(kSprGname, 0, W / 2 + menuXmove * d, (90 - menuYmove) * d, 0.8 * d, 0.8 * d, 0, eng::kWhite, 1);
}

void OMenu::main_buttons(double W, double H, double d) {
  eng::Gfx& g = eng::gfx();
  const double mx = menuXmove * d, my = -menuYmove * d;
  const GuiPointer p = gui_pointer();

  // The maker's social page.
  const double sx = 130 * d + mx, sy = H - 130 * d + my;
  if (playMenuPop == 0 && at == 0 && loadPop == 0 && skinMode == 0)
    g.draw_sprite_ext(kSprSocial, 0, sx, sy, 2 * d, 2 * d, 0, eng::kWhite, 1);
  // skinModeA only nears 0 while easing, hence the tolerance: after the look screen closes from 1,
  // it takes about 52 frames to pass.
  if (p.pressed && std::hypot(p.x - sx, p.y - sy) < 70 * d && initMenuM == 0 && std::abs(skinModeA) < 0.00001 &&
      social_address_opens(kSocialPageUrl)) {
    take_tap();
    eng::services().open_url(kSocialPageUrl);
  }

  // OPTIONS, ACHIEVES, START: tested in that order on their unmoved areas, the first one taking the tap.
  if (initMenuMode == 0 && p.released)
    for (const MainButton& b : kMainButtons) {
      // For a width of 1280 at scale 1, START reaches from 640 - 162 = 478 to 802.
      if (p.x < W / 2 + b.x1 * d || p.x > W / 2 + b.x2 * d || p.y < H / 2 + b.y1 * d || p.y > H / 2 + b.y2 * d)
        continue;
      eng::play(kSndClick, 2, false);
      take_tap();
      initMenuMode = b.mode;
      initMenuM = b.family;
      // START has -1 here, so it leaves the settings opacity target and the last chosen panel as
      // they were.
      if (b.set >= 0) {
        settingsA = 1;
        initMenuSet = b.set;
      }
      break;
    }

  // The side buttons first, so that they lie behind START while buttMove is small.
  for (const MainButton& b : kMainButtons) {
    const bool start = b.side == 0;
    const double scale = start ? 8 : 6, shadow = start ? 20 : 10;
    // At buttMove 0 both side buttons lie behind START; at 1 their centres are 250 units away,
    // with labels and icons 15 units further out.
    const double bx = W / 2 + b.side * 250 * buttMove * d + mx, lx = W / 2 + b.side * 265 * buttMove * d + mx;
    const double cy = H / 2 + my;
    g.draw_sprite_ext(kSprPopCraft, 0, bx + shadow * d, cy + shadow * d, scale * d, scale * d, 0, eng::kBlack, 0.3);
    g.draw_sprite_ext(kSprPopCraft, 0, bx, cy, scale * d, scale * d, 0, start ? eng::kWhite : kBodyTint, 1);
    draw_shadow_text(lx, cy + (start ? -95 : -66) * d, b.label, (start ? 2.5 : 1.5) * d, kLabelGrey, 1, kLabelLight,
                     2 * d);
    g.draw_sprite_ext(kSprMenuItems, b.icon, lx, cy + (start ? 40 : 30) * d, (start ? 3 : 2) * d, (start ? 3 : 2) * d,
                      0, eng::kWhite, 1);
  }
}

void OMenu::slides() {
  // The side buttons wait until the main menu is nearly home: coming back from 1280, menuXmove
  // needs about 30 frames to drop below 60.
  if ((tos < 0.1 || initMenuMode == 0) && menuYmove < 60 && -60 < menuXmove && menuXmove < 60) ease(buttMove, 1, 10);
  if (initMenuMode > 0) ease(buttMove, 0, 10);
  // The clamp keeps a mode outside 0 to 3 from indexing past the table.
  const Slide& s = kSlides[size_t(std::clamp(initMenuMode, 0, 3))];
  ease(initMenuModeA, s.open, 10);
  ease(menuXmove, s.x, 10);
  ease(menuYmove, s.y, 10);
  // Eases towards the tab's number itself, so going from tab 1 to tab 3 passes through the values
  // between; tab_weights turns the number into weights.
  ease(playMenuModeA, playMenuMode, 3);
}

// Closing a panel resets initMenuMode but not initMenuM, so the same panel goes on being drawn
// while it slides out. use3d is set later in the frame, so the look screen first runs in the next
// one.
void OMenu::dispatch() {
  if (initMenuM == 0) {
    MenuPlay(*this);
    if (use3d == 1) MenuPlayer(*this);
  }
  if (initMenuM == 1 && initMenuSet == 1) MenuSettings(*this);
  if (initMenuM == 1 && initMenuSet == 2) MenuAchieves(*this);
  if (initMenuM == 2) MenuBonus(*this);
}

// Opening gives skinModeA 0.2 on the first call, so the preview appears at once; closing from 1
// takes 11 calls to reach 0.1, which keeps it alive during the fade. use3d ensures one creation
// per opening.
void OMenu::look_preview() {
  ease(skinModeA, skinMode, 5);
  eng::Gfx& g = eng::gfx();
  if (skinModeA > 0.1 && use3d == 0) {
    g.set_3d_mode(true);
    g.set_culling(true);
    g.set_depth_test(true);
    eng::create(o_menu_player, kPreviewX, kPreviewY);
    use3d = 1;
  } else if (skinModeA <= 0.1 && use3d == 1) {
    // Collected first and destroyed afterwards, so that the instances do not change while for_each
    // is walking them.
    std::vector<eng::Instance*> previews;
    eng::for_each(o_menu_player, [&](eng::Instance& i) { previews.push_back(&i); });
    for (eng::Instance* i : previews) eng::destroy(i);
    g.set_3d_mode(false);
    use3d = 0;
  }
}

void OMenu::draw() {
  if (use3d == 1) draw_look_stage(*this);
}

void OMenu::cover(double W, double H, double d) {
  eng::Gfx& g = eng::gfx();
  g.set_colour(eng::kBlack);
  g.set_alpha(std::min(tos, 1.0));
  g.draw_rect(0, 0, W, H);
  if (global.Survival == -1) {
    g.set_halign(eng::HAlign::Centre);
    g.set_valign(eng::VAlign::Middle);
    g.draw_text_colour(W / 2, H / 2, "Loading", 2 * d, 2 * d, eng::kWhite, eng::kWhite, eng::kWhite, eng::kWhite,
                       std::min(tos, 1.0));
    // Multiplies tos by 0.9 each frame, the same pace as the easing towards 2 in the other branch.
    tos -= tos / 10;
  } else {
    g.draw_roundrect(0, 0, W, H, 8 * d);
    ease(tos, 2, 10);
    if (tos > kCoverLeave) eng::room_goto("room_cutscene");
  }
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
}

void OMenu::write_files() {
  // Leaving with the look screen open would otherwise carry 3D mode into the next room.
  eng::gfx().set_3d_mode(false);
  write_menu_files(*this);
}

void OMenu::room_end() { write_files(); }

// The window closed in the menu: what leaving it would write.
void OMenu::game_end() { write_files(); }

SettingsPlaces menu_settings_places(const OMenu& m, double W, double H, double d) {
  // The same offset as in menu_panel_frame, so controls and frame move together: 1280 units to the
  // left at opening 0, 640 at 0.5, in place at 1.
  const double off = (1280 - 1280 * m.initMenuModeA) * d;
  SettingsPlaces at;
  at.toggle_x = {W / 3 - off, W / 2.25 - off, W / 1.8 - off, W / 1.5 - off};
  at.toggle_y = H / 2 - 200 * d;
  at.toggle_caption_y = H / 2 - 80 * d;
  at.slider_x = W / 2 - off;
  at.slider_y = {H / 2 + 20 * d, H / 2 + 190 * d};
  at.slider_caption_dy = 80 * d;
  at.caption_scale = 2;
  return at;
}

// Draws the shared panel body and its close button; a null title draws no heading.
void menu_panel_frame(OMenu& m, const char* title) {
  eng::Gfx& g = eng::gfx();
  const double W = m.screenw, H = m.screenh, d = global.dScale;
  const double off = (1280 - 1280 * m.initMenuModeA) * d, a = m.initMenuModeA;
  const double cx = W / 2 - off, cy = H / 2 + 15 * d;
  g.draw_sprite_ext(kSprPopPart, 0, cx, cy, 1.05 * d, 1.05 * d, 0, eng::kBlack, 0.5 * a);
  g.draw_sprite_ext(kSprPopPart, 0, cx, cy, d, d, 0, eng::kWhite, a);
  if (title) draw_shadow_text(cx, H / 2 - 230 * d, title, 2 * d, eng::kWhite, a);
  const double bx = W / 2 + 380 * d - off, by = H / 2 - 270 * d;
  g.draw_sprite_ext(kSprCrafting, 0, bx, by, 2 * d, 2 * d, 0, eng::kWhite, a);
  g.draw_sprite_ext(kSprPause, 1, bx, by, d, d, 0, eng::kWhite, a);
  const GuiPointer p = gui_pointer();
  if (p.pressed && m.at == 0 && p.x > bx - 44 * d && p.x < bx + 44 * d && p.y > by - 44 * d && p.y < by + 44 * d) {
    eng::play(kSndClick, 2, false);
    take_tap();
    // Starts both ways out: the settings controls fade and the main menu slides back. initMenuSet
    // is left alone, because the closing panel still needs it.
    m.settingsA = 0;
    m.initMenuMode = 0;
  }
}

// Just the frame; draw_gui runs the controls later, so they lie on top of it.
void MenuSettings(OMenu& m) { menu_panel_frame(m, nullptr); }

void register_menu_kind() {
  // The check lets this be called more than once without registering the menu kind twice.
  if (!eng::kind_exists(o_menu)) eng::register_kind<OMenu>(o_menu, kind_name_of(o_menu), kind_parents(o_menu));
  register_menu_player_kind();
}
