#pragma once
// Developer-log lines raised while a world is read and built: damaged height files, skipped mesh faces,
// skipped journal records. Each line goes to stderr at once and is kept until the player's next step
// takes it into the developer log (level.txt, with --developer) or drops it.
#include <string>
#include <vector>

// Prints the line on stderr and keeps it for the developer log.
void world_log(std::string line);
// The lines kept so far, oldest first.
const std::vector<std::string>& world_log_pending();
// Hands over the kept lines and forgets them.
std::vector<std::string> world_log_take();
void world_log_clear();
// Whether world_log also prints on stderr (on by default; fuzzing turns it off).
void world_log_echo(bool on);
