#!/usr/bin/env bash
# A decode into an existing storm file, killed (SIGKILL, injected by strace)
# at the write of the new copy, its sync, a link into the folder (the writer
# makes none) and its rename over the old file. After each kill the storm file must be either the
# old one or the new one, whole, and the next start must leave no stray copy.
#
# usage: kill_during_write.sh PROBE APPDIR_SRC CORPUS_DIR
set -euo pipefail

probe=$1
appsrc=$2
corpus=$3
old_text=$corpus/advisories/katrina-2005/al122005.fstadv.025.txt
new_text=$corpus/advisories/katrina-2005/al122005.fstadv.026.txt
if [ ! -f "$old_text" ] || [ ! -f "$new_text" ]; then
  echo "corpus not found at $corpus: skipped"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A program folder holding the storm file of advisory 25 only.
fresh() {
  rm -rf "$work/app"
  mkdir -p "$work/app"
  cp "$appsrc"/*.dat "$work/app/"
  mkdir -p "$work/app/data"
  "$probe" --appdir "$work/app" decode "$old_text" > /dev/null
}

fresh
cp "$work/app/data/K_2005.STM" "$work/old.STM"
"$probe" --appdir "$work/app" decode "$new_text" > /dev/null
cp "$work/app/data/K_2005.STM" "$work/new.STM"
if cmp -s "$work/old.STM" "$work/new.STM"; then
  echo "FAIL: advisory 26 did not change the storm file"
  exit 1
fi

failures=0
kills=0
strays=0
for calls in write fsync,fdatasync linkat rename,renameat,renameat2; do
  for when in 1 2 3; do
    fresh
    # The subshell, not this shell, reports the kill (to /dev/null).
    (
      strace -f -qq -o /dev/null -e trace="$calls" -e inject="$calls":signal=KILL:when=$when \
        "$probe" --appdir "$work/app" decode "$new_text" > /dev/null 2>&1
      echo $? > "$work/status"
    ) 2> /dev/null || true
    status=$(cat "$work/status")
    [ "$status" -eq 137 ] && kills=$((kills + 1))
    left=$(find "$work/app/data" -name '.K_2005.STM.~marovane-*' | wc -l)
    strays=$((strays + left))
    file="$work/app/data/K_2005.STM"
    state=other
    cmp -s "$file" "$work/old.STM" && state=old
    cmp -s "$file" "$work/new.STM" && state=new
    echo "$calls #$when: exit $status, storm file $state, $left stray"
    if ! cmp -s "$file" "$work/old.STM" && ! cmp -s "$file" "$work/new.STM"; then
      echo "FAIL: killed at $calls #$when (status $status): the storm file is neither the old nor the new one"
      failures=$((failures + 1))
    fi
    "$probe" --appdir "$work/app" start > /dev/null
    stray=$(find "$work/app" -type f -name '*.~marovane-*' -printf ' %P')
    if [ -n "$stray" ]; then
      echo "FAIL: killed at $calls #$when: stray copies left after the next start:$stray"
      failures=$((failures + 1))
    fi
  done
done
echo "$kills runs killed, $strays stray copies removed by the next start, $failures failures"
[ "$kills" -gt 0 ] || { echo "FAIL: no run was killed (strace injection not working?)"; exit 1; }
[ "$failures" -eq 0 ]
