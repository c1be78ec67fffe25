# Sourced by the creature e2e scripts, with $bin set: a survival Flat world (seed 7; the player stands
# at (2008, 2024) on the top at z 92, slot 1 saved once so that the journal stays closed; Tapmode 0)
# in a temporary $work, fail(), run HOTBAR FRAMES ARGS... (slot 1 afresh with that hotbar; the
# hotbar, health and creature report lines), near REPORT KIND (the creature lines of KIND within 100
# of the player's start) and $work/hatch.txt, one tap at the centre of the screen at frame 30.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
base="$work/base"
save="$work/save"
mkdir -p "$base"
printf '[Data]\nTapmode=0\nViewDistance=500\n' > "$base/Appconfig.ini"
"$bin" --headless --frames 40 --seed 7 --save-dir "$base" --world-type 2 --trees 0 --mode survival \
  --camera 2008,2024,92,0,30 --save-to-slot 1@30 > /dev/null 2>&1 || fail "the first save exited $?"
run() {
  local hotbar=$1 frames=$2
  shift 2
  rm -rf "$save"
  cp -r "$base" "$save"
  printf '[Data]\nTapmode=0\nViewDistance=500\n[uInv]\n%b' "$hotbar" > "$save/Appconfig.ini"
  "$bin" --headless --frames "$frames" --seed 7 --stats --save-dir "$save" --slot 1 "$@" 2>/dev/null |
    grep -E '^(hotbar|health|creature) ' || fail "run of $frames frames gave no report"
}
near() {
  echo "$1" | awk -v k="$2" '$1 == "creature" && $2 == k && ($3 - 2008) ^ 2 + ($4 - 2024) ^ 2 < 10000'
}
tap='20 mouse move 640 360
30 mouse down 640 360
31 mouse up 640 360'
echo "$tap" > "$work/hatch.txt"
