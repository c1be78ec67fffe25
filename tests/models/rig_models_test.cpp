// The dinosaur and dragon rigs: their joint angles at the first call and with a walk, the phase, the
// toast radii, the pterodactyl's height and meshes, the dragon's easing and the freeing.
#include "models/rig_models.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../engine/temp_dir.h"
#include "engine/files.h"
#include "global.h"
#include "gui_frame.h"
#include "headless_game.h"
#include "items/item_ref.h"
#include "model_test_util.h"
#include "player/still_player.h"
#include "screens/hud_toast.h"
#include "screens/screen_art.h"

namespace {

using Five = std::array<double, 5>;
// The pose calls below pass phase 0, yet the expected tail holds the sine and cosine of 5 degrees.
// The tail is therefore posed with the phase one five-degree step ahead, while neck and arms use
// the phase as passed.
const double kS5 = std::sin(5 * M_PI / 180), kC5 = std::cos(5 * M_PI / 180);
const Five kFirstTail = {10, 10, 10 * kS5, -15 * kC5, -20 * kC5};

// Both pointers must reach at least n values, since nothing here checks the lengths. The index in
// the message tells which joint of the array is off.
void expect_all(const double* got, const double* want, size_t n, const char* what) {
  for (size_t k = 0; k < n; ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << what << " " << k;
}

// Pins the biped's joints as plain sums of a rest angle, a phase term and a walk term, so a change
// to one term shows up in one row of the table.
TEST(RigPose, BipedAtTheFirstCallAndWalking) {
  struct Case {
    double bmov, lrot;
    std::array<double, 3> neck;            // b1, b2, b3
    std::array<std::array<double, 3>, 2> arm;
    std::array<std::array<double, 4>, 2> leg;
  };
  // The first neck joint is -30 + cos(bmov) + lrot / 5: row one gives -30 + 1 + 0 = -29, row two
  // -30 + 1 + 3 = -26. The arms follow the phase in opposite directions, 10 + 10 and 10 - 10 at
  // phase 0, and ignore lrot. The legs ignore the phase and take lrot with opposite signs, so -30
  // becomes -15 on one leg and -45 on the other.
  const Case cases[] = {
      {0, 0, {-29, -9, 41}, {{{20, -40, 70}, {0, -60, 50}}}, {{{-30, 70, -60, -45}, {-30, 70, -60, -45}}}},
      {0, 15, {-26, -6, 44}, {{{20, -40, 70}, {0, -60, 50}}}, {{{-15, 85, -45, -60}, {-45, 55, -75, -30}}}},
      {90, 0, {-30, -10, 40}, {{{10, -50, 60}, {10, -50, 60}}}, {{{-30, 70, -60, -45}, {-30, 70, -60, -45}}}},
  };
  for (const Case& c : cases) {
    const rig::BipedPose p = rig::biped_pose(c.bmov, c.lrot);
    // The neck joints are separate fields of the pose, so they are gathered into an array in the
    // order of the expected values.
    const double neck[] = {p.b1, p.b2, p.b3};
    expect_all(neck, c.neck.data(), 3, "neck");
    for (size_t k = 0; k < 2; ++k) {
      expect_all(p.arm[k].data(), c.arm[k].data(), 3, "arm");
      expect_all(p.leg[k].data(), c.leg[k].data(), 4, "leg");
    }
  }
  expect_all(rig::biped_pose(0, 0).tail.data(), kFirstTail.data(), 5, "tail");
}

TEST(RigPose, PterodactylNodsAndFlapsWithThePhase) {
  struct Case {
    double bmov, lrot, gamma, flap;
  };
  // The nod is cos(bmov) + lrot / 5 and the flap 30 * cos(bmov). With phase 0 and lrot 10 that
  // gives 1 + 2 = 3 and still 30, so walking tilts the body without touching the wings.
  for (const Case& c : {Case{0, 0, 1, 30}, Case{90, 0, 0, 0}, Case{0, 10, 3, 30}, Case{180, 0, -1, -30}}) {
    const rig::PteroPose p = rig::ptero_pose(c.bmov, c.lrot);
    EXPECT_NEAR(p.gamma, c.gamma, 1e-9) << c.bmov;
    EXPECT_NEAR(p.flap, c.flap, 1e-9) << c.bmov;
  }
  expect_all(rig::ptero_pose(0, 0).tail.data(), kFirstTail.data(), 5, "tail");
}

TEST(RigPose, QuadrupedLegsSwingDiagonally) {
  const rig::QuadPose rest = rig::quad_pose(0, 0);
  EXPECT_NEAR(rest.sway, 10, 1e-9);
  expect_all(rest.tail.data(), kFirstTail.data(), 5, "tail");
  // Joint angles add up along the chain, so a sum of zero leaves the last segment unrotated
  // against the body.
  for (const auto& l : rest.leg) EXPECT_NEAR(l[0] + l[1] + l[2], 0, 1e-9);  // the feet hang straight down
  const rig::QuadPose walk = rig::quad_pose(0, 10);
  // The swing adds lrot to every joint of legs 0 and 3 and takes it from legs 1 and 2. With lrot
  // 10 the first joints of legs 0 and 1 are -20 and -40, which is -30 plus and minus 10.
  const std::array<std::array<double, 3>, 4> want = {{{-20, 60, -10}, {-40, 40, -30}, {10, -50, 10}, {30, -30, 30}}};
  for (size_t k = 0; k < 4; ++k) expect_all(walk.leg[k].data(), want[k].data(), 3, "leg");
}

// The step changes the wing angles inside r, so each call continues from where the last one left
// them. A toggle of flight changes the angle they head for, not the angle itself, which is what
// keeps the wings from jumping.
TEST(RigPose, DragonRestsItsLegsAndEasesItsWingsAfterAFlightToggle) {
  RigFields r;
  r.flight = 1;
  r.wset = -30, r.wset2 = 150;  // folded, now taking off
  const rig::DragonPose p = rig::dragon_step(100, 3, 0, r);
  // The inner panel heads for 30 * cos(bmov - 90), which is 0 at phase 0, and covers a tenth of
  // the gap: -30 + 30 / 10 = -27. The outer one goes from 150 toward -30 by 18, to 132.
  EXPECT_NEAR(r.wset, -30 + (30 * std::cos(-M_PI / 2) + 30) / 10, 1e-9);
  EXPECT_NEAR(r.wset2, 150 + (-30 - 150) / 10.0, 1e-9);
  // The body height takes the already eased panel angle: 100 + 15 * 3 - 13.5 = 131.5. Using the
  // angle from before the step would give 130.
  EXPECT_NEAR(p.pz, 100 + 45 + r.wset / 2, 1e-9);  // the body sinks with the inner panel
  EXPECT_EQ(r.bmov, 5);
  EXPECT_EQ(r.jawsX, 5);
  EXPECT_NEAR(p.jaw, 10 * kC5 + 10, 1e-9);
  expect_all(p.tail.data(), kFirstTail.data(), 5, "tail");
  const Five rest = {-30, 70, -60, -45, -70};
  for (const auto& l : p.leg) expect_all(l.data(), rest.data(), 5, "leg");
  r.flight = 0;  // folding again: a tenth of the gap a call
  // The old angle has to be saved, because the next call overwrites it: -27 moves to -27 + (-3) /
  // 10 = -27.3.
  const double w = r.wset;
  rig::dragon_step(100, 3, 0, r);
  EXPECT_NEAR(r.wset, w + (-30 - w) / 10, 1e-9);
}

TEST(RigPose, DragonNeckNodsFreeAndBowsChained) {
  RigFields r;
  rig::DragonPose p = rig::dragon_step(0, 1, 0, r);
  // The nod starts at 0 and covers a tenth of the way to 1. Both neck joints then carry that same
  // 0.1 on top of their own offsets of -10 and +10.
  EXPECT_NEAR(r.bset2, 0.1, 1e-9);  // toward cos 0 = 1
  EXPECT_NEAR(p.j1, 0.1 - 10, 1e-9);
  EXPECT_NEAR(p.j2, 0.1 + 10, 1e-9);
  RigFields c;
  c.bset2m = 1;
  // Each step leaves nine tenths of the gap, so after 200 steps less than a billionth of it
  // remains, well within the tolerance. The phase turns on meanwhile, which shows that the bowed
  // target does not depend on it.
  for (int k = 0; k < 200; ++k) p = rig::dragon_step(0, 1, 0, c);
  EXPECT_NEAR(p.j1, 0, 1e-6);  // the neck leaves the body level and bows its outer part
  EXPECT_NEAR(p.j2, 20, 1e-6);
}

// The rigs drawn on the null renderer with a viewer placed by the test.
class RigDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    model_test::start_log();
    self.x = 1000, self.y = 2000, self.z = 100;
    // The handles live in the global state shared with other tests. They are saved before being
    // overwritten, in the order of meshes(), because TearDown restores them by position.
    kept = {global.mStegoHorn, global.mStegoHorn2, global.mStegoTail, global.mPteroWing, global.mPteroBeak,
            global.mPteroBeak2};
    for (int* h : meshes()) *h = eng::gfx().model_create();
  }
  void TearDown() override {
    // The test's own models are destroyed while the globals still hold their handles; restoring
    // first would destroy the saved ones instead.
    for (int* h : meshes()) eng::gfx().model_destroy(*h);
    auto it = kept.begin();
    for (int* h : meshes()) *h = *it++;
  }
  // Returns addresses rather than handles so that the fixture can both read and replace the
  // globals. The order must match the list that fills kept.
  static std::array<int*, 6> meshes() {
    return {&global.mStegoHorn, &global.mStegoHorn2, &global.mStegoTail, &global.mPteroWing, &global.mPteroBeak,
            &global.mPteroBeak2};
  }
  // The viewer whose eye is `d` along +x from (x, y, h).
  model::Onlooker viewer_at(double d, double h) {
    // The eye is 12 above the viewer's z, so subtracting 12 puts it at height h and leaves d as
    // the whole distance to a point above (x, y).
    model::Onlooker o;
    o.x = self.x + d, o.y = self.y, o.z = h - 12;
    o.toast = &toast;
    return o;
  }
  // Keeps the draw order, so tests can check the sequence of meshes as well as their number.
  std::vector<int> models_drawn() const {
    std::vector<int> out;
    for (const eng::DrawRecord& r : eng::gfx().draw_log())
      if (r.prim == "model") out.push_back(r.model);
    return out;
  }

