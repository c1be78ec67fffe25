#include "world/world_pass.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "global.h"
#include "kinds.h"
#include "world/world_textures.h"
#include "world/chunk_mesh.h"

namespace {

// ---- what each phase runs -----------------------------------------------------------------------

constexpr int kBurning[] = {o_fire_mob};
constexpr int kPeopleAndBeasts[] = {
    o_forester,      o_forester_boss,  o_yeti,          o_golem,          o_golem_boss,
    o_witch,         o_king,           o_princess,      o_jacky,          o_pirate_command_1,
    o_pirate_command_2, o_dragon_travel, o_dragon_froster, o_dragon_prison, o_dragon_hell,
    o_trex,          o_velociraptor,   o_triceratops,   o_stegosaurus,    o_pterodactyl,
    o_mob_bandit_winter, o_mob_enemy,  o_test_hell,     o_enemy_archer,   obj_phantom,
};
constexpr int kQuestPickups[] = {obj_amulet, obj_staff, obj_ring, obj_book, obj_dfire, obj_lboots, obj_cloth};
constexpr int kAnimals[] = {
    o_wolf,        o_fox,    o_tiger,       o_horse, o_elephant, o_penguin, o_deer, o_bear,
    o_phantombear, o_spider, o_spider_mine, o_pig,   o_chicken,  o_sheep,   o_cow,  o_her,
};
constexpr int kPlayer[] = {obj_player};
constexpr int kFurniture[] = {o_bed, o_bed_part, o_table, o_chair, o_fence, o_trap, o_door, o_cauldron};
constexpr int kChests[] = {o_chest_dragon, o_chest, o_chest_random, o_chest_high};
constexpr int kShield[] = {o_dragon_froster};
constexpr int kBanditBoss[] = {o_bandir_winter};

// The families whose members get the view flag.
constexpr int kViewFamilies[] = {o_dinosaur, o_animal, o_other};

enum class Action { Events, OpaqueChunks, Backdrop, SeeThroughChunks, Ground, None };

// A render-state change at the start of a phase: -1 leaves a setting as it is.
struct PhaseState {
  signed char white = -1;       // 1: draw colour white
  double alpha = -1;            // draw alpha
  signed char alpha_test = -1;  // 1: on with reference 210, 0: off
  signed char cull = -1;
  signed char additive = -1;    // 1: additive blending, 0: normal
  signed char fog = -1;         // 0: off
};

struct Phase {
  PhaseState state;
  Action action;
  std::span<const int> kinds;
  int event;
};

// The twelve phases, in order, after three steps of their own: the opaque chunk parts, nearest first so
// that whatever they cover fails the depth test early; the see-through parts (leaves, glass, cobweb,
// furniture blocks) with the alpha test, nearest first too, so that the sky is not shaded behind the
// trees' leaves; and the backdrop (the sky) into what is left. None of them moves a creature, and the
// sky's draws from the random generator still come before every event's, so the events keep their
// order and what they roll. The texels the alpha test keeps are opaque but for a few half-clear ones
// on glass and cobweb, which blend over the clear colour rather than the sky.
const Phase kPhases[] = {
    {{1, 1, 0, 1, -1, -1}, Action::OpaqueChunks, {}, 0},
    {{1, 1, 1, 1, -1, -1}, Action::SeeThroughChunks, {}, 0},
    {{}, Action::Backdrop, {}, 0},
    {{1, 1, 1, 0, -1, -1}, Action::Events, kBurning, 0},
    {{-1, -1, -1, 1, -1, -1}, Action::Events, kPeopleAndBeasts, 1},
    {{}, Action::Events, kQuestPickups, 0},
    {{}, Action::Events, kAnimals, 1},
    {{}, Action::Events, kPlayer, 11},
    {{-1, -1, 0, 0, -1, -1}, Action::Events, kFurniture, 1},
    {{-1, -1, -1, 1, -1, -1}, Action::Events, kChests, 1},
    {{-1, -1, -1, 1, -1, -1}, Action::Ground, {}, 0},
    {{1, 0.6, -1, -1, 1, -1}, Action::Events, kShield, 5},
    {{-1, 0.3, -1, -1, 0, -1}, Action::Events, kBanditBoss, 1},
    {{-1, 1, -1, 1, -1, 0}, Action::None, {}, 0},
};

void apply(const PhaseState& s) {
  eng::Gfx& g = eng::gfx();
  if (s.white == 1) g.set_colour(eng::kWhite);
  if (s.alpha >= 0) g.set_alpha(s.alpha);
  if (s.alpha_test >= 0) g.set_alpha_test(s.alpha_test == 1, kAlphaTestRef);
  if (s.cull >= 0) g.set_culling(s.cull == 1);
  if (s.additive >= 0) g.set_blend(s.additive == 1 ? eng::Blend::Additive : eng::Blend::Normal);
  if (s.fog == 0) g.set_fog_enabled(false);
}

// ---- chunks -------------------------------------------------------------------------------------

struct ChunkAt {
  double dist2;  // squared distance of the chunk's centre from the player
  int i, j, k;
  bool operator<(const ChunkAt& o) const {
    if (dist2 != o.dist2) return dist2 < o.dist2;
    if (i != o.i) return i < o.i;
    return j != o.j ? j < o.j : k < o.k;
  }
};

// Every chunk inside the circle, nearest to the player first. Found once a pass; the list keeps its
// room between frames.
const std::vector<ChunkAt>& find_chunks_in_view(const WorldPassFields& self, const WorldPassViewer& p) {
  static std::vector<ChunkAt> found;
  found.clear();
  const double span = static_cast<double>(global.size) * global.model_size;
  for (int i = 0; i < self.c1; ++i)
    for (int j = 0; j < self.c2; ++j) {
      if (!chunk_in_view(self, i, j)) continue;
      const double dx = span * i + span / 2 - p.x, dy = span * j + span / 2 - p.y;
      for (int k = 0; k < self.c3; ++k) {
        const double dz = span * k + span / 2 - p.z;
        found.push_back({dx * dx + dy * dy + dz * dz, i, j, k});
      }
    }
  std::sort(found.begin(), found.end());
  return found;
}

void draw_chunk_part(std::span<const ChunkAt> chunks, ChunkPart part) {
  eng::gfx().transform_identity();
  for (const ChunkAt& c : chunks) draw_chunk(c.i, c.j, c.k, part);
}

// The backdrop fills what the opaque chunks left, under its own state; the pass goes on with its own.
void draw_backdrop(const Backdrop& backdrop) {
  if (!backdrop) return;
  eng::Gfx& g = eng::gfx();
  const eng::RenderState kept = g.state();
  backdrop();
  g.set_state(kept);
  g.transform_identity();
}

// ---- ground, sea, sea-bed and glitter -----------------------------------------------------------

struct GlitterQuad {
  double x1, y1, x2, y2, z, divisor;
};
constexpr GlitterQuad kGlitter[] = {
    {600, -3000, -600, -1000, 0, 2.25},
    {-400, -1200, 400, -400, 0.4, 2},
    {200, -800, -200, -200, 0.7, 1.75},
    {-100, -400, 100, 0, 1, 1.5},
};

constexpr double kSeaLevel = 40;
constexpr double kSeaReach = 20000;
constexpr double kSeaBedReach = 1000;
constexpr double kGroundRepeat = 200;
constexpr double kCullAbove = 128;

eng::Colour light_colour(const WorldPassFields& self) {
  auto channel = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  return eng::rgb(channel(self.r), channel(self.g), channel(self.b));
}

int wrap_frame(long frame, int count) {
  if (count <= 0) return 0;
  const long m = frame % count;
  return static_cast<int>(m < 0 ? m + count : m);
}

void draw_glitter_set(const WorldPassFields& self, const WorldPassViewer& p, eng::Colour colour, double angle,
                      double alpha) {
  eng::Gfx& g = eng::gfx();
  const int frames = eng::sub_count(kSprGlitter);
  g.set_blend(eng::Blend::Additive);
  g.set_colour(colour);
  g.set_alpha(alpha);
  g.transform_identity();
  g.transform_add_rotation_z(angle);
  g.transform_add_translation(p.x, p.y, kSeaLevel + 1);
  for (const GlitterQuad& quad : kGlitter) {
    const int frame = wrap_frame(std::lround(self.refImg / quad.divisor), frames);
    g.draw_floor(quad.x1, quad.y1, quad.z, quad.x2, quad.y2, quad.z, eng::Tex::sprite(kSprGlitter, frame));
  }
  g.set_blend(eng::Blend::Normal);
  g.set_alpha(1);
  g.transform_identity();
}

void draw_ground(WorldPassFields& self, const WorldPassViewer& p) {
  const WorldLocation where = current_location();
  if (where == WorldLocation::Heaven) return;
  eng::Gfx& g = eng::gfx();
  const bool hell = where == WorldLocation::HellArena;
  const double wx = static_cast<double>(global.cx) * global.size;
  const double wy = static_cast<double>(global.cy) * global.size;

  // Ground floor.
  const eng::Colour colour = hell ? eng::kWhite : light_colour(self);
  g.set_colour(colour);
  g.draw_floor(wx, 0, 0, 0, wy, 0, eng::Tex::background(self.tex_w), kGroundRepeat, kGroundRepeat);

  // The sea (lava in the arena), seen from below too while the player is low.
  g.set_culling(p.z > kCullAbove);
  self.waterImg += 0.65;
  if (self.waterImg > (hell ? kLavaFrames - 1 : kSeaFrames - 1)) self.waterImg = 0;
  const int sea = hell ? kSprLava : kSprSea;
  const eng::Tex water = eng::Tex::sprite(sea, static_cast<double>(std::lround(self.waterImg)));
  g.draw_floor(wx + kSeaReach, -kSeaReach, kSeaLevel, -kSeaReach, wy + kSeaReach, kSeaLevel, water, self.wSZ,
               self.wSZ);

  // Sea-bed: a square under the player and four quads around it out past the world's edges.
  if (where == WorldLocation::Forest) {
    g.set_colour(colour);
    g.set_culling(false);
    const double z = 10 + p.z / 100, d = kSeaBedReach;
    const eng::Tex near_bed = eng::Tex::sprite(kSprSeaBed, 0), far_bed = eng::Tex::sprite(kSprSeaBedFar, 0);
    g.draw_floor(p.x - d, p.y - d, z, p.x + d, p.y + d, z, near_bed);
    g.draw_floor(-d, -d, z, p.x - d, wy + d, z, far_bed);
    g.draw_floor(p.x + d, -d, z, wx + d, wy + d, z, far_bed);
    g.draw_floor(p.x - d, -d, z, p.x + d, p.y - d, z, far_bed);
    g.draw_floor(p.x - d, wy + d, z, p.x + d, p.y + d, z, far_bed);
  }

  // Sun and moon glitter on the water.
  self.refImg += eng::random_range(0.5, 1.25);
  const double turn = global.Time / 320 * 30;
  draw_glitter_set(self, p, colour, turn - 90, 0.7 * self.r / 255);
  draw_glitter_set(self, p, colour, turn + 90, std::min(1.0, 0.5 * (255 - self.r) / 20));
}

}  // namespace

