/*
 * Handles a player at or below the water line, in two ways that exclude each other through
 * in_heaven. water_tint first changes the selected item, then lays an additive picture or gradient
 * over the whole screen; heaven_fall lifts the player back up.
 */
#include "screens/water_tint.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "global.h"
#include "items/item_ref.h"
#include "player/obj_player.h"
#include "screens/hud_draw.h"
#include "items/item_ref.h"
#include "screens/screen_art.h"

namespace {

constexpr double kWaterLine = 28, kHeavenReturn = 600;
constexpr int kHeaven = 2;
constexpr eng::Colour kLavaLight = eng::rgb(0xFF, 0xA0, 0x40), kLavaDeep = eng::rgb(0xFF, 0, 0);

// What a selected item turns into under water.
struct Soaked {
  int from, to;
};
constexpr Soaked kSoaked[] = {{kImgBucket, kImgBucketWater}, {kImgFireMatch, kImgStick}};

// Only the image changes, so a whole stack turns at once and keeps its count. The return limits a
// call to one change.
void soak_held(ObjPlayer& p) {
  const size_t c = selected_hotbar_cell(p);
  if (p.uSpr[c] != kSheetItems || p.uCnt[c] <= 0) return;
  for (const Soaked& s : kSoaked)
    if (p.uImg[c] == s.from) {
      p.uImg[c] = s.to;
      return;
    }
}

}  // namespace

bool in_heaven() { return global.bossLoc == 0 && global.winiLoc[global.slot()] == kHeaven; }

void water_tint(ObjPlayer& p) {
  if (p.z > kWaterLine || in_heaven()) return;
  soak_held(p);
  // At least 1, because fmod by 0 would make iund NaN. At half an image per frame, 4 images last 8
  // frames.
  const int frames = std::max(1, eng::sub_count(kSprUnderwater));
  p.iund = std::fmod(p.iund + 0.5, frames);
  eng::Gfx& g = eng::gfx();
  g.set_blend(eng::Blend::Additive);
  const double W = p.screenw, H = p.screenh;
  if (global.bossLoc == 0) {
    // The height factor is 1 at pitchC -90 and 2 at pitchC 50.
    const double sw = std::max(1, eng::sprite_width(kSprUnderwater));
    const double sh = std::max(1, eng::sprite_height(kSprUnderwater));
    // The picture's top-left corner at the screen's bottom-right, turned over.
    hud_sprite_at(kSprUnderwater, p.iund, W, H, 0, 0, W / sw, (H / sh) * ((p.pitchC + 90) / 140 + 1), 180,
                  eng::kWhite, 1);
  } else {
    g.set_alpha(1);
    g.draw_rect_colour(0, 0, W, H, kLavaLight, kLavaDeep, kLavaLight, kLavaDeep);
  }
  // Put back so that later drawing is not additive too.
  g.set_blend(eng::Blend::Normal);
}

void heaven_fall(ObjPlayer& p) {
  if (p.z <= kWaterLine && in_heaven()) {
    p.z = kHeavenReturn;
    p.zspeed = 0;
  }
}
