#pragma once
// The villagers (o_mob_enemy) and the bandit boss (o_bandir_winter) stand in the world with only
// their offer until they get their behaviour: an animal armour piece (sheet 117, image 0 to 35) at a
// price drawn at creation, 10 to 500 coins for a villager and 10 to 1000 for the boss, and for a
// villager one of the nine rumours of global.npcText. They are humanoid stand-ins (npc_standins.h)
// besides: struck as creatures and drawn by DrawNPC.
#include "story/npc_standins.h"
#include "story/trader_fields.h"

struct TraderStandin : HumanoidStandin, TraderFields {
  void create() override;
};

void register_trader_standins();