WorldLocation current_location() {
  if (global.bossLoc == 1) return WorldLocation::HellArena;
  constexpr WorldLocation kByNumber[] = {WorldLocation::Forest, WorldLocation::Frozenland, WorldLocation::Heaven};
  const int loc = global.winiLoc[global.slot()];
  return (loc >= 0 && loc < 3) ? kByNumber[loc] : WorldLocation::Forest;
}

void set_chunk_counts(WorldPassFields& self) {
  const int ms = std::max(global.model_size, 1);
  self.c1 = (global.cx + ms - 1) / ms;
  self.c2 = (global.cy + ms - 1) / ms;
  self.c3 = (global.cz + ms - 1) / ms;
}

void compute_view_circle(WorldPassFields& self, const WorldPassViewer& player) {
  constexpr double kDegToRad = 3.14159265358979323846 / 180;
  self.ld = global.ViewDistance;
  const double yaw = player.yawC * kDegToRad;
  self.lx = player.x + 0.75 * self.ld * std::cos(yaw);
  self.ly = player.y - 0.75 * self.ld * std::sin(yaw);
}

bool in_view_circle(const WorldPassFields& self, double x, double y) {
  const double dx = x - self.lx, dy = y - self.ly;
  return std::sqrt(dx * dx + dy * dy) < self.ld;
}

