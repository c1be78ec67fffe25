#pragma once
// The biome bosses, enemies of the stepped layout with more (biome_enemies.h): the yeti (o_yeti), the
// golem boss (o_golem_boss), the forester boss (o_forester_boss) and the witch (o_witch). Their hit
// points, outline and the witch's story flag are rows of the creature table (boss_kinds); size, gait,
// fireball, boss flag and reward are one row of BossLook each.
//
// What differs from an enemy: the target is always the nearest o_our; they never leave by distance;
// the probe lifts them in mid-air too, so they climb walls that nothing overhangs; the 3D distance to
// the target is kept in pd every unpaused step. Beyond 30 and within pDistance they throw (user
// event 0) and walk toward the target at their own pace; within 30 they swing, and a blow on another
// creature leaves its wait alone. The throw always aims at the player (direction toward it, rx the
// pitch down to its z less the row's drop, ry = direction + 90): while the countdown `shot` is below 10
// the arm rises and the countdown falls, and below 1 a fireball leaves at z + the row's rise and the
// countdown restarts at 40, so the first throw comes on the first step in range and then one every
// 40 in range; otherwise the arm eases down and the countdown falls. The witch throws only while
// o_char has fewer than 6 members. Sunk below hhh -20: the boss flag is cleared first, then the reward
// (a soul through give_boss_soul, or the witch's Dragon Fire pick-up 6 above it); the witch's
// destruction at death writes story flag 3.
//
// The aura is the boss's own draw event, every frame, seen or not, paused or not: balp grows by 10
// and, while 0.3 cos balp is above 0, an additive ellipsoid of radius 45 in the lava's image 0 is drawn
// at that alpha. The boss bar reads the creature's own hit points, pd and pDistance.
#include <span>

#include "creatures/biome_enemies.h"
#include "screens/hud_status.h"

struct BossLook;

struct Boss : Enemy, BossBarFields {
  double pd = 1e9;    // distance to the target, out of the bar's range until the first step
  int shot = 0;       // the fireball countdown
  double balp = 0;    // the aura's phase, degrees

  void create() override;
  void draw() override;
  void user_event(int n) override;
  void act(eng::Instance* t) override;

  void fireball();

  double bar_hp() const override { return hp; }
  double bar_pd() const override { return pd; }
  double bar_range() const override { return pDistance; }

 protected:
  const EnemyLook* find_look() const override;
  void sunk() override;

 private:
  const BossLook* boss_ = nullptr;
  void reward();
};

// The creature-table rows of the four bosses.
std::span<const CreatureKind> boss_kinds();
// Registers the four kinds (before the creature table's registration, which then leaves them alone).
void register_biome_bosses();
