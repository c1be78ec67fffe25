/*
 * Puts simple furniture pieces into the world and draws the veil of a bed that was slept in.
 * Registration ties each kind to its struct and adds the veil to the hooks that run after the HUD.
 * From then on a bed's alBlack links the parts: the veil pass reads it, draws with it, lowers it
 * and decides from it whether the player may walk.
 */
#include "items/furniture_standins.h"

#include <algorithm>

#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "global.h"
#include "player/obj_player.h"
#include "screens/gui_pass.h"
#include "screens/screen_buttons.h"

namespace {

constexpr double kVeilShown = 0.1, kVeilFade = 20, kVeilTextScale = 3;

// Take-back without the dropped item, which comes with the pieces.
void take_back(eng::Instance& self) { eng::destroy(self.id()); }

template <class T>
void register_standin(int kind) {
  eng::register_kind<T>(kind, kind_name_of(kind), kind_parents(kind));
}

}  // namespace

void ChairStandin::user_event(int n) {
  if (n == kEvPieceTakeBack) take_back(*this);
}

void BedStandin::create() {
  PlaceholderObject::create();
  t = static_cast<int>(eng::irandom(kBedColours - 1));
}

void BedStandin::user_event(int n) {
  if (n == kEvBedColour) ++colour_events;
  if (n == kEvPieceTakeBack) take_back(*this);
}

void TrapStandin::user_event(int n) {
  if (n == kEvPieceTakeBack) take_back(*this);
}

void bed_sleep_veil(ObjPlayer& p) {
  eng::Gfx& g = eng::gfx();
  bool held = false;
  eng::for_each(o_bed, [&](eng::Instance& in) {
    auto* fields = dynamic_cast<BedFields*>(&in);
    // A bed at or below the threshold leaves before the fade, so its alBlack rests at that small
    // value.
    if (!fields || fields->alBlack <= kVeilShown) return;
    BedFields& bed = *fields;
    held = true;
    const double a = std::min(1.0, bed.alBlack);
    g.set_colour(eng::kBlack);
    g.set_alpha(a);
    g.draw_rect(0, 0, p.screenw, p.screenh);
    g.set_colour(eng::kWhite);
    g.set_alpha(1);
    const double s = kVeilTextScale * global.dScale;
    g.draw_text_colour(p.screenw / 2, p.screenh / 2, "Sleep", s, s, eng::kWhite, eng::kWhite, eng::kWhite,
                       eng::kWhite, a);
    // Each frame keeps 95 percent: from 2 the veil is fully black for 14 frames and gone after 59.
    bed.alBlack -= bed.alBlack / kVeilFade;
  });
  // Written on every call, so the first frame without a veil lets the player walk again.
  p.canWalk = held ? 0 : 1;
}

void register_furniture_standins() {
  register_standin<ChairStandin>(o_chair);
  register_standin<BedStandin>(o_bed);
  register_standin<TrapStandin>(o_trap);
  std::vector<GuiHook>& hooks = after_hud_hooks();
  // Looked up first: a second entry would draw and fade the veil twice a frame.
  if (std::find(hooks.begin(), hooks.end(), &bed_sleep_veil) == hooks.end()) hooks.push_back(&bed_sleep_veil);
}
