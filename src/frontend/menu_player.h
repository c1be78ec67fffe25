#pragma once
// The look screen (MenuPlayer) with its icon cells, the preview o_menu_player and the stage the menu
// controller draws under it. The screen lies 900 (1 - skinModeA) below its place, at the panel
// opacity. START or LOAD (490, 280) asks for an advert and copies playModeSet into Survival, only
// while skinMode is 1 and the slot pop-up is closed; BACK sets skinMode 0; the two toggles flip the
// preview's turntable and walk; the turn arrows turn it 5 degrees a frame while held; the BODY and
// CLOTH tabs pick what the two 4 by 4 grids offer (one table). A cell stores its value in its layer
// of global.armorBody; a press on the chosen cell takes an optional layer off (-1) and leaves the
// others. While skinMode is 1 the screen keeps loadPop at 0.
//
// The preview stands at (55, 55) walking on the spot: its step is the humanoid pose step with anSpeed
// as the walk speed; its draw sets anSpeed, turns by modeRot, and draws DrawModelPlayer under the
// alpha test 210 in skin 76 + armorBody[5] (a skin value outside 0 to 7 keeps the last skin).
#include "kinds.h"
#include "models/humanoid.h"

class OMenu;

struct OMenuPlayer : GameObject, HumanoidFields {
  void create() override;
  void step() override;
  void draw() override;

  int texture = 76;
  int modeWalk = 1, modeRot = 0;
  double anSpeed = 0;
  double tailX = 0, tailXX = 0;
  int crouch = 0, freez = 0;
};

// Where the preview stands, and the camera and stage of the controller's draw pass.
inline constexpr double kPreviewX = 55, kPreviewY = 55;

void MenuPlayer(OMenu& m);
// The controller's 3D pass while use3d is 1: the camera aimed at the preview and the stage turned
// with it.
void draw_look_stage(OMenu& m);
// The look screen's backdrop of the GUI pass (drawn first, below the main background).
void draw_look_backdrop(const OMenu& m);

void register_menu_player_kind();
