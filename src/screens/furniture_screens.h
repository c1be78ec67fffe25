#pragma once
// The furniture screens, workMode 6 table, 7 chair, 8 bed half, 9 bed, 10 fence and 11 trap, run by
// block 8 of the GUI pass as the player. Each is, after the screen frame, a header at (-350, -180)w,
// its actions, take-back at (180, 60)w, the close at (-350, 180)w, then the pop-up step; the trap
// screen draws its widgets only while its trap exists.
//
// Header widgets draw a button frame and the piece's icon (half alpha under the pointer, where a tap
// only clicks), a title at (150w, 0) and a grey description at (150w, 50w), all at alTelect. Action
// widgets draw a recipe frame and an icon of spr_faces (13 turn, 15 sleep, 16 colour, 18 + lock); a
// tap acts (sfxWeapon) only while mapShow is 0, the craft pop-up is closed and its fade below 0.2,
// and objRotate is a live piece of the screen's kind (take_back_ready), so a screen still fading out
// after a take-back writes to nothing.
//
// Sleep: global.dayspeed 1.5, global.Endurance 100, global.Health + 30 up to global.HealthMax, the
// bed's alBlack 2, then pause and Telect 0 at once. Colour: t + 1, 3 wraps to 0, then the bed's user
// event 10. Turn: r + 90. Lock: lock = 1 - lock.
#include <string_view>

struct ObjPlayer;

// A screen header: the icon (an item of `spr`, or a spr_faces glyph), its title and description.
struct PieceHeader {
  int spr, img;
  std::string_view title, description;
};
void draw_piece_header(ObjPlayer& p, double dx, double dy, const PieceHeader& h);

void TexDrawTable(ObjPlayer& p, double dx, double dy);
void TexDrawChair(ObjPlayer& p, double dx, double dy);
void TexDrawFence(ObjPlayer& p, double dx, double dy);
void TexDrawBed(ObjPlayer& p, double dx, double dy);
void TexDrawTrap(ObjPlayer& p, double dx, double dy);

void TexDrawChairRotate(ObjPlayer& p, double dx, double dy);
// kind 0 sleep, 1 colour.
void TexDrawBedAction(ObjPlayer& p, double dx, double dy, int kind);
void TexDrawTrapLock(ObjPlayer& p, double dx, double dy);

// The screen of p.workMode, 6 to 11.
void furniture_screen(ObjPlayer& p);

// Whether the action buttons of the screens may take a tap now: the map hidden, the craft pop-up
// closed and faded below 0.2.
bool actions_ready(const ObjPlayer& p);
// The tile of an action button (spr_crafting 0 at 3w, slid, at `alpha`); true, the tap taken, when
// this frame's tap lands in its box while actions_ready and `may_act`.
bool action_tile(ObjPlayer& p, double dx, double dy, double alpha, bool may_act);