  GameObject self;
  ModelFields m;
  RigFields r;
  HudToast toast;
  std::array<int, 6> kept{};
};

using RigModel = void (*)(const GameObject&, ModelFields&, RigFields&, int, const model::Onlooker&);

// Each model is drawn at its radius and 0.01 inside it. The strict comparison matters: at the
// radius itself the text stays empty.
TEST_F(RigDraw, NoToastAtExactlyTheRadiusAndOneJustInside) {
  struct Case {
    RigModel model;
    double scale, point;  // the toast's test point above z (the pterodactyl: above zzz)
    double radius;
    const char* text;
  };
  // The raptor's point is max(16 * scale, 10) + 7 above z: 55 at scale 3, but 17 at scale 0.5,
  // where 16 * 0.5 = 8 falls under the lowest lift. The folded dragon's is 37.5 - 15 + 20 + 7 =
  // 49.5 at scale 2.5.
  const Case cases[] = {
      {anTRex, 2.8, 50, 60, "Tyrannosaurus Rex"}, {anVelociraptor, 3, 16 * 3 + 7, 40, "Velociraptor"},
      {anVelociraptor, 0.5, 10 + 7, 40, "Velociraptor"},  // a small raptor keeps the lowest lift
      {anPterodactyl, 2, 7, 40, "Pterodactyl"},   {anTriceratops, 2, 35, 60, "Triceratops"},
      {anStegosaurus, 2, 35, 60, "Stegosaurus"},  {anDragon, 2.5, 15 * 2.5 - 15 + 20 + 7, 50, "Dragon Prophet"},
  };
  for (const Case& c : cases) {
    for (double d : {c.radius, c.radius - 0.01}) {
      toast = {};
      m.scale = c.scale;
      // Clearing the fields puts the phase back to 0, so the 5 checked below is the step of this
      // one call, taken whether or not the toast showed.
      r = {};
      r.zzz = 550;
      r.wset = -30, r.wset2 = 150, r.zflight = 20, r.name = "Dragon Prophet";  // a folded dragon keeps its height
      const double base = c.model == anPterodactyl ? r.zzz : self.z;
      c.model(self, m, r, 175, viewer_at(d, base + c.point));
      EXPECT_EQ(toast.txtT, d < c.radius ? c.text : "") << c.text << " at " << d;
      EXPECT_EQ(r.bmov, 5) << c.text;
    }
  }
}

