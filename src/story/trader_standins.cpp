#include "story/trader_standins.h"

#include "engine/random.h"
#include "global.h"
#include "items/item_ref.h"

namespace {

constexpr int kOfferImages = 36;  // the animal armour sheet
constexpr int kLowestPrice = 10;

struct TraderKind {
  int kind;
  int top_price;
  bool talks;
};
constexpr TraderKind kTraders[] = {{o_mob_enemy, 500, true}, {o_bandir_winter, 1000, false}};

const TraderKind* trader_kind(int kind) {
  for (const TraderKind& t : kTraders)
    if (t.kind == kind) return &t;
  return nullptr;
}

}  // namespace

// The base goes first and sets the looks from its own table. A kind absent from kTraders keeps the
// default offer. global.npcText must be filled before a talking trader is made, because an index
// is drawn from its size.
void TraderStandin::create() {
  HumanoidStandin::create();
  const TraderKind* t = trader_kind(kind());
  if (!t) return;
  bartSpr = kSheetArmorLite;
  bartImg = static_cast<int>(eng::irandom(kOfferImages - 1));
  bartPrice = static_cast<int>(eng::irandom_range(kLowestPrice, t->top_price));
  if (t->talks) talktext = global.npcText[static_cast<size_t>(eng::irandom(long(global.npcText.size()) - 1))];
}

void register_trader_standins() {
  for (const TraderKind& t : kTraders)
    if (!eng::kind_exists(t.kind)) eng::register_kind<TraderStandin>(t.kind, kind_name_of(t.kind), kind_parents(t.kind));
}
