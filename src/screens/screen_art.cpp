#include "screens/screen_art.h"

// The pictures and sounds are added as their screens land; until then a missing sprite draws the
// engine's placeholder.
void register_screen_art() {}
