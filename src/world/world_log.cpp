#include "world/world_log.h"

#include <cstdio>
#include <utility>

namespace {

// A runaway source of messages must not eat the memory: past this many lines only a count is kept.
constexpr std::size_t kMaxPending = 1000;

std::vector<std::string>& pending() {
  static std::vector<std::string> lines;
  return lines;
}

std::size_t& dropped() {
  static std::size_t n = 0;
  return n;
}

bool g_echo = true;

}  // namespace

void world_log_echo(bool on) { g_echo = on; }

void world_log(std::string line) {
  if (g_echo) std::fprintf(stderr, "blockvale: %s\n", line.c_str());
  auto& lines = pending();
  if (lines.size() < kMaxPending) {
    lines.push_back(std::move(line));
  } else {
    ++dropped();
  }
}

const std::vector<std::string>& world_log_pending() { return pending(); }

std::vector<std::string> world_log_take() {
  std::vector<std::string> out;
  out.swap(pending());
  if (dropped() > 0) {
    out.push_back(std::to_string(dropped()) + " more messages were dropped");
    dropped() = 0;
  }
  return out;
}

void world_log_clear() {
  pending().clear();
  dropped() = 0;
}
