/*
 * Carries out scripted actions in a played game room and gathers the state of the run into text
 * lines for a printed report. The player's hooks drive it: a room start zeroes the step count and
 * takes over the warps and faces, a step compares the count with the scripted steps, and the game
 * end turns the player and the living instances into a snapshot. Printing reads that snapshot, the
 * start counter and the report flag, so it needs no living object. The options are function-local
 * statics returned by reference, so other code can set them in place.
 */
#include "run_report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "items/beds.h"
#include "items/furniture.h"
#include "items/furniture_fields.h"
#include "items/inventory.h"
#include "engine/audio.h"
#include "engine/font.h"
#include "engine/mathx.h"
#include "engine/services.h"
#include "global.h"
#include "story/trader_fields.h"
#include "player/obj_player.h"
#include "player/player_controls.h"
#include "player/saves.h"
#include "kinds.h"
#include "creatures/creature_fields.h"
#include "screens/map_overlay.h"
#include "screens/save_tab.h"
#include "screens/travel_screen.h"
#include "screens/work_modes.h"
#include "world/block_store.h"

namespace {

// Raised before anything is compared with it, so the first step of a room is 1 and a scripted step
// of 0 matches nothing.
long steps_since_start = 0;
int room_starts = 0;  // game room starts of this run
// The warps and faces the room that started last took over (the scripted lists go to one room).
std::vector<ScriptedWarp> room_warps;
std::vector<ScriptedFace> room_faces;

// Cells with a count of 0 or less add to neither number: counts 3, 0 and 5 give "bag 2 8".
std::string bag_line(const ObjPlayer& p) {
  int cells = 0;
  long long items = 0;
  for (int i = 0; i < kBagUsed; ++i)
    if (p.cCnt[size_t(i)] > 0) ++cells, items += p.cCnt[size_t(i)];
  return "bag " + std::to_string(cells) + " " + std::to_string(items);
}

std::string clock_line() {
  char buf[96];
  std::snprintf(buf, sizeof buf, "clock %.1f %.1f %.1f", global.Time, global.Health, global.Endurance);
  return buf;
}

// The clock line rounds health to a tenth; here small changes show too: 99.96 reads 100.0 there
// and 99.960 here.
std::string health_line() {
  char buf[64];
  std::snprintf(buf, sizeof buf, "health %.3f", global.Health);
  return buf;
}

// One line per living instance of each probed kind, in the order asked.
void creature_lines(std::vector<std::string>& out) {
  for (int kind : exit_kind_probes())
    eng::for_each(kind, [&out, kind](eng::Instance& in) {
      // Either lookup may give null. The value is then printed as 0, so a line keeps its number of
      // columns whatever the kind carries.
      const auto* g = dynamic_cast<const GameObject*>(&in);
      const CreatureFields* c = creature_fields(&in);
      char buf[160];
      std::snprintf(buf, sizeof buf, "creature %s %.3f %.3f %.3f %.3f", kind_name_of(kind), in.x, in.y,
                    g ? g->z : 0.0, c ? c->hp : 0.0);
      out.emplace_back(buf);
    });
}

// Each cast asks whether the instance carries one set of fields, so an instance with several gets
// them all. A cast of null gives null, so without an instance no field is added: in workMode 0 the
// line is "open 0 -1".
std::string open_line(const ObjPlayer& p) {
  const eng::Instance* in = eng::find(p.objRotate);
  std::string line = "open " + std::to_string(p.workMode) + " " + std::to_string(in ? in->kind() : -1);
  auto add = [&](const char* name, double v) { line += std::string(" ") + name + "=" + eng::num_to_text(v); };
  if (in) {
    add("x", in->x);
    add("y", in->y);
  }
  if (const auto* f = dynamic_cast<const ChairFields*>(in)) add("r", f->r);
  if (const auto* f = dynamic_cast<const BedFields*>(in)) add("t", f->t);
  if (const auto* f = dynamic_cast<const TrapFields*>(in)) add("lock", f->lock);
  if (const auto* f = dynamic_cast<const BagCells*>(in)) add("chest", f->cell);
  if (const auto* f = dynamic_cast<const TraderFields*>(in)) add("price", f->bartPrice);
  return line;
}

// A cell as "spr:img:cnt".
std::string cell_text(long long spr, long long img, long long cnt) {
  return std::to_string(spr) + ":" + std::to_string(img) + ":" + std::to_string(cnt);
}

// The filled bag cells in order.
std::string bagged_line(const ObjPlayer& p) {
  std::string line = "bagged";
  for (int i = 0; i < kBagUsed; ++i) {
    const size_t c = static_cast<size_t>(i);
    if (p.cCnt[c] > 0) line.append(" ").append(cell_text(p.cSpr[c], p.cImg[c], p.cCnt[c]));
  }
  return line;
}

// Text on one report line: its line breaks dropped ("#" still marks them).
std::string one_line(std::string text) {
  // No blank takes the place of a break: "Hello#" and "You" on two lines become "Hello#You".
  std::erase_if(text, [](char ch) { return ch == '\r' || ch == '\n'; });
  return text;
}

void trader_and_toast_lines(const ObjPlayer& p, std::vector<std::string>& out) {
  const auto* f = dynamic_cast<const TraderFields*>(eng::find(p.objRotate));
  if (f && p.workMode == kScreenBarter)  // every person carries the fields; only the barter screen reads them
    out.push_back("trader " + std::to_string(p.alTelectMode) + " " + std::to_string(f->bartSpr) + ":" +
                  std::to_string(f->bartImg) + " " + one_line(f->talktext));
  if (!p.txtT.empty()) out.push_back("toast " + one_line(p.txtT));
}

// One line per message box and question the run asked, in order, with its answer and who gave it.
void dialog_lines(std::vector<std::string>& out) {
  for (const eng::ServiceCall& c : eng::services().calls())
    if (c.what == "message" || c.what == "question")
      out.push_back("dialog " + c.what + " " + c.result + " " + c.via + " " + one_line(c.text));
}

// The look vectors follow at once, so a view turned while paused shows before the next playing step.
void turn_player_view(ObjPlayer& p, double yaw, double pitch) {
  // The vectors are computed from the angles, so turn_view must come first. The plain and the C
  // angles each have a vector of their own, and both are renewed.
  turn_view(p, yaw, pitch);
  look_vector(p.pitch, p.yaw, p.cam_x, p.cam_y, p.cam_z);
  look_vector(p.pitchC, p.yawC, p.cam_xC, p.cam_yC, p.cam_zC);
}

// One line per bed and furniture piece: "piece KIND X Y Z" and the fields a reload resets.
std::vector<std::string> piece_lines() {
  std::vector<std::string> lines;
  for (int kind : {o_bed, o_table, o_chair, o_fence, o_trap, o_door})
    eng::for_each(kind, [&](eng::Instance& in) {
      const auto* g = dynamic_cast<const GameObject*>(&in);
      // Positions pass through cell_of, so the line names the cell a piece stands in and not its
      // exact place.
      std::string line = "piece " + std::to_string(kind) + " " + std::to_string(cell_of(in.x)) + " " +
                         std::to_string(cell_of(in.y)) + " " + std::to_string(g ? cell_of(g->z) : 0);
      auto add = [&](const char* name, double v) { line += std::string(" ") + name + "=" + eng::num_to_text(v); };
      if (const auto* b = dynamic_cast<const Bed*>(&in)) add("r", b->r), add("t", b->t);
      if (const auto* c = dynamic_cast<const Chair*>(&in)) add("r", c->r);
      // Four digits in the order xp, xm, yp, ym, 1 where that handle still has an instance:
      // "rails=1001" means xp and ym only.
      if (const auto* f = dynamic_cast<const Fence*>(&in))
        line += " rails=" + std::to_string(eng::exists(f->xp)) + std::to_string(eng::exists(f->xm)) +
                std::to_string(eng::exists(f->yp)) + std::to_string(eng::exists(f->ym));
      if (const auto* t = dynamic_cast<const Trap*>(&in)) add("lock", t->lock), add("act", t->act);
      if (const auto* d = dynamic_cast<const Door*>(&in)) add("open", d->open), add("r", d->r);
      lines.push_back(line);
    });
  return lines;
}

std::vector<std::string> sound_lines() {
  std::vector<std::string> lines;
  // The map is ordered by sound number, so the lines come in rising number, not in the order of
  // playing.
  for (const auto& [snd, count] : sounds_played()) {
    const std::string name = eng::audio().sound_name(snd);
    lines.push_back("sound " + (name.empty() ? std::to_string(snd) : name) + " " + std::to_string(count));
  }
  return lines;
}

}  // namespace

