/*
 * Ties each creature sprite number to a name and a painter, and registers them all with the engine
 * as sprite generators. Painters shared by two coats are wrapped in lambdas that fix their
 * arguments.
 */
#include "models/animal_skins_art.h"

#include <functional>
#include <vector>

#include "engine/assets.h"
#include "models/animal_skins_paint.h"
#include "models/creature_skins.h"
#include "models/model_frame.h"

namespace {

using namespace animal_skins;

// The sheets: number, name and painter (with the colours of the coats that come in two kinds).
struct Sheet {
  int sprite;
  const char* name;
  // Holds a plain painter or a lambda with its coat chosen, so both kinds of row are called the
  // same way.
  std::function<Frames()> paint;
};

const std::vector<Sheet>& sheets() {
  // Static because the registered generators keep references to its rows; the table must outlive
  // registration and must not be resized afterwards.
  static const std::vector<Sheet> table = {
      {kSkinCow, "skin_cow", cow},
      {kSkinSheepWoolly, "skin_sheep", [] { return sheep(true); }},
      {kSkinSheepShorn, "skin_sheep_shorn", [] { return sheep(false); }},
      {kSkinPenguin, "skin_penguin", penguin},
      {kSkinHorse, "skin_horse", horse},
      {kSkinWolf, "skin_wolf", wolf},
      {kSkinFox, "skin_fox", fox},
      {kSkinDeer, "skin_deer", deer},
      {kSkinElephant, "skin_elephant", [] { return elephant({0x8C8C92, 0xC89A9A, 0xF0E8D0, 0, 970}); }},
      {kSkinElephantOld, "skin_elephant_old",
       [] { return elephant({0x6E5844, 0x8A6A58, 0xE8DCC0, 0.14f, 980}); }},
      {kSkinBear, "skin_bear", [] { return bear(0x2E2824, 0xA8845A, 990); }},
      {kSkinPhantomBear, "skin_phantom_bear", phantom_bear},
      {kSkinBearBrown, "skin_bear_brown", [] { return bear(0x6B4426, 0xA88058, 1010); }},
      {kSkinSpider, "skin_spider", spider},
      {kSkinCrab, "skin_crab", crab},
      {kSkinTiger, "skin_tiger", [] { return tiger({0xE07B22, 0x1C1410, 0xF2EDE2, 0xD88A80, 0xE8B020, 1050}); }},
      {kSkinTigerWhite, "skin_tiger_white",
       [] { return tiger({0xEDE8DC, 0x3A3634, 0xFAF8F2, 0xD8A0A0, 0x4A8AD0, 1060}); }},
      {kSkinChicken, "skin_chicken", chicken},
      {kSkinPig, "skin_pig", pig},
      {model::kSprHeartSheet, "spr_creature_marks", marks},
  };
  return table;
}

}  // namespace

void register_animal_skins_art() {
  // Captures the row by reference, which stays valid as the table is static. The painting happens
  // inside the generator, each time it is called.
  for (const Sheet& s : sheets())
    eng::register_sprite_generator(s.sprite, s.name, [&s] { return eng::centred_sprite(s.paint()); });
}
