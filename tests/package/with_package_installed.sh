#!/bin/sh
# Installs the package DEB into the system (with sudo unless root), runs
# COMMAND, and removes the package again, whatever COMMAND's status.
#   tests/package/with_package_installed.sh DEB COMMAND...
set -u
deb=$1
shift
if [ ! -f "$deb" ]; then
  echo "no package $deb: scripts/package builds it"
  exit 1
fi
sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
trap '$sudo apt-get remove -y -qq voltaro' EXIT
$sudo apt-get install -y -qq --reinstall "$deb" || exit 1
"$@"
