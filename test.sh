#!/usr/bin/env bash
# Sets up, builds and runs every test. The game and benchmarks are built in Release (build/),
# the tests run from an address- and undefined-behaviour-sanitized build (build-asan/).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
bv_install_deps
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLOCKVALE_SANITIZE=ON -DBLOCKVALE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
cd build-asan
ctest -j"$jobs" --output-on-failure --timeout 300
