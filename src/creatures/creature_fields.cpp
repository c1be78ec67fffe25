#include "creatures/creature_fields.h"

#include "engine/audio.h"
#include "engine/random.h"

void play_one_of(int first, int count) {
  // irandom includes its upper bound, hence count - 1: three hit sounds from 69 give 69 to 71.
  eng::play(first + static_cast<int>(eng::irandom(count - 1)), kBlowPriority, false);
}

void CreatureStandin::create() {
  PlaceholderObject::create();
  set_box(-kCreatureHalfWidth, -kCreatureHalfWidth, kCreatureHalfWidth, kCreatureHalfWidth);
}

void CreatureStandin::step() {
  if (jump == 0) return;
  zspeed = -5;
  jump = 0;
}

void CreatureStandin::alarm(int n) {
  if (n == 0) play_one_of(kSndHitFirst, kSndHits);
}

void CreatureStandin::user_event(int n) {
  if (n == 8) play_one_of(kSndHurtFirst, kSndHurts);
}

CreatureFields* creature_fields(eng::Instance* in) { return dynamic_cast<CreatureFields*>(in); }

void register_creature_standin(int number) {
  if (eng::kind_exists(number)) return;
  eng::register_kind<CreatureStandin>(number, kind_name_of(number), kind_parents(number));
}
