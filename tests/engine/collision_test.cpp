/*
 * Checks the collision code at three levels: overlap of two placed, scaled and turned boxes, the
 * shape an instance gets from its own box, sprite or mask, and the pass that finds overlapping
 * pairs and calls their handlers. The fixture resets the runtime and registers a small family tree
 * before each test. Tests then add handlers, create bodies, run one pass and compare the calls
 * recorded in g_calls, where order matters as much as content. Offset queries are tested without a
 * pass.
 */
#include "engine/collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum : int {
  kSheep = 9301,
  kWolf = 9302,
  kKick = 9303,
  kGoat = 9304,
  kPost = 9305,
  kCreature = 9310,
  kOther = 9311,
};

// A 16 x 16 box centred on the position, so two unturned bodies on one line overlap when their
// centres are less than 16 apart.
struct Body : eng::Instance {
  Body() { set_box(-8, -8, 8, 8); }
};

// Shared by the handlers and the tests; SetUp empties it so each test sees only its own calls.
std::vector<std::string> g_calls;

class CollisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::reset_runtime();
    g_calls.clear();
    // Families come before the kinds that name them. The sheep lists both families, the wolf only
    // creature, and the goat only other, which makes it a creature at one remove. Kick and post
    // belong to none.
    eng::register_family(kCreature, "creature");
    eng::register_family(kOther, "other", {kCreature});
    eng::register_kind<Body>(kSheep, "sheep", {kCreature, kOther});
    eng::register_kind<Body>(kWolf, "wolf", {kCreature});
    eng::register_kind<Body>(kGoat, "goat", {kOther});
    eng::register_kind<Body>(kKick, "kick");
    eng::register_kind<Body>(kPost, "post");
  }
  void TearDown() override { eng::reset_runtime(); }
  static Body* make(int kind, double x, double y = 0) { return eng::create_as<Body>(kind, x, y); }
  static eng::CollisionHandler logger(const std::string& name) {
    // The name is captured by value because the handler is stored and runs after logger() has
    // returned.
    return [name](eng::Instance& a, eng::Instance& b) {
      g_calls.push_back(name + " " + eng::kind_name(a.kind()) + ">" + eng::kind_name(b.kind()));
    };
  }
};

