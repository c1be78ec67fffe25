#pragma once
// The tap prompt of every object that opens a screen when the player comes near (benches, portals,
// the cauldron, chests, furniture). Once a GUI frame, as the object:
//
//   tap_prompt_near  within radius R of the player: projects (x, y, z + h) from the player's eye into
//                    the player's slots floor(x / 16), floor(y / 16), sets _canTalk 1 and writes the
//                    toast name (the last object in the GUI order shows); else _canTalk 0.
//   (the object's own check runs between the two)
//   tap_prompt_show  draws "TAP#to#USE" on the backdrop (the plate; NPCs pass the disc) at the
//                    projected point while scaleT > 0.1
//                    (alpha scaleT - pauseA, the texts also - alBlack); then, in range, eases scaleT up
//                    by a third and reads the pointer: within 100 scr_scale of the point a held button
//                    keeps guiWait at 5 (no building or mining under the prompt), a press arms `hold`,
//                    a release with pause 0, inRect 0 and hold armed is the tap (true). Out of range
//                    scaleT fades by a fifth and hold drops. The door passes its own text.
//   tap_prompt_point the projected point the prompt is drawn at.
//
// open_prompt_screen writes the opening every tap does: guiWait 5, pause 1, objRotate, workMode,
// alTelectMode 0, Telect 1.
#include <string_view>

#include "engine/runtime.h"

struct ObjPlayer;
struct GameObject;

struct PromptFields {
  int _canTalk = 0;
  double scaleT = 0;
  int hold = 0;
};

struct PromptPlace {
  double R;  // radius, world units
  double h;  // height of the projected point above the object's z
};

inline constexpr PromptPlace kStationPrompt{35, 0};
inline constexpr PromptPlace kRaisedPrompt{35, 8};  // the cauldron and the chests
inline constexpr double kPromptTapRange = 100;      // in scr_scale
inline constexpr int kPromptGuiWait = 5;

void tap_prompt_near(PromptFields& f, const GameObject& self, ObjPlayer& p, PromptPlace at, std::string_view name);
inline constexpr std::string_view kPromptUse = "TAP#to#USE";
// The prompt backdrops, drawn tinted black (station_art.h): a rounded plate, and the NPCs' disc.
inline constexpr int kSprPromptPlate = 147;
inline constexpr int kSprStick2 = 149;  // "spr_stick2"
bool tap_prompt_show(PromptFields& f, const GameObject& self, ObjPlayer& p, double alBlack = 0,
                     std::string_view text = kPromptUse, int backdrop = kSprPromptPlate);
struct ScreenPoint;
ScreenPoint tap_prompt_point(const GameObject& self, const ObjPlayer& p);
void open_prompt_screen(ObjPlayer& p, eng::Handle object, int workMode);
