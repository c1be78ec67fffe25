/*
 * Runs the look screen, where the player dresses a live 3D figure before starting or loading.
 * Presses on the icon grids write straight into global.armorBody, and the figure picks its skin
 * from there when it draws. The figure's draw() also sets the speed that step() animates with and
 * the direction that draw_look_stage turns the floor and walls by. MenuPlayer lays the flat
 * controls out around the figure, slides them in with skinModeA and answers presses only while
 * skinMode is 1.
 */
#include "frontend/menu_player.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <string>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "frontend/menu_art.h"
#include "frontend/o_menu.h"
#include "frontend/play_art.h"
#include "frontend/settings_widgets.h"
#include "global.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "models/humanoid_art.h"
#include "models/model_frame.h"
#include "models/player_model.h"
#include "screens/screen_art.h"

namespace {

constexpr double kScreenDrop = 900;
// Degrees a held arrow turns the figure per frame; a full turn takes 72 frames.
constexpr double kTurnStep = 5;

// The controls, from the screen centre (design units), half width and height.
struct Area {
  double x, y, hw, hh;
};
constexpr Area kGo = {490, 280, 120, 60}, kBack = {-490, 280, 120, 60};
constexpr Area kTurntable = {-80, -260, 44, 44}, kWalk = {80, -260, 44, 44};
constexpr Area kTurnLeft = {-80, 260, 44, 44}, kTurnRight = {80, 260, 44, 44};
constexpr int kImgTurntable = 10, kImgWalkToggle = 11, kImgLeft = 0, kImgRight = 1;
constexpr double kTabHalf = 50, kCellHalf = 50, kCellStep = 100;
constexpr double kBodyTabX = -550, kClothTabX = 250, kTabY = -250;
constexpr double kBodyGridX = -550, kClothGridX = 250, kGridY = -150;
constexpr int kImgCellHighlight = 2;

enum class Cell { Icon, Scale, Skin, Wing };
// What a grid shows for a tab: the rows it covers, the cell script, the sheet, its first image and
// the look layer.
struct GridPart {
  int row0, rows;
  Cell cell;
  int sheet, first_image, layer;
};
// A tab is made of one or two stacked parts; count says how many are filled, and a second part
// beyond it is never read.
struct GridTab {
  GridPart parts[2];
  int count;
};
// CLOTH tabs 0 to 3, then BODY tabs 0 to 3.
constexpr std::array<GridTab, 4> kClothTabs = {{
    {{{0, 4, Cell::Icon, kSprIconPants, 0, 0}}, 1},
    {{{0, 4, Cell::Icon, kSprIconShirt, 0, 1}}, 1},
    {{{0, 4, Cell::Icon, kSprIconShoes, 0, 2}}, 1},
    {{{0, 4, Cell::Icon, kSprIconHat, 0, 3}}, 1},
}};
// The numbers are indices into global.armorBody. Split tabs give rows 0 and 1 to one layer and
// rows 2 and 3 to another, so a single tab can set two parts of the look.
constexpr std::array<GridTab, 4> kBodyTabs = {{
    {{{0, 2, Cell::Scale, kSprIconBody, 0, kLookSizeLayer}, {2, 2, Cell::Skin, kSprIconBody, 8, kLookSkinLayer}}, 2},
    {{{0, 2, Cell::Icon, kSprIconHair, 0, 6}, {2, 2, Cell::Scale, kSprIconFace, 0, 7}}, 2},
    {{{0, 4, Cell::Icon, kLookSheets[size_t(LookLayer::Tattoo)].sprite, 0, 8}}, 1},
    {{{0, 4, Cell::Wing, kLookSheets[size_t(LookLayer::Wings)].sprite, 0, 9}}, 1},
}};

constexpr eng::Colour kGrey = eng::rgb(128, 128, 128);

// The stage.
constexpr double kStageHalf = 100, kStageFloor = -23, kStageTop = -7;
constexpr int kStageRepeat = 10;
constexpr double kEyeZ = 10, kAimZ = 9.8, kFov = 60, kNear = 1, kFar = 16000;

// Turns offsets in design units into screen positions. Drawing and hit tests share one Place, so
// the controls can be pressed where they are seen even while the screen slides.
struct Place {
  double cx, cy, d;
  double x(double u) const { return cx + u * d; }
  double y(double v) const { return cy + v * d; }
};

bool inside(const GuiPointer& p, const Place& at, const Area& a) {
  return p.x > at.x(a.x) - a.hw * at.d && p.x < at.x(a.x) + a.hw * at.d && p.y > at.y(a.y) - a.hh * at.d &&
         p.y < at.y(a.y) + a.hh * at.d;
}
bool press(const Place& at, const Area& a) {
  // Takes the tap and clicks on success, so callers must put their own conditions before it.
  const GuiPointer p = gui_pointer();
  if (!p.pressed || !inside(p, at, a)) return false;
  take_tap();
  eng::play(kSndClick, 2, false);
  return true;
}

// One icon cell: its value, a press, and its drawing.
void icon_cell(double x, double y, Cell kind, int sheet, int image, int layer, bool live, double alpha) {
  eng::Gfx& g = eng::gfx();
  const double d = global.dScale;
  // A reference into the shared look: a press changes it at once, and the highlight below is
  // already right in the same frame.
  int& v = global.armorBody[size_t(layer)];
  // The skin icons start at image 8 of their sheet while skins count from 0, so image 13 stands
  // for skin 5.
  const int value = kind == Cell::Skin ? image - 8 : image;
  const GuiPointer p = gui_pointer();
  if (live && p.pressed && p.x > x - kCellHalf * d && p.x < x + kCellHalf * d && p.y > y - kCellHalf * d &&
      p.y < y + kCellHalf * d) {
    take_tap();
    eng::play(kSndClick, 2, false);
    // Pressing a chosen garment or pair of wings again takes it off, stored as -1. Scale and skin
    // cells keep their value on a second press, since a body needs one of each.
    const bool removable = kind == Cell::Icon || kind == Cell::Wing;
    v = v == value && removable ? -1 : value;
  }
  const double s = (kind == Cell::Wing ? 1 : 2) * d;
  if (v == value) {
    g.draw_sprite_ext(kSprCrafting, kImgCellHighlight, x, y, 2 * d, 2 * d, 0, eng::kWhite, alpha);
    g.draw_sprite_ext(sheet, image, x, y, s, s, 0, eng::kWhite, alpha);
  } else {
    g.draw_sprite_ext(sheet, image, x, y, s, s, 0, kGrey, 0.7 * alpha);
  }
}

void grid(const Place& at, double gx, const GridTab& tab, bool live, double alpha) {
  for (int k = 0; k < tab.count; ++k) {
    const GridPart& part = tab.parts[k];
    // Images count on from the part's first one, four to a row: in a part starting at row 2 with
    // image 8, row 3, column 1 shows image 8 + 4 + 1 = 13.
    for (int r = part.row0; r < part.row0 + part.rows; ++r)
      for (int c = 0; c < 4; ++c)
        icon_cell(at.x(gx + c * kCellStep), at.y(kGridY + r * kCellStep), part.cell, part.sheet,
                  part.first_image + 4 * (r - part.row0) + c, part.layer, live, alpha);
  }
}

void tabs(const Place& at, double x0, int spr, int& chosen, bool live, double alpha) {
  eng::Gfx& g = eng::gfx();
  for (int k = 0; k < 4; ++k) {
    const Area a = {x0 + kCellStep * k, kTabY, kTabHalf, kTabHalf};
    const double x = at.x(a.x), y = at.y(a.y), h = kTabHalf * at.d;
    g.set_colour(eng::kBlack);
    g.set_alpha((chosen == k ? 0.5 : 0.7) * alpha);
    g.draw_rect(x - h, y - h, x + h, y + h);
    g.set_colour(eng::kWhite);
    g.set_alpha(1);
    // Images come in pairs, plain then chosen: tab 2 shows image 4, or 5 when it is open.
    g.draw_sprite_ext(spr, 2 * k + (chosen == k ? 1 : 0), x, y, at.d, at.d, 0, eng::kWhite, alpha);
    if (live && press(at, a)) chosen = k;
  }
}

// The result may be null, so callers test it before use.
OMenuPlayer* preview() { return dynamic_cast<OMenuPlayer*>(eng::first(o_menu_player)); }

}  // namespace