TEST_F(RigDraw, PhaseGrowsByFiveACallAndIsNeverWrapped) {
  // Three steps from 715 pass 720, two full turns, so a wrap at 360 or 720 would show here.
  r.bmov = 715;
  for (int k = 0; k < 3; ++k) anTRex(self, m, r, 177, viewer_at(1e6, 0));
  EXPECT_EQ(r.bmov, 730);
}

TEST_F(RigDraw, PterodactylFliesAtItsHeightWithBeaksThenTwoWings) {
  // The object's z differs clearly from zzz, so a body drawn at the wrong one of the two would
  // miss the expected height of 550 + 4.
  self.z = 12;
  r.zzz = 550;
  m.scale = 2;
  anPterodactyl(self, m, r, 174, viewer_at(1e6, 0));
  EXPECT_EQ(models_drawn(),
            (std::vector<int>{global.mPteroBeak, global.mPteroBeak2, global.mPteroWing, global.mPteroWing}));
  for (const eng::DrawRecord& d : eng::gfx().draw_log())
    if (d.model == global.mPteroWing) model_test::expect_near(d.corners[0], {1000, 2000, 554});
}

TEST_F(RigDraw, StegosaurusWearsItsPlatesAlongBodyNeckAndTail) {
  anStegosaurus(self, m, r, 175, viewer_at(1e6, 0));
  const int h = global.mStegoHorn, h2 = global.mStegoHorn2;
  // One handle can stand for several parts, so the order is the check: one horn, four of the
  // second horn, five more of the first, and the tail mesh last.
  EXPECT_EQ(models_drawn(), (std::vector<int>{h, h2, h2, h2, h2, h, h, h, h, h, global.mStegoTail}));
  EXPECT_EQ(model_test::records_with(model::skin(175, 10)).size(), 10u);
}

