// Runs the game room as the game binary does (it takes every option of blockvale) and stages the
// combat effects that nothing in play creates yet in front of the player, so that --screenshot can
// show them: at step STAGE_STEP of the room (default 20) a Magma arrow and a plain arrow fly off
// ahead, the enemy fireball crosses the view from the right with its trail back to its launch point,
// and a fire and an ice explosion burst on either side ahead.
//
//   STAGE_STEP=60 combat_preview --headless --frames 70 --camera X,Y,Z,YAW,PITCH --light night
//       --screenshot 60:shots.png --screenshot 64:explosions.png ...
//
// On the staging frame the arrows and the fireball with its trail show; the explosions grow from
// the frame after (their first frame is of size 0).
//
// The stage is an extra object made as the game room starts; the shots are made as the held weapon and the
// shooters make them (the arrow's kind from quiver cell 0, then z, rx and ry).
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/runner.h"
#include "engine/runtime.h"
#include "game_setup.h"
#include "items/item_ref.h"
#include "player/camera_override.h"
#include "player/explosions.h"
#include "player/obj_player.h"
#include "player/projectiles.h"

namespace {

constexpr int kStageKind = 900;  // above every kind of the game's table
constexpr double kDegToRad = 3.14159265358979323846 / 180;

struct Stage : GameObject {
  int steps = 0;
  void step() override {
    static const int at = [] {
      const char* s = std::getenv("STAGE_STEP");
      return s ? std::atoi(s) : 20;
    }();
    if (++steps == at) stage();
  }

  // A point `ahead` units along the view and `side` units to its right, `up` above the feet.
  struct Point {
    double x, y, z;
  };
  static Point from(const ObjPlayer& p, double ahead, double side, double up) {
    const double a = p.yawC * kDegToRad;
    const double fx = std::cos(a), fy = -std::sin(a);  // the view's heading
    return {p.x + fx * ahead - fy * side, p.y + fy * ahead + fx * side, p.z + up};
  }

  static void shoot_arrow(ObjPlayer& p, int kind, Point at, double pitch) {
    p.aSpr[0] = kSheetArrows;
    p.aImg[0] = kind;
    p.aCnt[0] = 1;
    if (auto* a = eng::create_as<Projectile>(o_arrow, at.x, at.y)) {
      a->z = at.z;
      a->rx = pitch;
      a->ry = p.yawC + 90;
    }
  }

  void stage() {
    auto* p = eng::get<ObjPlayer>(eng::first(obj_player) ? eng::first(obj_player)->id() : eng::Handle{});
    if (!p) return;
    shoot_arrow(*p, kMagmaArrow, from(*p, 20, -6, 14), -2);
    shoot_arrow(*p, 4, from(*p, 20, 6, 10), -2);
    // The fireball flies from the right across the view, its trail back to where it left.
    const Point launch = from(*p, 90, 70, 30);
    const Point now = from(*p, 90, 20, 30);
    if (auto* f = eng::create_as<Projectile>(o_fireball_enemy_her, now.x, now.y)) {
      f->z = now.z;
      f->rx = 0;
      f->ry = p->yawC + 90 + 90;  // heading to the player's left
      f->xx = launch.x;
      f->yy = launch.y;
      f->zz = launch.z;
    }
    const Point fire = from(*p, 70, -35, 20), ice = from(*p, 60, 35, 16);
    leave_explosion(obj_firexp, fire.x, fire.y, fire.z);
    leave_explosion(obj_icexp, ice.x, ice.y, ice.z);
  }
};

class CombatPreview : public eng::Game {
 public:
  void register_options(eng::OptionParser& parser) override { register_game_options(parser); }
  void setup(const eng::RunOptions& options) override {
    register_game(options);
    eng::register_kind<Stage>(kStageKind, "combat_stage");
    eng::on_room_change([] {
      // At the --camera place: the player keeps far objects inactive.
      const CameraPose at = camera_override().value_or(CameraPose{});
      if (eng::current_room() == "level") eng::create(kStageKind, at.x, at.y);
    });
  }
  std::string start_room(const eng::RunOptions& options) override { return game_start_room(options); }
};

}  // namespace

int main(int argc, char** argv) {
  CombatPreview game;
  return eng::run(argc, argv, game);
}
