#!/usr/bin/env bash
# The Dragontamer's prompt in headless runs: a new Frozenland world, the player standing before its
# Dragontamer (at (3013, 2808) on the pad at z 156) and looking at his prompt, taps it. The message
# "Please save the game first!" takes the scripted "ok" (else the later question would read it and
# no flight would start), the travel screen opens on its save rows, row 1 saves, and the Hell
# quarter with "yes" flies to the arena: the room starts again, slot 1 exists, and the arena's
# Dragontamer and Princess stand on their spots.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
save="$work/save"
source "$(dirname "$0")/lib/common.bash"

printf '%s\n' '10 mouse move 192 590' '11 mouse down 192 590' '12 mouse up 192 590' \
  '170 answer ok' '170 mouse down 640 360' '172 mouse up 640 360' \
  '200 mouse move 640 130' '201 mouse down 640 130' '202 mouse up 640 130' \
  '230 answer yes' '230 mouse move 842 524' '231 mouse down 842 524' '232 mouse up 842 524' > "$work/in.txt"
r=$("$bin" --headless --frames 330 --seed 1 --stats --save-dir "$save" --room level --location frozenland \
  --camera 2985,2808,156,0,17 --input "$work/in.txt" --probe-kinds o_jacky,o_princess 2>/dev/null) ||
  fail "run exited $?: $r"
echo "$r" | grep -qx "room starts 2" || fail "no flight to the arena: $r"
[ -f "$save/Sett1.ini" ] || fail "row 1 did not save"
echo "$r" | grep -q "^creature o_jacky 2323.000 2523.000 " || fail "no arena Dragontamer: $r"
echo "$r" | grep -q "^creature o_princess 1983.000 1853.000 " || fail "no arena Princess: $r"
echo "PASS"
