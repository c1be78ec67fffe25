#pragma once
// The families of the HUD and screen pictures, a file each; register_screen_art() registers them all.
// Each register_* adds its sprite and background generators (and sounds) under the numbers of
// screens/screen_art.h.
#include <optional>

#include "engine/image.h"

namespace screen_art {

void register_hud_art();      // status, effects and their sounds (hud_art.cpp)
void register_button_art();   // the touch buttons (hud_buttons_art.cpp)
void register_loading_art();  // the loading pictures (loading_art.cpp)
void register_icon_art();     // faces, tab icons and the screens' glyphs and rows (screen_icons_art.cpp)
void register_map_art();      // the map, journal and travel pictures and sfxPortal (map_art.cpp)
void register_trade_art();    // spr_math and sfx_almaz (furniture_art.cpp)

// The furniture and cauldron screens' glyph for face n (13, 15, 16, 18, 19, 20), else none.
std::optional<eng::Image> screen_face_glyph(int n);

// A picture of side x side, clear, with the icon drawn twice its size at the centre: the 32-px icons
// of the item style kept pixel-sharp on the larger GUI pictures.
eng::Image doubled_icon(const eng::Image& icon, int side);

}  // namespace screen_art