void OMenuPlayer::create() {
  _scale = 0.35;
  hhh = 3;
  z = -9;
  direction = 170;
  texture = kSprSkinFirst;
  zheight = rotKick = stRot = 0;
  war = 0;
  leg_length = 25, arm_length = 18, shoulder_height = 26;
  max_change = 5;
  // The figure starts walking on the spot and not turning; both fields are flags of 0 or 1 flipped
  // by the screen's toggles.
  modeWalk = 1, modeRot = 0;
}

// anSpeed is set in draw(), so a change of the walk toggle reaches the pose on a step after the
// next drawing.
void OMenuPlayer::step() { pose_step(*this, anSpeed); }

void OMenuPlayer::draw() {
  eng::Gfx& g = eng::gfx();
  g.set_culling(false);
  // The tail swings between -35 and 35, one full swing in 45 drawings (8 * 45 = 360). It moves on
  // with drawings, not steps.
  tailXX += 8;
  tailX = 35 * eng::dcos(tailXX);
  // modeWalk and modeRot serve as factors: 0 stops the motion, 1 gives a speed of 0.5 and a turn
  // of 1 degree a drawing.
  anSpeed = 0.5 * modeWalk;
  direction += modeRot;
  dir = direction;
  g.set_alpha_test(true, model::kAlphaCut);
  const int skin = global.armorBody[size_t(kLookSkinLayer)];
  // A skin number out of range keeps the last good texture instead of pointing past the skin
  // sprites.
  if (skin >= 0 && skin < kLookSkins) texture = kSprSkinFirst + skin;
  DrawModelPlayer(*this, *this, texture);
  // Alpha test and culling are put back, as later drawing shares this state.
  g.set_alpha_test(false);
  g.set_culling(true);
}

