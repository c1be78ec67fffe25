#include "story/npc_standins.h"

#include "engine/runtime.h"
#include "models/creature_skins.h"

namespace {

struct SkinOf {
  int kind;
  int texture;
  bool own;  // this file registers the kind
};
constexpr SkinOf kSkins[] = {
    {o_king, kSkinKing, true},
    {o_princess, kSkinPrincess, true},
    {o_jacky, kSkinDragontamer, true},
    {o_bandir_winter, kSkinBanditBoss, false},
};

const SkinOf* skin_of(int kind) {
  for (const SkinOf& s : kSkins)
    if (s.kind == kind) return &s;
  return nullptr;
}

}  // namespace

void NpcStandin::create() {
  PlaceholderObject::create();
  if (const SkinOf* s = skin_of(kind())) texture = s->texture;
}

int npc_skin(const eng::Instance& in) {
  if (const auto* own = dynamic_cast<const NpcSkin*>(&in); own && own->texture >= 0) return own->texture;
  const SkinOf* s = skin_of(in.kind());
  return s ? s->texture : -1;
}

void register_npc_standins() {
  for (const SkinOf& s : kSkins) {
    if (s.own && !eng::kind_exists(s.kind))
      eng::register_kind<NpcStandin>(s.kind, kind_name_of(s.kind), kind_parents(s.kind));
  }
}
