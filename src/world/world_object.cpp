#include "world/world_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "global.h"
#include "world/block_atlas.h"
#include "world/world_textures.h"
#include "world/block_store.h"
#include "world/character_places.h"
#include "world/chest_places.h"
#include "world/edit_journal.h"
#include "world/houses.h"
#include "world/sculpt.h"
#include "world/sky.h"
#include "world/sky_art.h"
#include "world/terrain.h"
#include "world/trees.h"
#include "world/world_load.h"
#include "world/world_queries.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180;
constexpr int kWorldSide = 256;
constexpr int kAtlasTileEdge = 32;
constexpr int kLevelUpPriority = 5;
constexpr double kPlayerEyeOffset = 12;  // the look target and the pick ray start this far above the feet
constexpr double kNightSkyShade = 0.5;    // the sky behind the faded dome, as a share of the fog colour

bool in_hell() { return global.bossLoc == 1; }

// ---- the load order's pieces ----------------------------------------------------------------

using Stamper = void (*)(int x, int y);
using TreeReplay = ReplayStats (*)(std::string_view name, int ox, int oy, int oz, eng::Root root);

// One outcome of a tree attempt: the stamper and the type its log record carries.
struct TreeChoice {
  Stamper stamp;
  int log_type;
};
// Forest and Heaven draw a choice 0..3 per attempt; Frozenland has one.
constexpr TreeChoice kMixedTrees[] = {{treeFirLong, 2}, {treeBirch, 1}, {treeFir, 0}, {treeFir, 0}};
constexpr TreeChoice kFrozenTrees[] = {{treeFirLong, 0}};

struct TreePlan {
  WorldLocation where;
  TreeReplay replay;
  int attempts;
  int lo, hi;  // column range of the attempts, both ends included
  std::span<const TreeChoice> choices;
};
const TreePlan kTreePlans[] = {
    {WorldLocation::Forest, LoadTreeMap, 300, 0, 254, kMixedTrees},
    {WorldLocation::Frozenland, LoadTreeMapSavanna, 200, 30, 254, kFrozenTrees},
    {WorldLocation::Heaven, LoadTreeMapSnow, 1000, 0, 254, kMixedTrees},
};

constexpr const char* kTreeLogPrefix[] = {"TreeMap", "TreeMapHell", "TreeMapHeaven"};

// Trees of a location with trees on: the slot's log when there is one, else fresh attempts, each
// logged whether a tree grew or not.
void plant_trees(WorldLocation where) {
  const int slot = static_cast<int>(global.slot());
  if (global.winiTrees[static_cast<size_t>(slot)] != 1) return;
  const TreePlan* plan = nullptr;
  for (const TreePlan& p : kTreePlans)
    if (p.where == where) plan = &p;
  if (!plan) return;
  const std::string name = tree_log_name(where, slot);
  if (eng::file_exists(eng::Root::Save, name)) {
    plan->replay(name, 0, 0, 0, eng::Root::Save);
    return;
  }
  eng::TextWriter log;
  log.open_write(eng::Root::Save, name);
  for (int i = 0; i < plan->attempts; ++i) {
    const int x = static_cast<int>(eng::irandom_range(plan->lo, plan->hi));
    const int y = static_cast<int>(eng::irandom_range(plan->lo, plan->hi));
    const size_t n = plan->choices.size();
    const TreeChoice& c = n > 1 ? plan->choices[static_cast<size_t>(eng::irandom(static_cast<long long>(n) - 1))]
                                : plan->choices[0];
    c.stamp(x, y);
    log.write_string(tree_record(x, y, c.log_type));
    log.writeln();
  }
  log.close();
}

// The slot's journal of the location (saved slots only; a new world replays nothing). On a trip back
// from the Hell arena the working journal was kept and holds every edit, saved or not: it is replayed.
void replay_slot_journal(int location) {
  if (global.arenaTrip == 1) {
    LoadWorld(journal_name(location, 0), 0, 0, 0, eng::Root::Save);
    return;
  }
  const int slot = static_cast<int>(global.slot());
  if (slot < 1) return;
  LoadWorld(journal_name(location, slot), 0, 0, 0, eng::Root::Save);
}

void templates(std::span<const char* const> names) {
  for (const char* name : names) LoadWorld(name, 0, 0, 0);
}

// Placed characters: made at their spot, each setting its own height unless a height is given.
struct Character {
  int kind;
  double x, y;
  bool (*wanted)();   // null: always
  bool at_player;     // made at the player's current x, y instead
  double height;      // >= 0: set after the creation step
};

