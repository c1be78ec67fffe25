#pragma once
// The humanoid people, enemies and bosses stand in the world without behaviour for now. Each is a
// creature stand-in (struck, burnt and hurt as creature_fields.h says) with the rig fields its model
// reads, set at creation from one table of the kinds: the skin `texture` (one of several for the
// villagers, winter bandits and the undead), _scale, the hip lift hhh, the weapon, and the
// hit points the yeti's wound overlay reads (hpmax the same). The facing dir starts at direction.
//
// Each step runs the pose contract at speed 0, so the limbs ease to standing. User event 1 draws the
// kind's model (DrawNPC or a variant) in the caller's bracket while vis is 1: the NPCs and mobs first
// turn dir to direction; the NPCs, mobs, crossbowman and forester flash when hit.
// obj_phantom has no view flag: while the game is not paused it bobs (hh2 += 5, hhh = 12 cos hh2),
// turns dir toward the player and is drawn; paused, it neither steps nor shows. Its guise follows
// the place: 59 in Frozenland, 60 in Heaven, 61 in the Hell arena with 100 hit points (else 50). The
// Forest gives it none; there it wears 61, the guise no arrow outside the arena wounds.
//
// npc_skin gives the skin of any instance (the map draws its image 0 as the person's marker): the
// instance's own `texture` when it is a creature that has one, else the usual skin of its kind (this
// table's, then the story people's of villagers.h), -1 for a kind without one, so a person made
// by another stand-in still has a marker.
#include "creatures/creature_fields.h"
#include "models/humanoid.h"

struct HumanoidKind;

struct HumanoidStandin : CreatureStandin, HumanoidFields {
  void create() override;
  void step() override;
  void user_event(int n) override;

 protected:
  const HumanoidKind* look_ = nullptr;
  void draw_model() const;
};

struct PhantomStandin : HumanoidStandin {
  double hh2 = 0;  // the bob's phase, degrees
  void create() override;
  void step() override;
  void user_event(int n) override;
};

int npc_skin(const eng::Instance& in);
// Registers every humanoid kind and obj_phantom but the two traders (trader_standins.h builds those
// on HumanoidStandin); a kind already registered is left alone.
void register_npc_standins();
