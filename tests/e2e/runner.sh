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

# Unknown and malformed options exit 2 with a message.
for args in "--nonsense" "--frames" "--frames abc" "--lang de" "--screenshot 4" "--room nowhere --headless --frames 1"; do
  # shellcheck disable=SC2086
  "$bin" $args --save-dir "$work/save" > /dev/null 2> "$work/err.txt"
  rc=$?
  [ $rc -eq 2 ] || fail "'$args' exited $rc, expected 2"
  [ -s "$work/err.txt" ] || fail "'$args' printed no message"
done

# A missing input script is an error too, not a crash.
"$bin" --headless --frames 1 --save-dir "$work/save" --input "$work/none.txt" 2> /dev/null
[ $? -eq 2 ] || fail "missing input script"

"$bin" --help | grep -q -- '--screenshot FRAME:PATH.png' || fail "help text"
echo "runner e2e: 1 passed, 0 failed"
