/*
 * Runs the map overlay: it fades in and out, draws either the journal or the map, and puts the tab
 * and close buttons on top. The state lives in the player: mapShow is the wish, mapAlpha the fade
 * that follows it, mapMode the page, and portalMode turns the map into a choice of portals. The
 * blocks are rendered into a sprite kept in mapSpr, and the layers over it find their places
 * through the shared layout and map_point. open_portal_map sets this state up, and both the close
 * button and a portal jump end in close_map.
 */
#include "screens/map_overlay.h"

#include <cmath>
#include <string>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/platform.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "items/stations.h"
#include "kinds.h"
#include "player/obj_player.h"
#include "screens/hud_draw.h"
#include "screens/journal_page.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/screen_frame.h"
#include "screens/work_modes.h"
#include "story/villagers.h"
#include "world/block_store.h"
#include "world/world_queries.h"

namespace {

constexpr double kFadeRate = 5, kShownAbove = 0.1, kVeil = 0.9;
constexpr int kMapPage = 0, kJournalPage = 1;
constexpr double kMapAddStep = 10;
constexpr int kPictureSide = 512;
constexpr double kPictureHalf = 256;  // in w
constexpr double kMarkerHalf = 250;   // in w: the world's span round the centre
// The markers span 500w, and 500 x 8.192 = 4096 world units. Changing this or kMarkerHalf alone
// shifts the markers against the world.
constexpr double kWorldUnitsPerW = 8.192;
constexpr double kFrameScale = 1.05;
// 8 tiles of 64w cover the 512w picture exactly. Lava tiles are 32 pixels wide, hence their scale
// of 2.
constexpr int kTiles = 8;
constexpr double kTileStep = 64;  // in w
// mapAdd grows by 10 a draw, so the water moves on a frame every 2 draws and the lava every 4.
constexpr double kWaterFrameDiv = 20, kLavaFrameDiv = 40, kLavaScale = 2;
constexpr int kPictureCoats = 5;
constexpr double kGlowCoat = 0.7;
constexpr double kShadowOffset = 2, kShadowAlpha = 0.7;  // icons with a shadow, in w
constexpr double kLabelUp = 50, kLabelShadow = 3;       // in w
constexpr double kPortalHit = 22, kPortalIcon = 0.8, kPortalFrameAlpha = 0.9;
constexpr double kPortalLift = 16;
constexpr double kLegendX = 120;  // in w from the right edge
constexpr double kLegendArrowY[] = {-130, -30, 70}, kLegendTextY[] = {-80, 20, 120};
constexpr const char* kLegendText[] = {"You", "Animals", "Enemies"};
constexpr double kLegendTextScale[] = {1.5, 1, 1};
constexpr double kTitleY = -210, kTitleScale = 1.5;
constexpr int kPortalSoundPriority = 2;
const eng::Colour kSilver = eng::rgb(192, 192, 192);
const eng::Colour kYellow = eng::rgb(255, 255, 0);
const eng::Colour kRed = eng::rgb(255, 0, 0);

// Locations whose map lies on water, by global.winiLoc.
constexpr int kForest = 0, kFrozenland = 1, kHeaven = 2;
constexpr int kHeavenSky = 2;  // of spr_map

// How a kind is marked: its icon (kSkinIcon: the person's skin, image 0), scale in w, whether it
// turns with the creature's direction or casts a shadow, and its label.
constexpr int kSkinIcon = -1;
struct Marker {
  int kind;
  const char* label;  // null: none
  eng::Colour colour;
  int spr, img;
  double scale;
  bool turned, shadow;
};
constexpr int kAnimalArrow = 1, kEnemyArrow = 2, kBossArrow = 3;
constexpr int kDragonFace = 23, kSpiderFace = 24;
// The rows are drawn in this order, so bosses and named people lie over the arrows of animals and
// enemies.
const Marker kMarkers[] = {
    {o_animal, nullptr, eng::kWhite, kSprMapArrow, kAnimalArrow, 1 / 2.0, true, false},
    {o_other, nullptr, eng::kWhite, kSprMapArrow, kEnemyArrow, 1 / 1.5, true, false},
    {o_forester_boss, "FORESTER", kYellow, kSprMapArrow, kBossArrow, 1.5, true, false},
    {o_golem_boss, "SAND GOLEM", kYellow, kSprMapArrow, kBossArrow, 1.5, true, false},
    {o_yeti, "YETI", kRed, kSprMapArrow, kBossArrow, 1.5, true, false},
    {o_witch, "Wizard", kYellow, kTxWitch, 0, 1, false, true},
    {o_king, "King", kYellow, kSkinIcon, 0, 1, false, true},
    {o_princess, "Princess", kYellow, kSkinIcon, 0, 1, false, true},
    {o_jacky, "Dragontamer", kYellow, kSkinIcon, 0, 1, false, true},
    {o_bandir_winter, "Bandit", kYellow, kSkinIcon, 0, 1, false, true},
    {o_dragon_froster, "Dragon Froster", kYellow, kSprFaces, kDragonFace, 1 / 2.0, false, true},
    {o_dragon_prison, "Dragon Prophet", kYellow, kSprFaces, kDragonFace, 1 / 2.0, false, true},
    {o_dragon_hell, "Dragon Hell", kYellow, kSprFaces, kDragonFace, 1 / 2.0, false, true},
    {o_spider_mine, "Spider", kYellow, kSprFaces, kSpiderFace, 1 / 2.0, false, true},
};

struct Layout {
  double w, s, cx, cy;       // width scale, slide, overlay centre
  double corner_x, corner_y;  // the picture's top-left corner
};

Layout layout_of(const ObjPlayer& p) {
  const double w = p.scr_scale;
  const double s = screen_slide(p.mapAlpha);
  const ScreenPoint c = screen_point(0, 0);
  // The slide is taken off x only, and both the centre and the corner carry it, so a layer built
  // on either moves with the rest.
  return {w, s, c.x - s, c.y, c.x - s - kPictureHalf * w, c.y - kPictureHalf * w};
}

void smooth(bool on) { eng::gfx().set_interpolation(on); }

// i and j start at 0 because the tile sprites are placed by their top-left corner.
void tiles(const Layout& l, int spr, double sub, double scale, double alpha) {
  for (int i = 0; i < kTiles; ++i)
    for (int j = 0; j < kTiles; ++j)
      hud_sprite(spr, sub, l.corner_x + kTileStep * l.w * i, l.corner_y + kTileStep * l.w * j, scale, scale, 0,
                 eng::kWhite, alpha);
}

void background(const ObjPlayer& p, const Layout& l) {
  const int loc = global.winiLoc[global.slot()];
  if (loc == kForest || loc == kFrozenland)
    tiles(l, kTxWat, std::round(p.mapAdd / kWaterFrameDiv), l.w, p.mapAlpha);
  else if (loc == kHeaven)
    hud_sprite(kSprMap, kHeavenSky, l.cx, l.cy, kFrameScale * l.w, kFrameScale * l.w, 0, eng::kWhite, p.mapAlpha);
  // Tested apart from the location and drawn after it, so lava covers any sea or sky laid down
  // above.
  if (global.bossLoc == 1) tiles(l, kTxLava, std::round(p.mapAdd / kLavaFrameDiv), kLavaScale * l.w, p.mapAlpha);
}

void picture(const ObjPlayer& p, const Layout& l) {
  // The picture is rendered only while the game is paused; until there is one, the background
  // shows alone.
  if (!eng::sprite_exists(p.mapSpr)) return;
  // The picture's pixels are partly clear, and coats laid over each other close them: a pixel of
  // alpha 0.75 reaches 1 - 0.25^5, about 0.999. Halfway through a fade, five coats of 0.5 already
  // cover about 0.97.
  for (int k = 0; k < kPictureCoats; ++k) hud_sprite(p.mapSpr, 0, l.corner_x, l.corner_y, l.w, l.w, 0, eng::kWhite, p.mapAlpha);
  eng::gfx().set_blend(eng::Blend::Additive);
  hud_sprite(p.mapSpr, 0, l.corner_x, l.corner_y, l.w, l.w, 0, eng::kWhite, kGlowCoat * p.mapAlpha);
  // The blend mode is renderer state shared with what is drawn next, so each additive draw is
  // followed by a return to normal.
  eng::gfx().set_blend(eng::Blend::Normal);
}

void label(const MapPoint& at, const Layout& l, const Marker& m, double alpha) {
  hud_text_shadow(at.x, at.y - kLabelUp * l.w, kLabelShadow * l.w, kLabelShadow * l.w, m.label, l.w, m.colour, alpha);
}

void mark(const eng::Instance& in, const ObjPlayer& p, const Layout& l, const Marker& m) {
  const MapPoint at = map_point(p, in.x, in.y);
  const int spr = m.spr == kSkinIcon ? npc_skin(in) : m.spr;
  // The label comes before the test of spr, so a person whose skin number is negative still shows
  // a name.
  if (m.label) label(at, l, m, p.mapAlpha);
  if (spr < 0) return;
  const double scale = m.scale * l.w;
  // The arrow art points down, so 90 degrees are added to bring its tip onto the creature's
  // direction.
  const double rot = m.turned ? in.direction + 90 : 0;
  if (m.shadow)
    hud_sprite(spr, m.img, at.x + kShadowOffset * l.w, at.y + kShadowOffset * l.w, scale, scale, rot, eng::kBlack,
               kShadowAlpha * p.mapAlpha);
  hud_sprite(spr, m.img, at.x, at.y, scale, scale, rot, eng::kWhite, p.mapAlpha);
}

// entries may be at most 3, the length of the legend arrays; the portal map passes 1 and shows
// just the player's row. Smoothing is on for the arrows and off for the text, and is left off for
// the caller.
void legend(const ObjPlayer& p, const Layout& l, int entries, const char* title) {
  const eng::Gfx& g = eng::gfx();
  const double x = g.gui_width() - l.s - kLegendX * l.w;
  const double cy = g.gui_height() / 2.0;
  smooth(true);
  for (int k = 0; k < entries; ++k)
    hud_sprite(kSprMapArrow, k, x, cy + kLegendArrowY[k] * l.w, l.w, l.w, 180, eng::kWhite, p.mapAlpha);
  smooth(false);
  for (int k = 0; k < entries; ++k)
    hud_text(x, cy + kLegendTextY[k] * l.w, kLegendText[k], kLegendTextScale[k] * l.w, kSilver, p.mapAlpha);
  hud_text(x, cy + kTitleY * l.w, title, kTitleScale * l.w, kSilver, p.mapAlpha);
}

void markers(const ObjPlayer& p, const Layout& l) {
  smooth(true);
  for (const Marker& m : kMarkers) eng::for_each(m.kind, [&](eng::Instance& in) { mark(in, p, l, m); });
  legend(p, l, 3, "MAP");
}

void teleport(ObjPlayer& p, eng::Instance& portal) {
  eng::play(kSndPortal, kPortalSoundPriority, false);
  p.x = portal.x;
  p.y = portal.y;
  // The lift sets the player 16 above the portal's own z. A portal that is not a GameObject has no
  // z to give, and the player's stays.
  if (const auto* body = dynamic_cast<const GameObject*>(&portal)) p.z = body->z + kPortalLift;
  p.portA = 2;
  p.portID = portal.id();
  close_map(p);
}

void portals(ObjPlayer& p, const Layout& l) {
  // Done before the count and the loop, which both go over the portals.
  eng::activate_kind(o_portal);
  eng::platform().set_caption("Portals: " + std::to_string(eng::count(o_portal)));
  smooth(false);
  eng::for_each(o_portal, [&](eng::Instance& portal) {
    // The portal the player came from, stored by open_portal_map, gets no icon and can't be
    // chosen.
    if (portal.id() == p.objRotate) return;
    const MapPoint at = map_point(p, portal.x, portal.y);
    const GuiPointer ptr = gui_pointer();
    // The test of mapShow ignores taps while the overlay fades out. It also stops a second jump
    // within this loop: teleport closes the map, so a portal overlapping the chosen one no longer
    // passes.
    if (p.mapShow == 1 && ptr.released && in_box(ptr, at.x, at.y, kPortalHit * l.w)) {
      take_tap();
      teleport(p, portal);
    }
    hud_sprite(kSprCrafting, 0, at.x, at.y, l.w, l.w, 0, eng::kWhite, kPortalFrameAlpha * p.mapAlpha);
    const auto* shown = dynamic_cast<const Portal*>(&portal);
    eng::gfx().set_blend(eng::Blend::Additive);
    // An instance that is not a Portal carries no picture number of its own and is shown with the
    // first portal sprite.
    hud_sprite(shown ? shown->tx : kSprPortalFirst, portal.image_index, at.x, at.y, kPortalIcon * l.w,
               kPortalIcon * l.w, 0, eng::kWhite, p.mapAlpha);
    eng::gfx().set_blend(eng::Blend::Normal);
  });
  legend(p, l, 1, "MAP#PORTALS");
}

void player_arrow(const ObjPlayer& p, const Layout& l) {
  const MapPoint at = map_point(p, p.x, p.y);
  const double rot = p.yawC + 90;
  smooth(true);
  hud_sprite(kSprMapArrow, 0, at.x, at.y, l.w, l.w, rot, eng::kWhite, p.mapAlpha);
  // mapAdd is read as degrees, so at 10 a draw one pulse takes 36 draws; at 60 degrees the glow is
  // half of mapAlpha.
  const double glow = p.mapAlpha * std::cos(p.mapAdd * M_PI / 180);
  eng::gfx().set_blend(eng::Blend::Additive);
  hud_sprite(kSprMapArrow, 0, at.x, at.y, l.w, l.w, rot, eng::kWhite, glow);
  eng::gfx().set_blend(eng::Blend::Normal);
  smooth(false);
}

void map_page(ObjPlayer& p) {
  // mapRender keeps this costly pass over the world from running on each draw. It has to come
  // before picture(), which draws the sprite it makes.
  if (p.mapRender == 0 && p.pause == 1) render_map(p);
  const Layout l = layout_of(p);
  smooth(true);
  background(p, l);
  picture(p, l);
  smooth(false);
  // Drawn over the picture to hide its edges. At 1.05 the frame's 488-pixel window becomes 512.4w,
  // just enough for the 512w picture.
  hud_sprite(kSprMap, 0, l.cx, l.cy, kFrameScale * l.w, kFrameScale * l.w, 0, eng::kWhite, p.mapAlpha);
  p.mapAdd += kMapAddStep;
  if (p.portalMode == 1)
    portals(p, l);
  else
    markers(p, l);
  player_arrow(p, l);
}

}  // namespace

