/*
 * Keeps three ship people where they belong and lets one of them open the travel screen. Both
 * types run the inherited step first and then, if still alive, correct their own position: the
 * Dragontamer returns to a recorded point, a sailor to a fixed spot for the current location.
 * Their GUI events show the name as a prompt or tip, and a sailor's name is in fact his tip.
 */
#include "story/dragontamer.h"

#include <iterator>

#include "engine/random.h"
#include "items/tap_prompt.h"
#include "player/obj_player.h"
#include "screens/travel_screen.h"
#include "world/world_pass.h"

namespace {

constexpr int kRecordAfter = 10;   // timer 1
constexpr double kPutAbove = 10;   // above the return point
constexpr double kLowPadFall = 8;  // a point below the threshold: fallen this far below it
constexpr const char* kTalkLabel = "TAP#to#TALK";
constexpr const char* kTamerName = "Dragontamer";

// The heights below which he is put back, by place.
struct Threshold {
  WorldLocation at;
  double below;
};
constexpr double kUsualThreshold = 140;
constexpr Threshold kThresholds[] = {{WorldLocation::Heaven, 200}};

double threshold() {
  const WorldLocation at = current_location();
  for (const Threshold& t : kThresholds)
    if (t.at == at) return t.below;
  return kUsualThreshold;
}

constexpr const char* kTips[] = {
    "Sailor:#Want to travel?#Come to Captain Jacky",
    "Sailor:#Pay attention#This place is full of evil",
    "Sailor:#Search bonus chests#They are full of treasures",
    "Sailor:#Talk with traders#They can offer valuable barter",
    "Sailor:#Mines are full of resources#However, it is very easy#to get lost",
};

// The ship spots by place, one for each sailor.
constexpr double kShipBelow = 100, kShipHeight = 124;
struct ShipSpots {
  WorldLocation at;
  double first[2], second[2];
};
constexpr ShipSpots kShips[] = {
    {WorldLocation::Forest, {1400, 2698}, {1402, 2553}},
    {WorldLocation::Frozenland, {3655, 3626}, {3653, 3784}},
    {WorldLocation::Heaven, {2393, 392}, {2392, 552}},
    {WorldLocation::HellArena, {3655, 3626}, {3653, 3784}},
};

}  // namespace

std::span<const char* const> sailor_tips() { return kTips; }

void Dragontamer::create() {
  AnchoredHumanoid::create();
  if (!alive()) return;
  name = kTamerName;
  // Recorded at once so that a step before timer 1 does not send him to 0, 0, 0.
  xst = x, yst = y, zst = z;
  alarm_set(1, kRecordAfter);
}

void Dragontamer::alarm(int n) {
  if (n != 1) return AnchoredHumanoid::alarm(n);
  xst = x, yst = y, zst = z;
}

void Dragontamer::step() {
  AnchoredHumanoid::step();
  if (alive()) keep_on_ground();
}

void Dragontamer::keep_on_ground() {
  const double t = threshold();
  // With threshold 140 and a return point at 150, z 139 puts him back at 160. With the point at
  // 130, he is left alone down to 122 and put back below that.
  if (!(z < t) || (zst < t && !(z < zst - kLowPadFall))) return;
  x = xst, y = yst, z = zst + kPutAbove;
  // Without this he would keep his falling speed after the move.
  zspeed = 0;
}

void Dragontamer::draw_gui() {
  ObjPlayer* p = world_player();
  // An angered or hidden Dragontamer offers no travel.
  if (!p || angry != 0 || vis != 1) return;
  prompt_near();
  if (!tap_prompt_show(*this, *this, *p, 0, kTalkLabel)) return;
  // Set before the screen opens, on the tap that opens it.
  p->guiWait = kPromptGuiWait;
  open_travel_screen(*p, id());
}

void Sailor::create() {
  AnchoredHumanoid::create();
  // The upper bound of irandom is included, hence the size less 1: five tips give 0 to 4.
  if (alive()) name = kTips[size_t(eng::irandom(std::size(kTips) - 1))];
}

void Sailor::step() {
  AnchoredHumanoid::step();
  if (alive()) keep_on_ship();
}

void Sailor::keep_on_ship() {
  // Acts only below 100 and places him at 124, so the check does not fire again on the next step
  // unless he falls anew. A location without a table row leaves him where he is.
  if (!(z < kShipBelow)) return;
  const WorldLocation at = current_location();
  for (const ShipSpots& s : kShips) {
    if (s.at != at) continue;
    const double* spot = kind() == o_pirate_command_1 ? s.first : s.second;
    x = spot[0], y = spot[1], z = kShipHeight;
    zspeed = 0;
  }
}

void Sailor::draw_gui() {
  if (angry == 0 && vis == 1) prompt_near();
}

void register_dragontamer_and_sailors() {
  eng::register_kind<Dragontamer>(o_jacky, kind_name_of(o_jacky), kind_parents(o_jacky));
  for (int k : {o_pirate_command_1, o_pirate_command_2})
    eng::register_kind<Sailor>(k, kind_name_of(k), kind_parents(k));
}