void draw_look_stage(OMenu& m) {
  const OMenuPlayer* p = preview();
  if (!p) return;
  eng::Gfx& g = eng::gfx();
  // The camera stands at the origin and looks along the bearing to the figure, wherever that was
  // placed. Its aim point is 1 unit ahead and 0.2 lower, a downward tilt of about 11 degrees.
  const double b = eng::bearing(0, 0, p->x, p->y);
  g.set_projection(0, 0, kEyeZ, eng::dcos(b), -eng::dsin(b), kAimZ, 0, 0, 1, kFov, m.screenw / m.screenh, kNear, kFar);
  g.set_culling(false);
  g.set_alpha(1);
  // Needed because floor and walls ask for 10 repeats of their texture.
  g.set_texture_repeat(true);
  g.transform_identity();
  // Turned first and moved second, so the stage spins about its own centre under the figure.
  // Swapping the two would swing it round the world origin.
  g.transform_add_rotation_z(p->direction + 180);
  g.transform_add_translation(p->x, p->y, 0);
  const double h = kStageHalf;
  g.set_colour(eng::kWhite);
  g.draw_floor(-h, -h, kStageFloor, h, h, kStageFloor, eng::Tex::sprite(kSprStage, 0), kStageRepeat, kStageRepeat);
  const eng::Tex wall = eng::Tex::sprite(kSprStage, 1);
  struct Edge {
    double x1, y1, x2, y2;
    eng::Colour tint;
  };
  const eng::Colour light = eng::rgb(192, 192, 192);
  // Two adjoining walls are tinted grey and the other two left white, which makes the corners
  // readable without lighting.
  for (const Edge& e : {Edge{-h, -h, -h, h, light}, Edge{-h, h, h, h, light}, Edge{h, -h, h, h, eng::kWhite},
                        Edge{-h, -h, h, -h, eng::kWhite}}) {
    g.set_colour(e.tint);
    g.draw_wall(e.x1, e.y1, kStageFloor, e.x2, e.y2, kStageTop, wall, kStageRepeat, 1);
  }
  g.set_colour(eng::kWhite);
  // Leaves no transform behind for whatever is drawn next.
  g.transform_identity();
}

void draw_look_backdrop(const OMenu& m) {
  eng::Gfx& g = eng::gfx();
  const double W = m.screenw, H = m.screenh, d = global.dScale;
  const double xs = W / 1024 * 1.5, ys = W / 576, drop = kScreenDrop * (1 - m.skinModeA) * d * d;
  struct Copy {
    double dx, dy, turn;
  };
  // The picture's origin is its top-left corner, so each quarter turn sends a copy off in another
  // direction. Together they surround a gap of 300 by 400 pixels in the middle, where the stage
  // and figure stay visible.
  for (const Copy& c : {Copy{150, 200, 90}, Copy{150, -200, 180}, Copy{-150, -200, 270}, Copy{-150, 200, 0}})
    g.draw_background_ext(kBgBackMenu, W / 2 + c.dx, H / 2 + c.dy + drop, xs, ys, c.turn, eng::kWhite, 1);
  g.draw_sprite_ext(kSprPopMenu, 1, W / 2, H / 2 + drop, 1, 1, 90, eng::kWhite, 1);
}

