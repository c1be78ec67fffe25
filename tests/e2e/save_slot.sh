#!/usr/bin/env bash
# Saving a new world to a slot and entering that slot again: a Flat world (ground top at 80, a body on
# it at z 92), the first-game journal closed, a walk along +x, the save screen's row 2 pressed, the
# run left; then the game room entered with slot 2: the player stands where the save put them, the
# world options and the profile's settings and panels are those saved. The same once more by scripted
# taps on the inventory screen: Enter, the save tab, the row of slot 2, close.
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

save="$work/save"
mkdir -p "$save"
printf '[Data]\nViewDistance=1500\nAutojump=0\nSenc=620\n' > "$save/Appconfig.ini"
cat > "$work/walk.txt" <<'SCRIPT'
10 mouse move 192 590
11 mouse down 192 590
12 mouse up 192 590
20 key down W
40 key up W
SCRIPT
before=$(run 70 --input "$work/walk.txt" --world-type 2 --trees 0 --save-to-slot 2@65)
echo "$before" | awk '{ exit !($1 > 2030 && $2 == 2000 && $3 == 92) }' || fail "walk before the save: $before"

[ -f "$save/Sett2.ini" ] || fail "no slot file"
[ -f "$save/Sett1.ini" ] && fail "slot 1 written"
sx=$(key "$save/Sett2.ini" Data PlayerPosX)
sy=$(key "$save/Sett2.ini" Data PlayerPosY)
sz=$(key "$save/Sett2.ini" Data PlayerPosZ)
echo "$before $sx $sy $sz" | awk '{ exit !($1 - $4 < 0.001 && $4 - $1 < 0.001 && $2 == $5 && $3 == $6) }' ||
  fail "stored position $sx $sy $sz, player at $before"
[ -f "$save/world2.TXT" ] || fail "no slot journal"
ls "$save" | grep -q '\.tmp' && fail "temporary file left: $(ls "$save")"
[ "$(key "$save/WorldIni.ini" wIni2 winiWorld2)" = 2 ] || fail "world type of slot 2: $(cat "$save/WorldIni.ini")"
[ "$(key "$save/WorldIni.ini" wIni2 winiTrees2)" = 0 ] || fail "trees of slot 2"
[ "$(key "$save/Appconfig.ini" Data ViewDistance)" = 1500 ] || fail "view distance: $(cat "$save/Appconfig.ini")"
[ "$(key "$save/Appconfig.ini" Data isSaved)" = 1 ] || fail "isSaved not set"
[ -n "$(key "$save/Appconfig.ini" uInv uell)" ] || fail "no hotbar panel in the profile"
[ -n "$(key "$save/Appconfig.ini" cInv cell)" ] || fail "no pocket panel in the profile"

# Enter slot 2 again: the world options come from WorldIni.ini and the player from the slot file.
after=$(run 3 --slot 2)
echo "$after $sx $sy" | awk '{ exit !($1 - $4 < 0.001 && $4 - $1 < 0.001 && $2 == $5 && $3 == 92) }' ||
  fail "entered slot 2 at $after, saved at $sx $sy $sz"
[ "$(key "$save/WorldIni.ini" wIni2 winiWorld2)" = 2 ] || fail "world type of slot 2 changed on entry"
[ "$(key "$save/Appconfig.ini" Data Senc)" = 620 ] || fail "sensitivity lost"

# On a 1280 x 720 screen w is 1.28: the button column stands at x 192 (the tabs at y 130, 283, 437,
# close at 590) and the row of slot 2, once the save page is in, at (640, 283).
save="$work/save_tab"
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

# Slot 2 again: the player where the row saved them and the options untouched by the entry; the
# run's end saves the slot again, as leaving the game room does, so the caption is a fresh one.
after=$(run 3 --slot 2)
echo "$after $sx $sy" | awk '{ exit !($1 - $4 < 0.001 && $4 - $1 < 0.001 && $2 == $5 && $3 == 92) }' ||
  fail "entered slot 2 at $after, saved at $sx $sy"
key "$save/Sett2.ini" Data Time2 | grep -Eq '^[0-9]{1,2}:[0-9]{1,2}:[0-9]{1,2}  Day: [0-9]+$' || fail "caption after entry"
[ "$(key "$save/WorldIni.ini" wIni2 winiWorld2)" = 2 ] || fail "world type of slot 2 changed on entry"
[ "$(key "$save/WorldIni.ini" wIni2 winiTrees2)" = 0 ] || fail "trees of slot 2 changed on entry"

echo "save slot e2e: passed"
