#include "player/obj_player.h"
#include "screens/gui_pass.h"
#include "screens/map_overlay.h"

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/ini.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "engine/temp_dir.h"
#include "game_rooms.h"
#include "global.h"
#include "headless_game.h"
#include "player/player_room.h"
#include "run_report.h"
#include "world/block_store.h"
#include "world/edit_journal.h"
#include "world/world_log.h"
#include "world/world_queries.h"

namespace {

TEST(PlayerHelpers, FrameTimeFactorAndFrameCount) {
  global.reset();
  ease_delta(33333);
  EXPECT_NEAR(global.Delta, 1, 1e-3);
  ease_delta(0);  // a frame of no length changes nothing
  EXPECT_NEAR(global.Delta, 1, 1e-3);
  for (int i = 0; i < 30; ++i) ease_delta(66667);
  EXPECT_NEAR(global.Delta, 2, 1e-2);
  for (int i = 0; i < 30; ++i) ease_delta(1000);  // very short frames settle at a third
  EXPECT_NEAR(global.Delta, 1.0 / 3, 1e-6);
  EXPECT_DOUBLE_EQ(fps_count(15), 2);
  EXPECT_DOUBLE_EQ(fps_count(0), 1);
  global.reset();
}

TEST(PlayerHelpers, HeldItemModes) {
  struct Case {
    int spr, img;
    long long cnt;
    int mode, modeMod, modeBow, texid;
  };
  const Case cases[] = {
      {113, 4, 1, 0, 0, 0, 4},    {113, 9, 1, 1, 0, 0, 9},   {113, 26, 1, 2, 0, 0, 26},
      {113, 27, 1, 3, 0, 0, 27},  {113, 28, 1, 3, 0, 1, 28}, {126, 12, 5, 100, 0, 0, 12},
      {127, 72, 1, 0, 1, 0, 7},   {115, 3, 9, 0, 1, 0, 7},   {126, 12, 0, 0, 1, 0, 12},
      {0, 0, 0, 0, 1, 0, 7},
  };
  for (const Case& c : cases) {
    const HeldMode m = classify_held(c.spr, c.img, c.cnt, 7);
    EXPECT_EQ(m.mode, c.mode) << c.spr << "/" << c.img;
    EXPECT_EQ(m.modeMod, c.modeMod) << c.spr << "/" << c.img;
    EXPECT_EQ(m.modeBow, c.modeBow) << c.spr << "/" << c.img;
    EXPECT_EQ(m.texid, c.texid) << c.spr << "/" << c.img;
  }
}

using test_game::PlayerRoom;

TEST_F(PlayerRoom, CreationLaysOutTheRoomAndTheJournalOpensForANewWorld) {
  roots.put_data("StegoHorn.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n# n\nvn 0 0 1\n# t\nvt 0 0\n# f\nf 1/1/1 2/1/1 3/1/1\n");
  enter();
  ObjPlayer& p = player();
  EXPECT_EQ(eng::count(o_weapon), 1);
  EXPECT_EQ(eng::input().vkeys().size(), 17u);
  EXPECT_EQ(eng::gfx().model_vertex_count(global.mStegoHorn), 3u);
  EXPECT_EQ(eng::gfx().model_vertex_count(global.mPteroBeak2), 0u);  // a missing file leaves it empty
  EXPECT_EQ(global.ViewDistance, 350);  // the game room's defaults without a profile
  EXPECT_EQ(global.Autojump, 0);
  EXPECT_EQ(global.Survival, 0);
  EXPECT_EQ(p.x, 2000);
  EXPECT_EQ(p.alarm_get(0), 5);

  steps(5);
  EXPECT_EQ(p.pause, 1);
  EXPECT_EQ(p.mapShow, 1);
  EXPECT_EQ(p.mapMode, 1);
  EXPECT_EQ(p.deact, 1);
  const double z = p.z;
  steps(5);
  EXPECT_EQ(p.z, z);  // paused: the body stands still

  // The journal's close button, at (-350w, 180w) with a strict box of 54w.
  const double w = p.scr_scale, cx = p.center_x - 350 * w, cy = p.center_y + 180 * w;
  tap(cx + 54 * w + 1, cy);
  EXPECT_EQ(p.mapShow, 1);
  tap(cx, cy);
  EXPECT_EQ(p.mapShow, 0);
  steps(2);
  EXPECT_EQ(p.pause, 0);
  EXPECT_EQ(p.Telect, 0);
  steps(20);
  EXPECT_DOUBLE_EQ(p.z, 16.0 * (get_max_z(125, 125) + 1) + 12);  // standing on the flat ground

  // The room's end takes the virtual keys away.
  ASSERT_TRUE(eng::room_goto("elsewhere"));
  eng::end_frame();
  EXPECT_TRUE(eng::input().vkeys().empty());
}

// --view-distance wins over the profile's setting; without it the profile's holds.
TEST_F(PlayerRoom, ViewDistanceOptionReplacesTheProfileSetting) {
  roots.put_save("Appconfig.ini", "[Data]\nViewDistance=800\n");
  enter();
  EXPECT_EQ(global.ViewDistance, 800);
  ASSERT_TRUE(eng::room_goto("elsewhere"));
  eng::end_frame();
  LevelOptions o;
  o.world_type = 2;
  o.trees = 0;
  o.view_distance = 512;
  apply_level_options(o);
  enter();
  EXPECT_EQ(global.ViewDistance, 512);

  eng::OptionParser parser;
  register_level_options(parser);
  EXPECT_TRUE(parser.parse({"--view-distance", "512"}));
  EXPECT_EQ(level_options().view_distance, 512);
  for (const char* bad : {"99", "20001", "nan", "far"}) EXPECT_FALSE(parser.parse({"--view-distance", bad})) << bad;
  level_options() = {};
}

// Enter opens the inventory; its close button closes it two frames later and counts toward the advert,
// which the second close shows; a new room starts the count again.
TEST_F(PlayerRoom, TheInventoryClosesTwoFramesAfterItsCloseAndEverySecondCloseShowsAnAdvert) {
  enter();
  ObjPlayer& p = player();
  steps(6);
  close_map(p);
  steps(3);
  eng::services().clear_calls();
  const double w = p.scr_scale, cx = p.center_x - 350 * w, cy = p.center_y + 180 * w;
  for (int close = 1; close <= 2; ++close) {
    eng::input().feed_key(13, true);
    steps(1);
    eng::input().feed_key(13, false);
    EXPECT_EQ(p.Telect, 1);
    EXPECT_EQ(p.workMode, 0);
    steps(3);
    tap(cx, cy);
    EXPECT_EQ(p.timerPause, close == 1 ? 1 : 2);
    EXPECT_EQ(eng::services().calls_of("ad_show").size(), close == 1 ? 0u : 1u);
    steps(1);
    EXPECT_EQ(p.Telect, 1);  // still open, and answering
    EXPECT_EQ(p.pause, 1);
    steps(1);
    EXPECT_EQ(p.Telect, 0);
    EXPECT_EQ(p.pause, 0);
    EXPECT_EQ(p.workMode, 0);
    steps(12);
    EXPECT_LE(p.alTelect, 0.1);
  }
  ASSERT_TRUE(eng::room_goto("elsewhere"));
  eng::end_frame();
  enter();
  EXPECT_EQ(player().timerPause, 2);
}

TEST_F(PlayerRoom, LevelUpShowsAToastWithoutPausing) {
  enter();
  ObjPlayer& p = player();
  steps(6);
  close_map(p);
  steps(3);
  global.LevelProcent = 100;
  steps(1);
  EXPECT_EQ(global.Level, 2);
  EXPECT_EQ(global.LevelProcent, 0);
  EXPECT_EQ(p.popLevel, 1);
  EXPECT_EQ(p.txtT, "Level up!");
  EXPECT_EQ(p.pause, 0);
  steps(80);
  EXPECT_EQ(p.popLevel, 1);  // the toast still shows
  steps(40);
  EXPECT_EQ(p.popLevel, 0);  // cleared with the toast
}

TEST_F(PlayerRoom, CtrlTogglesFlightInCreativeAndTheHotbarKeysSelect) {
  enter();
  ObjPlayer& p = player();
  steps(6);
  close_map(p);
  steps(3);
  eng::input().feed_key(17, true);
  eng::input().feed_key(52, true);
  steps(1);
  EXPECT_EQ(p.flightMode, 1);
  EXPECT_EQ(p.txtT, "Flight On");
  EXPECT_EQ(p.uCell, 3);
  eng::input().feed_key(17, false);
  eng::input().feed_key(32, true);
  const double z = p.z;
  steps(3);
  EXPECT_DOUBLE_EQ(p.z, z + 9);

  // The weapon reads the selected cell when it is drawn.
  p.uSpr[3] = 113;
  p.uImg[3] = 20;
  p.uCnt[3] = 1;
  eng::draw_pass();
  EXPECT_EQ(eng::get<WeaponObject>(eng::first(o_weapon)->id())->mode, 2);

  global.Survival = 1;
  eng::input().feed_key(17, true);
  steps(1);
  EXPECT_EQ(p.flightMode, 1);  // survival: Ctrl does nothing

  eng::game_end();
  ASSERT_TRUE(player_exit_position().has_value());
  EXPECT_EQ(player_exit_position()->z, p.z);
}

TEST_F(PlayerRoom, MouseTurnsTheViewAndATouchAimsAwayFromIt) {
  enter();
  ObjPlayer& p = player();
  steps(6);
  close_map(p);
  steps(3);  // unpaused: the first step only recentres the mouse
  eng::input().feed_pointer_move(0, p.center_x - 60, p.center_y + 30);
  steps(1);
  EXPECT_DOUBLE_EQ(p.yawC, 10);
  EXPECT_DOUBLE_EQ(p.pitchC, 5);
  EXPECT_DOUBLE_EQ(p.yaw, 10);
  steps(1);  // put back at the centre: no further turn
  EXPECT_DOUBLE_EQ(p.yawC, 10);

  eng::input().feed_pointer_down(1, p.center_x, p.center_y);  // a real touch at the centre
  steps(1);
  EXPECT_NEAR(p.yaw, 10 - 1.001, 1e-9);
  EXPECT_NEAR(p.pitch, 5 + 1.001, 1e-9);
  EXPECT_DOUBLE_EQ(p.yawC, 10);  // it never turns the view through the mouse
}

}  // namespace

