#!/bin/sh
# The man page keeps up with the program: every option, calculator, edit box
# and radio group that voltaro-calc --help and CALC --help show, by both names,
# appears in it.
#   man_page_lists_help.sh VOLTARO_CALC MAN_PAGE
calc=$1
page=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/^\.[A-Z]* //' -e 's/"//g' "$2")
help=$("$calc" --help) || exit 1
names=$(printf '%s\n' "$help" | sed -n '/^calculators:/,$ s/^  \([^ ]*\) .*/\1/p')
[ -n "$names" ] || { echo "voltaro-calc --help lists no calculator"; exit 1; }

missing=0
appears() {
  if ! printf '%s\n' "$page" | grep -qE -- "(^|[][ ,|(])$1([][ ,|)=.]|\$)"; then
    echo "the man page does not name $2 '$1'"
    missing=1
  fi
}
options() { grep -oE -- '(^|[^[:alnum:]-])--?[[:alpha:]][[:alnum:]-]*' | sed 's/^[^-]*//' | sort -u; }

for option in $(printf '%s\n' "$help" | options); do
  appears "$option" "the option"
done
for name in $names; do
  appears "$name" "the calculator"
  calc_help=$("$calc" "$name" --help) || exit 1
  for option in $(printf '%s\n' "$calc_help" | options); do
    appears "$option" "the option"
  done
  for field in $(printf '%s\n' "$calc_help" |
                 sed -n '/^edit boxes:/,$ s/^  \([[:alpha:]][^ ,]*\)\(, \([^ ]*\)\)\{0,1\} .*/\1 \3/p'); do
    appears "$field" "$name's field"
  done
done
exit $missing
