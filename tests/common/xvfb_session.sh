#!/bin/sh
# Runs a command on an X server of its own (Xvfb) and stops it if it has not ended in time.
#     xvfb_session.sh SECONDS WIDTHxHEIGHTxDEPTH [--window-manager] COMMAND [ARGUMENT...]
# With --window-manager, openbox manages the display before the command starts, as on a user's
# desktop, and goes with the server.
# The exit status is the command's; 124 when it was stopped, 125 when the server or the window
# manager did not start.
#
# The server picks a free display itself and names it only once it takes connections
# (-displayfd), so runs in parallel never race for a display number, and no client starts
# before its server is up.
set -u
seconds=$1
screen=$2
shift 2
window_manager=
if [ "${1:-}" = "--window-manager" ]; then
  window_manager=openbox
  shift
fi

shown=$(mktemp) || exit 125
# -noreset: the script's tools connect and leave while the program starts; a server whose last
# client leaves resets and refuses the program's connection meanwhile, which a desktop never does.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$shown" 2>/dev/null &
server=$!
manager=
stop_server() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -f "$shown"
}

waited=0
while [ ! -s "$shown" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ $waited -ge 600 ]; then
    echo "xvfb_session: the X server did not start within 30 s" >&2
    stop_server
    exit 125
  fi
  waited=$((waited + 1))
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$shown")"
export DISPLAY
# Without a session bus, the first D-Bus user on X (Qt's accessibility bridge) forks to launch
# one. In a threaded program built with AddressSanitizer that child can block for good in the
# allocator before it execs, and the program with it. An address that refuses at once keeps
# every client from trying.
DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null
export DBUS_SESSION_BUS_ADDRESS

# The window manager has taken the display once it names its check window on the root window.
if [ -n "$window_manager" ]; then
  config=$(mktemp -d) || { stop_server; exit 125; }
  XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$config "$window_manager" --sm-disable >/dev/null 2>&1 &
  manager=$!
  waited=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$manager" 2>/dev/null || [ $waited -ge 600 ]; then
      echo "xvfb_session: $window_manager did not take the display within 30 s" >&2
      rm -rf "$config"
      stop_server
      exit 125
    fi
    waited=$((waited + 1))
    sleep 0.05
  done
fi

# timeout signals the command's whole process group, so what it started in the background goes too.
timeout -k 10 "$seconds" "$@"
status=$?
if [ $status -eq 124 ] || [ $status -eq 137 ]; then
  echo "xvfb_session: $* did not end within $seconds s and was stopped" >&2
  status=124
fi
stop_server
[ -n "$window_manager" ] && rm -rf "$config"
exit $status
