#!/usr/bin/env bash
# The map overlay, the portal map, the journal and the travel screen in headless runs of the game room:
# a new Forest world opens on the journal five frames in, closes at its button and opens the map with
# M; in Frozenland (slot 1) the portal map from the nearest template portal sends the player to
# another one (16 above it); from there the travel screen flies to the Forest (the next room is the
# Forest, WorldIni.ini holds location 0 for slot 1); a new world saves to row 2 from the travel
# screen and flies to Hell (Sett2.ini written, the arena built). Set MAP_SHOTS=DIR to keep the
# pictures: the Forest map, the portal map, the journal in English and Russian, travel with the
# princess, the save page and the departure fade.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${MAP_SHOTS:-$work/shots}"
mkdir -p "$shots"
fail() { echo "FAIL: $*"; exit 1; }
key() {  # key FILE SECTION KEY
  awk -F= -v sec="[$2]" -v k="$3" '/^\[/ { in_sec = ($0 == sec) } in_sec && $1 == k { print $2; exit }' "$1"
}
# run FRAMES ARGS...: one run in the save directory $save; prints its report.
run() {
  local frames=$1
  shift
  "$bin" --headless --seed 1 --frames "$frames" --save-dir "$save" --stats "$@" 2>/dev/null || fail "run exited $?: $*"
}
fresh() {
  save="$work/save$1"
  rm -rf "$save"
  mkdir -p "$save"
}
shot() { [ -s "$shots/$1.png" ] || fail "no screenshot $1"; }

# Centre of the screen 640 x 360, w = 1.28: the journal's close at (192, 590); the Forest quarter at
# (842, 196), Hell at (842, 524); the save row 2 at (640, 283).
printf '10 mouse move 192 590\n11 mouse down 192 590\n12 mouse up 192 590\n40 key down M\n41 key up M\n' > "$work/map.txt"

# A new Forest world: nothing over the world at frame 4, the journal from frame 5 on; closed, then M.
fresh 1
run 62 --location forest --screenshot "4:$shots/before_journal.png" --screenshot "9:$shots/journal_en.png" \
  --screenshot "30:$shots/closed.png" --screenshot "60:$shots/map_forest.png" --input "$work/map.txt" > /dev/null
for f in before_journal journal_en closed map_forest; do shot $f; done
cmp -s "$shots/before_journal.png" "$shots/journal_en.png" && fail "no journal at frame 5"
cmp -s "$shots/closed.png" "$shots/map_forest.png" && fail "M opened no map"
fresh 2
run 12 --location forest --mode survival --lang ru --screenshot "11:$shots/journal_ru.png" > /dev/null
shot journal_ru
cmp -s "$shots/journal_en.png" "$shots/journal_ru.png" && fail "the Russian journal looks like the English one"

# Frozenland, slot 1: the portal map of the nearest portal; a tap on the portal of cell (70, 70, 9).
fresh 3
printf '41 mouse move 495 216\n42 mouse down 495 216\n43 mouse up 495 216\n' > "$work/portal.txt"
out=$(run 44 --slot 1 --location frozenland --open-screen 20:portal --input "$work/portal.txt" \
  --screenshot "40:$shots/portal_map.png")
shot portal_map
echo "$out" | grep -q '^player 1128.000 1128.000 168.000$' || fail "the teleport did not land 16 above the portal: $out"

# The same slot: travel, the Forest, yes.
printf '33 mouse move 842 196\n34 answer yes\n35 mouse down 842 196\n36 mouse up 842 196\n' > "$work/forest.txt"
out=$(run 90 --slot 1 --location frozenland --open-screen 20:4 --input "$work/forest.txt" \
  --screenshot "33:$shots/travel.png" --screenshot "55:$shots/fade.png")
shot travel
shot fade
echo "$out" | grep -q '^room starts 2$' || fail "the flight did not enter the game room again: $out"
[ "$(key "$save/WorldIni.ini" wIni1 winiLoc1)" = "0" ] || fail "slot 1 is not in the Forest: $(cat "$save/WorldIni.ini")"

# The princess follows: only the Forest is bright.
fresh 4
printf '[Data]\nPrincess=1\n' > "$save/Sett1.ini"
run 40 --slot 1 --location frozenland --open-screen 20:4 --screenshot "38:$shots/travel_princess.png" > /dev/null
shot travel_princess
cmp -s "$shots/travel.png" "$shots/travel_princess.png" && fail "the princess changed nothing"

# A new world: the journal closed, travel ("Please save the game first!" answered), row 2, Hell, yes.
fresh 5
cat > "$work/hell.txt" <<'SCRIPT'
10 mouse move 192 590
11 mouse down 192 590
12 mouse up 192 590
18 answer ok
31 mouse move 640 283
32 mouse down 640 283
33 mouse up 640 283
44 mouse move 842 524
45 answer yes
46 mouse down 842 524
47 mouse up 842 524
SCRIPT
out=$(run 100 --location forest --open-screen 20:4 --input "$work/hell.txt" --screenshot "30:$shots/travel_save.png" \
  --screenshot "98:$shots/arena.png")
shot travel_save
shot arena
[ -s "$save/Sett2.ini" ] || fail "no save before the flight to Hell"
echo "$out" | grep -q '^room starts 2$' || fail "the flight to Hell did not enter the game room again: $out"
# The arena is built: the player stands at its fixed start (2388, 2506), give or take the nudge of
# the dragon of Hell, which sets off on its loop from there.
echo "$out" | awk '$1 == "player" { dx = $2 - 2388; dy = $3 - 2506; found = dx * dx + dy * dy < 100 }
  END { exit !found }' || fail "not in the arena: $out"
echo "ok"