bool chunk_in_view(const WorldPassFields& self, int i, int j) {
  const double span = static_cast<double>(global.size) * global.model_size;
  return in_view_circle(self, span * i + span / 2, span * j + span / 2);
}

void draw_world(WorldPassFields& self, const WorldPassViewer& player, const Backdrop& backdrop) {
  compute_view_circle(self, player);
  for (int family : kViewFamilies)
    eng::for_each(family, [&](eng::Instance& in) {
      if (auto* obj = dynamic_cast<GameObject*>(&in)) obj->vis = in_view_circle(self, in.x, in.y) ? 1 : 0;
    });

  const std::vector<ChunkAt>& chunks = find_chunks_in_view(self, player);
  for (const Phase& phase : kPhases) {
    apply(phase.state);
    switch (phase.action) {
      case Action::Events:
        for (int kind : phase.kinds) eng::user_event_kind(kind, phase.event);
        break;
      case Action::OpaqueChunks: draw_chunk_part(chunks, ChunkPart::Opaque); break;
      case Action::Backdrop: draw_backdrop(backdrop); break;
      case Action::SeeThroughChunks: draw_chunk_part(chunks, ChunkPart::SeeThrough); break;
      case Action::Ground: draw_ground(self, player); break;
      case Action::None: break;
    }
  }
}
