#!/usr/bin/env bash
# A seed makes a headless run repeatable: two runs of one scripted new Forest world (seed 1,
# survival, Original), side by side so they contend for the machine, the player walking, turning and
# striking among the creatures that come out, end with the same exit report and write the same files.
# The report's frame times and the slot's save-time caption come from the clock and are left out.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/common.bash"
printf '10 key down W\n60 mouse move 700 360\n120 mouse move 640 360\n150 key down R\n300 key up W
310 mouse move 560 360\n330 mouse move 640 360\n400 key up R\n' > "$work/in.txt"
kinds=o_mob_enemy,o_fox,o_cow,o_horse,o_deer,o_trex,o_triceratops,o_velociraptor,o_stegosaurus,o_pterodactyl
kinds+=,o_forester,o_jacky,o_king,o_princess

for n in 1 2; do
  mkdir -p "$work/save$n"
  "$bin" --headless --frames 450 --seed 1 --stats --save-dir "$work/save$n" --room level --mode survival \
    --location forest --world-type 0 --input "$work/in.txt" --probe-kinds "$kinds" 2>/dev/null |
    grep -Ev '^(frames|whole frame) ' > "$work/report$n" &
done
wait
grep -q '^creature ' "$work/report1" || fail "no creature in the report: $(cat "$work/report1")"
diff "$work/report1" "$work/report2" > "$work/report.diff" || fail "the exit reports differ: $(cat "$work/report.diff")"
for f in "$work/save1"/*; do
  name=$(basename "$f")
  [ -f "$work/save2/$name" ] || fail "only the first run wrote $name"
  cmp -s <(grep -v '^Time[0-9]*=' "$f") <(grep -v '^Time[0-9]*=' "$work/save2/$name") || fail "$name differs"
done
[ "$(ls "$work/save1")" = "$(ls "$work/save2")" ] || fail "the runs wrote other files: $(ls "$work/save1") / $(ls "$work/save2")"
echo "seeded repeat e2e: passed"
