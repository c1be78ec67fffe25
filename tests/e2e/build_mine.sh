#!/usr/bin/env bash
# Mining and building in a Flat world (seed 7: the column (126, 126) holds Snow Grass at level 4 over
# Stone at level 3 and Emerald at level 2). The player stands at (2008, 2024) on the top at z 92.
#  1. A new world with single taps: the journal closed, one long hold looking down at the column
#     mines the grass, then the stone; both land in the hotbar; saved to slot 2.
#  2. Slot 2 entered again: one tap places the grass on the ground behind, the view turns, a second
#     tap places the stone; saved again.
#  3. Slot 2 entered once more: the world holds the hole and both blocks, the hotbar is empty.
#  4. The default double tap: one tap on a cell places nothing, a second one on it places.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() {  # run FRAMES ARGS... : prints the report lines after the stats line
  local frames=$1
  shift
  "$bin" --headless --frames "$frames" --seed 7 --stats --save-dir "$save" --world-type 2 --trees 0 "$@" \
    2>/dev/null | grep -E '^(player|hotbar|cell) ' || fail "run of $frames frames gave no report"
}
cell() {  # cell REPORT X Y Z : the kind the report gives
  echo "$1" | awk -v c="cell $2 $3 $4" 'index($0, c " ") == 1 { print $5 }'
}
hotbar() { echo "$1" | sed -n 's/^hotbar //p'; }

save="$work/save"
mkdir -p "$save"
printf '[Data]\nTapmode=0\nViewDistance=500\n' > "$save/Appconfig.ini"
probes="126,126,4;126,126,3;126,126,2;124,126,5;125,125,5"

# 1. Mining: the hold starts after the journal is closed and outlasts both blocks.
cat > "$work/mine.txt" <<'SCRIPT'
10 mouse move 192 590
11 mouse down 192 590
12 mouse up 192 590
20 mouse move 640 360
30 mouse down 640 360
560 mouse up 640 360
SCRIPT
r=$(run 610 --input "$work/mine.txt" --camera 2008,2024,92,0,70 --save-to-slot 2@600 --probe-cells "$probes")
[ "$(cell "$r" 126 126 4)" = 0 ] || fail "grass not mined: $r"
[ "$(cell "$r" 126 126 3)" = 0 ] || fail "stone not mined: $r"
[ "$(cell "$r" 126 126 2)" = 6 ] || fail "the emerald below went too: $r"
[ "$(hotbar "$r")" = "126:14:1 126:1:1 0:0:0 0:0:0 0:0:0 0:0:0" ] || fail "hotbar after mining: $r"
grep -qx 'r126@126#4&' "$save/world2.TXT" || fail "no remove record of the grass: $(cat "$save/world2.TXT")"
grep -qx 'r126@126#3&' "$save/world2.TXT" || fail "no remove record of the stone"

# 2. Building from the saved slot: the grass behind the player, then the stone to its side.
cat > "$work/place.txt" <<'SCRIPT'
20 mouse move 640 360
30 mouse down 640 360
31 mouse up 640 360
40 key down Right
58 key up Right
70 mouse down 640 360
71 mouse up 640 360
SCRIPT
r=$(run 100 --slot 2 --input "$work/place.txt" --camera 2008,2024,92,180,70 --save-to-slot 2@90 --probe-cells "$probes")
[ "$(cell "$r" 124 126 5)" = 15 ] || fail "grass not placed: $r"
[ "$(cell "$r" 125 125 5)" = 2 ] || fail "stone not placed: $r"
grep -qx 'a124@126#5$15&' "$save/world2.TXT" || fail "no add record of the grass: $(cat "$save/world2.TXT")"
grep -qx 'a125@125#5$2&' "$save/world2.TXT" || fail "no add record of the stone"

# 3. The slot as left.
r=$(run 3 --slot 2 --probe-cells "$probes")
for c in "126 126 4 0" "126 126 3 0" "126 126 2 6" "124 126 5 15" "125 125 5 2"; do
  set -- $c
  [ "$(cell "$r" "$1" "$2" "$3")" = "$4" ] || fail "after reload cell $1 $2 $3 is not $4: $r"
done
[ "$(hotbar "$r")" = "0:0:0 0:0:0 0:0:0 0:0:0 0:0:0 0:0:0" ] || fail "hotbar after reload: $r"

# 4. Double tap (the profile's default): mine the grass behind, then tap into the hole.
rm -rf "$save"
mkdir -p "$save"
printf '[Data]\nViewDistance=500\n' > "$save/Appconfig.ini"
mine_behind='10 mouse move 192 590
11 mouse down 192 590
12 mouse up 192 590
20 mouse move 640 360
30 mouse down 640 360
80 mouse up 640 360
100 mouse down 640 360
101 mouse up 640 360'
echo "$mine_behind" > "$work/once.txt"
r=$(run 130 --input "$work/once.txt" --camera 2008,2024,92,180,70 --probe-cells "124,126,4")
[ "$(cell "$r" 124 126 4)" = 0 ] || fail "one tap placed a block: $r"
[ "$(hotbar "$r" | cut -d' ' -f1)" = "126:14:1" ] || fail "mined grass not in the hotbar: $r"
printf '%s\n110 mouse down 640 360\n111 mouse up 640 360\n' "$mine_behind" > "$work/twice.txt"
# From the same fresh profile: closing the game kept the first run's hotbar in it.
rm -rf "$save"
mkdir -p "$save"
printf '[Data]\nViewDistance=500\n' > "$save/Appconfig.ini"
r=$(run 130 --input "$work/twice.txt" --camera 2008,2024,92,180,70 --probe-cells "124,126,4")
[ "$(cell "$r" 124 126 4)" = 15 ] || fail "two taps did not place: $r"
[ "$(hotbar "$r" | cut -d' ' -f1)" = "0:14:0" ] || fail "placed grass still in the hotbar: $r"

echo "build and mine e2e: passed"
