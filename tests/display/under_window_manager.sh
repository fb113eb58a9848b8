#!/bin/sh
# Runs a command on the current X display under openbox, with a tint2 taskbar
# at the bottom of the screen, as on a desktop. Their settings and caches go
# to a folder of their own, removed afterwards.
set -u
home=$(mktemp -d)
bar=
trap 'kill $wm $bar 2>/dev/null; rm -rf "$home"' EXIT

# Waits up to 10 s for the shell condition $1.
wait_for() {
  tries=0
  until eval "$1"; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || return 1
    sleep 0.1
  done
}

XDG_CONFIG_HOME="$home" XDG_CACHE_HOME="$home" openbox --sm-disable >"$home/openbox.log" 2>&1 &
wm=$!
# tint2 started while openbox takes over the display may fail to open it.
wait_for 'full=$(xprop -root _NET_DESKTOP_GEOMETRY 2>/dev/null | sed -n "s/.*= //p") && [ -n "$full" ]' ||
  { echo "openbox did not start within 10 s:" >&2; cat "$home/openbox.log" >&2; exit 1; }
XDG_CONFIG_HOME="$home" XDG_CACHE_HOME="$home" tint2 -c /etc/xdg/tint2/tint2rc >"$home/tint2.log" 2>&1 &
bar=$!
# Until the taskbar has taken its room from the screen's work area.
wait_for 'area=$(xprop -root _NET_WORKAREA 2>/dev/null) &&
          echo "$area" | grep -q "= 0, 0, " && ! echo "$area" | grep -q "= 0, 0, $full"' ||
  { echo "no taskbar within 10 s:" >&2; cat "$home/tint2.log" >&2; exit 1; }
"$@"
