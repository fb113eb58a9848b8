#!/bin/sh
# A long sweep piped into `head -n 3` and one stopped by Ctrl-C both end with no
# error text, the rows written before whole.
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
awk -F, 'NR > 1 && (NF != 8 || $2 != NR - 2) { print "row " NR ": " $0; exit 1 }' "$folder/rows.csv" ||
  fail "a row is not whole or out of order"
echo "closed pipe and Ctrl-C end quietly; $rows rows intact"
