#include "story/npc_standins.h"

#include "engine/assets.h"
#include "engine/runtime.h"
#include "items/gui_paint.h"
#include "items/item_art_paint.h"
#include "screens/screen_art_parts.h"

namespace {

struct SkinOf {
  int kind;
  int texture;
  uint32_t skin, hair, hat;  // the stand-in face
  bool own;                  // this file registers the kind
};
constexpr SkinOf kSkins[] = {
    {o_king, 63, 0xF0C8A0, 0xB0B0B0, 0xE8C040, true},
    {o_princess, 67, 0xF4D0B0, 0xE0C060, 0xF080B0, true},
    {o_jacky, 50, 0xD8A070, 0x3A2412, 0x6A4424, true},
    {o_bandir_winter, 59, 0xC89070, 0x202020, 0x4A4E5A, false},
};

const SkinOf* skin_of(int kind) {
  for (const SkinOf& s : kSkins)
    if (s.kind == kind) return &s;
  return nullptr;
}

eng::Image stand_in_face(const SkinOf& s) {
  item_art::Canvas c;
  item_art::Mask face, hair, hat, eyes;
  face.round_rect(7, 8, 18, 19, 4);
  hair.rect(7, 8, 18, 4).rect(7, 8, 3, 12).rect(22, 8, 3, 12);
  hat.rect(6, 3, 20, 6);
  eyes.rect(11, 16, 3, 3).rect(18, 16, 3, 3);
  c.solid(face, item_art::ramp_of(s.skin));
  c.solid(hair, item_art::ramp_of(s.hair));
  c.solid(hat, item_art::ramp_of(s.hat));
  c.flat(eyes, 0x2A2A3A);
  return screen_art::doubled_icon(c.finish(), 64);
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
    eng::register_sprite_generator(s.texture, "skin_standin_" + std::to_string(s.texture),
                                   [&s] { return gui_paint::centred({stand_in_face(s)}); });
  }
}
