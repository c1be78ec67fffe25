/*
 * Tests the profile, the world options, the slot files, the journals and the commit list against
 * files in a test save root. Readers carry values from those files into `global` and a TestPlayer;
 * SaveStat goes the other way and puts a slot's files in place together or not at all. Most tests
 * write input files, make one call, then compare both memory and disk. Two slot numbers matter
 * throughout: global.SaveSlot is the slot the game was loaded from, while the player's saveSlot is
 * the one being written.
 */
#include "player/saves.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../engine/temp_dir.h"
#include "engine/files.h"
#include "engine/ini.h"
#include "engine/platform.h"
#include "global.h"
#include "player/save_commit.h"

namespace {

using eng::Root;
using eng::test::read_ini_real;
using eng::test::read_save_text;

// Gives save_view() the fields, panels and position it needs. The view refers to this object, so
// LoadSett(save_view(p)) changes p itself.
struct TestPlayer : SaveFields, InventoryPanels {
  double x = 0, y = 0, z = 0;
};

class SavesTest : public eng::test::SaveRootTest {
 protected:
  void SetUp() override { global.reset(); }
  // The journal may still be open after a save, so it is closed before the globals are reset. The
  // chest hook outlives a test and can hold a lambda that captures that test's locals by
  // reference, so it has to be cleared here.
  void TearDown() override {
    global.WorldFile.close();
    chest_saver() = nullptr;
    global.reset();
  }
  static bool exists(const std::string& name) { return eng::file_exists(Root::Save, name); }
  void put(const std::string& name, const std::string& text) { roots.put_save(name, text); }

  TestPlayer p;
};

// ---- Profile ----

struct DefaultCase {
  const char* name;
  ProfileDefaults defaults;
  double view, senc;
  int snow, tap, jump, keys, clouds;
};

// The two readers share most defaults but differ in view distance (350 against 500), snow and auto
// jump, so the same file must give different results.
TEST_F(SavesTest, ProfileWithoutKeysGivesEachReaderItsDefaults) {
  const DefaultCase cases[] = {
      {"game", kGameProfileDefaults, 350, 750, 1, 1, 0, 1, 0},
      {"menu", kMenuProfileDefaults, 500, 750, 0, 1, 1, 1, 0},
  };
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The file holds one key that read_profile's checked settings do not use; read_profile_look
    // later returns it as BonusDay.
    put("Appconfig.ini", "[Data]\nJump=1.2.2024\n");
    read_profile(c.defaults, p);
    EXPECT_EQ(global.ViewDistance, c.view);
    EXPECT_EQ(global.Senc, c.senc);
    EXPECT_EQ(global.Snow, c.snow);
    EXPECT_EQ(global.Tapmode, c.tap);
    EXPECT_EQ(global.Autojump, c.jump);
    EXPECT_EQ(global.Keys, c.keys);
    EXPECT_EQ(global.Clouds, c.clouds);
    EXPECT_EQ(p.cell, 0);
  }
  read_profile_look();
  EXPECT_EQ(global.BonusDay, "1.2.2024");
  EXPECT_EQ(global.armorBody[4], 4);
  EXPECT_EQ(global.armorBody[0], -1);
}

TEST_F(SavesTest, ProfileRoundTripKeepsNumbersExactly) {
  global.ViewDistance = 1500.125;
  // This sum has no exact binary form, so it comes back equal only if the file keeps enough
  // digits; 1500.125 above is exact in binary.
  global.Senc = 0.1 + 733;
  global.Snow = 2;
  global.Tapmode = 0;
  global.Autojump = 1;
  global.Keys = 0;
  global.Clouds = 1;
  // 2^40 + 1 does not fit in 32 bits and would lose its last 1 in a float, so a narrowing step on
  // the way to the file or back would show.
  global.eqoint[3] = (std::int64_t{1} << 40) + 1;
  global.armorBody[6] = 3;
  p.cSpr[0] = 126, p.cImg[0] = 2, p.cCnt[0] = 64;
  p.cSpr[1] = 126, p.cImg[1] = 3, p.cCnt[1] = 123456789;
  p.cell = 2;
  p.uSpr[0] = 126, p.uImg[0] = 7, p.uCnt[0] = 5, p.uell = 1;
  p.hSpr[2] = 126, p.hImg[2] = 9, p.hCnt[2] = 1;
  p.aSpr[0] = 115, p.aImg[0] = 9, p.aCnt[0] = 30;
  ASSERT_TRUE(write_profile(p, true));

  const TestPlayer before = p;
  // Both the globals and the panels are emptied, so the values checked below can only come from
  // the file.
  global.reset();
  p = TestPlayer{};
  read_profile(kGameProfileDefaults, p);
  read_profile_look();
  EXPECT_EQ(global.ViewDistance, 1500.125);
  EXPECT_EQ(global.Senc, 0.1 + 733);
  EXPECT_EQ(global.Snow, 2);
  EXPECT_EQ(global.Tapmode, 0);
  EXPECT_EQ(global.Autojump, 1);
  EXPECT_EQ(global.Keys, 0);
  EXPECT_EQ(global.Clouds, 1);
  EXPECT_EQ(global.eqoint[3], (std::int64_t{1} << 40) + 1);
  EXPECT_EQ(global.armorBody[6], 3);
  EXPECT_EQ(p.cSpr, before.cSpr);
  EXPECT_EQ(p.cCnt, before.cCnt);
  EXPECT_EQ(p.cell, 2);
  EXPECT_EQ(p.uCnt, before.uCnt);
  EXPECT_EQ(p.hImg, before.hImg);
  EXPECT_EQ(p.aCnt, before.aCnt);
}

