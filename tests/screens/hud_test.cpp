// The HUD's rules one by one on a player outside any room: the move stick, the tint, the drain and
// the combat values, the hearts, the ring, the toast, the overlay's timings, the boss and target bars
// and the buttons, checked through the fields they write and the null renderer's draw log.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx_renderer.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "global.h"
#include "headless_game.h"
#include "items/gui_art.h"
#include "items/item_ref.h"
#include "items/item_tables.h"
#include "items/stations.h"
#include "kinds.h"
#include "player/obj_player.h"
#include "screens/death_overlay.h"
#include "screens/gui_pass.h"
#include "screens/hud_buttons.h"
#include "screens/hud_status.h"
#include "screens/hud_toast.h"
#include "screens/move_stick.h"
#include "screens/screen_art.h"
#include "screens/survival_drain.h"
#include "screens/water_tint.h"

namespace {

constexpr double kW = 1280, kH = 720;

// The player never enters a room, so everything the HUD reads from him is set here: the screen
// size, the scale and the stick's resting place. A test calls one HUD function at a time through
// frame() and looks at the fields and the log.
struct Hud : test_game::HeadlessGame {
  ObjPlayer p;
  Hud() : HeadlessGame(5) {}
  void SetUp() override {
    HeadlessGame::SetUp();
    eng::gfx().reset_state();
    eng::services().clear_calls();
    p.screenw = kW;
    p.screenh = kH;
    p.center_x = kW / 2;
    p.center_y = kH / 2;
    p.scr_scale = kW / 1000;
    p.analog_y = kH - 185;
    p.arryy = 40 * p.scr_scale;
    global.dScale = kW / 1280;
    SetBalance(p);
    register_gui_art();
    eng::assets_run_generators();
    // Plain centred stand-ins with enough images for the HUD's numbered pictures.
    struct Sheet {
      int spr, frames;
    };
    for (const Sheet s : {Sheet{kSprHeart, kHeartImages}, Sheet{kSprBoss, kBossImages}, Sheet{kSprButtonArrow, 9},
                          Sheet{kSprButtonUse, 4}, Sheet{kSprRingSegment, 1}, Sheet{kSprUnderwater, 4}})
      eng::sprite_add(s.spr, "", std::vector<eng::Image>(size_t(s.frames), eng::Image(8, 8, eng::rgba(0xFFFFFF))), 4, 4);
  }
  void TearDown() override {
    // The platform type outlives the fixture, so tests that switch to a phone must not pass that
    // on.
    eng::platform().set_type(eng::PlatformType::Desktop);
    HeadlessGame::TearDown();
  }
  // One GUI frame of `body` after the input snapshot; returns what it drew.
  static std::vector<eng::DrawRecord> frame(const std::function<void()>& body) {
    // The input snapshot comes first so that presses fed before the call count in this frame. The
    // log is cleared after the GUI pass has begun and copied before the frame ends, which leaves
    // only what the body drew.
    eng::Gfx& g = eng::gfx();
    eng::input().begin_frame();
    g.frame_begin();
    g.begin_gui();
    g.clear_log();
    body();
    std::vector<eng::DrawRecord> log = g.draw_log();
    g.frame_end();
    return log;
  }
  // Filters a log by primitive and, if given, by texture number; -2 stands for any texture.
  static std::vector<eng::DrawRecord> of(const std::vector<eng::DrawRecord>& log, const std::string& prim, int index = -2) {
    std::vector<eng::DrawRecord> out;
    for (const auto& r : log)
      if (r.prim == prim && (index == -2 || r.tex.index == index)) out.push_back(r);
    return out;
  }
  // The mean of two opposite corners is the middle of the quad, also when it is turned, as the
  // ring's segments are.
  static glm::vec2 centre(const eng::DrawRecord& r) {
    return {(r.corners[0].x + r.corners[2].x) / 2, (r.corners[0].y + r.corners[2].y) / 2};
  }
  // Puts an item straight into a hotbar slot. Slot 0 is the one in hand as long as uCell has not
  // been changed.
  void hold(int slot, int spr, int img, long long cnt) {
    p.uSpr[size_t(slot)] = spr;
    p.uImg[size_t(slot)] = img;
    p.uCnt[size_t(slot)] = cnt;
  }
};

// ---- block 1: the move stick ----------------------------------------------------------------------

TEST_F(Hud, MoveStickTable) {
  // The stick's corner rests at (35, 535) and its centre lies 75 further each way, at (110, 610).
  // Both finger moves are 70 long, so the distance is the same in every row and only the direction
  // and the player's state differ.
  struct Case {
    const char* name;
    double tx, ty;  // where the finger moves after going down at the stick's centre (110, 610)
    double z;
    int pause, dead, canWalk, fly;
    double direction, speed;  // expected when it walks (speed -1: moved by Move_test)
    bool moves;
  };
  const Case cases[] = {
      {"up", 110, 540, 100, 0, 0, 1, 0, 30, 3.5, true},
      {"right", 180, 610, 100, 0, 0, 1, 0, 30 - 90, 3.5, true},
      {"z 70.001 walks", 110, 540, 70.001, 0, 0, 1, 0, 30, 3.5, true},
      {"z 70 steps", 110, 540, 70, 0, 0, 1, 0, 30 + 90, -1, true},
      {"paused", 110, 540, 100, 1, 0, 1, 0, 0, 0, false},
      {"dead", 110, 540, 100, 0, 1, 1, 0, 0, 0, false},
      {"asleep", 110, 540, 100, 0, 0, 0, 0, 0, 0, false},
      {"free flight", 110, 540, 100, 0, 0, 1, 1, 0, 0, false},
  };
  eng::platform().set_type(eng::PlatformType::PhoneA);
  global.Keys = 0;
  global.Senc = 750;
  for (const Case& c : cases) {
    // A new player and a reset input for each row keep the finger and the speed of the row before
    // out of it.
    ObjPlayer q;
    q.screenw = kW;
    q.screenh = kH;
    q.analog_y = kH - 185;
    q.x = q.y = 0;
    q.z = c.z;
    q.yawC = 30;
    q.pause = c.pause;
    q.dead = c.dead;
    q.canWalk = c.canWalk;
    q.fly = c.fly;
    eng::input().reset();
    // The press needs a frame of its own: the stick takes hold of the finger there, and only the
    // next frame measures how far it has moved.
    eng::input().feed_pointer_down(0, 110, 610);
    frame([&] { move_stick(q); });
    eng::input().feed_pointer_move(0, c.tx, c.ty);
    const double x0 = q.x, y0 = q.y;
    frame([&] { move_stick(q); });
    EXPECT_EQ(q.device_used, 0) << c.name;  // tracked in every case
    EXPECT_NEAR(q.analog_distance, 70, 1e-6) << c.name;
    // Pause, death, sleep and flight stop the walking but not the tracking, so the distance above
    // is checked before these rows leave the loop.
    if (!c.moves) {
      EXPECT_EQ(q.speed, 0) << c.name;
      EXPECT_EQ(q.x, x0) << c.name;
      continue;
    }
    // Adding 720 before the remainder brings negative angles into 0 to 360: for "right", 30 - 90 =
    // -60 becomes 660 and then 300.
    EXPECT_NEAR(std::fmod(q.direction + 720, 360), std::fmod(c.direction + 720, 360), 1e-6) << c.name;
    if (c.speed >= 0) {
      EXPECT_NEAR(q.speed, c.speed, 1e-9) << c.name;
    } else {
      // One Move_test a frame: 70 x 1.5 / 70 = 1.5 units along yaw direction.
      EXPECT_EQ(q.speed, 0) << c.name;
      EXPECT_NEAR(std::hypot(q.x - x0, q.y - y0), 1.5, 1e-6) << c.name;
    }
  }
  EXPECT_NEAR(std::fmod(-90.0 + 360, 360), 270, 0);  // pushed up the stick reads -90:
  {
    ObjPlayer q;
    q.screenw = kW;
    q.screenh = kH;
    q.analog_y = kH - 185;
    eng::input().reset();
    eng::input().feed_pointer_down(0, 110, 610);
    frame([&] { move_stick(q); });
    // Screen y grows downwards, yet a push from 610 up to 560 reads -90 and not 90.
    eng::input().feed_pointer_move(0, 110, 560);
    frame([&] { move_stick(q); });
    EXPECT_NEAR(q.analog_direction, -90, 1e-4);
  }
}

TEST_F(Hud, MoveStickStaysOnDesktopAndWithTheButtonLayoutAndASecondFingerDoesNotMoveIt) {
  // Either condition alone is enough to leave the stick alone: the desktop with layout 0, and the
  // phone with layout 1. No finger is taken and analog_x keeps its resting 35.
  for (auto [type, keys] : {std::pair{eng::PlatformType::Desktop, 0}, std::pair{eng::PlatformType::PhoneA, 1}}) {
    eng::platform().set_type(type);
    global.Keys = keys;
    ObjPlayer q;
    q.screenh = kH;
    eng::input().reset();
    eng::input().feed_pointer_down(0, 200, 300);
    frame([&] { move_stick(q); });
    EXPECT_EQ(q.device_used, -1);
    EXPECT_EQ(q.analog_x, 35);
  }
  eng::platform().set_type(eng::PlatformType::PhoneA);
  global.Keys = 0;
  ObjPlayer q;
  q.screenw = kW;
  q.screenh = kH;
  eng::input().reset();
  // The corner moves to 300 - 75 = 225 and 400 - 75 = 325, so that the centre lies right under the
  // finger.
  eng::input().feed_pointer_down(0, 300, 400);  // re-centres under the first finger
  frame([&] { move_stick(q); });
  EXPECT_EQ(q.analog_x, 225);
  EXPECT_EQ(q.analog_y, 325);
  eng::input().feed_pointer_move(0, 300, 340);
  // The second finger goes down in the same frame in which the first one moves. The stick must
  // follow the first, so the direction comes from its 60 pixels upwards and the corner does not
  // jump.
  eng::input().feed_pointer_down(1, 100, 650);  // a second finger in the left half
  frame([&] { move_stick(q); });
  EXPECT_EQ(q.analog_x, 225);
  EXPECT_EQ(q.device_used, 0);
  EXPECT_NEAR(q.analog_direction, -90, 1e-4);
  // Lifting the holder frees the stick and stops the player at once. The next press centres it
  // anew, at 400 - 75 = 325.
  eng::input().feed_pointer_up(0, 300, 340);  // the holder lifts: a new press takes the stick
  frame([&] { move_stick(q); });
  EXPECT_EQ(q.device_used, -1);
  EXPECT_EQ(q.speed, 0);
  eng::input().feed_pointer_down(0, 400, 500);
  frame([&] { move_stick(q); });
  EXPECT_EQ(q.analog_x, 325);
}

// ---- blocks 3 and 4 -------------------------------------------------------------------------------

TEST_F(Hud, UnderWaterTheBucketFillsTheMatchGoesOutAndTheScreenIsTinted) {
  // The line is at 28 and counts as under water; 28.01 is above it. The picture in hand changes
  // only below the line and not in Heaven, where the player is lifted to 600 instead.
  struct Case {
    int boss, loc;
    double z;
    int img, want_img;
    bool tinted;
    double want_z;
  };
  const Case cases[] = {
      {0, 0, 28, 21, 59, true, 28},      // Forest: Bucket to Bucket Water
      {0, 0, 28, 58, 0, true, 28},       // a Fire match goes out
      {0, 0, 28.01, 21, 21, false, 28.01},
      {1, 1, 20, 21, 59, true, 20},      // the Hell arena counts
      {0, 2, 28, 21, 21, false, 600},    // Heaven: back from above instead
  };
  for (const Case& c : cases) {
    global.bossLoc = c.boss;
    global.winiLoc[0] = c.loc;
    p.z = c.z;
    p.zspeed = 5;
    // The tint's strength is cleared for each row, so every tinted row must read 0.5 after its one
    // frame whatever came before.
    p.iund = 0;
    hold(0, kSheetItems, c.img, 3);
    const auto log = frame([&] {
      water_tint(p);
      heaven_fall(p);
    });
    EXPECT_EQ(p.uImg[0], c.want_img) << c.z << " " << c.loc;
    EXPECT_EQ(p.z, c.want_z);
    // In the Hell arena the tint is a plain rectangle, elsewhere the underwater sprite, so the row
    // decides which one to look for.
    const auto tint = c.boss == 1 ? of(log, "rect") : of(log, "sprite", kSprUnderwater);
    EXPECT_EQ(tint.size(), c.tinted ? 1u : 0u) << c.z << " " << c.loc;
    if (c.tinted) {
      EXPECT_EQ(tint[0].blend, eng::Blend::Additive);
      EXPECT_EQ(p.iund, 0.5);
    }
  }
  // The tint hangs from the bottom edge across the whole width, higher with the view pitched down.
  global.bossLoc = 0;
  global.winiLoc[0] = 0;
  p.z = 10;
  p.pitchC = 50;
  const auto log = frame([&] { water_tint(p); });
  const auto t = of(log, "sprite", kSprUnderwater);
  ASSERT_EQ(t.size(), 1u);
  double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
  for (const auto& v : t[0].corners) {
    minx = std::min(minx, double(v.x)), maxx = std::max(maxx, double(v.x));
    miny = std::min(miny, double(v.y)), maxy = std::max(maxy, double(v.y));
  }
  EXPECT_NEAR(minx, 0, 1e-3);
  EXPECT_NEAR(maxx, kW, 1e-3);
  EXPECT_NEAR(maxy, kH, 1e-3);
  // At a pitch of 50 the tint is twice the screen's height, 1440 pixels. With its lower edge at
  // 720 it therefore reaches 720 pixels above the top of the screen.
  EXPECT_NEAR(maxy - miny, kH * (140.0 / 140 + 1), 1e-2);
}

// ---- Part of the HUD: drain and combat values -----------------------------------------------------

TEST_F(Hud, SurvivalDrainTable) {
  // Speed is the only sign of walking here, and each row is one call, so the differences are the
  // amounts for a single frame.
  struct Case {
    const char* name;
    int survival, pause;
    double speed, endurance, hunger, health;
    double want_end, want_hunger, want_health;
    const char* toast;
  };
  // Hunger falls by 0.003 a frame. Endurance gains 0.001 at rest and loses 0.00025 per unit of
  // speed, 0.00075 at speed 3. Each empty bar costs 0.01 health, so both cost 0.02, and hunger
  // then has the toast. Creative refills endurance and health even while paused but leaves hunger
  // at 40.
  const Case cases[] = {
      {"standing tops up to 100", 1, 0, 0, 99.9995, 50, 50, 100, 49.997, 50, ""},
      {"walking", 1, 0, 3, 50, 50, 50, 50 - 0.00075, 49.997, 50, ""},
      {"food above 100 is cut", 1, 0, 0, 50, 150, 50, 50.001, 100, 50, ""},
      {"both bars empty", 1, 0, 4, 0, 0.001, 50, 0, 0, 49.98, "I'm hungry"},
      {"tired", 1, 0, 4, 0, 50, 50, 0, 49.997, 49.99, "I'm tired"},
      {"paused: none", 1, 1, 4, 0, 0.001, 50, 0, 0.001, 50, ""},
      {"creative refills", 0, 1, 4, 3, 40, 20, 100, 40, 100, ""},
  };
  for (const Case& c : cases) {
    global.Survival = c.survival;
    p.pause = c.pause;
    p.speed = c.speed;
    global.Endurance = c.endurance;
    global.Hunger = c.hunger;
    global.Health = c.health;
    p.txtT.clear();
    survival_drain(p);
    EXPECT_NEAR(global.Endurance, c.want_end, 1e-9) << c.name;
    EXPECT_NEAR(global.Hunger, c.want_hunger, 1e-9) << c.name;
    EXPECT_NEAR(global.Health, c.want_health, 1e-9) << c.name;
    EXPECT_EQ(p.txtT, c.toast) << c.name;
  }
  // The loop allows a small error; this asks for the exact value, still standing from the creative
  // row. That row's pause is also still on when the boots are tried below.
  EXPECT_EQ(global.Endurance, 100);  // exactly
  hold(0, kSheetItems, 72, 0);       // Levitation Boots, whatever the count
  survival_drain(p);
  EXPECT_EQ(p.txtT, "Flight Mode On");
}

TEST_F(Hud, AttackValueTable) {
  struct Case {
    int spr, img;
    long long cnt;
    int arrow;
    long long arrows;
    double want;
  };
  // Picture 27 of sheet 113 takes its value from the arrow slot: arrow 10 gives 400 while some are
  // left and 0 when the count is 0. Picture 28 gives 5 beside an arrow count of 9. Items without a
  // value of their own, and the empty hand, give 3.
  const Case cases[] = {
      {113, 9, 1, 0, 0, 10},      {113, 17, 1, 0, 0, 150},   {113, 18, 1, 0, 0, 12.5},
      {113, 26, 1, 0, 0, 300},    {113, 27, 1, 10, 4, 400},  {113, 28, 1, 0, 9, 5},
      {113, 27, 1, 10, 0, 0},     {113, 3, 1, 0, 0, 3},      {126, 5, 10, 0, 0, 3},
      {127, 21, 1, 0, 0, 3},      {0, 0, 0, 0, 0, 3},
  };
  for (const Case& c : cases) {
    hold(0, c.spr, c.img, c.cnt);
    p.aImg[0] = c.arrow;
    p.aCnt[0] = c.arrows;
    EXPECT_DOUBLE_EQ(attack_value(p), c.want) << c.spr << "/" << c.img;
  }
  // A pickaxe chosen while paused reads its own class, not the sword's of the last unpaused frame.
  hold(0, 113, 20, 1);
  hold(1, 113, 2, 1);
  p.pause = 1;
  // Changing the cell after the pause has begun is the point of this part: survival_drain must
  // work out the value again although it drains nothing while paused.
  p.uCell = 1;
  survival_drain(p);
  EXPECT_EQ(global.Exp, 3);
}

TEST_F(Hud, ArmourSumTable) {
  struct Piece {
    int spr, img;
    long long cnt;
  };
  struct Case {
    std::vector<Piece> slots;
    double want;
  };
  const Case cases[] = {
      {{}, 0},
      {{{116, 0, 1}}, 1},
      {{{116, 8, 1}, {116, 17, 1}, {116, 26, 1}, {116, 35, 1}}, 99.6},
      {{{116, 8, 0}, {117, 9, 1}}, 2},  // an empty slot counts nothing; an animal body like a wood body
  };
  for (const Case& c : cases) {
    // All four slots are emptied first, because a row lists only the pieces it needs and would
    // otherwise keep those of the row before.
    for (size_t k = 0; k < 4; ++k) p.hSpr[k] = p.hImg[k] = 0, p.hCnt[k] = 0;
    for (size_t k = 0; k < c.slots.size(); ++k) {
      p.hSpr[k] = c.slots[k].spr;
      p.hImg[k] = c.slots[k].img;
      p.hCnt[k] = c.slots[k].cnt;
    }
    EXPECT_NEAR(armour_sum(p), c.want, 1e-9) << c.slots.size();
  }
}

// ---- status ---------------------------------------------------------------------------------------

TEST_F(Hud, HeartTable) {
  struct Case {
    double v;
    int k, want;
  };
  // Heart k is full from 20k + 10: heart 0 at 10, heart 4 at 90. Heart 1 is half from 20, but
  // heart 0 only from 2, so that 1.99 already shows an empty row. A negative value is empty too.
  const Case cases[] = {{9.99, 0, 1}, {10, 0, 2}, {1.99, 0, 0}, {2, 0, 1}, {29.99, 1, 1},
                        {19.99, 1, 0}, {20, 1, 1}, {90, 4, 2}, {100, 4, 2}, {-5, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(heart_image(c.v, c.k), c.want) << c.v << " heart " << c.k;
}

TEST_F(Hud, HeartsInSurvivalTheLabelInCreative) {
  global.Survival = 1;
  global.Health = 55;
  global.Hunger = 100;
  global.Endurance = 0;
  auto log = frame([&] { hud_status(p); });
  const auto hearts = of(log, "sprite", kSprHeart);
  // Five hearts for each of three bars, in the order health, hunger, endurance. Each bar has its
  // own three pictures from empty to full, so a full hunger heart is 5 and an empty endurance
  // heart is 6. At 55 health heart 2 is full (from 50) and heart 3, which starts at 60, is empty.
  ASSERT_EQ(hearts.size(), 15u);
  EXPECT_EQ(hearts[2].tex.sub, 2);   // health heart 2 full at 55
  EXPECT_EQ(hearts[3].tex.sub, 0);   // heart 3 empty
  EXPECT_EQ(hearts[5].tex.sub, 5);   // hunger full
  EXPECT_EQ(hearts[10].tex.sub, 6);  // endurance empty
  EXPECT_NEAR(centre(hearts[0]).x, 64, 1e-3);
  EXPECT_NEAR(centre(hearts[10]).x, 640 + 241.5, 1e-3);  // endurance runs right to left
  // Four steps of 40 pixels separate the first and the last heart of a bar, and endurance counts
  // them leftwards.
  EXPECT_NEAR(centre(hearts[14]).x, 640 + 241.5 - 160, 1e-3);
  global.Survival = 0;
  log = frame([&] { hud_status(p); });
  EXPECT_TRUE(of(log, "sprite", kSprHeart).empty());
  bool label = false;
  for (const auto& t : of(log, "text")) label = label || t.text == "Creative Mode";
  EXPECT_TRUE(label);
}

// A boss with nothing but the three values the bar asks for. The default pd lies far beyond the
// range of 300, so a new one stays hidden until a test brings it near.
struct TestBoss : GameObject, BossBarFields {
  double hp = 0, pd = 1e9, pDistance = 300;
  double bar_hp() const override { return hp; }
  double bar_pd() const override { return pd; }
  double bar_range() const override { return pDistance; }
};

TEST_F(Hud, BossBarShowsABossInRangeTheLaterCoveringTheEarlier) {
  register_game_families();
  // The test type is registered under the real kind numbers with their real parents, so the HUD
  // finds it as it would find the true bosses.
  eng::register_kind<TestBoss>(o_yeti, kind_name_of(o_yeti), kind_parents(o_yeti));
  eng::register_kind<TestBoss>(o_witch, kind_name_of(o_witch), kind_parents(o_witch));
  auto* yeti = eng::get<TestBoss>(eng::create(o_yeti, 0, 0));
  yeti->hp = 123.4;
  yeti->pd = 400;  // out of range
  auto log = frame([&] { hud_status(p); });
  EXPECT_TRUE(of(log, "sprite", kSprBoss).empty());
  yeti->pd = 299;
  auto* witch = eng::get<TestBoss>(eng::create(o_witch, 0, 0));
  witch->hp = 7.5;
  witch->pd = 10;
  log = frame([&] { hud_status(p); });
  const auto bars = of(log, "sprite", kSprBoss);
  // Both bars are drawn at once, the witch's after the yeti's, so hers lies on top. The text
  // rounds to the nearest whole number: 123.4 reads 123 and 7.5 reads 8.
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].tex.sub, 2);
  EXPECT_EQ(bars[1].tex.sub, 3);
  std::vector<std::string> texts;
  for (const auto& t : of(log, "text")) texts.push_back(t.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "123 hp"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "8 hp"), texts.end());
}

