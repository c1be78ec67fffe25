#pragma once
// The fifteen animal models. Each draws one creature once, as the creature: it reads x, y, z of
// `self` and the fields of `m`, draws its parts in the model frame and writes back the look-at
// fields, the toast and (the five farm models) the grown `scale`. It leaves the transform at identity.
//
// Every model takes the same four values, so the callers can keep them in one table: the creature, its
// model fields, the skin sprite and the onlooker (the player unless a caller supplies another, as the
// model room does). The farm models, the horse and the deer's kin with fixed skins ignore the skin
// they are given and draw in their own sprite; the spider, crab and elephant take the creature's
// `texture` as the skin.
//
// The member table is data: per kind its model, toast text and radius, base height
// pz = z + pz0 + pz_inv / s + pz_s * s, look origin (z + look_k, none without a turning head), growth
// target (0: it does not grow), heart height above pz (0: none) and the scale and skins at creation.
#include <array>
#include <cmath>
#include <span>

#include "kinds.h"
#include "models/model_fields.h"

using AnimalModel = void (*)(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer);

void anWolf(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anBear(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anPhantomBear(const GameObject& self, ModelFields& m, int skin,
                   const model::Onlooker& viewer = model::onlooker());
void anFox(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anTiger(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anPig(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anSheep(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anCow(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anChicken(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anPenguin(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anHorse(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anDeer(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anElephant(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anSpider(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());
void anCrab(const GameObject& self, ModelFields& m, int skin, const model::Onlooker& viewer = model::onlooker());

inline constexpr double kNoLook = NAN;

struct AnimalMember {
  int kind;
  const char* model_name;
  AnimalModel draw;
  const char* toast;     // null: the model names nothing
  double radius;
  double pz0, pz_inv, pz_s;
  double look_k;         // kNoLook: the head does not turn
  double grow_to;        // 0: does not grow
  double heart;          // 0: no heart
  double scale;          // at creation
  std::array<int, 2> skins;  // the texture at creation: one of these, equally likely (equal: fixed)
  double young = 0;      // a young's scale at birth (farm kinds)
};

std::span<const AnimalMember> animal_members();
// The member of a kind, or null.
const AnimalMember* animal_member(int kind);
// The member's base height for a creature at z of scale s.
inline double animal_base(const AnimalMember& a, double z, double s) { return z + a.pz0 + a.pz_inv / s + a.pz_s * s; }

// The model room's rows of the animals: every member at rest, and every member walking, wagging and
// biting near a still viewer, with a young and a loving adult of each farm kind and one flashing red.
void register_animal_demo_rows();
