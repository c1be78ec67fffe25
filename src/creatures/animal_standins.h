#pragma once
// The animal kinds without a creature row (creature.h) stand in the world, drawn but without a body
// step or behaviour, until the creature issues give them theirs: the five farm kinds. Each is a
// creature stand-in (struck, burnt and shorn as before) with the model fields. Creation places it by the kinds table and sets its scale and skin by its
// member of the animal model table (a choice of two skins from the engine's generator).
//
// User event 1 is the draw step: culling off; the tail phase (tailXX += 8, tailX = 35 cos tailXX)
// every frame; the sheep's skin by its wool (89 while shaved is below 3, else 90, shaved falling by
// 0.001 a frame); then only while vis is 1: the hit flash, the model (facing the instance's
// direction), white again; culling on.
#include "creatures/creature_fields.h"
#include "models/model_fields.h"

struct AnimalStandin : CreatureStandin, ModelFields {
  using eng::Instance::direction;  // the facing is the motion's; the draw step hands it to the model
  void create() override;
  void user_event(int n) override;
};

// Registers the stand-in kinds (a number already registered is left alone).
void register_animal_standins();
