/*
 * Paints the pictures of the play panel and the look screen in memory and ties a painter to each
 * sprite number. A painter returns its frames in the order of the sprite's image index, so the
 * order of a returned list is a contract with the code that draws it. register_play_art() wraps
 * the painters in lambdas and passes each result through centred(). Tabs, slot rows and the small
 * craft button share one body painter, button(), while the look icons come from look_icon(),
 * size_icon() and skin_icon().
 */
#include "frontend/play_art.h"

#include <cmath>

#include "engine/assets.h"
#include "items/gui_paint.h"
#include "models/humanoid_art.h"

namespace {

using eng::Image;
using eng::rgba;
using gui_paint::round_box;
using gui_paint::round_box_v;
using gui_paint::round_ring;

// Shadow, body and rim are painted in that order, each over the last. The shadow sits 2 pixels
// lower than the body and both are h - 2 tall, so only a strip of shadow shows below and nothing
// leaves the image.
Image button(int w, int h, uint32_t top, uint32_t bottom, uint32_t rim) {
  Image img(w, h);
  round_box(img, 0, 2, w, h - 2, 6, rgba(0x000000, 0.45));
  round_box_v(img, 0, 0, w, h - 2, 6, rgba(top), rgba(bottom));
  round_ring(img, 0, 0, w, h - 2, 6, 2, rgba(rim));
  return img;
}

// A tab's glyph: figure (BODY) or garment (CLOTH) k, white on the tab.
void tab_glyph(Image& img, bool cloth, int k) {
  const eng::Rgba w = rgba(0xFFFFFF);
  const int cx = img.w / 2, cy = img.h / 2;
  if (!cloth) {
    switch (k) {
      case 0: img.disc(cx, cy - 10, 6, w), img.rect(cx - 6, cy - 3, 12, 18, w); break;   // the body
      case 1: img.rect(cx - 10, cy - 14, 20, 10, w), img.rect(cx - 10, cy - 4, 5, 14, w); break;  // hair
      // The smaller disc is an opaque dark blue over the white one, which leaves a white ring 5
      // pixels wide.
      case 2: img.disc(cx, cy, 10, w), img.disc(cx, cy, 5, rgba(0x2E4057)); break;      // a tattoo ring
      // Two bars on each side of the centre; the lower one is shorter (10 against 14) and both end
      // 2 pixels from the middle, which gives the stepped wing shape.
      default: img.rect(cx - 16, cy - 6, 14, 4, w), img.rect(cx + 2, cy - 6, 14, 4, w);  // wings
               img.rect(cx - 12, cy - 2, 10, 4, w), img.rect(cx + 2, cy - 2, 10, 4, w);
    }
    return;
  }
  // This order is the order of the CLOTH tabs. k indexes the list directly, so it has to stay
  // within 0 to 3, as the loop in look_tab_frames() keeps it.
  const LookLayer layers[] = {LookLayer::Trousers, LookLayer::Shirt, LookLayer::Shoes, LookLayer::Hat};
  // The icon is 36 pixels wide, so half of it, 18, is taken off the centre.
  img.blit(look_icon(layers[k], 0, 36), cx - 18, cy - 18);
}

}  // namespace

std::vector<Image> play_tab_frames() {
  return {button(150, 80, 0x5D7FA3, 0x36506E, 0x1B2838), button(150, 80, 0x2E4A6A, 0x22364E, 0xC9A36A)};
}

std::vector<Image> play_radio_frames() {
  std::vector<Image> f(3, Image(32, 32));
  const uint32_t rims[] = {0xD0D0D0, 0xFFFFFF, 0x707070};
  for (size_t k = 0; k < 3; ++k) {
    // Three discs make the ring: a shadow one pixel lower, the rim at radius 14, and a dark face
    // at radius 11 that leaves 3 pixels of rim.
    f[k].disc(16, 17, 14, rgba(0x000000, 0.5));
    f[k].disc(16, 16, 14, rgba(rims[k]));
    f[k].disc(16, 16, 11, rgba(k == 2 ? 0x3A3A3A : 0x1E2530));
  }
  // Only frame 1 gets the dot. Its radius of 7 leaves 4 pixels of the dark face between dot and
  // rim.
  f[1].disc(16, 16, 7, rgba(0x3FA34D));
  return f;
}

