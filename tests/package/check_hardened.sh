#!/bin/sh
# Checks that every binary in the package DEB is hardened as Debian's own are,
# with hardening-check (Debian: devscripts) on the files as the package holds
# them. Fails on any item it finds missing. Two it cannot judge here:
# - stack clash protection shows as "unknown" in a binary with no large or
#   variable stack frame to probe, and is not failed;
# - control-flow protection is read from the ELF property note, which the linker
#   keeps only when every object linked has it, and Debian 12's own C start-up
#   files (Scrt1.o, crti.o, crtn.o) lack it: no program built there shows it.
#   The instruction the compiler starts each function with (endbr64) is looked
#   for instead.
# - FORTIFY_SOURCE reads "no, only unprotected functions found" for a binary
#   whose calls of memcpy and the like all have sizes the compiler cannot know,
#   which it then leaves unchecked whatever the flags; a binary with even one
#   checked call reads "yes". That answer is shown and not failed.
#   tests/package/check_hardened.sh DEB
set -eu
deb=$1
if [ ! -f "$deb" ]; then
  echo "no package $deb: scripts/package builds it"
  exit 1
fi
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
binaries=$(find "$contents/usr" -type f \( -perm -u+x -o -name '*.so' \) -exec sh -c \
  'head -c 4 "$1" | grep -q "ELF"' sh {} \; -print | sort)
[ -n "$binaries" ] || { echo "no binary in $deb"; exit 1; }
status=0
for binary in $binaries; do
  report=$(hardening-check --nocfprotection "$binary") || {
    printf '%s\n' "$report" | grep -q 'Fortify Source functions: no, only unprotected functions found' &&
      hardening-check --quiet --nocfprotection --nofortify "$binary" >/dev/null || status=1
  }
  printf '%s\n' "$report"
  if ! objdump -d "$binary" | grep -q endbr64; then
    echo " Control flow protection: no endbr64 instruction found"
    status=1
  fi
done
exit $status
