#!/usr/bin/env bash
# The coin shop and the achievements by scripted taps only, on a profile with 200 Gold Coins and 5
# Wood: START, Shop, "Pickaxe Ruby", Buy, a press beside the pop-up; the inventory button, a hold on
# the Wood, Sell, close; New, START, START: the profile the game room reads holds the pickaxe, one
# Wood less and 50 + 1 coins. With all ten counters met: ACHIEVES, get Bonus, answer ok: the counters
# are 0 and the bag holds 150 Arrow Magma and 300 coins. Screenshots of the shop, the buy pop-up, the
# menu inventory and the achievements; SHOTS=DIR keeps them.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
shots="${SHOTS:-$work}"
key() {  # key FILE SECTION KEY
  awk -F= -v sec="[$2]" -v k="$3" '/^\[/ { in_sec = ($0 == sec) } in_sec && $1 == k { print $2; exit }' "$1"
}
count() {  # count FILE SPR IMG: the items of the kind in the bag
  local ini=$1 n=0 i
  for i in $(seq 0 31); do
    if [ "$(key "$ini" cInv "cSpr$i")" = "$2" ] && [ "$(key "$ini" cInv "cImg$i")" = "$3" ]; then
      n=$((n + $(key "$ini" cInv "cCnt$i")))
    fi
  done
  echo "$n"
}
run() {  # run SAVE SCRIPT FRAMES ARGS...
  local save=$1 script=$2 frames=$3
  shift 3
  "$bin" --headless --frames "$frames" --seed 1 --save-dir "$save" --input "$script" --stats "$@" 2>&1 ||
    fail "run exited $?"
}

# The panel at rest (dScale 1): the Shop tab at (350, 430); the grid's columns x 560 to 920, rows y 180
# to 540 (Pickaxe Ruby at (650, 180), the inventory button at (920, 540)); the pop-up's Buy at
# (740, 455). The menu inventory (1.28 pixels a thousandth): the bag's second cell at (486, 91), Sell
# at (922, 539), close at (128, 539).
save="$work/shop"
mkdir -p "$save"
printf '[cInv]\ncell=2\ncSpr0=127\ncImg0=9\ncCnt0=200\ncSpr1=126\ncImg1=16\ncCnt1=5\n' > "$save/Appconfig.ini"
cat > "$work/shop.txt" <<'SCRIPT'
60 mouse down 640 360
61 mouse up 640 360
120 mouse down 350 430
121 mouse up 350 430
150 mouse down 650 180
151 mouse up 650 180
170 mouse down 740 455
171 mouse up 740 455
180 mouse down 100 100
181 mouse up 100 100
200 mouse down 920 540
201 mouse up 920 540
220 mouse down 486 91
236 mouse up 486 91
240 mouse down 922 539
241 mouse up 922 539
250 mouse down 128 539
251 mouse up 128 539
270 mouse down 350 210
271 mouse up 350 210
290 mouse down 870 530
291 mouse up 870 530
340 mouse down 1130 640
341 mouse up 1130 640
SCRIPT
out=$(run "$save" "$work/shop.txt" 460 --screenshot "145:$shots/shop_grid.png" --screenshot "175:$shots/shop_pop.png" \
      --screenshot "245:$shots/shop_inventory.png")
echo "$out" | grep -q '^player ' || fail "the game room was not entered: $out"
ini="$save/Appconfig.ini"
[ "$(count "$ini" 113 6)" = 1 ] || fail "no Pickaxe Ruby: $(cat "$ini")"
[ "$(count "$ini" 126 16)" = 4 ] || fail "the Wood: $(cat "$ini")"
[ "$(count "$ini" 127 9)" = 51 ] || fail "the coins: $(cat "$ini")"

# All ten counters met: ACHIEVES at (911, 360), get Bonus at (640, 580).
save="$work/achieves"
mkdir -p "$save"
{
  printf '[Data]\n'
  i=0
  for t in 25 20 20 15 10 5 10 5 10 1; do printf 'eqoint%d=%d\n' "$i" "$t"; i=$((i + 1)); done
} > "$save/Appconfig.ini"
printf '60 mouse down 911 360\n61 mouse up 911 360\n125 answer ok\n130 mouse down 640 580\n131 mouse up 640 580\n' \
  > "$work/achieves.txt"
run "$save" "$work/achieves.txt" 140 --screenshot "128:$shots/achieves.png" > /dev/null
ini="$save/Appconfig.ini"
for i in $(seq 0 9); do
  [ "$(key "$ini" Data "eqoint$i")" = 0 ] || fail "counter $i: $(cat "$ini")"
done
[ "$(count "$ini" 115 9)" = 150 ] || fail "no Arrow Magma: $(cat "$ini")"
[ "$(count "$ini" 127 9)" = 300 ] || fail "no bonus coins: $(cat "$ini")"
echo ok
