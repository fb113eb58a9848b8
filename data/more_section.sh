#!/bin/sh
# Writes voltaro(1) from PAGE_IN, its line '.\" MORE: ...' made the list of the
# main window's "More..." entries from what the program's own table holds:
# each entry, then the summary of each calculation its window runs, without
# the entry's name it begins with, and the voltaro-calc name that runs it.
#   more_section.sh MORE_ENTRIES PAGE_IN > PAGE
set -e
entries=$1
section() {
list=$("$entries")
printf '%s\n' "$list" | awk -F '\t' '
  # roff: a backslash and a hyphen as themselves, a quote as \(dq.
  function roff(text) {
    gsub(/\\/, "\\e", text)
    gsub(/-/, "\\-", text)
    gsub(/"/, "\\(dq", text)
    return text
  }
  $1 != entry { entry = $1; print ".TP"; print ".B " roff(entry) }
  {
    summary = $3
    if (index(summary, entry) == 1) {
      summary = substr(summary, length(entry) + 1)
      sub(/^[,:] */, "", summary)
    }
    print roff(toupper(substr(summary, 1, 1)) substr(summary, 2))
    print ".RB ( \"voltaro\\-calc " roff($2) "\" )."
  }'
}

while IFS= read -r line; do
  case $line in
    '.\" MORE:'*) section ;;
    *) printf '%s\n' "$line" ;;
  esac
done < "$2"
