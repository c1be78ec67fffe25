#pragma once
// The pictures and the drift path of the menu rooms, all made here by code and deterministic. This is
// the one table of their numbers; register_menu_art() registers the generators and the path (later
// calls do nothing new). Sprite origins are at the centre of each image; the background's is its
// top-left corner. The menu's sounds are sfx_click (items/gui_art.h) and sfxLevelUp (world/sky_art.h).
#include <vector>

#include "engine/image.h"
#include "engine/motion.h"

inline constexpr int kBgBackMenu = 48;      // "back_menu": 1024 x 576, a block landscape that tiles across
inline constexpr int kSprGname = 320;       // "spr_gname": the title Blockvale in block letters
inline constexpr int kSprMenuItems = 321;   // "spr_menu_items": 0 START's pickaxe, 1 OPTIONS' cog, 2 ACHIEVES' cup
inline constexpr int kSprSocial = 322;      // "spr_social": the social-page button
inline constexpr int kSprPopPart = 323;     // "spr_pop_part": the frame of the options and achievements panels
inline constexpr int kSprMenuButton = 324;  // "spr_menu_button": round buttons and icons, 18 images (below)
inline constexpr int kSprMenuLine = 325;    // "spr_menu_line": a slider's bar, 600 long

// spr_menu_button images: 0 settings, 1 play, 4 off, 5 on, 6 the slider knob, 7 resume, 8 back to the
// menu, 11 single tap, 12 double tap, 15 sky HD, 16 sky pixel, 17 sky off; the rest plain round
// buttons until their screens land.
inline constexpr int kMenuButtonImages = 18;
inline constexpr int kMenuItemsImages = 3;
inline constexpr int kMenuLineLength = 600;

// The sky colour at the top of back_menu, behind its clear top rows.
inline constexpr unsigned kMenuSkyTop = 0x4F98DC;

// The background's drift: a closed loop the menu follows at 0.5 units a frame.
inline constexpr int kPathMenuDrift = 40;
inline constexpr double kMenuDriftSpeed = 0.5;

eng::Image back_menu_picture();
eng::Image title_picture();
std::vector<eng::Image> menu_items_frames();
eng::Image social_picture();
eng::Image pop_part_picture();
std::vector<eng::Image> menu_button_frames();
eng::Image menu_line_picture();
std::vector<eng::PathPoint> menu_drift_points();

void register_menu_art();
