#!/bin/bash
# Runs a graph client under the X server of xvfb_session.sh and records what the X tools see of its
# window: geometry, a screenshot, and the events that clicks, keys and a resize produce.
#     gui_session.sh CLIENT GEOMETRY OUT_FOLDER
set -u
client=$1
geometry=$2
out=$3
unset QT_QPA_PLATFORM
"$client" "$geometry" "$out/export.ppm" 20 > "$out/events.txt" 2> "$out/client.err" &
pid=$!
echo "$pid" > "$out/pid"
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "QUENDAL Window #1" | head -1)
if [ -z "$wid" ]; then
  echo "no window" > "$out/failure"
  kill "$pid"
  exit 1
fi
sleep 1  # the first paint
xwininfo -id "$wid" > "$out/xwininfo.txt"
xwd -silent -id "$wid" | xwdtopnm 2> /dev/null | pnmtoplainpnm > "$out/screen.pnm"
pnmtoplainpnm "$out/export.ppm" > "$out/export.pnm"
if [ "$geometry" = "200x100" ]; then
  xdotool mousemove --window "$wid" 20 30 click 1
  sleep 0.4
  xdotool mousemove --window "$wid" 50 50 click 3
  sleep 0.4
  xdotool windowfocus --sync "$wid"
  xdotool key shift+F10
  sleep 0.4
  xdotool windowsize "$wid" 300 200
  sleep 0.6
  ls /dev/shm > "$out/shm_open.txt"
fi
xdotool windowfocus --sync "$wid"
xdotool key alt+F4
for _ in $(seq 100); do
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
wait "$pid"
echo $? > "$out/status"
sleep 0.5  # kordave's own end
ls /dev/shm > "$out/shm_after.txt"
