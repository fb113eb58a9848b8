#!/bin/sh
# A field map run as a user runs it (with Ctrl-C watched) ends by itself and writes its file.
calc=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "$*"; exit 1; }

timeout 60 "$calc" toroid --field-map "$folder/map.csv" --grid 16 >"$folder/out" 2>"$folder/err"
code=$?
[ $code -ne 124 ] || fail "the field map never ended"
[ $code -eq 0 ] || fail "ended with status $code: $(cat "$folder/err")"
[ "$(head -n 1 "$folder/map.csv" | cut -c1-1)" = "r" ] || fail "wrote $(head -c 200 "$folder/map.csv")"
[ "$(wc -l <"$folder/map.csv")" -gt 16 ] || fail "wrote only $(wc -l <"$folder/map.csv") lines"