// A row that stands in cell (X, Y, Z): at the centre of the cell's floor.
constexpr Character in_cell(int kind, int X, int Y, int Z) {
  return {kind, X * 16.0 + 8, Y * 16.0 + 8, nullptr, false, Z * 16.0};
}

bool mine_spider_alive() { return global.levCont6 == 0; }
bool hell_dragon_alive() { return global.levCont9 == 0; }
bool princess_missing() { return global.Princess == 0; }

void place(std::span<const Character> list) {
  const eng::Instance* player = eng::first(obj_player);
  for (const Character& c : list) {
    if (c.wanted && !c.wanted()) continue;
    double x = c.x, y = c.y;
    if (c.at_player && player) {
      x = player->x;
      y = player->y;
    }
    const eng::Handle h = eng::create(c.kind, x, y);
    if (c.height >= 0)
      if (auto* obj = eng::get<GameObject>(h)) obj->z = c.height;
  }
}

// The chests and characters no game flow creates (the rows of world/chest_places.h and
// world/character_places.h), after LoadObjects.
void place_rows(WorldLocation where) {
  const int type = global.winiWorld[global.slot()];
  for (const ChestPlace& row : chest_places()) {
    if (!chest_place_holds(row, where, type)) continue;
    const Character c = in_cell(row.kind, row.X, row.Y, row.Z);
    place({&c, 1});
  }
  for (const CharacterPlace& row : character_places()) {
    if (!character_place_holds(row, where, type)) continue;
    const CharacterSpot at = character_spot(row, type, {0, 0});
    Character c{row.kind, at.x, at.y, nullptr, row.anchor == PlaceAnchor::Player, -1};
    if (row.height == PlaceHeight::Fixed) c.height = row.z;
    if (row.height == PlaceHeight::OnTop)
      c.height = kCellSize * get_max_z(cell_of(at.x), cell_of(at.y)) + kStandAbove;
    place({&c, 1});
  }
}

// ---- the four locations --------------------------------------------------------------------

constexpr const char* kForestTemplates[] = {"forestDragonPlace.txt", "world1.txt", "world2.txt", "world3.txt",
                                            "ForestPortals.txt",     "ForestChests.txt"};

void load_forest() {
  const int type = global.winiWorld[global.slot()];
  if (type == 0) templates(kForestTemplates);
  if (type == 0 || type == 3) Caves();
  plant_trees(WorldLocation::Forest);
  replay_slot_journal(0);
  LoadObjects();
  place_rows(WorldLocation::Forest);
}

constexpr const char* kWinterDragon[] = {"winterDragonPlace.txt"};
constexpr const char* kWinterSites[] = {"WinterPortals.txt", "WinterChests.txt"};
constexpr Character kFrozenlandPeople[] = {{o_jacky, 3013, 2808, nullptr, false, -1}};

void load_frozenland() {
  templates(kWinterDragon);
  place(kFrozenlandPeople);
  templates(kWinterSites);
  plant_trees(WorldLocation::Frozenland);
  replay_slot_journal(1);
  LoadObjects();
  place_rows(WorldLocation::Frozenland);
}

struct House {
  void (*stamp)(int x, int y, int z);
  int x, y, z;
};
constexpr House kHeavenHouses[] = {
    {build1, 163, 94, 15},  {build3, 104, 46, 11},  {build2, 156, 168, 15}, {build2, 109, 145, 15},
    {build3, 59, 183, 18},  {build1, 108, 182, 15}, {build3, 187, 214, 13}, {build3, 208, 123, 17},
    {build2, 45, 59, 15},   {build2, 17, 220, 13},  {build3, 108, 15, 13},  {build1, 161, 20, 17},
    {build1, 231, 82, 15},  {build1, 236, 29, 12},  {build3, 158, 120, 15},
};
constexpr const char* kHeavenTemplates[] = {"heavenMisc.txt", "heavenDragonPlace.txt", "heavenGates.txt"};
constexpr const char* kHeavenSites[] = {"HeavenPortals.txt", "HeavenChests.txt"};
constexpr Character kHeavenPeople[] = {
    {o_jacky, 1848, 1960, nullptr, false, -1},
    {o_dragon_travel, 1803, 1960, nullptr, false, -1},
    {o_dragon_prison, 3483, 2756, nullptr, false, -1},
    {obj_lboots, 1773, 2389, nullptr, false, 400},
    {o_spider_mine, 1994, 552, mine_spider_alive, false, -1},
};

