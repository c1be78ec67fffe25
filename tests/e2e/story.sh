#!/usr/bin/env bash
# The story played in a chain of headless runs on one save directory (seed 1, survival, Forest
# Original). Each segment is one run that starts in its location from slot 1 and ends just after its
# flight, so a failure names its segment; after each the slot file and the exit report are checked.
# Every act is scripted input (taps on prompts and screens, sword blows, dialog answers); --warp
# stands in for the long walks and --face aims. The profile holds an Obsidian Sword, a Bow, Fried
# Beef, Wood arrows in the quiver and Obsidian armour; every story item comes from its source.
#  1. A new world: the player before the Forest Dragontamer (on his pad at (1480, 2888), z 124) taps
#     his prompt, answers "Please save the game first!", saves on row 1 and flies to Hell.
#  2. The arena: the Princess met, the witch beaten for her Dragon Fire, the flight to the Forest.
#  3. The Forest: the Princess brought to the King for his crown, the forester boss beaten, the flight
#     to Heaven.
#  4. Heaven: the Prophet freed for his staff, the mine spider beaten for its book, the yeti beaten,
#     the flight to Frozenland.
#  5. Frozenland: the bandit boss beaten for his ring, the ring laid in the dragon chest, the amulet
#     taken, the golem boss beaten, the flight to Hell.
#  6. The arena: the crown, staff and book put in the bag with the amulet, the Heaven arrows made of
#     them at the cauldron and put in the quiver, the dragon of Hell shot down, a flight to the Forest
#     and, in a run of its own, back.
#  7. The arena: Hades, come on the visit after the dragon's fall, shot down with the Heaven arrows;
#     his portal ends in the Forest.
# Then a fresh run on slot 1 keeps every story flag it read, no beaten character stands in any
# location, and a flight to Hell, the arena being closed, ends in the Forest it left.
# A tap on a prompt is a press and a release at the screen centre, with the prompt within 100w of it
# from the press on. A chest faced from close by shows its prompt higher up, so a bare mouse move
# first turns the view 12 degrees up onto it (the game turns the view by the mouse's
# offset from the centre in every playing frame). The travel screen's quarters are pressed at their
# centres (Forest (842, 196), Heaven (476, 524), Hell (842, 524)).
set -u
bin="$1"
work=$(mktemp -d)
trap '[ -n "${STORY_KEEP:-}" ] || rm -rf "$work"' EXIT
save="$work/save"
source "$(dirname "$0")/lib/common.bash"
mkdir -p "$save"
printf '[Data]\nTapmode=0\nViewDistance=500\n[uInv]\nuell=3\nuSpr0=113\nuImg0=26\nuCnt0=1\nuSpr1=113\nuImg1=27\nuCnt1=1
uSpr2=127\nuImg2=23\nuCnt2=20\n[aInv]\naell=1\naSpr0=115\naImg0=0\naCnt0=64\n[hInv]\nhell=4
hSpr0=116\nhImg0=8\nhCnt0=1\nhSpr1=116\nhImg1=17\nhCnt1=1\nhSpr2=116\nhImg2=26\nhCnt2=1\nhSpr3=116\nhImg3=35\nhCnt3=1\n' \
  > "$save/Appconfig.ini"

# segment NAME FRAMES INPUT ARGS...: one run of the chain; prints its exit report.
segment() {
  local name=$1 frames=$2
  printf '%b' "$3" > "$work/in.txt"
  shift 3
  "$bin" --headless --frames "$frames" --seed 1 --stats --save-dir "$save" --room level --mode survival \
    --input "$work/in.txt" "$@" 2>/dev/null | grep -Ev '^(piece|sound) ' || fail "$name: the run exited"
}
# tamer X Y Z: the warp to 28 west of a Dragontamer standing there, looking at his prompt; by_tamer, the
# same from wherever his walk has taken him.
by_tamer=o_jacky,-28,0,0,0,17
tamer() { awk -v x="$1" -v y="$2" -v z="$3" 'BEGIN { printf "%.3f,%.3f,%.3f,0,17", x - 28, y, z }'; }
# key NAME: the value of a key of the slot file (slot 1 unless `slot` says another).
key() { sed -n "s/^$1=//p" "$save/Sett${slot:-1}.ini"; }
# expect SEGMENT REPORT PATTERN...: each pattern matches a line of the report.
expect() {
  local name=$1 out=$2
  shift 2
  for p in "$@"; do echo "$out" | grep -Eq "^$p" || fail "$name: no line '$p' in: $out"; done
}
# flags SEGMENT KEY=VALUE...: the slot file's keys.
flags() {
  local name=$1
  shift
  for kv in "$@"; do [ "$(key "${kv%%=*}")" = "${kv#*=}" ] || fail "$name: ${kv%%=*}=$(key "${kv%%=*}"), not ${kv#*=}"; done
}
# tap FRAME X Y: a press and a release at a GUI point.
tap() { printf '%d %d %d\n' "$@" | taps; }
journal=$(tap 10 192 590)
# hand FRAME CELL: that hotbar cell (0 to 5) in hand; the release on the hotbar turns the view, which a
# warp or face then sets.
hotbar_x=(400 497 593 690 786 882)
hand() { tap "$1" "${hotbar_x[$2]}" 670; }

