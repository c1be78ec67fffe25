#!/usr/bin/env bash
# The first leg of the story in headless runs: a new survival world (seed 1, the first-game journal
# closed at frame 12), the player put 28 units before the location's Dragontamer (--warp) and facing
# him (--face), which brings his "TAP#to#TALK" disc round the screen centre. A press and release
# there is the tap; the world was never saved, so the message "Please save the game first!" takes the
# scripted "ok" and the travel screen opens on its save rows. Row 1 saves, the map follows, and the
# Hell quarter with "yes" flies to the arena. The "ok" is queued before the "yes": had no message
# taken it, the question would read "ok" as a no and no flight would start.
# Checked from the exit report: the game room started twice and the player stands at the arena's
# start; slot 1 holds the departed land with the player's place before the flight.
# One run for Frozenland's Dragontamer, one for the Forest's on his landing pad (Forest Original).
# Pictures of the prompt, the save rows, the map and the arena; set DRAGONTAMER_SHOTS=DIR to keep them.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${DRAGONTAMER_SHOTS:-$work/shots}"
mkdir -p "$shots"
save="$work/save"
source "$(dirname "$0")/lib/common.bash"

# Frames: the journal tap, the Dragontamer's tap at the centre, row 1 at (0, -180w), Hell at (158w, 128w).
{
  printf '10 192 590\n' | taps
  printf '33 mouse down 640 360\n34 mouse up 640 360\n34 answer ok\n'
  printf '60 640 130\n' | taps
  echo '80 answer yes'
  printf '80 842 524\n' | taps
} > "$work/in.txt"

# flight LOCATION STAND: the run from the Dragontamer of LOCATION (a Forest is Original), the player
# put at STAND (X,Y,Z); prints the report.
flight() {
  local location=$1 stand=$2
  rm -rf "$save"
  mkdir -p "$save"
  printf '[Data]\nViewDistance=500\n' > "$save/Appconfig.ini"
  "$bin" --headless --seed 1 --frames 140 --save-dir "$save" --stats --room level --location "$location" \
    --mode survival --world-type 0 --input "$work/in.txt" --warp "30:$stand" --face 31:o_jacky --probe-kinds o_jacky \
    --screenshot "33:$shots/${location}_prompt.png" --screenshot "50:$shots/${location}_save_rows.png" \
    --screenshot "75:$shots/${location}_map.png" --screenshot "139:$shots/${location}_arena.png" 2>/dev/null ||
    fail "$location: run exited $?"
}
# The place saved for the departed land: key PlayerPos C with the land's suffix (place SUFFIX C).
place() { sed -n "s/^PlayerPos$2$1=//p" "$save/Sett1.ini"; }

# LOCATION STAND WINILOC SUFFIX: slot 1's location number and the suffix of its position keys ("-": none).
while read -r location stand loc suffix; do
  suffix=${suffix#-}
  out=$(flight "$location" "$stand") || { echo "$out"; exit 1; }
  echo "$out" | grep -qx "room starts 2" || fail "$location: no flight: $out"
  at_arena_start "$out" || fail "$location: not at the arena's start: $out"
  echo "$out" | grep -q "^creature o_jacky 2323.000 2523.000 " || fail "$location: no arena Dragontamer: $out"
  [ -f "$save/Sett1.ini" ] || fail "$location: row 1 did not save"
  [ "$(sed -n 's/^winiLoc1=//p' "$save/WorldIni.ini")" = "$loc" ] || fail "$location: slot 1's location"
  [ "$(place "$suffix" X),$(place "$suffix" Y),$(place "$suffix" Z)" = "$stand" ] ||
    fail "$location: the saved place: $(cat "$save/Sett1.ini")"
  for s in prompt save_rows map arena; do [ -s "$shots/${location}_$s.png" ] || fail "$location: no $s picture"; done
done <<'EOF'
frozenland 2985,2808,156 1 hell
forest 1480,2860,124 0 -
EOF
echo "dragontamer e2e: passed"
