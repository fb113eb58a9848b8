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
  hardening-check --nocfprotection "$binary" || status=1
  if ! objdump -d "$binary" | grep -q endbr64; then
    echo " Control flow protection: no endbr64 instruction found"
    status=1
  fi
done
exit $status
