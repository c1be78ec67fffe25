#!/usr/bin/env bash
# Sets up, builds and starts Blockvale in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
bv_install_deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target blockvale
exec ./build/blockvale "$@"
