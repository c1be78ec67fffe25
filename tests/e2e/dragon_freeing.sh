#!/usr/bin/env bash
# Freeing the caged Dragon Prophet in Heaven (creative, seed 1). The profile's hotbar holds two Dragon
# Fires in the selected cell; the Prophet is chained in its cage at (3483, 2756).
#  1. A new Heaven world saved to slot 2: the dragon is still chained ("anim4" 0).
#  2. Slot 2, standing 87 east of the cage and facing it: two frames in, nothing has happened yet.
#  3. Slot 2 again, walking west into the cage: the dragon is freed with one fire, the other stays in
#     the cell, and "anim4" is 1 in Sett2.ini at once, before any save.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
save="$work/save"
mkdir -p "$save"
printf '[Data]\nViewDistance=500\n[uInv]\nuell=1\nuSpr0=127\nuImg0=67\nuCnt0=2\n' > "$save/Appconfig.ini"
hotbar() { echo "$1" | sed -n 's/^hotbar //p' | cut -d' ' -f1; }
anim4() { sed -n 's/^anim4=//p' "$save/Sett2.ini"; }
shots="${FREE_SHOTS:-}"  # a directory for the pictures, when set
at_cage=(--slot 2 --camera 3570,2756,285,180,10)

# 1.
"$bin" --headless --frames 40 --seed 1 --save-dir "$save" --location heaven --mode creative \
  --save-to-slot 2@30 >/dev/null 2>&1 || fail "new Heaven world"
[ "$(anim4)" = 0 ] || fail "the new world's slot file: anim4=$(anim4)"

# 2.
r=$("$bin" --headless --frames 3 --seed 1 --stats --save-dir "$save" "${at_cage[@]}" 2>/dev/null)
[ "$(hotbar "$r")" = "127:67:2" ] || fail "freed from afar: $r"
[ "$(anim4)" = 0 ] || fail "the flag was written from afar"

# 3.
printf '5 key down W\n25 key up W\n' > "$work/walk.txt"
extra=()
[ -n "$shots" ] && extra=(--screenshot "28:$shots/dragon_freed.png")
r=$("$bin" --headless --frames 40 --seed 1 --stats --save-dir "$save" "${at_cage[@]}" --input "$work/walk.txt" \
  "${extra[@]}" 2>/dev/null)
[ "$(hotbar "$r")" = "127:67:1" ] || fail "not freed with one Dragon Fire: $r"
[ "$(anim4)" = 1 ] || fail "anim4 after the freeing: $(anim4)"
echo "dragon freeing: ok"
