#pragma once
// The story people stand in the world without behaviour for now; each already carries the skin
// sprite `texture` its humanoid model will wear (the map draws that sprite's image 0 as the
// person's marker; the skins are painted in models/humanoid_skins_art). npc_skin gives the skin of
// any instance: its own `texture` when it carries one, else the usual skin of its kind (-1 for a
// kind without one), so a person made by another stand-in still has a marker.
#include "kinds.h"

struct NpcSkin {
  int texture = -1;
};

struct NpcStandin : PlaceholderObject, NpcSkin {
  void create() override;
};

int npc_skin(const eng::Instance& in);
// Registers o_king, o_princess and o_jacky (a kind already registered is left alone).
void register_npc_standins();
