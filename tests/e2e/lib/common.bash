# Shared by the end-to-end scripts: source it after setting `work`.
fail() { echo "FAIL: $*"; exit 1; }
# Taps at GUI points (1280 x 720, w = 1.28): "FRAME X Y" lines, each a move, press and release.
taps() {
  while read -r f x y; do
    printf '%d mouse move %s %s\n%d mouse down %s %s\n%d mouse up %s %s\n' "$f" "$x" "$y" "$((f + 1))" "$x" "$y" \
      "$((f + 2))" "$x" "$y"
  done
}
# Whether an exit report puts the player at the Hell arena's fixed start (2388, 2506), give or take the
# nudge of the dragon of Hell, which sets off on its loop from there.
at_arena_start() {
  echo "$1" | awk '$1 == "player" { dx = $2 - 2388; dy = $3 - 2506; found = dx * dx + dy * dy < 100 }
    END { exit !found }'
}
