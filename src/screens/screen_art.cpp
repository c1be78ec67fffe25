#include "screens/screen_art.h"

#include "engine/assets.h"
#include "screens/screen_art_parts.h"

void register_screen_art() {
  // Once the art is made, a later call would only make it again.
  if (eng::sprite_exists(kSprStatBlack)) return;
  screen_art::register_hud_art();
  screen_art::register_button_art();
  screen_art::register_loading_art();
  screen_art::register_icon_art();
  screen_art::register_map_art();
  screen_art::register_trade_art();
}
