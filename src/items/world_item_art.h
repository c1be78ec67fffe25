#pragma once
// Pictures and sounds of blocks and items out in the world, all made here by code; every picture is
// deterministic. register_world_item_art() registers the sprites as asset generators and the five sounds.
#include <vector>

#include "engine/image.h"
#include "engine/synth.h"

// "spr_crack", 32x32, 36 images: 0 a hairline crack from the centre, growing stage by stage to 35, a
// shattered face. Transparent between the cracks, so the block shows through. Origin top left.
inline constexpr int kSprCrack = 121;
// "spr_cloth", 32x32: the armour bundle that hovers where it was found (centred).
inline constexpr int kSprCloth = 148;
// "spr_block_glow", 32x32: soft white square, brightest at its rim (the target glow).
inline constexpr int kSprBlockGlow = 153;
inline constexpr int kCrackFrames = 36;
inline constexpr int kCrackSize = 32;

inline constexpr int kSndPlace = 230;  // "sfxPlace": a block set down
inline constexpr int kSndPop = 231;    // "sfxPop": a mined block breaking loose
inline constexpr int kSndBlue = 232;   // "blueSfx": a quest item found
inline constexpr int kSndCloth = 233;  // "clothSfx": an item picked up
inline constexpr int kSndText = 234;   // "sfx_text": a note appearing

// The crack image for a mining progress value: rounded, clamped to 0..35.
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