TEST_F(SavesTest, AchievementWriteChangesOnlyItsKey) {
  put("Appconfig.ini", "[Data]\nViewDistance=800\neqoint2=4\n; kept\n");
  global.eqoint[2] = 9;
  // Index 2 selects the key eqoint2; the other setting and the comment line must survive the
  // rewrite byte for byte.
  ASSERT_TRUE(write_achievement(2));
  EXPECT_EQ(read_save_text("Appconfig.ini"), "[Data]\nViewDistance=800\neqoint2=9\n; kept\n");
  // Ten lies past the last achievement, so the write is refused.
  EXPECT_FALSE(write_achievement(10));
}

struct BrokenCase {
  const char* text;
  double view, senc;
  int snow, cell;
};

// Text that is not a finite number gives the default: nan, 12abc and 1,5 are all rejected. A real
// number out of range is clamped instead: a view distance of 1e9 becomes 20000 and 5 becomes 100,
// while Snow goes from 7 to 2 and from -1e300 to 0. A key under an unclosed section header is not
// found. The selected cell is limited too, 999 ending at 1 and -5 at 0.
TEST_F(SavesTest, BrokenProfilesGiveDefaultsKeyByKeyAndClamp) {
  const BrokenCase cases[] = {
      {"", 350, 750, 1, 0},
      {"[Data]\nViewDistance=1500\nSenc=50\n", 1500, 50, 1, 0},
      {"[Data]\nViewDistance=1e9\nSenc=-3\nSnow=7\n", 20000, 50, 2, 0},
      {"[Data]\nViewDistance=nan\nSenc=inf\nSnow=x\n", 350, 750, 1, 0},
      {"[Data]\nViewDistance=12abc\nSenc=1,5\n", 350, 750, 1, 0},
      {"[Data]\nViewDistance=5\nSnow=-1e300\n", 100, 750, 0, 0},
      {"[Data]\nViewDist", 350, 750, 1, 0},
      {"\x01\xff[Da ta]\n=\n==\n[Data\nViewDistance=900", 350, 750, 1, 0},
      {"[Data]\nSenc=800\n[cInv]\ncell=999\ncSpr0=126\ncImg0=2\ncCnt0=1e300\ncSpr1=99999999\ncImg1=1\ncCnt1=4\n", 350,
       800, 1, 1},
      {"[cInv]\ncell=-5\ncSpr0=126\ncImg0=2\ncCnt0=-7\n", 350, 750, 1, 0},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Without fresh globals and panels, a value read in the previous case could pass for a default
    // in this one.
    global.reset();
    p = TestPlayer{};
    put("Appconfig.ini", c.text);
    read_profile(kGameProfileDefaults, p);
    EXPECT_EQ(global.ViewDistance, c.view);
    EXPECT_EQ(global.Senc, c.senc);
    EXPECT_EQ(global.Snow, c.snow);
    EXPECT_EQ(p.cell, c.cell);
    for (int i = 0; i < kBagStored; ++i) EXPECT_GE(p.cCnt[size_t(i)], 0);
  }
  EXPECT_EQ(p.cCnt[0], 0);  // the last case's negative count is cleared
}

