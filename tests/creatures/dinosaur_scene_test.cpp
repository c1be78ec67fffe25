// Runs the game's loop in-process on a Flat world and creates the five dinosaurs in front of the
// player, the pterodactyl high over them, then checks the picture: each one drawn where it stands,
// the pterodactyl above the horizon. With DINOSAUR_SHOTS set to a directory the picture is kept
// there as dinosaurs.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../engine/temp_dir.h"
#include "creatures/creature.h"
#include "engine/assets.h"
#include "engine/image.h"
#include "engine/runner.h"
#include "engine/runtime.h"
#include "game_setup.h"
#include "player/camera_override.h"
#include "player/obj_player.h"

namespace {

constexpr int kStageKind = 900;  // above every kind of the game's table
// The run's frames of the picture before and of the shot (its last); the step of the stage's own
// count on which it creates the dinosaurs (the stage starts with the game room, a frame or two in).
constexpr int kBefore = 44, kShot = 53, kStage = 50;
constexpr double kSideOn = 90;  // they stand in their first pause, side-on to the view

// Where each dinosaur stands, ahead of the player and to its side (the player looks along +x), and
// its body's middle above its z (the pterodactyl's is its flight height).
struct Placed {
  int kind;
  double ahead, side, middle;
};
constexpr Placed kPlaced[] = {
    {o_trex, 420, 110, 43},         {o_triceratops, 270, -210, 28}, {o_stegosaurus, 300, 280, 28},
    {o_velociraptor, 240, -40, 10}, {o_pterodactyl, 600, 0, 0},
};

// A dinosaur's screen point on the last frame, the shot's (its body's middle; the pterodactyl at its flight
// height) and the horizon's row.
struct Seen {
  int kind;
  double x, y;
  bool in_front;
};
std::vector<Seen> seen;
double horizon_y = 0;

// Creates the dinosaurs on its step kStage and, every frame after, projects them as the prompts do.
struct Stage : GameObject {
  int steps = 0;
  std::vector<std::pair<eng::Handle, const Placed*>> made;

  void step() override {
    if (++steps != kStage) return;
    for (const Placed& d : kPlaced) {
      made.emplace_back(eng::create(d.kind, x + d.ahead, y + d.side), &d);
      if (auto* c = eng::get<Creature>(made.back().first)) c->direction = kSideOn;
    }
  }
  void draw_gui() override {
    if (made.empty()) return;
    seen.clear();
    auto* p = dynamic_cast<ObjPlayer*>(eng::first(obj_player));
    if (!p) return;
    const double ez = p->z + p->camHeight;
    for (const auto& [h, d] : made) {
      const auto* c = dynamic_cast<const Creature*>(eng::find(h));
      if (!c) continue;
      const double z = c->kind() == o_pterodactyl ? c->rig.zzz : c->z + d->middle;
      const bool in_front = Convert3d(*p, c->x, c->y, z, p->x, p->y, ez, 0, 0, 0) == 1;
      seen.push_back({c->kind(), p->x_2d[0], p->y_2d[0], in_front});
    }
    Convert3d(*p, p->x + 100000, p->y, ez, p->x, p->y, ez, 0, 0, 0);
    horizon_y = p->y_2d[0];
  }
};

class DinosaurScene : public eng::Game {
 public:
  void register_options(eng::OptionParser& parser) override { register_game_options(parser); }
  void setup(const eng::RunOptions& options) override {
    register_game(options);
    eng::register_kind<Stage>(kStageKind, "dinosaur_stage");
    eng::on_room_change([] {
      const CameraPose at = camera_override().value_or(CameraPose{});
      if (eng::current_room() == "level") eng::create(kStageKind, at.x, at.y);
    });
  }
  std::string start_room(const eng::RunOptions& options) override { return game_start_room(options); }
};

// Pixels in a box around (x, y) where a hide now covers the sky or the snow: clearly changed from
// the picture before and not sky blue (a dinosaur's skin is green, brown or grey, whichever it drew).
int hide_pixels(const eng::Image& before, const eng::Image& after, double x, double y, int half) {
  int n = 0;
  for (int j = int(y) - half; j <= int(y) + half; ++j)
    for (int i = int(x) - half; i <= int(x) + half; ++i) {
      if (!after.in(i, j)) continue;
      const auto p = before.get(i, j), q = after.get(i, j);
      const bool changed = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
      if (changed && q.b <= q.r + 30) ++n;
    }
  return n;
}

TEST(GfxGl, FiveDinosaursStandInFrontWithThePterodactylHighOverThem) {
  eng::test::TempDir dir;
  const char* keep = std::getenv("DINOSAUR_SHOTS");
  const std::string shots = keep && *keep ? keep : dir.path().string();
  std::filesystem::create_directories(shots);
  const std::string before = dir.path().string() + "/before.png", after = shots + "/dinosaurs.png";
  const std::string input = dir.path().string() + "/in.txt";
  // A tap on the close button of the journal a new world opens with.
  eng::test::write_text(input, "10 mouse move 192 590\n11 mouse down 192 590\n12 mouse up 192 590\n");
  std::vector<std::string> args = {
      "blockvale", "--headless", "--frames", std::to_string(kShot + 1), "--seed", "7", "--world-type", "2",
      "--trees", "0", "--mode", "creative", "--view-distance", "2000", "--save-dir", dir.path().string() + "/save",
      "--input", input, "--camera", "2008,2024,92,0,-15", "--screenshot", std::to_string(kBefore) + ":" + before,
      "--screenshot", std::to_string(kShot) + ":" + after};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  seen.clear();
  DinosaurScene game;
  ASSERT_EQ(eng::run(int(argv.size()), argv.data(), game), 0);
  eng::clear_kinds();
  eng::assets_clear();
  if (!std::filesystem::exists(after)) GTEST_SKIP() << "no GL screenshot on this machine";
  const eng::Image a = eng::image_load(before), b = eng::image_load(after);
  ASSERT_EQ(b.w, 1280);
  ASSERT_EQ(b.h, 720);
  ASSERT_EQ(seen.size(), std::size(kPlaced));
  for (const Seen& s : seen) {
    SCOPED_TRACE(kind_name_of(s.kind));
    ASSERT_TRUE(s.in_front);
    EXPECT_GT(s.x, 0);
    EXPECT_LT(s.x, 1280);
    EXPECT_GT(s.y, 0);
    EXPECT_LT(s.y, 720);
    EXPECT_GT(hide_pixels(a, b, s.x, s.y, 6), 80);  // drawn where it stands
    if (s.kind == o_pterodactyl) {
      EXPECT_LT(s.y, horizon_y - 150);
    }
  }
}

}  // namespace
