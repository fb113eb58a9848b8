#!/bin/sh
# Output that cannot be written is a failure with the system's reason, whatever
# the command writes; a closed pipe stays quiet (see sweep_ends_quietly.sh).
calc=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "$*"; exit 1; }
[ -w /dev/full ] || { echo "no /dev/full"; exit 77; }

expect() {  # reason, then the command's arguments; standard output already redirected
  reason=$1; shift
  "$calc" "$@" 2>"$folder/err"
  code=$?
  [ $code -eq 1 ] || fail "$* ended with status $code"
  [ "$(cat "$folder/err")" = "voltaro-calc: cannot write the output: $reason" ] ||
    fail "$* wrote: $(cat "$folder/err")"
}
for args in "vdg" "vdg --format csv" "gap Edit2=1:2000:1 --format csv" "gap Edit2=1:3:1 --format json" \
            "--help" "--version" "gap --help" "vdg --save $folder/full.vdg"; do
  # shellcheck disable=SC2086
  expect "No space left on device" $args >/dev/full
  # shellcheck disable=SC2086
  expect "Bad file descriptor" $args >&-
done
echo "lost output fails with its reason"