TEST_F(SavesTest, BrokenWorldOptionsAndSlotFilesAreClamped) {
  // Each option has its own range: location 9 becomes 2, size -1 becomes 0 and mode 1e9 becomes 1.
  put("WorldIni.ini", "[wIni0]\nwiniLoc0=9\nwiniSize0=-1\nwiniWorld0=2\n[wIni3]\nwiniTrees3=0\nwiniMode3=1e9\n");
  read_world_options();
  EXPECT_EQ(global.winiLoc[0], 2);
  EXPECT_EQ(global.winiSize[0], 0);
  EXPECT_EQ(global.winiWorld[0], 2);
  EXPECT_EQ(global.winiTrees[3], 0);
  EXPECT_EQ(global.winiMode[3], 1);
  EXPECT_EQ(global.winiSize[4], 2);  // untouched sections take the defaults
  EXPECT_EQ(global.winiAnimals[4], 1);

  // The keys and the globals have different names: ScaleWorld fills BossWorld, and anim3 fills
  // levCont3. An x of 1e12 stops at 4096, whereas the unreadable y takes the Forest's starting
  // value, 2695.
  put("Sett1.ini", "[Data]\nPlayerPosX=1e12\nPlayerPosY=nope\nScaleWorld=5\nanim3=-2\nPrincess=2\n");
  // The name is accepted with a leading backslash and still finds Sett1.ini in the save root.
  global.settFile = "\\Sett1.ini";
  global.SaveSlot = 1;
  global.winiLoc[1] = 0;
  LoadSett(save_view(p));
  EXPECT_EQ(p.x, 4096);
  EXPECT_EQ(p.y, 2695);
  EXPECT_EQ(p.z, 102);
  EXPECT_EQ(global.BossWorld, 1);
  EXPECT_EQ(global.levCont3, 0);
  EXPECT_EQ(global.Princess, 2);
}

TEST_F(SavesTest, AWorldOptionFileThatIsNoIniIsKeptAsideBeforeTheDefaultsReturn) {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes at the end of the last sample; a plain character pointer
  // would stop at the first of them.
  const std::string damaged[] = {""s, "not an ini\x01\x02\nat all\n"s, "[wIni0]\nwiniLoc0=1\0\0\0"s};
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    // An earlier damaged copy is already there, so the test also shows that it gets replaced.
    put("WorldIni.ini.damaged", "an older one");
    put("WorldIni.ini", bytes);
    // A value other than the default shows that the reader really resets the option when it
    // rejects the file.
    global.winiLoc[0] = 2;
    testing::internal::CaptureStderr();
    read_world_options();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("WorldIni.ini.damaged"), std::string::npos) << err;
    EXPECT_EQ(global.winiLoc[0], 0);
    EXPECT_EQ(read_save_text("WorldIni.ini.damaged"), bytes);  // the newest damaged file is kept
    // Once the damaged file is moved away, writing creates a readable one that holds the defaults,
    // even for sections that were never set.
    ASSERT_TRUE(write_world_options());
    EXPECT_EQ(read_ini_real(Root::Save, "WorldIni.ini", "wIni4", "winiSize4"), 2);
  }
  // A readable file stays where it is, with a comment and a stray line.
  put("WorldIni.ini", "; mine\n[wIni1]\nwiniLoc1=2\nstray\n");
  // The loop leaves its last copy behind; without this deletion the final check would fail for the
  // wrong reason.
  eng::file_delete(Root::Save, "WorldIni.ini.damaged");
  read_world_options();
  EXPECT_EQ(global.winiLoc[1], 2);
  EXPECT_FALSE(exists("WorldIni.ini.damaged"));
}

// ---- Slot file ----

TEST_F(SavesTest, LoadSettDefaultsPlaceThePlayerByLocation) {
  // Rows are indexed by winiLoc: 0 Forest, 1 Frozenland, 2 Heaven. Sett3.ini does not exist, so
  // every coordinate is a default.
  const SlotPosition expected[] = {{1235, 2695, 102}, {3087, 2978, 150}, {2063, 1960, 374}};
  global.SaveSlot = 3;
  global.settFile = "Sett3.ini";
  for (int loc = 0; loc < 3; ++loc) {
    global.winiLoc[3] = loc;
    LoadSett(save_view(p));
    EXPECT_EQ(p.x, expected[loc].x);
    EXPECT_EQ(p.y, expected[loc].y);
    EXPECT_EQ(p.z, expected[loc].z);
    EXPECT_EQ(global.PlayerPosX, p.x);
  }
  // The arena takes precedence over the location, which is still 2 from the loop.
  global.bossLoc = 1;
  LoadSett(save_view(p));
  EXPECT_EQ(p.x, 2388);
  EXPECT_EQ(p.z, 246);
  // Loading from a missing slot file must not create it.
  EXPECT_FALSE(exists("Sett3.ini"));
}

