#!/bin/sh
# Runs a command on the current X display under openbox, with a tint2 taskbar
# at the bottom of the screen, as on a desktop. Their settings and caches go
# to a folder of their own, removed afterwards.
set -u
home=$(mktemp -d)
trap 'kill $wm $bar 2>/dev/null; rm -rf "$home"' EXIT
XDG_CONFIG_HOME="$home" XDG_CACHE_HOME="$home" openbox --sm-disable >"$home/openbox.log" 2>&1 &
wm=$!
XDG_CONFIG_HOME="$home" XDG_CACHE_HOME="$home" tint2 -c /etc/xdg/tint2/tint2rc >"$home/tint2.log" 2>&1 &
bar=$!
# Until the taskbar has taken its room from the screen's work area.
full=$(xprop -root _NET_DESKTOP_GEOMETRY 2>/dev/null | sed -n 's/.*= //p')
tries=0
until area=$(xprop -root _NET_WORKAREA 2>/dev/null) && [ -n "$full" ] &&
      echo "$area" | grep -q '= 0, 0, ' && ! echo "$area" | grep -q "= 0, 0, $full"; do
  tries=$((tries + 1))
  [ "$tries" -le 100 ] || { echo "no window manager and taskbar after 10 s" >&2; exit 1; }
  sleep 0.1
  [ -n "$full" ] || full=$(xprop -root _NET_DESKTOP_GEOMETRY 2>/dev/null | sed -n 's/.*= //p')
done
"$@"