void MenuPlayer(OMenu& m) {
  OMenuPlayer* p = preview();
  eng::Gfx& g = eng::gfx();
  const double W = m.screenw, H = m.screenh, d = global.dScale, alpha = m.initMenuModeA;
  const Place at{W / 2, H / 2 + kScreenDrop * (1 - m.skinModeA) * d, d};
  const bool open = m.skinMode == 1;
  // Closes the slot pop-up that led here, which also lets the loadPop test of the START or LOAD
  // button below pass.
  if (open) m.loadPop = 0;

  // The grounds of the two grids.
  g.set_colour(eng::kBlack);
  g.set_alpha(0.5 * alpha);
  g.draw_rect(at.x(-600), at.y(-200), at.x(-200), at.y(200));
  g.draw_rect(at.x(200), at.y(-200), at.x(600), at.y(200));
  g.set_colour(eng::kWhite);
  g.set_alpha(1);
  draw_shadow_text(at.x(-400), at.y(-330), "BODY", 2 * d, eng::kWhite, alpha);
  draw_shadow_text(at.x(400), at.y(-330), "CLOTH", 2 * d, eng::kWhite, alpha);

  // START or LOAD, and BACK.
  const char* go = global.SaveSlot == 0 ? "START" : "LOAD";
  for (const auto& [area, label] : {std::pair{kGo, go}, std::pair{kBack, "BACK"}}) {
    g.draw_sprite_ext(kSprPopCraftMini, 0, at.x(area.x), at.y(area.y), 4 * d, 4 * d, 0, eng::kWhite, alpha);
    draw_shadow_text(at.x(area.x), at.y(area.y), label, 2 * d, eng::rgb(40, 40, 40), alpha, eng::kWhite, 1);
  }
  if (open && m.loadPop == 0 && m.initMenuMode > 0 && press(at, kGo)) {
    eng::services().ad_show();
    // Survival takes the mode at this point and not earlier, so going BACK leaves it unchanged.
    global.Survival = global.playModeSet;
  }
  if (open && press(at, kBack)) m.skinMode = 0;

  // The preview's toggles and turn arrows.
  if (p) {
    struct Toggle {
      Area area;
      int image;
      int* field;
    };
    // Each toggle points at a field of the figure, so one loop draws and flips both; grey means
    // on.
    for (const Toggle& t : {Toggle{kTurntable, kImgTurntable, &p->modeRot}, Toggle{kWalk, kImgWalkToggle, &p->modeWalk}}) {
      g.draw_sprite_ext(kSprButtonArrow, t.image, at.x(t.area.x), at.y(t.area.y), 2 * d, 2 * d, 0,
                        *t.field ? kGrey : eng::kWhite, alpha);
      if (open && press(at, t.area)) *t.field = 1 - *t.field;
    }
    const GuiPointer ptr = gui_pointer();
    for (auto [area, image, turn] : {std::tuple{kTurnLeft, kImgLeft, -kTurnStep}, {kTurnRight, kImgRight, kTurnStep}}) {
      g.draw_sprite_ext(kSprButtonArrow, image, at.x(area.x), at.y(area.y), 2 * d, 2 * d, 0, eng::kWhite, alpha);
      // Reads held rather than pressed, so the figure keeps turning and no tap is taken. With the
      // turntable on, its 1 degree adds to this: the left arrow then nets -4 a frame.
      if (open && ptr.held && inside(ptr, at, area)) p->direction += turn;
    }
  }

  tabs(at, kBodyTabX, kSprPlayerBody, m.skinModeR, open, alpha);
  tabs(at, kClothTabX, kSprPlayerCloth, m.skinModeL, open, alpha);
  // skinModeR belongs to BODY on the left and skinModeL to CLOTH on the right. Both are clamped
  // because a value outside 0 to 3 would read past the tables.
  grid(at, kBodyGridX, kBodyTabs[size_t(std::clamp(m.skinModeR, 0, 3))], open, alpha);
  grid(at, kClothGridX, kClothTabs[size_t(std::clamp(m.skinModeL, 0, 3))], open, alpha);
}

void register_menu_player_kind() {
  // Makes repeated calls harmless: the kind is registered once.
  if (eng::kind_exists(o_menu_player)) return;
  eng::register_kind<OMenuPlayer>(o_menu_player, kind_name_of(o_menu_player), kind_parents(o_menu_player));
  eng::set_draw_order(o_menu_player, 1);  // after the controller's camera and stage
}
