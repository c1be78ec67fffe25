/*
 * Draws and runs the screen of one placed piece of furniture, chosen by workMode. furniture_screen
 * finds the matching row of a constant table and calls its widgets with offsets already multiplied
 * by scr_scale. Header widgets pass their text and icon to draw_piece_header. The chair, bed and
 * trap actions look up the piece in p.objRotate, offer their tile the tap, change the piece's
 * fields and then draw their icon. No piece pointer is kept between calls, so a piece that has
 * gone only leaves its button inert.
 */
#include "screens/furniture_screens.h"

#include <algorithm>
#include <array>

#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/runtime.h"
#include "global.h"
#include "items/furniture_fields.h"
#include "items/gui_art.h"
#include "items/inventory_widgets.h"
#include "items/item_ref.h"
#include "items/recipe_slots.h"
#include "player/obj_player.h"
#include "screens/screen_art.h"
#include "screens/screen_buttons.h"
#include "screens/screen_frame.h"
#include "screens/work_modes.h"

namespace {

constexpr double kTitleX = 150, kDescriptionY = 50, kTitleScale = 2, kDescriptionScale = 1.5;
constexpr int kActionSoundPriority = 3;
constexpr eng::Colour kGrey = eng::rgb(192, 192, 192);
constexpr double kPopUpBusy = 0.2;

// spr_faces glyphs of the actions.
constexpr int kFaceTurn = 13, kFaceSleep = 15, kFaceColour = 16, kFaceUnlocked = 18;
constexpr double kSleepDayspeed = 1.5, kSleepHeal = 30, kSleepVeil = 2;

// blocks images of the pieces.
constexpr int kImgFence = 42, kImgTrap = 43, kImgTable = 44, kImgChair = 45, kImgBed = 46;

constexpr PieceHeader kTable{kSheetBlocks, kImgTable, "TABLE:#", "Here you can make#the food taste better."};
constexpr PieceHeader kChair{kSheetBlocks, kImgChair, "CHAIR:#", "Here you can sit and#and restore the endurance."};
constexpr PieceHeader kFence{kSheetBlocks, kImgFence, "FENCE:#", "Restricts the movement of#animals."};
constexpr PieceHeader kBedPart{kSheetBlocks, kImgBed, "Part of the BED:#", "The half of the bed.#Needs to final assembly."};
constexpr PieceHeader kBed{kSheetBlocks, kImgBed, "BED:#", "Here you can sleep and#restore the health and endurance."};
constexpr PieceHeader kTrapOpen{kSheetBlocks, kImgTrap, "TRAP [unlocked]:#", "To activate the trap#it needs someone to stand up."};
constexpr PieceHeader kTrapShut{kSheetBlocks, kImgTrap, "TRAP [locked]:#", "To activate the trap#it needs someone to stand up."};

// The open piece's fields while objRotate is a live piece of the screen's kind.
template <class Fields>
Fields* open_piece(const ObjPlayer& p) {
  if (!take_back_ready(p)) return nullptr;
  // dynamic_cast gives null both when nothing is found and when the piece is of another kind, so
  // callers need a single test.
  return dynamic_cast<Fields*>(eng::find(p.objRotate));
}

// An action button of the furniture: its tile and tap at alTelect, then sfxWeapon.
bool action_button(ObjPlayer& p, double dx, double dy, bool piece_ready) {
  // Callers dereference their piece when this succeeds, which relies on action_tile never
  // returning true while piece_ready is false.
  if (!action_tile(p, dx, dy, p.alTelect, piece_ready)) return false;
  eng::play(kSndWeapon, kActionSoundPriority, false);
  return true;
}

// Call it after the tile so the icon lies on top. Both slide by the same alTelect amount and so
// stay together.
void action_icon(const ObjPlayer& p, double dx, double dy, int face) {
  const double w = p.scr_scale;
  const ScreenPoint at = screen_point(dx, dy);
  eng::gfx().draw_sprite_ext(kSprFaces, face, at.x - screen_slide(p.alTelect), at.y, kButtonIcon * w, kButtonIcon * w, 0,
                             eng::kWhite, p.alTelect);
}

void sleep_in(ObjPlayer& p, BedFields& bed) {
  global.dayspeed = kSleepDayspeed;
  global.Endurance = 100;
  // The gain is capped: with HealthMax 100, a Health of 50 becomes 80, but 90 becomes 100 rather
  // than 120.
  global.Health = std::min(global.Health + kSleepHeal, global.HealthMax);
  bed.alBlack = kSleepVeil;
  p.pause = 0;
  p.Telect = 0;
}

void next_colour(ObjPlayer& p, BedFields& bed) {
  bed.t += 1;
  if (bed.t > kBedColours - 1) bed.t = 0;
  // Sent after t is stored, so the event's handler finds the new colour number. objRotate still
  // names this bed, as open_piece has just found it there.
  eng::user_event(p.objRotate, kEvBedColour);
}

// ---- the screens ----

using Widget = void (*)(ObjPlayer&, double, double);
struct Placed {
  Widget run;
  double dx, dy;  // in w
};
struct FurnitureScreen {
  int workMode;
  std::array<Placed, 3> widgets;  // header and actions; a null run ends the list
  bool needs_piece;               // the trap screen: its widgets only while the trap exists
};

// These wrappers fix the slot or kind number, so that functions with extra parameters fit the
// plain Widget pointer.
void table_food_0(ObjPlayer& p, double dx, double dy) { TexDrawTableFood(p, p, p.Telect, dx, dy, 0); }
void table_food_1(ObjPlayer& p, double dx, double dy) { TexDrawTableFood(p, p, p.Telect, dx, dy, 1); }
void bed_sleep(ObjPlayer& p, double dx, double dy) { TexDrawBedAction(p, dx, dy, 0); }
void bed_colour(ObjPlayer& p, double dx, double dy) { TexDrawBedAction(p, dx, dy, 1); }

constexpr double kHeaderX = -350, kHeaderY = -180, kActionY = 60, kFirstActionX = -180, kSecondActionX = -60;
constexpr double kTakeBackX = 180, kTakeBackY = 60;

// Keep one row per workMode: the search runs to the end, so a later duplicate would win. Both bed
// screens share TexDrawBed, which tells them apart by workMode.
constexpr FurnitureScreen kFurnitureScreens[] = {
    {kScreenTable,
     {{{TexDrawTable, kHeaderX, kHeaderY}, {table_food_0, kFirstActionX, kActionY}, {table_food_1, kSecondActionX, kActionY}}},
     false},
    {kScreenChair, {{{TexDrawChair, kHeaderX, kHeaderY}, {TexDrawChairRotate, kFirstActionX, kActionY}, {}}}, false},
    {kScreenBedPart, {{{TexDrawBed, kHeaderX, kHeaderY}, {}, {}}}, false},
    {kScreenBed,
     {{{TexDrawBed, kHeaderX, kHeaderY}, {bed_sleep, kFirstActionX, kActionY}, {bed_colour, kSecondActionX, kActionY}}},
     false},
    {kScreenFence, {{{TexDrawFence, kHeaderX, kHeaderY}, {}, {}}}, false},
    {kScreenTrap, {{{TexDrawTrap, kHeaderX, kHeaderY}, {TexDrawTrapLock, kFirstActionX, kActionY}, {}}}, true},
};

}  // namespace