// World 0 falls 250w left of or above the centre, 2048 on the centre (2048 / 8.192 = 250) and 4096
// at 250w beyond it. The layout is worked out anew from mapAlpha, so the points slide with the
// page.
MapPoint map_point(const ObjPlayer& p, double wx, double wy) {
  const Layout l = layout_of(p);
  return {l.cx - kMarkerHalf * l.w + wx * l.w / kWorldUnitsPerW, l.cy - kMarkerHalf * l.w + wy * l.w / kWorldUnitsPerW};
}

namespace {

// Source over, as eng::Image::blend, on a 2 x 2 block of the picture (clipped to it).
void blot(eng::Image& img, int px, int py, eng::Rgba c) {
  if (c.a == 0) return;
  const float sa = c.a / 255.0f;
  for (int y = py; y < py + 2; ++y) {
    if (y < 0 || y >= img.h) continue;
    for (int x = px; x < px + 2; ++x) {
      if (x < 0 || x >= img.w) continue;
      uint8_t* d = &img.rgba[(static_cast<size_t>(y) * img.w + x) * 4];
      // An opaque source, or an empty pixel below, needs no mixing: the colour is stored as it is,
      // alpha included.
      if (c.a == 255 || d[3] == 0) {
        d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
        continue;
      }
      // da is what the new colour lets through of the old one. Colour 200 at alpha 128 over an
      // opaque 100 gives about 200 x 0.502 + 100 x 0.498, stored as 150.
      const float da = d[3] / 255.0f * (1 - sa);
      const float oa = sa + da, inv = 1 / oa;
      // Both weights are at most 1, so every channel stays within 0..255 and rounds by + 0.5.
      const auto ch = [&](uint8_t s, uint8_t t) { return static_cast<uint8_t>((s * sa + t * da) * inv + 0.5f); };
      d[0] = ch(c.r, d[0]), d[1] = ch(c.g, d[1]), d[2] = ch(c.b, d[2]);
      d[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
    }
  }
}

}  // namespace

eng::Image render_map_picture() {
  eng::Image img(kPictureSide, kPictureSide);
  eng::Rgba colours[kMaxBlockKind];
  // Read once into a table, since the loop below may need a colour for every cell of the world.
  for (int k = 0; k < kMaxBlockKind; ++k) colours[k] = eng::sprite_frame(kSprMapColours, k).get(0, 0);
  // y must run downwards. A shadow falls towards greater y, on cells that are already painted; the
  // other way round those cells would be painted over it.
  for (int x = global.cx - 1; x >= 0; --x)
    for (int y = global.cy - 1; y >= 0; --y) {
      const int h = get_max_z(x, y);
      // Cells this low get no colour, so the sea, sky or lava behind the map shows through.
      if (h <= 1) continue;
      const int k = cell_kind(x, y, h);
      // Keeps the index k - 1 inside the colour table.
      if (k < 1 || k > kMaxBlockKind) continue;
      // The shadow is h pixels down and darker with height: h = 8 puts it four cells further at
      // about a quarter black, and from h = 32 it is fully black.
      blot(img, 2 * x, 2 * y + h, eng::Rgba{0, 0, 0, eng::to_byte(255.0 * std::fmin(1, h / 32.0))});
      eng::Rgba c = colours[k - 1];
      // Low ground is thinner than high ground: h = 16 gives 0.875 of the colour's alpha, and from
      // 32 on it is whole.
      c.a = eng::to_byte(c.a * std::fmin(1, 0.75 + h / 128.0));
      blot(img, 2 * x, 2 * y, c);
    }
  return img;
}

void render_map(ObjPlayer& p) {
  // An existing sprite number is used again, so repeated renders replace the picture instead of
  // adding sprites.
  p.mapSpr = eng::sprite_add(eng::sprite_exists(p.mapSpr) ? p.mapSpr : -1, "mapSpr", {render_map_picture()});
  p.mapRender = 1;
}

// Nothing vanishes at once: with mapShow at 0 map_overlay goes on drawing while mapAlpha sinks.
void close_map(ObjPlayer& p) {
  screen_click();
  p.portalMode = 0;
  p.mapShow = 0;
  p.alarm_set(kCloseAlarm, 2);
}

void TexDrawMapMode(ObjPlayer& p, double dx, double dy, int mode) {
  // Chosen before the button is handled, so after a tap the highlight moves on the next draw. The
  // icon is mode + 1: the map with the rose for page 0, the book for page 1.
  const int frame = p.mapMode == mode ? kFrameSelected : kFramePlain;
  if (family_button(p, {p.mapAlpha, dx, dy, frame, kSprMapIcon, mode + 1, kButtonIcon}, p.mapShow == 1)) {
    screen_click();
    p.mapMode = mode;
  }
}

void TexDrawMapClose(ObjPlayer& p, double dx, double dy) {
  if (family_button(p, {p.mapAlpha, dx, dy, kFramePlain, kSprPause, kCloseGlyph, kButtonIcon}, p.mapShow == 1))
    close_map(p);
}

void map_overlay(ObjPlayer& p) {
  // Each draw covers a fifth of the way left: opening gives 0.2, 0.36, 0.488. Closing from 1 falls
  // below 0.1 at the eleventh draw, and from then on nothing is drawn or handled here.
  p.mapAlpha += ((p.mapShow == 1 ? 1 : 0) - p.mapAlpha) / kFadeRate;
  if (p.mapAlpha <= kShownAbove) return;
  draw_backdrop(kVeil * p.mapAlpha);
  if (p.mapMode == kJournalPage)
    journal_page(p);
  else
    map_page(p);
  const double w = p.scr_scale;
  TexDrawMapMode(p, kColumnX * w, kColumnY[0] * w, kMapPage);
  // While a portal is being chosen there is no journal tab, which leaves a portal or the close
  // button as the ways on.
  if (p.portalMode == 0) TexDrawMapMode(p, kColumnX * w, kColumnY[1] * w, kJournalPage);
  TexDrawMapClose(p, kColumnX * w, kCloseY * w);
}

void open_portal_map(ObjPlayer& p, eng::Handle from) {
  // The pause is also what allows map_page to render the picture if there is none yet.
  p.pause = 1;
  p.objRotate = from;
  p.workMode = kScreenInventory;
  p.alTelectMode = 0;
  p.Telect = 1;
  // The journal may have been the last page shown, and portals are drawn only on the map page.
  p.mapMode = kMapPage;
  p.portalMode = 1;
  p.mapShow = 1;
}