// Draws each model at scale 1.5 and at 3 and compares record by record. With the scale doubled,
// each corner must lie twice as far from a fixed origin, which exposes an offset that was left
// unscaled or scaled by mistake.
TEST_F(RigDraw, EveryLengthGrowsWithTheScaleButTheBodysLift) {
  struct Case {
    RigModel model;
    double lift;   // the body's centre above z, less what grows with s (the pterodactyl: zzz)
    size_t front;  // records hung from the front anchors, 6 lower whatever the scale
  };
  // The folded dragon stands 15s - 15 above z, the raptor 16s (on its legs); the quadrupeds' front
  // legs are 2 x 14 records.
  const Case cases[] = {{anTRex, 43, 0},        {anVelociraptor, 0, 0}, {anPterodactyl, 0, 0},
                        {anDragon, -15, 0},     {anTriceratops, 28, 28}, {anStegosaurus, 28, 28}};
  for (const Case& c : cases) {
    std::vector<eng::DrawRecord> at[2];
    for (int k = 0; k < 2; ++k) {
      eng::gfx().clear_log();
      m.scale = 1.5 * (k + 1), m.direction = 30, m.lrot = 6;
      // Drawing advances the phase and eases the wings, so both passes start from identical
      // fields; otherwise a change of pose would look like a scaling error.
      r = {};
      r.bmov = 40, r.zzz = 520, r.wset = -30, r.wset2 = 150;
      c.model(self, m, r, 177, viewer_at(1e6, 0));
      at[k] = eng::gfx().draw_log();
    }
    const glm::vec3 base(self.x, self.y, c.model == anPterodactyl ? r.zzz : self.z + c.lift);
    // The tolerance leaves room for float rounding: near y = 2000 neighbouring floats are already
    // about 0.0001 apart, and the doubling enlarges the error.
    const auto scales_from = [](const eng::DrawRecord& a, const eng::DrawRecord& b, glm::vec3 o) {
      for (size_t j = 0; j < a.corners.size(); ++j)
        if (glm::length((b.corners[j] - o) - 2.0f * (a.corners[j] - o)) > 1e-2f) return false;
      return true;
    };
    // The loop reads both logs with one index, so a difference in length has to end the test here.
    ASSERT_EQ(at[0].size(), at[1].size());
    size_t front = 0;
    for (size_t i = 0; i < at[0].size(); ++i) {
      if (at[0][i].model == global.mPteroWing) {  // the wings' pivot stays 4 above the body
        model_test::expect_near(at[1][i].corners[0], base + glm::vec3(0, 0, 4));
        continue;
      }
      // The two origins are 6 apart, far more than the tolerance, so a record with corners can fit
      // at most one of them.
      if (scales_from(at[0][i], at[1][i], base)) continue;
      EXPECT_TRUE(scales_from(at[0][i], at[1][i], base - glm::vec3(0, 0, 6))) << "record " << i;
      ++front;
    }
    // The count catches a part that scales properly but hangs from the wrong anchor, which the
    // checks on single records would accept.
    EXPECT_EQ(front, c.front);
  }
}

