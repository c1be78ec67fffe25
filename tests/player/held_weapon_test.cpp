// The held weapon in the game room: the mode table, the swing's frames, the shots from the quiver,
// the automatic use, the hit sounds and what the hand draws.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio.h"
#include "engine/keycodes.h"
#include "engine/platform.h"
#include "gui_frame.h"
#include "items/item_ref.h"
#include "items/stations.h"
#include "items/tap_prompt.h"
#include "models/furniture_skins.h"
#include "player/held_weapon.h"
#include "player/melee_kick.h"
#include "player/player_room.h"
#include "player/projectiles.h"
#include "run_report.h"
#include "screens/screen_frame.h"
#include "world/block_kinds.h"
#include "world/block_store.h"
#include "world/world_textures.h"

namespace {

namespace k = eng::key;
using test_gui::plays;

constexpr int kSword = 20, kBow = 27, kCrossbow = 28;

TEST(HeldWeaponModes, TableAndItsEdges) {
  const HeldMode was{2, 0, 0, 20};  // a sword held before
  struct Case {
    const char* what;
    int spr, img;
    long long cnt;
    HeldMode want;
  };
  const Case cases[] = {
      {"empty cell keeps texid", 0, 0, 0, {0, 1, 0, 20}},
      {"a used-up tool names its image", 113, 4, 0, {0, 1, 0, 4}},
      {"flat item keeps texid", 127, 3, 2, {0, 1, 0, 20}},
      {"arrow is flat", 115, 9, 5, {0, 1, 0, 20}},
      {"unknown sheet keeps the mode", 114, 3, 1, was},
      {"weapon image past the table keeps the mode", 113, 40, 1, was},
      {"Chest is a block", 126, 41, 1, {100, 0, 0, 41}},
      {"Fence is a block", 126, 42, 1, {100, 0, 0, 42}},
      {"crossbow", 113, 28, 1, {3, 0, 1, 28}},
  };
  for (const Case& c : cases) {
    const HeldMode m = classify_held(c.spr, c.img, c.cnt, was);
    EXPECT_EQ(m.mode, c.want.mode) << c.what;
    EXPECT_EQ(m.modeMod, c.want.modeMod) << c.what;
    EXPECT_EQ(m.modeBow, c.want.modeBow) << c.what;
    EXPECT_EQ(m.texid, c.want.texid) << c.what;
  }
}

TEST(HeldWeaponModes, HitSoundByKind) {
  const std::pair<int, int> cases[] = {
      {block::Grass, kSndPickGrass},       {block::Sand, kSndPickGrass},       {block::Ice, kSndPickGrass},
      {block::WoolBlack, kSndPickGrass},   {block::BirchLongLeaves, kSndPickLeaves},
      {block::Chest, kSndPickLeaves},      {block::Stone, kSndPickStone},      {block::Obsidian, kSndPickStone},
      {block::Furnace, kSndPickStone},     {block::Wood, kSndPickWood},        {block::Trap, kSndPickWood},
      {block::CraftingTable, kSndPickWood}, {block::Glass, -1},                {block::Fence, -1},
      {block::WoodTable, -1},              {block::Door, -1},                  {block::EdgePortal, -1},
      {block::DustHell, -1},               {0, -1},                            {65, -1},
      {-3, -1},
  };
  for (auto [kind, snd] : cases) EXPECT_EQ(mining_hit_sound(kind), snd) << kind;
}

class HeldWeapon : public test_game::PlayerRoom {
 protected:
  void SetUp() override {
    PlayerRoom::SetUp();
    fps_was = eng::platform().fps();
    frame_us_was = eng::platform().frame_us();
    register_projectiles();
    register_melee_kick();
    with_draw = true;
    eng::platform().set_fps(30);  // F = 1
    enter();
    close_journal();
    eng::audio().clear_log();
  }
  void TearDown() override {
    eng::platform().set_type(eng::PlatformType::Desktop);
    eng::platform().set_fps(fps_was);
    eng::platform().set_frame_us(frame_us_was);
    eng::platform().clear_timing_fakes();
    PlayerRoom::TearDown();
  }
  static WeaponObject& weapon() { return *held_weapon(); }
  int fps_was = 0;
  long long frame_us_was = 0;
  void hold(int spr, int img, long long cnt = 1) {
    ObjPlayer& p = player();
    const size_t c = selected_hotbar_cell(p);
    p.uSpr[c] = spr, p.uImg[c] = img, p.uCnt[c] = cnt;
  }
  // Frames with the hand at rest after a change of the held item.
  void settle() {
    steps(60);
    player().z1 = 1;
    eng::audio().clear_log();
  }
  void quiver(int img, long long cnt) {
    ObjPlayer& p = player();
    p.aSpr[0] = kSheetArrows, p.aImg[0] = img, p.aCnt[0] = cnt;
  }
  // Runs n frames and gathers every o_kick made in them.
  std::set<eng::Handle> kicks_over(int n) {
    std::set<eng::Handle> seen;
    for (int i = 0; i < n; ++i) {
      steps(1);
      eng::for_each(o_kick, [&](eng::Instance& in) { seen.insert(in.id()); });
    }
    return seen;
  }
};

// Holding the attack key with a sword: the strike frame, the rest frame and the period of the swing,
// counted from the frame it starts (1), at 30 frames a second and at 15 (D = F = 2).
TEST_F(HeldWeapon, SwingFramesHeld) {
  struct Case {
    long long frame_us;  // a frame's length, which the frame-time factor D follows
    int fps;
    int strike, rest, period;
  };
  for (const Case& c : {Case{33333, 30, 9, 13, 25}, Case{66667, 15, 2, 4, 10}}) {
    hold(kSheetWeapons, kSword);
    settle();
    eng::platform().set_frame_us(c.frame_us);
    eng::platform().set_fps(c.fps);
    global.Delta = 0.00003 * static_cast<double>(c.frame_us);
    eng::input().feed_key(k::letter('R'), true);
    std::vector<int> starts, strikes, rests;
    std::set<eng::Handle> kicks;
    WeaponObject& w = weapon();
    for (int f = 1; f <= 60; ++f) {
      const int km = w.km, kk = w.kk;
      steps(1);
      if (km == 0 && w.km != 0) starts.push_back(f);
      if (kk == 0 && w.kk == 1) strikes.push_back(f);
      if (km != 0 && w.km == 0) rests.push_back(f);
      eng::for_each(o_kick, [&](eng::Instance& in) { kicks.insert(in.id()); });
    }
    eng::input().feed_key(k::letter('R'), false);
    ASSERT_GE(starts.size(), 2u) << c.fps;
    ASSERT_FALSE(strikes.empty());
    ASSERT_FALSE(rests.empty());
    EXPECT_EQ(strikes[0] - starts[0] + 1, c.strike) << c.fps;
    EXPECT_EQ(rests[0] - starts[0] + 1, c.rest) << c.fps;
    EXPECT_EQ(starts[1] - starts[0], c.period) << c.fps;
    EXPECT_LE(starts.size() - strikes.size(), 1u) << "one strike a swing";
    EXPECT_EQ(kicks.size(), strikes.size()) << c.fps;
    steps(60);
  }
}

// A block in hand: the stroke strikes in its 5th frame, rests in its 6th and may start 4 frames later.
TEST_F(HeldWeapon, ToolStrokeFrames) {
  hold(kSheetBlocks, block_image(block::Stone), 5);
  settle();
  WeaponObject& w = weapon();
  w.user_event(WeaponObject::kEvUse);
  std::vector<int> km_by_frame, kk_by_frame;
  for (int f = 1; f <= 6; ++f) {
    steps(1);
    km_by_frame.push_back(w.km);
    kk_by_frame.push_back(w.kk);
  }
  EXPECT_EQ(km_by_frame, (std::vector<int>{1, 1, 1, 1, 2, 0}));
  EXPECT_EQ(kk_by_frame, (std::vector<int>{0, 0, 0, 0, 1, 1}));
  int ready = 0;
  while (!(w.kx > -5) && ready < 20) steps(1), ++ready;
  EXPECT_EQ(ready, 4);
}

// The attack key held with a bow or crossbow: a shot every 20 or 9 frames, one arrow each.
TEST_F(HeldWeapon, ShotIntervals) {
  for (auto [img, every] : {std::pair{kBow, 20}, std::pair{kCrossbow, 9}}) {
    hold(kSheetWeapons, img);
    quiver(2, 100);
    settle();
    eng::input().feed_key(k::letter('R'), true);
    std::vector<int> shots;
    for (int f = 0; f < 50; ++f) {
      const long long before = player().aCnt[0];
      steps(1);
      if (player().aCnt[0] < before) shots.push_back(f);
    }
    eng::input().feed_key(k::letter('R'), false);
    ASSERT_GE(shots.size(), 2u) << img;
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], every) << img;
    EXPECT_EQ(plays(kSndReload), static_cast<int>(shots.size()));
    EXPECT_EQ(plays(kSndArrowShot), static_cast<int>(shots.size()));
  }
}

