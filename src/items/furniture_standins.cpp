#include "items/furniture_standins.h"

#include "engine/random.h"
#include "player/obj_player.h"
#include "screens/screen_buttons.h"

namespace {

constexpr int kBedColours = 4;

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

void ChestStandin::create() {
  PlaceholderObject::create();
  chst = kind() == o_chest_dragon ? 1 : 0;
}

void ChestStandin::user_event(int n) {
  if (n != kEvPieceTakeBack) return;
  if (ObjPlayer* p = world_player(); p && p->objRotate == id()) p->objRotate = eng::kNoHandle;
  take_back(*this);
}

void register_furniture_standins() {
  register_standin<ChairStandin>(o_chair);
  register_standin<BedStandin>(o_bed);
  register_standin<TrapStandin>(o_trap);
  register_standin<ChestStandin>(o_chest);
  register_standin<ChestStandin>(o_chest_dragon);
}

void TexDrawCloseChest(ObjPlayer& p, double dx, double dy) { TexDrawClose(p, dx, dy); }
