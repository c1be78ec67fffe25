#pragma once
// The screen of the current workMode, drawn by block 8 of the player's GUI pass.
struct ObjPlayer;

// Fields of obj_player that only the screens ease and read.
struct ScreenFrameFields {};

// Runs the screen chosen by p.workMode for this frame.
void work_screens(ObjPlayer& p);

// The journal's close button, in GUI pixels: centre and half-side.
struct ScreenBox {
  double cx, cy, half;
};
ScreenBox journal_close_box(const ObjPlayer& p);
// A release inside the box while the journal is up: closes it and starts alarm 11.
bool journal_close_released(ObjPlayer& p, double x, double y);