std::vector<Image> play_toggle_frames() {
  std::vector<Image> f(2, Image(56, 30));
  for (size_t k = 0; k < 2; ++k) {
    round_box(f[k], 0, 1, 56, 29, 14, rgba(0x000000, 0.5));
    round_box(f[k], 0, 0, 56, 28, 14, rgba(k ? 0x3FA34D : 0x6A6A6A));
    // The knob's centre lies 14 pixels from the end it rests at: 14 when off, 56 - 14 = 42 when
    // on. With radius 11 it keeps 3 pixels of track around it.
    f[k].disc(k ? 42 : 14, 14, 11, rgba(0xF0F0F0));
  }
  return f;
}

std::vector<Image> play_slot_frames() {
  Image empty = button(480, 100, 0x3A4250, 0x2A303A, 0x1A1E26);
  Image filled = button(480, 100, 0x4E7A4A, 0x2F5230, 0xC9A36A);
  // Four gold squares at x 14, 26, 38 and 50 mark a filled row, besides its green body and gold
  // rim.
  for (int k = 0; k < 4; ++k) filled.rect(14 + 12 * k, 40, 8, 8, rgba(0xC9A36A));
  return {empty, filled};
}

std::vector<Image> look_tab_frames(bool cloth) {
  std::vector<Image> f;
  for (int k = 0; k < 4; ++k) {
    Image up = button(84, 84, 0x5D7FA3, 0x36506E, 0x1B2838);
    Image chosen = button(84, 84, 0xE0A040, 0xA06A20, 0xFFFFFF);
    // Both bodies of a tab get the same glyph and are pushed as a pair, so tab 2 becomes frames 4
    // and 5. Pushing all plain bodies first would break the 2k and 2k + 1 numbering.
    tab_glyph(up, cloth, k);
    tab_glyph(chosen, cloth, k);
    f.push_back(up);
    f.push_back(chosen);
  }
  return f;
}

std::vector<Image> pop_menu_frames() {
  Image frame(kPopMenuW, kPopMenuH);
  round_box(frame, 0, 0, kPopMenuW, kPopMenuH, 20, rgba(0x2A1C10));
  // The panel is inset by 8 pixels on each side (784 x 584), which leaves the brown box visible as
  // a border. The gold ring follows on the same rectangle, so it has to be painted after the
  // panel.
  round_box(frame, 8, 8, kPopMenuW - 16, kPopMenuH - 16, 16, rgba(0x1E2530, 0.95));
  round_ring(frame, 8, 8, kPopMenuW - 16, kPopMenuH - 16, 16, 3, rgba(0xC9A36A));
  Image plate(400, 300);
  plate.gradient_radial(200, 150, 200, rgba(0xFFFFFF, 0.35), rgba(0xFFFFFF, 0));
  return {frame, plate};
}

std::vector<Image> stage_frames() {
  Image floor(kStageTex, kStageTex), wall(kStageTex, kStageTex);
  // Planks across the floor; the noise wraps, so the tile repeats without a seam.
  floor.noise(3601, 8, rgba(0x8A6A44), rgba(0xA07C50));
  for (int y = 0; y < kStageTex; y += 16) floor.rect(0, y, kStageTex, 2, rgba(0x5A4028));
  // The joints alternate between x 10 and x 42 from one plank to the next. The tile holds four
  // planks, an even number, so the alternation also continues across its top and bottom edges.
  for (int y = 0; y < kStageTex; y += 16) floor.rect((y / 16 % 2) * 32 + 10, y, 2, 16, rgba(0x5A4028));
  wall.noise(3602, 8, rgba(0x9AA4AE), rgba(0xB4BEC8));
  for (int y = 0; y < kStageTex; y += 16) wall.rect(0, y, kStageTex, 2, rgba(0x6A747E));
  // One joint per row makes blocks as long as the tile, and the shift of 32 staggers them by half
  // a block.
  for (int y = 0; y < kStageTex; y += 16) wall.rect((y / 16 % 2) * 32, y, 2, 16, rgba(0x6A747E));
  return {floor, wall};
}

