#include "game_setup.h"

#include "engine/demo_room.h"
#include "frontend/front_rooms.h"
#include "creatures/farm_sounds.h"
#include "frontend/menu_art.h"
#include "frontend/play_art.h"
#include "frontend/shop_art.h"
#include "models/animal_skins_art.h"
#include "models/humanoid_art.h"
#include "models/humanoid_skins_art.h"
#include "models/rig_skins_art.h"
#include "models/humanoid_variants.h"
#include "game_rooms.h"
#include "items/fire_water.h"
#include "player/explosions.h"
#include "player/melee_kick.h"
#include "player/projectiles.h"
#include "items/item_art.h"
#include "items/gui_art.h"
#include "items/crafting_art.h"
#include "screens/screen_art.h"
#include "items/inventory_room.h"
#include "models/animal_models.h"
#include "models/model_demo.h"
#include "models/rig_models.h"
#include "items/world_items.h"
#include "items/item_sheet_room.h"
#include "items/chests.h"
#include "items/station_art.h"
#include "items/stations.h"
#include "story/npc_standins.h"
#include "story/phantom.h"
#include "creatures/creature.h"
#include "creatures/creature_sounds.h"
#include "creatures/dragons.h"
#include "items/beds.h"
#include "items/bed_art.h"
#include "items/furniture.h"
#include "story/trader_standins.h"
#include "story/villagers.h"
#include "creatures/biome_enemies.h"
#include "kinds.h"
#include "player/weapon_art.h"
#include "world/world_textures.h"
#include "world/terrain_create.h"

void register_game_options(eng::OptionParser& parser) { register_level_options(parser); }

std::string game_start_room(const eng::RunOptions& options) { return start_room(options); }

void register_game_art() {
  register_world_textures();
  register_item_sprites();
  register_terrain_picture();
  register_gui_art();
  register_crafting_art();
  register_screen_art();
  register_menu_art();
  register_humanoid_art();
  register_humanoid_skins_art();
  register_rig_skins_art();
  register_animal_skins_art();
  register_farm_sounds();
  register_play_art();
  register_shop_art();
  register_station_art();
  register_weapon_art();
  register_bed_art();
  register_creature_sounds();
  register_dragon_sounds();
}

void register_game(const eng::RunOptions& options) {
  if (enters_level_directly(options)) apply_level_options(level_options());

  register_game_art();  // generated once by the engine after set-up

  // Kinds: families first, then the kinds that have their behaviour, then stand-ins for the rest.
  register_game_families();
  register_level_kinds();
  register_world_items();  // the drop kind with its behaviour, loose items, quest pick-ups, debris
  register_stations();
  register_chests();
  register_fire_water();
  register_projectiles();
  register_melee_kick();
  register_explosions();
  register_villagers();
  register_biome_enemies();  // the humanoids on the creature body before their stand-ins
  register_phantom();
  register_npc_standins();
  register_creatures();  // the built creature kinds before the stand-ins of the rest
  register_furniture();
  register_beds();
  register_trader_standins();
  register_front_kinds();
  register_placeholder_kinds();

  // Rooms, entered in this order: the boot, logo and menu rooms, then the cut scene and the game
  // room (entered by name); viewers of the art and the engine after them.
  register_front_rooms();  // room_load, room_logo, room_menu, room_cutscene
  register_level_room();
  eng::register_engine_demo();
  register_item_sheet_room();
  register_inventory_room();
  register_animal_demo_rows();
  register_humanoid_rows();
  register_rig_model_rows();
  register_model_demo_room();
}
