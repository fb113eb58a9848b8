#!/bin/sh
# Writes voltaro-calc(1) from PAGE_IN, its line '.\" CALCULATORS: ...' made
# the CALCULATORS section from what the program itself lists: every calculator
# of voltaro-calc --help, with the edit boxes, radio groups, quantities and
# cases of its CALC --help.
#   calculators_section.sh VOLTARO_CALC PAGE_IN > PAGE
set -e
calc=$1
# roff: a backslash and a hyphen as themselves, a quote as \(dq.
roff() { sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e 's/"/\\(dq/g'; }

section() {
echo ".SH CALCULATORS"
"$calc" --help | sed -n '/^calculators:/,$ s/^  \([^ ][^ ]*\)  *\(.*\)$/\1 \2/p' |
while read -r name summary; do
  echo ".TP"
  echo ".B $name"
  printf '%s.\n' "$summary" | roff
  "$calc" "$name" --help | roff | awk '
    # Edit boxes and radio groups one a line, what each is beside it;
    # quantities and cases in one paragraph, their units or values in brackets.
    function finish(   i) {
      if (n == 0) return
      print ".br"
      print part ":"
      for (i = 1; i <= n; i++) {
        if (inline)
          print ".BR " name[i] " \" " (what[i] ~ /^\(/ ? what[i] : "(" what[i] ")") (i < n ? "," : ".") "\""
        else
          print ".br\n.BR \"  " name[i] "\" \"  " what[i] "\""
      }
      n = 0
    }
    /^edit boxes:/ { finish(); part = "Edit boxes"; inline = 0; next }
    /^radio groups/ { finish(); part = "Radio groups (item index)"; inline = 0; next }
    /^quantities/ { finish(); part = "Quantities (for \\-\\-format csv and json)"; inline = 1; next }
    /^cases:/ { finish(); part = "Cases"; inline = 1; next }
    # material=NAME and the lines after it as they stand, then its list.
    /^material=/ { finish(); print ".br"; print; prose = 1; part = "Materials"; inline = 0; next }
    prose && /^[^ ]/ { print; next }
    /^[^ ]/ || /^$/ { finish(); part = ""; prose = 0; next }
    { prose = 0 }
    part != "" {
      sub(/^  /, "")
      name[++n] = $1
      sub(/^[^ ]+ +/, "")
      what[n] = $0
    }
    END { finish() }'
done
}

while IFS= read -r line; do
  case $line in
    '.\" CALCULATORS:'*) section ;;
    *) printf '%s\n' "$line" ;;
  esac
done < "$2"
