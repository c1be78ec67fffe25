// The villagers, bandits and biome enemies on the creature body: each is made in a skin of its kind,
// drawn in it only while in view, with the hit flash where its kind has one; npc_skin's fallbacks for
// the map's markers.
#include <gtest/gtest.h>

#include "humanoid_world.h"

namespace {

class PeopleLooks : public story_test::HumanoidWorld {};

TEST_F(PeopleLooks, EachIsDrawnInASkinOfItsKindOnlyWhileInViewFlashingWhereItsKindDoes) {
  struct Case {
    int kind, first_skin, last_skin;
    bool flashes;
  };
  const Case cases[] = {
      {o_mob_enemy, 51, 56, true},     {o_mob_bandit_winter, 57, 58, true}, {o_test_hell, 68, 70, false},
      {o_enemy_archer, 57, 57, true},  {o_forester, 62, 62, true},          {o_golem, 64, 64, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kind_name_of(c.kind));
    auto* h = creature<Creature>(c.kind);
    ASSERT_NE(h, nullptr);
    h->z = 108;
    EXPECT_GE(h->texture, c.first_skin);
    EXPECT_LE(h->texture, c.last_skin);
    EXPECT_EQ(npc_skin(*h), h->texture);
    expect_drawn_in_view(*h, c.flashes);
    clear({c.kind});
  }
}

TEST_F(PeopleLooks, ASkinForEveryPersonEvenOneThatIsNoCreature) {
  eng::reset_runtime();
  register_game_families();
  register_placeholder_kinds();  // plain instances of every kind
  EXPECT_EQ(npc_skin(*eng::create_as<eng::Instance>(o_king, 10, 10)), 63);
  EXPECT_EQ(npc_skin(*eng::create_as<eng::Instance>(o_jacky, 10, 10)), 50);
  EXPECT_EQ(npc_skin(*eng::create_as<eng::Instance>(o_cow, 10, 10)), -1);
}

}  // namespace
