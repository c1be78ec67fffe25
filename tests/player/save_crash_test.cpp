// A save killed at any moment leaves the slot either as it was or as the save made it, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "../engine/temp_dir.h"
#include "engine/files.h"
#include "engine/ini.h"
#include "engine/random.h"
#include "global.h"
#include "player/save_commit.h"
#include "player/saves.h"

namespace {

using eng::Root;

// Supplies the fields, panels and position that save_view() needs, without a runtime instance.
struct TestPlayer : SaveFields, InventoryPanels {
  double x = 0, y = 0, z = 0;
};

// A body of 200001 bytes makes the copying take long enough for a kill to land in the middle of
// it.
std::string big(char c) { return std::string(200000, c) + "\n"; }

class SavesCrashTest : public eng::test::SaveRootTest {
 protected:
  void TearDown() override { global.reset(); }

  // Slot 2 holds the old save; the game in play (slot 1, trees on, a Terrain world without a cave
  // log) is the new one.
  void old_state() {
    // A killed run can leave a commit list behind; it must be finished before the old files are
    // laid down, or a later completion would change them.
    complete_pending_commit();
    for (const char* f : {"Sett2.ini", "world2.TXT", "hell2.TXT", "heaven2.TXT", "TreeMap2.txt", "NoiseMap2.txt"})
      eng::file_delete(Root::Save, f);
    eng::write_file_atomic(Root::Save, "Sett2.ini", "[Data]\nPlayerPosX=100\n");
    eng::write_file_atomic(Root::Save, "world2.TXT", big('o'));
    eng::write_file_atomic(Root::Save, "hell2.TXT", big('o'));
    eng::write_file_atomic(Root::Save, "heaven2.TXT", big('o'));
    eng::write_file_atomic(Root::Save, "TreeMap2.txt", "old\n");
    eng::write_file_atomic(Root::Save, "NoiseMap2.txt", "old\n");
    global.reset();
    global.SaveSlot = 1;
    global.winiWorld[1] = 1;
    global.winiTrees[1] = 1;
    player = TestPlayer{};
    player.saveSlot = 2;
    player.x = 200;
  }

  void new_state_sources() {
    eng::write_file_atomic(Root::Save, "world0.TXT", big('n'));
    eng::write_file_atomic(Root::Save, "hell0.TXT", big('n'));
    eng::write_file_atomic(Root::Save, "TreeMap1.txt", "new\n");
  }

  // 0 old, 1 new, -1 a mix.
  static int classify() {
    const eng::Ini sett(Root::Save, "Sett2.ini");
    // A missing position reads as -1, which matches neither 100 nor 200 and so counts as a mix.
    const double x = sett.read_real("Data", "PlayerPosX", -1);
    const auto text = [](const char* f) { return eng::read_file(Root::Save, f).value_or("<none>"); };
    const bool is_old = x == 100 && text("world2.TXT") == big('o') && text("hell2.TXT") == big('o') &&
                        text("heaven2.TXT") == big('o') && text("TreeMap2.txt") == "old\n" &&
                        text("NoiseMap2.txt") == "old\n";
    const bool is_new = x == 200 && text("world2.TXT") == big('n') && text("hell2.TXT") == big('n') &&
                        text("heaven2.TXT") == "<none>" && text("TreeMap2.txt") == "new\n" &&
                        text("NoiseMap2.txt") == "<none>";
    return is_old ? 0 : is_new ? 1 : -1;
  }

  TestPlayer player;
};

TEST_F(SavesCrashTest, KilledSaveLeavesOldOrNewSlot) {
  new_state_sources();
  old_state();
  // One undisturbed save proves that the new state is reachable and measures the time from which
  // the kill delays are drawn.
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(SaveStat(save_view(player)));
  const double save_us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  ASSERT_EQ(classify(), 1);

  eng::Rng rng(20240917);
  int seen[2] = {0, 0};
  const auto start = std::chrono::steady_clock::now();
  int runs = 0;
  for (; runs < 200 && std::chrono::steady_clock::now() - start < std::chrono::seconds(15); ++runs) {
    old_state();
    // The child sends one byte just before it saves, so the parent's delay starts at the save and
    // not at the fork.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child works on its own copy of the globals and the player. It leaves through _exit so
    // that it neither runs the test framework's teardown nor flushes output buffers inherited from
    // the parent.
    if (child == 0) {
      close(ready[0]);
      const char c = 1;
      if (write(ready[1], &c, 1) != 1) _exit(2);
      SaveStat(save_view(player));
      _exit(0);
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    // The bound is 1.5 times the measured save: for a save of 2000 us it is 3000 us, so some kills
    // come after the work is done.
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(rng.random(save_us * 1.5))));
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before its files are examined; until this call its pid cannot be
    // reused, so the kill cannot hit another process.
    waitpid(child, &status, 0);

    // Recovery decides the outcome: a whole commit list is carried through to the new state, and
    // anything less is dropped, leaving the old one.
    ASSERT_TRUE(complete_pending_commit());
    const int outcome = classify();
    ASSERT_NE(outcome, -1) << "run " << runs;
    ++seen[outcome];
    for (const std::string& f : eng::list_files(Root::Save)) {
      ASSERT_EQ(f.find(".save-new"), std::string::npos) << f;
      ASSERT_EQ(f.find(".tmp-"), std::string::npos) << f;  // the killed writer's temporaries are swept too
    }
  }
  EXPECT_GE(runs, 50);
  // Both outcomes turned up, so the kills landed on both sides of the commit.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  std::printf("save took %.0f us; %d runs: %d old, %d new\n", save_us, runs, seen[0], seen[1]);
}

}  // namespace
