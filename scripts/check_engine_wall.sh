#!/usr/bin/env bash
# The engine knows nothing of the game: every #include in src/engine/ names either an engine header as
# "engine/NAME.h" or a standard or system header as <NAME>, never a game header (by name or by a
# relative path). Prints each offending line and exits 1; the build's include root catches most of
# these at compile time, this catches what a relative path lets through.
#
#   scripts/check_engine_wall.sh [SOURCE_ROOT]
set -uo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

bad=0
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  name=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*)[">].*/\1/' <<<"$text")
  if [[ $text =~ \#[[:space:]]*include[[:space:]]*\" ]]; then
    # Quoted: only engine headers, by their path from src/.
    [[ $name == engine/* && $name != *..* && -f src/$name ]] && continue
  else
    # Angled: a system header, as long as no game file of src/ has that name.
    [[ $name != *..* && ! -e src/$name && ! -e src/${name%%/*} ]] && continue
    [[ ${name%%/*} == engine && $name != *..* ]] && continue
  fi
  echo "$file:$line: the engine includes something outside src/engine: $name"
  bad=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' src/engine)

if [ $bad -ne 0 ]; then
  echo "engine wall broken: src/engine may include only engine headers (\"engine/NAME.h\") and system headers"
  exit 1
fi
echo "engine wall: src/engine includes only engine and system headers"
