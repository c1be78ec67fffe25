#include "world/world_load.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "global.h"
#include "kinds.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/trees.h"
#include "world/world_log.h"

namespace {

// Calls fn(line) for every line of the text ("\n" or "\r\n" ends a line).
template <class F>
void for_each_line(std::string_view text, F&& fn) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    fn(text.substr(start, end - start));
    start = end + 1;
  }
}

void log_skipped(std::string_view name, const ReplayStats& st) {
  if (st.skipped > 0)
    world_log(std::string(name) + ": skipped " + std::to_string(st.skipped) + " damaged line" +
              (st.skipped == 1 ? "" : "s"));
}

// Runs `apply(record)` for every well-formed log record of the text; counts the rest.
template <class F>
ReplayStats replay_log_text(std::string_view text, std::string_view name, F&& apply) {
  ReplayStats st;
  for_each_line(text, [&](std::string_view line) {
    if (is_blank_line(line)) return;
    const auto rec = parse_log_record(line);
    if (rec && apply(*rec))
      ++st.applied;
    else
      ++st.skipped;
  });
  log_skipped(name, st);
  return st;
}

template <class F>
ReplayStats replay_log(std::string_view name, eng::Root root, F&& apply) {
  const auto text = eng::read_file(root, name);
  if (!text) return {};
  return replay_log_text(*text, name, apply);
}

int rot_key(int x, int y, int z) { return x * 4096 + (y + z); }

// Tree stampers by logged type.
using Stamper = void (*)(int, int);
constexpr std::array<Stamper, 3> kForestTrees = {treeFir, treeBirch, treeFirLong};
constexpr std::array<Stamper, 2> kFrozenTrees = {treeFirLong, treeFirLong};

template <std::size_t N>
ReplayStats replay_trees(std::string_view name, eng::Root root, const std::array<Stamper, N>& table) {
  return replay_log(name, root, [&](const LogRecord& r) {
    if (r.value >= 0 && static_cast<std::size_t>(r.value) < N) table[static_cast<std::size_t>(r.value)](r.x, r.y);
    return true;  // an unknown type is a valid record that grows nothing
  });
}

constexpr int kMaxCaveRadiusTimesTen = 145;

// One rule per marker kind; the object's height is 16 * z + height_add.
constexpr std::array<MarkerRule, 13> kMarkerRules = {{
    {kMarkerChest, o_chest, 0, false, -1},
    {kMarkerFence, o_fence, 0, false, -1},
    {kMarkerTrap, o_trap, 0, false, -1},
    {kMarkerTable, o_table, 0, false, -1},
    {kMarkerChair, o_chair, 0, false, -1},
    {kMarkerBed, o_bed, 0, false, -1},
    {kMarkerDoor, o_door, 0, false, -1},
    {kMarkerWorkbench, o_workbench, 8, true, -1},
    {kMarkerOven, o_oven, 8, true, -1},
    {kMarkerPortal0, o_portal, 8, true, 0},
    {kMarkerPortal1, o_portal, 8, true, 1},
    {kMarkerPortal2, o_portal, 8, true, 2},
    {kMarkerMagicBench, o_magicbench, 8, true, -1},
}};

// Rule index by block kind, -1 for kinds that are not markers.
constexpr std::array<int, 256> kRuleByKind = [] {
  std::array<int, 256> t{};
  for (int& v : t) v = -1;
  for (std::size_t i = 0; i < kMarkerRules.size(); ++i) t[static_cast<std::size_t>(kMarkerRules[i].kind)] = int(i);
  return t;
}();

}  // namespace

ReplayStats replay_journal_text(std::string_view text, int ox, int oy, int oz, std::string_view name) {
  ReplayStats st;
  for_each_line(text, [&](std::string_view line) {
    if (is_blank_line(line)) return;
    const auto rec = parse_edit_record(line);
    if (!rec) {
      ++st.skipped;
      return;
    }
    const int x = rec->x + ox, y = rec->y + oy, z = rec->z + oz;
    if (rec->type == EditRecord::Type::Add) {
      if (rec->rot >= 0) bed_rotation_set(x, y, z, rec->rot);
      add_block(x, y, z, rec->kind);
    } else {
      remove_block(x, y, z);
    }
    ++st.applied;
  });
  log_skipped(name, st);
  return st;
}

