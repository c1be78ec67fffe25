#pragma once
// The save tab and the four slot rows of the inventory screen (and later of the travel screen).
//
// TexDrawSave is a family button (screen_buttons.h) with no guard: a tap selects page 2 and clicks.
// TexDrawSaveSlot(n) has a box 250w wide and 54w high each way around its unslid point; a tap while
// mapShow, alTelectPop are 0 and alTelectPopA < 0.2 plays sfxWeapon (priority 3) and runs
// save_slot_row. It draws spr_save_slot, image 1 with n + ": " + global.SaveTime[n] at 0.9a while
// the slot file exists (looked up every frame), else image 0 with "Save Slot " + n at 0.5a, where a
// is page 2's alpha. save_slot_list draws rows 1 to 4 at dx -150(2 - m) pixels and dy -180w, -60w,
// 60w, 180w. Saving keeps the screen open on its page.
struct ObjPlayer;

void TexDrawSave(ObjPlayer& p, double dx, double dy);
void TexDrawSaveSlot(ObjPlayer& p, double dx, double dy, int n);
void save_slot_list(ObjPlayer& p);

// A row's action: saves the running world into slot n (player/saves.h save_to_slot). A failed save
// leaves the slot as it was and says so in a message box. Returns whether the save was made.
bool save_slot_row(ObjPlayer& p, int n);
