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
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
cd build-asan
set +e
ctest -j"$jobs" --output-on-failure --timeout 300
status=$?
cd ..
# Short fuzzing smoke runs of the file readers (skipped when clang's fuzzer runtime is missing).
if [ -x scripts/fuzz_smoke.sh ]; then
  scripts/fuzz_smoke.sh || status=1
fi
exit $status
