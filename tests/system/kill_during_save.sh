#!/bin/sh
# Kills `voltaro-calc vdg --save` at each of its system calls in turn (strace
# delivers SIGKILL as the call is entered) and checks each time that the design
# is the old file or the new one byte for byte, that at most one other file is
# left beside it, and that the next save leaves nothing but the design. Then
# does it all again with the file system refusing unnamed files, so that the
# save falls back to a named temporary file. Exits 77 (skipped) where strace
# is missing or cannot trace.
calc=$1
if ! command -v strace >/dev/null; then
  echo "strace is not installed"
  exit 77
fi
if ! strace -f -o /dev/null true 2>/dev/null; then
  echo "strace cannot trace here"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/designs
mkdir "$folder"
design=$folder/design.vdg
printf '1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n' >"$work/old"
printf '7\r\n3\r\n3.8\r\n42.5\r\n4\r\n100\r\n' >"$work/new"

fail() {
  echo "$*"
  ls -la "$folder"
  exit 1
}

# The calls of one save, one "name ordinal" per line: the ordinal counts the
# calls of that name, as strace's when= does.
calls() {
  cp "$work/old" "$design"
  strace -f -qq -o "$work/trace" "$@" "$calc" vdg --save "$design" Eradius=7 >/dev/null ||
    fail "the traced save failed"
  cmp -s "$design" "$work/new" || fail "the traced save wrote something else"
  sed -n 's/^[0-9]* *\([a-z0-9_]*\)(.*/\1/p' "$work/trace" | awk '{ print $1, ++seen[$1] }'
}

# Kills the save at each call; `$@` adds strace options.
kill_at_each_call() {
  calls "$@" >"$work/calls"
  [ "$(wc -l <"$work/calls")" -gt 20 ] || fail "too few calls traced"
  while read -r name ordinal; do
    # One injection per call name: with openat failing already, its kills are
    # left to the first round.
    [ $# -gt 0 ] && [ "$name" = openat ] && continue
    cp "$work/old" "$design"
    strace -f -qq -o /dev/null "$@" -e inject="$name":signal=KILL:when="$ordinal" \
      "$calc" vdg --save "$design" Eradius=7 >/dev/null 2>&1
    if ! cmp -s "$design" "$work/old" && ! cmp -s "$design" "$work/new"; then
      fail "killed at $name #$ordinal: the design is neither the old nor the new file"
    fi
    [ "$(ls -A "$folder" | wc -l)" -le 2 ] || fail "killed at $name #$ordinal: more than one file left"
    "$calc" vdg --save "$design" Eradius=7 >/dev/null || fail "the save after $name #$ordinal failed"
    [ "$(ls -A "$folder")" = design.vdg ] || fail "killed at $name #$ordinal: the next save left a file"
    cmp -s "$design" "$work/new" || fail "the save after $name #$ordinal wrote something else"
  done <"$work/calls"
  echo "killed at each of $(wc -l <"$work/calls") calls: no design broken, nothing left"
}

kill_at_each_call
unnamed=$(grep -E '^[0-9]* *openat\(' "$work/trace" | grep -n O_TMPFILE | cut -d: -f1)
if [ -z "$unnamed" ]; then
  echo "this file system makes no unnamed files: the named temporary file was tested"
  exit 0
fi
kill_at_each_call -e inject=openat:error=EOPNOTSUPP:when="$unnamed"
