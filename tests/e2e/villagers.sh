#!/usr/bin/env bash
# Villagers and a forester in headless runs of a survival Flat Forest world (seed 1, --developer, the
# player at (2008, 2024) on the top at z 92 looking east; the first-game journal closed at frame 10;
# 1000 Gold Coins in the profile's bag):
#  1. Key 9 makes a villager at the player at frame 20 (it stands out its first wait); the player is
#     put 25 west of it (--warp) and faces it (--face): its name is the toast, and a release on its
#     right face button opens the talk page with its remark.
#  2. Its left face button opens its offer, bought with the bag's coins: they fall by the price and
#     the offered item is bagged.
#  3. The forester the spawner keeps, found by a first run and struck from beside it with an
#     Obsidian Sword: it sinks and is gone, and "eqoint6" of the profile rises from 3 to 4.
# A tap is a press at the screen centre and the release on the button: the release frame's
# mouse-look turns the view by (640 - X) / 6 and (Y - 360) / 6 degrees first, which brings the right
# button (128 right of the villager's prompt point) under (691, 316) and the left under (589, 316).
# Pictures of the face buttons, the talk page and the bought offer; set VILLAGER_SHOTS=DIR to keep them.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${VILLAGER_SHOTS:-$work/shots}"
mkdir -p "$shots"
save="$work/save"
source "$(dirname "$0")/lib/common.bash"
line() { echo "$1" | grep -E "^$2 " || fail "no $2 line in: $1"; }
names=' Ulric Tybalt Borin Merek Terrowin Hadrian Carac Sadon Rulf Doran Favian Cedric '

# run FRAMES PROFILE INPUT ARGS...: one run in a fresh save directory; prints its report.
run() {
  local frames=$1 profile=$2 input=$3
  shift 3
  rm -rf "$save"
  mkdir -p "$save"
  printf "$profile" > "$save/Appconfig.ini"
  { printf '10 192 590\n' | taps; printf "$input"; } > "$work/in.txt"
  "$bin" --headless --seed 1 --frames "$frames" --save-dir "$save" --stats --developer --world-type 2 --trees 0 \
    --mode survival --camera 2008,2024,92,0,0 --input "$work/in.txt" "$@" 2>/dev/null || fail "run exited $?"
}
coins='[Data]\nViewDistance=500\n[cInv]\ncell=1\ncSpr0=127\ncImg0=9\ncCnt0=1000\n'
villager='20 key down 9\n21 key up 9\n30 mouse down 640 360\n'
met=(--warp 23:1983,2024,92 --face 25:o_mob_enemy)

# 1.
out=$(run 34 "$coins" "${villager}31 mouse up 691 316\n" "${met[@]}" --screenshot "30:$shots/face_buttons.png" \
  --screenshot "33:$shots/talk_page.png")
name=$(line "$out" toast | cut -d' ' -f2-)
[[ "$names" == *" $name "* ]] || fail "the toast is no villager's name: $(line "$out" toast)"
line "$out" open | grep -Eq '^open 12 48 x=2008 y=2024 price=[0-9]+$' || fail "talk: $(line "$out" open)"
line "$out" trader | grep -Eq '^trader 1 117:[0-9]+ .{20,}$' || fail "no talk page with a remark: $out"

# 2. The buy tile stands at (-60, -180)w and 150 pixels left, CRAFT at (120, 75)w.
out=$(run 44 "$coins" "${villager}31 mouse up 589 316\n$(printf '35 413 130\n39 794 456\n' | taps)\n" "${met[@]}" \
  --screenshot "43:$shots/bought.png")
price=$(line "$out" open | sed -E 's/.* price=([0-9]+)$/\1/')
offer=$(line "$out" trader | cut -d' ' -f3)
line "$out" trader | grep -q '^trader 0 ' || fail "not the barter page: $(line "$out" trader)"
[ "$(line "$out" bagged)" = "bagged 127:9:$((1000 - price)) $offer:1" ] ||
  fail "bought $offer at $price: $(line "$out" bagged)"

# 3.
sword='[Data]\nViewDistance=500\neqoint6=3\n[uInv]\nuell=1\nuSpr0=113\nuImg0=26\nuCnt0=1\n'
at=$(run 32 "$sword" '' --probe-kinds o_forester | awk '$1 == "creature" { print $3, $4, $5; exit }')
read -r fx fy fz <<< "$at"
[ -n "${fz:-}" ] || fail "no forester in the Forest"
out=$(run 75 "$sword" '36 key down R\n46 key up R\n' --warp "33:$(awk -v x="$fx" 'BEGIN { print x - 20 }'),$fy,$fz" \
  --face 34:o_forester --probe-kinds o_forester)
echo "$out" | awk -v x="$fx" -v y="$fy" '$1 == "creature" && ($3 - x) ^ 2 + ($4 - y) ^ 2 < 10000 { bad = 1 }
  END { exit bad }' || fail "the forester lives: $out"
[ "$(sed -n 's/^eqoint6=//p' "$save/Appconfig.ini")" = 4 ] || fail "eqoint6: $(grep eqoint6 "$save/Appconfig.ini")"
echo "villagers e2e: passed"