TEST_F(SavesTest, InitSettStartsTheForestByWorldType) {
  // No world is built, so every column top is 0 and the ground starts stand 30 up.
  const SlotPosition expected[] = {{1235, 2695, 102}, {1968, 1968, 30}, {2000, 2000, 30}, {3707, 2072, 30}};
  put("Sett1.ini", "[Data]\nPlayerPosX=1\nanim2=1\n");  // a slot file is never read by a new world
  for (int type = 0; type < 4; ++type) {
    // After the reset the slot in use is 0, so the world type is read from entry 0.
    global.winiWorld[0] = type;
    InitSett(save_view(p));
    EXPECT_EQ(p.x, expected[type].x);
    EXPECT_EQ(p.y, expected[type].y);
    EXPECT_EQ(p.z, expected[type].z);
  }
  // The file has anim2=1, so a zero here proves that it was not read.
  EXPECT_EQ(global.levCont2, 0);
  // A new world also fills in the starting places of the other locations; entry 1 is Frozenland's.
  EXPECT_EQ(p.slotPos[1].x, 3087);
}

TEST_F(SavesTest, InitStatAndLoadStat) {
  global.Level = 7;
  global.Health = 3;
  InitStat();
  EXPECT_EQ(global.Level, 1);
  EXPECT_EQ(global.Health, 100);
  EXPECT_EQ(global.Day, 1);
  // Health has no key here and is filled from HealthMax, giving 140.5. Armor is cut from 400 to
  // 100, and the missing ManaMax and Exp take 100 and 1.
  put("Appconfig.ini", "[Data]\nLevel=4\nHealthMax=140.5\nDay=12\nArmor=400\n");
  LoadStat();
  EXPECT_EQ(global.Level, 4);
  EXPECT_EQ(global.HealthMax, 140.5);
  EXPECT_EQ(global.Health, 140.5);
  EXPECT_EQ(global.Day, 12);
  EXPECT_EQ(global.Armor, 100);
  EXPECT_EQ(global.ManaMax, 100);
  EXPECT_EQ(global.Exp, 1);
}

TEST_F(SavesTest, Texts) {
  // Hours, minutes and seconds are not padded, so five minutes prints as 5, and two spaces precede
  // the day.
  EXPECT_EQ(slot_caption(9, 5, 30, 3), "9:5:30  Day: 3");
  // The arguments are world type, mode and size, in that order.
  EXPECT_EQ(slot_summary(0, 1, 2), "Original. Survival. Big.");
  EXPECT_EQ(slot_summary(1, 0, 1), "Terrain. Creative. Normal.");
}

// ---- SaveStat ----

class SavesSlotSaveTest : public SavesTest {
 protected:
  void SetUp() override {
    // The base set-up resets the globals, so it has to run before the values below are assigned.
    SavesTest::SetUp();
    // Slot 1 is loaded: a Terrain world with trees, in the Forest.
    global.SaveSlot = 1;
    global.winiWorld[1] = 1;
    global.winiTrees[1] = 1;
    global.winiSize[1] = 2;
    global.winiMode[1] = 1;
    global.settFile = "Sett1.ini";
    // The journals of the game in play carry the number 0 whichever slot was loaded, while tree
    // and cave logs carry the loaded slot's number. No heaven0.TXT is written, so saving must
    // remove the stale heaven2.TXT below.
    put("world0.TXT", "a1@2#3$4&\n");
    put("hell0.TXT", "r5@6#7&\n");
    put("TreeMap1.txt", "r1@1#0$1&\n");
    put("TreeMapHell1.txt", "r2@2#0$1&\n");
    put("NoiseMap1.txt", "r3@3#3$20&\n");
    put("heaven2.TXT", "stale\n");
    // These old values must be overwritten by the save, while the comment line must remain.
    put("Sett2.ini", "[Data]\nPlayerPosXhell=1\nanim6=1\n; note\n");
    p.slotPos[1] = {3000.25, 2978, 150};  // as loaded from slot 1
    // The target differs from the loaded slot 1, so the save must also copy the logs and world
    // options across.
    p.saveSlot = 2;
    p.x = 1234.5678901234;
    p.y = 987.000001;
    p.z = 140.75;
    p.cSpr[0] = 126, p.cImg[0] = 2, p.cCnt[0] = 9, p.cell = 1;
    global.Level = 5;
    global.levCont4 = 1;
    global.BossHell = 0;
    global.Princess = 1;
    global.Day = 3;
  }
};

