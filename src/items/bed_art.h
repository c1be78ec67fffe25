#pragma once
// The bed covers of colours 1 to 3 (backgrounds 31 to 39 of kBedColourBgs: top, sides, back; a wooden
// frame under a coloured blanket, the top with its pillow) and the door's sound, made here by code and
// deterministic.
inline constexpr int kSndDoor = 298;  // "sfxDoor": a wooden knock with a short hinge creak

void register_bed_art();
