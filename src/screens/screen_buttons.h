#pragma once
// The buttons every screen shares: tabs, go-to, close and take-back, run once a frame as the player.
//
// A family button draws the frame spr_crafting (4 when selected, else 3) at 3w and its icon at the
// slid point (screen_frame.h) with the alpha of its fade; the icon is at half alpha while the
// pointer lies in the box of half-size 54w around the unslid point. A tap (a release in the box) that
// passes the button's guard is used up (take_tap) and acts. Sounds: sfx_click at priority 2.
//
//   TexDraw0, TexDrawBarterFace (icon 2w)  tab: alTelectMode = mode; guard mapShow 0
//   TexDrawGoto     alTelectMode = mode and workMode 0 (the next frame shows the inventory); mapShow 0
//   TexDrawClose    the advert count (timerPause - 1; below 1 an advert and back to 2), then alarm 11
//                   = 2, which closes the screen two frames later; mapShow 0
//   TexDrawDestruct take back: user event 5 of objRotate, then pause and Telect 0 at once; no guard
//                   but the owner rule: it acts only while objRotate is a live instance of exactly the
//                   kind that owns the open workMode (take_back_kind)
#include "engine/gfx_types.h"

struct ObjPlayer;

// Where a family button stands and what it shows.
struct FamilyButton {
  double fade;        // alTelect, or mapAlpha for the map's buttons
  double dx, dy;      // offset of the unslid point from the screen centre
  int frame;          // spr_crafting image
  int spr, img;       // the icon
  double icon_scale;  // in units of w
};
// Draws the button; true when this frame's tap lands on it and `may_act` (the tap is then used up).
bool family_button(const ObjPlayer& p, const FamilyButton& b, bool may_act);

// spr_crafting images of the family and the icon scale of most of its buttons (in w).
inline constexpr int kFrameRecipe = 0, kFramePlain = 3, kFrameSelected = 4;
inline constexpr double kButtonIcon = 1.5;
inline constexpr double kButtonHalf = 54;        // box half-size, in w
inline constexpr double kButtonFrameScale = 3;   // spr_crafting at 3w
inline constexpr int kCloseGlyph = 1;  // of spr_pause

// The button column of every screen, in units of w from the centre.
inline constexpr double kColumnX = -350;
inline constexpr double kColumnY[] = {-180, -60, 60};
inline constexpr double kCloseY = 180;

void TexDraw0(ObjPlayer& p, double dx, double dy, int mode, int spr, int img);
void TexDrawBarterFace(ObjPlayer& p, double dx, double dy, int mode, int spr, int img);
void TexDrawGoto(ObjPlayer& p, double dx, double dy, int mode, int spr, int img);
void TexDrawClose(ObjPlayer& p, double dx, double dy);
void TexDrawDestruct(ObjPlayer& p, double dx, double dy);

// The kind that owns the screen of workMode and may be taken back from it; -1 for none.
int take_back_kind(int workMode);
// Whether take-back may act: objRotate names a live instance of take_back_kind(workMode).
bool take_back_ready(const ObjPlayer& p);

// The close of TexDrawClose without its button: count_toward_advert, sfx_click, alarm 11 = 2.
void close_screen_counted(ObjPlayer& p);
// timerPause - 1; below 1 an interstitial advert and back to 2 (shared with the pause menu's Resume).
void count_toward_advert(ObjPlayer& p);

// sfx_click at the buttons' priority.
void screen_click();
