// Sheet 127: one row a picture, in image order. Related items share a painter and differ in colours.
#include <array>

#include "items/item_art_items.h"
#include "items/item_art_sheets.h"

namespace item_art {

namespace {

constexpr int kItemsImages = 73;

const std::array<ItemLook, kItemsImages> kItemLooks{{
    {stick},                          // 0 Stick
    {ingot, 0, 0, 2},                 // 1 Iron Ingot
    {ingot, 0, 0, 3},                 // 2 Gold Ingot
    {lapis_stone},                    // 3 Lapis Stone
    {emerald_stone},                  // 4 Emerald Stone
    {ruby_stone},                     // 5 Ruby Stone
    {diamond_stone},                  // 6 Diamond Stone
    {coal_lump},                      // 7 Coal
    {obsidian_stone},                 // 8 Obsidian Stone
    {gold_coin},                      // 9 Gold Coin
    {string_coil},                    // 10 String
    {crab_eye},                       // 11 Crab Eye
    {bone},                           // 12 Bone
    {powder, 0xECEAE2},               // 13 Bone Meal
    {powder, 0xF2D02A},               // 14 Meal Yeallow
    {powder, 0x2E50D0},               // 15 Meal Blue
    {powder, 0x3CA83C},               // 16 Meal Green
    {powder, 0xD02A2A},               // 17 Meal Red
    {powder, 0x6EC8F0},               // 18 Meal Lite Blue
    {powder, 0x34343C},               // 19 Meal Black
    {powder, 0x9A44D0},               // 20 Meal Violet
    {bucket, 0, 0, 0},                // 21 Bucket
    {steak, 0xC83038, 0xF4D8D0, 0},   // 22 Raw Beef
    {steak, 0x8A4A22, 0xD89A50, 1},   // 23 Fried Beef
    {chop, 0xF08A98, 0xFFE0E4, 0},    // 24 Raw Pork
    {chop, 0xC8803A, 0xF0C070, 1},    // 25 Fried Pork
    {hide, 0x8C5A34, 0x6A3E20, 0},    // 26 Cow Leather
    {raw_wool},                       // 27 Raw wool
    {hide, 0xE6DEC8, 0xC8BEA4, 0},    // 28 White Leather
    {shears},                         // 29 Shears
    {feather},                        // 30 Feather
    {paper},                          // 31 Paper
    {book, 0x8A3A1E, 0, 0},           // 32 Book
    {bowl, 0, 0, 0},                  // 33 Wood Bowl
    {bowl, 0, 0, 1},                  // 34 Tasty Beef
    {bowl, 0, 0, 2},                  // 35 Tasty Pork
    {wheat},                          // 36 Wheat
    {egg},                            // 37 Egg
    {spawn_egg, 0x8A5A34, 0xF0F0EC},  // 38 Spawn Cow
    {spawn_egg, 0xF4F4F2, 0xF0A8A8},  // 39 Spawn Sheep
    {spawn_egg, 0xF0A0A8, 0xB85A6A},  // 40 Spawn Pig
    {spawn_egg, 0xF2D040, 0xD02020},  // 41 Spawn Chicken
    {spawn_egg, 0xE07020, 0xF4F0E8},  // 42 Spawn Fox
    {spawn_egg, 0xC89A60, 0x4A2A14},  // 43 Spawn Horse
    {spawn_egg, 0x4A3020, 0xC89A60},  // 44 Spawn Bear
    {spawn_egg, 0x9A9AA4, 0xECECF0},  // 45 Spawn Wolf
    {spawn_egg, 0x34302E, 0xD02020},  // 46 Spawn Spider
    {spawn_egg, 0xB8C0CC, 0x2A4AB0},  // 47 Spawn Knight
    {spawn_egg, 0x6A2A9A, 0xF2C12E},  // 48 Spawn King
    {spawn_egg, 0xD8D8D4, 0x4A4A4E},  // 49 Spawn Skeleton
    {fox_tail},                       // 50 Fox Tail
    {bear_paw},                       // 51 Bear Paw
    {horseshoe},                      // 52 Horseshoe
    {magma_ball},                     // 53 Magma Ball
    {soul, 0xB09A78, 0xFF8A1E},       // 54 Golem soul
    {soul, 0xC8F0FF, 0x2A6AB8},       // 55 Yeti soul
    {soul, 0x9A4AD8, 0x8AFF4A},       // 56 Witch soul
    {soul, 0x3AB04A, 0xFFE040},       // 57 Forester soul
    {fire_match},                     // 58 Fire match
    {bucket, 0, 0, 1},                // 59 Bucket Water
    {tusk},                           // 60 Elephant Tusk
    {hide, 0x7C8690, 0x566068, 2},    // 61 Elephant Leather
    {hide, 0xF0A020, 0x2A1C10, 1},    // 62 Tiger Leather
    {antler},                         // 63 Deer Horn
    {soul, 0x6878E0, 0xFFFFFF},       // 64 Phantom Soul
    {phantom_bear, 0x8A9AE8, 0x7AF8FF},  // 65 Phantom Bear
    {frost_ring},                     // 66 Froster Ring
    {dragon_fire},                    // 67 Dragon Fire
    {crown},                          // 68 Crown King
    {dragon_staff},                   // 69 Staff Dragon
    {dragon_amulet},                  // 70 Amulet Dragon
    {book, 0x6A0E0E, 0, 1},           // 71 Book Hell
    {winged_boots},                   // 72 Levitation Boots
}};

}  // namespace

eng::Image paint_item(int image) {
  Canvas c;
  if (image >= 0 && image < kItemsImages) {
    const ItemLook& look = kItemLooks[static_cast<size_t>(image)];
    look.paint(c, look);
  }
  return c.finish();
}

}  // namespace item_art
