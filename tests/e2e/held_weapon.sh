#!/usr/bin/env bash
# The held weapon in a survival Flat world (seed 7; the player stands at (2008, 2024) on the top at
# z 92, over Snow Grass at (126, 126, 4) and Stone below it).
#  1. The Obsidian sword (one swing costs 1.5 endurance) with a tiger made beside the player (the
#     developer key B): selecting it swings once; holding the left button swings again and again,
#     each swing striking once, so endurance falls by whole swings.
#  2. A bow with five arrows in the quiver: one press of R shoots one, the profile keeps four.
#  3. A Stone pickaxe looking down: holding the left button mines the grass, and every stroke's
#     strike costs 0.1 endurance. An Obsidian pickaxe (0.8 a strike, so the strikes count exactly)
#     held to the end of the run: every strike plays its block's hit sound (the sound lines of the
#     report), the grass's and then the stone's below it, but the opening one, which falls before
#     any mining progress.
# With HELD_SHOTS set to a directory, pictures of every held class, the furniture pieces, a Magma
# arrow on the bow, the hand under a roof and the hand with the Froster Ring are written there.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
save="$work/save"
profile() {  # profile HOTBAR_AND_QUIVER_LINES: a fresh save directory with that profile
  rm -rf "$save"
  mkdir -p "$save"
  printf '[Data]\nTapmode=0\nViewDistance=500\n%b' "$1" > "$save/Appconfig.ini"
}
run() {  # run FRAMES ARGS...: the report lines
  local frames=$1
  shift
  "$bin" --headless --frames "$frames" --seed 7 --stats --save-dir "$save" --world-type 2 --trees 0 "$@" \
    2>/dev/null | grep -E '^(hotbar|cell|clock|sound) ' || fail "run of $frames frames gave no report"
}
endurance() { echo "$1" | awk '/^clock / { print $4 }'; }
plays() { echo "$1" | awk -v s="$2" '$1 == "sound" && $2 == s { n = $3 } END { print n + 0 }'; }  # plays REPORT NAME
close_journal='10 mouse move 192 590
11 mouse down 192 590
12 mouse up 192 590
20 key down 1
21 key up 1
30 mouse move 640 360'
# Swings in the endurance left after FRAMES frames at COST a strike (it recovers 0.001 a frame
# below full): prints the count, or fails when the rest is not whole swings.
swings() {
  awk -v e="$1" -v f="$2" -v c="$3" 'BEGIN {
    n = int((100 + 0.001 * f - e) / c + 0.5); r = 100 + 0.001 * f - e - n * c;
    if (r < -0.35 || r > 0.35) exit 1; print n }'
}

# 1. The sword.
profile '[uInv]\nuell=1\nuSpr0=113\nuImg0=26\nuCnt0=1\n'
printf '%s\n15 key down B\n16 key up B\n' "$close_journal" > "$work/rest.txt"
r=$(run 300 --mode survival --developer --input "$work/rest.txt" --camera 2008,2024,92,0,10)
n=$(swings "$(endurance "$r")" 300 1.5) || fail "sword at rest: not whole swings: $r"
[ "$n" = 1 ] || fail "selecting the sword swung $n times: $r"
profile '[uInv]\nuell=1\nuSpr0=113\nuImg0=26\nuCnt0=1\n'
printf '%s\n15 key down B\n16 key up B\n40 mouse down 640 360\n290 mouse up 640 360\n' "$close_journal" > "$work/hold.txt"
r=$(run 300 --mode survival --developer --input "$work/hold.txt" --camera 2008,2024,92,0,10)
n=$(swings "$(endurance "$r")" 300 1.5) || fail "sword held: not whole swings: $r"
[ "$n" -ge 5 ] || fail "holding the button swung only $n times: $r"

# 2. The bow.
profile '[uInv]\nuell=1\nuSpr0=113\nuImg0=27\nuCnt0=1\n[aInv]\naell=1\naSpr0=115\naImg0=2\naCnt0=5\n'
printf '%s\n50 key down R\n51 key up R\n' "$close_journal" > "$work/shoot.txt"
run 80 --mode creative --input "$work/shoot.txt" --camera 2008,2024,92,0,10 >/dev/null
grep -qx 'aCnt0=4' "$save/Appconfig.ini" || fail "quiver after one shot: $(grep '^a' "$save/Appconfig.ini")"
grep -qx 'aImg0=2' "$save/Appconfig.ini" || fail "the quiver's arrows changed kind"