# 1. The player stands back while the hand is emptied, then before the Dragontamer.
out=$(segment "new world" 130 "$journal\n$(hand 20 4)\n30 answer ok\n$(tap 30 640 360)\n$(tap 60 640 130)
90 answer yes\n$(tap 90 842 524)\n" --location forest --world-type 0 --camera 1412,2888,124,0,17 \
  --warp "27:$(tamer 1480 2888 124)" --probe-kinds o_jacky,o_witch,o_princess)
[ -f "$save/Sett1.ini" ] || fail "new world: row 1 did not save"
expect "new world" "$out" "room starts 2" "creature o_jacky 2323.000 2523.000 " "creature o_princess 1983.000 1853.000 " \
  "creature o_witch "
flags "new world" anim3=0 Princess=0

# 2. The Princess met on her spot (before her walk takes her off it), the witch struck down with the
# sword from beside her, her Dragon Fire taken where she sank (beside the player), and the
# Dragontamer, found where his walk has taken him, asked for the Forest, the one place that answers.
blows='3 mouse move 640 360\n14 key down R\n170 key up R\n'
faces=()
for f in $(seq 13 20 170); do faces+=(--face "$f:o_witch"); done
arena=(--slot 1 --location hell --warp 2:1963,1853,221,0,10 --warp 12:1588,3000,290 "${faces[@]}")
out=$(segment arena 300 "$blows$(hand 210 4)\n$(tap 230 640 360)\n260 answer yes\n$(tap 260 842 196)\n" "${arena[@]}" \
  --warp "228:$by_tamer" --probe-kinds o_princess,o_king)
expect arena "$out" "room starts 2" "hotbar 113:26:1 113:27:1 127:23:20 127:67:1 " "creature o_king " "creature o_princess "
# In the Forest the Princess stands at the player (the report's lines are of the run's last room).
echo "$out" | awk '$1 == "player" { x = $2; y = $3 } $1 == "creature" && $2 == "o_princess" &&
  ($3 - x) ^ 2 + ($4 - y) ^ 2 < 25 { near = 1 } END { exit !near }' || fail "arena: the Princess did not come along: $out"
flags arena anim3=1 Princess=1

# 3. The Princess stands at the player on arrival and follows once met; the player waits by the King
# until she comes within 100 of him (her slow walk from the pad), picks up the crown at his feet,
# strikes the forester boss down, and back on the pad taps the Dragontamer (found where his walk has
# taken him) for Heaven.
faces=()
for f in $(seq 849 20 960); do faces+=(--face "$f:o_forester_boss"); done
before="3 mouse move 640 360\n850 key down R\n960 key up R\n$(hand 970 5)\n"
forest=(--slot 1 --location forest --warp 10:1007,2536,253 --face 11:o_king --warp 835:1021,2536,252
  --warp 848:1220,3176,284 "${faces[@]}" --warp "965:$(tamer 1480 2888 124)")
out=$(segment forest 1070 "$before$(tap 992 640 360)\n1020 answer yes\n$(tap 1020 476 524)\n" "${forest[@]}" \
  --warp "990:$by_tamer" --probe-kinds o_yeti)
expect forest "$out" "room starts 2" "hotbar 113:26:1 113:27:1 127:23:20 127:67:1 127:68:1 " "bagged 127:57:1" "creature o_yeti "
flags forest anim7=1 Princess=2 ScaleEarth=0

# 4. Heaven: into the Prophet's cage with the Dragon Fire in hand (the staff falls where he stood), the
# mine spider struck down and the player walking onto its book, the yeti struck down, and the
# Dragontamer (put by, then found where his walk has taken him) asked for Frozenland.
faces=()
for f in $(seq 151 20 260); do faces+=(--face "$f:o_spider_mine"); done
for f in $(seq 277 20 430); do faces+=(--face "$f:o_yeti"); done
before="$(hand 2 3)\n10 key down W\n30 key up W\n$(hand 145 0)\n152 key down R\n260 key up R
263 key down W\n275 key up W\n277 key down R\n430 key up R\n$(hand 445 3)\n"
heaven=(--slot 1 --location heaven --warp 6:3570,2756,285,180,10 --warp 140:3483,2756,252 --warp 150:1974,552,204
  --face 262:obj_book --warp 276:1380,1208,370 "${faces[@]}" --warp "440:$(tamer 1848 1960 380)")
out=$(segment heaven 530 "$before$(tap 452 640 360)\n480 answer yes\n$(tap 480 476 196)\n" "${heaven[@]}" \
  --warp "450:$by_tamer" --probe-kinds o_dragon_froster)
expect heaven "$out" "room starts 2" "hotbar 113:26:1 113:27:1 127:23:20 127:68:1 127:69:1 127:71:1" \
  "bagged 127:57:1 127:55:1" "creature o_dragon_froster "
flags heaven anim4=1 anim5=1 anim6=1 ScaleHeaven=0

# 5. Frozenland: the bandit boss struck down and his ring taken, the ring laid in the dragon chest
# (its prompt tapped with the view turned up onto it; bag cell 2 moved in by the chest's arrow) and
# the chest closed, the message answered; the amulet taken inside the fallen shield (the player put
# in the air beside it, as it floats 30 over its column), the golem boss struck down, and the
# Dragontamer (put by, then found where his walk has taken him) asked for Hell.
faces=()
for f in $(seq 7 20 150); do faces+=(--face "$f:o_bandir_winter"); done
for f in $(seq 241 20 400); do faces+=(--face "$f:o_golem_boss"); done
before="3 mouse move 640 360\n8 key down R\n150 key up R\n178 mouse move 640 288\n$(tap 180 640 360)
$(tap 200 254 78)\n$(tap 205 748 302)\n212 answer ok\n$(tap 212 192 590)\n242 key down R\n400 key up R\n$(hand 410 3)\n"
frozen=(--slot 1 --location frozenland --warp 5:2276,2296,348 --warp 160:2296,2296,350 --warp 170:892,216,80
  --face 175:o_chest_dragon --warp 230:248,248,188 --warp 240:3380,1400,476 "${faces[@]}"
  --warp "405:$(tamer 3013 2808 156)")
out=$(segment frozenland 500 "$before$(tap 417 640 360)\n445 answer yes\n$(tap 445 842 524)\n" "${frozen[@]}" \
  --warp "415:$by_tamer" --probe-kinds o_dragon_hell)
expect frozenland "$out" "room starts 2" "bagged 127:57:1 127:55:1 127:70:1 127:54:1" "creature o_dragon_hell "
flags frozenland anim0=1 anim1=1 anim2=1 ScaleHell=0

# 6. The crafting screens read the bag alone, so the inventory screen first moves the crown, staff and
# book up from the hotbar (cell 3 each time, as it packs). The cauldron's prompt is tapped from 28
# west looking 38 degrees down; its one recipe tile opens the craft dialog, CRAFT makes 9999 Heaven
# arrows, a press outside closes the dialog. In the inventory the quiver's arrow button sends the wood
# arrows to the bag, then takes the selected Heaven arrows (bag cell 3). With the bow in hand the
# dragon of Hell is shot as in the dragons test (each shot from its loop 8 frames ahead of it, two
# spare shots); after the last the player is put on the ground by the Dragontamer (a fall from the
# loop's height would cost half his health). The Dragontamer flies him to the Forest; a second run
# from the Forest's pad flies him back.
on_loop() {  # on_loop FRAME: the dragon of Hell's loop point after FRAME frames, at the player's level
  awk -v f="$1" 'BEGIN { a = 6 * (f - 1) / 400; printf "%.1f,%.1f,432", 1988 + 400 * cos(a), 2506 + 400 * sin(a) }'
}
shots=""
faces=()
for ((k = 0; k < 27; k++)); do
  s=$((200 + 21 * k))
  faces+=(--warp "$s:$(on_loop $((s + 8)))" --face "$s:o_dragon_hell")
  shots+="$s key down R\n$((s + 1)) key up R\n"
done
craft=$(printf '%s\n' "20 978 672" "40 688 537" "45 557 417" "50 688 537" "55 557 417" "60 688 537" "65 557 417" \
  "70 192 590" "90 640 360" "110 407 437" "125 794 456" "135 1100 300" "140 192 590" "150 978 672" "160 1042 90" \
  "165 637 90" "170 1042 90" "175 192 590" | taps)
before="$journal\n$craft\n$(hand 80 3)\n$(hand 185 1)\n${shots}760 answer ok\n$(hand 850 3)\n"
arena=(--slot 1 --location hell --warp 85:2695,2110,260,0,38 "${faces[@]}" --warp 750:2280,2550,260)
out=$(segment "dragon of Hell" 960 "$before$(tap 868 640 360)\n900 answer yes\n$(tap 900 842 196)\n" "${arena[@]}" \
  --warp "866:$by_tamer" --probe-kinds o_dragon_hell,o_jacky)
expect "dragon of Hell" "$out" "room starts 2" "hotbar 113:26:1 113:27:1 127:23:20 0:0:0 0:0:0 0:0:0" \
  "bagged 127:57:1 127:55:1 127:54:1 115:0:64" "dialog message ok script Congratulations!!!" \
  "dialog question yes script Travel to FOREST\\?" "creature o_jacky "
flags "dragon of Hell" anim9=1 ScaleWorld=1
grep -qx 'aImg0=10' "$save/Appconfig.ini" || fail "dragon of Hell: no Heaven arrows in the quiver"
# And back from the Forest's pad: the arena is built with Hades in it, the dragon and the witch gone.
out=$(segment "back to Hell" 110 "$journal\n$(hand 20 3)\n$(tap 30 640 360)\n60 answer yes\n$(tap 60 842 524)\n" \
  --slot 1 --location forest --warp "27:$(tamer 1480 2888 124)" --probe-kinds obj_phantom,o_dragon_hell,o_witch)
expect "back to Hell" "$out" "room starts 2" "creature obj_phantom 2392.000 2104.000 300.000 100.000"
echo "$out" | grep -Eq '^creature (o_dragon_hell|o_witch) ' && fail "back to Hell: a beaten character is back: $out"
at_arena_start "$out" || fail "back to Hell: not at the arena's start: $out"

# 7. Hades hangs at z 300 over a lava pit; the player shoots from the ground 68 east of him, faced once
# he has landed, 2.2 hit points an arrow, until Hades, beaten, flies to him with the soul and opens
# the portal, which takes him to the Forest's pad.
out=$(segment Hades 1100 "$journal\n$(hand 20 1)\n30 key down R\n1000 key up R\n" --slot 1 --location hell \
  --warp 24:2460,2104,300 --face 45:obj_phantom --probe-kinds obj_phantom,o_jacky)
expect Hades "$out" "room starts 2" "bagged 127:57:1 127:55:1 127:54:1 115:0:64 127:56:1" "toast Dragontamer" \
  "creature o_jacky "
echo "$out" | awk '$1 == "player" && ($2 - 1480) ^ 2 + ($3 - 2888) ^ 2 < 60 ^ 2 { on = 1 } END { exit !on }' ||
  fail "Hades: the portal did not end on the Forest pad: $out"
flags Hades ScaleWorld=0

# The end: a fresh run on slot 1 saves what it read to the empty slot 3.
out=$(segment "fresh run" 40 "" --slot 1 --save-to-slot 3@30)
[ -f "$save/Sett3.ini" ] || fail "fresh run: slot 3 did not save"
slot=3 flags "fresh run" anim0=1 anim1=1 anim2=1 anim3=1 anim4=1 anim5=1 anim6=1 anim7=1 anim9=1 Princess=2 ScaleWorld=0 \
  ScaleEarth=0 ScaleHell=0 ScaleHeaven=0
# No beaten character in any location.
beaten=o_witch,o_dragon_hell,obj_phantom,o_forester_boss,o_yeti,o_bandir_winter,o_golem_boss,obj_amulet,o_spider_mine
for loc in forest frozenland heaven hell; do
  out=$(segment "$loc" 30 "" --slot 1 --location "$loc" --probe-kinds "$beaten")
  echo "$out" | grep -E '^creature ' && fail "$loc: a beaten character stands there: $out"
done
# The flight to Hell from the Forest's Dragontamer ends in the Forest.
out=$(segment "closed arena" 110 "$journal\n$(hand 20 3)\n$(tap 30 640 360)\n60 answer yes\n$(tap 60 842 524)\n" \
  --slot 1 --location forest --warp "27:$(tamer 1480 2888 124)")
expect "closed arena" "$out" "room starts 2" "dialog question yes script Travel to HELL\\?"
echo "$out" | awk '$1 == "player" && ($2 - 1480) ^ 2 + ($3 - 2888) ^ 2 < 60 ^ 2 { on = 1 } END { exit !on }' ||
  fail "closed arena: the flight to Hell did not end in the Forest: $out"
echo "story e2e: passed"
