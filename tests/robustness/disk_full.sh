#!/usr/bin/env bash
# A full disk (ENOSPC injected by strace at the write of the new copy) and a
# failing disk (EIO at its data sync), during a decode into an existing storm
# file and during the write-back of the settings files at exit. Each time the
# old file must stay as it was, byte for byte, no copy may be left beside it,
# and the message must name the file and the reason.
#
# usage: disk_full.sh PROBE APPDIR_SRC CORPUS_DIR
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
app=$work/app
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The shipped settings files, and the storm file of advisory 25 only.
fresh() {
  rm -rf "$app"
  mkdir -p "$app/data"
  cp "$appsrc"/*.dat "$app/"
  "$probe" --appdir "$app" decode "$old_text" > /dev/null
  rm -rf "$work/before"
  cp -a "$app" "$work/before"
}

# The index, among the write calls of its own thread (strace counts an
# injection's "when" per thread), of the first write to the copy of the file
# named $1; empty when there is none. The rest are the probe's arguments.
first_copy_write() {
  local name=$1
  shift
  strace -f -qq -y -o "$work/trace" -e trace=write "$probe" "$@" > /dev/null 2>&1 || true
  awk -v name=".$name.~marovane-" '
    $2 ~ /^write\(/ {
      n[$1]++
      if (index($2, name) > 0) { print n[$1]; exit }
    }' "$work/trace"
}

# Runs the probe under strace with the injection $1; the probe's exit status
# goes to $work/status and its output to $work/out.
injected() {
  local inject=$1
  shift
  set +e
  strace -f -qq -o /dev/null -e trace="${inject%%:*}" -e inject="$inject" "$probe" "$@" > "$work/out" 2>&1
  echo $? > "$work/status"
  set -e
}

# The program folder against the copy taken before the run: every file the
# same, no copy of a write left anywhere.
unchanged() {
  local what=$1
  if ! diff -r "$work/before" "$app" > "$work/diff" 2>&1; then
    fail "$what: the program folder changed:"
    cat "$work/diff"
  fi
  local left
  left=$(find "$app" -name '*.~marovane-*' -printf ' %P')
  [ -z "$left" ] || fail "$what: copies left beside the files:$left"
}

told() {
  local what=$1 file=$2 reason=$3
  grep -q "^message: .*$file.*$reason" "$work/out" || {
    fail "$what: no message naming $file and \"$reason\":"
    cat "$work/out"
  }
}

# --- the decode into data/K_2005.STM
fresh
n=$(first_copy_write K_2005.STM --appdir "$app" decode "$new_text")
fresh
if [ -z "$n" ]; then
  fail "decode: no write to a copy of K_2005.STM beside it"
else
  injected "write:error=ENOSPC:when=$n" --appdir "$app" decode "$new_text"
  echo "decode, full disk at write #$n: exit $(cat "$work/status")"
  [ "$(cat "$work/status")" -ne 0 ] || fail "decode on a full disk reported success"
  unchanged "decode on a full disk"
  told "decode on a full disk" K_2005.STM "No space left on device"
fi
fresh
injected "fdatasync:error=EIO" --appdir "$app" decode "$new_text"
echo "decode, failing sync: exit $(cat "$work/status")"
[ "$(cat "$work/status")" -ne 0 ] || fail "decode with a failing sync reported success"
unchanged "decode with a failing sync"
told "decode with a failing sync" K_2005.STM "Input/output error"

# --- File, Exit: config2.dat is the first file written back
fresh
n=$(first_copy_write config2.dat --appdir "$app" exit)
fresh
if [ -z "$n" ]; then
  fail "exit: no write to a copy of config2.dat beside it"
else
  injected "write:error=ENOSPC:when=$n" --appdir "$app" exit
  echo "exit, full disk at write #$n: exit $(cat "$work/status")"
  [ "$(cat "$work/status")" -ne 0 ] || fail "exit on a full disk reported success"
  unchanged "exit on a full disk"
  told "exit on a full disk" config2.dat "No space left on device"
fi
fresh
injected "fdatasync:error=EIO" --appdir "$app" exit
echo "exit, failing sync: exit $(cat "$work/status")"
[ "$(cat "$work/status")" -ne 0 ] || fail "exit with a failing sync reported success"
unchanged "exit with a failing sync"
told "exit with a failing sync" config2.dat "Input/output error"

# Without a fault the same runs write (the checks above are not vacuous).
fresh
"$probe" --appdir "$app" decode "$new_text" > /dev/null
cmp -s "$app/data/K_2005.STM" "$work/before/data/K_2005.STM" && fail "advisory 26 did not change the storm file"
"$probe" --appdir "$app" exit > /dev/null || fail "a plain exit failed"

echo "$failures failures"
[ "$failures" -eq 0 ]
