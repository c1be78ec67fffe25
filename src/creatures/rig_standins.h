#pragma once
// The four dragons stand where the game room puts them, without behaviour of their own for now, as
// creatures that can still be struck and burnt (CreatureFields); the five dinosaurs are creatures of
// their own, and their rows here only name their rigs (rig_model_of). Creation sets what the rigs
// read: size, skin, name, wings and the chained Prophet (bset2m 1 while levCont4 is 0, else free with
// bexp 1), the heading (the instance's direction, which the rig takes at every draw). User event 1 is
// the draw step: culling off, the tail phase, the rig while vis is 1 (a dragon only within 900
// horizontal units of the player, the dragon of Hell within 1600, which first adds 5 to bmov), the
// Froster's flight 1 within 250 of the player after its rig, culling on. No hit flash.
#include "creatures/creature_fields.h"
#include "models/rig_models.h"

struct RigStandin : CreatureStandin, ModelFields, RigFields {
  void create() override;
  void step() override;  // the knock-up; key J switches the Voyager's and the Froster's flight
  void user_event(int n) override;
};

// The rig that draws a kind of the nine, null for any other kind.
using RigModel = void (*)(const GameObject&, ModelFields&, RigFields&, int, const model::Onlooker&);
RigModel rig_model_of(int kind);

// Registers the nine kinds (a kind already registered is left alone).
void register_rig_standins();