TEST_F(SavesSlotSaveTest, SavingToAnotherSlotWritesAndCopiesEverything) {
  ASSERT_TRUE(SaveStat(save_view(p)));
  EXPECT_EQ(global.settFile, "Sett2.ini");
  // Saving elsewhere does not change which slot counts as loaded; only the settings file and the
  // chest slot move to 2.
  EXPECT_EQ(global.SaveSlot, 1);
  EXPECT_EQ(global.SaveSlotChest, 2);
  // Slot file: every key of the game in play, Time2 and Info2; other lines kept.
  EXPECT_EQ(read_ini_real(Root::Save, "Sett2.ini", "Data", "PlayerPosX"), 1234.5678901234);
  EXPECT_EQ(read_ini_real(Root::Save, "Sett2.ini", "Data", "PlayerPosXhell"), 3000.25);
  // The fallback of 1 makes a missing key fail the check, since it could otherwise pass for a
  // stored 0.
  EXPECT_EQ(read_ini_real(Root::Save, "Sett2.ini", "Data", "ScaleHell", 1), 0);
  EXPECT_EQ(read_ini_real(Root::Save, "Sett2.ini", "Data", "anim4"), 1);
  EXPECT_EQ(read_ini_real(Root::Save, "Sett2.ini", "Data", "anim6"), 0);
  const eng::Ini sett(Root::Save, "Sett2.ini");
  EXPECT_EQ(sett.read_string("Data", "Info2", ""), "Terrain. Survival. Big.");
  EXPECT_NE(sett.read_string("Data", "Time2", "").find("  Day: 3"), std::string::npos);
  EXPECT_NE(read_save_text("Sett2.ini").find("; note"), std::string::npos);
  // The caption's time is the platform clock's.
  eng::platform().set_fake_time(9, 5, 30);
  // The loaded slot is still 1, so the second save repeats the whole copy; this time the clock is
  // fixed and the caption can be compared exactly.
  ASSERT_TRUE(SaveStat(save_view(p)));
  eng::platform().clear_fake_clock();
  EXPECT_EQ(eng::Ini(Root::Save, "Sett2.ini").read_string("Data", "Time2", ""), "9:5:30  Day: 3");
  // Journals (a missing one deletes the slot's copy), tree and cave logs.
  EXPECT_EQ(read_save_text("world2.TXT"), "a1@2#3$4&\n");
  EXPECT_EQ(read_save_text("hell2.TXT"), "r5@6#7&\n");
  EXPECT_FALSE(exists("heaven2.TXT"));
  EXPECT_EQ(read_save_text("TreeMap2.txt"), "r1@1#0$1&\n");
  EXPECT_EQ(read_save_text("TreeMapHell2.txt"), "r2@2#0$1&\n");
  // Slot 1 has no such tree log, so none may appear in slot 2.
  EXPECT_FALSE(exists("TreeMapHeaven2.txt"));
  EXPECT_EQ(read_save_text("NoiseMap2.txt"), "r3@3#3$20&\n");
  // World options of slot 1 under section 2.
  EXPECT_EQ(read_ini_real(Root::Save, "WorldIni.ini", "wIni2", "winiWorld2"), 1);
  EXPECT_EQ(global.winiMode[2], 1);
  // Profile: progress, settings and the hotbar without cells 6 and 7.
  EXPECT_EQ(read_ini_real(Root::Save, "Appconfig.ini", "Data", "isSaved"), 1);
  EXPECT_EQ(read_ini_real(Root::Save, "Appconfig.ini", "Data", "Level"), 5);
  EXPECT_EQ(read_ini_real(Root::Save, "Appconfig.ini", "cInv", "cCnt0"), 9);
  const eng::Ini prof(Root::Save, "Appconfig.ini");
  EXPECT_TRUE(prof.key_exists("uInv", "uSpr5"));
  EXPECT_FALSE(prof.key_exists("uInv", "uSpr6"));
  EXPECT_FALSE(exists(std::string(kCommitListName)));

  // Loading slot 2 again gives the same place and flags.
  global.reset();
  TestPlayer back;
  global.SaveSlot = 2;
  global.settFile = "Sett2.ini";
  read_world_options();
  LoadSett(save_view(back));
  EXPECT_EQ(back.x, 1234.5678901234);
  EXPECT_EQ(back.y, 987.000001);
  EXPECT_EQ(back.z, 140.75);
  EXPECT_EQ(back.slotPos[1].x, 3000.25);
  EXPECT_EQ(global.levCont4, 1);
  EXPECT_EQ(global.BossHell, 0);
  EXPECT_EQ(global.Princess, 1);
  read_slot_captions();
  EXPECT_FALSE(global.SaveTime[2].empty());
  // No Sett1.ini was ever written, so slot 1 has no caption although it is the loaded slot.
  EXPECT_TRUE(global.SaveTime[1].empty());
  EXPECT_EQ(read_slot_info(2), "Terrain. Survival. Big.");
}