Image play_title_picture() {
  Image img(420, 200);
  round_box(img, 0, 0, 420, 200, 18, rgba(0x000000, 0.35));
  // A row of block steps with a pickaxe over them.
  const uint32_t tones[] = {0x6BAA3A, 0x8A6A44, 0x9AA4AE, 0x5DADE2, 0xE0C040};
  for (int k = 0; k < 5; ++k) {
    // Heights run 30, 52, 74, 96, 118 and left edges 20, 96, 172, 248, 324. All blocks stand on y
    // 180 with gaps of 8 pixels.
    const int h = 30 + 22 * k, x = 20 + 76 * k;
    img.rect(x, 180 - h, 68, h, rgba(tones[k]));
    img.rect(x, 180 - h, 68, 6, rgba(0xFFFFFF, 0.4));
    img.rect(x + 62, 180 - h, 6, h, rgba(0x000000, 0.3));
  }
  return img;
}

Image pop_craft_mini_picture() { return button(60, 30, 0xE8D8B0, 0xBFA878, 0x5A4028); }

void register_play_art() {
  using gui_paint::centred;
  eng::register_sprite_generator(kSprPlayTitle, "spr_play_title", [] { return centred({play_title_picture()}); });
  eng::register_sprite_generator(kSprPlayTab, "spr_play_tab", [] { return centred(play_tab_frames()); });
  eng::register_sprite_generator(kSprPlayRadio, "spr_play_radio", [] { return centred(play_radio_frames()); });
  eng::register_sprite_generator(kSprPlayToggle, "spr_play_toggle", [] { return centred(play_toggle_frames()); });
  eng::register_sprite_generator(kSprPlaySlot, "spr_play_slot", [] { return centred(play_slot_frames()); });
  eng::register_sprite_generator(kSprPopCraftMini, "spr_pop_craft_mini",
                                 [] { return centred({pop_craft_mini_picture()}); });
  eng::register_sprite_generator(kSprPlayerBody, "spr_player_body", [] { return centred(look_tab_frames(false)); });
  eng::register_sprite_generator(kSprPlayerCloth, "spr_player_cloth", [] { return centred(look_tab_frames(true)); });
  eng::register_sprite_generator(kSprPopMenu, "spr_pop_menu", [] { return centred(pop_menu_frames()); });
  eng::register_sprite_generator(kSprStage, "tex_stage", [] { return centred(stage_frames()); });

  // The icon sheets, from the same painters as the layers they show.
  const std::array<std::pair<int, LookLayer>, 6> sheets = {{{kSprIconPants, LookLayer::Trousers},
                                                            {kSprIconShirt, LookLayer::Shirt},
                                                            {kSprIconShoes, LookLayer::Shoes},
                                                            {kSprIconHat, LookLayer::Hat},
                                                            {kSprIconHair, LookLayer::Hair},
                                                            {kSprIconFace, LookLayer::Face}}};
  for (const auto& sheet : sheets) {
    // Copied so that the lambda can capture it by value; a reference into `sheets` would dangle
    // once this function has returned.
    const LookLayer layer = sheet.second;
    eng::register_sprite_generator(sheet.first, "spr_look_icons_" + std::to_string(sheet.first), [layer] {
      std::vector<Image> f;
      // Frame v shows look value v, so the value itself serves as the image index. The frame count
      // follows the layer's entry in kLookSheets.
      for (int v = 0; v < kLookSheets[size_t(layer)].values; ++v) f.push_back(look_icon(layer, v, kLookIconSize));
      return centred(std::move(f));
    });
  }
  eng::register_sprite_generator(kSprIconBody, "spr_look_icons_body", [] {
    std::vector<Image> f;
    // Sizes come first and skins after them, so skin v is frame kLookSizes + v: with 8 sizes, skin
    // 3 is frame 11.
    for (int v = 0; v < kLookSizes; ++v) f.push_back(size_icon(v, kLookIconSize));
    for (int v = 0; v < kLookSkins; ++v) f.push_back(skin_icon(v, kLookIconSize));
    return centred(std::move(f));
  });
}