TEST_F(RigDraw, AMissingMeshLeavesOnlyItsPartUndrawn) {
  for (int* p : meshes()) eng::gfx().model_destroy(*p);
  const size_t before = eng::gfx().draw_log().size();
  anPterodactyl(self, m, r, 174, viewer_at(1e6, 0));
  anStegosaurus(self, m, r, 175, viewer_at(1e6, 0));
  EXPECT_TRUE(models_drawn().empty());
  EXPECT_GT(eng::gfx().draw_log().size(), before + 60);
  // The matrix must be back at identity although parts were skipped, or whatever is drawn next
  // would be shifted.
  EXPECT_EQ(eng::gfx().transform(), glm::mat4(1));
}

// The chained Prophet and a player holding what the table gives, standing `d` from its toast point.
class DragonFreeing : public eng::test::SaveRootTest {
 protected:
  void SetUp() override {
    test_game::start_headless_game(5);
    register_game_families();
    eng::register_kind<test_support::StillPlayer>(obj_player, "obj_player", kind_parents(obj_player));
    p = eng::create_as<test_support::StillPlayer>(obj_player, 0, 0);
    eng::gfx().set_log_enabled(false);
    self.x = 3483, self.y = 2756, self.z = 250;
    m.scale = 2.5;
    // This is the chained, grounded state: bset2m is 1, and the wing angles are already at their
    // folded values, so the body does not move while easing.
    r.bset2m = 1, r.flight = 0, r.zflight = 20, r.wset = -30, r.wset2 = 150, r.name = "Dragon Prophet";
    global.settFile = "Sett2.ini";
  }
  void TearDown() override { test_game::end_headless_game(); }
  void stand(double d) {
    p->x = self.x + d, p->y = self.y;
    // The sum puts the player's z at 250 + 37.5 = 287.5 and the eye, 12 higher, at the toast point
    // of 299.5. The distance is then exactly d.
    p->z = self.z + 15 * 2.5 - 15 + 20 + 7 - 12;  // eye level with the toast point
  }

  test_support::StillPlayer* p = nullptr;
  GameObject self;
  ModelFields m;
  RigFields r;
};

