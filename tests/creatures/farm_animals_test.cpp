// The farm animals: the Wheat lure and the nibble, breeding, growth while drawn, the drops burnt and
// not, shearing and the wool growing back, the cow's lone calls and the pig's weighted grunts, and
// several animals eating from one stack in the world pass's order.
#include "creatures/farm_animals.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "creature_test_util.h"
#include "creatures/farm_sounds.h"
#include "engine/collision.h"
#include "models/creature_skins.h"

namespace {

// Item numbers as the player's cells hold them. The drops report the same numbers in img, so 22
// also appears among the cow's images below.
constexpr int kItems = 127, kWheat = 36, kShears = 29, kRawBeef = 22;
// The order matters when several animals share a stack, because each sees what the one before it
// left.
constexpr int kFarm[] = {o_penguin, o_pig, o_chicken, o_sheep, o_cow};  // the world pass's order

// Adds feeding to the ground world: the animal is stepped until the stack in the player's hand has
// shrunk, so tests can count nibbles instead of frames.
class FarmAnimals : public creature_test::GroundWorld {
 protected:
  // Frames of user event 1 until the selected cell has lost `pieces` (at most 400 frames).
  void feed(Creature* c, int pieces) {
    // The goal is fixed before the loop, so the selected cell must hold at least `pieces`. If the
    // animal never eats, the cap ends the loop quietly and the caller's checks on love or the
    // stack show it.
    const int until = p->uCnt[size_t(p->uCell)] - pieces;
    for (int n = 0; n < 400 && p->uCnt[size_t(p->uCell)] > until; ++n) c->user_event(1);
  }
};

TEST_F(FarmAnimals, CreationByKind) {
  struct Case {
    int kind;
    double scale;
    int skin, hp_lo, hp_hi;
  };
  for (const Case& c : {Case{o_cow, 1, kSkinCow, 3, 4}, Case{o_chicken, 0.4, kSkinChicken, 1, 2},
                        Case{o_penguin, 0.4, kSkinPenguin, 1, 2}, Case{o_pig, 1, kSkinPig, 1, 2},
                        Case{o_sheep, 1, kSkinSheepWoolly, 2, 3}}) {
    SCOPED_TRACE(kind_name_of(c.kind));
    std::set<double> hps;
    // Each kind has just two possible hit point values, and the set must contain both, so one
    // creation is not enough. Thirty make a missing value very unlikely.
    for (int n = 0; n < 30; ++n) {
      Creature* a = creature(c.kind);
      EXPECT_EQ(a->scale, c.scale);
      EXPECT_EQ(a->texture, c.skin);
      EXPECT_EQ(a->zSfx, 80);
      EXPECT_EQ(a->love, 0);
      EXPECT_EQ(a->hpmax, a->hp);
      hps.insert(a->hp);
    }
    EXPECT_EQ(hps, (std::set<double>{double(c.hp_lo), double(c.hp_hi)}));
    clear({c.kind});
  }
}

TEST_F(FarmAnimals, SixNibblesBreedOneYoungFifteenAbove) {
  struct Case {
    int kind;
    double young;
  };
  for (const Case& c : {Case{o_cow, 0.35}, Case{o_pig, 0.35}, Case{o_sheep, 0.35}, Case{o_chicken, 0.2},
                        Case{o_penguin, 0.2}}) {
    SCOPED_TRACE(kind_name_of(c.kind));
    Creature* a = resting(c.kind);  // the chicken as the spawner makes it (0.4) breeds at once
    player_at(510);
    hold(kItems, kWheat, 10);
    // Five and then one, to show that nothing is born early: love stands at 5 with one animal, and
    // the sixth nibble sets it back to 0 as the young appears.
    feed(a, 5);
    EXPECT_EQ(a->love, 5);
    EXPECT_EQ(eng::count(c.kind), 1);
    // Taken before the last nibble, so the young's height is compared with where the parent stood
    // when it bred.
    const double z = a->z;
    feed(a, 1);
    EXPECT_EQ(p->uCnt[0], 4);
    EXPECT_EQ(a->love, 0);
    ASSERT_EQ(eng::count(c.kind), 2);
    Creature* young = nullptr;
    eng::for_each(c.kind, [&](eng::Instance& in) {
      // The young is the one instance of the kind that is not the parent.
      if (&in != a) young = dynamic_cast<Creature*>(&in);
    });
    ASSERT_NE(young, nullptr);
    EXPECT_EQ(young->scale, c.young);
    EXPECT_EQ(young->z, z + 15);
    EXPECT_EQ(young->x, a->x);
    EXPECT_EQ(young->y, a->y);
    EXPECT_EQ(young->hp, young->hpmax);
    clear({c.kind});
  }
}

TEST_F(FarmAnimals, LoveIsKeptBetweenFeedingsAndAYoungGainsNone) {
  Creature* cow = resting(o_cow);
  player_at(510);
  hold(kItems, kWheat, 10);
  feed(cow, 3);
  hold(0, 0, 0);
  for (int n = 0; n < 200; ++n) cow->user_event(1);  // wanders off and pauses
  EXPECT_EQ(cow->love, 3);
  // The cow has wandered off and may be in its idle pause, in which Wheat is ignored, so both are
  // undone. Three more nibbles on top of the three kept make the six.
  cow->x = 500, cow->y = 500, cow->pathWait = 0;
  hold(kItems, kWheat, 3);
  feed(cow, 3);
  EXPECT_EQ(eng::count(o_cow), 2);
  clear({o_cow});
  // A calf below 0.9 eats but gains nothing.
  Creature* calf = resting(o_cow);
  // Exactly 0.9 is still too small, because breeding needs a scale above it.
  calf->scale = 0.9;
  hold(kItems, kWheat, 10);
  feed(calf, 6);
  EXPECT_EQ(calf->love, 0);
  EXPECT_EQ(eng::count(o_cow), 1);
}

TEST_F(FarmAnimals, TheYoungGrowToBreedingSizeOnlyWhileDrawn) {
  struct Case {
    int kind;
    double young, breeds;
    int frames;
  };
  for (const Case& c : {Case{o_cow, 0.35, 0.9, 561}, Case{o_chicken, 0.2, 0.39, 193},
                        Case{o_penguin, 0.2, 0.39, 898}}) {
    SCOPED_TRACE(kind_name_of(c.kind));
    Creature* young = resting(c.kind);
    young->scale = c.young;
    for (int n = 0; n < 50; ++n) young->user_event(1);
    EXPECT_EQ(young->scale, c.young);  // unseen
    young->vis = 1;
    int frames = 0;
    while (young->scale <= c.breeds && frames < 2000) {
      young->user_event(1);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    clear({c.kind});
  }
}

// The limits are measured in space: 60 across and 79.9 up is just under 100 and lures, while 60
// and 80 make exactly 100 and do not. At 20 the animal stops and nibbles, and at 20.01 it still
// walks.
TEST_F(FarmAnimals, TheLureReachesBelow100In3DAndNibblesFrom20) {
  struct Case {
    double dx, dz;
    int img, cnt;
    bool follows, nibbles;
  };
  const Case cases[] = {
      {20, 0, kWheat, 3, false, true},      {20.01, 0, kWheat, 3, true, false}, {60, 79.9, kWheat, 3, true, false},
      {60, 80, kWheat, 3, false, false},    {50, 0, kWheat, 0, false, false},   {50, 0, kRawBeef, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dz << " " << c.img << " " << c.cnt);
    Creature* pig = resting(o_pig);
    player_at(500 + c.dx, c.dz);
    hold(kItems, c.img, c.cnt);
    pig->user_event(1);
    // A walking target equal to the player's x is the sign of following. A nibbling animal shows
    // in headXX instead, which goes from 0 to 25 in its first frame.
    EXPECT_EQ(pig->pathX == p->x, c.follows);
    EXPECT_EQ(pig->headXX, c.nibbles ? 25 : 0);
    clear({o_pig});
  }
  // In its idle pause it ignores Wheat beside it.
  Creature* pig = resting(o_pig);
  // Three frames use the pause up, and the fourth is the first that nibbles.
  pig->pathWait = 3;
  player_at(510);
  hold(kItems, kWheat, 3);
  for (int n = 0; n < 3; ++n) pig->user_event(1);
  EXPECT_EQ(pig->headXX, 0);
  pig->user_event(1);
  EXPECT_EQ(pig->headXX, 25);
}

TEST_F(FarmAnimals, ThreeFeedFromOneStackInThePassOrder) {
  std::map<int, Creature*> a;
  for (int k : {o_penguin, o_pig, o_cow}) {
    // The right side is evaluated first, so the map's size is still 0, 1 and 2 and the animals
    // stand at 500, 505 and 510, all within nibbling reach of the player at 510.
    a[k] = resting(k, 500 + 5 * double(a.size()));
    a[k]->headXX = 350;  // the next frame of the bite cycle bites (40 cos 375 is above 38)
  }
  player_at(510);
  // Two pieces for three animals, with Raw Beef in the next cell to move up once the Wheat is
  // gone.
  hold(kItems, kWheat, 2);
  hold(kItems, kRawBeef, 5, 1);
  p->uCell = 0;
  // Walks the pass order rather than the map, whose own order follows the kind numbers.
  for (int k : kFarm)
    if (a.count(k)) a[k]->user_event(1);
  EXPECT_EQ(a[o_penguin]->love, 1);
  EXPECT_EQ(a[o_pig]->love, 1);
  EXPECT_EQ(a[o_cow]->love, 0);  // the cell closed up into Raw Beef before its turn
  EXPECT_EQ(p->uImg[0], kRawBeef);
  EXPECT_EQ(p->uCnt[0], 5);
  EXPECT_EQ(a[o_pig]->pathX, a[o_pig]->x);  // stopped where it ate the last piece
}

TEST_F(FarmAnimals, DropsBurntAndNot) {
  // A texture of 0 keeps the skin the animal was created with. An empty image set means that
  // nothing may drop. The counts span all images of the row together, so the cow's 1 to 4 covers
  // both 22 and 26.
  struct Case {
    int kind, fired, texture;
    std::set<int> images;
    int least, most;
  };
  const Case cases[] = {
      {o_cow, 0, 0, {22, 26}, 1, 4},  {o_cow, 1, 0, {23}, 3, 4},        {o_pig, 0, 0, {24}, 1, 2},
      {o_pig, 1, 0, {25}, 2, 3},      {o_chicken, 0, 0, {30, 37}, 2, 4}, {o_chicken, 1, 0, {}, 0, 0},
      {o_penguin, 0, 0, {30}, 2, 4},  {o_penguin, 1, 0, {}, 0, 0},      {o_sheep, 0, kSkinSheepWoolly, {27}, 1, 1},
      {o_sheep, 0, kSkinSheepShorn, {}, 0, 0}, {o_sheep, 1, kSkinSheepWoolly, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << kind_name_of(c.kind) << " " << c.fired << " " << c.texture);
    std::set<int> seen;
    int least = 99, most = 0;
    // Drops vary from death to death, and the checks need every image and both the smallest and
    // the largest count to turn up at least once.
    for (int n = 0; n < 60; ++n) {
      Creature* a = resting(c.kind);
      a->fired = c.fired;
      if (c.texture) a->texture = c.texture;
      a->hp = 0;
      a->step();
      eng::for_each(o_blockitem, [&](eng::Instance& in) {
        auto& item = dynamic_cast<LooseItem&>(in);
        seen.insert(item.img);
        least = std::min(least, int(item.cnt)), most = std::max(most, int(item.cnt));
        EXPECT_EQ(item.z, 108 + 6);
      });
      clear({c.kind, o_blockitem});
    }
    EXPECT_EQ(seen, c.images);
    // With no drops the counters still hold their starting 99 and 0, which mean nothing.
    if (c.images.empty()) continue;
    EXPECT_EQ(least, c.least);
    EXPECT_EQ(most, c.most);
  }
}

TEST_F(FarmAnimals, ShearsTakeWoolOnTheSecondStrokeAndItGrowsBack) {
  Creature* sheep = resting(o_sheep);
  const double hp = sheep->hp;
  p->yawC = 180;  // facing -x, toward the sheep
  player_at(540);
  hold(kItems, kShears, 1);
  struct Case {
    double shaved_after;
    int wool;  // Raw wool items lying after the stroke
  };
  // Each stroke adds 2 to shaved, and the wool falls when it reaches 4. Neither stroke hurts the
  // sheep or turns it red.
  for (const Case& c : {Case{2, 0}, Case{4, 1}}) {
    sheep->user_event(1);  // the wool step
    // The player stands at 540, so 40 toward -x puts the kick on the sheep at 500.
    eng::create_as<Kick>(o_kick, p->x - 40, p->y);
    dynamic_cast<GameObject*>(eng::first(o_kick))->z = sheep->z;
    eng::collision_pass();
    eng::end_frame();
    EXPECT_EQ(sheep->shaved, c.shaved_after);
    EXPECT_EQ(eng::count(o_blockitem), c.wool);
    EXPECT_EQ(sheep->hp, hp);
    EXPECT_EQ(sheep->red, 0);
  }
  const auto* wool = dynamic_cast<LooseItem*>(eng::first(o_blockitem));
  EXPECT_EQ(wool->img, 27);
  EXPECT_GE(wool->cnt, 3);
  EXPECT_LE(wool->cnt, 4);
  EXPECT_EQ(wool->z, sheep->z + 6);
  // Shorn: an ordinary blow now.
  sheep->user_event(1);
  EXPECT_EQ(sheep->texture, kSkinSheepShorn);
  eng::create_as<Kick>(o_kick, p->x - 40, p->y);
  dynamic_cast<GameObject*>(eng::first(o_kick))->z = sheep->z;
  eng::collision_pass();
  eng::end_frame();
  EXPECT_LT(sheep->hp, hp);
  // Woolly again just over a thousand frames after the stroke that took the wool.
  int frames = 1;
  sheep->hp = 100;
  // The count starts at 1 for the frame already run since the wool was taken. The cap keeps a
  // sheep that never regrows its wool from looping for ever.
  while (sheep->texture == kSkinSheepShorn && frames < 3000) {
    sheep->user_event(1);
    ++frames;
  }
  EXPECT_GE(frames, 1000);
  EXPECT_LE(frames, 1003);
}

TEST_F(FarmAnimals, ACowsCallNeverOverlapsItselfAndThePigFavoursItsSecondGrunt) {
  register_farm_sounds();
  Creature* first = resting(o_cow);
  Creature* second = resting(o_cow, 560);
  player_at(900);
  std::set<int> called;
  for (int n = 0; n < 400; ++n) {
    for (Creature* c : {first, second}) {
      // Put back before each call, so both cows are ready to call in every round and would overlap
      // if they could.
      c->emEx = 1, c->zSfx = 600;
      c->ambient_call();
      EXPECT_GE(c->zSfx, 0);
      EXPECT_LE(c->zSfx, 300);
    }
    for (int i = 0; i < 8; ++i) {
      EXPECT_LE(eng::audio().voice_count(kSndFarmFirst + i), 1) << i;
      if (eng::is_playing(kSndFarmFirst + i)) called.insert(i);
    }
  }
  // Guards against an empty pass: the limit of one voice would also hold if the cows stayed silent
  // or used a single sound.
  EXPECT_GT(called.size(), 1u);
  // The pig's grunts 1, 2, 1, 1.
  std::map<int, int> grunts;
  const CreatureKind* pig = creature_kind(o_pig);
  // The weights add up to 5, so the second grunt should take 2/5 and the first 1/5. Over 5000
  // picks chance moves a share by about 0.007, well inside the 0.03 allowed.
  for (int n = 0; n < 5000; ++n) ++grunts[pick_sound(pig->calls)];
  EXPECT_EQ(grunts.size(), 4u);
  EXPECT_NEAR(grunts[kSndFarmFirst + 15] / 5000.0, 0.4, 0.03);
  EXPECT_NEAR(grunts[kSndFarmFirst + 14] / 5000.0, 0.2, 0.03);
}

}  // namespace