void load_heaven() {
  HeavenCaves();
  for (const House& h : kHeavenHouses) h.stamp(h.x, h.y, h.z);
  templates(kHeavenTemplates);
  place(kHeavenPeople);
  templates(kHeavenSites);
  plant_trees(WorldLocation::Heaven);
  replay_slot_journal(2);
  LoadObjects();
  place_rows(WorldLocation::Heaven);
}

constexpr Character kArenaPeople[] = {
    {o_jacky, 2323, 2523, nullptr, false, -1},
    {o_dragon_travel, 2282, 2566, nullptr, false, -1},
    {o_dragon_hell, 0, 0, hell_dragon_alive, true, -1},
    {o_cauldron, 2723, 2110, nullptr, false, -1},
    {o_princess, 1983, 1853, princess_missing, false, -1},
};
constexpr int kSwampTrees = 500;

void load_hell_arena() {
  SwampCaves();
  place(kArenaPeople);
  LoadObjects();
  place_rows(WorldLocation::HellArena);  // before the trees, which could fill an undead warrior's level 6
  // Not logged: the arena's trees differ on every entry.
  for (int i = 0; i < kSwampTrees; ++i) {
    const int x = static_cast<int>(eng::irandom(254));
    const int y = static_cast<int>(eng::irandom(254));
    treeFirSwamp(x, y);
  }
}

struct LoadOrder {
  WorldLocation where;
  void (*run)();
};
constexpr LoadOrder kLoadOrders[] = {
    {WorldLocation::Forest, load_forest},
    {WorldLocation::Frozenland, load_frozenland},
    {WorldLocation::Heaven, load_heaven},
    {WorldLocation::HellArena, load_hell_arena},
};

// ---- the player as the world object sees it -------------------------------------------------

struct Viewer {
  eng::Instance* inst = nullptr;
  GameObject* body = nullptr;
  WorldCameraFields* cam = nullptr;
  explicit operator bool() const { return body && cam; }
};

Viewer find_player() {
  Viewer v;
  v.inst = eng::first(obj_player);
  if (!v.inst) return v;
  v.body = dynamic_cast<GameObject*>(v.inst);
  v.cam = dynamic_cast<WorldCameraFields*>(v.inst);
  return v;
}

double weapon_kick() {
  if (auto* w = dynamic_cast<WeaponViewFields*>(eng::first(o_weapon))) return w->cbX;
  return 0;
}

bool world_paused(const Viewer& p) { return p.cam && p.cam->pause == 1; }

double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

WorldStartOverrides& world_start_overrides() {
  static WorldStartOverrides overrides;
  return overrides;
}


std::string tree_log_name(WorldLocation where, int slot) {
  const int i = static_cast<int>(where);
  if (i < 0 || i > 2) return "";
  return std::string(kTreeLogPrefix[i]) + std::to_string(slot) + ".txt";
}

void build_location() {
  const size_t slot = global.slot();
  const int location = global.winiLoc[slot];
  const int type = global.winiWorld[slot];
  // The Original and Islands worlds are always made big, whatever the options say.
  if (!in_hell() && location == 0 && (type == 0 || type == 3)) global.winiSize[slot] = 2;
  const int levels = world_levels(location, global.winiSize[slot], global.bossLoc);
  const int atlas_h = eng::background_exists(kBgBlockAtlas) ? eng::background_height(kBgBlockAtlas) : kAtlasSize;
  world_init(kWorldSide, kWorldSide, levels, kCellSize, kChunkCells, kBgBlockAtlas, atlas_h > 0 ? atlas_h : kAtlasSize,
             kAtlasTileEdge);
  generate_ground(ground_for(location, type, global.bossLoc));
}

void run_load_order() {
  global.enShield = 1 - global.levCont1;  // after room start read the flags: down once the ring was returned
  const WorldLocation where = current_location();
  for (const LoadOrder& order : kLoadOrders)
    if (order.where == where) order.run();
}

void WorldObject::sync_light() {
  r = light.r;
  g = light.g;
  b = light.b;
}

void WorldObject::create() {
  eng::play(kSndLevelUp, kLevelUpPriority, false);
  cldTxtName = pick_cloud_texture(in_hell());

  build_location();

  set_chunk_counts(*this);
  wSZ = kWorldSide;
  tex_w = kBgGround;
  lx = ly = 0;
  waterImg = refImg = 0;
  clock_reset(light);
  sync_light();
  eng::gfx().set_3d_mode(true);
  alarm_set(0, 2);

  const WorldStartOverrides& forced = world_start_overrides();
  if (forced.time) global.Time = *forced.time;
  if (forced.night) {
    if (*forced.night)
      set_light_night(light, in_hell());
    else
      set_light_day(light, in_hell());
    sync_light();
  }
}