TEST_F(DragonFreeing, DragonFireInTheSelectedCellFreesTheDragonOnce) {
  struct Cell {
    int spr, img, cnt;
  };
  // A row gives the hotbar, the selected cell, the distance and the save slot before the call,
  // then the expected outcome. Slot 0 stands for a world without a save, so the dragon is freed
  // but no key is written.
  struct Case {
    const char* what;
    std::array<Cell, 3> hotbar;
    int uCell;
    double d;
    int slot;
    bool freed;
    std::array<Cell, 3> after;
    int uell_after;
    const char* anim4;  // the slot file's key afterwards; "" none
  };
  const Cell fire2{kSheetItems, kImgDragonFire, 2}, fire1{kSheetItems, kImgDragonFire, 1};
  const Cell stick{kSheetItems, kImgStick, 4}, none{0, 0, 0};
  // The limit is 20 * 2.5 = 50 and excludes 50 itself. In the second row the used-up cell 1 closes
  // up: the stick from cell 2 moves into it, uell drops from 3 to 2 and the selection stays at 1.
  const Case cases[] = {
      {"two fires", {fire2, stick, none}, 0, 10, 2, true, {fire1, stick, none}, 2, "1"},
      {"the last fire", {stick, fire1, stick}, 1, 10, 2, true, {stick, stick, none}, 2, "1"},
      {"fire in another cell", {stick, fire2, none}, 0, 10, 2, false, {stick, fire2, none}, 2, ""},
      {"another item", {stick, none, none}, 0, 10, 2, false, {stick, none, none}, 1, ""},
      {"exactly at 20s", {fire2, none, none}, 0, 50, 2, false, {fire2, none, none}, 1, ""},
      {"a world never saved", {fire2, none, none}, 0, 49.9, 0, true, {fire1, none, none}, 1, ""},
  };
  for (const Case& c : cases) {
    // A key left by an earlier row would pass for one written by this row, so the file goes first.
    std::filesystem::remove(roots.save_path("Sett2.ini"));
    global.levCont4 = 0;
    eng::audio().clear_log();
    r.bset2m = 1, r.bexp = 0;
    p->uSpr = {}, p->uImg = {}, p->uCnt = {};
    p->uell = 0;
    for (size_t k = 0; k < 3; ++k) {
      p->uSpr[k] = c.hotbar[k].spr, p->uImg[k] = c.hotbar[k].img, p->uCnt[k] = c.hotbar[k].cnt;
      // uell counts the filled cells and is not derived from the arrays by the game code, so it
      // has to be kept in step here.
      if (c.hotbar[k].cnt > 0) ++p->uell;
    }
    p->uCell = c.uCell;
    p->saveSlot = c.slot;
    stand(c.d);
    anDragon(self, m, r, 180);
    // In the row with two fires one is still selected at this second call. The count staying at 1,
    // with one sound played, shows that freeing does not repeat.
    anDragon(self, m, r, 180);  // only once
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(p->uSpr[k], c.after[k].spr) << c.what << " cell " << k;
      EXPECT_EQ(p->uCnt[k], c.after[k].cnt) << c.what << " cell " << k;
    }
    EXPECT_EQ(p->uell, c.uell_after) << c.what;
    EXPECT_EQ(p->uCell, c.uCell) << c.what;
    EXPECT_EQ(r.bset2m, c.freed ? 0 : 1) << c.what;
    EXPECT_EQ(r.bexp, c.freed ? 1 : 0) << c.what;
    EXPECT_EQ(global.levCont4, c.freed ? 1 : 0) << c.what;
    // The name appears by distance alone, also for a dragon that stays chained.
    EXPECT_EQ(p->txtT, c.d < 50 ? "Dragon Prophet" : "") << c.what;
    EXPECT_EQ(test_gui::plays(kSndPortal), c.freed ? 1 : 0) << c.what;
    EXPECT_EQ(eng::test::read_ini_value(eng::Root::Save, "Sett2.ini", "Data", "anim4").value_or(""), c.anim4)
        << c.what;
    // The next row may expect no text, so this row's toast must not linger.
    p->txtT.clear();
  }
}

}  // namespace
