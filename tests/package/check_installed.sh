#!/bin/sh
# Tries the installed package as a user would: the installed voltaro-calc prints
# the Van de Graaff worked example as the built one does (13 lines), the installed
# voltaro shows its main window with its icon set on a virtual X display, the
# module of its plot and template windows is where it looks and loads, and man
# finds the companion's page.
#   tests/package/check_installed.sh BUILT_VOLTARO_CALC
set -eu
built=$1

expected=$("$built" vdg)
actual=$(/usr/bin/voltaro-calc vdg)
if [ "$actual" != "$expected" ] || [ "$(printf '%s\n' "$actual" | wc -l)" -ne 13 ]; then
  printf 'installed voltaro-calc vdg printed:\n%s\n' "$actual"
  exit 1
fi
echo "installed voltaro-calc vdg: its 13 lines"

# Waits up to 20 seconds for the main window to be viewable with _NET_WM_ICON set.
env -u QT_QPA_PLATFORM xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '
  /usr/bin/voltaro & program=$!
  for attempt in $(seq 100); do
    window=$(xwininfo -root -tree | awk "/\"Electrostatic machine calculations\"/ { print \$1; exit }")
    if [ -n "$window" ] && xwininfo -id "$window" | grep -q "Map State: IsViewable" &&
        xprop -id "$window" _NET_WM_ICON | grep -q "^_NET_WM_ICON(CARDINAL)"; then
      kill "$program"
      exit 0
    fi
    sleep 0.2
  done
  kill "$program"
  echo "the installed voltaro showed no main window with an icon"
  exit 1'
echo "installed voltaro: main window shown with its icon"

module=$(dpkg -L voltaro | grep '/voltaro/voltaro-windows\.so$')
case "$module" in
  /usr/lib/*) ;;
  *) echo "the package holds no module of the plot and template windows in /usr/lib"; exit 1 ;;
esac
if ldd "$module" | grep -q 'not found' || ! nm -D --defined-only "$module" | grep -q ' voltaroOnDemandModule$'; then
  ldd "$module"
  echo "the installed module $module cannot be loaded"
  exit 1
fi
echo "installed module: $module"

man -w voltaro-calc
