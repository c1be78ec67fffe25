/*
 * Turns the command-line options of the game room into one LevelOptions record, then carries that
 * record into the globals, the world options file and the stores for scripted actions. The
 * handlers set up by register_level_options() only store what they parse, and
 * apply_level_options() does the writing later; the two probe lists go straight to their own
 * stores. Each accepted option also sets `given`, which enters_level_directly() and start_room()
 * read, so those two give a full answer only after parsing. register_level_room() adds the room
 * and drops the chests of an abandoned unsaved world on entry.
 */
#include "game_rooms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>

#include "engine/files.h"
#include "engine/ini.h"
#include "engine/runtime.h"
#include "global.h"
#include "kinds.h"
#include "player/obj_player.h"
#include "run_report.h"
#include "screens/work_modes.h"
#include "player/saves.h"
#include "world/day_clock.h"
#include "world/sky_art.h"
#include "world/world_object.h"

namespace {

// A whole number in [lo, hi].
bool parse_int_in(const std::string& a, int lo, int hi, std::optional<int>& out) {
  long v = 0;
  // The range is checked on the long, before the cast, so a large number is refused and not cut
  // down to an int. On failure `out` keeps its value.
  if (!eng::parse_long(a, v) || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

// A word of a list: its index.
template <size_t N>
bool parse_word(const std::string& a, const std::array<const char*, N>& words, std::optional<int>& out) {
  // The match is exact, capitals included, and an unknown word leaves `out` as it was.
  for (size_t i = 0; i < N; ++i)
    if (a == words[i]) {
      out = static_cast<int>(i);
      return true;
    }
  return false;
}

// In these lists a word's position is the value handed on: heaven stores 2 in winiLoc, pixel
// stores 1 in Clouds. Reordering a list changes what the options mean.
constexpr std::array<const char*, 4> kLocationWords = {"forest", "frozenland", "heaven", "hell"};
constexpr std::array<const char*, 2> kLightWords = {"day", "night"};
constexpr std::array<const char*, 3> kSkyWords = {"hd", "pixel", "off"};
constexpr std::array<const char*, 2> kModeWords = {"creative", "survival"};
constexpr int kHellLocation = 3;
constexpr int kLastSlot = FrontendGlobals::kSlots - 1;
constexpr int kMaxStep = 1000000000;
const std::string kStepRange = "step 1.." + std::to_string(kMaxStep);

// Finite numbers separated by commas, `count` of them.
bool parse_reals(const std::string& text, size_t count, std::vector<double>& out) {
  // On failure `out` may hold the numbers read so far, so callers use it only after true.
  out.clear();
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    const auto number = eng::parse_real(item);
    if (!number || !std::isfinite(*number)) return false;
    out.push_back(*number);
  }
  // std::getline yields no item after a closing comma, so "1,2,3," would pass as three numbers
  // without the second test.
  return out.size() == count && !text.ends_with(',');
}

// "STEP:REST": the step and what follows the colon.
bool parse_step_prefix(const std::string& a, long& step, std::string& rest) {
  const size_t colon = a.find(':');
  std::optional<int> s;
  // "120:4,5,6" gives step 120 and the rest "4,5,6". Steps start at 1, and the rest may be empty,
  // which is left to the caller to refuse.
  if (colon == std::string::npos || !parse_int_in(a.substr(0, colon), 1, kMaxStep, s)) return false;
  step = *s;
  rest = a.substr(colon + 1);
  return true;
}

// The number of a creatable kind named as the kinds table names it (o_bear); families are refused.
std::optional<int> creatable_kind(const std::string& name) {
  const auto table = kind_table();
  const auto e = std::ranges::find_if(table, [&](const KindEntry& k) { return name == k.name; });
  // An unknown name and a family get the same answer, so the options refuse both alike.
  if (e == table.end() || e->family) return std::nullopt;
  return e->number;
}

// The parser as the game room's options see it: a value it takes sets level_options().given.
struct GameRoomOptions {
  // A short-lived wrapper around the real parser. The lambda it registers owns the moved handler
  // and does not refer to the wrapper, so the wrapper may go when registration ends.
  eng::OptionParser& parser;
  void add_option(const std::string& name, const std::string& arg_form, const std::string& help,
                  eng::OptionParser::Handler handler, const std::string& expected = "") {
    parser.add_option(
        name, arg_form, help,
        [h = std::move(handler)](const std::string& a) {
          // A refused value returns before `given` is set, so it does not mark the run as one for
          // the game room.
          if (!h(a)) return false;
          level_options().given = true;
          return true;
        },
        expected);
  }
};

}  // namespace

LevelOptions& level_options() {
  // One record for the whole program, made at the first call. The handlers keep references to it,
  // which stay valid because a function's static object is not destroyed before the program ends.
  static LevelOptions options;
  return options;
}

bool parse_camera(const std::string& text, CameraPose& out) {
  std::vector<double> v;
  // `out` is written only once all five numbers have parsed.
  if (!parse_reals(text, 5, v)) return false;
  out = {v[0], v[1], v[2], v[3], v[4]};
  return true;
}

namespace {

// "STEP:X,Y,Z[,YAW,PITCH]": three numbers, or five to turn the view too.
// STEP:[KIND,]X,Y,Z[,YAW,PITCH]
bool parse_warp(const std::string& text, ScriptedWarp& out) {
  std::string rest;
  std::vector<double> v;
  if (!parse_step_prefix(text, out.step, rest)) return false;
  // A first field that is not a number must be a kind name: "30:o_bear,5,0,0" has kind o_bear and
  // the numbers 5,0,0, while "30:5,0,0" names no kind. The name and its comma are cut off so that
  // both forms go on as plain numbers.
  if (const size_t comma = rest.find(','); comma != std::string::npos && !eng::parse_real(rest.substr(0, comma))) {
    const auto kind = creatable_kind(rest.substr(0, comma));
    if (!kind) return false;
    out.kind = *kind;
    rest.erase(0, comma + 1);
  }
  // Five numbers are tried first, then three; parse_reals() clears `v` at each attempt. `turn`
  // records which form matched and guards v[3] and v[4], which do not exist in the short form.
  out.turn = parse_reals(rest, 5, v);
  if (!out.turn && !parse_reals(rest, 3, v)) return false;
  out.pose = {v[0], v[1], v[2], out.turn ? v[3] : 0, out.turn ? v[4] : 0};
  return true;
}

}  // namespace

void register_level_options(eng::OptionParser& options) {
  // The lambdas capture `o` by reference; it names the static record, so they can run after this
  // function has returned.
  LevelOptions& o = level_options();
  // Every option of the game room marks the run as one that enters it directly.
  GameRoomOptions parser{options};
  parser.add_option("--slot", "0..4", "save slot of the game room (0: a new world)",
                    [&o](const std::string& a) { return parse_int_in(a, 0, kLastSlot, o.slot); });
  parser.add_option("--location", "forest|frozenland|heaven|hell", "location of the game room",
                    [&o](const std::string& a) { return parse_word(a, kLocationWords, o.location); });
  parser.add_option("--world-type", "0..3", "Forest ground: Original, Terrain, Flat, Islands",
                    [&o](const std::string& a) { return parse_int_in(a, 0, 3, o.world_type); });
  parser.add_option("--size", "0..2", "Forest height: 16, 24 or 32 levels",
                    [&o](const std::string& a) { return parse_int_in(a, 0, 2, o.size); });
  parser.add_option("--trees", "0|1", "trees off or on",
                    [&o](const std::string& a) { return parse_int_in(a, 0, 1, o.trees); });
  const std::string day = "0.." + eng::format_real(kDayLength);
  parser.add_option(
      "--time", "T", "time of day, " + day,
      [&o](const std::string& a) {
        const auto t = eng::parse_real(a);
        // Written as a negated range so that NaN, which fails every ordered comparison, is refused
        // as well. Both ends are allowed.
        if (!t || !(*t >= 0 && *t <= kDayLength)) return false;
        o.time = *t;
        return true;
      },
      "a time of day " + day);
  parser.add_option("--light", "day|night", "full day or the darkest light", [&o](const std::string& a) {
    std::optional<int> w;
    if (!parse_word(a, kLightWords, w)) return false;
    o.night = *w == 1;
    return true;
  });
  const std::string save_slots = "1.." + std::to_string(kLastSlot);
  parser.add_option(
      "--save-to-slot", "N@STEP", "save to slot N (" + save_slots + ") at that step of the player",
      [&o](const std::string& a) {
        const size_t at = a.find('@');
        if (at == std::string::npos) return false;
        std::optional<int> slot, step;
        // The slot starts at 1 here, unlike --slot, because 0 stands for a new world and not for a
        // saved one.
        if (!parse_int_in(a.substr(0, at), 1, kLastSlot, slot) || !parse_int_in(a.substr(at + 1), 1, kMaxStep, step))
          return false;
        o.save_to_slot = std::pair<int, long>{*slot, *step};
        return true;
      },
      "N@STEP, slot N " + save_slots + " and " + kStepRange);
  parser.add_option(
      "--open-screen", "FRAME:MODE[:PAGE]",
      "open screen MODE (or the portal map: portal) on page PAGE at that step of the player, as its prompt would",
      [&o](const std::string& a) {
        const size_t c1 = a.find(':');
        if (c1 == std::string::npos) return false;
        // The search starts after the first colon; without a second one the page stays 0.
        const size_t c2 = a.find(':', c1 + 1);
        std::optional<int> step, mode, page = 0;
        if (!parse_int_in(a.substr(0, c1), 1, kMaxStep, step)) return false;
        // For "120:portal:1" the colons are at 3 and 10, so 10 - 3 - 1 = 6 characters are taken:
        // "portal".
        const std::string what = a.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
        // The portal map goes by name and skips the is_screen() test, which numbers have to pass.
        if (what == kOpenPortalName)
          mode = kOpenPortalMap;
        else if (!parse_int_in(what, 0, 99, mode) || !is_screen(*mode))
          return false;
        if (c2 != std::string::npos && !parse_int_in(a.substr(c2 + 1), 0, 2, page)) return false;
        o.open_screen = ScriptedOpen{*step, *mode, *page};
        return true;
      },
      "FRAME:MODE[:PAGE], " + kStepRange + ", a screen number or portal and page 0..2");
  parser.add_option(
      "--warp", "STEP:[KIND,]X,Y,Z[,YAW,PITCH]",
      "put the player there, or that far from the nearest KIND, (and turn its view) at that step; repeatable",
      [&o](const std::string& a) {
        // Filled as a local and added only when the whole text parses, so a refused value leaves
        // the list alone. Repeated options add up in command-line order.
        ScriptedWarp w;
        if (!parse_warp(a, w)) return false;
        o.warps.push_back(w);
        return true;
      },
      "STEP:[KIND,]X,Y,Z[,YAW,PITCH], " + kStepRange + ", a kind name such as o_jacky or none, and three or five numbers");
  parser.add_option(
      "--face", "STEP:KIND", "turn the view to the nearest instance of KIND (such as o_mob_enemy) at that step; repeatable",
      [&o](const std::string& a) {
        ScriptedFace f;
        std::string name;
        if (!parse_step_prefix(a, f.step, name)) return false;
        const auto kind = creatable_kind(name);
        if (!kind) return false;
        f.kind = *kind;
        o.faces.push_back(f);
        return true;
      },
      "STEP:KIND, " + kStepRange + " and a kind name such as o_mob_enemy");
  parser.add_option("--camera", "X,Y,Z,YAW,PITCH", "where the player stands and looks", [&o](const std::string& a) {
    CameraPose pose;
    if (!parse_camera(a, pose)) return false;
    o.camera = pose;
    return true;
  });
  parser.add_option("--view-distance", "N", "view distance, 100 to 20000, in place of the profile's",
                    [&o](const std::string& a) {
                      const auto d = eng::parse_real(a);
                      // Refuses NaN too, in the same way as --time.
                      if (!d || !(*d >= 100 && *d <= 20000)) return false;
                      o.view_distance = *d;
                      return true;
                    });
  parser.add_option("--probe-cells", "X,Y,Z[;X,Y,Z...]", "cells whose kinds --stats prints at the end",
                    [](const std::string& a) {
                      // Collected locally and stored only when every cell is valid. The assignment
                      // replaces the earlier list, so a second --probe-cells does not add to the
                      // first, unlike --warp.
                      std::vector<std::array<int, 3>> cells;
                      std::stringstream list(a);
                      std::string item;
                      while (std::getline(list, item, ';')) {
                        std::array<int, 3> c{};
                        std::stringstream parts(item);
                        std::string part;
                        int n = 0;
                        while (std::getline(parts, part, ',')) {
                          long v = 0;
                          // The count is tested first, which stops a fourth number from being
                          // written past the end of `c`. The limit of a million keeps the cast to
                          // int exact.
                          if (n >= 3 || !eng::parse_long(part, v) || v < -1000000 || v > 1000000) return false;
                          c[size_t(n++)] = int(v);
                        }
                        // Catches a cell with fewer than three numbers, such as "1,2".
                        if (n != 3) return false;
                        cells.push_back(c);
                      }
                      if (cells.empty()) return false;
                      exit_cell_probes() = cells;
                      return true;
                    });
  parser.add_option("--probe-kinds", "K[,K...]", "kinds (names such as o_bear) whose instances --stats prints",
                    [](const std::string& a) {
                      std::vector<int> kinds;
                      std::stringstream list(a);
                      std::string name;
                      while (std::getline(list, name, ',')) {
                        const auto kind = creatable_kind(name);
                        if (!kind) return false;
                        kinds.push_back(*kind);
                      }
                      // An empty argument gives no names and is refused; as with the cells, a
                      // later option replaces the list.
                      if (kinds.empty()) return false;
                      exit_kind_probes() = kinds;
                      return true;
                    });
  parser.add_option("--sky", "hd|pixel|off", "sky setting",
                    [&o](const std::string& a) { return parse_word(a, kSkyWords, o.sky); });
  parser.add_option("--mode", "creative|survival", "play mode of the slot",
                    [&o](const std::string& a) { return parse_word(a, kModeWords, o.mode); });
}

void apply_level_options(const LevelOptions& options) {
  // Without --slot the run starts a new world in slot 0.
  global.SaveSlot = options.slot.value_or(0);
  // As the menu hands over: every slot's options from WorldIni.ini, the chosen slot's changed, and
  // the file written back, so the game room reads what it was given.
  read_world_options();
  // Has to follow the read, which would otherwise overwrite these defaults; this way options left
  // in slot 0 by an earlier world do not carry over. A numbered slot keeps what was read and gets
  // its settings file named.
  if (global.SaveSlot == 0) {
    default_world_options(0);
  } else {
    global.settFile = slot_file_name(global.SaveSlot);
  }
  const size_t i = static_cast<size_t>(global.SaveSlot);
  if (options.location) {
    // Hell is expressed through bossLoc alone and leaves the slot's winiLoc as it was. The other
    // three clear bossLoc and store their index. Without --location neither is touched.
    global.bossLoc = *options.location == kHellLocation ? 1 : 0;
    if (*options.location != kHellLocation) global.winiLoc[i] = *options.location;
  }
  if (options.world_type) global.winiWorld[i] = *options.world_type;
  if (options.size) global.winiSize[i] = *options.size;
  if (options.trees) global.winiTrees[i] = *options.trees;
  if (options.mode) global.winiMode[i] = *options.mode;
  // World types 0 and 3 always get size 2, whatever --size or the file says: --world-type 0 --size
  // 0 ends as 2. The line must come after the assignments above and before the write below.
  if (global.winiWorld[i] == 0 || global.winiWorld[i] == 3) global.winiSize[i] = 2;
  if (options.sky) global.Clouds = *options.sky;
  write_world_options();
  // These two stores change only when their option was given, while the warps and faces below are
  // replaced each time, with an empty list if there were none.
  if (options.open_screen) scripted_open() = options.open_screen;
  if (options.save_to_slot) scripted_slot_save() = ScriptedSlotSave{options.save_to_slot->first, options.save_to_slot->second};
  scripted_warps() = options.warps;
  scripted_faces() = options.faces;

  WorldStartOverrides& forced = world_start_overrides();
  // Copied without a test, so these four replace whatever an earlier call had set, even when the
  // options were not used.
  forced.time = options.time;
  forced.night = options.night;
  camera_override() = options.camera;
  view_distance_override() = options.view_distance;
}

void register_level_kinds() {
  register_sky_art();
  register_world_object();
  register_player();
}

// True for any accepted game room option, and also when the room is named outright.
bool enters_level_directly(const eng::RunOptions& run) { return level_options().given || run.room == "level"; }

std::string start_room(const eng::RunOptions& run) {
  // A room named in the run wins over the one implied by options: with --slot 2 and another room
  // named, that other room is returned. If neither applies, run.room is passed on unchanged.
  return run.room.empty() && level_options().given ? std::string("level") : run.room;
}

void register_level_room() {
  eng::register_room("level", {{obj_world, 0, 0}, {obj_player, 0, 0}, {o_Analog_2, 0, 0}});
  // A game entered from outside the game room (the cut scene, or the start of the run) with a new,
  // unsaved world: the chests of an abandoned one go. A trip or travel within the game keeps them.
  auto previous = std::make_shared<std::string>(eng::current_room());
  // The callback owns a shared string with the name of the last room, which starts as the room
  // current at registration and lives on between calls.
  eng::on_room_change([previous] {
    const std::string& now = eng::current_room();
    // All three conditions count: moving from "level" to "level" keeps the chests, and so does
    // entering with a saved slot. The test must run before `previous` is overwritten, or it would
    // compare the room with itself.
    if (now == "level" && *previous != "level" && global.SaveSlot == 0) clear_unsaved_chests();
    *previous = now;
  });
}
