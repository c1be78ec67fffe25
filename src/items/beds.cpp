/*
 * Joins two bed halves into one bed and runs the blackout of sleeping. A new half restarts the
 * timers of every half, so the older one puts itself in the player's bedID first and the newer one
 * then finds it there. The newer half judges the fit and sends the older an event; the older
 * writes the record, creates the bed and takes the item from the hotbar. In a finished bed alBlack
 * drives both the veil and the player's canWalk.
 */
#include "items/beds.h"

#include <algorithm>

#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "items/item_ref.h"
#include "items/stations.h"
#include "models/furniture_models.h"
#include "player/obj_player.h"
#include "screens/gui_pass.h"
#include "screens/work_modes.h"
#include "world/edit_journal.h"

namespace {

// One below the marker value that the bed record carries: 47 - 1 = 46.
constexpr int kBedItem = kMarkerBed - 1;  // 126/46
constexpr double kVeilHolds = 0.1, kVeilGone = 0.05, kVeilFade = 20, kVeilTextScale = 2;
constexpr eng::Colour kVeilText = 0xC0C0C0;
constexpr double kNewestAlpha = 0.5;
constexpr double kTurnToAngle = 90;

int random_colour() { return static_cast<int>(eng::irandom(kBedColours - 1)); }

BedHalf* half(eng::Handle h) { return eng::get<BedHalf>(h); }

}  // namespace

int bed_item_cell(const ObjPlayer& p) {
  // The count is tested too, so a cell that still shows the bed picture at count 0 does not pass.
  auto holds_bed = [&p](size_t c) { return p.uSpr[c] == kSheetBlocks && p.uImg[c] == kBedItem && p.uCnt[c] > 0; };
  const size_t sel = selected_hotbar_cell(p);
  if (holds_bed(sel)) return static_cast<int>(sel);
  for (size_t c = 0; c < p.uCnt.size(); ++c)
    if (holds_bed(c)) return static_cast<int>(c);
  return -1;
}

bool bed_second_cell(int X, int Y, int Z) {
  bool found = false;
  eng::for_each(o_bed, [&](eng::Instance& in) {
    const auto& b = static_cast<const Bed&>(in);
    // With r 0 this is direction 90, so the second cell lies 16 towards -y.
    const double dir = b.r + kTurnToAngle;  // the local -y axis, turned
    found = found || (cell_of(b.x + eng::lendir_x(kBedReach, dir)) == X &&
                      cell_of(b.y + eng::lendir_y(kBedReach, dir)) == Y && cell_of(b.z) == Z);
  });
  return found;
}

void recolour_bed_halves() {
  eng::for_each(o_bed_part, [](eng::Instance& in) {
    auto& h = static_cast<BedHalf&>(in);
    // Drawing reads bgs and not t, so the two must change together.
    h.t = random_colour();
    h.bgs = kBedColourBgs[static_cast<size_t>(h.t)];
  });
}

// ---- the bed ----

void Bed::create() {
  t = random_colour();
  bgs = kBedColourBgs[static_cast<size_t>(t)];
}

void Bed::destroy() {
  // The overlay visits existing beds only, so a bed removed while it holds the player has to give
  // walking back here.
  if (alBlack <= kVeilHolds) return;
  if (ObjPlayer* p = world_player()) p->canWalk = 1;
}

void Bed::draw_gui() {
  ObjPlayer* p = world_player();
  if (!p) return;
  tap_prompt_near(*this, *this, *p, kRaisedPrompt, "Bed");
  if (tap_prompt_show(*this, *this, *p, alBlack)) open_prompt_screen(*p, id(), kScreenBed);
}

void Bed::user_event(int n) {
  switch (n) {
    case kEvPieceModel: draw_bed_model(x, y, z, r, bgs); break;
    // Clamped because t can be set from outside, and a value out of range would index past the
    // colour table.
    case kEvBedColour: bgs = kBedColourBgs[static_cast<size_t>(std::clamp(t, 0, kBedColours - 1))]; break;
    case kEvPieceTakeBack:
      if (!alive()) return;
      journal_remove(cell_of(x), cell_of(y), cell_of(z));
      drop_taken_back(*this, kBedItem);
      eng::destroy(this);
      break;
    default: break;
  }
}