// When source and target are the same slot, its tree and cave logs are already in place.
// NoiseMap2.txt stays untouched and TreeMap1.txt is not copied, while the journals still go from
// number 0 to number 2.
TEST_F(SavesSlotSaveTest, SavingToTheLoadedSlotCopiesOnlyTheJournals) {
  global.SaveSlot = 2;
  global.winiWorld[2] = 1;
  global.winiTrees[2] = 1;
  put("NoiseMap2.txt", "mine\n");
  ASSERT_TRUE(SaveStat(save_view(p)));
  EXPECT_EQ(read_save_text("world2.TXT"), "a1@2#3$4&\n");
  EXPECT_EQ(read_save_text("NoiseMap2.txt"), "mine\n");
  EXPECT_FALSE(exists("TreeMap2.txt"));
}

TEST_F(SavesSlotSaveTest, FrozenlandSaveKeepsTheOtherLocations) {
  put("Sett2.ini", "[Data]\nPlayerPosX=100\nPlayerPosXheaven=200\n");
  global.settFile = "Sett2.ini";
  global.SaveSlot = 2;
  global.winiLoc[2] = 1;
  // Loading also remembers the positions of the locations the player is not in, and the save
  // writes those back. Only the Frozenland key, PlayerPosXhell, takes the new x of 3100.
  LoadSett(save_view(p));
  p.x = 3100;
  ASSERT_TRUE(SaveStat(save_view(p)));
  EXPECT_EQ(read_ini_real(Root::Save, "Sett2.ini", "Data", "PlayerPosX"), 100);
  EXPECT_EQ(read_ini_real(Root::Save, "Sett2.ini", "Data", "PlayerPosXheaven"), 200);
  EXPECT_EQ(read_ini_real(Root::Save, "Sett2.ini", "Data", "PlayerPosXhell"), 3100);
}

TEST_F(SavesSlotSaveTest, ArenaPositionIsNeverStored) {
  // In the arena the live x of about 1234.57 belongs to no location, so both keys must come from
  // slotPos, even the one for the current location.
  global.bossLoc = 1;
  global.winiLoc[1] = 1;
  p.slotPos[0].x = 55;
  p.slotPos[1].x = 3087;
  ASSERT_TRUE(SaveStat(save_view(p)));
  EXPECT_EQ(read_ini_real(Root::Save, "Sett2.ini", "Data", "PlayerPosX"), 55);
  EXPECT_EQ(read_ini_real(Root::Save, "Sett2.ini", "Data", "PlayerPosXhell"), 3087);
}

TEST_F(SavesSlotSaveTest, SlotZeroSavesNothing) {
  p.saveSlot = 0;
  // Slot 0 is refused before anything is staged: no file appears and the settings file name stays
  // the same.
  EXPECT_FALSE(SaveStat(save_view(p)));
  EXPECT_FALSE(exists("Appconfig.ini"));
  EXPECT_FALSE(exists("WorldIni.ini"));
  EXPECT_FALSE(exists("world2.TXT"));
  EXPECT_EQ(global.settFile, "Sett1.ini");
}

TEST_F(SavesSlotSaveTest, FailedWriteLeavesTheOldSave) {
  const std::string old_sett = read_save_text("Sett2.ini");
  put("world2.TXT", "old\n");
  // A directory under the target's name makes the replacement of that one journal fail, and the
  // whole save has to be undone because of it.
  std::filesystem::create_directories(roots.save_path("hell2.TXT"));  // cannot be replaced
  EXPECT_FALSE(SaveStat(save_view(p)));
  EXPECT_EQ(read_save_text("Sett2.ini"), old_sett);
  EXPECT_EQ(read_save_text("world2.TXT"), "old\n");
  // Even a deletion that the save would have made is not carried out.
  EXPECT_EQ(read_save_text("heaven2.TXT"), "stale\n");
  EXPECT_FALSE(exists("TreeMap2.txt"));
  EXPECT_FALSE(exists("Appconfig.ini"));
  EXPECT_FALSE(exists("WorldIni.ini"));
  // Saving copies slot 1's options, with world type 1, into entry 2; a failure must return that
  // entry to 0.
  EXPECT_EQ(global.winiWorld[2], 0);  // the options in memory are put back too
  for (const std::string& f : eng::list_files(Root::Save)) EXPECT_EQ(f.find(".save-new"), std::string::npos) << f;
  EXPECT_FALSE(exists(std::string(kCommitListName)));
}

