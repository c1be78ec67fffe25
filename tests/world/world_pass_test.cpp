#include "world/world_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "global.h"
#include "headless_game.h"
#include "kinds.h"
#include "world/block_store.h"

namespace {

// What a test kind saw when one of its user events ran.
struct Seen {
  int kind;
  int event;
  eng::RenderState state;
  int vis;
  int models_drawn;  // chunk draws logged so far in the pass
  int floors_drawn;
};
std::vector<Seen> g_seen;

int count_prims(const char* prim) {
  const auto& log = eng::gfx().draw_log();
  return static_cast<int>(
      std::count_if(log.begin(), log.end(), [&](const eng::DrawRecord& r) { return r.prim == prim; }));
}

struct Recorder : GameObject {
  void user_event(int n) override {
    g_seen.push_back({kind(), n, eng::gfx().state(), vis, count_prims("model"), count_prims("floor")});
  }
};

class WorldPass : public test_game::HeadlessGame {
 protected:
  WorldPass() : HeadlessGame(7) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    g_seen.clear();
    register_game_families();
    for (const KindEntry& e : kind_table())
      if (!e.family) eng::register_kind<Recorder>(e.number, e.name, kind_parents(e.number));
    world_init(256, 256, 16, 16, 8, 0, 512, 32);
    init_shadow();
    set_chunk_counts(world);
    world.r = 200, world.g = 150, world.b = 100;
    player = {2048, 2048, 200, 0};
  }

  void pass() {
    eng::gfx().clear_log();
    g_seen.clear();
    draw_world(world, player);
  }
  // Chunk columns drawn by the last pass, with the number of levels drawn in each.
  std::map<std::pair<int, int>, int> drawn_columns() const {
    std::map<std::pair<int, int>, int> out;
    for (const eng::DrawRecord& r : eng::gfx().draw_log())
      if (r.prim == "model") ++out[{static_cast<int>(r.corners[0].x) / 128, static_cast<int>(r.corners[0].y) / 128}];
    return out;
  }
  std::vector<const eng::DrawRecord*> floors_with(eng::Tex tex) const {
    std::vector<const eng::DrawRecord*> out;
    for (const eng::DrawRecord& r : eng::gfx().draw_log())
      if (r.prim == "floor" && r.tex.kind == tex.kind && r.tex.index == tex.index) out.push_back(&r);
    return out;
  }
  static void set_location(int loc, int boss) {
    global.SaveSlot = 2;
    global.winiLoc[2] = loc;
    global.bossLoc = boss;
  }

  WorldPassFields world;
  WorldPassViewer player;
};

// Render state a phase starts with.
struct PhaseExpect {
  bool cull, alpha_test;
  double alpha;
  eng::Blend blend;
};