// The last arrow clears quiver cell 0; the arrow flies with the kind it had, from the player for the
// crossbow and 4 units aside for the bow.
TEST_F(HeldWeapon, LastArrowClearsTheQuiver) {
  for (auto [img, aside] : {std::pair{kCrossbow, 0.0}, std::pair{kBow, 4.0}}) {
    hold(kSheetWeapons, img);
    quiver(kMagmaArrow, 1);
    settle();
    ObjPlayer& p = player();
    p.yawC = 0;
    weapon().user_event(WeaponObject::kEvUse);
    auto* a = dynamic_cast<Arrow*>(eng::nth(o_arrow, eng::count(o_arrow) - 1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->im, kMagmaArrow);
    EXPECT_DOUBLE_EQ(a->z, p.z + 8);
    EXPECT_DOUBLE_EQ(a->ry, 90);
    EXPECT_NEAR(std::hypot(a->x - p.x, a->y - p.y), aside, 1e-9);
    EXPECT_EQ(p.aSpr[0], 0);
    EXPECT_EQ(p.aImg[0], 0);
    EXPECT_EQ(p.aCnt[0], 0);
    EXPECT_DOUBLE_EQ(weapon().cbX, 7);
    steps(30);
    const int flying = eng::count(o_arrow);
    weapon().user_event(WeaponObject::kEvUse);  // no arrows: nothing
    EXPECT_EQ(eng::count(o_arrow), flying);
    EXPECT_LT(weapon().cbX, 0.1);
  }
}

// A switch to a sword just after a shot keeps the widened view until a bow is held again.
TEST_F(HeldWeapon, WideViewKeptAfterASwitch) {
  hold(kSheetWeapons, kBow);
  quiver(0, 10);
  settle();
  weapon().user_event(WeaponObject::kEvUse);
  steps(1);
  const double kick = weapon().cbX;
  EXPECT_GT(kick, 5);
  hold(kSheetWeapons, kSword);
  steps(40);
  EXPECT_DOUBLE_EQ(weapon().cbX, kick);
  hold(kSheetWeapons, kBow);
  steps(40);
  EXPECT_LT(weapon().cbX, 0.1);
}

// The aimed level outside the world stops the automatic use, with a sword and a bow alike.
TEST_F(HeldWeapon, FloorAimStopsTheUse) {
  for (int img : {kSword, kBow}) {
    hold(kSheetWeapons, img);
    quiver(0, 10);
    settle();
    player().z1 = -1;
    eng::input().feed_key(k::letter('R'), true);
    steps(30);
    eng::input().feed_key(k::letter('R'), false);
    EXPECT_EQ(weapon().km, 0) << img;
    EXPECT_EQ(player().aCnt[0], 10) << img;
    EXPECT_EQ(eng::count(o_kick), 0) << img;
  }
}

// Selecting a sword after a block swings once at once: one hit volume, Exp / 200 endurance and no
// swing sound (the sound comes with the use only).
TEST_F(HeldWeapon, SelectingASwordSwingsOnce) {
  global.Survival = 1;  // endurance counts (standing still it recovers by the same amount each frame)
  hold(kSheetBlocks, block_image(block::Stone), 3);
  settle();
  hold(kSheetWeapons, kSword);
  std::set<eng::Handle> kicks;
  std::vector<double> change;
  for (int f = 0; f < 40; ++f) {
    global.Endurance = 50;
    steps(1);
    change.push_back(global.Endurance - 50);
    eng::for_each(o_kick, [&](eng::Instance& in) { kicks.insert(in.id()); });
  }
  EXPECT_EQ(kicks.size(), 1u);
  // The swing starts with the frame after the one that saw the sword and strikes in its 9th.
  for (size_t f = 0; f < change.size(); ++f)
    EXPECT_NEAR(change[f], change[0] - (f == 9 ? global.Exp / 200 : 0), 1e-9) << f;
  EXPECT_GT(global.Exp, 3);  // the sword's attack value, set by the GUI pass
  EXPECT_EQ(plays(kSndSwingFirst) + plays(kSndSwingFirst + 1), 0);
  // The use's swing plays one of the two.
  weapon().user_event(WeaponObject::kEvUse);
  steps(10);
  EXPECT_EQ(plays(kSndSwingFirst) + plays(kSndSwingFirst + 1), 1);
}

// The hit sound needs mining progress and an aimed level inside the world.
TEST_F(HeldWeapon, HitSoundNeedsProgressAndALevel) {
  ObjPlayer& p = player();
  p.x1 = 20, p.y1 = 20, p.z1 = 1;
  add_block(20, 20, 1, block::Stone);
  struct Case {
    double progress;
    int z1;
    int plays;
  };
  for (const Case& c : {Case{0.5, 1, 1}, Case{0, 1, 0}, Case{0.5, -1, 0}, Case{0.5, global.cz, 0}}) {
    eng::audio().clear_log();
    p.buildRT = c.progress;
    p.z1 = c.z1;
    weapon().user_event(WeaponObject::kEvHitSound);
    EXPECT_EQ(plays(kSndPickStone), c.plays) << c.progress << " " << c.z1;
  }
}

// Mining stone with the bare hand: on a phone strokes start once progress passes 4 x 0.08; on the
// desktop the left button's strokes are mining strokes also after the attack key punched. Each strike
// plays the stone's sound and makes no hit volume.
TEST_F(HeldWeapon, MiningStrokesPlayTheBlockSound) {
  for (auto type : {eng::PlatformType::PhoneA, eng::PlatformType::Desktop}) {
    eng::platform().set_type(type);
    hold(0, 0, 0);
    settle();
    ObjPlayer& p = player();
    if (type == eng::PlatformType::Desktop) {
      eng::input().feed_key(k::letter('R'), true);
      steps(20);
      eng::input().feed_key(k::letter('R'), false);
      EXPECT_EQ(weapon().modeModKick, 1);
      steps(40);
    }
    p.pitchC = p.pitch = 89.9;
    steps(2);
    eng::audio().clear_log();
    eng::input().feed_pointer_down(0, p.screenw / 2, p.screenh / 2);
    steps(1);  // the aimed cell, which the phone's touch may move off the player's column, becomes stone
    remove_block(p.x1, p.y1, p.z1);
    add_block(p.x1, p.y1, p.z1, block::Stone);
    const std::set<eng::Handle> kicks = kicks_over(40);
    eng::input().feed_pointer_up(0, p.screenw / 2, p.screenh / 2);
    steps(1);
    EXPECT_GE(plays(kSndPickStone), 3) << static_cast<int>(type);
    EXPECT_TRUE(kicks.empty()) << static_cast<int>(type);
    EXPECT_EQ(weapon().modeModKick, 0);
  }
}

// On the desktop a click with a sword in hand swings it, starting the frame after the press, unless
// the press lands on a prompt: then it only opens the bench. A press made in a screen swings nothing
// when the screen closes under it.
TEST_F(HeldWeapon, ADesktopClickOnAPromptDoesNotSwing) {
  register_stations();
  hold(kSheetWeapons, kSword);
  settle();
  ObjPlayer& p = player();
  struct Case {
    const char* what;
    bool on_prompt;
    bool swings;
  };
  for (const Case& c : {Case{"on the prompt", true, false}, Case{"elsewhere", false, true}}) {
    SCOPED_TRACE(c.what);
    // A bench stands over its marker block, 1.5 cells east of the player at his feet' level.
    const int cx = static_cast<int>(std::floor((p.x + 24) / 16)), cy = static_cast<int>(std::floor(p.y / 16)),
              cz = static_cast<int>(std::floor(p.z / 16));
    add_block(cx, cy, cz, station_kinds()[0].marker);
    const eng::Handle bench = eng::create(station_kinds()[0].kind, cx * 16 + 8, cy * 16 + 8);
    eng::get<GameObject>(bench)->z = cz * 16;
    face_nearest(p, station_kinds()[0].kind);
    steps(4);  // in range: the prompt eases in and is projected
    const auto* station = eng::get<GameObject>(bench);
    ASSERT_NE(station, nullptr);
    const ScreenPoint at = tap_prompt_point(*station, p);
    const double x = at.x, y = c.on_prompt ? at.y : at.y - 200 * p.scr_scale;
    eng::input().feed_pointer_down(0, x, y);
    const std::set<eng::Handle> kicks = kicks_over(20);
    eng::input().feed_pointer_up(0, x, y);
    steps(1);
    EXPECT_EQ(!kicks.empty(), c.swings);
    EXPECT_EQ(p.workMode == station_kinds()[0].workMode && p.pause == 1, c.on_prompt);
    p.pause = 0, p.Telect = 0, p.workMode = 0;
    eng::destroy(bench);
    remove_block(cx, cy, cz);
    steps(20);
  }
  // A press held through the end of a pause never swings.
  p.pause = 1;
  eng::input().feed_pointer_down(0, p.screenw / 2, 40);
  steps(2);
  p.pause = 0;
  EXPECT_TRUE(kicks_over(20).empty());
  eng::input().feed_pointer_up(0, p.screenw / 2, 40);
  steps(1);
}

// Invisibility: the Froster Ring calms every animal and other, shows the toast and fades the hand.
TEST_F(HeldWeapon, FrosterRingMakesInvisible) {
  hold(kSheetItems, kImgFrosterRing);
  settle();
  eng::gfx().set_log_enabled(true);
  eng::gfx().clear_log();
  steps(1);
  EXPECT_EQ(global.Invisible, 1);
  EXPECT_EQ(player().txtT, "Invisible Mode On");
  bool faded_fist = false;
  for (const eng::DrawRecord& r : eng::gfx().draw_log())
    if (r.prim == "cuboid" && r.tex.index == kSprHandSkin) faded_fist = r.alpha == 0.3;
  EXPECT_TRUE(faded_fist);
  hold(kSheetItems, 3);
  steps(1);
  EXPECT_EQ(global.Invisible, 0);
}

// What the hand draws: a Chest as the atlas cube, a Fence as the post, the bed with its backgrounds,
// a tool with the gripping hand; dead, nothing and the swing held at 0.
TEST_F(HeldWeapon, DrawsByTheHeldItem) {
  struct Case {
    int spr, img;
    const char* prim;
    eng::Tex tex;
  };
  const Case cases[] = {
      {kSheetBlocks, block_image(block::Chest), "model", eng::Tex::background(global.texture)},
      {kSheetBlocks, block_image(block::Fence), "cuboid6", eng::Tex::sprite(kSprFenceSkin, 0)},
      {kSheetBlocks, block_image(block::Bed), "cuboid6", eng::Tex::background(kBedColourBgs[0].back)},
      {kSheetWeapons, 3, "model", eng::Tex::sprite(kSprHandSkin, kImgHandSkin)},
      {kSheetItems, kImgFireMatch, "wall", eng::Tex::sprite(kSheetItems, kImgFireMatch)},
  };
  eng::gfx().set_log_enabled(true);
  for (const Case& c : cases) {
    hold(c.spr, c.img);
    steps(2);
    eng::gfx().clear_log();
    steps(1);
    int found = 0;
    for (const eng::DrawRecord& r : eng::gfx().draw_log()) found += r.prim == c.prim && r.tex == c.tex;
    EXPECT_GE(found, 1) << c.spr << "/" << c.img;
    EXPECT_EQ(eng::gfx().transform(), glm::mat4(1.0f));
    EXPECT_TRUE(eng::gfx().state().cull);
  }
  // A Magma arrow on the bow: the lava shaft, then five additive sparks.
  hold(kSheetWeapons, kBow);
  quiver(kMagmaArrow, 3);
  steps(2);
  eng::gfx().clear_log();
  steps(1);
  int sparks = 0, lava = 0;
  for (const eng::DrawRecord& r : eng::gfx().draw_log()) {
    sparks += r.prim == "wall" && r.tex.index == kSprMagmaSpark && r.blend == eng::Blend::Additive && r.alpha == 0.5;
    lava += r.prim == "model" && r.tex.index == kSprLava;
  }
  EXPECT_EQ(sparks, 5);
  EXPECT_EQ(lava, 1);
  player().dead = 1;
  weapon().km = 1, weapon().kx = 40;
  eng::gfx().clear_log();
  steps(1);
  EXPECT_EQ(weapon().km, 0);
  EXPECT_EQ(weapon().kx, 0);
  for (const eng::DrawRecord& r : eng::gfx().draw_log()) EXPECT_NE(r.tex.index, kSprHandSkin);
  player().dead = 0;
}

class WeaponMeshes : public test_game::PlayerRoom {};

// A damaged mesh loads the faces the loader keeps; the hand still draws.
TEST_F(WeaponMeshes, DamagedMeshLoadsWhatIsKept) {
  roots.put_data("swordN2.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n# n\nvn 0 0 1\n# t\nvt 0 0\n# f\nf 1/1/1 2/1/1 3/1/1\n"
                                "f 1/1/1 9/1/1 3/1/1\nf garbage\n");
  with_draw = true;
  enter();
  EXPECT_EQ(eng::gfx().model_vertex_count(global.wBody[2]), 3u);
  EXPECT_EQ(eng::gfx().model_vertex_count(global.wArrow), 0u);  // missing
  ObjPlayer& p = player();
  p.uSpr[p.uCell] = kSheetWeapons, p.uImg[p.uCell] = 20, p.uCnt[p.uCell] = 1;
  steps(5);
  EXPECT_EQ(held_weapon()->mode, 2);
}

}  // namespace
