#!/usr/bin/env bash
# Fire and water in a creative Flat world (seed 7; the player stands at (2008, 2024) on the top at
# z 92). The profile's hotbar holds two Fire matches and two Bucket Water; slot 1 holds two plank
# walls, one at column 128 (east of the player) and one at column 122 (west), rows 124..128, levels 5..7.
#  1. A new world saved to slot 1, then the walls written into the slot's journal.
#  2. Slot 1: one tap lights the east wall; after 320 frames the fire has spread and burned cells,
#     the working journal holds their remove records; saved to slot 1.
#  3. Slot 1 again: the burned cells are gone. A fire lit on the west wall with the last match (the
#     bucket moves into the emptied cell) and Bucket Water poured on it at once: it goes out, the
#     block stays, and nothing burns there.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
save="$work/save"
mkdir -p "$save"
printf '[Data]\nTapmode=0\nViewDistance=500\n[uInv]\nuell=2\nuSpr0=127\nuImg0=58\nuCnt0=2\nuSpr1=127\nuImg1=59\nuCnt1=2\n' \
  > "$save/Appconfig.ini"
run() {  # run FRAMES ARGS...: the report lines
  local frames=$1
  shift
  "$bin" --headless --frames "$frames" --seed 7 --stats --save-dir "$save" --world-type 2 --trees 0 --mode creative \
    "$@" 2>/dev/null | grep -E '^(hotbar|cell) ' || fail "run of $frames frames gave no report"
}
cell() { echo "$1" | awk -v c="cell $2 $3 $4" 'index($0, c " ") == 1 { print $5 }'; }
hotbar() { echo "$1" | sed -n 's/^hotbar //p'; }
shots="${FIRE_SHOTS:-}"  # a directory for the pictures, when set

# 1.
run 40 --camera 2008,2024,92,0,10 --save-to-slot 1@30 >/dev/null
for y in 124 125 126 127 128; do
  for z in 5 6 7; do printf 'a128@%d#%d$20&\na122@%d#%d$20&\n' "$y" "$z" "$y" "$z"; done
done > "$save/world1.TXT"

# 2.
tap='20 mouse move 640 360
30 mouse down 640 360
31 mouse up 640 360'
echo "$tap" > "$work/light.txt"
wall="128,124,5;128,125,5;128,126,5;128,126,6;128,126,7;128,127,5;128,128,7"
extra=()
[ -n "$shots" ] && extra=(--screenshot "120:$shots/fire_wall.png")
r=$(run 330 --slot 1 --camera 2008,2024,92,0,10 --input "$work/light.txt" --save-to-slot 1@320 --probe-cells "$wall" "${extra[@]}")
[ "$(hotbar "$r" | cut -d' ' -f1)" = "127:58:1" ] || fail "no match used: $r"
burned=$(grep -c '^r128@' "$save/world0.TXT")
[ "$burned" -ge 2 ] || fail "the fire neither spread nor burned: $(cat "$save/world0.TXT")"
grep -qx 'r128@126#6&' "$save/world0.TXT" || fail "the lit cell did not burn: $(cat "$save/world0.TXT")"
[ "$(cell "$r" 128 126 6)" = 0 ] || fail "the lit cell is still there: $r"
grep -qx 'r128@126#6&' "$save/world1.TXT" || fail "the slot's journal lacks the burn"

# 3.
r=$(run 3 --slot 1 --probe-cells "$wall")
[ "$(cell "$r" 128 126 6)" = 0 ] || fail "after reload the burned cell is back: $r"
for rec in $(grep '^r128@' "$save/world1.TXT"); do
  y=${rec#r128@}; y=${y%%#*}; z=${rec#*#}; z=${z%&}
  rr=$(run 3 --slot 1 --probe-cells "128,$y,$z")
  [ "$(cell "$rr" 128 "$y" "$z")" = 0 ] || fail "after reload cell 128 $y $z is back"
done
pour="$tap
51 mouse down 640 360
52 mouse up 640 360"
echo "$pour" > "$work/pour.txt"
extra=()
[ -n "$shots" ] && extra=(--screenshot "54:$shots/splash.png")
r=$(run 300 --slot 1 --camera 2008,2024,92,180,10 --input "$work/pour.txt" --probe-cells "122,126,6;122,125,6;122,127,6" "${extra[@]}")
[ "$(hotbar "$r")" = "127:59:1 0:0:0 0:0:0 0:0:0 0:0:0 0:0:0" ] || fail "the last match and a bucket not used: $r"
for y in 125 126 127; do
  [ "$(cell "$r" 122 "$y" 6)" = 20 ] || fail "the west wall burned though the water poured: $r"
done
grep -q '^r122@' "$save/world0.TXT" && fail "a remove record on the west wall: $(cat "$save/world0.TXT")"
echo "fire and water: ok"
