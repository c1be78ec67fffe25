#!/usr/bin/env bash
# The caged Dragon Prophet of Heaven and the dragon of Hell, end to end (creative, seed 1).
#  1. A Heaven world saved to slot 2, one Dragon Fire in the selected hotbar cell. The player starts
#     87 east of the cage at (3483, 2756) facing it and walks in: the fire is taken, "anim4" is 1
#     and the blast begins. It watches the blast from 170 east (a picture as the spheres swell), is put back
#     beside the cage before the burst and walks into the Staff Dragon the burst leaves: the staff
#     fills the emptied cell and "anim5" is 1.
#  2. A Hell arena world saved to slot 3, a bow in hand and 30 Heaven arrows in the quiver. The
#     dragon of Hell leaves the arena start (2388, 2506) on its loop of radius 400 round (1988, 2506)
#     at 6 a frame, so after F frames it is 6 (F - 1) along it. For each of 25 shots (40 damage
#     each against its 999 hit points) the player is put on the loop 8 frames ahead of it at its
#     height, faces it and presses R. Sunk 101 frames later, the dragon is gone, "anim9" is 1 and
#     the closing message was answered by the script.
# Set DRAGON_SHOTS=DIR to keep the pictures (the blast; the dragon of Hell from below, close up and
# sinking).
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/common.bash"
shots="${DRAGON_SHOTS:-$work/shots}"
save="$work/save"
mkdir -p "$shots" "$save"
line() { echo "$1" | grep -E "^$2 " || fail "no $2 line in: $1"; }
slot_key() { sed -n "s/^$2=//p" "$save/Sett$1.ini"; }  # slot_key SLOT KEY
# slot SLOT LOCATION PROFILE: that profile and a new world of LOCATION saved to SLOT.
slot() {
  printf "[Data]\nTapmode=0\nViewDistance=500\n$3" > "$save/Appconfig.ini"
  "$bin" --headless --frames 40 --seed 1 --save-dir "$save" --location "$2" --mode creative --save-to-slot "$1@30" \
    >/dev/null 2>&1 || fail "new $2 world for slot $1"
  [ "$(slot_key "$1" anim4)$(slot_key "$1" anim5)$(slot_key "$1" anim9)" = 000 ] || fail "slot $1 starts with story flags"
}
run() {  # run FRAMES ARGS...: the exit report
  local frames=$1
  shift
  "$bin" --headless --frames "$frames" --seed 1 --stats --save-dir "$save" "$@" 2>/dev/null || fail "run exited $?"
}

# 1.
slot 2 heaven '[uInv]\nuell=1\nuSpr0=127\nuImg0=67\nuCnt0=1\n'
printf '5 key down W\n25 key up W\n121 key down W\n140 key up W\n' > "$work/cage.txt"
out=$(run 150 --slot 2 --camera 3570,2756,285,180,10 --input "$work/cage.txt" --warp 40:3650,2756,300,180,15 \
  --warp 120:3504,2756,252,180,10 --screenshot "100:$shots/blast.png" --probe-kinds o_dragon_prison,obj_staff)
echo "$out" | grep -q '^sound sfxExp1 1$' || fail "no burst: $out"
echo "$out" | grep -q '^creature obj_staff ' && fail "the staff lies untaken: $out"
[ "$(line "$out" hotbar)" = "hotbar 127:69:1 0:0:0 0:0:0 0:0:0 0:0:0 0:0:0" ] ||
  fail "the Dragon Fire was not taken or the staff not found: $out"
[ "$(slot_key 2 anim4)$(slot_key 2 anim5)" = 11 ] || fail "anim4 and anim5: $(slot_key 2 anim4)$(slot_key 2 anim5)"

# 2.
slot 3 hell '[uInv]\nuell=1\nuSpr0=113\nuImg0=27\nuCnt0=1\n[aInv]\naell=1\naSpr0=115\naImg0=10\naCnt0=30\n'
# on_loop FRAME [R Z]: the point R (400, on the loop) from its centre toward where the dragon is after
# FRAME frames, at height Z (432: the player's for a level shot).
on_loop() {
  awk -v f="$1" -v r="${2:-400}" -v z="${3:-432}" \
    'BEGIN { a = 6 * (f - 1) / 400; printf "%.1f,%.1f,%s", 1988 + r * cos(a), 2506 + r * sin(a), z }'
}
shoot=()
: > "$work/hell.txt"
for ((k = 0; k < 25; k++)); do
  s=$((30 + 21 * k))
  shoot+=(--warp "$s:$(on_loop $((s + 8)))" --face "$s:o_dragon_hell")
  printf '%d key down R\n%d key up R\n' "$s" "$((s + 1))" >> "$work/hell.txt"
done
echo '600 answer ok' >> "$work/hell.txt"
# Between shots, the pictures: from the loop's centre; while it sinks, from 300 inside the loop.
look=(--warp "40:1988,2506,432" --face 40:o_dragon_hell --warp "548:$(on_loop 550 100)" --face 548:o_dragon_hell)
out=$(run 660 --slot 3 --location hell --input "$work/hell.txt" "${shoot[@]}" "${look[@]}" \
  --screenshot "41:$shots/hell_dragon.png" --screenshot "115:$shots/hell_shot.png" \
  --screenshot "549:$shots/hell_sinking.png" --probe-kinds o_dragon_hell)
echo "$out" | grep -q '^creature o_dragon_hell ' && fail "the dragon of Hell lives: $out"
grep -qx 'aCnt0=5' "$save/Appconfig.ini" || fail "not 25 arrows shot: $(grep '^aCnt0' "$save/Appconfig.ini")"
[ "$(slot_key 3 anim9)" = 1 ] || fail "anim9 after the fall: $(slot_key 3 anim9)"
[ "$(line "$out" dialog)" = "dialog message ok script Congratulations!!!#You are destroyed the Dragon Hell.#Now the world will be peace and order." ] ||
  fail "the closing message: $out"
for s in blast hell_dragon hell_shot hell_sinking; do [ -s "$shots/$s.png" ] || fail "no $s picture"; done
echo "dragons e2e: passed"
