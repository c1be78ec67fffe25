#pragma once
// The chest screen (workMode 15) and the cauldron screen (16), run by block 8 of the GUI pass as the
// player, after the screen frame.
//
// Chest: the close (TexDrawCloseChest) at (-350, 180)w; the captions "Chest" or "Chest Dragon" (by
// objRotatechst) at (400, 80)w and "Inventory" at (-160, 160)w, shifted -150(1 - m) pixels and drawn
// whatever m; while m < 0.9 the 32 bag cells from (-420, -220)w and, while objRotate is a live chest,
// its 32 cells from (0, 40)w and the moves chest-to-bag (-84, 45)w and bag-to-chest (84, -45)w, all
// shifted +150 m pixels (60w a cell, 8 to a row); take-back at (350, -180)w while objRotatechst is 0.
// No pop-up step.
//
// Cauldron: the header TexDrawCauldron at (-350, -180)w, the magic-arrow recipe at (-180, 60)w, the
// close at (-350, 180)w, then the pop-up step. No take-back.
struct ObjPlayer;

void chest_screen(ObjPlayer& p);
void TexDrawCauldron(ObjPlayer& p, double dx, double dy);
void cauldron_screen(ObjPlayer& p);
