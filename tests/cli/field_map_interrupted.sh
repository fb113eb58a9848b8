#!/bin/sh
# Ctrl-C stops a field map at once, with status 130, leaving no file.
calc=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "$*"; exit 1; }

# Many charges on the finest grid: minutes of work.
"$calc" electrodes shape=disk:100,1@50 shape=capsule:5,60@90 --field-map "$folder/map.csv" --grid 1024 \
  >"$folder/out" 2>"$folder/err" &
pid=$!
sleep 1
kill -INT $pid
tries=0
while kill -0 $pid 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -lt 20 ] || { kill -KILL $pid; fail "Ctrl-C did not end the field map within a second"; }
  sleep 0.05
done
wait $pid
code=$?
[ $code -eq 130 ] || fail "Ctrl-C ended with status $code: $(cat "$folder/err")"
[ "$(ls -A "$folder" | grep -v '^out$\|^err$')" = "" ] || fail "left $(ls -A "$folder")"
[ ! -s "$folder/out" ] || fail "printed $(cat "$folder/out")"
