#!/usr/bin/env bash
# Stations, portals and the placed chests in headless runs:
#  1. A survival Flat world (seed 7, the player at (2008, 2024) on the top at z 92, looking down at
#     the column (126, 126)): one tap places the hotbar's Workbench, its screen opens, its take-back
#     button drops it; a step forward takes it back into the hotbar. The journal holds both records.
#  2. The same with a Furnace, mined by a hold: one Furnace comes back (the station leaves no second
#     drop) and the grass below stays.
#  3. A Forest Original new world, facing the portal of cell (158, 88, 10): a tap on its prompt opens
#     the portal map at once, long before the standing count would.
#  4. A Frozenland slot: the Froster Ring of the profile's bag laid into the dragon chest and the chest
#     closed sets "anim1" to 1; the next entry takes it out and closes: "anim1" is 0 again.
#  5. Pictures of the bonus chest by the Forest start, a high chest of Heaven and the dragon chest.
# Set STATIONS_SHOTS=DIR to keep the pictures.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${STATIONS_SHOTS:-$work/shots}"
mkdir -p "$shots"
save="$work/save"
source "$(dirname "$0")/lib/common.bash"
fresh() {  # fresh PROFILE: an empty save directory with PROFILE as its Appconfig.ini
  rm -rf "$save"
  mkdir -p "$save"
  printf "$1" > "$save/Appconfig.ini"
}
line() { echo "$1" | grep -E "^$2 " || fail "no $2 line in: $1"; }
cell() { echo "$1" | awk -v c="cell $2 $3 $4" 'index($0, c " ") == 1 { print $5 }'; }
hotbar() { echo "$1" | sed -n 's/^hotbar //p'; }
flat() {  # flat FRAMES ARGS...: a survival Flat world run looking down at (126, 126); the report
  local frames=$1
  shift
  "$bin" --headless --frames "$frames" --seed 7 --stats --save-dir "$save" --world-type 2 --trees 0 --mode survival \
    --camera 2008,2024,92,0,70 --input "$work/in.txt" --probe-cells "126,126,5;126,126,4" "$@" 2>/dev/null ||
    fail "flat run exited $?"
}
holding() { printf '[Data]\nTapmode=0\nViewDistance=500\n[uInv]\nuell=1\nuSpr0=126\nuImg0=%d\nuCnt0=1\n' "$1"; }
close_journal='10 mouse move 192 590
11 mouse down 192 590
12 mouse up 192 590'
place='30 mouse down 640 360
31 mouse up 640 360'

# 1. The workbench (kind 49) placed at 30, its screen opened at 45, taken back at 60 by the button at
#    (415, 180)w, walked to from 80.
fresh "$(holding 48)"
printf '%s\n%s\n60 mouse move 1171 590\n61 mouse down 1171 590\n62 mouse up 1171 590\n80 key down W\n90 key up W\n' \
  "$close_journal" "$place" > "$work/in.txt"
r=$(flat 130 --open-screen 45:1)
[ "$(hotbar "$r" | cut -d' ' -f1)" = "126:48:1" ] || fail "the workbench did not come back: $r"
[ "$(cell "$r" 126 126 5)" = 0 ] || fail "the workbench block stayed: $r"
[ "$(cat "$save/world0.TXT")" = 'a126@126#5$49&
r126@126#5&' ] || fail "workbench records: $(cat "$save/world0.TXT")"

# 2. The furnace (kind 50) placed at 30 and mined by a hold from 40 to 100.
fresh "$(holding 49)"
printf '%s\n%s\n40 mouse down 640 360\n100 mouse up 640 360\n' "$close_journal" "$place" > "$work/in.txt"
r=$(flat 160)
[ "$(hotbar "$r" | cut -d' ' -f1-2)" = "126:49:1 0:0:0" ] || fail "mined furnace: $r"
[ "$(cell "$r" 126 126 5)" = 0 ] || fail "the furnace block stayed: $r"
[ "$(cell "$r" 126 126 4)" = 15 ] || fail "the grass below went too: $r"
grep -qx 'r126@126#5&' "$save/world0.TXT" || fail "no remove record of the furnace: $(cat "$save/world0.TXT")"

# 3. The prompt of the second Forest portal, at the screen centre, tapped at 30 (the mouse stays
#    there, so the view does not turn).
fresh ''
printf '%s\n%s\n' "$close_journal" "$place" > "$work/in.txt"
r=$("$bin" --headless --seed 1 --frames 45 --save-dir "$save" --stats --world-type 0 --input "$work/in.txt" \
  --camera 2536,1388,168,270,35 --screenshot "29:$shots/prompt.png" 2>/dev/null) || fail "portal run exited $?"
[ "$(line "$r" open)" = "open 0 93 x=2536 y=1416" ] || fail "the portal map did not open: $(line "$r" open)"

# 4. The dragon chest of cell (57, 13, 5), opened from beside it.
fresh ''
"$bin" --headless --seed 1 --frames 30 --save-dir "$save" --location frozenland --save-to-slot 1@20 > /dev/null 2>&1 ||
  fail "Frozenland slot run exited $?"
[ -f "$save/Sett1.ini" ] || fail "no Frozenland slot"
printf '[Data]\n[cInv]\ncell=1\ncSpr0=127\ncImg0=66\ncCnt0=1\n' > "$save/Appconfig.ini"
dragon() {  # dragon TAPS: the slot entered by the dragon chest, its screen opened at 20; the report
  printf "$1" | taps > "$work/in.txt"
  "$bin" --headless --seed 1 --frames 60 --save-dir "$save" --slot 1 --stats --input "$work/in.txt" \
    --open-screen 20:15 --camera 896,216,80,0,10 "${@:2}" 2>/dev/null || fail "dragon chest run exited $?"
}
anim1() { sed -n 's/^anim1=//p' "$save/Sett1.ini"; }
# In: the bag's ring selected and moved into the chest, the chest closed at 40.
r=$(dragon '30 102 78\n34 748 302\n40 192 590\n' --screenshot "38:$shots/dragon_chest_screen.png")
line "$r" open | grep -Eq '^open 15 97 x=920 y=216 chest=1$' || fail "ring in: $(line "$r" open)"
[ "$(line "$r" bag)" = "bag 0 0" ] || fail "ring in: $(line "$r" bag)"
[ "$(anim1)" = 1 ] || fail "the returned ring left anim1 at '$(anim1)'"
# Out: the chest's ring selected and moved back into the bag, the chest closed.
r=$(dragon '30 640 411\n34 532 418\n40 192 590\n')
[ "$(line "$r" bag)" = "bag 1 1" ] || fail "ring out: $(line "$r" bag)"
[ "$(anim1)" = 0 ] || fail "the stolen ring left anim1 at '$(anim1)'"

# 5. Pictures.
picture() {  # picture NAME ARGS...
  fresh ''
  printf '%s\n' "$close_journal" > "$work/in.txt"
  "$bin" --headless --seed 1 --frames 32 --save-dir "$save" --input "$work/in.txt" --screenshot "30:$shots/$1.png" \
    "${@:2}" > /dev/null 2>&1 || fail "$1 run exited $?"
  [ -s "$shots/$1.png" ] || fail "no $1 picture"
}
picture bonus_chest --world-type 0 --camera 1280,2728,260,0,45
picture high_chest --location heaven --camera 2190,968,380,0,30
picture dragon_chest --location frozenland --camera 870,216,130,0,40
echo ok