namespace {

// Leaving the room: the profile always, the slot only for a live player outside the arena with a
// slot chosen, the world options only outside the arena.
TEST_F(PlayerRoom, RoomEndSavesTheSlotOnlyWhenAliveOutsideTheArena) {
  struct Case {
    int saveSlot, dead, bossLoc;
    bool slotSaved, optionsWritten;
  };
  const Case cases[] = {
      {2, 0, 0, true, true},    // alive, saved slot
      {0, 0, 0, false, true},   // unsaved world: nothing but the profile and options
      {3, 1, 0, false, true},   // dead: no save
      {4, 0, 1, false, false},  // a trip into the Hell arena: neither, but the slot is carried
  };
  double view = 1500;
  int written = 2;  // the last winiSize3 that reached WorldIni.ini
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.saveSlot << " " << c.dead << " " << c.bossLoc);
    view += 10;
    enter();
    ObjPlayer& p = player();
    steps(2);
    p.saveSlot = c.saveSlot;
    p.dead = c.dead;
    global.bossLoc = c.bossLoc;
    global.winiSize[3] = c.bossLoc == 0 ? 1 : 0;
    if (c.optionsWritten) written = global.winiSize[3];
    global.ViewDistance = view;
    p.uSpr[0] = 127;
    p.uImg[0] = 3;
    p.uCnt[0] = 4;
    p.uell = 1;
    ASSERT_TRUE(eng::room_goto("elsewhere"));
    eng::end_frame();

