#!/bin/sh
# A long sweep piped into `head -n 3`, one stopped by Ctrl-C and one stopped by
# Ctrl-C while its reader reads nothing all end with no error text, the rows
# written before whole.
calc=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "$*"; exit 1; }

"$calc" gap Edit2=0:9999999:1 --format csv 2>"$folder/pipe.err" | head -n 3 >"$folder/head.csv"
written=$(cat "$folder/pipe.err")
[ -z "$written" ] || fail "closed pipe wrote: $written"
[ "$(wc -l <"$folder/head.csv")" -eq 3 ] || fail "head read no three rows"

# The file exists before the program opens it, so the wait below never reads a missing file.
: >"$folder/rows.csv"
"$calc" gap Edit2=0:9999999:1 --format csv >"$folder/rows.csv" 2>"$folder/int.err" &
pid=$!
while [ "$(wc -c <"$folder/rows.csv")" -lt 100000 ]; do sleep 0.05; done
kill -INT $pid
wait $pid
code=$?
[ $code -eq 130 ] || fail "Ctrl-C ended with status $code"
[ ! -s "$folder/int.err" ] || fail "Ctrl-C wrote: $(cat "$folder/int.err")"
[ "$(tail -c 1 "$folder/rows.csv" | od -An -c | tr -d ' ')" = '\n' ] || fail "the last row is cut"
rows=$(wc -l <"$folder/rows.csv")
[ "$rows" -gt 1 ] && [ "$rows" -lt 10000001 ] || fail "Ctrl-C left $rows rows"
# The first row, a gap of 0, has a warning with a comma in its last column.
awk -F, 'NR > 2 && (NF != 9 || $2 != NR - 2) { print "row " NR ": " $0; exit 1 }' "$folder/rows.csv" ||
  fail "a row is not whole or out of order"

# A reader that reads nothing until told to: the sweep fills the pipe and waits.
mkfifo "$folder/pipe"
{ while [ ! -e "$folder/go" ]; do sleep 0.05; done; cat >"$folder/late.csv"; } <"$folder/pipe" &
reader=$!
"$calc" gap Edit2=0:9999999:1 --format csv >"$folder/pipe" 2>"$folder/full.err" &
pid=$!
tries=0  # until it waits in a write, where the system shows it
while ! grep -q pipe "/proc/$pid/wchan" 2>/dev/null && [ $tries -lt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
kill -INT $pid
tries=0
while kill -0 $pid 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -lt 100 ] || { kill -KILL $pid; touch "$folder/go"; fail "Ctrl-C did not end a sweep waiting for its reader"; }
  sleep 0.05
done
wait $pid
code=$?
touch "$folder/go"
wait $reader
[ $code -eq 130 ] || fail "Ctrl-C on a full pipe ended with status $code"
[ ! -s "$folder/full.err" ] || fail "Ctrl-C on a full pipe wrote: $(cat "$folder/full.err")"
[ "$(tail -c 1 "$folder/late.csv" | od -An -c | tr -d ' ')" = '\n' ] || fail "the last row in the pipe is cut"
awk -F, 'NR > 2 && (NF != 9 || $2 != NR - 2) { print "row " NR ": " $0; exit 1 }' "$folder/late.csv" ||
  fail "a row in the pipe is not whole or out of order"
echo "closed pipe and Ctrl-C end quietly; $rows rows intact; Ctrl-C ends a sweep waiting for its reader"
