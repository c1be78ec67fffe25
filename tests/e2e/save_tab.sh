#!/usr/bin/env bash
# Saving from the inventory screen's save tab, by scripted taps: a new Flat world, its journal closed,
# the inventory opened with Enter, the save tab, the row of slot 2, close; then the game room entered
# with slot 2: the player where the row saved them, the slot's caption and world options as saved.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
key() {  # key FILE SECTION KEY
  awk -F= -v sec="[$2]" -v k="$3" '/^\[/ { in_sec = ($0 == sec) } in_sec && $1 == k { print $2; exit }' "$1"
}
run() {  # run FRAMES ARGS... : prints "X Y Z"
  local frames=$1
  shift
  local out line
  out=$("$bin" --headless --frames "$frames" --seed 7 --stats --save-dir "$save" "$@" 2>/dev/null) ||
    fail "run of $frames frames exited $?"
  line=$(echo "$out" | grep -E '^player ') || fail "no player line: $out"
  echo "${line#player }"
}

# On a 1280 x 720 screen w is 1.28: the button column stands at x 192 (the tabs at y 130, 283, 437,
# close at 590) and the row of slot 2, once the save page is in, at (640, 283).
save="$work/save"
mkdir -p "$save"
cat > "$work/taps.txt" <<'SCRIPT'
10 mouse move 192 590
11 mouse down 192 590
12 mouse up 192 590
20 key down W
30 key up W
40 key down Enter
41 key up Enter
50 mouse move 192 437
51 mouse down 192 437
52 mouse up 192 437
65 mouse move 640 283
66 mouse down 640 283
67 mouse up 640 283
75 mouse move 192 590
76 mouse down 192 590
77 mouse up 192 590
SCRIPT
before=$(run 90 --input "$work/taps.txt" --world-type 2 --trees 0 --screenshot "60:$work/save_page.png")
echo "$before" | awk '{ exit !($1 > 2010 && $2 == 2000 && $3 == 92) }' || fail "walk before the save: $before"
[ -s "$work/save_page.png" ] || fail "no screenshot of the save page"

[ -f "$save/Sett2.ini" ] || fail "no slot file: $(ls "$save")"
for n in 1 3 4; do [ -f "$save/Sett$n.ini" ] && fail "slot $n written"; done
sx=$(key "$save/Sett2.ini" Data PlayerPosX)
sy=$(key "$save/Sett2.ini" Data PlayerPosY)
echo "$before $sx $sy" | awk '{ exit !($1 - $4 < 0.001 && $4 - $1 < 0.001 && $2 == $5) }' ||
  fail "stored position $sx $sy, player at $before"
caption=$(key "$save/Sett2.ini" Data Time2)
echo "$caption" | grep -Eq '^[0-9]{1,2}:[0-9]{1,2}:[0-9]{1,2}  Day: [0-9]+$' || fail "caption '$caption'"
[ "$(key "$save/WorldIni.ini" wIni2 winiWorld2)" = 2 ] || fail "world type of slot 2: $(cat "$save/WorldIni.ini")"
[ "$(key "$save/WorldIni.ini" wIni2 winiTrees2)" = 0 ] || fail "trees of slot 2"

# Slot 2 again: the player where the row saved them, the caption and options untouched by the entry.
after=$(run 3 --slot 2)
echo "$after $sx $sy" | awk '{ exit !($1 - $4 < 0.001 && $4 - $1 < 0.001 && $2 == $5 && $3 == 92) }' ||
  fail "entered slot 2 at $after, saved at $sx $sy"
[ "$(key "$save/Sett2.ini" Data Time2)" = "$caption" ] || fail "caption changed on entry"
[ "$(key "$save/WorldIni.ini" wIni2 winiWorld2)" = 2 ] || fail "world type of slot 2 changed on entry"
[ "$(key "$save/WorldIni.ini" wIni2 winiTrees2)" = 0 ] || fail "trees of slot 2 changed on entry"

echo "save tab e2e: passed"
