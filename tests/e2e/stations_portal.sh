#!/usr/bin/env bash
# Standing by the Forest Original portal of cell (86, 163, 9) after the first-game journal is closed:
# the toast counts and the portal map opens by itself (open 0 with the portal, o_portal 93); before
# that the prompt shows over the portal. Set STATIONS_SHOTS=DIR to keep the pictures.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${STATIONS_SHOTS:-$work/shots}"
mkdir -p "$shots" "$work/save"
fail() { echo "FAIL: $*"; exit 1; }
printf '10 mouse move 192 590\n11 mouse down 192 590\n12 mouse up 192 590\n' > "$work/taps.txt"
run() {  # run FRAMES: the report's open line
  "$bin" --headless --seed 1 --frames "$1" --save-dir "$work/save" --world-type 0 --input "$work/taps.txt" \
    --camera 1384,2592,152,270,10 --stats "${@:2}" 2>/dev/null | grep '^open ' || fail "no report"
}
# The journal closes on frame 12; 102 frames by the portal open the map.
[ "$(run 100 --screenshot "40:$shots/portal.png")" = "open 0 -1" ] || fail "the map opened early"
out=$(run 150 --screenshot "145:$shots/portal_map.png")
[ "$out" = "open 0 93 x=1384 y=2616" ] || fail "the map did not open: $out"
for s in portal portal_map; do [ -s "$shots/$s.png" ] || fail "no $s picture"; done
echo ok