TEST(ShapeOverlap, SeparatingAxesTable) {
  struct Case {
    const char* name;
    double bx, by, xscale, angle;
    bool overlap;
  };
  // A is the 16 x 16 box centred on the origin; B the same box placed, scaled and turned.
  const Case cases[] = {
      {"edges touching", 16, 0, 1, 0, false},
      {"corners touching", 16, 16, 1, 0, false},
      {"half a unit in", 15.5, 0, 1, 0, true},
      {"same place", 0, 0, 1, 0, true},
      {"turned corner pokes in", 19.2, 0, 1, 45, true},
      {"turned corner short", 19.4, 0, 1, 45, false},
      {"diagonal bounds meet but shapes do not", 17, 17, 1, 45, false},
      {"diagonal close enough", 13, 13, 1, 45, true},
      {"scaled reaches", 23, 0, 2, 0, true},
      {"scaled falls short", 24, 0, 2, 0, false},
      {"quarter turn touching", 16, 0, 1, 90, false},
      {"mirrored scale", 15, 0, -1, 0, true},
  };
  const eng::Shape a = eng::make_shape(0, 0, -8, -8, 8, 8, 1, 1, 0);
  for (const Case& c : cases) {
    const eng::Shape b = eng::make_shape(c.bx, c.by, -8, -8, 8, 8, c.xscale, 1, c.angle);
    EXPECT_EQ(eng::shapes_overlap(a, b), c.overlap) << c.name;
    // The answer must not depend on which shape comes first.
    EXPECT_EQ(eng::shapes_overlap(b, a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(ShapeOverlap, TurnIsCounterClockwiseOnScreenAboutTheOrigin) {
  // A bar reaching 20 to the right of its origin, turned 90: it now reaches up the screen (-y).
  const eng::Shape bar = eng::make_shape(0, 0, 0, -1, 20, 1, 1, 1, 90);
  const eng::Shape up = eng::make_shape(0, -15, -1, -1, 1, 1, 1, 1, 0);
  const eng::Shape down = eng::make_shape(0, 15, -1, -1, 1, 1, 1, 1, 0);
  const eng::Shape right = eng::make_shape(15, 0, -1, -1, 1, 1, 1, 1, 0);
  EXPECT_TRUE(eng::shapes_overlap(bar, up));
  EXPECT_FALSE(eng::shapes_overlap(bar, down));
  EXPECT_FALSE(eng::shapes_overlap(bar, right));
  // The shape's bounds follow the turn: the 20 x 2 bar is now 2 wide and 20 high.
  EXPECT_DOUBLE_EQ(bar.right - bar.left, 2);
  EXPECT_DOUBLE_EQ(bar.bottom - bar.top, 20);
}

TEST_F(CollisionTest, ShapeComesFromTheBoxOrTheSpriteOrMask) {
  Body* b = make(kPost, 100);
  b->clear_box();
  b->sprite_index = 3;
  EXPECT_EQ(eng::shape_width(*b), 0);  // no sprite boxes known yet: no shape
  // Stands in for the sprite registry: sprite n is 2n wide and 2 high, so the width shows which
  // index was used, 6 for sprite 3 and 8 for mask 4.
  eng::sprite_box = [](int sprite, double& l, double& t, double& r, double& bt) {
    if (sprite != 3 && sprite != 4) return false;
    l = -sprite, t = -1, r = sprite, bt = 1;
    return true;
  };
  EXPECT_EQ(eng::shape_width(*b), 6);
  // Once a mask is set it takes the place of the sprite, which is still 3.
  b->mask_index = 4;
  EXPECT_EQ(eng::shape_width(*b), 8);
  // Scaling comes before turning: the 8 x 2 mask becomes 16 x 2, and the quarter turn makes it 2
  // wide and 16 high.
  b->image_xscale = 2;
  b->image_angle = 90;
  EXPECT_DOUBLE_EQ(eng::shape_width(*b), 2);
  EXPECT_DOUBLE_EQ(eng::shape_height(*b), 16);
  b->set_box(-1, -1, 1, 1);
  EXPECT_DOUBLE_EQ(eng::shape_width(*b), 2);
}

TEST_F(CollisionTest, HandlersAreInheritedAndOnlyTheMostSpecificRuns) {
  eng::on_collision(kCreature, kKick, logger("creature-kick"));
  eng::on_collision(kSheep, kKick, logger("sheep-kick"));
  eng::on_collision(kKick, kCreature, logger("kick-creature"));
  eng::on_collision(kKick, kOther, logger("kick-other"));
  eng::on_collision(kKick, kSheep, logger("kick-sheep"));
  // All five bodies lie within 8 units of each other on both axes, so every pair overlaps and only
  // the rules decide which handlers run. The kick is created first and so takes the first turn.
  make(kKick, 0);
  make(kSheep, 4);
  make(kWolf, -4);
  make(kGoat, 0, 4);
  make(kPost, 0, -4);  // overlaps everything, matches no rule
  eng::collision_pass();
  // Per instance in creation order, its handlers in registration order.
  const std::vector<std::string> want = {
      "kick-creature kick>wolf",  // the wolf's nearest family
      "kick-other kick>goat",     // the goat's: other before creature
      "kick-sheep kick>sheep",    // the sheep's own kind before its families
      "sheep-kick sheep>kick",    // the sheep's own handler replaces the family's
      "creature-kick wolf>kick",
      "creature-kick goat>kick",  // inherited through other, then creature
  };
  EXPECT_EQ(g_calls, want);
}

TEST_F(CollisionTest, PassSkipsInactiveAndApartAndSeesEarlierMoves) {
  // Pushes itself 15 to the right on every hit.
  eng::on_collision(kWolf, kPost, [](eng::Instance& self, eng::Instance& other) {
    g_calls.push_back("push off " + std::to_string(int(other.x)));
    self.x += 15;
  });
  // The wolf at 0 hits the first post and moves to 15, which brings it within 5 of the post at 20,
  // out of reach before. That hit moves it to 30, where the post at 35 would be struck if it were
  // active. The last post is 70 away.
  make(kWolf, 0);
  make(kPost, 0);
  make(kPost, 20);
  Body* asleep = make(kPost, 35);
  eng::set_active(*asleep, false);
  make(kPost, 100);
  eng::collision_pass();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"push off 0", "push off 20"}));
}

TEST_F(CollisionTest, HandlerThatDestroysItsInstanceEndsItsTurn) {
  int other_side = 0;
  eng::on_collision(kKick, kPost, [](eng::Instance& self, eng::Instance&) {
    g_calls.push_back("hit");
    // Both posts overlap the kick, but after the first hit it is gone, so the second post gets no
    // call.
    eng::destroy(&self);
  });
  eng::on_collision(kPost, kKick, [&](eng::Instance&, eng::Instance&) { ++other_side; });
  make(kKick, 0);
  make(kPost, 2);
  make(kPost, -2);
  eng::collision_pass();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"hit"}));
  EXPECT_EQ(other_side, 0);  // the gone kick overlaps nothing any more
}

TEST_F(CollisionTest, PlaceMeetingFindsTheFirstOverlapAtAnOffset) {
  Body* fence = make(kPost, 0);
  Body* left = make(kPost, -16);
  Body* right = make(kPost, 16);
  // The sheep is 30 below the fence: an offset of 20 leaves 10 between the centres and they
  // overlap. It is found through its family kCreature, while the same offset finds no post.
  make(kSheep, 0, 30);
  struct Q {
    double dx, dy;
    int kind;
    eng::Instance* want;
  };
  const Q qs[] = {
      {0, 0, kPost, nullptr},  // neighbours only touch; never itself
      {1, 0, kPost, right},   {-1, 0, kPost, left},   {16, 0, kPost, right},
      {0, 20, kPost, nullptr}, {0, 20, kCreature, eng::first(kSheep)}, {1, 0, kCreature, nullptr},
  };
  for (const Q& q : qs)
    EXPECT_EQ(eng::place_meeting(*fence, q.dx, q.dy, q.kind), q.want) << q.dx << "," << q.dy << " " << q.kind;
  // At offset 17 the fence is 1 away from the right post, and instance_place returns that
  // instance.
  EXPECT_EQ(eng::instance_place(*fence, 17, 0, kPost), right);
  eng::set_active(*right, false);
  // An offset of 1 reaches only the right post, since the left one is then 17 away. With the right
  // post inactive nothing is left to find.
  EXPECT_EQ(eng::place_meeting(*fence, 1, 0, kPost), nullptr);
}

}  // namespace