std::map<int, long>& sounds_played() {
  static std::map<int, long> played;
  return played;
}

void tally_played_sounds() {
  if (!player_exit_report()) return;
  // The number begins after the five characters of "play ", and atoi stops at the first character
  // that is no digit. A sound met for the first time enters the map at 0 before it is raised.
  for (const std::string& line : eng::audio().log())
    if (line.starts_with("play ")) ++sounds_played()[std::atoi(line.c_str() + 5)];
  // Lines left in the log would be counted again at the next tally.
  eng::audio().clear_log();
}

std::optional<ScriptedSlotSave>& scripted_slot_save() {
  static std::optional<ScriptedSlotSave> save;
  return save;
}

std::optional<ScriptedOpen>& scripted_open() {
  static std::optional<ScriptedOpen> open;
  return open;
}

// Finds an owner for the screen first, then sets the player's fields to match. The portal map and
// the travel screen return early, because their own open functions take the player and the owner.
void open_screen_as_prompt(ObjPlayer& p, int mode, int page) {
  if (mode == kOpenPortalMap) {
    eng::activate_kind(o_portal);  // far portals sleep; the nearest may be one of them
    const eng::Instance* portal = eng::nearest(o_portal, p.x, p.y);
    open_portal_map(p, portal ? portal->id() : eng::kNoHandle);
    return;
  }
  // Takes the nearest instance of each kind and keeps the nearest of those. Only a strictly
  // smaller distance replaces the best: of 50, 30 and 30 the second stays, so a tie goes to the
  // kind listed first.
  eng::Instance* best = nullptr;
  double best_d = 0;
  for (int kind : screen_owner_kinds(mode)) {
    eng::Instance* in = eng::nearest(kind, p.x, p.y);
    if (!in) continue;
    const double d = std::hypot(in->x - p.x, in->y - p.y);
    if (!best || d < best_d) best = in, best_d = d;
  }
  const eng::Handle owner = best ? best->id() : eng::kNoHandle;
  if (mode == kScreenTravel) {
    open_travel_screen(p, owner);
    return;
  }
  p.pause = 1;
  p.objRotate = owner;
  p.workMode = mode;
  p.alTelectMode = page;
  p.Telect = 1;
  // Without an owner, or with one that has no chest fields, objRotatechst keeps its old value.
  if (const auto* chest = dynamic_cast<const ChestFields*>(best)) p.objRotatechst = chest->chst;
}

