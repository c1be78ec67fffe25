#pragma once
// Fields of obj_player that only the HUD of the GUI pass eases and reads.
struct HudFields {};
