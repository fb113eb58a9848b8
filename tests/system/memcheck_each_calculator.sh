#!/bin/sh
# Runs voltaro-calc once for every calculator its --help lists, and once each
# to save and load a design file, under valgrind's memcheck: no invalid access,
# no use of an undefined value, no leak. Exits 77 (skipped) where valgrind is
# missing.
calc=$1
if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed"
  exit 77
fi
names=$("$calc" --help | sed -n '/^calculators:/,$ s/^  \([^ ]*\) .*/\1/p')
if [ -z "$names" ]; then
  echo "voltaro-calc --help lists no calculator"
  exit 1
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
memcheck() {
  if ! valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect \
      "$calc" "$@" >/dev/null; then
    echo "memcheck found a problem in voltaro-calc $*"
    exit 1
  fi
  echo "voltaro-calc $*: clean"
}
for name in $names; do
  memcheck "$name"
done
memcheck vdg --save "$folder/design.vdg"
memcheck vdg --load "$folder/design.vdg"