std::vector<ScriptedWarp>& scripted_warps() {
  static std::vector<ScriptedWarp> warps;
  return warps;
}

std::vector<ScriptedFace>& scripted_faces() {
  static std::vector<ScriptedFace> faces;
  return faces;
}

// The one test that can fail comes before the first write, so a false result leaves the player
// untouched. With a kind the pose is added to the instance's place: an x of 2 beside an instance
// at 100 gives 102.
bool warp_player(ObjPlayer& p, const ScriptedWarp& w) {
  double x = w.pose.x, y = w.pose.y, z = w.pose.z;
  if (w.kind >= 0) {
    const auto* from = dynamic_cast<const GameObject*>(eng::nearest(w.kind, p.x, p.y));
    if (!from) return false;
    x += from->x, y += from->y, z += from->z;
  }
  // The previous position moves along, so the jump leaves no difference between xprevious and x
  // for code that compares the two.
  p.xprevious = p.x = x;
  p.yprevious = p.y = y;
  p.z = z;
  p.zspeed = 0;
  if (w.turn) turn_player_view(p, w.pose.yaw, w.pose.pitch);
  return true;
}

bool face_nearest(ObjPlayer& p, int kind) {
  const auto* target = dynamic_cast<const GameObject*>(eng::nearest(kind, p.x, p.y));
  if (!target) return false;
  const double across = eng::point_distance(p.x, p.y, target->x, target->y);
  // Straight above or below the target there is no direction in the plane, so the yaw stays and
  // only the pitch turns.
  const double yaw = across > 0 ? eng::bearing(p.x, p.y, target->x, target->y) : p.yawC;
  // Eye height minus target height makes a lower target a positive pitch: 10 down over 10 across
  // gives 45 degrees, and straight below gives 90.
  turn_player_view(p, yaw, eng::darctan2(p.z + p.camHeight - target->z, across));
  return true;
}