void bed_sleep_overlay(ObjPlayer& p) {
  eng::Gfx& g = eng::gfx();
  eng::for_each(o_bed, [&](eng::Instance& in) {
    auto& bed = static_cast<Bed&>(in);
    bed.alBlack -= bed.alBlack / kVeilFade;
    // One step removes a twentieth, so a value just above 0.1 lands near 0.095 and cannot skip the
    // band that restores walking. Below the band canWalk is left alone, so an idle bed does not
    // override it.
    if (bed.alBlack > kVeilHolds) p.canWalk = 0;
    else if (bed.alBlack > kVeilGone) p.canWalk = 1;
    if (bed.alBlack <= kVeilGone) return;
    g.set_colour(eng::kBlack);
    g.set_alpha(std::min(1.0, bed.alBlack));
    g.draw_rect(0, 0, p.screenw, p.screenh);
    g.set_colour(eng::kWhite);
    g.set_alpha(1);
    const double s = kVeilTextScale * p.scr_scale;
    g.set_halign(eng::HAlign::Centre);
    g.set_valign(eng::VAlign::Middle);
    g.draw_text_colour(p.screenw / 2, p.screenh / 2, "Sleep", s, s, kVeilText, kVeilText, kVeilText, kVeilText,
                       bed.alBlack);
    g.set_halign(eng::HAlign::Left);
    g.set_valign(eng::VAlign::Top);
  });
}

// ---- the halves ----

void BedHalf::reinit() {
  t = random_colour();
  bgs = kBedColourBgs[static_cast<size_t>(t)];
  r = 0;
  hold = 0;
  _canTalk = 0;
  scaleT = 0;
  alarm_set(0, kHalfCheck);
}

void BedHalf::create() {
  set_box(-kPieceHalf, -kPieceHalf, kPieceHalf, kPieceHalf);
  // Whether or not the loop already reaches the half being created, it is initialised exactly
  // once.
  bool self = false;
  eng::for_each(o_bed_part, [&](eng::Instance& in) {
    static_cast<BedHalf&>(in).reinit();
    self = self || &in == this;
  });
  if (!self) reinit();
}

void BedHalf::alarm(int n) {
  ObjPlayer* p = world_player();
  if (n == 1) {
    if (BedHalf* o = half(old)) eng::destroy(o);
    return;
  }
  if (n != 0 || !p) return;
  old = p->bedID;
  p->bedID = id();
  BedHalf* o = half(old);
  if (eng::count(o_bed_part) > 1 && o && o != this) {
    const double d = eng::point_distance_3d(o->x, o->y, o->z, x, y, z);
    // A half 16 away on the same level fits, while a diagonal one at about 22.6 is too far. The
    // item is checked here because assemble would otherwise return without a bed and this half
    // would still be destroyed.
    if (o->z == z && d > kPairNear && d < kPairFar && bed_item_cell(*p) >= 0) {
      // The inverse of the + 90 in bed_second_cell: a newer half towards +x has bearing 0, which
      // gives -90, stored later as 270.
      o->rot = eng::bearing(o->x, o->y, x, y) - 90;
      eng::user_event(*o, kEvBedAssemble);
      eng::destroy(this);
      return;
    }
  }
  if (p->bedID == id()) alarm_set(1, kHalfRemoval);
}

void BedHalf::assemble() {
  ObjPlayer* p = world_player();
  const int c = p ? bed_item_cell(*p) : -1;
  // Leaves before the record is written, so a bed is never recorded without an item to pay for it.
  if (c < 0) return;
  if (rot == -90) rot = 270;
  const int X = cell_of(x), Y = cell_of(y), Z = cell_of(z);
  journal_bed(X, Y, Z, static_cast<int>(rot));
  if (auto* bed = eng::create_as<Bed>(o_bed, x, y)) {
    bed->z = z;
    bed->r = rot;
  }
  const size_t cell = static_cast<size_t>(c);
  p->uCnt[cell] -= 1;
  if (p->uCnt[cell] < 1) close_hotbar_gap(*p);
  // The older half goes here and the newer one in its own timer, leaving only the bed.
  eng::destroy(this);
}

void BedHalf::draw_gui() {
  ObjPlayer* p = world_player();
  if (!p) return;
  tap_prompt_near(*this, *this, *p, kRaisedPrompt, "part of the Bed");
  if (tap_prompt_show(*this, *this, *p, alBlack)) open_prompt_screen(*p, id(), kScreenBedPart);
}

void BedHalf::user_event(int n) {
  switch (n) {
    case kEvPieceModel: {
      const ObjPlayer* p = world_player();
      draw_bed_half_model(x, y, z, bgs, p && p->bedID == id() ? kNewestAlpha : 1);
      break;
    }
    case kEvBedAssemble: assemble(); break;
    case kEvPieceTakeBack: eng::destroy(this); break;
    default: break;
  }
}

void register_beds() {
  eng::register_kind<Bed>(o_bed, kind_name_of(o_bed), kind_parents(o_bed));
  eng::register_kind<BedHalf>(o_bed_part, kind_name_of(o_bed_part), kind_parents(o_bed_part));
  std::vector<GuiHook>& hooks = after_hud_hooks();
  // The search keeps a repeated registration from adding the hook twice, which would fade the veil
  // two steps a frame.
  if (std::find(hooks.begin(), hooks.end(), &bed_sleep_overlay) == hooks.end()) hooks.push_back(&bed_sleep_overlay);
}
