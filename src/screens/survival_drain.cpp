/*
 * Applies one frame of hunger and stamina, then derives the attack and armour figures.
 * survival_drain works on the shared global record and reads the player's cells; bars are drained,
 * capped and only then tested for emptiness, so a bar that went below 0 is charged once and reset
 * in the same frame. Attack and armour are overwritten from the current equipment in both modes.
 */
#include "screens/survival_drain.h"

#include "global.h"
#include "items/item_ref.h"
#include "player/obj_player.h"
#include "player/held_weapon.h"
#include "items/item_ref.h"

namespace {

constexpr double kFull = 100;
constexpr double kStaminaPerSpeed = 1.0 / 4000, kStaminaRest = 0.001, kFoodPerFrame = 0.003;
constexpr double kEmptyBarCost = 0.01;
constexpr int kModeAxe = 1, kModeSword = 2, kModeBow = 3;
constexpr double kValueScale = 10, kUnarmed = 3;
constexpr int kLiteOffset = 36;  // animal armour is read at its image plus this

// An empty bar: cost, toast, back to 0.
void empty_bar(ObjPlayer& p, double& bar, const char* text) {
  // Exactly 0 costs nothing, but food reset to 0 falls to -0.003 on the next unpaused frame and is
  // charged again.
  if (bar >= 0) return;
  global.Health -= kEmptyBarCost;
  toast(p, text);
  bar = 0;
}

}  // namespace

double attack_value(const ObjPlayer& p) {
  const size_t c = selected_hotbar_cell(p);
  if (p.uSpr[c] != kSheetWeapons) return kUnarmed;
  const int mode = classify_held(p.uSpr[c], p.uImg[c], p.uCnt[c], 0).mode;
  if (mode == kModeAxe || mode == kModeSword) return p.pWeapon[p.uImg[c]] * kValueScale;
  if (mode == kModeBow) return p.aCnt[0] > 0 ? p.pArrow[p.aImg[0]] * kValueScale : 0;
  return kUnarmed;
}

double armour_sum(const ObjPlayer& p) {
  const BalanceTable<36>* plain[kArmorParts] = {&p.pArmor0, &p.pArmor1, &p.pArmor2, &p.pArmor3};
  const BalanceTable<72>* lite[kArmorParts] = {&p.pArmorL0, &p.pArmorL1, &p.pArmorL2, &p.pArmorL3};
  double sum = 0;
  for (size_t k = 0; k < kArmorParts; ++k) {
    if (p.hCnt[k] <= 0) continue;
    // A filled slot from another sheet counts as animal armour: image 5 reads entry 41 of the
    // 72-entry table.
    sum += p.hSpr[k] == kSheetArmor ? (*plain[k])[p.hImg[k]] : (*lite[k])[p.hImg[k] + kLiteOffset];
  }
  return sum;
}

void survival_drain(ObjPlayer& p) {
  if (p.pause == 0 && global.Survival == 1) {
    const double speed = p.speed;
    // Speed 4 costs 0.001 a frame, as much as standing still gives back.
    global.Endurance -= speed * kStaminaPerSpeed;
    if (speed == 0) global.Endurance += kStaminaRest;
    if (global.Endurance > kFull) global.Endurance = kFull;
    global.Hunger -= kFoodPerFrame;
    if (global.Hunger > kFull) global.Hunger = kFull;
    empty_bar(p, global.Endurance, "I'm tired");
    empty_bar(p, global.Hunger, "I'm hungry");
  }
  if (global.Survival == 0) {
    global.Health = global.HealthMax;
    global.Endurance = kFull;
  }
  const size_t c = selected_hotbar_cell(p);
  if (p.uSpr[c] == kSheetItems && p.uImg[c] == kImgLevitationBoots) toast(p, "Flight Mode On");
  global.Exp = attack_value(p);
  global.Armor = armour_sum(p);
}
