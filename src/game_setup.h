#pragma once
// Everything the game registers with the engine before the first room starts.
#include <string>

#include "engine/options.h"

void register_game_options(eng::OptionParser& parser);
void register_game(const eng::RunOptions& options);
// The generators of the game's pictures and its sounds (the game room's sky comes with its kinds).
void register_game_art();
// The first room: the boot room, `level` for a run with an option of the game room, or --room.
std::string game_start_room(const eng::RunOptions& options);
