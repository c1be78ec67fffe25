// Faces (the bosses of the boss bar and the screens' face sheet), the tab icons and the glyphs, tab and
// rows of the screens. Small pictures are painted as 32-px icons in the item style and doubled.
#include <cmath>

#include "engine/assets.h"
#include "items/gui_art.h"
#include "items/gui_paint.h"
#include "items/item_art.h"
#include "items/item_art_paint.h"
#include "items/item_art_sheets.h"
#include "items/item_ref.h"
#include "screens/screen_art.h"
#include "screens/screen_art_parts.h"
#include "world/block_kinds.h"

namespace {

using eng::Image;
using eng::rgba;
using item_art::Ramp;
using item_art::ramp_of;

constexpr int kGlyph = 64;     // the doubled glyphs, faces and badges
constexpr int kTabIcon = 72;   // the tab icons

// ---- faces --------------------------------------------------------------------------------------

enum class Hair { None, Short, Long, Hood };
// Cap, Leaves and Pointed take hat_colour; Crown and Horns are painted in fixed ramps and ignore
// it.
enum class Hat { None, Cap, Crown, Horns, Leaves, Pointed };

// What face() needs to paint one head. Colours are 0xRRGGBB. Because 0 in beard means none, a pure
// black beard cannot be asked for; hair is unused when style is None.
struct FaceLook {
  uint32_t skin, hair, eyes;
  Hair style;
  uint32_t beard;  // 0: none
  Hat hat;
  uint32_t hat_colour;
  bool glowing;  // eyes of one colour, no whites
  bool cracked;  // a face of stone
};

// Square heads, as everything in the world is made of blocks.
Image face(const FaceLook& f) {
  // Painted back to front on one canvas: head, beard, hair, eyes, mouth, cracks, hat. A later
  // shape covers what lies below it, so painting the hat before the hair would let the locks hide
  // part of it.
  item_art::Canvas c;
  const Ramp skin = ramp_of(f.skin), hair = ramp_of(f.hair), hat = ramp_of(f.hat_colour);
  item_art::Mask head, locks, beard, cap;
  head.round_rect(7, 8, 18, 18, 2);
  switch (f.style) {
    case Hair::None: break;
    case Hair::Short: locks.rect(7, 7, 18, 5).rect(7, 10, 3, 5).rect(22, 10, 3, 5); break;
    case Hair::Long: locks.rect(6, 7, 20, 5).rect(6, 10, 4, 16).rect(22, 10, 4, 16); break;
    // The false argument cuts: the opening from column 9 to 22 is removed after the hood is
    // filled, so the face painted earlier stays visible through it.
    case Hair::Hood: locks.round_rect(4, 5, 24, 24, 5).rect(9, 12, 14, 15, false); break;
  }
  // The cut in the beard, columns 13 to 18, leaves skin showing behind the mouth line that is
  // drawn on row 21.
  if (f.beard) beard.rect(8, 20, 16, 7).rect(13, 21, 6, 2, false);
  c.solid(head, skin);
  if (f.beard) c.solid(beard, ramp_of(f.beard));
  if (f.style != Hair::None) c.solid(locks, hair);
  // Eyes and mouth.
  for (const int x : {10, 19}) {
    if (f.glowing) {
      item_art::Mask eye;
      eye.rect(x, 15, 3, 2);
      c.flat(eye, f.eyes);
    } else {
      item_art::Mask white, pupil;
      white.rect(x, 15, 3, 2);
      pupil.rect(x + 1, 15, 1, 2);
      c.flat(white, 0xF4F4F0);
      c.flat(pupil, f.eyes);
    }
  }
  c.line(13, f.beard ? 21 : 21, 18, 21, skin.dark);
  if (f.cracked) {
    c.line(9, 9, 12, 13, skin.dark);
    c.line(22, 18, 24, 24, skin.dark);
    c.line(16, 9, 15, 12, skin.dark);
  }
  switch (f.hat) {
    case Hat::None: break;
    case Hat::Cap: cap.rect(6, 5, 20, 5).rect(6, 9, 22, 2); c.solid(cap, hat); break;
    case Hat::Crown:
      cap.rect(8, 4, 16, 4).rect(8, 1, 2, 3).rect(15, 1, 2, 3).rect(22, 1, 2, 3);
      c.solid(cap, item_art::kTierRamps[3]);
      break;
    case Hat::Horns:
      cap.capsule(8, 9, 4, 2, 2.2, 1).capsule(24, 9, 28, 2, 2.2, 1);
      c.solid(cap, item_art::kIvory);
      break;
    case Hat::Leaves:
      // Five overlapping discs of radius 2.8, 4.5 apart from x = 7 to 25; the alternating row
      // gives the leaves an uneven edge.
      for (int k = 0; k < 5; ++k) cap.disc(7 + 4.5 * k, 6 + (k % 2), 2.8);
      c.solid(cap, hat);
      break;
    case Hat::Pointed:
      cap.rect(3, 9, 26, 3).poly({{8, 10}, {24, 10}, {19, 1}, {23, 0}, {14, 1}});
      c.solid(cap, hat);
      break;
  }
  return c.finish();
}

// Forest boss, golem boss, yeti, witch.
const FaceLook kBossLooks[kBossImages] = {
    {0x8A5E34, 0x3E7A2E, 0xA8FF4A, Hair::Hood, 0x4E8A3A, Hat::Leaves, 0x4E9A34, true, false},
    {0x8A8C94, 0, 0xFF8A1E, Hair::None, 0, Hat::None, 0, true, true},
    {0xB8D4EC, 0xF4F8FC, 0x1A2A4A, Hair::Hood, 0, Hat::Horns, 0, false, false},
    {0x86C060, 0x1E1A24, 0xFFD83A, Hair::Long, 0, Hat::Pointed, 0x3A2050, true, false},
};

// The people of the face sheet, picked from these by their number.
constexpr uint32_t kSkins[] = {0xF0C8A0, 0xD8A070, 0xA86C44, 0x7A4A2C};
constexpr uint32_t kHairs[] = {0x3A2412, 0x8A5A2A, 0xE0C060, 0x202020, 0xB0B0B0, 0xA03018};
constexpr Hair kStyles[] = {Hair::Short, Hair::Long, Hair::None, Hair::Short, Hair::Hood};
constexpr Hat kHats[] = {Hat::None, Hat::None, Hat::Cap, Hat::None, Hat::Crown, Hat::None, Hat::Cap};
constexpr uint32_t kEyes[] = {0x2A4A8A, 0x5A3A1A, 0x2A7A3A, 0x4A4E5A, 0x1A1A1A, 0x3A7AB0};

FaceLook person(int n) {
  // Skin and hair together never repeat within the sheet.
  const uint32_t hair = kHairs[(n / std::size(kSkins)) % std::size(kHairs)];
  // Worked for n = 6: skin 2, hair 6 / 4 = 1, eyes 0, style 1 (Long), hat 6 (Cap). As 6 divides by
  // 3 it has a beard in the hair colour, and 6 % 4 = 2 lifts the hat colour to 0x5A7AB0. The step
  // raises red and green by 0x10 at most three times, so no byte overflows.
  return {kSkins[n % std::size(kSkins)], hair, kEyes[n % std::size(kEyes)], kStyles[n % std::size(kStyles)], n % 3 == 0 ? hair : 0u,
          kHats[n % std::size(kHats)], 0x3A5AB0 + 0x101000u * static_cast<uint32_t>(n % 4), false, false};
}

// A hand lifting a block, with an arrow up beside it: take the object back.
Image take_back_glyph() {
  item_art::Canvas c;
  item_art::Mask top, side, hand, up;
  top.poly({{6, 8}, {14, 4}, {22, 8}, {14, 12}});
  side.poly({{6, 8}, {14, 12}, {22, 8}, {22, 17}, {14, 21}, {6, 17}});
  hand.round_rect(5, 19, 18, 6, 3).capsule(6, 21, 3, 16, 2, 1.6).capsule(22, 21, 25, 16, 2, 1.6);
  up.poly({{27, 3}, {31, 9}, {28.5, 9}, {28.5, 16}, {25.5, 16}, {25.5, 9}, {23, 9}});
  // Painted back to front: the hand comes after the block and covers its lower edge on rows 19 to
  // 21, which makes it seem to hold the block.
  c.solid(side, ramp_of(0x98703F));
  c.solid(top, ramp_of(0xC89A5E));
  c.solid(hand, ramp_of(0xE8B088));
  c.solid(up, ramp_of(0x5CD05C));
  return c.finish();
}

Image speech_bubble() {
  item_art::Canvas c;
  item_art::Mask bubble, dots;
  bubble.round_rect(3, 5, 26, 17, 6).poly({{8, 20}, {14, 20}, {6, 28}});
  for (int k = 0; k < 3; ++k) dots.rect(9 + 6 * k, 12, 3, 3);
  c.solid(bubble, ramp_of(0xF2F2EC));
  c.flat(dots, 0x3A3A48);
  return c.finish();
}

// A dragon's head in profile: the travel tab and, with its eye lit, the dragons' map marker.
Image dragon_head(uint32_t scales, bool wing) {
  item_art::Canvas c;
  item_art::Mask head, horn, eye, wings;
  head.poly({{4, 14}, {14, 8}, {24, 10}, {29, 17}, {22, 20}, {14, 24}, {6, 22}});
  horn.poly({{12, 9}, {8, 2}, {16, 8}}).poly({{17, 8}, {16, 2}, {21, 9}});
  eye.rect(18, 12, 3, 2);
  c.solid(head, ramp_of(scales));
  c.solid(horn, ramp_of(0xE8E0C8));
  if (wing) {
    wings.poly({{4, 26}, {12, 20}, {28, 28}, {16, 29}});
    c.solid(wings, ramp_of(0xC8A060));
  }
  c.flat(eye, 0xFFD83A);
  return c.finish();
}

Image spider_face() {
  item_art::Canvas c;
  item_art::Mask body, legs, eyes;
  body.ellipse(16, 17, 9, 8);
  // All eight legs start at the body's centre, so the body has to be painted after them to hide
  // the joints. The left tips run from (2, 4) for k = 0 to (8, 25) for k = 3, and the right ones
  // mirror them about x = 16.
  for (int k = 0; k < 4; ++k) legs.capsule(16, 17, 2 + 2 * k, 4 + 7 * k, 1, 1).capsule(16, 17, 30 - 2 * k, 4 + 7 * k, 1, 1);
  for (int k = 0; k < 4; ++k) eyes.rect(10 + 3 * k, 13 + (k % 2), 2, 2);
  c.solid(legs, ramp_of(0x2A2430));
  c.solid(body, ramp_of(0x3A3244));
  c.flat(eyes, 0xE02A2A);
  return c.finish();
}

std::vector<Image> face_sheet() {
  constexpr int kTravel = 1, kTakeBack = 14, kBarter = 21, kTalk = 22, kDragon = 23, kSpider = 24;
  constexpr int kGoldCoin = 9;
  std::vector<Image> frames;
  // The frame index is the face number that other code draws by, such as 21 and 22 for the trade
  // tabs and 14 for take-back, so each n must push exactly one frame.
  for (int n = 0; n < kFacesImages; ++n) {
    const std::optional<Image> glyph = screen_art::screen_face_glyph(n);
    // The first match wins: a glyph from the furniture and cauldron screens, then the numbers
    // named above, and a person for the rest.
    const Image icon = glyph            ? *glyph
                       : n == kTravel   ? dragon_head(0x4E9A34, true)
                       : n == kTakeBack ? take_back_glyph()
                       : n == kBarter   ? item_icon(kSheetItems, kGoldCoin)
                       : n == kTalk     ? speech_bubble()
                       : n == kDragon   ? dragon_head(0xB03A2A, false)
                       : n == kSpider   ? spider_face()
                                        : face(person(n));
    frames.push_back(screen_art::doubled_icon(icon, kGlyph));
  }
  return frames;
}

std::vector<Image> boss_faces() {
  std::vector<Image> frames;
  for (const FaceLook& look : kBossLooks) frames.push_back(screen_art::doubled_icon(face(look), kGlyph));
  return frames;
}

// ---- glyphs -------------------------------------------------------------------------------------

// 0 pause (two bars), 1 close (a red cross).
std::vector<Image> pause_glyphs() {
  item_art::Canvas pause, close;
  item_art::Mask bars, cross;
  bars.round_rect(9, 7, 5, 18, 1.5).round_rect(18, 7, 5, 18, 1.5);
  cross.capsule(8, 8, 24, 24, 2.6, 2.6).capsule(24, 8, 8, 24, 2.6, 2.6);
  pause.solid(bars, ramp_of(0xE8ECF4));
  close.solid(cross, ramp_of(0xE0403C));
  // This order is relied on: kCloseGlyph picks image 1 for the close button.
  return {screen_art::doubled_icon(pause.finish(), kGlyph), screen_art::doubled_icon(close.finish(), kGlyph)};
}

// A floppy disk.
Image save_glyph() {
  item_art::Canvas c;
  item_art::Mask body, shutter, slot, label;
  // The bevelled corner takes two steps in this order: the 4 by 4 square is cut out, then the
  // triangle fills its lower left half again.
  body.round_rect(5, 5, 22, 22, 2).rect(23, 5, 4, 4, false).poly({{23, 5}, {27, 9}, {23, 9}});
  shutter.rect(10, 5, 12, 8);
  slot.rect(17, 6, 3, 5);
  label.rect(9, 16, 14, 10);
  c.solid(body, ramp_of(0x3A5AB0));
  c.solid(shutter, item_art::kTierRamps[2]);
  c.flat(slot, 0x3A3E48);
  c.solid(label, ramp_of(0xF0EEE6));
  for (const int y : {19, 22}) c.line(11, y, 20, y, 0x9A9CA8);
  return screen_art::doubled_icon(c.finish(), kGlyph);
}

// 0 armour (a shield), 1 attack (the iron sword).
std::vector<Image> stat_icons() {
  constexpr int kIronSword = 20;
  item_art::Canvas c;
  item_art::Mask shield, boss;
  shield.poly({{6, 5}, {16, 3}, {26, 5}, {26, 15}, {22, 23}, {16, 28}, {10, 23}, {6, 15}});
  boss.rect(15, 6, 2, 19).rect(9, 12, 14, 2);
  c.solid(shield, item_art::kTierRamps[2]);
  c.solid(boss, item_art::kTierRamps[3]);
  return {screen_art::doubled_icon(c.finish(), kGlyph),
          screen_art::doubled_icon(item_icon(kSheetWeapons, kIronSword), kGlyph)};
}

// ---- save rows ----------------------------------------------------------------------------------

constexpr int kRowW = 168, kRowH = 36;

// 0 an empty slot: a dark hollow with a dashed rim; 1 a used one: a raised wooden plank.
std::vector<Image> save_rows() {
  Image empty(kRowW, kRowH), used(kRowW, kRowH);
  gui_paint::round_box(empty, 0, 0, kRowW, kRowH, 6, rgba(0x06060A, 0.6));
  // The rim is drawn whole on its own picture first, so that the loop below can copy just the
  // dashes to the slot.
  Image rim(kRowW, kRowH);
  gui_paint::round_ring(rim, 1, 1, kRowW - 2, kRowH - 2, 5, 1, rgba(0xB8BCCC, 0.7));
  // Along one row, x + y = 8 to 11 gives 2 after the division and is copied, 12 to 15 gives 3 and
  // is skipped: dashes four pixels long with gaps as long.
  for (int y = 0; y < kRowH; ++y)
    for (int x = 0; x < kRowW; ++x)
      if (rim.get(x, y).a && (x + y) / 4 % 2 == 0) empty.set(x, y, rim.get(x, y));
  // Three nested boxes inset by 0, 1 and 3 pixels: one pixel of dark edge and two of bevel stay
  // visible around the face of the plank.
  gui_paint::round_box(used, 0, 0, kRowW, kRowH, 6, rgba(0x1A1008, 0.95));
  gui_paint::round_box_v(used, 1, 1, kRowW - 2, kRowH - 2, 5, rgba(0xE0B070), rgba(0x7A5028));
  gui_paint::round_box_v(used, 3, 3, kRowW - 6, kRowH - 6, 3, rgba(0x9A6A38, 0.95), rgba(0x6A4422, 0.95));
  used.rect(8, 3, kRowW - 16, 1, rgba(0xFFFFFF, 0.3), true);
  // The discs are centred at 10.5 and 157.5, each 10.5 pixels from its end of the 168-pixel row.
  for (const int x : {9, kRowW - 12}) used.disc(x + 1.5, kRowH / 2.0, 2.2, rgba(0xD8DCE4));  // nail heads
  return {empty, used};
}

// ---- tab icons ----------------------------------------------------------------------------------

std::vector<Image> tab_icons() {
  // Armour images are numbered part by part, each with kTierCount tiers, so this is tier 2 of part
  // 1.
  constexpr int kIronSword = 20, kIronBody = 1 * kTierCount + 2;
  // The position in this list is the image number in spr_tab_icons, so inserting an icon shifts
  // those after it.
  const Image icons[] = {bag_icon(),
                         item_icon(kSheetBlocks, block_image(block::Grass)),
                         item_icon(kSheetWeapons, kIronSword),
                         item_icon(kSheetArmor, kIronBody),
                         item_icon(kSheetBlocks, block_image(block::Furnace)),
                         item_icon(kSheetBlocks, block_image(block::MagicBench))};
  std::vector<Image> frames;
  for (const Image& icon : icons) frames.push_back(screen_art::doubled_icon(icon, kTabIcon));
  return frames;
}

}  // namespace

