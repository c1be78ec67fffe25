#!/usr/bin/env bash
# The way into a game through the play panel and the look screen, by scripted taps only: START, New,
# Terrain, Middle, Survival, Trees off, START; pants 3 and the skin cell in row 3, column 2; START:
# the game room runs that new world and the profile holds the look. A slot-2 fixture saved in
# survival loaded in creative through the pop-up; Delete on slot 2 answered yes removes its files and
# nothing else. Screenshots of the New tab, the Load tab, the pop-up and the dressed look screen;
# SHOTS=DIR keeps them.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
shots="${SHOTS:-$work}"
key() {  # key FILE SECTION KEY
  awk -F= -v sec="[$2]" -v k="$3" '/^\[/ { in_sec = ($0 == sec) } in_sec && $1 == k { print $2; exit }' "$1"
}
run() {  # run SAVE SCRIPT FRAMES ARGS...
  local save=$1 script=$2 frames=$3
  shift 3
  "$bin" --headless --frames "$frames" --seed 1 --save-dir "$save" --input "$script" --stats "$@" 2>&1 ||
    fail "run exited $?"
}

# The panel at rest (dScale 1): tabs at x 350 (New y 210, Load 320); the New tab's rows at x 550
# (types y 160, 220, 280; sizes 360, 420, 480) and x 840 (toggles 160, 220, 280; modes 360, 420), its
# START at (870, 530); the Load rows at x 700, y 180 to 540; the pop-up's columns 50 to the left, its
# LOAD at (820, 530) and Delete at (350, 580). The look screen: START or LOAD at (1130, 640); the
# CLOTH grid's columns x 890 to 1190, the BODY grid's 90 to 390, rows y 210 to 510.
save="$work/new"
cat > "$work/new.txt" <<'SCRIPT'
60 mouse down 640 360
61 mouse up 640 360
120 mouse down 350 210
121 mouse up 350 210
130 mouse down 550 220
131 mouse up 550 220
134 mouse down 550 420
135 mouse up 550 420
138 mouse down 840 420
139 mouse up 840 420
142 mouse down 840 160
143 mouse up 840 160
146 mouse down 870 530
147 mouse up 870 530
190 mouse down 1190 210
191 mouse up 1190 210
194 mouse down 290 510
195 mouse up 290 510
200 mouse down 1130 640
201 mouse up 1130 640
SCRIPT
out=$(run "$save" "$work/new.txt" 320 --screenshot "145:$shots/play_new.png" --screenshot "198:$shots/look_choices.png")
echo "$out" | grep -q '^player ' || fail "the game room was not entered: $out"
[ "$(key "$save/Appconfig.ini" Data armorBody0)" = 3 ] || fail "pants: $(cat "$save/Appconfig.ini")"
[ "$(key "$save/Appconfig.ini" Data armorBody5)" = 6 ] || fail "skin: $(cat "$save/Appconfig.ini")"
for kv in winiWorld0=1 winiSize0=1 winiTrees0=0 winiMode0=1; do
  grep -qx "$kv" "$save/WorldIni.ini" || fail "world options lack $kv: $(cat "$save/WorldIni.ini")"
done
[ -f "$save/NoiseMap0.txt" ] || fail "no cave log: a Terrain world was not generated"
[ -f "$save/TreeMap0.txt" ] && fail "trees were logged with trees off"

# A slot-2 fixture saved in survival through the game room seam.
save="$work/slots"
out=$("$bin" --headless --frames 40 --seed 7 --stats --save-dir "$save" --world-type 2 --trees 0 --mode survival \
      --slot 0 --save-to-slot 2@20 2>&1) || fail "fixture run exited $?"
[ -f "$save/Sett2.ini" ] || fail "no slot 2 fixture"
[ "$(key "$save/WorldIni.ini" wIni2 winiMode2)" = 1 ] || fail "fixture not in survival: $(cat "$save/WorldIni.ini")"

# START, the Load tab and the row of slot 2: the way into its pop-up.
cat > "$work/slot2.txt" <<'SCRIPT'
60 mouse down 640 360
61 mouse up 640 360
120 mouse down 350 320
121 mouse up 350 320
140 mouse down 700 300
141 mouse up 700 300
SCRIPT

