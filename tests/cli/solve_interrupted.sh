#!/bin/sh
# A long sweep of solves stopped by Ctrl-C ends at once with status 130, the
# rows written before whole, in lines and in CSV.
calc=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "$*"; exit 1; }

for format in lines csv; do
  : >"$folder/out"
  "$calc" gap --solve spark_voltage=50000 --vary separation=0.1:20 ball_radius=1:1000000:1 --format $format \
    >"$folder/out" 2>"$folder/err" &
  pid=$!
  while [ "$(wc -l <"$folder/out")" -lt 20 ]; do sleep 0.05; done
  kill -INT $pid
  tries=0
  while kill -0 $pid 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { kill -KILL $pid; fail "$format: Ctrl-C did not end the solves within 5 s"; }
    sleep 0.05
  done
  wait $pid
  code=$?
  [ $code -eq 130 ] || fail "$format: Ctrl-C ended with status $code"
  [ "$(tail -c 1 "$folder/out" | od -An -c | tr -d ' ')" = '\n' ] || fail "$format: the last line is cut"
  if [ $format = csv ]; then
    awk -F, 'NR > 1 && (NF != 9 || $1 != NR - 1 || $5 != 50000) { print "row " NR ": " $0; exit 1 }' \
      "$folder/out" || fail "a row is not whole or out of order"
  else
    # Each solution: its heading, an empty line and the gap's line.
    awk 'NR % 3 == 1 && !/^separation = .* gives spark_voltage 50000 V$/ { print NR ": " $0; exit 1 }
         NR % 3 == 0 && !/^Two balls gap: R: [0-9]+ cm, d: .* \(~ .* V\)$/ { print NR ": " $0; exit 1 }
         END { if (NR % 3 != 0) { print NR " lines"; exit 1 } }' "$folder/out" || fail "a solution is not whole"
  fi
done
# A calculation that takes long (tens of seconds once) does not delay it either.
printf '0.1\n5.001e-8\n' >"$folder/spacings"
: >"$folder/out"
"$calc" spheregap diameter=1e-3 spacing=@"$folder/spacings" >"$folder/out" 2>"$folder/err" &
pid=$!
while [ "$(wc -l <"$folder/out")" -lt 4 ]; do sleep 0.05; done
kill -INT $pid
tries=0
while kill -0 $pid 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -lt 100 ] || { kill -KILL $pid; fail "Ctrl-C waited for a calculation"; }
  sleep 0.05
done
wait $pid
code=$?
[ $code -eq 130 ] || [ $code -eq 0 ] || fail "Ctrl-C during a calculation ended with status $code"
[ "$(tail -c 1 "$folder/out" | od -An -c | tr -d ' ')" = '\n' ] || fail "the last line is cut"
echo "Ctrl-C ends a sweep of solves at once, its lines whole, whatever it calculates"
