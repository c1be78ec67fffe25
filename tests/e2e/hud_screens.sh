#!/usr/bin/env bash
# The HUD in headless runs of the game room, with a screenshot of each scene: the loading face at
# frame 2, survival and creative at rest with a toast ("Game Saved" of a scripted save), under water,
# mid-mining with the ring, and dead in the Hell arena (survival at z 40, where the lava costs 1 a
# frame), after which the run leaves for the menu room. Set HUD_SHOTS=DIR to keep the pictures.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${HUD_SHOTS:-$work/shots}"
mkdir -p "$shots"
fail() { echo "FAIL: $*"; exit 1; }

# scene NAME FRAME FRAMES ARGS...: one run in a fresh save directory; prints its report.
scene() {
  local name=$1 frame=$2 frames=$3
  shift 3
  local out
  rm -rf "$work/save"
  out=$("$bin" --headless --seed 1 --frames "$frames" --save-dir "$work/save" --stats \
    --screenshot "$frame:$shots/$name.png" "$@" 2>/dev/null) || fail "$name: run exited $?"
  [ -s "$shots/$name.png" ] || fail "$name: no screenshot"
  echo "$out"
}

# The journal of a new world closes at its button, then a save at step 40 writes the toast.
printf '10 mouse move 192 590\n11 mouse down 192 590\n12 mouse up 192 590\n' > "$work/close.txt"
printf '20 mouse down 640 360\n' > "$work/mine.txt"

scene loading 2 4 --room level > /dev/null
scene survival 75 80 --mode survival --input "$work/close.txt" --save-to-slot 1@40 > /dev/null
scene creative 75 80 --mode creative --input "$work/close.txt" --save-to-slot 1@40 > /dev/null
scene underwater 60 62 --slot 1 --camera 2000,2000,20,0,0 > /dev/null
scene mining 40 42 --slot 1 --world-type 2 --trees 0 --camera 2000,2000,92,0,60 --input "$work/mine.txt" > /dev/null
out=$(scene dead 145 300 --slot 1 --location hell --mode survival --camera 2000,2000,40,0,0 --screenshot "290:$shots/menu.png")
# The run ends in the menu: no player is left to report.
echo "$out" | grep -q '^room starts' && fail "the game room was not left after death: $out"
[ -s "$shots/menu.png" ] && ! cmp -s "$shots/dead.png" "$shots/menu.png" || fail "no menu after death"

# Each scene looks different from the others.
for a in loading survival creative underwater mining dead; do
  for b in loading survival creative underwater mining dead; do
    [ "$a" \< "$b" ] || continue
    cmp -s "$shots/$a.png" "$shots/$b.png" && fail "$a and $b are the same picture"
  done
done
# A run that never dies starts the game room once.
out=$(scene rest 10 12 --slot 1)
echo "$out" | grep -q '^room starts 1$' || fail "room starts of a plain run: $out"
echo "ok"
