#!/usr/bin/env bash
# The game binary's command line: headless frames, stats, screenshots, scripted input and bad options.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A headless run of the demo room prints the stats line and writes the screenshot.
out=$("$bin" --headless --frames 6 --seed 3 --save-dir "$work/save" --room engine_demo \
      --screenshot "2:$work/a.png" --screenshot "5:$work/b.png" --stats) || fail "headless run exited $?"
echo "$out" | grep -Eq '^frames 6, frame ms median [0-9]+\.[0-9]+ p95 [0-9]+\.[0-9]+$' || fail "stats line: $out"
[ -s "$work/a.png" ] && [ -s "$work/b.png" ] || fail "screenshots missing"
ls "$work" | grep -q tmp && fail "temporary screenshot file left behind"
[ -d "$work/save" ] || fail "save directory not created"

# A script with a malformed line is reported and the run goes on.
printf '0 key down W\n1 touch down 0 100 100\nthis is not an event\n2 touch up 0 100 100\n3 answer yes\n' > "$work/in.txt"
"$bin" --headless --frames 4 --save-dir "$work/save" --input "$work/in.txt" 2> "$work/err.txt" ||
  fail "scripted run exited $?: $(cat "$work/err.txt")"
grep -q '3' "$work/err.txt" || fail "malformed line not reported: $(cat "$work/err.txt")"

# What a run records reads back as a script without complaint.
printf '0 key down W\n1 touch down 1 300 200\n2 touch up 1 310 205\n3 key up W\n' > "$work/rec_in.txt"
"$bin" --headless --frames 5 --save-dir "$work/save" --input "$work/rec_in.txt" --record "$work/rec.txt" || fail "recording run"
grep -q 'touch down 1' "$work/rec.txt" || fail "recorded script: $(cat "$work/rec.txt")"
"$bin" --headless --frames 5 --save-dir "$work/save" --input "$work/rec.txt" 2> "$work/err.txt" || fail "replay run"
[ -s "$work/err.txt" ] && fail "replay complained: $(cat "$work/err.txt")"

# Unknown and malformed options exit 2 with one line that says what is allowed.
while IFS='|' read -r args wanted; do
  # shellcheck disable=SC2086
  "$bin" $args --save-dir "$work/save" > /dev/null 2> "$work/err.txt"
  rc=$?
  [ $rc -eq 2 ] || fail "'$args' exited $rc, expected 2"
  [ "$(wc -l < "$work/err.txt")" -eq 1 ] || fail "'$args' printed not one line: $(cat "$work/err.txt")"
  grep -q -- "$wanted" "$work/err.txt" || fail "'$args' said: $(cat "$work/err.txt")"
done <<'CASES'
--nonsense|unknown option '--nonsense'
--frames|for --frames (expected N)
--frames abc|expected N
--lang de|expected en|ru
--screenshot 4|expected FRAME:PATH.png
--time 3841|0..3840
--time -1|0..3840
--save-to-slot 5@10|1..4
--save-to-slot 0@10|1..4
--room nowhere --headless --frames 1|no room 'nowhere' (rooms: room_load, room_logo, room_menu, room_cutscene, level, engine_demo, .*inventory_demo, model_demo)
CASES

# A screenshot that cannot be written fails the run at the end, after every frame, naming the path.
"$bin" --headless --frames 4 --save-dir "$work/save" --room engine_demo --screenshot "1:$work/none/x.png" \
  --screenshot "3:$work/c.png" > /dev/null 2> "$work/err.txt"
rc=$?
[ $rc -eq 1 ] || fail "unwritable screenshot exited $rc, expected 1"
[ -s "$work/c.png" ] || fail "later screenshot not taken after the failed one"
tail -n 1 "$work/err.txt" | grep -q "could not write screenshot $work/none/x.png" || fail "screenshot failure: $(cat "$work/err.txt")"

# Input script errors name the file and line and cut a long token.
long=$(printf 'z%.0s' $(seq 200))
printf '0 key down W\n1 key down %s\n' "$long" > "$work/long.txt"
"$bin" --headless --frames 2 --save-dir "$work/save" --input "$work/long.txt" 2> "$work/err.txt" || fail "long-token script run"
grep -q "^$work/long.txt:2: unknown key 'z\{80\}\.\.\.'$" "$work/err.txt" || fail "long token: $(cat "$work/err.txt")"

# A missing input script is an error too, not a crash.
"$bin" --headless --frames 1 --save-dir "$work/save" --input "$work/none.txt" 2> /dev/null
[ $? -eq 2 ] || fail "missing input script"

"$bin" --help | grep -q -- '--screenshot FRAME:PATH.png' || fail "help text"
echo "runner e2e: 1 passed, 0 failed"