// Empty until a game end fills it; the print does nothing before that.
std::optional<PlayerExitPosition>& player_exit_position() {
  static std::optional<PlayerExitPosition> pos;
  return pos;
}

std::vector<int>& exit_kind_probes() {
  static std::vector<int> kinds;
  return kinds;
}

std::vector<std::array<int, 3>>& exit_cell_probes() {
  static std::vector<std::array<int, 3>> cells;
  return cells;
}

bool& player_exit_report() {
  static bool on = false;
  return on;
}

void print_player_exit_line() {
  if (!player_exit_report() || !player_exit_position()) return;
  const PlayerExitPosition& p = *player_exit_position();
  std::printf("player %.3f %.3f %.3f\n", p.x, p.y, p.z);
  std::printf("hotbar %s\n", p.hotbar.c_str());
  for (const auto& c : p.cells) std::printf("cell %d %d %d %d\n", c[0], c[1], c[2], c[3]);
  std::printf("room starts %d\n", room_starts);
  for (const std::string& line : p.lines) std::printf("%s\n", line.c_str());
  // Output to a pipe or file is usually buffered; the flush hands the report over at once.
  std::fflush(stdout);
}

void run_report_room_start() {
  steps_since_start = 0;
  ++room_starts;
  // The exchange leaves the shared lists empty, so a second room start takes over nothing unless
  // they are filled again. The scripted save and opening are not moved out like this and run again
  // at their step after every room start.
  room_warps = std::exchange(scripted_warps(), {});
  room_faces = std::exchange(scripted_faces(), {});
}

void run_report_step(ObjPlayer& p) {
  ++steps_since_start;
  tally_played_sounds();
  if (const auto& save = scripted_slot_save(); save && save->step == steps_since_start)
    toast(p, save_slot_row(p, save->slot) ? "Game Saved" : "Save failed");
  if (const auto& open = scripted_open(); open && open->step == steps_since_start)
    open_screen_as_prompt(p, open->mode, open->page);
  // Each warp starts from where the one before left the player, so two in one step look for their
  // nearest instance from different places. A face of the same step then aims from the final
  // place.
  for (const ScriptedWarp& w : room_warps)
    if (w.step == steps_since_start) warp_player(p, w);
  for (const ScriptedFace& f : room_faces)
    if (f.step == steps_since_start) face_nearest(p, f.kind);
}

// Must run while the room's instances still live, since the open, creature and piece lines look
// them up; what is kept is text and numbers.
void run_report_game_end(const ObjPlayer& p) {
  PlayerExitPosition at{p.x, p.y, p.z, {}, {}, {}};
  for (int i = 0; i < kHotbarUsed; ++i) {
    const size_t c = static_cast<size_t>(i);
    if (i > 0) at.hotbar += ' ';
    at.hotbar += cell_text(p.uSpr[c], p.uImg[c], p.uCnt[c]);
  }
  for (const auto& cell : exit_cell_probes())
    at.cells.push_back({cell[0], cell[1], cell[2], cell_kind(cell[0], cell[1], cell[2])});
  // The report prints the lines in the order they are added from here on.
  at.lines = {bag_line(p), bagged_line(p), clock_line(), open_line(p), health_line()};
  trader_and_toast_lines(p, at.lines);
  dialog_lines(at.lines);
  creature_lines(at.lines);
  for (std::string& line : piece_lines()) at.lines.push_back(std::move(line));
  // Takes in the plays logged since the last step; after sound_lines they would be missing from
  // the report.
  tally_played_sounds();
  for (std::string& line : sound_lines()) at.lines.push_back(std::move(line));
  // A later game end replaces the whole snapshot, while the sound counts and room starts go on
  // adding up over the run.
  player_exit_position() = at;
}
