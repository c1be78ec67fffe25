#pragma once
// The shapes of sheet 127. Each image of the sheet is one row of a table: a painter and the colours it is
// painted in, so related items (ingots, dyes, spawn eggs, souls, hides) share one painter.
#include <cstdint>

#include "items/item_art_paint.h"

namespace item_art {

struct ItemLook;
using ItemPainter = void (*)(Canvas&, const ItemLook&);

// a and b are the main and second colour; n picks a variant where the painter has several (a tier for ingots,
// a pattern for hides, a filling for bowls). Painters say what they read.
struct ItemLook {
  ItemPainter paint;
  uint32_t a = 0, b = 0;
  int n = 0;
};

// Materials (item_art_materials.cpp).
void stick(Canvas&, const ItemLook&);
void ingot(Canvas&, const ItemLook&);  // n: tier
void lapis_stone(Canvas&, const ItemLook&);
void emerald_stone(Canvas&, const ItemLook&);
void ruby_stone(Canvas&, const ItemLook&);
void diamond_stone(Canvas&, const ItemLook&);
void obsidian_stone(Canvas&, const ItemLook&);
void coal_lump(Canvas&, const ItemLook&);
void gold_coin(Canvas&, const ItemLook&);
void string_coil(Canvas&, const ItemLook&);
void bone(Canvas&, const ItemLook&);
void powder(Canvas&, const ItemLook&);  // a: powder colour
void bucket(Canvas&, const ItemLook&);  // n: 1 when full of water
void hide(Canvas&, const ItemLook&);    // a, b: hide colours; n: 0 plain, 1 stripes, 2 wrinkles
void raw_wool(Canvas&, const ItemLook&);
void shears(Canvas&, const ItemLook&);
void feather(Canvas&, const ItemLook&);
void paper(Canvas&, const ItemLook&);
void book(Canvas&, const ItemLook&);  // a: cover; n: 1 for the book of hell
void horseshoe(Canvas&, const ItemLook&);
void tusk(Canvas&, const ItemLook&);
void antler(Canvas&, const ItemLook&);

// Food and creatures (item_art_food.cpp).
void steak(Canvas&, const ItemLook&);  // a: meat; b: fat; n: 1 when fried
void chop(Canvas&, const ItemLook&);   // a: meat; b: fat; n: 1 when fried
void bowl(Canvas&, const ItemLook&);   // n: 0 empty, 1 beef stew, 2 pork stew
void wheat(Canvas&, const ItemLook&);
void egg(Canvas&, const ItemLook&);
void spawn_egg(Canvas&, const ItemLook&);  // a: shell; b: spots
void crab_eye(Canvas&, const ItemLook&);
void fox_tail(Canvas&, const ItemLook&);
void bear_paw(Canvas&, const ItemLook&);
void phantom_bear(Canvas&, const ItemLook&);

// Magic and quest items (item_art_magic.cpp).
void magma_ball(Canvas&, const ItemLook&);
void soul(Canvas&, const ItemLook&);  // a: body; b: eyes
void fire_match(Canvas&, const ItemLook&);
void frost_ring(Canvas&, const ItemLook&);
void dragon_fire(Canvas&, const ItemLook&);
void crown(Canvas&, const ItemLook&);
void dragon_staff(Canvas&, const ItemLook&);
void dragon_amulet(Canvas&, const ItemLook&);
void winged_boots(Canvas&, const ItemLook&);

// Shared bits.
Mask egg_mask();
// A bar seen from above the front corner: footprint len x wid, height hgt, the top smaller by inset on every side,
// k pixels a unit, centred on (cx, cy). The top takes the light tone, the front the body, the end the shadow.
void iso_box(Canvas& c, double cx, double cy, double len, double wid, double hgt, double inset, double k,
             const Ramp& r);

}  // namespace item_art
