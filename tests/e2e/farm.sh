#!/usr/bin/env bash
# Farm animals in a survival Flat world (seed 7; the player stands at (2008, 2024) on the top at z 92,
# slot 1 saved once so that the journal stays closed; Tapmode 0).
#  1. "Spawn Cow" in hotbar cell 0 and six Wheat behind it: one tap hatches the cow in front, the
#     Wheat closes up into the selected cell; once its first pause is out the cow comes, nibbles the
#     six pieces and breeds a calf: two cows near the player and the hotbar empty.
#  2. "Spawn Sheep" and Shears: one tap hatches the sheep, Shears blows (R held) take its wool on the
#     second stroke, and walking forward over the wool picks it up: the hotbar holds Raw wool.
# With FARM_SHOTS set to a directory, a picture of the cow with its heart and calf is written there.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
shots="${FARM_SHOTS:-}"
base="$work/base"
save="$work/save"
mkdir -p "$base"
printf '[Data]\nTapmode=0\nViewDistance=500\n' > "$base/Appconfig.ini"
"$bin" --headless --frames 40 --seed 7 --save-dir "$base" --world-type 2 --trees 0 --mode survival \
  --camera 2008,2024,92,0,30 --save-to-slot 1@30 > /dev/null 2>&1 || fail "the first save exited $?"
run() {  # run HOTBAR FRAMES ARGS...: slot 1 afresh with that hotbar; the report lines
  local hotbar=$1 frames=$2
  shift 2
  rm -rf "$save"
  cp -r "$base" "$save"
  printf '[Data]\nTapmode=0\nViewDistance=500\n[uInv]\n%b' "$hotbar" > "$save/Appconfig.ini"
  "$bin" --headless --frames "$frames" --seed 7 --stats --save-dir "$save" --slot 1 "$@" 2>/dev/null |
    grep -E '^(hotbar|health|creature) ' || fail "run of $frames frames gave no report"
}
near() {  # near REPORT KIND: the creature lines of KIND within 100 of the player's start
  echo "$1" | awk -v k="$2" '$1 == "creature" && $2 == k && ($3 - 2008) ^ 2 + ($4 - 2024) ^ 2 < 10000'
}
tap='20 mouse move 640 360
30 mouse down 640 360
31 mouse up 640 360'
echo "$tap" > "$work/hatch.txt"

# 1.
cow='uell=2\nuSpr0=127\nuImg0=38\nuCnt0=1\nuSpr1=127\nuImg1=36\nuCnt1=6\n'
extra=()
[ -n "$shots" ] && extra=(--screenshot "200:$shots/cow_calf.png")
r=$(run "$cow" 220 --camera 2008,2024,92,0,20 --input "$work/hatch.txt" --probe-kinds o_cow "${extra[@]}")
[ "$(near "$r" o_cow | wc -l)" -eq 2 ] || fail "no cow and calf: $r"
echo "$r" | grep -qx 'hotbar 0:0:0 0:0:0 0:0:0 0:0:0 0:0:0 0:0:0' || fail "the Wheat was not eaten: $r"

# 2.
sheep='uell=2\nuSpr0=127\nuImg0=39\nuCnt0=1\nuSpr1=127\nuImg1=29\nuCnt1=1\n'
printf '%s\n33 key down R\n58 key up R\n70 key down W\n110 key up W\n' "$tap" > "$work/shear.txt"
r=$(run "$sheep" 160 --camera 2008,2024,92,0,40 --input "$work/shear.txt" --probe-kinds o_sheep)
echo "$r" | grep -q '^hotbar .*127:27:[34] ' || fail "no Raw wool picked up: $r"
echo ok
