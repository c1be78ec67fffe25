#pragma once
// The play panel (MenuPlay) and its slot pop-up (MenuPlayLoadPop), run in the menu controller's
// context while initMenuM is 0. The panel lies 700 (1 - initMenuModeA) - 900 skinModeA below its
// place; its tabs New, Load and Shop are drawn from the eased index A with the weights New (2 - A) A,
// Load (3 - A)(A - 1), Shop A - 2 (opacity and the spread of their rows). New sets slot 0 and the
// options at index 0 (Big forced every frame for types 0 and 3); START and the pop-up's LOAD ask for
// an advert, set playModeSet and open the look screen (skinMode 1). A filled slot (its Sett<n>.ini
// exists) opens the pop-up, whose toggles, modes, LOAD and Delete act on index SaveSlot; Delete asks
// "Delete save slot n?" and on yes removes every file of the slot from the save directory (its
// slot file, journals, cave log, the three tree logs and its chest files), nothing else. Every
// control answers only while skinMode is 0. With --developer the weights go into the window caption.
#include <string>

class OMenu;

// The weights of the three tabs at the eased index a.
struct TabWeights {
  double new_tab, load, shop;
};
TabWeights tab_weights(double a);

void MenuPlay(OMenu& m);
// The whole screen under black at `alpha` (a pop-up's backdrop); leaves white at full opacity.
void menu_darken(double alpha);
// sfx_click at the menu's priority.
void menu_click();
// A press this frame strictly within hw by hh of (cx, cy), taken so that no later control sees it.
bool menu_press(double cx, double cy, double hw, double hh);
void MenuPlayLoadPop(OMenu& m);

// Removes the files of save slot n (1 to 4) from the save directory; a missing file is no error.
void delete_slot_files(int n);
