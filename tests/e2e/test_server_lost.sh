#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window recording the private PulseAudio daemon's 440 Hz tone: the level meter moves;
# then the daemon is killed mid-recording. The recording must end with a message, the program
# must still answer, and the saved file must hold the tone recorded until then.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
DRIVER="$BUILD/tests/meter_window"
REPORT="$BUILD/tests/wav_tone_report"
. "$(dirname "$0")/pulse_env.sh"
pulse_start
work_start

"$DRIVER" "$WORK/recorded.wav" "$WORK/ready" >"$WORK/out.txt" 2>&1 &
driver=$!
PULSE_PIDS+=($driver)
# The driver marks the recording under way once it holds a second of sound.
under_way() { [ -e "$WORK/ready" ] || { kill -0 "$driver" 2>/dev/null || fail "$(cat "$WORK/out.txt")"; false; }; }
wait_until $E2E_WAIT "the recording to get under way" under_way
kill -9 "${PULSE_PIDS[0]}"  # the daemon, started first
status=0
wait "$driver" || status=$?
cat "$WORK/out.txt"
[ "$status" = 0 ] || { echo "the program did not come through the server's end (status $status)" >&2; exit 1; }
grep -q "^meter moved" "$WORK/out.txt" || { echo "the meter did not move" >&2; exit 1; }
declare -A got
while IFS='=' read -r key value; do got[$key]=$value; done < <("$REPORT" "$WORK/recorded.wav")
echo "saved: frames=${got[frames]} tone=${got[tone]}"
awk -v f="${got[frames]}" 'BEGIN { exit !(f >= 0.5 * 44100) }' || { echo "expected the sound before the kill" >&2; exit 1; }
awk -v h="${got[tone]}" 'BEGIN { exit !(h > 430 && h < 450) }' || { echo "expected the 440 Hz tone" >&2; exit 1; }
echo "server lost while recording: ok"
