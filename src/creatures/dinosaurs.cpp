/*
 * Supplies the dinosaur rows that creature_kinds.cpp copies into its joined table. The walkers
 * share one set of constants and the biters' behaviour; the pterodactyl starts from the same row
 * but has no behaviour function and is carried round a closed path instead. That path is stored by
 * register_dinosaur_path, which has to run before a pterodactyl's setup starts it.
 */
#include "creatures/dinosaurs.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "creatures/biters.h"
#include "engine/motion.h"
#include "engine/random.h"
#include "items/item_ref.h"
#include "models/creature_skins.h"
#include "world/edit_journal.h"
#include "world/block_store.h"
#include "world/world_queries.h"

namespace {

constexpr Gait kDinoGait{.phase = 7, .swing = 15, .leg = 200, .pause_lo = 150, .pause_hi = 180};
constexpr double kDinoCallAfter = 30;
constexpr double kDinoOutline = 2;
constexpr double kAboveColumn = 30;
constexpr double kFlightLo = 500, kFlightHi = 600;
constexpr double kFlightSpeed = 5;
constexpr double kLoopLength = 2200;
constexpr int kLoopPoints = 72;
constexpr double kLoopWobble = 0.12;  // the loop's radius swells and narrows by this share, twice round

constexpr CreatureKind walker(int kind, std::array<int, 3> skins, double scale, int hp_lo, int hp_hi, int drop) {
  return {.kind = kind, .skins = skins, .scale = scale, .hp_lo = hp_lo, .hp_hi = hp_hi, .pow = 6,
          .step_per_scale = kBearStep, .call_after = kDinoCallAfter, .calls = kBearCalls, .hurt = kBearHurt,
          .bite_sound = "sfxBearKick1", .drop = {.images = {drop, drop}, .when_burnt = true},
          .behave = biter_behaviour, .gait = kDinoGait, .flashes = false, .outline = kDinoOutline,
          .calm_in_creative = false};
}

void pterodactyl_setup(Creature& c) {
  // Reads the column under the spawn point, so x and y must already be set. The height is taken
  // once here and does not follow the terrain along the loop.
  c.z = kCellSize * get_max_z(cell_of(c.x), cell_of(c.y)) + kAboveColumn;
  c.rig.zzz = eng::random_range(kFlightLo, kFlightHi);
  eng::path_start(c, kPathPterodactyl, kFlightSpeed, eng::PathMode::Relative, eng::PathEnd::Restart);
}

// Whatever is not overridden here follows walker, including the calls, the bite sound and the drop
// when burnt.
constexpr CreatureKind pterodactyl_row() {
  CreatureKind r = walker(o_pterodactyl, {kSkinPterodactyl, kSkinPterodactyl}, 2, 10, 20, kImgForesterSoul);
  r.behave = nullptr;
  r.setup = pterodactyl_setup;
  r.walks = false;
  r.outline = 0.1;
  r.remove_beyond = 2000;
  return r;
}

const CreatureKind kDinosaurs[] = {
    walker(o_trex, {kSkinBiped, kSkinBipedDark}, 2.8, 500, 1000, 53),
    walker(o_triceratops, {kSkinTriceratopsFirst, kSkinTriceratopsFirst + 1, kSkinTriceratopsFirst + 2}, 2, 100,
           300, 55),
    walker(o_stegosaurus, {kSkinStegosaurusFirst, kSkinStegosaurusFirst + 1}, 2, 200, 650, 56),
    walker(o_velociraptor, {kSkinBiped, kSkinBiped}, 3, 30, 150, 54),
    pterodactyl_row(),
};

}  // namespace

std::span<const CreatureKind> dinosaur_kinds() { return kDinosaurs; }

// Lets other tables reuse the walker constants. The row is only returned, not added to kDinosaurs,
// so the caller must list it.
CreatureKind dinosaur_walker(int kind, std::array<int, 3> skins, double scale, int hp_lo, int hp_hi, int drop) {
  return walker(kind, skins, scale, hp_lo, hp_hi, drop);
}

void register_dinosaur_path() {
  // A loop round a centre on the +x axis, its radius swelling twice a turn, scaled to the length.
  std::vector<eng::PathPoint> pts;
  auto radius = [](double a) { return 1 + kLoopWobble * std::sin(2 * a); };
  for (int i = 0; i < kLoopPoints; ++i) {
    const double a = 2 * std::numbers::pi * i / kLoopPoints;
    // The centre is (1, 0) and point 0 falls on (0, 0), so the relative path begins where the
    // creature stands. At i = 9 the angle is 45 degrees and the radius 1.12, giving about (0.21,
    // 0.79).
    pts.push_back({radius(0) - radius(a) * std::cos(a), radius(a) * std::sin(a)});
  }
  double len = 0;
  for (int i = 0; i < kLoopPoints; ++i) {
    const eng::PathPoint& p = pts[size_t(i)];
    // The modulo pairs point 71 with point 0, so the closing stretch counts towards the length.
    const eng::PathPoint& q = pts[size_t((i + 1) % kLoopPoints)];
    len += std::hypot(q.x - p.x, q.y - p.y);
  }
  // Scaling about the origin keeps point 0 in place.
  for (eng::PathPoint& p : pts) p.x *= kLoopLength / len, p.y *= kLoopLength / len;
  eng::path_set(kPathPterodactyl, std::move(pts), true);
}
