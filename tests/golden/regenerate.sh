#!/usr/bin/env bash
# Rewrites expected.csv of the golden cases from the probe's current output.
# Only for a change whose new output has been checked by hand: read the diff
# (git diff tests/golden) before committing it.
#   tests/golden/regenerate.sh BUILD_DIR [CASE...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd); shift
cases=("$@")
[ ${#cases[@]} -eq 0 ] && cases=($(cd "$here" && ls -d */ | tr -d /))
for c in "${cases[@]}"; do
  [ -f "$here/$c/args" ] && touch -a "$here/$c/expected.csv"
done
cmake "$build" >/dev/null
for c in "${cases[@]}"; do
  [ -f "$here/$c/args" ] || continue
  (cd "$build" && ctest -R "^golden\.$c\$" >/dev/null 2>&1) || true
  cp "$build/golden-work/$c/actual.csv" "$here/$c/expected.csv"
  echo "$c: $(wc -l < "$here/$c/expected.csv") lines"
done