# Load, slot 2, Creative, LOAD, LOAD.
cp "$work/slot2.txt" "$work/load.txt"
cat >> "$work/load.txt" <<'SCRIPT'
160 mouse down 790 360
161 mouse up 790 360
164 mouse down 820 530
165 mouse up 820 530
210 mouse down 1130 640
211 mouse up 1130 640
SCRIPT
cp -r "$save" "$work/slots_kept"
out=$(run "$save" "$work/load.txt" 320 --screenshot "138:$shots/play_load.png" --screenshot "162:$shots/play_pop.png")
echo "$out" | grep -q '^player ' || fail "slot 2 was not entered: $out"
[ "$(key "$save/WorldIni.ini" wIni2 winiMode2)" = 0 ] || fail "slot 2 not in creative: $(cat "$save/WorldIni.ini")"
key "$save/Sett2.ini" Data Info2 | grep -q Creative || fail "slot 2 did not run in creative: $(cat "$save/Sett2.ini")"

# Delete on slot 2, yes: every file of slot 2 goes; slots 0, 1, 3, 4 and data/ stay.
save="$work/slots_kept"
for f in Sett1.ini world1.TXT Sett3.ini hell3.TXT Sett4.ini TreeMapHell2.txt store2_1_2_3.ini store3_1_2_3.ini \
         NoiseMap2.txt TreeMap2.txt TreeMapHeaven2.txt hell2.TXT heaven2.TXT; do
  [ -f "$save/$f" ] || echo x > "$save/$f"
done
data_sum=$(cd "$2/data" && find . -type f -exec md5sum {} + | sort | md5sum)
keep_sum=$(cd "$save" && md5sum Sett1.ini world1.TXT Sett3.ini hell3.TXT Sett4.ini store3_1_2_3.ini world0.TXT | md5sum)
cp "$work/slot2.txt" "$work/delete.txt"
cat >> "$work/delete.txt" <<'SCRIPT'
160 answer yes
160 mouse down 350 580
161 mouse up 350 580
SCRIPT
out=$(run "$save" "$work/delete.txt" 180 --screenshot "175:$shots/play_deleted.png")
echo "$out" | grep -q '^player ' && fail "the game room was entered: $out"
for f in Sett2.ini world2.TXT hell2.TXT heaven2.TXT NoiseMap2.txt TreeMap2.txt TreeMapHell2.txt TreeMapHeaven2.txt \
         store2_1_2_3.ini; do
  [ -f "$save/$f" ] && fail "$f of slot 2 left"
done
[ "$(cd "$save" && md5sum Sett1.ini world1.TXT Sett3.ini hell3.TXT Sett4.ini store3_1_2_3.ini world0.TXT | md5sum)" = \
  "$keep_sum" ] || fail "other slots changed"
[ "$(cd "$2/data" && find . -type f -exec md5sum {} + | sort | md5sum)" = "$data_sum" ] || fail "data/ changed"

# The look screen mid-stride in shirt 12, trousers 3, shoes 8, hat 9, hair 1, tattoo 4 and wings 6.
save="$work/dressed"
mkdir -p "$save"
printf '[Data]\narmorBody0=3\narmorBody1=12\narmorBody2=8\narmorBody3=9\narmorBody6=1\narmorBody8=4\narmorBody9=6\n' \
  > "$save/Appconfig.ini"
head -4 "$work/new.txt" > "$work/dressed.txt"
printf '146 mouse down 870 530\n147 mouse up 870 530\n' >> "$work/dressed.txt"
# Then the turn arrow held 30 frames: 150 degrees round, the back and the wings toward the camera.
printf '200 mouse down 720 620\n230 mouse up 720 620\n' >> "$work/dressed.txt"
out=$(run "$save" "$work/dressed.txt" 240 --screenshot "190:$shots/look_dressed.png" \
      --screenshot "235:$shots/look_dressed_back.png")
for f in play_new look_choices play_load play_pop play_deleted look_dressed look_dressed_back; do
  [ -s "$shots/$f.png" ] || fail "screenshot $f missing"
done
echo "ok"