TEST_F(WorldPass, PhasesRunInOrderUnderTheirRenderStates) {
  const PhaseExpect p1{false, true, 1, eng::Blend::Additive};
  const PhaseExpect p2{true, true, 1, eng::Blend::Additive};
  const PhaseExpect p7{false, false, 1, eng::Blend::Additive};
  const PhaseExpect p8{true, false, 1, eng::Blend::Additive};
  // In the Forest the sea-bed leaves culling off for the last phases.
  const PhaseExpect p10{false, false, 0.6, eng::Blend::Additive};
  const PhaseExpect p11{false, false, 0.3, eng::Blend::Normal};
  struct Group {
    std::vector<int> kinds;
    int event;
    PhaseExpect state;
    bool after_ground;
  };
  const Group groups[] = {
      {{o_fire_mob}, 0, p1, false},
      {{o_forester, o_forester_boss, o_yeti, o_golem, o_golem_boss, o_witch, o_king, o_princess, o_jacky,
        o_pirate_command_1, o_pirate_command_2, o_dragon_travel, o_dragon_froster, o_dragon_prison, o_dragon_hell,
        o_trex, o_velociraptor, o_triceratops, o_stegosaurus, o_pterodactyl, o_mob_bandit_winter, o_mob_enemy,
        o_test_hell, o_enemy_archer, obj_phantom},
       1, p2, false},
      {{obj_amulet, obj_staff, obj_ring, obj_book, obj_dfire, obj_lboots, obj_cloth}, 0, p2, false},
      {{o_wolf, o_fox, o_tiger, o_horse, o_elephant, o_penguin, o_deer, o_bear, o_phantombear, o_spider,
        o_spider_mine, o_pig, o_chicken, o_sheep, o_cow, o_her},
       1, p2, false},
      {{obj_player}, 11, p2, false},
      {{o_bed, o_bed_part, o_table, o_chair, o_fence, o_trap, o_door, o_cauldron}, 1, p7, false},
      {{o_chest_dragon, o_chest, o_chest_random, o_chest_high}, 1, p8, false},
      {{o_dragon_froster}, 5, p10, true},
      {{o_bandir_winter}, 1, p11, true},
  };
  // Instances made in reverse, so only the pass's own order can put them right.
  std::vector<int> all;
  for (const Group& g : groups) all.insert(all.end(), g.kinds.begin(), g.kinds.end());
  std::set<int> made;
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (made.insert(*it).second) eng::create(*it, player.x, player.y);

  eng::Gfx& g = eng::gfx();
  g.set_colour(eng::rgb(255, 0, 0));
  g.set_alpha(0.5);
  g.set_blend(eng::Blend::Additive);
  g.set_fog(true, eng::kBlack, 10, 100);
  g.set_culling(true);
  g.set_alpha_test(false, 0);
  pass();

  size_t n = 0;
  for (const Group& grp : groups)
    for (int kind : grp.kinds) {
      ASSERT_LT(n, g_seen.size());
      const Seen& s = g_seen[n++];
      SCOPED_TRACE(kind_name_of(kind));
      EXPECT_EQ(s.kind, kind);
      EXPECT_EQ(s.event, grp.event);
      EXPECT_EQ(s.state.colour, eng::kWhite);
      EXPECT_EQ(s.state.cull, grp.state.cull);
      EXPECT_EQ(s.state.alpha_test, grp.state.alpha_test);
      if (grp.state.alpha_test) {
        EXPECT_EQ(s.state.alpha_ref, 210);
      }
      EXPECT_DOUBLE_EQ(s.state.alpha, grp.state.alpha);
      EXPECT_EQ(s.state.blend, grp.state.blend);
      EXPECT_TRUE(s.state.fog);  // the pass keeps the fog until its very end
      EXPECT_GT(s.models_drawn, 0);  // the opaque chunks come before every event
      EXPECT_EQ(s.floors_drawn > 0, grp.after_ground);
    }
  EXPECT_EQ(n, g_seen.size());

  const eng::RenderState& end = g.state();
  EXPECT_EQ(end.colour, eng::kWhite);
  EXPECT_DOUBLE_EQ(end.alpha, 1);
  EXPECT_EQ(end.blend, eng::Blend::Normal);
  EXPECT_TRUE(end.cull);
  EXPECT_FALSE(end.alpha_test);
  EXPECT_FALSE(end.fog);
}

// The opaque chunks come nearest first, then the backdrop, which may leave any state: the events get
// theirs all the same, and nothing of the pass has run before it but the chunks.
TEST_F(WorldPass, OpaqueChunksNearestFirstThenTheBackdrop) {
  eng::create(o_fire_mob, player.x, player.y);
  struct AtBackdrop {
    int calls = 0;
    size_t events_seen = 0;
    int models_drawn = 0;
    bool fog = false;
  } at;
  player = {1500, 2600, 300, 135};
  eng::gfx().set_fog(true, eng::kBlack, 10, 100);
  eng::gfx().clear_log();
  g_seen.clear();
  draw_world(world, player, [&at] {
    ++at.calls;
    at.events_seen = g_seen.size();
    at.models_drawn = count_prims("model");
    at.fog = eng::gfx().state().fog;
    eng::Gfx& g = eng::gfx();
    g.set_backdrop(true);
    g.set_colour(eng::rgb(255, 0, 0));
    g.set_alpha(0.25);
    g.set_blend(eng::Blend::Additive);
    g.set_alpha_test(false, 0);
    g.set_culling(true);
  });
  EXPECT_EQ(at.calls, 1);
  EXPECT_EQ(at.events_seen, 0u);
  EXPECT_TRUE(at.fog);  // the chunks are drawn in the world's fog
  int in_view = 0;
  for (int i = 0; i < world.c1; ++i)
    for (int j = 0; j < world.c2; ++j) in_view += chunk_in_view(world, i, j) ? 1 : 0;
  // The opaque parts, then the see-through ones, each run nearest first.
  const int per_part = in_view * world.c3;
  EXPECT_EQ(at.models_drawn, 2 * per_part);
  double last = 0;
  int models = 0;
  for (const eng::DrawRecord& r : eng::gfx().draw_log()) {
    if (r.prim != "model" || models >= at.models_drawn) continue;
    if (models++ == per_part) last = 0;
    const glm::dvec3 centre = glm::dvec3(r.corners[0]) + 64.0;
    const double d = glm::length(centre - glm::dvec3(player.x, player.y, player.z));
    EXPECT_GE(d, last);
    last = d;
  }
  ASSERT_EQ(g_seen.size(), 1u);
  const eng::RenderState& s = g_seen[0].state;
  EXPECT_FALSE(s.backdrop);
  EXPECT_EQ(s.colour, eng::kWhite);
  EXPECT_DOUBLE_EQ(s.alpha, 1);
  EXPECT_EQ(s.blend, eng::Blend::Normal);
  EXPECT_TRUE(s.alpha_test);
  EXPECT_EQ(s.alpha_ref, 210);
  EXPECT_FALSE(s.cull);
}

