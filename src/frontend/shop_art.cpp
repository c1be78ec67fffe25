/*
 * Paints the frame of the buy pop-up and three button pictures, and registers both sets as centred
 * sprites. The buttons share the body from round_button() and differ in colours and glyph. Their
 * order in the returned list is the image index that the kShopButton constants name, so bag, sell
 * and close must stay in that order.
 */
#include "frontend/shop_art.h"

#include "engine/assets.h"
#include "items/gui_paint.h"

namespace {

using eng::Image;
using eng::rgba;
using gui_paint::round_box;
using gui_paint::round_box_v;
using gui_paint::round_ring;

Image round_button(uint32_t top, uint32_t bottom) {
  Image img(64, 64);
  round_box(img, 2, 4, 60, 58, 12, rgba(0x000000, 0.45));
  round_box_v(img, 2, 2, 60, 58, 12, rgba(top), rgba(bottom));
  round_ring(img, 2, 2, 60, 58, 12, 3, rgba(0x2A1E10));
  return img;
}

}  // namespace

Image shop_pop_picture() {
  Image img(kShopPopW, kShopPopH);
  // The shadow starts 6 pixels lower and the body is 6 shorter than the image, so both fit its
  // height.
  round_box(img, 0, 6, kShopPopW, kShopPopH - 6, 18, rgba(0x000000, 0.5));
  round_box_v(img, 0, 0, kShopPopW, kShopPopH - 6, 18, rgba(0x4A6A8E), rgba(0x23354B));
  round_ring(img, 0, 0, kShopPopW, kShopPopH - 6, 18, 4, rgba(0xC9A36A));
  img.rect(kShopPopW / 2 - 1, 70, 2, 130, rgba(0xC9A36A, 0.5), true);  // between price and item
  return img;
}

std::vector<Image> shop_button_frames() {
  std::vector<Image> f;
  // A bag: a brown sack with a tied neck.
  Image bag = round_button(0x6E9A5A, 0x3F6232);
  bag.disc(32, 38, 15, rgba(0x8A5A2E));
  bag.rect(26, 17, 12, 8, rgba(0x8A5A2E));
  bag.rect(24, 23, 16, 3, rgba(0xE0C070));
  f.push_back(bag);
  // Sell: a gold coin over a hand-like tray.
  Image sell = round_button(0xE0B040, 0xA07020);
  sell.disc(32, 28, 13, rgba(0xFFE070));
  sell.disc(32, 28, 9, rgba(0xE8B830));
  sell.rect(14, 44, 36, 6, rgba(0x5A4028));
  f.push_back(sell);
  // Close: a white cross on red.
  Image close = round_button(0xC85048, 0x8A2A24);
  // Each diagonal is a run of 25 overlapping 5 x 5 squares. They cover pixels 18 to 46 on both
  // axes, centred on 32.
  for (int k = -12; k <= 12; ++k) {
    close.rect(32 + k - 2, 32 + k - 2, 5, 5, rgba(0xFFFFFF));
    close.rect(32 + k - 2, 32 - k - 2, 5, 5, rgba(0xFFFFFF));
  }
  f.push_back(close);
  return f;
}

void register_shop_art() {
  using gui_paint::centred;
  eng::register_sprite_generator(kSprShopPop, "spr_shop_pop", [] { return centred({shop_pop_picture()}); });
  eng::register_sprite_generator(kSprShopButtons, "spr_shop_buttons", [] { return centred(shop_button_frames()); });
}