    const std::string sett = "Sett" + std::to_string(c.saveSlot) + ".ini";
    EXPECT_EQ(eng::file_exists(eng::Root::Save, sett), c.slotSaved);
    EXPECT_EQ(global.SaveSlot, c.dead == 0 ? c.saveSlot : 0);
    EXPECT_EQ(global.arenaTrip, c.bossLoc == 1 ? 1 : 0);
    EXPECT_EQ(global.bossLoc, c.bossLoc);  // the arena stays open while its boss lives
    eng::Ini world(eng::Root::Save, global.worldIniFile);
    EXPECT_EQ(world.read_real("wIni3", "winiSize3", -1), written);
    eng::Ini profile(eng::Root::Save, global.iniFile);
    EXPECT_EQ(profile.read_real("Data", "ViewDistance", 0), view);
    EXPECT_EQ(profile.read_real("uInv", "uSpr0", 0), 127);
    EXPECT_EQ(profile.read_real("uInv", "uCnt0", 0), 4);
    global.SaveSlot = 0;
    global.bossLoc = 0;
  }
}

TEST_F(PlayerRoom, AchievementsAndUserEventEightReachTheProfileAtOnce) {
  enter();
  ObjPlayer& p = player();
  SetAchieve(3, 2);
  p.x = 2100;
  p.user_event(8);
  eng::Ini profile(eng::Root::Save, global.iniFile);
  EXPECT_EQ(profile.read_real("Data", "eqoint3", 0), 2);
  EXPECT_EQ(profile.read_real("Data", "ViewDistance", 0), 350);
  EXPECT_EQ(global.PlayerPosX, 2100);
}

