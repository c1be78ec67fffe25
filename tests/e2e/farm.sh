#!/usr/bin/env bash
# Farm animals in the survival Flat world of lib/creature_world.sh.
#  1. "Spawn Cow" in hotbar cell 0 and six Wheat behind it: one tap hatches the cow in front, the
#     Wheat closes up into the selected cell; once its first pause is out the cow comes, nibbles the
#     six pieces and breeds a calf: two cows near the player and the hotbar empty.
#  2. "Spawn Sheep" and Shears: one tap hatches the sheep, Shears blows (R held) take its wool on the
#     second stroke, and walking forward over the wool picks it up: the hotbar holds Raw wool.
# With FARM_SHOTS set to a directory, a picture of the cow with its heart and calf is written there:
# a run of its own with eight Wheat (the two after the calf leave the heart up), the player stepping
# back once the Wheat is gone and the pair has walked apart.
set -u
bin="$1"
shots="${FARM_SHOTS:-}"
source "$(dirname "$0")/lib/creature_world.sh"

# 1.
cow='uell=2\nuSpr0=127\nuImg0=38\nuCnt0=1\nuSpr1=127\nuImg1=36\nuCnt1=6\n'
r=$(run "$cow" 220 --camera 2008,2024,92,0,20 --input "$work/hatch.txt" --probe-kinds o_cow)
[ "$(near "$r" o_cow | wc -l)" -eq 2 ] || fail "no cow and calf: $r"
echo "$r" | grep -qx 'hotbar 0:0:0 0:0:0 0:0:0 0:0:0 0:0:0 0:0:0' || fail "the Wheat was not eaten: $r"
if [ -n "$shots" ]; then
  printf '%s\n200 key down S\n230 key up S\n' "$tap" > "$work/step_back.txt"
  run "${cow/uCnt1=6/uCnt1=8}" 292 --camera 2008,2024,92,0,20 --input "$work/step_back.txt" \
    --screenshot "290:$shots/cow_calf.png" > /dev/null
  [ -s "$shots/cow_calf.png" ] || fail "no picture of the cow and calf"
fi

# 2.
sheep='uell=2\nuSpr0=127\nuImg0=39\nuCnt0=1\nuSpr1=127\nuImg1=29\nuCnt1=1\n'
printf '%s\n33 key down R\n58 key up R\n70 key down W\n110 key up W\n' "$tap" > "$work/shear.txt"
r=$(run "$sheep" 160 --camera 2008,2024,92,0,40 --input "$work/shear.txt" --probe-kinds o_sheep)
echo "$r" | grep -q '^hotbar .*127:27:[34] ' || fail "no Raw wool picked up: $r"
echo ok
