#!/usr/bin/env bash
# A village chest of a Forest Original new world: the bag's 12 blocks moved in, the chest closed by
# its close button (its file store0_*), the game saved to slot 2: the chest's file moves to store2_*
# and no store0_* is left; slot 2 entered again: the chest holds the blocks. Screenshots of the open
# lid, a portal and the cauldron; set STATIONS_SHOTS=DIR to keep them.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${STATIONS_SHOTS:-$work/shots}"
mkdir -p "$shots"
save="$work/save"
source "$(dirname "$0")/lib/common.bash"
line() { echo "$1" | grep -E "^$2 " || fail "no $2 line in: $1"; }

mkdir -p "$save"
printf '[Data]\n[cInv]\ncell=1\ncSpr0=126\ncImg0=3\ncCnt0=12\n' > "$save/Appconfig.ini"
# Journal closed, the chest opened at 20, the stack selected and moved in, the chest closed at 40.
printf '10 192 590\n30 102 78\n34 748 302\n40 192 590\n' | taps > "$work/taps.txt"
out=$("$bin" --headless --seed 1 --frames 70 --save-dir "$save" --stats --world-type 0 --input "$work/taps.txt" \
  --camera 1380,2460,200,0,0 --open-screen 20:15 --save-to-slot 2@60 --screenshot "38:$shots/chest_screen.png" \
  2>/dev/null) || fail "first run exited $?"
[ "$(line "$out" bag)" = "bag 0 0" ] || fail "into the chest: $(line "$out" bag)"
ls "$save"/store0_*.ini > /dev/null 2>&1 && fail "slot 0 files left: $(ls "$save")"
files=$(ls "$save"/store2_*.ini 2> /dev/null) || fail "no slot 2 chest file: $(ls "$save")"
grep -l '^cCnt0=12$' $files > /dev/null || fail "the blocks are not in the slot 2 file"

out=$("$bin" --headless --seed 1 --frames 30 --save-dir "$save" --stats --slot 2 --open-screen 20:15 \
  --camera 1380,2460,200,0,0 2>/dev/null) || fail "slot 2 run exited $?"
line "$out" open | grep -Eq '^open 15 96 .* chest=1$' || fail "slot 2 chest: $(line "$out" open)"

# Pictures: the lid open beside the player, the cauldron of the arena.
rm -rf "$save"
mkdir -p "$save"
printf '10 192 590\n' | taps > "$work/taps.txt"
"$bin" --headless --seed 1 --frames 40 --save-dir "$save" --world-type 0 --input "$work/taps.txt" \
  --camera 1408,2440,144,180,35 --screenshot "38:$shots/chest_lid.png" > /dev/null 2>&1 || fail "lid run exited $?"
"$bin" --headless --seed 1 --frames 40 --save-dir "$save" --location hell --input "$work/taps.txt" \
  --camera 2680,2110,330,0,45 --screenshot "38:$shots/cauldron.png" > /dev/null 2>&1 || fail "arena run exited $?"
for s in chest_screen chest_lid cauldron; do [ -s "$shots/$s.png" ] || fail "no $s picture"; done
echo ok
