#!/usr/bin/env bash
# The furniture, chest, trap and trade screens in headless runs of a Forest Original new world, whose
# villages hold chairs, tables, beds and chests, each opened by --open-screen on the nearest piece
# after the first-game journal is closed, with the player standing by it: a chair turned twice, a bed
# slept in (the clock runs a third of a day on), a stack moved into a chest and back; a slot whose
# journal holds a trap, locked; a villager's offer bought in survival with the profile's Gold Coins,
# and its talk page. A screenshot of each screen; set FURNITURE_SHOTS=DIR to keep them.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${FURNITURE_SHOTS:-$work/shots}"
mkdir -p "$shots"
save="$work/save"
source "$(dirname "$0")/lib/common.bash"

# scene NAME SHOT_FRAME FRAMES PROFILE ARGS...: one run in a fresh save directory with PROFILE as
# its Appconfig.ini (taps from $work/taps.txt); prints its report.
scene() {
  local name=$1 frame=$2 frames=$3 profile=$4
  shift 4
  rm -rf "$save"
  mkdir -p "$save"
  printf "$profile" > "$save/Appconfig.ini"
  "$bin" --headless --seed 1 --frames "$frames" --save-dir "$save" --stats --world-type 0 --input "$work/taps.txt" \
    --screenshot "$frame:$shots/$name.png" "$@" 2>/dev/null || fail "$name: run exited $?"
  [ -s "$shots/$name.png" ] || fail "$name: no screenshot"
}
line() { echo "$1" | grep -E "^$2 " || fail "no $2 line in: $1"; }

close_journal='10 192 590'
action='30 410 437'  # the first action button, (-180, 60)w

# A chair, turned twice: r 180.
printf '%s\n%s\n34 410 437\n' "$close_journal" "$action" | taps > "$work/taps.txt"
out=$(scene chair 40 45 '' --camera 1560,2570,200,0,0 --open-screen 20:7)
echo "$(line "$out" open)" | grep -Eq '^open 7 103 .* r=180$' || fail "chair: $(line "$out" open)"

# A bed: sleeping closes the screen at once and the clock runs on by about 1320 of its 3840.
printf '%s\n%s\n' "$close_journal" "$action" | taps > "$work/taps.txt"
out=$(scene bed 28 90 '' --camera 1420,2460,200,0,0 --open-screen 20:9)
line "$out" clock | awk '{ exit !($2 > 1920 + 1200 && $2 < 1920 + 1500 && $4 == 100) }' ||
  fail "sleep: $(line "$out" clock)"

# A chest: the bag's 12 blocks selected and moved in, then selected in the chest and moved back.
bag='[cInv]\ncell=1\ncSpr0=126\ncImg0=3\ncCnt0=12\n'
printf '%s\n30 102 78\n34 748 302\n' "$close_journal" | taps > "$work/taps.txt"
out=$(scene chest 42 44 "$bag" --camera 1380,2460,200,0,0 --open-screen 20:15)
[ "$(line "$out" bag)" = "bag 0 0" ] || fail "into the chest: $(line "$out" bag)"
line "$out" open | grep -Eq '^open 15 96 .* chest=1$' || fail "chest: $(line "$out" open)"
printf '%s\n30 102 78\n34 748 302\n50 640 411\n54 532 418\n' "$close_journal" | taps > "$work/taps.txt"
out=$(scene chest_back 60 62 "$bag" --camera 1380,2460,200,0,0 --open-screen 20:15)
[ "$(line "$out" bag)" = "bag 1 12" ] || fail "back into the bag: $(line "$out" bag)"
line "$out" open | grep -Eq 'chest=0$' || fail "chest after: $(line "$out" open)"

# A table and its two recipes.
printf '%s\n' "$close_journal" | taps > "$work/taps.txt"
out=$(scene table 30 32 '' --camera 1420,2400,200,0,0 --open-screen 20:6)
line "$out" open | grep -Eq '^open 6 102 ' || fail "table: $(line "$out" open)"

# A slot whose journal holds a trap beside the player: the lock toggles.
rm -rf "$save"
mkdir -p "$save"
printf '%s\n' "$close_journal" | taps > "$work/taps.txt"
"$bin" --headless --seed 1 --frames 25 --save-dir "$save" --world-type 0 --input "$work/taps.txt" --save-to-slot 1@20 \
  > /dev/null 2>&1 || fail "slot save exited $?"
[ -f "$save/Sett1.ini" ] || fail "no slot 1"
printf 'a79@168#6$44&\n' > "$save/world1.TXT"
printf '%s\n' "$action" | taps > "$work/taps.txt"
out=$("$bin" --headless --seed 1 --frames 40 --save-dir "$save" --slot 1 --open-screen 20:11 --input "$work/taps.txt" \
  --screenshot "38:$shots/trap.png" --stats 2>/dev/null) || fail "trap run exited $?"
line "$out" open | grep -Eq '^open 11 105 .* lock=1$' || fail "trap: $(line "$out" open)"

# A villager's offer, bought with 1000 Gold Coins in survival: the coins go down by the price and
# the item is bagged. The buy tile stands at (-60, -180)w and 150 pixels left; CRAFT at (120, 75)w.
coins='[cInv]\ncell=1\ncSpr0=127\ncImg0=9\ncCnt0=1000\n'
printf '%s\n30 413 130\n45 794 456\n' "$close_journal" | taps > "$work/taps.txt"
out=$(scene trade 28 60 "$coins" --mode survival --camera 1430,3320,200,0,0 --open-screen 20:12)
price=$(line "$out" open | sed -E 's/.* price=(-?[0-9]+)$/\1/')
line "$out" open | grep -Eq '^open 12 48 ' || fail "trade: $(line "$out" open)"
[ "$(line "$out" bag)" = "bag 2 $((1000 - price + 1))" ] || fail "bought at $price: $(line "$out" bag)"
printf '%s\n' "$close_journal" | taps > "$work/taps.txt"
scene talk 40 42 '' --camera 1430,3320,200,0,0 --open-screen 20:12:1 > /dev/null

echo "furniture screens e2e: passed"