// The fade test is strict: 0.19 lets a tap act, 0.2 does not.
bool actions_ready(const ObjPlayer& p) { return p.mapShow == 0 && p.alTelectPop == 0 && p.alTelectPopA < kPopUpBusy; }

bool action_tile(ObjPlayer& p, double dx, double dy, double alpha, bool may_act) {
  const double w = p.scr_scale;
  const ScreenPoint at = screen_point(dx, dy);
  // The alpha argument fades only the frame; the slide follows p.alTelect whatever alpha the
  // caller passes.
  eng::gfx().draw_sprite_ext(kSprCrafting, kFrameRecipe, at.x - screen_slide(p.alTelect), at.y, kButtonFrameScale * w,
                             kButtonFrameScale * w, 0, eng::kWhite, alpha);
  const GuiPointer ptr = gui_pointer();
  // The tap box stays at the resting place at.x, without the slide. A refused tap returns before
  // take_tap, so this tile does not use it up.
  if (!ptr.released || !in_box(ptr, at.x, at.y, kButtonHalf * w) || !actions_ready(p) || !may_act) return false;
  take_tap();
  return true;
}

void draw_piece_header(ObjPlayer& p, double dx, double dy, const PieceHeader& h) {
  eng::Gfx& g = eng::gfx();
  const double w = p.scr_scale, a = p.alTelect;
  const ScreenPoint at = screen_point(dx, dy);
  const double x = at.x - screen_slide(a);
  g.draw_sprite_ext(kSprCrafting, kFramePlain, x, at.y, kButtonFrameScale * w, kButtonFrameScale * w, 0, eng::kWhite, a);
  const GuiPointer ptr = gui_pointer();
  const bool over = in_box(ptr, at.x, at.y, kButtonHalf * w);
  // Unlike the action tiles, the header takes its tap without asking actions_ready.
  if (over && ptr.released) {
    take_tap();
    screen_click();
  }
  const double icon_alpha = over ? a / 2 : a;
  if (h.spr == kSprFaces)
    g.draw_sprite_ext(h.spr, h.img, x, at.y, kButtonIcon * w, kButtonIcon * w, 0, eng::kWhite, icon_alpha);
  else
    draw_icon(h.spr, h.img, x, at.y, kButtonIcon * w, eng::kWhite, icon_alpha);
  // An empty title leaves just the frame and icon, and returns before the text alignment is
  // touched.
  if (h.title.empty()) return;
  g.set_halign(eng::HAlign::Left);
  g.set_valign(eng::VAlign::Middle);
  const double ts = kTitleScale * w, ds = kDescriptionScale * w;
  g.draw_text_colour(x + kTitleX * w, at.y, h.title, ts, ts, eng::kWhite, eng::kWhite, eng::kWhite, eng::kWhite, a);
  g.set_valign(eng::VAlign::Top);
  g.draw_text_colour(x + kTitleX * w, at.y + kDescriptionY * w, h.description, ds, ds, kGrey, kGrey, kGrey, kGrey, a);
  // Puts back the centred alignment that gui_pass set for the whole pass; without it, later
  // widgets would inherit left and top.
  g.set_halign(eng::HAlign::Centre);
  g.set_valign(eng::VAlign::Middle);
}

