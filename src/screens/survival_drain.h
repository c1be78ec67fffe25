#pragma once
// The per-frame rules of the HUD block between the flashes and the stat bar. In survival, while
// unpaused: stamina falls with the walking speed and refills a little while standing, food falls by
// 0.003 a frame, both are capped at 100, and an empty bar costs 0.01 hit points a frame with the toast
// "I'm tired" or "I'm hungry" (the latter wins). In creative, paused or not, health and stamina are
// full. Selected Levitation Boots hold the toast "Flight Mode On". Then the attack value global.Exp and
// the armour sum global.Armor are worked out afresh from the selected hotbar cell, the quiver and the
// armour slots (never accumulated).
struct ObjPlayer;

void survival_drain(ObjPlayer& p);
// 10 x pWeapon of a held axe or sword, 10 x pArrow of the loaded arrows for a bow or crossbow (0 with
// an empty quiver), else 3. The class comes from the selected cell itself, so it is right while paused.
double attack_value(const ObjPlayer& p);
// The sum of the filled armour slots' values (pArmor0..3 for sheet 116, pArmorL0..3 at image + 36).
double armour_sum(const ObjPlayer& p);