void WorldObject::alarm(int n) {
  if (n == 0) run_load_order();
}

void WorldObject::step() {
  if (world_paused(find_player())) return;
  clock_step(light, clock_fast_key_held(), in_hell());
  sync_light();
}

void WorldObject::draw() {
  const Viewer p = find_player();
  if (!p || world_paused(p)) return;
  WorldCameraFields& cam = *p.cam;
  const double px = p.body->x, py = p.body->y, pz = p.body->z;
  const double speed = p.inst->speed;
  eng::Gfx& gfx = eng::gfx();

  global.fogColour = light_rgb(light);
  // Where the dome has faded out at night, the frame's own colour shows: a darker shade of the fog.
  gfx.set_clear_colour(eng::merge_colour(eng::kBlack, global.fogColour, kNightSkyShade));
  const double R = (std::isfinite(cam.max_range) && cam.max_range > 0) ? cam.max_range : 1;
  const double aspect = (std::isfinite(cam.screena) && cam.screena > 0) ? cam.screena : 16.0 / 9.0;

  // Head bob and sway.
  cam.viewSpd += (speed - cam.viewSpd) / 5;
  cam.camAngle += 20;
  cam.bear = speed * std::cos(cam.camAngle / 2 * kDegToRad);

  // Camera, and the same camera for the world-to-screen projection.
  const double ex = px, ey = py, ez = pz + cam.camHeight;
  const double tx = px + cam.cam_xC, ty = py + cam.cam_yC;
  const double tz = pz + kPlayerEyeOffset + cam.cam_zC - 0.015 * speed * std::cos(cam.camAngle * kDegToRad);
  const double fov = std::clamp(finite_or(70 + 3 * cam.viewSpd + 5 * cam.bloomA + weapon_kick(), 70), 1.0, 179.0);
  gfx.set_projection(ex, ey, ez, tx, ty, tz, 0, 0, 1, fov, aspect, 0.2, 100000);
  ConvertPrepare(cam, ex, ey, ez, tx, ty, tz, 0, 0, 1, fov, aspect);
  eng::listener_set(static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(ez), static_cast<float>(tx),
                    static_cast<float>(ty), static_cast<float>(tz), 0, 0, 1);

  // Death: the eye sinks toward the feet.
  if (global.Health <= 0) cam.dead = 1;
  if (cam.dead == 1) cam.camHeight -= cam.camHeight / 8;

  // Sky and fog: the world is drawn in the world's fog, the one the sky leaves set; the sky itself
  // goes behind the opaque chunks, as the pass's backdrop.
  SkyFrame frame;
  frame.x = px;
  frame.y = py;
  frame.z = pz;
  frame.range = R;
  frame.time = global.Time;
  frame.r = r;
  frame.g = g;
  frame.b = b;
  frame.setting = global.Clouds;
  frame.hell = in_hell();
  frame.dayspeed = global.dayspeed;
  const FogSetting fog = sky_fog(frame, global.fogColour, false);
  gfx.set_fog(true, fog.colour, fog.start, fog.end);

  gfx.transform_identity();
  gfx.set_depth_test(true);
  gfx.set_culling(true);
  gfx.set_colour(eng::kWhite);
  gfx.set_alpha(1);
  gfx.set_blend(eng::Blend::Normal);
  gfx.set_interpolation(true);
  gfx.set_texture_repeat(true);

  // The pick ray runs along the aim, which may differ from the view.
  frustum_culling_init(px, py, pz + kPlayerEyeOffset, px + cam.cam_x, py + cam.cam_y, pz + kPlayerEyeOffset + cam.cam_z,
                       0, 0, 1, 70, aspect, 1, R);

  // One reference in the closure, so handing it over allocates nothing.
  struct SkyRun {
    WorldObject& world;
    WorldCameraFields& cam;
    const SkyFrame& frame;
  } run{*this, cam, frame};
  draw_world(*this, WorldPassViewer{px, py, pz, cam.yawC}, [&run] {
    SkyDrift drift{run.world.cldTxtName, run.cam.SkyV};
    draw_sky(run.frame, global.fogColour, drift);
    run.world.cldTxtName = drift.cldTxtName;
    run.cam.SkyV = drift.SkyV;
  });
}

void WorldObject::room_end() {
  destroy_world();
  bed_rotations_clear();  // the next location's beds take only their own records' turns
  eng::gfx().set_clear_colour(eng::kBlack);
}

void register_world_object() {
  register_game_families();
  eng::register_kind<WorldObject>(obj_world, kind_name_of(obj_world), kind_parents(obj_world));
}