TEST_F(SavesSlotSaveTest, ChestsStageIntoTheSameCommit) {
  int seen = -1;
  std::string sett_while_saving;
  // The hook receives the target slot and the open commit, so a chest file staged here appears
  // together with the rest of the save. The locals are captured by reference and stay alive
  // through the call.
  chest_saver() = [&](int slot, SaveCommit& c) {
    seen = slot;
    sett_while_saving = global.settFile;
    c.stage_text("store2_1_2_3.ini", "[Data]\ncell=0\n");
  };
  ASSERT_TRUE(SaveStat(save_view(p)));
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(sett_while_saving, "Sett1.ini");  // the game in play's file until the save is made
  EXPECT_TRUE(exists("store2_1_2_3.ini"));
}

TEST_F(SavesSlotSaveTest, SaveRowRefreshesTheCaption) {
  // A successful save to a row makes that row the player's save slot and refreshes its caption in
  // memory, with no separate call to read_slot_captions().
  ASSERT_TRUE(save_to_slot(save_view(p), 3));
  EXPECT_EQ(p.saveSlot, 3);
  EXPECT_NE(global.SaveTime[3].find("Day: 3"), std::string::npos);
  EXPECT_EQ(global.winiTrees[3], 1);
  EXPECT_EQ(read_ini_real(Root::Save, "WorldIni.ini", "wIni3", "winiWorld3"), 1);
  // Row 0 is refused here as well.
  EXPECT_FALSE(save_to_slot(save_view(p), 0));
}

TEST_F(SavesSlotSaveTest, AFailedSaveRowKeepsTheSlotInUse) {
  const int before = p.saveSlot;
  const std::string sett = global.settFile;
  std::filesystem::create_directories(roots.save_path("hell3.TXT"));  // cannot be replaced
  EXPECT_FALSE(save_to_slot(save_view(p), 3));
  // The row becomes the current slot only if the save succeeds, so both the number and the
  // settings file name must be unchanged.
  EXPECT_EQ(p.saveSlot, before);
  EXPECT_EQ(global.settFile, sett);
  EXPECT_FALSE(exists("Sett3.ini"));
}

TEST_F(SavesSlotSaveTest, TheJournalIsReopenedForAppending) {
  // The save has to copy a journal that is open for writing, then leave it open at its end. The
  // line added afterwards must reach world0.TXT only, not the copy made for slot 2.
  global.WorldFile.open_append(Root::Save, "world0.TXT");
  ASSERT_TRUE(SaveStat(save_view(p)));
  ASSERT_TRUE(global.WorldFile.is_open());
  global.WorldFile.write_string("r1@1#1&");
  global.WorldFile.writeln();
  global.WorldFile.close();
  EXPECT_EQ(read_save_text("world0.TXT"), "a1@2#3$4&\nr1@1#1&\n");
  EXPECT_EQ(read_save_text("world2.TXT"), "a1@2#3$4&\n");
}

// ---- Single-key writes ----

TEST_F(SavesTest, SingleKeyWritesKeepTheRestAndSlotZeroWritesNothing) {
  put("Sett1.ini", "[Data]\nPlayerPosX=5.5\nanim4=0\n");
  global.settFile = "Sett1.ini";
  // In slot 0 the flag still changes in memory, so the story goes on, but the call returns false
  // and writes no file.
  EXPECT_FALSE(set_story_flag(0, 4, 1));
  EXPECT_EQ(global.levCont4, 1);
  EXPECT_FALSE(write_arena_boss_flags(0));
  EXPECT_EQ(read_save_text("Sett1.ini"), "[Data]\nPlayerPosX=5.5\nanim4=0\n");
  EXPECT_FALSE(exists("Sett0.ini"));

  EXPECT_TRUE(set_story_flag(1, 4, 1));
  EXPECT_EQ(read_save_text("Sett1.ini"), "[Data]\nPlayerPosX=5.5\nanim4=1\n");
  // The boss flags are stored as ScaleWorld and ScaleHell. Only the first was cleared, so the
  // second is written with its reset value of 1.
  global.BossWorld = 0;
  EXPECT_TRUE(write_arena_boss_flags(1));
  EXPECT_EQ(read_ini_real(Root::Save, "Sett1.ini", "Data", "ScaleWorld", 1), 0);
  EXPECT_EQ(read_ini_real(Root::Save, "Sett1.ini", "Data", "ScaleHell"), 1);
  EXPECT_EQ(read_ini_real(Root::Save, "Sett1.ini", "Data", "PlayerPosX"), 5.5);
}

