#pragma once
// o_menu, the controller of room_menu: one instance the room places. It owns the whole menu state
// and the menu's copy of the profile's panels (InventoryOwner, names and prices in ItemTables).
//
// Creation: the window size, the look fields 0, 3D on, dScale, the cover (tos 1.6), the generator
// seeded from the clock (fixed by --seed) before lbarImg 0 to 5, bossLoc 0, the frame-rate statistics,
// GameVersion, Survival -1, SaveSlot 0, the tables, user event 0 (menu_files.h), the menu state,
// adsLoaded 0 (adverts on the phones only), timer 0 (10 frames: adsLoaded 0 again), sfxLevelUp, and
// the drift path. Step: the advert preload on the phones, timewait -= 0.05, the daily-bonus check
// (menu_achieves.h). GUI pass, in order: the
// look backdrop, backgrounds and title, the main-menu buttons, the slides, the panel dispatch (the
// play panel, then the look screen while its preview exists; the options, the achievements; the daily bonus), the look screen's easing with the
// preview made in the pass skinModeA passes 0.1 and removed in the pass it falls to 0.1 or below,
// the options controls with their easing and limits, the cover (and the move to room_cutscene once
// Survival is 0 or 1), the frame-rate overlay. Draw pass: the camera and the stage under the preview
// while use3d is 1. Keys in every state: Back asks "You really wanna quit?" (yes: the room end's
// writes, then quit); H, 1, 2, 3 only with --developer. Room end and game end (the window
// closed) write the profile and the world options.
//
// Every length is a design unit of a 1280-wide screen times global.dScale. Easing is
// value += (target - value) / k once a pass, on reals.
#include <string>

#include "frontend/menu_files.h"
#include "frontend/settings_widgets.h"
#include "items/inventory.h"
#include "items/item_tables.h"
#include "kinds.h"

// The address of the maker's social page; empty in this build, so its button opens nothing.
inline constexpr const char* kSocialPageUrl = "";

class OMenu : public GameObject, public InventoryOwner, public MenuFileFields, public FrameRateStats {
 public:
  void create() override;
  void step() override;
  void alarm(int n) override;
  void draw_gui() override;
  void draw() override;
  void room_end() override;
  void game_end() override;
  void user_event(int n) override;

  double screenw = 0, screenh = 0;
  int initMenuMode = 0;     // 0 main menu, 1 play panel, 2 options or bonus, 3 achievements
  double initMenuModeA = 0; // eased: whether a panel is open
  int initMenuM = 0;        // panel family run: 0 play (and look), 1 options or achievements, 2 bonus
  int initMenuSet = 0;      // 1 options, 2 achievements; set by the buttons, never cleared
  int initModeSecond = 1;
  int bonusClose = 0;
  int playMenuMode = 0;
  double playMenuModeA = 0;
  int playMenuPop = 0, loadPop = 0, at = 0;
  double playMenuPopA = 0, loadPopA = 0, atm = 0;
  int skinMode = 0, skinModeL = 0, skinModeR = 0;
  double skinModeA = 0;
  int use3d = 0;
  double menuXmove = 0, menuYmove = 0;  // slide of the main menu (x right, y up)
  double buttMove = 0;                  // OPTIONS and ACHIEVES out from behind START, 0 to 1
  double settingsA = 0, settingsAlpha = 0;
  double tos = 1.6;                     // the black cover (above 1 draws opaque)
  double cellSize = 96;
  int adsCount = 2;
  // The shop: the chosen offer, and the coins and the chosen item's count in the bag (menu_shop.h).
  int eSpr = 0, eImg = 0;
  ItemCount ePrice = 0, pCnt = 0;
  int pI = 0;
  int bonusFull = 0;  // 1 while a due daily bonus waits for room in the bag
  ItemTables tables;

 private:
  void main_backdrop(double W, double d);
  void main_buttons(double W, double H, double d);
  void slides();
  void dispatch();
  // The look screen's easing, and the preview made or removed with it.
  void look_preview();
  void cover(double W, double H, double d);
  void keys();
  // The room end's writes (also Back's yes and the game end).
  void write_files();
};

// Panels run by the dispatch in the controller's context.
void MenuSettings(OMenu& m);
// The frame of the options and achievements panels with its close button (a press, while `at` is 0:
// sfx_click, settingsA 0, initMenuMode 0) and an optional title.
void menu_panel_frame(OMenu& m, const char* title);
// The places of the options controls for this pass (they slide with initMenuModeA).
SettingsPlaces menu_settings_places(const OMenu& m, double W, double H, double d);

void register_menu_kind();
