/*
 * Draws the map, takes a press on a quarter, and plays the fade that leads to the new room. Each
 * frame travel_screen picks the map or the save rows, and map_page runs quarter for each table
 * entry. A confirmed question reaches fly, which only changes shared state: global.bossLoc chooses
 * between arena and ordinary world, and p.gotoLoc marks the departure. departure runs last, reads
 * that state from the same frame on, and re-enters the level once p.portalScl has grown far
 * enough.
 */
#include "screens/travel_screen.h"

#include <algorithm>
#include <cstddef>

#include "engine/gfx_renderer.h"
#include "engine/services.h"
#include "global.h"
#include "items/inventory_widgets.h"
#include "player/obj_player.h"
#include "player/saves.h"
#include "screens/hud_draw.h"
#include "screens/hud_toast.h"
#include "screens/save_tab.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/screen_frame.h"
#include "screens/work_modes.h"

namespace {

constexpr int kSavePage = 2;
constexpr int kTravelTab = 1;  // of spr_faces
constexpr double kAsksBelow = 0.5, kRowsAbove = 1.1;
constexpr double kCaptionX = 15, kCaptionScale = 1.5, kLabelScale = 1.5, kLabelShadow = 2;  // in w
constexpr double kBoxFade = 1.5;
// From 0 the fade runs 0.2, 0.38, 0.542 and passes 1, a full veil, on the 7th frame. It approaches
// 2 without reaching it, so both thresholds must stay below 2 or they would not fire.
constexpr double kFadeTarget = 2, kFadeRate = 10, kAdvertAbove = 1.8, kLeaveAbove = 1.95;
constexpr double kFlightScale = 2;  // in w
constexpr double kDragonsAt[][2] = {{0, -150}, {-170, 140}, {210, 100}};  // in w
const eng::Colour kCaption = eng::rgb(128, 128, 128);
const eng::Colour kDark = eng::rgb(64, 64, 64);
const eng::Colour kPressed = eng::rgb(255, 0, 0);
const eng::Colour kCurrentTop = eng::rgb(0, 128, 0), kCurrentBottom = eng::rgb(0, 255, 0);

constexpr int kHell = -1;  // the quarter that leads to the arena, not to a location number

// A quarter of the map, its press box (x1..x2, y1..y2 in w from the centre; the picture is centred
// on it) and its label point.
struct Quarter {
  int location;        // 0 Forest, 1 Frozenland, 2 Heaven, kHell
  int image;           // of spr_map_travel
  double x1, x2, y1, y2;
  double lx, ly;
  const char* label;
  const char* question;
  bool with_princess;  // answers while the princess follows
};
// The left boxes end at x 0 and the right ones start at 30, so a press in the strip between them
// hits no quarter.
constexpr Quarter kQuarters[] = {
    {0, 0, 30, 286, -256, 0, 158, -56, "Forest", "Travel to FOREST?", true},
    {1, 1, -256, 0, -256, 0, -128, -56, "Frozenland", "Travel to FROZENLAND?", false},
    {2, 2, -256, 0, 0, 256, -128, 56, "Heaven", "Travel to HEAVEN?", false},
    {kHell, 3, 30, 286, 0, 256, 158, 56, "Hell", "Travel to HELL?", false},
};
// "Flight to ..." by gotoLoc, and the arena's.
constexpr const char* kFlights[] = {"Flight to Forest...", "Flight to Frozenland...", "Flight to Heaven..."};
constexpr const char* kFlightHell = "Flight to Hell...";

// The slot is clamped before it indexes winiLoc, so an out-of-range saveSlot reads an end entry
// and not memory outside the array.
int current_location(const ObjPlayer& p) {
  const std::size_t slot = static_cast<std::size_t>(std::clamp(p.saveSlot, 0, decltype(global)::kSlots - 1));
  return global.winiLoc[slot];
}

// In the arena the slot's stored location does not count as current, so the player can fly back to
// the place he came from.
bool is_current(const ObjPlayer& p, const Quarter& q) {
  if (q.location == kHell) return global.bossLoc == 1;
  return global.bossLoc == 0 && current_location(p) == q.location;
}

bool answers(const ObjPlayer& p, const Quarter& q) {
  if (!q.with_princess && global.Princess == 1) return false;
  return !is_current(p, q);
}

// The idle value is -1, because 0 is already a destination, the Forest.
bool departing(const ObjPlayer& p) { return p.gotoLoc > -1; }

// The yes of a quarter, in order; nothing changes when the save before Hell fails.
void fly(ObjPlayer& p, const Quarter& q) {
  if (q.location == kHell) {
    // The save comes before either assignment, so a failure leaves both the world and the
    // departure untouched.
    if (!SaveStat(save_view(p))) {
      toast(p, "Save failed");
      return;
    }
    global.bossLoc = 1;
    // kHell itself is -1 and would read as not departing. The current location starts the
    // departure instead, and bossLoc tells that the arena is meant.
    p.gotoLoc = current_location(p);
    return;
  }
  // Meeting the princess sets state 1 in memory only; here it is written to the slot before the
  // room is entered again.
  if (global.Princess == 1 && q.with_princess) write_slot_key(p.saveSlot, "Princess", 1);
  global.bossLoc = 0;
  p.gotoLoc = q.location;
}

bool pressed_in(const GuiPointer& ptr, const Quarter& q, double w, double slide) {
  const ScreenPoint c = screen_point(0, 0);
  // Adding the slide to the pointer has the same effect as moving the box left by it. With w 2 and
  // no slide, the Forest box spans 60 to 572 pixels right of the centre.
  const double x = ptr.x - c.x + slide, y = ptr.y - c.y;
  return ptr.pressed && x >= q.x1 * w && x <= q.x2 * w && y >= q.y1 * w && y <= q.y2 * w;
}

void quarter(ObjPlayer& p, const Quarter& q, double w, double slide, double alpha) {
  eng::Colour tint = !q.with_princess && global.Princess == 1 ? kDark : eng::kWhite;
  // departing is tested for each quarter, so after a yes the quarters later in the loop ignore the
  // same press.
  if (!departing(p) && answers(p, q) && pressed_in(gui_pointer(), q, w, slide)) {
    // From m 0.5 on, a press still turns the picture red but asks nothing, since the map is then
    // giving way to the save page.
    if (p.alTelectModeAlpha < kAsksBelow && eng::services().show_question(q.question)) fly(p, q);
    tint = kPressed;
  }
  // The picture sits at the middle of its press box: for the Forest (30 + 286) / 2 = 158 and (-256
  // + 0) / 2 = -128.
  const ScreenPoint at = screen_point((q.x1 + q.x2) / 2 * w - slide, (q.y1 + q.y2) / 2 * w);
  hud_sprite(kSprMapTravel, q.image, at.x, at.y, w, w, 0, tint, alpha);
  const ScreenPoint l = screen_point(q.lx * w - slide, q.ly * w);
  hud_text_box(l.x, l.y, q.label, global.dScale, alpha / kBoxFade);
  const double s = kLabelScale * w;
  hud_text(l.x, l.y, q.label, s, eng::kBlack, alpha);
  const eng::Colour top = is_current(p, q) ? kCurrentTop : eng::kWhite;
  const eng::Colour bottom = is_current(p, q) ? kCurrentBottom : eng::kWhite;
  // Drawn up and left of the black copy, which then shows as a shadow. The four colours run from
  // the top corners to the bottom ones.
  if (hud_shown(alpha))
    eng::gfx().draw_text_colour(l.x - kLabelShadow * w, l.y - kLabelShadow * w, q.label, s, s, top, top, bottom, bottom,
                                std::min(1.0, alpha));
}

void map_page(ObjPlayer& p) {
  const double w = p.scr_scale;
  const double slide = screen_slide(p.alTelect);
  // Fully open, the map has alpha 1 at m 0 and 0 at m 1; on the way to page 2 the value turns
  // negative.
  const double alpha = p.alTelect - p.alTelectModeAlpha;
  eng::gfx().set_interpolation(false);
  const ScreenPoint cap = screen_point(kCaptionX * w - slide, 0);
  hud_text(cap.x, cap.y, "Select the location to move", kCaptionScale * w, kCaption, alpha);
  for (const Quarter& q : kQuarters) quarter(p, q, w, slide, alpha);
}

void departure(ObjPlayer& p) {
  if (!departing(p)) return;
  p.pause = 1;
  p.alarm_set(kCloseAlarm, -1);
  p.portalScl += (kFadeTarget - p.portalScl) / kFadeRate;
  draw_backdrop(std::min(1.0, p.portalScl));
  const double w = p.scr_scale;
  const double slide = screen_slide(p.alTelect);
  // bossLoc is looked at first, because on a flight to Hell gotoLoc still holds the location being
  // left.
  const char* text = global.bossLoc == 1 ? kFlightHell : kFlights[std::clamp(p.gotoLoc, 0, 2)];
  const ScreenPoint at = screen_point(-slide, 0);
  hud_text(at.x, at.y, text, kFlightScale * w, eng::kWhite, p.portalScl);
  for (int k = 0; k < kDragonsLoadImages; ++k) {
    const ScreenPoint d = screen_point(kDragonsAt[k][0] * w - slide, kDragonsAt[k][1] * w);
    hud_sprite(kSprDragonsLoad, k, d.x, d.y, w, w, 0, eng::kWhite, p.portalScl);
  }
  // portalScl stays above the threshold until the room changes, so without portalAds the advert
  // would be requested on every remaining frame.
  if (p.portalScl > kAdvertAbove && p.portalAds == 0) {
    eng::services().ad_show();
    p.portalAds = 1;
  }
  if (p.portalScl > kLeaveAbove) eng::room_goto("level");
}

}  // namespace

void travel_screen(ObjPlayer& p) {
  p.alTelectMode = p.saveSlot == 0 ? kSavePage : 0;
  // On the way out nothing on the screen answers any more.
  if (departing(p)) take_tap();
  if (screen_open_step(p)) {
    map_page(p);
    const double w = p.scr_scale;
    TexDraw0(p, kColumnX * w, kColumnY[0] * w, 0, kSprFaces, kTravelTab);
    TexDrawClose(p, kColumnX * w, kCloseY * w);
    if (p.alTelectModeAlpha > kRowsAbove) save_slot_list(p);
    screen_pop_up_step(p);
  }
  // Kept outside the open check, so the flight goes on when screen_open_step returns false.
  departure(p);
}

void open_travel_screen(ObjPlayer& p, eng::Handle jacky) {
  if (p.saveSlot == 0) eng::services().show_message("Please save the game first!");
  p.pause = 1;
  p.objRotate = jacky;
  p.workMode = kScreenTravel;
  // With slot 0 the next travel_screen call replaces this with the save page.
  p.alTelectMode = 0;
  p.Telect = 1;
}
