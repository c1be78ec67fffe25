#pragma once
// Pictures and sounds of blocks and items out in the world, all made here by code.
//
// Public API
//   sprite numbers:
//     kSprCrack 121 "spr_crack"        32x32, 36 images: 0 a hairline crack from the centre, growing
//                                      stage by stage to 35, a shattered face. Transparent between the
//                                      cracks, so the block shows through. Origin top left.
//     kSprCloth 148 "spr_cloth"        32x32: the armour bundle that hovers where it was found (centred)
//     kSprBlockGlow 150 "spr_block_glow" 32x32: soft white square, brightest at its rim (target glow)
//   int crack_image(build_rt)          the crack image for a mining progress value: rounded, clamped to 0..35
//   sound numbers and names:
//     kSndPlace 230 "sfxPlace"   a block set down        kSndPop 231 "sfxPop"    a mined block breaking loose
//     kSndBlue 232 "blueSfx"     a quest item found      kSndCloth 233 "clothSfx" an item picked up
//     kSndText 234 "sfx_text"    a note appearing
//   std::vector<eng::Image> crack_frames() / cloth_frames() / glow_frames()
//   eng::Recipe place_sound() / pop_sound() / blue_sound() / cloth_sound() / text_sound()
//   void register_world_item_art()   the sprites as asset generators and the five sounds
// Every picture is deterministic.
#include <vector>

#include "engine/image.h"
#include "engine/synth.h"

inline constexpr int kSprCrack = 121;
inline constexpr int kSprCloth = 148;
inline constexpr int kSprBlockGlow = 150;
inline constexpr int kCrackFrames = 36;
inline constexpr int kCrackSize = 32;

inline constexpr int kSndPlace = 230;
inline constexpr int kSndPop = 231;
inline constexpr int kSndBlue = 232;
inline constexpr int kSndCloth = 233;
inline constexpr int kSndText = 234;

int crack_image(double build_rt);

std::vector<eng::Image> crack_frames();
std::vector<eng::Image> cloth_frames();
std::vector<eng::Image> glow_frames();

eng::Recipe place_sound();
eng::Recipe pop_sound();
eng::Recipe blue_sound();
eng::Recipe cloth_sound();
eng::Recipe text_sound();

void register_world_item_art();
