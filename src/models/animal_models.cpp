/*
 * Keeps the table of animal kinds and the drawing steps their models share. Building a Call finds
 * the kind's row, then settles scale, base height, look and toast. The model then ends its parts'
 * transform chains with body, leg or tail, which all finish in place.
 */
#include "models/animal_models.h"

#include "models/animal_parts.h"
#include "models/creature_skins.h"

namespace {

// kind, model, toast, radius, pz0, pz_inv, pz_s, look, grow to, heart, scale, skins, young
constexpr AnimalMember kMembers[] = {
    {o_chicken, "anChicken", anChicken, "Chicken", 20, -8.5, -0.4, 0, kNoLook, 0.6, 10, 0.4, {kSkinChicken, kSkinChicken}, 0.2},
    {o_penguin, "anPenguin", anPenguin, "Penguin", 20, -7, -0.4, 0, kNoLook, 0.4, 10, 0.4, {kSkinPenguin, kSkinPenguin}, 0.2},
    {o_pig, "anPig", anPig, "Pig", 40, -7, -1, 0, -2, 1, 15, 1, {kSkinPig, kSkinPig}, 0.35},
    {o_sheep, "anSheep", anSheep, "Sheep", 40, -4, -1, 0, 2, 1, 15, 1, {kSkinSheepWoolly, kSkinSheepWoolly}, 0.35},
    {o_cow, "anCow", anCow, "Cow", 40, 0, 0, 1, 6, 1, 17, 1, {kSkinCow, kSkinCow}, 0.35},
    {o_horse, "anHorse", anHorse, "Horse", 40, 0, 0, 0, kNoLook, 0, 0, 1, {kSkinHorse, kSkinHorse}},
    {o_wolf, "anWolf", anWolf, "Wolf", 40, -4, 0, 0, 6, 0, 0, 1, {kSkinWolf, kSkinWolf}},
    {o_fox, "anFox", anFox, "Fox", 40, -4, 0, 0, 6, 0, 0, 1, {kSkinFox, kSkinFox}},
    {o_deer, "anDeer", anDeer, "Deer", 40, -1, 0, 0, kNoLook, 0, 0, 1, {kSkinDeer, kSkinDeer}},
    {o_bear, "anBear", anBear, "Bear", 40, 2.5, 0, 0, 6, 0, 0, 1.5, {kSkinBear, kSkinBearBrown}},
    {o_phantombear, "anPhantomBear", anPhantomBear, "Phantom Bear", 40, 2.5, 0, 0, 6, 0, 0, 1.5,
     {kSkinPhantomBear, kSkinPhantomBear}},
    {o_spider_mine, "anSpider", anSpider, nullptr, 0, -12, 0, 8, kNoLook, 0, 0, 2, {kSkinSpider, kSkinSpider}},
    {o_spider, "anCrab", anCrab, "Sea Crab", 40, -3, 0, 0, kNoLook, 0, 0, 1, {kSkinCrab, kSkinCrab}},
    {o_elephant, "anElephant", anElephant, "Elephant", 40, 22, 0, 0, 6, 0, 0, 1.5, {kSkinElephant, kSkinElephantOld}},
    {o_tiger, "anTiger", anTiger, "Tiger", 40, -4, 0, 0, 6, 0, 0, 1, {kSkinTiger, kSkinTigerWhite}},
};

}  // namespace

std::span<const AnimalMember> animal_members() { return kMembers; }

// The result points into the constant table, so Call can keep a reference to the row.
const AnimalMember* animal_member(int kind) {
  for (const AnimalMember& a : kMembers)
    if (a.kind == kind) return &a;
  return nullptr;
}

namespace animal {

// `kind` must have a row in the table, as the lookup is dereferenced at once; `self` and `m` must
// outlive the Call.
Call::Call(const GameObject& self, ModelFields& m, int kind, int skin, const model::Onlooker& viewer)
    : self_(self), m_(m), member_(*animal_member(kind)), skin_(skin) {
  // Growth comes first because the base height depends on the scale: a pig sits at z - 8 at scale
  // 1, but near z - 9.86 at 0.35.
  if (member_.grow_to > 0) model::grow(m_.scale, member_.grow_to);
  pz_ = animal_base(member_, self_.z, m_.scale);
  // NaN equals nothing, itself included, so kNoLook can only be found with isnan.
  if (!std::isnan(member_.look_k)) model::look_at(m_, self_.x, self_.y, self_.z, m_.direction, member_.look_k, viewer);
  if (member_.toast) near_ = model::name_toast(self_.x, self_.y, pz_, member_.radius, member_.toast, viewer);
}

void Call::heart() const {
  if (member_.heart > 0) model::love_heart(m_.love, m_.tailXX, self_.x, self_.y, pz_ + member_.heart);
}

model::ShellTex Call::faces(const std::array<int, model::kShellFaces>& images) const {
  // Negative image numbers keep this empty entry; 0 is a real image.
  model::ShellTex t{};
  for (size_t i = 0; i < images.size(); ++i)
    if (images[i] >= 0) t[i] = img(images[i]);
  return t;
}

// Turning before moving keeps the turn about the creature's own axis, not the world's.
void Call::place(double lift, double turn) const {
  model::Rz(m_.direction + turn);
  model::T(self_.x, self_.y, pz_ + lift);
}

void Call::body(double k, double lift, double turn) const {
  model::S(k);
  place(lift, turn);
}

void Call::look(double extra) const {
  if (!near_) return;
  model::Ry(-m_.rx);
  model::Rz(m_.ry + extra);
}

// The hip offset is multiplied by k because the move follows S(k) and is not scaled by it: lx 10
// at k 1.5 moves 15.
void Call::leg(double k, double sign, double lx, double ly) const {
  model::S(k);
  model::Ry(sign * m_.lrot);
  model::T(lx * k, ly * k, 0);
  place();
}

// The wag swings about 45 degrees, so tailX from -35 to 35 gives 10 to 80.
void Call::tail(double k, double root, double lift) const {
  model::S(k);
  model::Ry(45 + m_.tailX);
  model::T(-root * k, 0, 0);
  place(lift);
}

}  // namespace animal
