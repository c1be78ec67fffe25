#!/usr/bin/env bash
# The way in without a game-room option: the boot and logo rooms into the menu; OPTIONS, flip the
# tap mode and the sky, the frame-rate overlay to full, drag the view-distance slider, close, Back
# and yes: the profile holds the new settings. A second run: START, New, START, the look screen's
# START, the cut scene, then `level` in a new world that starts with them (the game's own save at
# the window's close writes them back).
# Screenshots of the settled menu, the options, the cut scene and level; SHOTS=DIR keeps them.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
shots="${SHOTS:-$work}"
save="$work/save"

# The options frame at rest (dScale 1): toggles at y 160 (tap mode x 427, overlay 711, sky 853), the
# view-distance bar from x 340 to 940 at y 380 (value = (x - 340) x 1.666666), the close button at
# (1020, 90).
cat > "$work/options.txt" <<'SCRIPT'
5 mouse down 390 360
6 mouse up 390 360
70 mouse down 427 160
71 mouse up 427 160
74 mouse down 853 160
75 mouse up 853 160
78 mouse down 711 160
79 mouse up 711 160
82 mouse down 711 160
83 mouse up 711 160
86 mouse down 400 380
87 mouse move 500 380
88 mouse move 600 380
89 mouse move 700 380
90 mouse move 760 380
91 mouse up 760 380
110 mouse down 1020 90
111 mouse up 1020 90
140 answer yes
140 key down Backspace
141 key up Backspace
SCRIPT
out=$("$bin" --headless --frames 300 --seed 1 --save-dir "$save" --input "$work/options.txt" --stats \
      --screenshot "60:$shots/menu_settled.png" --screenshot "100:$shots/menu_options.png" 2>&1) ||
  fail "options run exited $?: $out"
echo "$out" | grep -q '^frames 141,' || fail "Back and yes did not quit at once: $out"
echo "$out" | grep -q '^player ' && fail "the game room was entered: $out"
for kv in ViewDistance=700 Snow=2 Tapmode=0 Clouds=1 Autojump=1 Senc=750 Keys=1; do
  grep -qx "$kv" "$save/Appconfig.ini" || fail "profile lacks $kv: $(cat "$save/Appconfig.ini")"
done
grep -q '^Jump' "$save/Appconfig.ini" && fail "the menu wrote the bonus date"
grep -qx 'winiSize0=2' "$save/WorldIni.ini" || fail "world options: $(cat "$save/WorldIni.ini")"

# START, New, START on the panel, START on the look screen: 29 passes of the cover from the look
# screen's press at frame 170, 38 of the cut scene, then the game room from frame 237.
printf '60 mouse down 640 360\n61 mouse up 640 360\n120 mouse down 350 210\n121 mouse up 350 210\n' > "$work/start.txt"
printf '130 mouse down 870 530\n131 mouse up 870 530\n170 mouse down 1130 640\n171 mouse up 1130 640\n' >> "$work/start.txt"
out=$("$bin" --headless --frames 270 --seed 1 --save-dir "$save" --input "$work/start.txt" --stats \
      --screenshot "209:$shots/menu_cutscene.png" --screenshot "237:$shots/menu_level_first.png" \
      --screenshot "259:$shots/menu_level.png" 2>&1) || fail "start run exited $?: $out"
echo "$out" | grep -q '^player ' || fail "the game room was not entered: $out"
[ -f "$save/world0.TXT" ] || fail "no working journal of a new world"
for kv in ViewDistance=700 Snow=2 Tapmode=0 Clouds=1; do
  grep -qx "$kv" "$save/Appconfig.ini" || fail "the game did not keep $kv: $(cat "$save/Appconfig.ini")"
done
for f in menu_settled menu_options menu_cutscene menu_level_first menu_level; do
  [ -s "$shots/$f.png" ] || fail "screenshot $f missing"
done

# --room room_menu starts in the menu; a game-room option enters the game room directly.
out=$("$bin" --headless --frames 3 --seed 1 --save-dir "$work/other" --room room_menu --stats 2>&1) || fail "room_menu run"
echo "$out" | grep -q '^player ' && fail "--room room_menu entered the game room"
out=$("$bin" --headless --frames 3 --seed 1 --save-dir "$work/other" --trees 0 --stats 2>&1) || fail "--trees run"
echo "$out" | grep -q '^player ' || fail "--trees 0 did not enter the game room: $out"
echo "ok"
