#pragma once
// The screen of the current workMode, drawn by block 8 of the player's GUI pass, and the frame every
// screen repeats.
//
// work_screens runs the one screen that kScreens (screen_frame.cpp) lists for p.workMode; a workMode
// missing from it (5, 13, 14) draws nothing and leaves alTelect alone. Every screen starts with
// screen_open_step: alTelect eases toward Telect by a fifth; only while it is above 0.1 does the
// screen draw a black backdrop at 0.85 x alTelect, ease the page position m (alTelectModeAlpha)
// toward alTelectMode by a third, and go on with its buttons, its pages, the pop-up step and (the
// inventory only) the map overlay. A closed screen therefore leaves m, alTelectPopA and mapAlpha
// where they stood.
//
// Geometry: widgets are placed by an offset (dx, dy) in GUI pixels from the centre of the GUI layer
// and drawn slid left by screen_slide(fade) = (1 - fade) x 100 plain pixels; their hit boxes stay
// on the unslid point. Page k (0, 1, 2) is drawn while page_shown(m, k) (m < 0.9, 0.1 < m < 1.9,
// m > 1.1), its widgets shifted by page_shift(m, k) (150m, -150(1 - m), -150(2 - m) pixels) and faded
// by page_alpha(alTelect, m, k).
struct ObjPlayer;

// Fields of obj_player that only the screens ease and read.
struct ScreenFrameFields {
  double mapAlpha = 0;  // the map overlay's fade, eased toward mapShow
  double mapAdd = 0;    // the map page's animation counter, + 10 a drawn frame
  int mapSpr = -1;      // the map picture of the current opening, -1 before the first
  int objRotatechst = 0;  // the open chest's kind, copied by its prompt: 0 plain, 1 dragon
};

// Runs the screen chosen by p.workMode for this frame.
void work_screens(ObjPlayer& p);

// Step 1 and 2.1-2.2 of the frame; true while the screen is drawn (alTelect above 0.1).
bool screen_open_step(ObjPlayer& p);
// The pop-up step: alTelectPopA eases toward alTelectPop by a third, and above 0.1 the craft pop-up
// draws over the screen.
void screen_pop_up_step(ObjPlayer& p);

// Black over the whole GUI layer at `opacity`.
void draw_backdrop(double opacity);

inline double screen_slide(double fade) { return (1 - fade) * 100; }
bool page_shown(double m, int page);
double page_shift(double m, int page);
double page_alpha(double alTelect, double m, int page);

// The centre of the GUI layer plus an offset, in GUI pixels.
struct ScreenPoint {
  double x, y;
};
ScreenPoint screen_point(double dx, double dy);