// Into the Hell arena and back out to the Forest: an unsaved world keeps its edits (journal and
// world), and a saved slot keeps the position it had before the trip, not the arena's.
TEST_F(PlayerRoom, ATripThroughTheArenaKeepsUnsavedEditsAndTheStoredPosition) {
  for (const int slot : {0, 2}) {
    SCOPED_TRACE(slot);
    enter();
    steps(3);
    ObjPlayer* p = &player();
    p->saveSlot = slot;
    if (slot > 0) {
      p->x = 2100;
      ASSERT_TRUE(save_to_slot(save_view(*p), slot));  // the travel screen saves before the trip
    }
    journal_add(100, 100, 10, 1);
    add_block(100, 100, 10, 1);

    global.bossLoc = 1;  // the travel screen's yes to Hell
    enter();
    steps(3);
    p = &player();
    EXPECT_EQ(p->arenaRoom, 1);
    EXPECT_EQ(global.SaveSlot, slot);
    EXPECT_EQ(global.winiLoc[size_t(slot)], 0);  // the slot stays in the Forest
    p->x = 1234;

    global.bossLoc = 0;  // and out again
    p->gotoLoc = 0;
    enter();
    steps(3);
    EXPECT_EQ(cell_kind(100, 100, 10), 1);
    const auto journal = eng::read_file(eng::Root::Save, "world0.TXT");
    ASSERT_TRUE(journal);
    EXPECT_NE(journal->find("a100@100#10$1&"), std::string::npos);
    if (slot > 0) {
      eng::Ini sett(eng::Root::Save, "Sett2.ini");
      EXPECT_EQ(sett.read_real("Data", "PlayerPosX", 0), 2100);
      const auto saved = eng::read_file(eng::Root::Save, "world2.TXT");
      ASSERT_TRUE(saved);
      EXPECT_NE(saved->find("a100@100#10$1&"), std::string::npos);  // the way out saved it
    }
    global.arenaTrip = 0;
  }
}

TEST_F(PlayerRoom, WorldLogLinesReachTheDeveloperLog) {
  eng::platform().set_developer(true);
  enter();
  world_log_echo(false);
  world_log("height file test.txt: missing or unreadable, flat ground used");
  steps(1);
  EXPECT_TRUE(world_log_pending().empty());
  ASSERT_TRUE(eng::room_goto("elsewhere"));
  eng::end_frame();
  eng::platform().set_developer(false);
  world_log_echo(true);
  const auto text = eng::read_file(eng::Root::Save, "level.txt");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("height file test.txt: missing or unreadable, flat ground used\n"), std::string::npos);
}

}  // namespace
