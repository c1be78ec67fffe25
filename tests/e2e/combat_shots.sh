#!/usr/bin/env bash
# Pictures of the shots and blasts that nothing in play makes yet, staged by tools/combat_preview in a
# creative Flat world at night (seed 7, the player at (2008, 2024) on the top at z 92, looking along
# +x): on the staging step a Magma and a plain arrow in flight and the enemy fireball with its trail;
# four steps later the fire and the ice explosion. Set COMBAT_SHOTS=DIR to keep them.
set -u
tool="$(dirname "$1")/combat_preview"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${COMBAT_SHOTS:-$work/shots}"
mkdir -p "$shots" "$work/save"
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$tool" ] || fail "no $tool"
printf '10 mouse move 192 590\n11 mouse down 192 590\n12 mouse up 192 590\n' > "$work/in.txt"
STAGE_STEP=60 "$tool" --headless --frames 70 --seed 7 --world-type 2 --trees 0 --save-dir "$work/save" \
  --input "$work/in.txt" --camera 2008,2024,92,0,0 --light night --screenshot "60:$shots/shots.png" \
  --screenshot "64:$shots/explosions.png" > /dev/null 2>&1 || fail "staged run exited $?"
for s in shots explosions; do [ -s "$shots/$s.png" ] || fail "no $s picture"; done
echo ok
