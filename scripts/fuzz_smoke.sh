#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ into build-fuzz/ with clang and runs each one for a short
# smoke on its corpus, after replaying the inputs that once crashed it (fuzz/regressions/<target>/).
# Exits non-zero when a target crashes. Skips (exit 0) when clang or its libFuzzer runtime
# (Debian: libclang-rt-14-dev) is missing.
#
#   scripts/fuzz_smoke.sh                    each target for FUZZ_SECONDS (default 20) seconds
#   FUZZ_RUNS=1000000 scripts/fuzz_smoke.sh  each target for that many executions (a long run by hand)
#   scripts/fuzz_smoke.sh mesh_fuzz          only the named targets
#
# New inputs found go to build-fuzz/corpus/<target>/, crashes to build-fuzz/artifacts/<target>/; copy a
# crash into fuzz/regressions/<target>/ once it is mended so that it is replayed from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-20}
runs=${FUZZ_RUNS:-}

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz smoke skipped: clang is not installed"
  exit 0
fi
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe_dir/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe_dir/p.cpp" -o "$probe_dir/p" >/dev/null 2>&1; then
  echo "fuzz smoke skipped: clang's libFuzzer runtime is missing (libclang-rt-14-dev)"
  exit 0
fi

CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

failed=0
for t in "${targets[@]}"; do
  bin=build-fuzz/$t
  work=build-fuzz/corpus/$t
  artifacts=build-fuzz/artifacts/$t/
  mkdir -p "$work" "$artifacts" "fuzz/corpus/$t"
  if [ -d "fuzz/regressions/$t" ] && [ -n "$(ls -A "fuzz/regressions/$t")" ]; then
    if ! "$bin" -artifact_prefix="$artifacts" fuzz/regressions/"$t"/* >"build-fuzz/$t.regressions.log" 2>&1; then
      echo "FAIL $t: a regression input crashes again (build-fuzz/$t.regressions.log)"
      failed=1
      continue
    fi
  fi
  if [ -n "$runs" ]; then limit=(-runs="$runs"); else limit=(-max_total_time="$seconds"); fi
  if "$bin" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts" \
      "$work" "fuzz/corpus/$t" >"build-fuzz/$t.log" 2>&1; then
    echo "ok   $t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$') runs"
  else
    echo "FAIL $t: see build-fuzz/$t.log and $artifacts"
    tail -n 30 "build-fuzz/$t.log"
    failed=1
  fi
done
exit $failed