namespace screen_art {

Image doubled_icon(const Image& icon, int side) {
  Image img(side, side);
  // The offset centres the doubled picture: a 32-px icon on a side of 72 starts at 4, on a side of
  // 64 at 0.
  img.blit(icon.scaled(icon.w * 2, icon.h * 2), (side - icon.w * 2) / 2, (side - icon.h * 2) / 2);
  return img;
}

// Registers functions rather than pictures: a sheet is painted when its generator is called. Of
// these sheets spr_boss alone changes the centred origin.
void register_icon_art() {
  using gui_paint::centred;
  eng::register_sprite_generator(kSprBoss, "spr_boss", [] {
    eng::SpriteDef def = centred(boss_faces());
    def.xorig = 0;  // the left edge: the hit points follow on the right
    return def;
  });
  eng::register_sprite_generator(kSprFaces, "spr_faces", [] { return centred(face_sheet()); });
  eng::register_sprite_generator(kSprTabIcons, "spr_tab_icons", [] { return centred(tab_icons()); });
  eng::register_sprite_generator(kSprPause, "spr_pause", [] { return centred(pause_glyphs()); });
  eng::register_sprite_generator(kSprSave, "spr_save", [] { return centred({save_glyph()}); });
  eng::register_sprite_generator(kSprSaveSlot, "spr_save_slot", [] { return centred(save_rows()); });
  eng::register_sprite_generator(kSprStatIco, "spr_stat_ico", [] { return centred(stat_icons()); });
}

}  // namespace screen_art