void TexDrawTable(ObjPlayer& p, double dx, double dy) { draw_piece_header(p, dx, dy, kTable); }
void TexDrawChair(ObjPlayer& p, double dx, double dy) { draw_piece_header(p, dx, dy, kChair); }
void TexDrawFence(ObjPlayer& p, double dx, double dy) { draw_piece_header(p, dx, dy, kFence); }

void TexDrawBed(ObjPlayer& p, double dx, double dy) {
  PieceHeader h = p.workMode == kScreenBed ? kBed : kBedPart;
  // Under any other workMode the text is blanked in this local copy, so only the bed icon is
  // drawn.
  if (p.workMode != kScreenBed && p.workMode != kScreenBedPart) h.title = h.description = {};
  draw_piece_header(p, dx, dy, h);
}

void TexDrawTrap(ObjPlayer& p, double dx, double dy) {
  const TrapFields* trap = dynamic_cast<const TrapFields*>(eng::find(p.objRotate));
  // With no trap found, the header falls back to the unlocked text.
  draw_piece_header(p, dx, dy, trap && trap->lock != 0 ? kTrapShut : kTrapOpen);
}

void TexDrawChairRotate(ObjPlayer& p, double dx, double dy) {
  ChairFields* chair = open_piece<ChairFields>(p);
  // The angle is not wrapped here: 270 becomes 360.
  if (action_button(p, dx, dy, chair != nullptr)) chair->r += 90;
  action_icon(p, dx, dy, kFaceTurn);
}

void TexDrawBedAction(ObjPlayer& p, double dx, double dy, int kind) {
  BedFields* bed = open_piece<BedFields>(p);
  const int face = kind == 0 ? kFaceSleep : kFaceColour;
  if (action_button(p, dx, dy, bed != nullptr)) {
    if (kind == 0)
      sleep_in(p, *bed);
    else
      next_colour(p, *bed);
  }
  action_icon(p, dx, dy, face);
}

void TexDrawTrapLock(ObjPlayer& p, double dx, double dy) {
  TrapFields* trap = open_piece<TrapFields>(p);
  // Swaps 0 and 1, and relies on lock holding one of the two.
  if (action_button(p, dx, dy, trap != nullptr)) trap->lock = 1 - trap->lock;
  // Read after the tap has acted, so the icon changes in the same frame: lock 0 gives glyph 18,
  // lock 1 gives 19.
  action_icon(p, dx, dy, kFaceUnlocked + (trap && trap->lock != 0 ? 1 : 0));
}

void furniture_screen(ObjPlayer& p) {
  const FurnitureScreen* screen = nullptr;
  for (const FurnitureScreen& s : kFurnitureScreens)
    if (s.workMode == p.workMode) screen = &s;
  // The order matters: for a workMode outside the table, screen_open_step is not called from here.
  if (!screen || !screen_open_step(p)) return;
  const double w = p.scr_scale;
  // Take-back and close sit under this test too, so a trap screen whose trap has gone draws none
  // of its widgets, while the pop-up step below still runs.
  if (!screen->needs_piece || take_back_ready(p)) {
    // Empty slots are skipped one by one. Scaling happens here, so widgets must not multiply dx
    // and dy by w again.
    for (const Placed& at : screen->widgets)
      if (at.run) at.run(p, at.dx * w, at.dy * w);
    TexDrawDestruct(p, kTakeBackX * w, kTakeBackY * w);
    TexDrawClose(p, kColumnX * w, kCloseY * w);
  }
  screen_pop_up_step(p);
}