TEST_F(Hud, TargetBarShowsTwentyEightFramesFilledWithinBounds) {
  struct Case {
    double hHP, fill;
  };
  // One value within the bounds and one beyond each end: 180 must fill no more than 100, and -30
  // must not run out to the left.
  for (const Case c : {Case{40, 40}, Case{180, 100}, Case{-30, 0}}) {
    p.hBar = 30;
    p.hHP = c.hHP;
    int frames = 0;
    for (int i = 0; i < 40; ++i) {
      const auto log = frame([&] { hud_status(p); });
      const auto bars = of(log, "healthbar");
      if (bars.empty()) continue;
      ++frames;
      ASSERT_EQ(bars.size(), 2u);
      // The bar is 120 pixels wide and starts at 580, so each percent is 1.2 pixels: 40 ends at
      // 628, 100 at 700 and 0 at 580.
      EXPECT_NEAR(bars[0].corners[4].x, 640 - 60 + 1.2 * c.fill, 1e-3) << c.hHP;
      EXPECT_NEAR(bars[0].alpha, 0.6, 1e-6);
    }
    EXPECT_EQ(frames, 28) << c.hHP;
  }
}

TEST_F(Hud, CraftbarSegmentsAndTheRingGoesAtOnce) {
  struct Case {
    double value;
    size_t segments;
  };
  // Segments run from 0 up to and including the value, so 1.5 gives two and 0 still gives one,
  // while -1 gives none. They stand 10 degrees apart, so 35 closes the circle with its 36th.
  for (const Case c : {Case{1.5, 2}, Case{34.5, 35}, Case{35, 36}, Case{0, 1}, Case{-1, 0}}) {
    const auto log = frame([&] { DrawCraftbar(500, 300, c.value, 90, kSprRingSegment, eng::kWhite, 1, 1); });
    const auto segs = of(log, "sprite", kSprRingSegment);
    // Each segment is drawn twice, first in black and then in its colour, so segment 9 is found at
    // entries 18 and 19.
    EXPECT_EQ(segs.size(), 2 * c.segments) << c.value;
    if (c.segments > 9) {  // segment 9 (90 degrees) stands straight above the point
      EXPECT_NEAR(centre(segs[19]).x, 500, 1e-3);
      EXPECT_NEAR(centre(segs[19]).y, 300 - 90, 1e-3);
      EXPECT_EQ(segs[18].colour, eng::kBlack);
    }
  }
  p.buildRT = 12;
  frame([&] { hud_mining_ring(p); });
  EXPECT_NEAR(p.stickA, 0.2, 1e-9);
  // The ring fades in, reaching 0.2 after one frame, but has no fade out: once buildRT is down to
  // 1 its alpha is 0 in the same frame and nothing is drawn.
  p.buildRT = 1;
  const auto log = frame([&] { hud_mining_ring(p); });
  EXPECT_EQ(p.stickA, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(Hud, ToastLife) {
  struct Case {
    int rewrite_at;   // frame of a second write, -1 none
    int cleared_at;   // first frame after which txtT is empty
  };
  // A second write starts the whole life again. Frame 50 becomes the first of the new 104, so the
  // text is cleared at 49 + 104 = 153.
  for (const Case c : {Case{-1, 104}, Case{50, 153}}) {
    HudToast t;
    toast(t, "Hello");
    int cleared = -1;
    for (int f = 1; f <= 200 && cleared < 0; ++f) {
      if (f == c.rewrite_at) toast(t, "Again");
      frame([&] { toast_frame(t, {kW, kH, 1.28, 1, 0}); });
      if (f == 90) {
        EXPECT_LT(t.txtY, 0.01);  // still fully in after 90 frames
      }
      if (t.txtT.empty()) cleared = f;
    }
    EXPECT_EQ(cleared, c.cleared_at) << c.rewrite_at;
  }
  // Drawn at the bottom, where it settles 150w above the edge.
  HudToast t;
  toast(t, "Here");
  eng::gfx().set_halign(eng::HAlign::Centre);  // the pass's text state
  eng::gfx().set_valign(eng::VAlign::Middle);
  std::vector<eng::DrawRecord> log;
  // Forty frames are enough for the slide to settle and too few for the toast to leave. The log
  // kept is the last frame's, with the text at 720 - 192 = 528.
  for (int f = 0; f < 40; ++f) log = frame([&] { toast_frame(t, {kW, kH, 1.28, 1, 0}); });
  const auto texts = of(log, "text");
  // The text is drawn twice at almost the same place, and the white copy comes second so that it
  // lies on top.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NEAR(centre(texts[0]).y, kH - 150 * 1.28, 0.5);
  EXPECT_EQ(texts[1].colour, eng::kWhite);
  EXPECT_EQ(of(log, "roundrect").size(), 1u);
}

TEST_F(Hud, UnderwaterSoundLoopsBelowTheLineAndSurfacingBreathes) {
  // Counts the log lines that begin with "play", the number and a space. The space matters:
  // without it sound 5 would also match a line for sound 51.
  auto plays = [](int snd) {
    int n = 0;
    for (const std::string& line : eng::audio().log())
      if (line.rfind("play " + std::to_string(snd) + " ", 0) == 0) ++n;
    return n;
  };
  p.z = 28;
  for (int i = 0; i < 3; ++i) frame([&] { hud_status(p); });
  EXPECT_EQ(plays(kSndUnderwater), 1);  // started once, looped
  EXPECT_TRUE(eng::is_playing(kSndUnderwater));
  // Three frames above the line, yet each surfacing sound is counted once, so they belong to the
  // crossing and not to being above water.
  p.z = 40;
  for (int i = 0; i < 3; ++i) frame([&] { hud_status(p); });
  EXPECT_FALSE(eng::is_playing(kSndUnderwater));
  EXPECT_EQ(plays(kSndAir), 1);
  EXPECT_EQ(plays(kSndAirLong), 1);
  EXPECT_EQ(plays(kSndSplash1), 1);
}

// ---- the overlay ----------------------------------------------------------------------------------

TEST_F(Hud, LoadingFaceIsOpaqueSixFramesAndGoneAfterFiftyOne) {
  global.Health = 100;
  int opaque = 0, drawn = 0;
  bool help = false;
  for (int f = 1; f <= 60; ++f) {
    const auto log = frame([&] { death_overlay(p); });
    const auto fill = of(log, "rect");
    // A frame counts as drawn by its filling rectangle, and as opaque by that rectangle's alpha.
    // Sixty frames run past the end of the fade, so the total of 50 also shows that the face does
    // not come back.
    if (fill.empty()) continue;
    ++drawn;
    if (fill[0].alpha >= 1) ++opaque;
    for (const auto& t : of(log, "text")) help = help || t.text.find("Tap 2 time(s)") != std::string::npos;
  }
  EXPECT_EQ(opaque, 6);
  EXPECT_EQ(drawn, 50);
  EXPECT_TRUE(help);
  EXPECT_NE(loading_help("ru", 0).find("Нажмите 1 раз(а)"), std::string::npos);
  EXPECT_NE(loading_help("en", 0).find("Tap 1 time(s)"), std::string::npos);
}

TEST_F(Hud, DeathFadesInAfterTheEyeSinksAndLeavesOnce) {
  global.Health = 0;
  // The veil starts almost clear, so that what is seen afterwards is the fade of the death and not
  // the rest of the loading face.
  p.alBlack = 0.0001;
  int sunk = -1, fired = -1;
  for (int f = 1; f <= 150; ++f) {
    // No world pass runs here, so the sinking of the eye is done by hand. Losing an eighth a
    // frame, it comes below 0.1 in frame 36, and only from there does the veil climb.
    p.camHeight -= p.camHeight / 8;  // the world pass of a dead player
    if (sunk < 0 && p.camHeight < 0.1) sunk = f;
    const auto log = frame([&] { death_overlay(p); });
    if (fired < 0 && !eng::services().calls_of("ad_show").empty()) fired = f;
    // Frame 100 lies well inside the climb, 64 frames after the eye touched down and before the
    // leaving in frame 110, so the text must be readable by then.
    if (f == 100) {
      bool die = false;
      for (const auto& t : of(log, "text")) die = die || t.text == "YOU DIE!";
      EXPECT_TRUE(die);
    }
    if (fired > 0) break;
  }
  EXPECT_EQ(sunk, 36);
  EXPECT_EQ(fired - sunk + 1, 75);  // the 75th frame of the climb, which starts with the eye on the ground
  EXPECT_EQ(eng::services().calls_of("ad_show").size(), 1u);
}

// ---- effects and buttons --------------------------------------------------------------------------

TEST_F(Hud, PortalFlashShowsTheArrivalPortalsTextureFor88Frames) {
  register_game_families();
  register_stations();
  auto* portal = eng::get<Portal>(eng::create(o_portal, 0, 0));
  // The portal picks its texture from a range, so only the bounds can be checked, and the flash is
  // then looked for under the number this portal really has.
  EXPECT_GE(portal->tx, kSprPortalFirst);
  EXPECT_LT(portal->tx, kSprPortalFirst + kPortalTextures);
  p.portID = portal->id();
  p.portA = 2;
  // The loop runs longer than the flash, and only frames that draw the portal's texture are
  // counted, so a flash that never ended would give 120.
  int frames = 0;
  for (int f = 0; f < 120; ++f) {
    const auto log = frame([&] { hud_effects(p); });
    const auto flash = of(log, "sprite", portal->tx);
    if (flash.empty()) continue;
    ++frames;
    EXPECT_EQ(flash[0].blend, eng::Blend::Additive);
  }
  EXPECT_EQ(frames, 88);
}

TEST_F(Hud, UseButtonByClassAndDirectionButtonsShrinkWhileHeld) {
  struct Case {
    int spr, img;
    long long cnt;
    int glyph;  // -1: hidden
  };
  // The glyph follows the class of the item and not its sheet: three items of sheet 113 give three
  // different glyphs and a fourth hides the button. The empty hand shows the same glyph as the
  // item of sheet 127.
  const Case cases[] = {{113, 10, 1, 1}, {113, 20, 1, 2}, {113, 28, 1, 3}, {127, 5, 1, 0},
                        {0, 0, 0, 0},    {113, 2, 1, -1}, {126, 3, 4, -1}};
  global.Keys = 1;
  for (const Case& c : cases) {
    hold(0, c.spr, c.img, c.cnt);
    const auto use = of(frame([&] { hud_buttons(p); }), "sprite", kSprButtonUse);
    ASSERT_EQ(use.size(), c.glyph < 0 ? 0u : 1u) << c.spr << "/" << c.img;
    if (c.glyph >= 0) {
      EXPECT_EQ(use[0].tex.sub, c.glyph);
    }
  }
  eng::input().feed_key('W', true);
  // Thirty frames let the sizes settle: the held W goes to 1.5 while the untouched S rests at 2.5.
  for (int i = 0; i < 30; ++i) frame([&] { hud_buttons(p); });
  EXPECT_NEAR(p.oWSc, 1.5, 1e-3);
  EXPECT_NEAR(p.oSSc, 2.5, 1e-3);
  // Layout 0 draws no direction buttons.
  global.Keys = 0;
  // Pictures 0 to 3 of the arrow sheet are the direction buttons, so with this layout any arrow
  // picture still drawn must be numbered 4 or higher. W is still held here and makes no
  // difference.
  const auto arrows = of(frame([&] { hud_buttons(p); }), "sprite", kSprButtonArrow);
  for (const auto& a : arrows) EXPECT_GE(a.tex.sub, 4);
}

TEST_F(Hud, HotbarKeysSelectAlsoWhilePausedTheHotbarRisesWithAScreen) {
  p.pause = 1;
  // The higher key is fed first, so the result of 4, the zero-based cell of key 5, comes from the
  // order of the key codes and not from the order of the presses.
  eng::input().feed_key('5', true);
  eng::input().feed_key('2', true);
  frame([&] { hud_buttons(p); });
  EXPECT_EQ(p.uCell, 4);  // the later code of two wins
  hold(2, 126, 4, 7);
  p.pauseA = 0;
  p.alTelect = 1;
  const auto log = frame([&] { hud_buttons(p); });
  const auto cells = of(log, "sprite", kSprCrafting);
  ASSERT_GE(cells.size(), 7u);
  // At rest the cells stand 46.5 above the lower edge; a fully open screen lifts them by 120 more,
  // to 720 - 166.5 = 553.5.
  EXPECT_NEAR(centre(cells[0]).y, kH - 46.5 - 120, 1e-3);
  bool count = false;
  for (const auto& t : of(log, "text")) count = count || t.text == "7";
  EXPECT_TRUE(count);
}

TEST_F(Hud, AnAfterHudHookDrawsOverTheOverlayEvenWithoutTheHud) {
  // The colour is one that serves as a mark for the hook's own rectangle. Being last in the log
  // means being on top, and it must be there with showGUI at 0 too, when the HUD itself is not
  // drawn.
  after_hud_hooks().push_back([](ObjPlayer&) {
    eng::gfx().set_colour(0x123456);
    eng::gfx().draw_rect(0, 0, 10, 10);
  });
  for (int gui : {1, 0}) {
    p.showGUI = gui;
    const auto rects = of(frame([&] { gui_pass(p); }), "rect");
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back().colour, 0x123456u) << gui;
    if (gui == 1) {
      EXPECT_EQ(rects.front().colour, eng::kBlack);  // the loading face below it
    }
  }
  // The hook list is shared by the whole program, so it is emptied here to keep this rectangle out
  // of the following tests.
  after_hud_hooks().clear();
}

// Nothing at an alpha of 0.01 or less reaches the renderer, whatever fades.
TEST_F(Hud, NothingVanishedIsDrawn) {
  register_game_families();
  global.Survival = 1;
  p.pause = 1;
  // Several fading parts are started at different strengths, with the black veil almost gone at
  // 0.02. Over 120 frames they pass through the small alphas, where each must stop drawing instead
  // of sending an invisible shape.
  p.pauseA = 1;
  p.alBlack = 0.02;
  p.aCnt[0] = 3;
  p.alTelect = 1;
  p.bldAlpha = 0.5;
  for (int f = 0; f < 120; ++f)
    for (const auto& r : frame([&] { gui_pass(p); })) EXPECT_GT(r.alpha, 0.01) << r.prim << " " << r.tex.index << " " << f;
}

}  // namespace
