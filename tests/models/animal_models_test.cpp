// The animal models through the null renderer's draw log: a foot, the face and the tail's end of every
// member at rest and swinging, worked by hand from the chains, the toast radius and the head look,
// the growth of young, the heart, the elephant's trunk and the stand-in room rows.
#include "models/animal_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model_test_util.h"
#include "models/creature_skins.h"
#include "models/model_demo_rows.h"
#include "screens/hud_toast.h"

namespace {

using model_test::centre;

constexpr double kX = 100, kY = 200, kZ = 50;

// A record's point: the centre (axis -1), or the centre of the box face where the coordinate along
// `axis` is the box's first (which 0) or second (which 1) value.
struct Probe {
  int img = -1;  // -1: the model has no such part
  int index = 0; // which record of that image
  int axis = -1, which = 0;
  glm::vec3 at{};  // offset from the creature's position
};

glm::vec3 point(const eng::DrawRecord& r, int axis, int which) {
  if (axis < 0) return centre(r);
  glm::vec3 c(0);
  int n = 0;
  for (int k = 0; k < 8; ++k)
    if (((k >> axis) & 1) == which) c += r.corners[size_t(k)], ++n;
  return c / float(n);
}

struct Drawn {
  std::vector<eng::DrawRecord> log;
  HudToast toast;
  ModelFields m;
};

// Draws the member of `kind` at (kX, kY, kZ) facing `facing` with the onlooker at (vx, vy, vz).
Drawn draw(int kind, const ModelFields& fields, glm::dvec3 viewer, int skin = -1) {
  const AnimalMember& a = *animal_member(kind);
  Drawn d;
  d.m = fields;
  GameObject self;
  self.x = kX, self.y = kY, self.z = kZ;
  model::Onlooker o;
  o.x = viewer.x, o.y = viewer.y, o.z = viewer.z, o.toast = &d.toast;
  eng::gfx().clear_log();
  a.draw(self, d.m, skin < 0 ? a.skins[0] : skin, o);
  d.log = eng::gfx().draw_log();
  return d;
}

std::vector<eng::DrawRecord> with_image(const std::vector<eng::DrawRecord>& log, int spr, int img) {
  std::vector<eng::DrawRecord> out;
  for (const eng::DrawRecord& r : log)
    if (r.tex == model::skin(spr, img)) out.push_back(r);
  return out;
}

const glm::dvec3 kFar{kX, kY, 1e6};
const glm::dvec3 kAhead{kX + 30, kY, kZ - 6};  // the eye level with a look origin z + 6, 30 ahead

class AnimalModels : public ::testing::Test {
 protected:
  void SetUp() override { model_test::start_log(); }
};

TEST_F(AnimalModels, FootFaceAndTailWhereTheirChainsPutThem) {
  struct Case {
    int kind;
    double scale, lrot, tailX, headX;
    glm::dvec3 viewer;
    const char* toast;
    Probe foot, face, tail;
  };
  const Case cases[] = {
      // At rest, the onlooker far: legs straight down, tail 45 degrees below the body line, head ahead.
      {o_wolf, 1, 0, 0, 0, kFar, "", {10, 0, 2, 1, {6, -3.2, -14}}, {0, 0, -1, 0, {13, 0, 1.5}}, {9, 0, 0, 0, {-17.071, 0, -3.571}}},
      {o_fox, 1, 0, 0, 0, kFar, "", {8, 0, 2, 1, {5, -2.5, -14}}, {0, 0, -1, 0, {11, 0, 4}}, {3, 0, -1, 0, {-14.071, 0, -4.571}}},
      {o_tiger, 1, 0, 0, 0, kFar, "", {8, 0, 2, 1, {10, -2.5, -12}}, {0, 0, -1, 0, {18, 0, 4}}, {7, 0, 0, 0, {-18.071, 0, -4.571}}},
      {o_bear, 1.5, 0, 0, 0, kFar, "", {10, 0, 2, 1, {7.125, -4.05, -12.5}}, {0, 0, -1, 0, {18.6, 0, 10.5}}, {9, 0, 0, 0, {-19.243, 0, 5.757}}},
      {o_phantombear, 1.5, 0, 0, 0, kFar, "", {10, 0, 2, 1, {7.125, -4.05, -12.5}}, {0, 0, -1, 0, {18.6, 0, 10.5}}, {9, 0, 0, 0, {-19.243, 0, 5.757}}},
      {o_pig, 1, 0, 0, 0, kFar, "", {3, 0, 2, 1, {4, -3.2, -13}}, {0, 0, -1, 0, {11, 0, -1}}, {}},
      {o_sheep, 1, 0, 0, 0, kFar, "", {2, 0, 2, 1, {4, -3.2, -15}}, {1, 0, 0, 1, {10.5, 0, 2}}, {}},
      {o_cow, 1, 0, 0, 0, kFar, "", {9, 0, 2, 1, {6, -3.2, -13}}, {0, 0, -1, 0, {13.5, 0, 8}}, {}},
      {o_chicken, 0.6, 0, 0, 0, kFar, "", {5, 2, 2, 1, {0.9, -1.92, -11.5667}}, {1, 0, -1, 0, {2.4, 0, -5.5667}}, {2, 0, 0, 0, {-4.2, 0, -7.9667}}},
      {o_penguin, 0.4, 0, 0, 0, kFar, "", {6, 1, 2, 1, {0.4, -2, -12}}, {0, 0, -1, 0, {2.8, 0, 6.8}}, {}},
      {o_horse, 1, 0, 0, 0, kFar, "", {5, 0, 2, 0, {6, -3.2, -10}}, {8, 0, -1, 0, {14.496, 0, 10.374}}, {6, 0, 0, 0, {-11.144, 0, -0.171}}},
      {o_deer, 1, 0, 0, 0, kFar, "", {9, 0, 2, 1, {6, -2.5, -14}}, {5, 1, -1, 0, {11, 0, 13.5}}, {7, 0, -1, 0, {-12.243, 0, 1.257}}},
      {o_elephant, 1.5, 0, 0, 0, kFar, "", {6, 0, 2, 1, {18, -11.4, -11}}, {0, 0, -1, 0, {44.442, 0, 49.877}}, {3, 0, 0, 0, {-37.607, 0, 23.393}}},
      {o_spider_mine, 2, 0, 0, 0, kFar, "", {5, 0, 2, 1, {12.124, -21, -10}}, {0, 0, -1, 0, {15, 0, 4}}, {}},
      {o_spider, 1, 0, 0, 0, kFar, "", {1, 4, 2, 1, {3.897, -6.75, -7.5}}, {}, {}},
      // Swinging, the onlooker ahead: the front left foot forward, the tail up, the head turned by headX.
      {o_wolf, 1, 30, 35, 40, kAhead, "Wolf", {10, 0, 2, 1, {11, -3.2, -12.660}}, {0, 0, -1, 0, {12.064, -2.571, 1.5}}, {9, 0, 0, 0, {-11.737, 0, -6.348}}},
      {o_wolf, 1, 30, 35, 40, kFar, "", {10, 0, 2, 1, {11, -3.2, -12.660}}, {0, 0, -1, 0, {13, 0, 1.5}}, {9, 0, 0, 0, {-11.737, 0, -6.348}}},
      {o_fox, 1, 30, 35, 40, kAhead, "Fox", {8, 0, 2, 1, {10, -2.5, -12.660}}, {0, 0, -1, 0, {10.064, -2.571, 4}}, {3, 0, -1, 0, {-8.737, 0, -7.348}}},
      {o_elephant, 1.5, 30, 35, 40, kAhead, "Elephant", {6, 0, 2, 1, {34.5, -11.4, -6.579}}, {0, 0, -1, 0, {42.117, -6.556, 49.341}}, {3, 0, 0, 0, {-29.605, 0, 19.228}}},
      {o_chicken, 0.6, 30, 35, 40, kFar, "", {5, 2, 2, 1, {1.979, -1.92, -10.795}}, {1, 0, -1, 0, {1.387, 0, -5.068}}, {2, 0, 0, 0, {-4.368, 0, -9.095}}},
      {o_spider_mine, 2, 30, 0, 0, kAhead, "", {5, 0, 2, 1, {22.624, -11.187, -8.124}}, {0, 0, -1, 0, {15, 0, 4}}, {}},
      {o_deer, 1, 0, 0, 40, kAhead, "Deer", {9, 0, 2, 1, {6, -2.5, -14}}, {5, 1, -1, 0, {11, 0, 13.5}}, {7, 0, -1, 0, {-12.243, 0, 1.257}}},
  };
  for (const Case& c : cases) {
    const AnimalMember& a = *animal_member(c.kind);
    SCOPED_TRACE(std::string(a.model_name) + " lrot " + std::to_string(c.lrot) + (c.viewer == kFar ? " far" : " near"));
    ModelFields m;
    m.scale = c.scale, m.lrot = c.lrot, m.tailX = c.tailX, m.headX = c.headX;
    const Drawn d = draw(c.kind, m, c.viewer);
    EXPECT_EQ(d.toast.txtT, c.toast);
    const int skin = a.skins[0];
    for (const Probe* p : {&c.foot, &c.face, &c.tail}) {
      if (p->img < 0) continue;
      const auto found = with_image(d.log, skin, p->img);
      ASSERT_GT(found.size(), size_t(p->index)) << "image " << p->img;
      model_test::expect_near(point(found[size_t(p->index)], p->axis, p->which),
                              glm::vec3(kX, kY, kZ) + p->at, 2e-3f);
    }
  }
}

TEST_F(AnimalModels, EveryPartInItsSkinAndEveryModelLeavesTheTransformAtIdentity) {
  struct Case {
    int kind;
    size_t parts;  // records drawn, the heart excluded
  };
  // Wolf 6 chest + hind + tail + 4 head + 4 muzzle + 2 ears + 4 legs; the Phantom bear has no muzzle.
  const Case cases[] = {{o_wolf, 22}, {o_bear, 22}, {o_phantombear, 18}, {o_fox, 27}, {o_tiger, 23},
                        {o_pig, 12}, {o_sheep, 11}, {o_cow, 14}, {o_chicken, 27}, {o_penguin, 14},
                        {o_horse, 20}, {o_deer, 32}, {o_elephant, 27}, {o_spider_mine, 13}, {o_spider, 25}};
  for (const Case& c : cases) {
    const AnimalMember& a = *animal_member(c.kind);
    SCOPED_TRACE(a.model_name);
    ModelFields m;
    m.scale = a.scale;
    const Drawn d = draw(c.kind, m, kFar, 4242);  // a skin the fixed-skin models do not take
    EXPECT_EQ(d.log.size(), c.parts);
    const bool own_skin = a.kind == o_pig || a.kind == o_cow || a.kind == o_chicken || a.kind == o_penguin ||
                          a.kind == o_horse;
    for (const eng::DrawRecord& r : d.log) EXPECT_EQ(r.tex.index, own_skin ? a.skins[0] : 4242);
    EXPECT_EQ(eng::gfx().transform(), glm::mat4(1.0f));
  }
}

TEST_F(AnimalModels, ToastOnlyStrictlyInsideTheRadiusFromTheModelsOwnPoint) {
  struct Case {
    int kind;
    double eye_above_z;  // the toast point's height over z: the elephant 29, the crab 4, the wolf 3
    double radius;
  };
  for (const Case& c : {Case{o_wolf, 3, 40}, Case{o_elephant, 29, 40}, Case{o_spider, 4, 40}, Case{o_chicken, 0, 20}}) {
    const AnimalMember& a = *animal_member(c.kind);
    ModelFields m;
    m.scale = a.scale;
    const double lift = c.kind == o_chicken ? animal_base(a, kZ, m.scale + (a.grow_to - m.scale) / 300) + 7 - kZ
                                            : c.eye_above_z;
    for (auto [dx, named] : {std::pair{c.radius, false}, {c.radius - 0.01, true}}) {
      SCOPED_TRACE(std::string(a.model_name) + " at " + std::to_string(dx));
      const Drawn d = draw(c.kind, m, {kX + dx, kY, kZ + lift - 12});
      EXPECT_EQ(d.toast.txtT, named ? a.toast : "");
      EXPECT_EQ(d.toast.txtA, named ? 1 : 0);
    }
  }
  // Exactly at the radius the wolf's head looks straight along the body.
  ModelFields m;
  const Drawn at = draw(o_wolf, m, {kX + 40, kY, kZ + 3 - 12});
  model_test::expect_near(centre(with_image(at.log, kSkinWolf, 0)[0]), {kX + 13, kY, kZ + 1.5});
  // The spider names nothing, however near.
  m.scale = 2;
  EXPECT_EQ(draw(o_spider_mine, m, {kX, kY, kZ}).toast.txtT, "");
}

TEST_F(AnimalModels, TheLaterAnimalDrawnHoldsTheToast) {
  HudToast hud;
  model::Onlooker o;
  o.x = kX + 10, o.y = kY, o.z = kZ - 8, o.toast = &hud;
  GameObject self;
  self.x = kX, self.y = kY, self.z = kZ;
  ModelFields wolf, cow;
  anWolf(self, wolf, kSkinWolf, o);
  anCow(self, cow, 0, o);
  EXPECT_EQ(hud.txtT, "Cow");
  anWolf(self, wolf, kSkinWolf, o);
  EXPECT_EQ(hud.txtT, "Wolf");
}

TEST_F(AnimalModels, TheLookIsNotWrappedAndPitchesTowardAHigherEye) {
  // Facing 350, the onlooker at bearing 10: d is -340, and the face points at the onlooker.
  ModelFields m;
  m.direction = 350;
  const double b = 30;
  const Drawn d = draw(o_wolf, m, {kX + b * std::cos(10 * M_PI / 180), kY - b * std::sin(10 * M_PI / 180), kZ - 6});
  EXPECT_NEAR(d.m.d, -340, 1e-6);
  EXPECT_NEAR(d.m.ry, -340, 1e-6);
  const glm::vec3 face = centre(with_image(d.log, kSkinWolf, 0)[0]);
  const glm::vec3 pivot(kX + 9 * std::cos(350 * M_PI / 180), kY - 9 * std::sin(350 * M_PI / 180), kZ + 1.5);
  EXPECT_NEAR(std::atan2(-(face.y - pivot.y), face.x - pivot.x) * 180 / M_PI, 10, 1e-3);
  // An eye 20 above the look origin 20 ahead: rx 315, the face raised 45 degrees about the pivot.
  m.direction = 0;
  const Drawn up = draw(o_wolf, m, {kX + 20, kY, kZ + 6 + 20 - 12});
  EXPECT_NEAR(up.m.rx, 315, 1e-6);
  model_test::expect_near(centre(with_image(up.log, kSkinWolf, 0)[0]), {kX + 9 + 2.828f, kY, kZ + 1.5f + 2.828f});
}

TEST_F(AnimalModels, YoungGrowOnlyWhileDrawn) {
  struct Case {
    int kind;
    double from, past;
    int frame;  // the drawn frame on which the scale first passes `past`
  };
  const Case cases[] = {{o_pig, 0.35, 0.9, 561}, {o_sheep, 0.35, 0.9, 561}, {o_cow, 0.35, 0.9, 561},
                        {o_chicken, 0.2, 0.39, 193}, {o_penguin, 0.2, 0.39, 898}};
  eng::gfx().set_log_enabled(false);
  for (const Case& c : cases) {
    const AnimalMember& a = *animal_member(c.kind);
    SCOPED_TRACE(a.model_name);
    GameObject self;
    ModelFields m;
    m.scale = c.from;
    model::Onlooker far;
    far.z = 1e9;
    int first = 0;
    for (int n = 1; n <= 1000 && first == 0; ++n) {
      a.draw(self, m, a.skins[0], far);
      if (m.scale > c.past) first = n;
    }
    EXPECT_EQ(first, c.frame);
  }
  // A grown horse, wolf or elephant keeps its scale.
  for (int kind : {o_horse, o_wolf, o_elephant}) {
    GameObject self;
    ModelFields m;
    m.scale = 0.5;
    animal_member(kind)->draw(self, m, 0, model::Onlooker{});
    EXPECT_EQ(m.scale, 0.5);
  }
}

TEST_F(AnimalModels, HeartsAsLargeOnAChickAsOnACowAtTheMembersHeight) {
  const eng::Tex heart = model::skin(model::kSprHeartSheet, model::kImgLoveHeart);
  struct Case {
    int kind;
    double love, side;  // the heart's edge
  };
  for (const Case& c : {Case{o_chicken, 0, 0}, Case{o_chicken, 1, 2}, Case{o_cow, 1, 2}, Case{o_chicken, 5, 10},
                        Case{o_cow, 5, 10}, Case{o_pig, 5, 10}, Case{o_penguin, 5, 10}, Case{o_sheep, 5, 10},
                        Case{o_horse, 5, 0}}) {
    const AnimalMember& a = *animal_member(c.kind);
    SCOPED_TRACE(std::string(a.model_name) + " love " + std::to_string(c.love));
    ModelFields m;
    m.scale = a.kind == o_chicken ? 0.2 : a.scale;
    m.love = c.love, m.tailXX = 0;
    const Drawn d = draw(c.kind, m, kFar);
    const auto hearts = model_test::records_with(heart);
    ASSERT_EQ(hearts.size(), c.side > 0 ? 1u : 0u);
    if (hearts.empty()) continue;
    const auto& q = hearts[0].corners;
    EXPECT_NEAR(glm::length(q[1] - q[0]), c.side * std::sqrt(2.0), 1e-3);  // the diagonal quad's width
    EXPECT_NEAR(centre(hearts[0]).z, animal_base(a, kZ, d.m.scale) + a.heart, 1e-3);
  }
}

TEST_F(AnimalModels, TheTrunkSwaysWithTheTailWhileTheTusksAndTrunkKeepTheBodysWay) {
  // The trunk's first two segments, pointing down from the front: 50 and 30 degrees at rest,
  // 57 and 44 with tailX 35 (its joints 57 and -13).
  auto dips = [&](double tailX) {
    ModelFields m;
    m.scale = 1.5, m.tailX = tailX, m.headX = 40;
    const Drawn d = draw(o_elephant, m, kAhead);
    const auto trunk = with_image(d.log, kSkinElephant, 3);  // the tail, then the four segments
    std::array<double, 2> out{};
    for (size_t k = 0; k < 2; ++k) {
      const glm::vec3 root = point(trunk[k + 1], 0, 1), tip = point(trunk[k + 1], 0, 0);
      EXPECT_GT(tip.x, root.x);  // ahead of the body although the head turned
      EXPECT_NEAR(tip.y, kY, 1e-3);
      out[k] = std::atan2(-(tip.z - root.z), tip.x - root.x) * 180 / M_PI;
    }
    return out;
  };
  const auto rest = dips(0), swung = dips(35);
  EXPECT_NEAR(rest[0], 50, 1e-3);
  EXPECT_NEAR(rest[1], 30, 1e-3);
  EXPECT_NEAR(swung[0], 57, 1e-3);
  EXPECT_NEAR(swung[1], 44, 1e-3);
  // The tusk built at local y -3 stands on the creature's right (+y), the other on its left.
  ModelFields m;
  m.scale = 1.5;
  const auto tusks = with_image(draw(o_elephant, m, kFar).log, kSkinElephant, 4);
  ASSERT_EQ(tusks.size(), 4u);
  EXPECT_GT(centre(tusks[0]).y, kY);
  EXPECT_LT(centre(tusks[2]).y, kY);
}

TEST_F(AnimalModels, SplayedSidesSwingInOppositePhase) {
  // lrot 30: the three left legs and the left claw forward, the right side back.
  for (int kind : {o_spider_mine, o_spider}) {
    const AnimalMember& a = *animal_member(kind);
    SCOPED_TRACE(a.model_name);
    ModelFields m;
    m.scale = a.scale;
    const auto rest = with_image(draw(kind, m, kFar).log, a.skins[0], kind == o_spider ? 1 : 5);
    m.lrot = 30;
    const auto swung = with_image(draw(kind, m, kFar).log, a.skins[0], kind == o_spider ? 1 : 5);
    ASSERT_EQ(rest.size(), swung.size());
    for (size_t k = 0; k < rest.size(); ++k) {
      const bool left = centre(rest[k]).y < kY;
      EXPECT_EQ(centre(swung[k]).x > centre(rest[k]).x, left) << k;
    }
  }
}

TEST_F(AnimalModels, TheRoomRowsDrawEveryMemberAndNameIt) {
  register_animal_demo_rows();
  model_demo_labels().clear();
  for (const ModelDemoRow& row : model_demo_rows())
    if (row.name.rfind("animals", 0) == 0) row.draw(0, 0, 12, 5, model::Onlooker{0, -200, 20, nullptr});
  size_t named = 0;
  for (const AnimalMember& a : animal_members())
    for (const ModelDemoLabel& l : model_demo_labels()) named += l.text == a.model_name;
  EXPECT_EQ(named, 2 * animal_members().size());
  // The loving farm adults show their hearts; the young beside them are drawn too.
  EXPECT_EQ(model_test::count_sprite(model::kSprHeartSheet), 5);
  EXPECT_EQ(eng::gfx().state().colour, eng::kWhite);
}

}  // namespace