TEST_F(WorldPass, ViewCircleLiesAheadAlongTheCameraYaw) {
  global.ViewDistance = 100;
  player = {1000, 1000, 200, 0};
  struct Case {
    double yaw;
    double lx, ly;
    std::set<std::pair<int, int>> columns;
  };
  const Case cases[] = {
      {0, 1075, 1000, {{8, 7}, {8, 8}}},
      {90, 1000, 925, {{7, 7}, {8, 7}}},
      {180, 925, 1000, {{7, 7}, {7, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    player.yawC = c.yaw;
    pass();
    EXPECT_NEAR(world.lx, c.lx, 1e-9);
    EXPECT_NEAR(world.ly, c.ly, 1e-9);
    EXPECT_DOUBLE_EQ(world.ld, 100);
    std::set<std::pair<int, int>> got;
    for (const auto& [col, levels] : drawn_columns()) {
      got.insert(col);
      EXPECT_EQ(levels, 2 * 2);  // both chunk levels of a column share the one test; two parts each
    }
    EXPECT_EQ(got, c.columns);
  }
}

TEST_F(WorldPass, OneDrawPerChunkInTheDefaultCircle) {
  pass();
  int in_view = 0;
  for (int i = 0; i < world.c1; ++i)
    for (int j = 0; j < world.c2; ++j) in_view += chunk_in_view(world, i, j) ? 1 : 0;
  EXPECT_GT(in_view, 30);
  // Each chunk's opaque and see-through parts, the empty one logged but not drawn.
  EXPECT_EQ(count_prims("model"), in_view * world.c3 * 2);
}

TEST_F(WorldPass, ViewFlagOfTheThreeFamilies) {
  // Circle centre (2423, 2048), radius 500.
  struct Case {
    int kind;
    double x, y, z;
    int vis;
  };
  const Case cases[] = {
      {o_bear, 2423 + 499, 2048, 100, 1},     {o_cow, 2423, 2048 + 500, 100, 0},
      {o_trex, 2048 - 200, 2048, 100, 0},     {o_forester, 2423, 2048, 99999, 1},
      {o_velociraptor, 2100, 2000, -500, 1},  {o_jacky, 1800, 2048, 100, 0},
  };
  std::vector<GameObject*> made;
  for (const Case& c : cases) {
    auto* o = eng::create_as<GameObject>(c.kind, c.x, c.y);
    ASSERT_NE(o, nullptr);
    o->z = c.z;
    o->vis = 1 - c.vis;
    made.push_back(o);
  }
  auto* phantom = eng::create_as<GameObject>(obj_phantom, 9999, 9999);
  phantom->vis = 7;
  pass();
  for (size_t n = 0; n < made.size(); ++n) {
    SCOPED_TRACE(kind_name_of(cases[n].kind));
    EXPECT_EQ(made[n]->vis, cases[n].vis);
    // The creature's own draw event already sees this frame's flag.
    const auto it = std::find_if(g_seen.begin(), g_seen.end(), [&](const Seen& s) { return s.kind == cases[n].kind; });
    ASSERT_NE(it, g_seen.end());
    EXPECT_EQ(it->vis, cases[n].vis);
  }
  EXPECT_EQ(phantom->vis, 7);  // not a family member: left alone
}

TEST_F(WorldPass, ChunksAreMeshedOnlyWhenDirtyAndInsideTheCircle) {
  player = {300, 300, 200, 0};
  pass();
  // Inside the circle every chunk was meshed; outside they keep their flags.
  EXPECT_EQ(global.model_update[0].get(2, 2), 0);
  EXPECT_EQ(global.model_update[1].get(2, 2), 0);
  EXPECT_EQ(global.model_update[0].get(20, 20), 1);

  // An edit far away stays unmeshed while its chunk is outside.
  add_block(20 * 8 + 3, 20 * 8 + 3, 2, 1);
  pass();
  EXPECT_EQ(global.model_update[0].get(20, 20), 1);
  EXPECT_EQ(global.model[0].ptr(20, 20)->face_count, 0);

  // Once the circle reaches it, it is meshed and drawn in that same pass.
  player = {20 * 128 + 64, 20 * 128 + 64, 200, 0};
  pass();
  EXPECT_EQ(global.model_update[0].get(20, 20), 0);
  const ::ChunkMesh* mesh = global.model[0].ptr(20, 20);
  EXPECT_EQ(mesh->face_count, 6);
  EXPECT_EQ(drawn_columns().count({20, 20}), 1u);

  // A clean chunk inside the circle is not meshed again, even with a cell changed behind its back.
  add_block(20 * 8 + 5, 20 * 8 + 5, 2, 1);
  global.blocks.clear_dirty(20, 20, 0);
  pass();
  EXPECT_EQ(mesh->face_count, 6);
}

TEST_F(WorldPass, GroundSeaSeaBedAndGlitterByLocation) {
  struct Case {
    const char* name;
    int loc, boss;
    int grounds, seas, lavas, beds, far_beds, glitters;
    eng::Colour ground_colour;
  };
  const eng::Colour light = eng::rgb(200, 150, 100);
  const Case cases[] = {
      {"Forest", 0, 0, 1, 1, 0, 1, 4, 8, light},
      {"Frozenland", 1, 0, 1, 1, 0, 0, 0, 8, light},
      {"Heaven", 2, 0, 0, 0, 0, 0, 0, 0, light},
      {"Hell arena", 0, 1, 1, 0, 1, 0, 0, 8, eng::kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_location(c.loc, c.boss);
    pass();
    const auto ground = floors_with(eng::Tex::background(16));
    EXPECT_EQ(static_cast<int>(ground.size()), c.grounds);
    EXPECT_EQ(static_cast<int>(floors_with(eng::Tex::sprite(36)).size()), c.seas);
    EXPECT_EQ(static_cast<int>(floors_with(eng::Tex::sprite(37)).size()), c.lavas);
    EXPECT_EQ(static_cast<int>(floors_with(eng::Tex::sprite(110)).size()), c.beds);
    EXPECT_EQ(static_cast<int>(floors_with(eng::Tex::sprite(111)).size()), c.far_beds);
    EXPECT_EQ(static_cast<int>(floors_with(eng::Tex::sprite(136)).size()), c.glitters);
    EXPECT_EQ(count_prims("floor"), c.grounds + c.seas + c.lavas + c.beds + c.far_beds + c.glitters);
    for (const eng::DrawRecord* r : ground) {
      EXPECT_EQ(r->colour, c.ground_colour);
      EXPECT_FLOAT_EQ(r->corners[0].x, 4096);
      EXPECT_FLOAT_EQ(r->corners[2].y, 4096);
    }
  }
}

TEST_F(WorldPass, SeaBedFollowsThePlayer) {
  set_location(0, 0);
  player = {1500, 2500, 300, 0};
  pass();
  const auto bed = floors_with(eng::Tex::sprite(110));
  ASSERT_EQ(bed.size(), 1u);
  EXPECT_FLOAT_EQ(bed[0]->corners[0].x, 500);
  EXPECT_FLOAT_EQ(bed[0]->corners[0].y, 1500);
  EXPECT_FLOAT_EQ(bed[0]->corners[2].x, 2500);
  EXPECT_FLOAT_EQ(bed[0]->corners[2].y, 3500);
  EXPECT_FLOAT_EQ(bed[0]->corners[0].z, 13);  // 10 + z / 100
  for (const eng::DrawRecord* r : floors_with(eng::Tex::sprite(111))) EXPECT_FLOAT_EQ(r->corners[0].z, 13);
}

// Culling as the sea and sea-bed leave it, seen by the shield event that runs after them.
TEST_F(WorldPass, SeaIsSeenFromBelowOnlyWhileThePlayerIsLow) {
  eng::create(o_dragon_froster, 0, 0);
  struct Case {
    const char* name;
    int loc, boss;
    double z;
    bool cull;
  };
  const Case cases[] = {
      {"Frozenland high", 1, 0, 200, true}, {"Frozenland low", 1, 0, 100, false},
      {"Hell high", 0, 1, 129, true},       {"Hell at 128", 0, 1, 128, false},
      {"Forest high", 0, 0, 200, false},    {"Heaven low", 2, 0, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_location(c.loc, c.boss);
    player.z = c.z;
    pass();
    const auto it = std::find_if(g_seen.begin(), g_seen.end(), [](const Seen& s) { return s.event == 5; });
    ASSERT_NE(it, g_seen.end());
    EXPECT_EQ(it->state.cull, c.cull);
  }
}

TEST_F(WorldPass, SeaAndGlitterAnimate) {
  std::vector<eng::Image> frames(8, eng::Image(2, 2));
  eng::sprite_add(136, "glitter", frames);
  set_location(1, 0);

  world.waterImg = 10;
  pass();
  EXPECT_NEAR(world.waterImg, 10.65, 1e-12);
  EXPECT_EQ(floors_with(eng::Tex::sprite(36))[0]->tex.sub, 11);
  world.waterImg = 98.2;  // passes 98: back to the first frame
  pass();
  EXPECT_EQ(world.waterImg, 0);
  set_location(0, 1);
  world.waterImg = 29.5;  // the lava has 31 frames
  pass();
  EXPECT_EQ(world.waterImg, 0);
  EXPECT_TRUE(world.refImg >= 1.5 && world.refImg < 3.75);  // three passes of 0.5 to 1.25 each

  // Glitter: sun set turned by Time / 320 x 30 - 90, moon set by + 90, placed at the player, z 41.
  set_location(1, 0);
  global.Time = 960;  // sun at 0 degrees, moon at 180
  world.refImg = 9 - 0.75;
  world.r = 255;
  player = {1000, 2000, 200, 0};
  eng::seed(1);
  const double step = eng::random_range(0.5, 1.25);
  eng::seed(1);
  pass();
  EXPECT_DOUBLE_EQ(world.refImg, 9 - 0.75 + step);
  const auto glitter = floors_with(eng::Tex::sprite(136));
  ASSERT_EQ(glitter.size(), 8u);
  const double divisors[] = {2.25, 2, 1.75, 1.5};
  for (int n = 0; n < 8; ++n) {
    const eng::DrawRecord& r = *glitter[static_cast<size_t>(n)];
    EXPECT_EQ(r.blend, eng::Blend::Additive);
    EXPECT_EQ(r.tex.sub, static_cast<int>(std::lround(world.refImg / divisors[n % 4])) % 8);
    EXPECT_DOUBLE_EQ(r.alpha, n < 4 ? 0.7 : 0.0);
  }
  // Sun quad 1 unturned: first corner (600, -3000) lands at the player plus that offset.
  EXPECT_NEAR(glitter[0]->corners[0].x, 1600, 1e-3);
  EXPECT_NEAR(glitter[0]->corners[0].y, -1000, 1e-3);
  EXPECT_NEAR(glitter[0]->corners[0].z, 41, 1e-3);
  // Moon quad 1 turned half round.
  EXPECT_NEAR(glitter[4]->corners[0].x, 400, 1e-2);
  EXPECT_NEAR(glitter[4]->corners[0].y, 5000, 1e-2);
  EXPECT_NEAR(glitter[3]->corners[0].z, 42, 1e-3);
  EXPECT_TRUE(eng::gfx().transform() == glm::mat4(1.0f));
}

}  // namespace
