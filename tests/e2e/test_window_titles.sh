#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program on a real X server (Xvfb), so that the title checked is the one the window
# system gets: a play run titles its window "Vosket (file)", exactly, with nothing appended.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
VOSKET="$BUILD/vosket"
. "$(dirname "$0")/pulse_env.sh"

pulse_start
work_start

x_start
export QT_QPA_PLATFORM=xcb

# The titles of the windows on the screen, as the window system holds them (UTF-8).
titles() {
  local id
  for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    xprop -id "$id" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
  done
}

sox -n -r 22050 -b 16 -c 1 "$WORK/a.wav" synth 4 sine 440
"$VOSKET" /PLAY "$WORK/a.wav" /CLOSE &
VOSKET_PID=$!
PULSE_PIDS+=($VOSKET_PID)
expected="Vosket ($WORK/a.wav)"
seen=""
run_titled() { seen=$(titles | grep -F "Vosket (" || true); [ -n "$seen" ]; }
wait_until $E2E_WAIT "the play run's window to be titled" run_titled
echo "window title: '$seen'"
[ "$seen" = "$expected" ] || fail "expected the title '$expected'"
status=0
wait "$VOSKET_PID" || status=$?
kept=()
for p in "${PULSE_PIDS[@]}"; do
  [ "$p" = "$VOSKET_PID" ] || kept+=("$p")
done
PULSE_PIDS=("${kept[@]}")  # ended: its id may be reused, never kill it later
[ "$status" = 0 ] || fail "the play run did not end cleanly"
echo "window titles on X: ok"
