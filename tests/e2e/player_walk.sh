#!/usr/bin/env bash
# The player in the game room, driven by scripted input on a Flat world (ground top at height 80, so a
# body standing on it is at z 92): the first-game journal, walking and the mouse-look, a jump onto a
# block, the auto-jump up a step, a wall, creative flight and swimming in a pool. Each checkpoint is a
# run of the same script cut at a frame; the game prints where the player stands after --stats.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Position after N frames: "X Y Z".
at() {  # at FRAMES SAVE_DIR SCRIPT ARGS...
  local frames=$1 save=$2 script=$3
  shift 3
  # Each run on a copy: closing the game saves a saved slot, and a checkpoint starts from the fixture.
  local run="$work/run"
  rm -rf "$run" && cp -r "$save" "$run"
  local out
  out=$("$bin" --headless --frames "$frames" --seed 7 --stats --save-dir "$run" --input "$script" "$@" 2>/dev/null) ||
    fail "run of $frames frames exited $?"
  echo "$out" | grep -Eq '^frames [0-9]+, frame ms' || fail "no stats line: $out"
  local line
  line=$(echo "$out" | grep -E '^player ') || fail "no player line: $out"
  echo "${line#player }"
}
# check "X Y Z" EXPR: awk condition over x, y, z.
check() {
  echo "$1" | awk -v what="$3" '{ x = $1; y = $2; z = $3; if (!('"$2"')) { print "FAIL: " what ": " $0; exit 1 } }' ||
    exit 1
}

# ---- a new world: the journal holds everything still until its close button is pressed ----------
new="$work/new"
mkdir -p "$new"
printf '8 key down W\n40 key up W\n' > "$work/held.txt"
p=$(at 45 "$new" "$work/held.txt" --world-type 2 --trees 0)
check "$p" 'x == 2000 && y == 2000 && z == 92' "journal open: the player must not move"

# Close it (centre of the button at (W/2 - 350w, H/2 + 180w), w = 1.28), walk along +x, then turn the
# view 90 degrees left with the mouse and walk on along -y.
cat > "$work/walk.txt" <<'SCRIPT'
10 mouse move 192 590
11 mouse down 192 590
12 mouse up 192 590
20 key down W
40 mouse move 100 360
60 key up W
SCRIPT
p=$(at 40 "$new" "$work/walk.txt" --world-type 2 --trees 0)
check "$p" 'x > 2030 && y == 2000 && z == 92' "walking forward"
p=$(at 80 "$new" "$work/walk.txt" --world-type 2 --trees 0)
check "$p" 'x > 2030 && y < 1960 && z == 92' "the view follows the mouse"

# ---- a saved slot with a course built into its journal ------------------------------------------
# Along +x from the start cell 125: a block one cell high (cells 128-130), a step one more cell high
# (131-133) and a wall three cells above the step (134-135); a pool four cells deep at x 120-122,
# y 130-132 (cells removed down to the ground's lowest level).
course="$work/course"
mkdir -p "$course"
cat > "$course/WorldIni.ini" <<'INI'
[wIni1]
winiLoc1=0
winiWorld1=2
winiSize1=2
winiMode1=0
winiTrees1=0
winiAnimals1=0
winiEnemies1=0
INI
printf '[Data]\nAutojump=1\n' > "$course/Appconfig.ini"
: > "$course/world1.TXT"
for y in 123 124 125 126 127; do
  for x in 128 129 130; do echo "a${x}@${y}#5\$1&" >> "$course/world1.TXT"; done
  for x in 131 132 133; do for z in 5 6; do echo "a${x}@${y}#${z}\$1&" >> "$course/world1.TXT"; done; done
  for x in 134 135; do for z in 5 6 7 8 9; do echo "a${x}@${y}#${z}\$1&" >> "$course/world1.TXT"; done; done
done
for x in 120 121 122; do for y in 130 131 132; do for z in 1 2 3 4; do
  echo "r${x}@${y}#${z}&" >> "$course/world1.TXT"
done; done; done
printf '[Data]\nPlayerPosX=2008\nPlayerPosY=2008\nPlayerPosZ=92\n' > "$course/Sett1.ini"

cat > "$work/course.txt" <<'SCRIPT'
5 key down W
14 key down Space
17 key up Space
60 key up W
92 key down Ctrl
93 key up Ctrl
95 key down Space
115 key up Space
125 key down Ctrl
126 key up Ctrl
SCRIPT
p=$(at 35 "$course" "$work/course.txt" --slot 1)
check "$p" 'x >= 2048 && x < 2096 && z == 108' "jump onto the block"
p=$(at 50 "$course" "$work/course.txt" --slot 1)
check "$p" 'x >= 2096 && z == 124' "auto-jump up the step"
p=$(at 90 "$course" "$work/course.txt" --slot 1)
check "$p" 'x >= 2128 && x <= 2138 && y == 2008 && z == 124' "stopped short of the wall, on the step"
p=$(at 117 "$course" "$work/course.txt" --slot 1)
check "$p" 'z >= 180 && x <= 2138' "creative flight rises"
p=$(at 170 "$course" "$work/course.txt" --slot 1)
check "$p" 'z == 124 && x <= 2138' "flight off: back on the step, not through it"

# Swimming: dropped into the pool, the body sinks only a little under the surface (z 40), rises with
# Space held and meets the pool's wall.
printf '[Data]\nPlayerPosX=1944\nPlayerPosY=2104\nPlayerPosZ=92\n' > "$course/Sett1.ini"
cat > "$work/swim.txt" <<'SCRIPT'
50 key down Space
80 key up Space
90 key down W
140 key up W
SCRIPT
low=$(at 50 "$course" "$work/swim.txt" --slot 1)
check "$low" 'z <= 40 && z > 16' "in the water"
high=$(at 80 "$course" "$work/swim.txt" --slot 1)
check "$high" 'z > '"$(echo "$low" | awk '{print $3}')" "Space rises in the water"
p=$(at 140 "$course" "$work/swim.txt" --slot 1)
check "$p" 'x > 1950 && x <= 1962 && z > 16' "swimming forward to the pool's wall"

echo "player e2e: passed"
