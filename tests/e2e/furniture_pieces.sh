#!/usr/bin/env bash
# The furniture pieces in headless runs of slot 1 of a Flat world (ground top at 80, pieces on the
# floor of level 5), whose journal holds a row of five fences, a table with a chair east of it, a trap
# and a door between two blocks: the fences join by rails, the chair faces the table; a survival
# player standing on the trap loses 0.3 a step, and none once the trap screen locks it (then saved);
# the door, tapped open, lets the player walk through, and, closed, pushes the player out; two bed
# halves placed by taps along +x make a bed whose record ends "$47&270%" and use one Bed; sleeping in
# it runs the clock on; saved to slot 1 and entered again, the bed keeps its turn, the door is closed
# and the trap unlocked. Screenshots of the pieces, a pen, beds of each colour, the waiting half, the
# bed and the sleep overlay; set FURNITURE_SHOTS=DIR to keep them.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${FURNITURE_SHOTS:-$work/shots}"
mkdir -p "$shots"
save="$work/save"
fail() { echo "FAIL: $*"; exit 1; }
line() { echo "$1" | grep -E "^$2" || fail "no $2 line in: $1"; }
# run NAME FRAMES INPUT ARGS...: one run of slot 1 with the input script INPUT; prints its report.
run() {
  local name=$1 frames=$2 input=$3
  shift 3
  printf '%s' "$input" > "$work/in.txt"
  "$bin" --headless --seed 1 --frames "$frames" --save-dir "$save" --stats --slot 1 --world-type 2 --trees 0 \
    --input "$work/in.txt" "$@" 2>/dev/null || fail "$name: run exited $?"
}
health() { line "$1" clock | awk '{ print $3 }'; }

mkdir -p "$save"
printf '[uInv]\nuell=1\nuSpr0=126\nuImg0=46\nuCnt0=3\n' > "$save/Appconfig.ini"
{
  for x in 120 121 122 123 124; do echo "a$x@120#5\$43&"; done
  echo 'a120@123#5$45&'  # table
  echo 'a121@123#5$46&'  # chair, east of it
  echo 'a128@125#5$44&'  # trap
  echo 'a131@125#5$1&'
  echo 'a133@125#5$1&'
  echo 'a132@125#5$48&'  # door between the two
} > "$save/world1.TXT"

# Standing on the trap in survival: the pieces as loaded, 0.3 health a step.
out=$(run trap 40 '' --mode survival --camera 2056,2008,92,90,30 --screenshot "39:$shots/pieces.png")
line "$out" "piece 104 120 120 5 rails=1000" > /dev/null
for x in 121 122 123; do line "$out" "piece 104 $x 120 5 rails=1100" > /dev/null; done
line "$out" "piece 104 124 120 5 rails=0100" > /dev/null
line "$out" "piece 103 121 123 5 r=270" > /dev/null  # its open side toward the table at -x
line "$out" "piece 105 128 125 5 lock=0 act=1" > /dev/null
line "$out" "piece 106 132 125 5 open=0 r=0" > /dev/null
hurt=$(health "$out")
awk -v h="$hurt" 'BEGIN { k = (100 - h) / 0.3; exit !(k > 10 && (k - int(k + 0.5)) ^ 2 < 1e-4) }' ||
  fail "trap: health $hurt is no whole number of 0.3 steps below 100"

# The trap locked on its screen at 30 (the lock button at (-180, 60)w), then saved to slot 1.
printf '30 mouse move 410 437\n30 mouse down 410 437\n31 mouse up 410 437\n' > "$work/lock.txt"
out=$(run lock 40 "$(cat "$work/lock.txt")" --mode survival --camera 2056,2008,92,90,30 --open-screen 20:11 \
  --save-to-slot 1@38)
line "$out" "open 11 105 .* lock=1" > /dev/null
locked=$(health "$out")
awk -v a="$locked" -v b="$hurt" 'BEGIN { exit !(a > b + 2) }' || fail "locked trap: health $locked, open $hurt"