# 3. The pickaxe.
profile '[uInv]\nuell=1\nuSpr0=113\nuImg0=1\nuCnt0=1\n'
printf '%s\n40 mouse down 640 360\n240 mouse up 640 360\n' "$close_journal" > "$work/mine.txt"
r=$(run 250 --mode survival --input "$work/mine.txt" --camera 2008,2024,92,0,70 --probe-cells "126,126,4")
echo "$r" | grep -qx 'cell 126 126 4 0' || fail "the grass was not mined: $r"
n=$(swings "$(endurance "$r")" 250 0.1) || fail "pickaxe: not whole strokes: $r"
[ "$n" -ge 5 ] || fail "mining struck only $n times: $r"
profile '[uInv]\nuell=1\nuSpr0=113\nuImg0=8\nuCnt0=1\n'
printf '%s\n40 mouse down 640 360\n' "$close_journal" > "$work/mine_held.txt"
r=$(run 250 --mode survival --input "$work/mine_held.txt" --camera 2008,2024,92,0,70 --probe-cells "126,126,4")
echo "$r" | grep -qx 'cell 126 126 4 0' || fail "the Obsidian pickaxe did not mine the grass: $r"
n=$(swings "$(endurance "$r")" 250 0.8) || fail "Obsidian pickaxe: not whole strokes: $r"
grass=$(plays "$r" sfxPickGrass)
stone=$(plays "$r" sfxPickStone)
[ "$stone" -ge 5 ] || fail "mining the stone played sfxPickStone only $stone times in $n strikes: $r"
[ "$grass" -le 2 ] || fail "the grass played its sound $grass times: $r"
[ $((grass + stone)) = $((n - 1)) ] || fail "$n strikes played $grass grass and $stone stone sounds: $r"

# Pictures.
shots="${HELD_SHOTS:-}"
[ -n "$shots" ] || exit 0
mkdir -p "$shots"
cells='uSpr0=113\nuImg0=20\nuCnt0=1\nuSpr1=113\nuImg1=28\nuCnt1=1\nuSpr2=113\nuImg2=5\nuCnt2=1\nuSpr3=126\nuImg3=1\nuCnt3=3\nuSpr4=127\nuImg4=58\nuCnt4=2\nuSpr5=127\nuImg5=66\nuCnt5=1\n'
picture() {  # picture NAME KEY CAMERA [PROFILE CELLS [JOURNAL OF SLOT 1]]
  profile "[uInv]\nuell=6\n${4:-$cells}[aInv]\naell=1\naSpr0=115\naImg0=9\naCnt0=5\n"
  local slot=()
  if [ -n "${5:-}" ]; then
    run 40 --mode creative --save-to-slot 1@30 >/dev/null
    printf '%b' "$5" > "$save/world1.TXT"
    slot=(--slot 1)
  fi
  printf '10 mouse move 192 590\n11 mouse down 192 590\n12 mouse up 192 590\n30 mouse move 640 360\n40 key down %s\n41 key up %s\n' \
    "$2" "$2" > "$work/pic.txt"
  run 80 --mode creative ${slot[@]+"${slot[@]}"} --input "$work/pic.txt" --camera "$3" --screenshot "75:$shots/$1.png" >/dev/null
}
open='2008,2024,92,0,10'
picture sword 1 "$open"
picture crossbow 2 "$open"
picture pickaxe 3 "$open"
picture block 4 "$open"
picture match 5 "$open"
picture ring 6 "$open"
picture fist 1 "$open" 'uSpr0=0\nuImg0=0\nuCnt0=0\n'
picture bow_magma 1 "$open" 'uSpr0=113\nuImg0=27\nuCnt0=1\n'
# Under a roof of planks two levels above the player's cell (125, 126, 5).
roof=''
for x in 123 124 125 126 127; do for y in 124 125 126 127 128; do roof="$roof""a$x@$y#7\$20&\n"; done; done
picture roof 1 "$open" 'uSpr0=113\nuImg0=20\nuCnt0=1\n' "$roof"
picture open_sky 1 "$open" 'uSpr0=113\nuImg0=20\nuCnt0=1\n'
furniture='uSpr0=126\nuImg0=42\nuCnt0=1\nuSpr1=126\nuImg1=43\nuCnt1=1\nuSpr2=126\nuImg2=44\nuCnt2=1\nuSpr3=126\nuImg3=45\nuCnt3=1\nuSpr4=126\nuImg4=46\nuCnt4=1\nuSpr5=126\nuImg5=47\nuCnt5=1\n'
for k in 1 2 3 4 5 6; do
  names=(fence trap table chair bed door)
  picture "${names[$((k - 1))]}" "$k" "$open" "$furniture"
done
