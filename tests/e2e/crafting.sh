#!/usr/bin/env bash
# Crafting in a headless survival run, from a profile with 3 Wood and 8 Stone in the bag:
#  1. The inventory's crafting page: Planks twice, then a Furnace. Shift (--developer) opens the
#     workbench on the last tab used (tools): four Sticks from one Planks on the blocks page, the Axe
#     Wood's dialog one Planks short, the Pickaxe Wood; then the armour page and close. The profile
#     written when the room ends holds 1 Wood, 1 Planks, 2 Stick, the Furnace and the pickaxe.
#  2. The oven, the magic bench and the creative dialog, opened with --open-screen.
# Each scene is a screenshot, and no two are alike. Set CRAFT_SHOTS=DIR to keep the pictures.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${CRAFT_SHOTS:-$work/shots}"
mkdir -p "$shots"
fail() { echo "FAIL: $*"; exit 1; }

# Places at 1280 x 720 (w = 1.28): the button column at x 192, tabs at y 130, 283, 437, close at 590;
# CRAFT at (794, 456); a press at (1000, 620) lies outside the dialog and on no widget.
save="$work/save"
mkdir -p "$save"
printf '[Data]\nViewDistance=500\n[cInv]\ncell=2\ncSpr0=126\ncImg0=18\ncCnt0=3\ncSpr1=126\ncImg1=1\ncCnt1=8\n' \
  > "$save/Appconfig.ini"
tap() { printf '%d mouse move %d %d\n%d mouse down %d %d\n%d mouse up %d %d\n' "$1" "$2" "$3" "$1" "$2" "$3" \
  "$(($1 + 1))" "$2" "$3"; }
{
  tap 10 192 590   # the new world's journal closes
  printf '20 key down Enter\n21 key up Enter\n'
  tap 30 192 283   # the crafting page
  tap 45 410 437   # Planks
  tap 55 794 456
  tap 58 794 456   # a second craft from the open dialog
  tap 65 1000 620  # the dialog closes
  tap 75 563 130   # Furnace
  tap 85 794 456
  tap 90 1000 620
  tap 100 192 590  # close
  printf '110 key down Shift\n111 key up Shift\n'
  tap 130 192 130  # the blocks page
  tap 150 486 91   # four Sticks
  tap 160 794 456
  tap 170 1000 620
  tap 180 192 283  # the tools page
  tap 195 410 245  # Axe Wood: 4 Planks and 4 Stick, one Planks short
  tap 210 1000 620
  tap 225 410 91   # Pickaxe Wood
  tap 235 794 456
  tap 245 1000 620
  tap 255 192 437  # the armour page
  tap 285 192 590  # close
} > "$work/craft.txt"
"$bin" --headless --frames 300 --seed 1 --save-dir "$save" --mode survival --developer --input "$work/craft.txt" \
  --screenshot "70:$shots/pocket.png" --screenshot "125:$shots/tools.png" --screenshot "133:$shots/change.png" \
  --screenshot "148:$shots/blocks.png" --screenshot "205:$shots/short.png" --screenshot "275:$shots/armour.png" \
  > /dev/null 2>&1 || fail "crafting run exited $?"

# The bag as the profile keeps it: "sheet:image:count" of each used cell, sorted.
bag=$(awk -F= '
  /^\[/ { inbag = ($0 == "[cInv]"); next }
  inbag { v[$1] = $2 + 0 }
  END { for (i = 0; i < v["cell"]; i++) print v["cSpr" i] ":" v["cImg" i] ":" v["cCnt" i] }' "$save/Appconfig.ini" | sort)
want=$(printf '113:0:1\n126:18:1\n126:19:1\n126:49:1\n127:0:2\n' | sort)
[ "$bag" = "$want" ] || fail "bag after crafting: $(echo $bag), not $(echo $want)"

# scene NAME FRAMES ARGS...: a fresh run with a screenshot two frames before its end.
scene() {
  local name=$1 frames=$2
  shift 2
  rm -rf "$work/scene"
  "$bin" --headless --frames "$frames" --seed 1 --save-dir "$work/scene" --screenshot "$((frames - 2)):$shots/$name.png" \
    "$@" > /dev/null 2>&1 || fail "$name: run exited $?"
}
scene oven 60 --mode survival --open-screen 30:2
scene magicbench 60 --mode survival --open-screen 30:3
{ tap 10 192 590; tap 45 486 91; } > "$work/sticks.txt"  # the journal closes first: the map guards the slots
scene creative 60 --mode creative --open-screen 30:1:0 --input "$work/sticks.txt"

names="pocket tools change blocks short armour oven magicbench creative"
for a in $names; do
  [ -s "$shots/$a.png" ] || fail "no screenshot $a"
  for b in $names; do
    [ "$a" \< "$b" ] || continue
    cmp -s "$shots/$a.png" "$shots/$b.png" && fail "$a and $b are the same picture"
  done
done
echo "ok"