ReplayStats LoadWorld(std::string_view name, int ox, int oy, int oz, eng::Root root) {
  const auto text = eng::read_file(root, name);
  // A shipped template (a location's map, a house part, a tree) always holds records; a saved
  // journal may be missing or empty. A tree is stamped thousands of times: each name is said once.
  if (root == eng::Root::Data && (!text || is_blank_line(*text))) {
    static std::set<std::string, std::less<>> said;
    if (said.insert(std::string(name)).second)
      world_log("template " + std::string(name) + ": " + (text ? "empty" : "missing") + ", nothing placed");
  }
  if (!text) return {};
  return replay_journal_text(*text, ox, oy, oz, name);
}

ReplayStats replay_cave_text(std::string_view text, int ox, int oy, int oz, std::string_view name) {
  BulkRemoval caves(global.blocks);  // a cave log only removes
  return replay_log_text(text, name, [&](const LogRecord& r) {
    if (r.value > kMaxCaveRadiusTimesTen) return false;
    caves.remove_ball(r.x + ox, r.y + oy, r.z + oz, r.value / 10.0);
    return true;
  });
}

ReplayStats LoadCaveMap(std::string_view name, int ox, int oy, int oz, eng::Root root) {
  const auto text = eng::read_file(root, name);
  if (!text) return {};
  return replay_cave_text(*text, ox, oy, oz, name);
}

ReplayStats LoadTreeMap(std::string_view name, int, int, int, eng::Root root) {
  return replay_trees(name, root, kForestTrees);
}

ReplayStats LoadTreeMapSavanna(std::string_view name, int, int, int, eng::Root root) {
  return replay_trees(name, root, kFrozenTrees);
}

// Heaven's log is written with the Forest's types.
ReplayStats LoadTreeMapSnow(std::string_view name, int, int, int, eng::Root root) {
  return replay_trees(name, root, kForestTrees);
}

void bed_rotation_set(int x, int y, int z, int rot) { global._rot[rot_key(x, y, z)] = rot; }

int bed_rotation(int x, int y, int z, int fallback) {
  const auto it = global._rot.find(rot_key(x, y, z));
  return it == global._rot.end() ? fallback : it->second;
}

void bed_rotations_clear() { global._rot.clear(); }

const MarkerRule* marker_rule(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kRuleByKind.size())) return nullptr;
  const int i = kRuleByKind[static_cast<std::size_t>(kind)];
  return i < 0 ? nullptr : &kMarkerRules[static_cast<std::size_t>(i)];
}

int LoadObjects() {
  struct Cell {
    int x, y, z, kind;
  };
  // Gather the markers level by level (fast over the row-major grids), then visit them in the
  // order x, y, level. Removing one marker never changes another cell's kind, so the result is the
  // same as a scan that removes as it goes.
  std::vector<Cell> found;
  for (int z = 0; z < global.cz; ++z) {
    const CellGrid& g = global.layer[z];
    const std::uint8_t* d = g.data();
    const int w = g.width(), h = g.height();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int k = d[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
        if (k && kRuleByKind[static_cast<std::size_t>(k)] >= 0) found.push_back({x, y, z, k});
      }
  }
  std::sort(found.begin(), found.end(), [](const Cell& a, const Cell& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
  });

  int made = 0;
  for (const Cell& c : found) {
    const MarkerRule& rule = kMarkerRules[static_cast<std::size_t>(kRuleByKind[static_cast<std::size_t>(c.kind)])];
    if (eng::kind_exists(rule.object)) {
      const double size = global.size;
      eng::Instance* in = eng::create_as<eng::Instance>(rule.object, size * c.x + size / 2, size * c.y + size / 2);
      if (in) {
        ++made;
        if (auto* g = dynamic_cast<GameObject*>(in)) g->z = size * c.z + rule.height_add;
        if (auto* m = dynamic_cast<MarkerObject*>(in)) {
          if (rule.kind == kMarkerBed) m->set_marker_turn(bed_rotation(c.x, c.y, c.z, 0));
          if (rule.number >= 0) m->set_marker_number(rule.number);
        }
      }
    }
    if (!rule.keeps_block) remove_block(c.x, c.y, c.z);
  }
  return made;
}
