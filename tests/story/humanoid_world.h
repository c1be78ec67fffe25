#pragma once
// The humanoids' world: the creature tests' grid in survival with a floor on which a body rests at
// z 108 (cells 25 to 40), no ring held, outside the arena and the quest not begun; a person placed at
// rest past its first wait, the player placed along +x or facing a person, and a GUI frame of one
// person's prompt.
#include "../creatures/creature_test_util.h"
#include "../gui_frame.h"
#include "world/projection.h"

namespace story_test {

class HumanoidWorld : public creature_test::CreatureWorld {
 protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    eng::gfx().set_log_enabled(true);
    floor(5);
    global.Survival = 1;
    global.Invisible = 0;
    global.bossLoc = 0;
    global.winiLoc[global.slot()] = 0;
    global.Princess = 0;
    global.levCont7 = 0;
  }
  template <class T = Humanoid>
  T* person(int kind, double x = 500, double y = 500) {
    auto* h = creature<T>(kind, x, y);
    h->z = 108, h->jump = 1, h->pathWait = 0, h->vis = 0;
    return h;
  }
  void player_at(double dx, double dz = 0) { p->x = 500 + dx, p->y = 500, p->z = 108 + dz; }
  // The player looks along +x at a person 20 ahead: its prompt point lands on the screen.
  void facing(Humanoid& h) {
    p->x = h.x - 20, p->y = h.y, p->z = h.z - 6;
    p->scr_scale = 1.28;
    ConvertPrepare(*p, p->x, p->y, p->z + p->camHeight, p->x + 1, p->y, p->z + p->camHeight, 0, 0, 1, 70, 16.0 / 9);
    h.vis = 1;
  }
  static std::vector<eng::DrawRecord> gui(eng::Instance& h) { return test_gui::frame([&] { h.draw_gui(); }); }
};

}  // namespace story_test
