/*
 * Runs the rescue quest through global.Princess, which both people read and change. Talking to the
 * Princess starts the following, follow_step then steers her by overwriting the path target of the
 * inherited walk, and the King's GUI event ends the quest when she is near. Each line shown is
 * picked by the same state, clamped to the tables' range.
 */
#include "story/king_princess.h"

#include <algorithm>
#include <cmath>

#include "engine/mathx.h"
#include "global.h"
#include "items/item_ref.h"
#include "player/obj_player.h"
#include "player/saves.h"
#include "screens/hud_toast.h"

namespace {

constexpr int kNotFound = 0, kFollowing = 1, kReturned = 2;
constexpr int kCrownFlag = 7;
constexpr double kHandOverRange = 100;
constexpr double kTrailFrom = 30;
constexpr int kTrailTimeout = 10;
constexpr CreatureDrop kCrown{.images = {kImgCrownKing, kImgCrownKing}};

constexpr const char* kKingLines[] = {
    "Forest King:#Help me!#My daughter is missing#Find her and take my crown!",
    "Forest King:#My daughter?#Is she here?#Where is she?",
    "Forest King:#Thank you!#You find my daughter.#Take my crown!!",
};
constexpr const char* kPrincessLines[] = {
    "",
    "Forest Princess:#Take me to my father!",
    "Forest Princess:#Thanks for the help!",
};
constexpr const char* kPrincessArenaLine =
    "Forest Princess:#You're from the forest?#Hell Dragon locked me here.#Help me get out of here.";

int state() { return std::clamp(global.Princess, kNotFound, kReturned); }

// The Princess has an empty line for state 0, and this keeps it from being toasted.
void say(ObjPlayer& p, const std::string& line) {
  if (!line.empty()) toast(p, line);
}

}  // namespace

std::string king_line(int s) { return kKingLines[size_t(std::clamp(s, kNotFound, kReturned))]; }

std::string princess_line(int s, bool arena) {
  return arena ? kPrincessArenaLine : kPrincessLines[size_t(std::clamp(s, kNotFound, kReturned))];
}

void King::draw_gui() {
  ObjPlayer* p = world_player();
  if (!p || angry != 0 || vis != 1) return;
  prompt_near();
  // _canTalk is refreshed by prompt_near, so that call has to come first.
  if (_canTalk != 1) return;
  if (global.Princess == kFollowing && global.levCont7 == 0) {
    const auto* her = dynamic_cast<const GameObject*>(eng::nearest(o_princess, x, y));
    // The cast gives null when no Princess is found, so her position is read only after the test.
    // Height counts in the distance.
    if (her && eng::point_distance_3d(x, y, z, her->x, her->y, her->z) < kHandOverRange) {
      // Moving the state to 2 first closes this branch for the following frames, and the line
      // toasted below is already the thanks.
      global.Princess = kReturned;
      toast(*p, king_line(kReturned));
      set_story_flag(p->saveSlot, kCrownFlag, 1);
      drop_loot(kCrown);
      write_slot_key(p->saveSlot, "Princess", kReturned);
    }
  }
  toast(*p, king_line(state()));
}

void Princess::user_event(int n) {
  // The inherited behaviour goes first, so that the target set by follow_step is the one that
  // remains.
  AnchoredHumanoid::user_event(n);
  if (n == 1 && alive()) follow_step();
}

void Princess::follow_step() {
  if (follow != 1) return;
  const GameObject* to = nullptr;
  if (global.Princess == kFollowing) to = world_player();
  if (global.Princess == kReturned) to = dynamic_cast<const GameObject*>(eng::nearest(o_king, x, y));
  // At exactly 30 she does not trail. With no player or King to head for, her path is left as it
  // was.
  if (!to || !(eng::point_distance_3d(x, y, z, to->x, to->y, to->z) > kTrailFrom)) return;
  pathX = to->x, pathY = to->y;
  pathWait = 0;
  // Renewed on each call while she is too far away.
  goWait = kTrailTimeout;
}

void Princess::draw_gui() {
  ObjPlayer* p = world_player();
  if (!p || angry != 0 || vis != 1) return;
  prompt_near();
  if (_canTalk != 1) return;
  say(*p, princess_line(state(), global.bossLoc == 1));
  // Runs on every frame of the talk, which is harmless to the state below 2; from 2 on it must not
  // fall back to 1.
  if (global.Princess < kReturned) follow = 1, global.Princess = kFollowing;
}

void register_king_and_princess() {
  eng::register_kind<King>(o_king, kind_name_of(o_king), kind_parents(o_king));
  eng::register_kind<Princess>(o_princess, kind_name_of(o_princess), kind_parents(o_princess));
}
