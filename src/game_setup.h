#pragma once
// Everything the game registers with the engine before the first room starts.
#include "engine/options.h"

void register_game_options(eng::OptionParser& parser);
void register_game(const eng::RunOptions& options);
