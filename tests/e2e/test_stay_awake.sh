#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop kept awake while the program records, and the sound server told who records. A
# private session bus with a stand-in for the desktop portal (tests/helpers/fake_portal, which
# logs each call) and no system bus, so no logind; the private PulseAudio daemon of pulse_env.sh.
# 1. A closing record run: while it records, the server lists its stream under the program's name,
#    icon and role and the file's name, and the portal holds an inhibit of suspend and idle
#    (flags 12); once the run has ended, that inhibit has been closed. A play of the file is
#    listed under its name and inhibits nothing.
# 2. The main window records until the sound server is killed: the inhibit made for it is closed.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
VOSKET="$BUILD/vosket"
FAKE="$BUILD/tests/fake_portal"
DRIVER="$BUILD/tests/meter_window"
. "$(dirname "$0")/pulse_env.sh"
pulse_start
work_start
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

session_bus_start
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$WORK/no-system-bus"
LOG="$WORK/portal.log"
"$FAKE" "$LOG" &
PULSE_PIDS+=($!)
wait_until $E2E_WAIT "the stand-in portal to own its name" grep -qx ready "$LOG"

# Waits for a process of the test's own and drops its id from those ended at exit, which a later
# process may be given; its status in $status.
wait_own() {
  status=0
  wait "$1" || status=$?
  pulse_forget "$1"
}

count() { grep -c "^$1 " "$LOG" || true; }
e2e_state() { echo "portal log: $(tr '\n' '|' <"$LOG")"; }

# The program's stream among the server's source outputs (or, given sink-inputs, its plays): its
# block of `pactl list`.
vosket_stream() {
  pactl list "${1:-source-outputs}" 2>/dev/null |
    awk '/^Source Output #/ { if (b ~ /application.name = "Vosket"/) printf "%s", b; b = "" } { b = b $0 "\n" }
         END { if (b ~ /application.name = "Vosket"/) printf "%s", b }'
}

# 1. A closing record run into a name with a blank.
"$VOSKET" /REC /T 8 /F 22050 /B 16 /CH 1 "$WORK/take one.wav" /CLOSE 2>"$WORK/run.err" &
run=$!
PULSE_PIDS+=($run)
stream_listed() {
  kill -0 "$run" 2>/dev/null || fail "the record run ended before its stream was seen: $(cat "$WORK/run.err")"
  [ -n "$(vosket_stream)" ]
}
wait_until $E2E_WAIT "the recording's stream on the sound server" stream_listed
stream=$(vosket_stream)
for property in 'application.name = "Vosket"' 'application.icon_name = "vosket"' 'application.id = "vosket"' \
                'media.role = "production"' 'media.name = "take one.wav"'; do
  grep -qF "$property" <<<"$stream" || fail "the recording's stream lacks $property: $stream"
done
echo "stream properties: ok"
inhibited() { [ "$(count inhibit)" -ge 1 ]; }
wait_until $E2E_WAIT "the inhibit while recording" inhibited
grep -q "^inhibit flags=12 reason=録音中 handle=/org/freedesktop/portal/desktop/request/" "$LOG" ||
  fail "the inhibit was not of suspend and idle for the recording: $(cat "$LOG")"
kill -0 "$run" 2>/dev/null && [ "$(count close)" = 0 ] || fail "the inhibit was closed before the recording had ended"
wait_own "$run"
[ "$status" = 0 ] || fail "the record run ended with status $status: $(cat "$WORK/run.err")"
first=$(sed -n 's/^inhibit .* handle=//p' "$LOG" | head -n 1)
grep -qx "close handle=$first" "$LOG" || fail "the recording's inhibit was not closed: $(cat "$LOG")"
[ "$(count inhibit)" = 1 ] || fail "more than one inhibit for one recording: $(cat "$LOG")"
echo "inhibit held while recording, closed after the stop: ok"

# A play of the recording is listed under the file's name too, and keeps nobody awake.
"$VOSKET" /PLAY "$WORK/take one.wav" /CLOSE 2>"$WORK/play.err" &
run=$!
PULSE_PIDS+=($run)
play_listed() {
  kill -0 "$run" 2>/dev/null || fail "the play run ended before its stream was seen: $(cat "$WORK/play.err")"
  [ -n "$(vosket_stream sink-inputs)" ]
}
wait_until $E2E_WAIT "the play's stream on the sound server" play_listed
stream=$(vosket_stream sink-inputs)
for property in 'media.role = "production"' 'media.name = "take one.wav"'; do
  grep -qF "$property" <<<"$stream" || fail "the play's stream lacks $property: $stream"
done
wait_own "$run"
[ "$status" = 0 ] || fail "the play run ended with status $status: $(cat "$WORK/play.err")"
[ "$(count inhibit)" = 1 ] || fail "a play asked the desktop to stay awake: $(cat "$LOG")"
echo "play stream properties: ok"

# 2. The main window records until the sound server goes away.
"$DRIVER" "$WORK/lost.wav" "$WORK/ready" >"$WORK/out.txt" 2>&1 &
driver=$!
PULSE_PIDS+=($driver)
under_way() { [ -e "$WORK/ready" ] || { kill -0 "$driver" 2>/dev/null || fail "$(cat "$WORK/out.txt")"; false; }; }
wait_until $E2E_WAIT "the second recording to get under way" under_way
second_made() { [ "$(count inhibit)" = 2 ]; }
wait_until $E2E_WAIT "the second recording's inhibit" second_made
[ "$(count close)" = 1 ] || fail "the second recording's inhibit was closed while it ran: $(cat "$LOG")"
second=$(sed -n 's/^inhibit .* handle=//p' "$LOG" | sed -n 2p)
server=${PULSE_PIDS[0]}  # the sound server, started first
kill -9 "$server"
wait_own "$server"
second_closed() { grep -qx "close handle=$second" "$LOG"; }
wait_until $E2E_WAIT "the inhibit to be closed once the server was lost" second_closed
wait_own "$driver"
cat "$WORK/out.txt"
[ "$status" = 0 ] || fail "the window did not come through the server's end (status $status)"
echo "inhibit closed after the sound server was lost: ok"
