#pragma once
// Fields of obj_player that only the HUD of the GUI pass eases and reads.
struct HudFields {
  double arryy = 0;        // y of the quiver indicator; the player's creation puts it at 40w
  double stickA = 0;       // fade-in of the mining ring
  double iund = 0;         // image of the underwater tint, advancing half an image a frame
  double oWSc = 1, oSSc = 1, oASc = 1, oDSc = 1;  // scales of the up, down, left and right buttons
  double menuAlpha = 0, settingsAlpha = 0, playAlpha = 0;  // fades of the pause menu and its panels
};
