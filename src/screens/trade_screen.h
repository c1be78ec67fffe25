#pragma once
// The trade screen, workMode 12, of a villager or the bandit boss (objRotate, TraderFields): the
// barter (sprite 44 image 21) and talk (22) tabs and the close in the button column, the barter page
// while m < 0.9 and the talk page while 0.1 < m < 1.9, both shifted by -150(1 - m) pixels (so the
// barter page stands 150 pixels left of its places at rest), then the pop-up step. No take-back.
//
// Barter page: the buy tile (-60, -180)w loads "bartPrice Gold Coins for one offered item" into the
// craft record and opens the pop-up, which completes the purchase; haggle (-60, 60)w adds one of -2,
// -1, -1, 0, +1, +2 drawn by the engine's generator; plus one (300, 60)w adds 1; both play sfx_almaz
// and have no bounds; the caption (120, 60)w shows "Barter(Price)" over the price. The three buttons
// take a tap under actions_ready (furniture_screens.h). Talk page: talktext left- and top-aligned at
// (-180, -210)w (empty for the boss).
//
// A trader that no longer exists closes the screen once, as its close button does, and the pages
// skip it.
struct ObjPlayer;
struct TraderFields;

void TexDrawBarter(ObjPlayer& p, TraderFields& trader, double dx, double dy);
// kind 0 haggle, 1 plus one, 2 the price caption.
void TexDrawBarterPrice(ObjPlayer& p, TraderFields& trader, double dx, double dy, int kind);
void TexDrawBarterTalk(ObjPlayer& p, const TraderFields& trader, double dx, double dy);

// One haggle step drawn from the engine's generator.
int haggle_step();

void trade_screen(ObjPlayer& p);
