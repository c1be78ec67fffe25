#pragma once
// The black layer drawn last in the HUD block, with one fade alBlack (2 at the player's creation).
// While the eye stands (camHeight above 0.1) it fades out by a tenth a frame; once a dead player's eye
// has sunk to the ground it climbs toward 2 by a fortieth, and past 1.7 the player's user event 3
// (an advert, then the menu room) fires. Two faces: with health left the loading face (the picture
// global.lbarImg, "Loading Objects" and the help on mining and building in the device language),
// after death "YOU DIE!" and "Try Again".
#include <string>

struct ObjPlayer;

void death_overlay(ObjPlayer& p);
// The help text of the loading face for a language ("ru" Russian, any other English) and tap mode.
std::string loading_help(const std::string& language, int tapmode);