TEST_F(SavesTest, UserEventEightWritesSettingsAndPanels) {
  p.x = 10, p.y = 20, p.z = 30;
  global.ViewDistance = 640;
  global.Tapmode = 0;
  ASSERT_TRUE(save_settings_event(save_view(p)));
  // The event also copies the player's position into the globals.
  EXPECT_EQ(global.PlayerPosY, 20);
  const eng::Ini prof(Root::Save, "Appconfig.ini");
  EXPECT_EQ(prof.read_real("Data", "ViewDistance", 0), 640);
  // This path writes only some of the settings: ViewDistance is stored, but Tapmode is left out
  // although it was changed. The panels are included, again without cell 6.
  EXPECT_FALSE(prof.key_exists("Data", "Tapmode"));
  EXPECT_TRUE(prof.key_exists("aInv", "aCnt2"));
  EXPECT_FALSE(prof.key_exists("uInv", "uCnt6"));
}

TEST_F(SavesTest, UnsavedChestFilesAreCleared) {
  put("store0_1_2_3.ini", "x");
  put("store1_1_2_3.ini", "x");
  // The number after "store" is the slot, and 0 marks chests of a game not yet saved; slot 1's
  // file must stay.
  clear_unsaved_chests();
  EXPECT_FALSE(exists("store0_1_2_3.ini"));
  EXPECT_TRUE(exists("store1_1_2_3.ini"));
}

// ---- Commit lists ----

TEST_F(SavesTest, ReadersCompleteAPendingCommit) {
  put("Sett2.ini", "[Data]\nPlayerPosX=1\n");
  put("Sett2.ini.save-new", "[Data]\nPlayerPosX=2\n");
  put("world2.TXT", "old\n");
  // The list is whole because it finishes with "end". R moves the temporary file over its target,
  // D deletes a file, and the line that is neither is skipped without stopping the rest.
  put(std::string(kCommitListName), "R\tSett2.ini.save-new\tSett2.ini\nbogus line\nD\tworld2.TXT\nend\n");
  global.settFile = "Sett2.ini";
  global.SaveSlot = 2;
  // The commit has to be completed before the slot file is read, otherwise x would be the old 1
  // and not 2.
  LoadSett(save_view(p));
  EXPECT_EQ(p.x, 2);
  EXPECT_FALSE(exists("world2.TXT"));
  EXPECT_FALSE(exists("Sett2.ini.save-new"));
  EXPECT_FALSE(exists(std::string(kCommitListName)));
}

// The first two lists are refused outright, since "end" must be present and must be the last line.
// The third is whole, but its source is not the target's name plus .save-new, so that move is
// skipped. In each case the old file stays, and both the staged file and the list are removed.
TEST_F(SavesTest, ACommitListThatIsNotWholeIsDropped) {
  const char* lists[] = {
      "R\tSett2.ini.save-new\tSett2.ini\n",                   // no closing line
      "R\tSett2.ini.save-new\tSett2.ini\nend\nD\tSett2.ini\n",  // something after it
      "R\tother.ini\tSett2.ini\nend\n",                       // a temporary name that is not ours: skipped
  };
  for (const char* list : lists) {
    SCOPED_TRACE(list);
    put("Sett2.ini", "old");
    put("Sett2.ini.save-new", "new");
    put("other.ini", "other");
    put(std::string(kCommitListName), list);
    // Dropping a list counts as success, because nothing is left pending.
    EXPECT_TRUE(complete_pending_commit());
    EXPECT_EQ(read_save_text("Sett2.ini"), "old");
    EXPECT_EQ(read_save_text("other.ini"), "other");
    EXPECT_FALSE(exists("Sett2.ini.save-new"));
    EXPECT_FALSE(exists(std::string(kCommitListName)));
  }
}

}  // namespace
