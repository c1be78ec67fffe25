#!/usr/bin/env bash
# The pause menu in a headless run of a new world: the first-game journal closed, Backspace, the
# menu sliding in and standing open, auto-jump toggled, the view-distance bar dragged from its middle
# to 500 pixels from its left end, Resume: the profile holds auto-jump 1, the view distance 833 and
# the tap mode it had. The frame-rate overlay with the frame count alone and in full. A screenshot of
# each; set PAUSE_SHOTS=DIR to keep them.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${PAUSE_SHOTS:-$work/shots}"
mkdir -p "$shots"
save="$work/save"
fail() { echo "FAIL: $*"; exit 1; }
key() {  # key FILE SECTION KEY
  awk -F= -v sec="[$2]" -v k="$3" '/^\[/ { in_sec = ($0 == sec) } in_sec && $1 == k { print $2; exit }' "$1"
}

mkdir -p "$save"
printf '[Data]\nTapmode=0\nAutojump=0\nViewDistance=400\nSnow=2\n' > "$save/Appconfig.ini"
cat > "$work/taps.txt" <<'SCRIPT'
10 mouse move 192 590
11 mouse down 192 590
12 mouse up 192 590
20 key down Backspace
21 key up Backspace
36 mouse move 284 160
37 mouse down 284 160
38 mouse up 284 160
40 mouse move 320 380
41 mouse down 320 380
42 mouse move 420 380
43 mouse move 520 380
44 mouse up 520 380
48 mouse move 960 160
49 mouse down 960 160
50 mouse up 960 160
SCRIPT
"$bin" --headless --seed 1 --frames 60 --save-dir "$save" --world-type 0 --input "$work/taps.txt" \
  --screenshot "23:$shots/pause_in.png" --screenshot "45:$shots/pause_open.png" \
  --screenshot "58:$shots/fps_full.png" > /dev/null 2>&1 || fail "run exited $?"
for s in pause_in pause_open fps_full; do [ -s "$shots/$s.png" ] || fail "no screenshot $s"; done
[ "$(key "$save/Appconfig.ini" Data Autojump)" = 1 ] || fail "auto-jump: $(cat "$save/Appconfig.ini")"
[ "$(key "$save/Appconfig.ini" Data ViewDistance)" = 833 ] || fail "view distance: $(key "$save/Appconfig.ini" Data ViewDistance)"
[ "$(key "$save/Appconfig.ini" Data Tapmode)" = 0 ] || fail "tap mode changed"

rm -rf "$save"
mkdir -p "$save"
printf '[Data]\nSnow=1\n' > "$save/Appconfig.ini"
"$bin" --headless --seed 1 --frames 30 --save-dir "$save" --world-type 0 --screenshot "28:$shots/fps_on.png" \
  > /dev/null 2>&1 || fail "overlay run exited $?"
[ -s "$shots/fps_on.png" ] || fail "no screenshot fps_on"

echo "pause menu e2e: passed"
