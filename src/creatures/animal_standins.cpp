/*
 * Draws the farm animals that have no creature row and registers their kinds. Creation copies
 * scale and skin from the animal model table; user event 1 then moves the tail and wool on before
 * it tests vis, so both keep running on an animal that is not shown. Registration passes over a
 * kind that already has a row or a number.
 */
#include "creatures/animal_standins.h"

#include <cmath>

#include "creatures/creature.h"
#include "engine/gfx_renderer.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "models/animal_models.h"
#include "models/creature_skins.h"

namespace {

constexpr double kTailStep = 8, kTailSwing = 35;
constexpr double kWoolBack = 3, kWoolGrowth = 0.001;  // shorn from 3 strokes up, back at 0.001 a frame

}  // namespace

void AnimalStandin::create() {
  CreatureStandin::create();
  const AnimalMember* a = animal_member(kind());
  if (!a) return;
  scale = a->scale;
  // Equal entries take no number from the generator, so a one-skin kind leaves the random sequence
  // as it was.
  texture = a->skins[0] == a->skins[1] ? a->skins[0] : a->skins[size_t(eng::irandom(1))];
}

void AnimalStandin::user_event(int n) {
  if (n != 1) return CreatureStandin::user_event(n);
  const AnimalMember* a = animal_member(kind());
  eng::gfx().set_culling(false);
  tailXX += kTailStep;
  tailX = kTailSwing * std::cos(tailXX * M_PI / 180);
  if (kind() == o_sheep) {
    if (shaved < kWoolBack) {
      texture = kSkinSheepWoolly;
    } else {
      // The count stops below 3: a sheep at 4 is woolly again after about 1,000 draw events.
      shaved -= kWoolGrowth;
      texture = kSkinSheepShorn;
    }
  }
  if (vis == 1 && a) {
    ModelFields::direction = double(eng::Instance::direction);
    const model::Onlooker viewer = model::onlooker();
    model::Bracket bracket(&red);
    a->draw(*this, *this, texture, viewer);
  }
  eng::gfx().set_culling(true);
}

void register_animal_standins() {
  for (const AnimalMember& a : animal_members())
    if (!creature_kind(a.kind) && !eng::kind_exists(a.kind)) eng::register_kind<AnimalStandin>(a.kind, kind_name_of(a.kind), kind_parents(a.kind));
}
