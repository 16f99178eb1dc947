#!/bin/sh
# Runs a command on an X server of its own (Xvfb) and stops it if it has not ended in time.
#     xvfb_session.sh SECONDS WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
# The exit status is the command's; 124 when it was stopped, 125 when the server did not start.
#
# The server picks a free display itself and names it only once it takes connections
# (-displayfd), so runs in parallel never race for a display number, and no client starts
# before its server is up.
set -u
seconds=$1
screen=$2
shift 2

shown=$(mktemp) || exit 125
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$shown" 2>/dev/null &
server=$!
stop_server() {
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

# timeout signals the command's whole process group, so what it started in the background goes too.
timeout -k 10 "$seconds" "$@"
status=$?
if [ $status -eq 124 ] || [ $status -eq 137 ]; then
  echo "xvfb_session: $* did not end within $seconds s and was stopped" >&2
  status=124
fi
stop_server
exit $status