# The door: a tap on its prompt (the screen centre, looking at it) opens it; the walk passes it.
tap_open='30 mouse move 640 360
30 mouse down 640 360
31 mouse up 640 360
40 key down W
75 key up W
'
out=$(run door_open 80 "$tap_open" --camera 2120,2040,92,90,14 --screenshot "36:$shots/door_open.png" --save-to-slot 1@78)
line "$out" "piece 106 132 125 5 open=1 r=0" > /dev/null
line "$out" "piece 105 128 125 5 lock=0" > /dev/null  # the saved lock was not kept
line "$out" player | awk '{ exit !($3 < 1990) }' || fail "door open: $(line "$out" player)"

# Closed (a reload closes it), the door pushes a player standing in its panel out of it, back to the
# side the player stood on, and holds the player there while the walk goes on into it.
walk_in='12 key down W
40 key up W
'
out=$(run door_closed 44 "$walk_in" --camera 2120,2011,92,90,14 --screenshot "10:$shots/door_closed.png")
line "$out" "piece 106 132 125 5 open=0" > /dev/null
line "$out" player | awk '{ exit !($3 >= 2016 && $3 < 2032) }' || fail "door closed: $(line "$out" player)"

# Two halves by double taps: the first at (141, 125), then the aim raised 6 degrees onto (142, 125);
# the bed stands in the first cell turned 270 and one of the three Beds is used. Then the bed screen,
# sleep at 56, the overlay, and the save to slot 1.
beds='20 mouse move 640 360
20 mouse down 640 360
21 mouse up 640 360
24 mouse down 640 360
25 mouse up 640 360
30 mouse move 640 324
34 mouse move 640 360
34 mouse down 640 360
35 mouse up 640 360
38 mouse down 640 360
39 mouse up 640 360
56 mouse move 410 437
56 mouse down 410 437
57 mouse up 410 437
'
out=$(run beds 110 "$beds" --camera 2216,2008,92,0,26.57 --open-screen 50:9 --save-to-slot 1@100 \
  --screenshot "36:$shots/bed_half.png" --screenshot "47:$shots/bed.png" --screenshot "62:$shots/sleep.png")
line "$out" "piece 100 141 125 5 r=270" > /dev/null
line "$out" hotbar | grep -Eq '^hotbar 126:46:2 ' || fail "beds: $(line "$out" hotbar)"
line "$out" clock | awk '{ exit !($2 > 1920 + 1000) }' || fail "sleep: $(line "$out" clock)"
grep -q '^a141@125#5\$47&270%$' "$save/world1.TXT" || fail "no bed record in: $(cat "$save/world1.TXT")"

# Slot 1 entered again: the bed keeps its turn, the door is closed, the trap unlocked.
out=$(run reload 20 '' --camera 2216,2008,92,0,26.57)
line "$out" "piece 100 141 125 5 r=270" > /dev/null
line "$out" "piece 106 132 125 5 open=0" > /dev/null
line "$out" "piece 105 128 125 5 lock=0" > /dev/null
[ "$(echo "$out" | grep -c '^piece 100 ')" = 1 ] || fail "reload: not one bed: $out"

# Pictures: a pen of fences with a table, a chair, a trap and a door beside it; eight beds in a row,
# their colours drawn at load.
rm -rf "$save"
mkdir -p "$save"
{
  for i in 0 1 2 3 4; do echo "a$((100 + i))@100#5\$43&"; echo "a$((100 + i))@104#5\$43&"; done
  for j in 1 2 3; do echo "a100@$((100 + j))#5\$43&"; echo "a104@$((100 + j))#5\$43&"; done
  printf 'a107@101#5$45&\na108@101#5$46&\na110@101#5$44&\na112@101#5$48&\n'
  for k in 0 1 2 3 4 5 6 7; do echo "a$((100 + 2 * k))@108#5\$47&0%"; done
} > "$save/world1.TXT"
out=$(run pen 40 '' --camera 1720,1700,92,100,25 --screenshot "39:$shots/pen.png")
[ "$(echo "$out" | grep -c '^piece 104 ')" = 16 ] || fail "pen: $out"
out=$(run bed_colours 40 '' --camera 1700,1800,92,75,22 --screenshot "39:$shots/bed_colours.png")
[ "$(echo "$out" | grep -c '^piece 100 ')" = 8 ] || fail "beds: $out"

for s in pieces door_open door_closed bed_half bed sleep pen bed_colours; do [ -s "$shots/$s.png" ] || fail "no $s picture"; done
echo ok
