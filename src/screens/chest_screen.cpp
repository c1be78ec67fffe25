/*
 * Lays out the chest and cauldron screens from fixed places, multiplied by the player's screen
 * scale w. Both begin with screen_open_step and draw nothing when it returns false. On the chest
 * screen the page blend m slides captions and cells by separate shifts and hides the cells late in
 * the change.
 */
#include "screens/chest_screen.h"

#include "items/chests.h"
#include "items/inventory_moves.h"
#include "items/inventory_widgets.h"
#include "items/recipe_slots.h"
#include "player/obj_player.h"
#include "screens/furniture_screens.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/screen_frame.h"

namespace {

constexpr int kColumns = 8, kRows = 4;
constexpr double kPitch = 60;                         // in w
constexpr double kBagLeft = -420, kBagTop = -220;     // in w
constexpr double kChestLeft = 0, kChestTop = 40;      // in w
constexpr double kChestCaptionX = 400, kChestCaptionY = 80, kBagCaptionX = -160, kBagCaptionY = 160;
constexpr double kChestToBagX = -84, kChestToBagY = 45, kBagToChestX = 84, kBagToChestY = -45;
constexpr double kTakeBackX = 350, kTakeBackY = -180;
constexpr int kChestToBag = 2, kBagToChest = 3;
constexpr const char* kChestCaptions[] = {"Chest", "Chest Dragon"};

constexpr int kFaceCauldron = 20;
constexpr PieceHeader kCauldron{kSprFaces, kFaceCauldron, "CAULDRON:#", "Here you can make#magic arrows."};
constexpr double kRecipeX = -180, kRecipeY = 60, kHeaderY = -180;

}  // namespace

void chest_screen(ObjPlayer& p) {
  if (!screen_open_step(p)) return;
  const double w = p.scr_scale, m = p.alTelectModeAlpha;
  TexDrawCloseChest(p, kColumnX * w, kCloseY * w);
  const double caption_shift = page_shift(m, 1);
  // The comparison serves as the index: 1 picks "Chest Dragon", any other value "Chest".
  TexDrawChestText(p, kChestCaptionX * w + caption_shift, kChestCaptionY * w, kChestCaptions[p.objRotatechst == 1]);
  TexDrawChestText(p, kBagCaptionX * w + caption_shift, kBagCaptionY * w, "Inventory");
  if (page_shown(m, 0)) {
    const double shift = page_shift(m, 0);
    // Cells run along a row first: n = 9 is column 1, row 1, at (-360, -160) in w, and the last, n
    // = 31, is at (0, -40), just above the chest's first cell at (0, 40).
    for (int n = 0; n < kColumns * kRows; ++n)
      TexDraw(p, (kBagLeft + kPitch * (n % kColumns)) * w + shift, (kBagTop + kPitch * (n / kColumns)) * w, n);
    // Without an open chest there is nothing to move to or from, so its cells and both move
    // buttons are left out together.
    if (open_chest(p)) {
      for (int n = 0; n < kColumns * kRows; ++n)
        TexDrawChest(p, (kChestLeft + kPitch * (n % kColumns)) * w + shift, (kChestTop + kPitch * (n / kColumns)) * w, n);
      TexDrawMoveChest(p, kChestToBagX * w + shift, kChestToBagY * w, kChestToBag);
      TexDrawMoveChest(p, kBagToChestX * w + shift, kBagToChestY * w, kBagToChest);
    }
  }
  // Stands outside the page test and has no shift, so it stays in place while the pages change.
  if (p.objRotatechst == 0) TexDrawDestruct(p, kTakeBackX * w, kTakeBackY * w);
}

void TexDrawCauldron(ObjPlayer& p, double dx, double dy) { draw_piece_header(p, dx, dy, kCauldron); }

void cauldron_screen(ObjPlayer& p) {
  if (!screen_open_step(p)) return;
  const double w = p.scr_scale;
  TexDrawCauldron(p, kColumnX * w, kHeaderY * w);
  TexDrawCauldronWeapon(p, p, p.Telect, kRecipeX * w, kRecipeY * w, 0);
  TexDrawClose(p, kColumnX * w, kCloseY * w);
  screen_pop_up_step(p);
}
