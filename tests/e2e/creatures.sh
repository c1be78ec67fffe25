#!/usr/bin/env bash
# Creatures in the survival Flat world of lib/creature_world.sh.
#  1. "Spawn Bear" in hotbar cell 0 and three Raw Beef behind it: one tap hatches the bear in front,
#     the beef closes up into the selected cell, the bear comes and eats the three pieces without
#     hurting, the cell empties and the hotbar closes up.
#  2. "Spawn Fox": one tap hatches it 16 ahead, bare-hand blows (R held) strike it: it flashes red,
#     chases and bites, health falling by 4 a bite at Armor 0.
# With CREATURE_SHOTS set to a directory, pictures of the bear coming for the meat and of the
# red-flashed fox are written there.
set -u
bin="$1"
shots="${CREATURE_SHOTS:-}"
source "$(dirname "$0")/lib/creature_world.sh"
printf '%s\n60 key down R\n80 key up R\n' "$tap" > "$work/strike.txt"

# 1.
bear='uell=2\nuSpr0=127\nuImg0=44\nuCnt0=1\nuSpr1=127\nuImg1=22\nuCnt1=3\n'
r=$(run "$bear" 40 --camera 2008,2024,92,0,20 --input "$work/hatch.txt" --probe-kinds o_bear)
[ -n "$(near "$r" o_bear)" ] || fail "no bear hatched: $r"
echo "$r" | grep -qx 'hotbar 127:22:3 0:0:0 0:0:0 0:0:0 0:0:0 0:0:0' || fail "the beef did not close up: $r"
extra=()
[ -n "$shots" ] && extra=(--screenshot "75:$shots/bear_comes.png")
r=$(run "$bear" 160 --camera 2008,2024,92,0,20 --input "$work/hatch.txt" --probe-kinds o_bear "${extra[@]}")
echo "$r" | grep -qx 'hotbar 0:0:0 0:0:0 0:0:0 0:0:0 0:0:0 0:0:0' || fail "the beef was not eaten: $r"
echo "$r" | grep -qx 'health 100.000' || fail "a calm bear hurt: $r"
[ -n "$(near "$r" o_bear)" ] || fail "the bear left: $r"

# 2.
fox='uell=1\nuSpr0=127\nuImg0=42\nuCnt0=1\n'
extra=()
[ -n "$shots" ] && extra=(--screenshot "70:$shots/fox_red.png")
r=$(run "$fox" 90 --camera 2008,2024,92,0,40 --input "$work/strike.txt" --probe-kinds o_fox "${extra[@]}")
# Blows of 0.5 from its hit points at hatching (seen before the strike begins at step 60).
r0=$(run "$fox" 59 --camera 2008,2024,92,0,40 --input "$work/strike.txt" --probe-kinds o_fox)
hp0=$(near "$r0" o_fox | awk '{ print $6; exit }')
[ -n "$hp0" ] || fail "no fox hatched: $r0"
near "$r" o_fox | awk -v hp0="$hp0" '{ exit !($6 < hp0 && $6 * 2 == int($6 * 2)) }' || fail "no blow of 0.5 struck: $r"
r=$(run "$fox" 200 --camera 2008,2024,92,0,40 --input "$work/strike.txt" --probe-kinds o_fox)
h=$(echo "$r" | sed -n 's/^health //p')
awk -v h="$h" 'BEGIN { lost = 100 - h; exit !(lost >= 8 && lost % 4 == 0) }' || fail "no bites of 4: $r"
echo ok
