#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sound device on real PortAudio through a private PulseAudio daemon: records 2 s of the
# 440 Hz source into a new file, checks the frames, plays a file to the null sink to its end, and
# fails at once when the server cannot be reached.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
CHECK="$BUILD/tests/device_pulse_check"
. "$(dirname "$0")/pulse_env.sh"
pulse_start
WORK="$PULSE_TMP/work"
mkdir -p "$WORK"
export TMP="$WORK"

pulse_run "$CHECK" record "$WORK/rec.wav" 2000
read -r _ frames _ hz _ quiet < <("$CHECK" tone "$WORK/rec.wav")
echo "recorded: $frames frames, $hz Hz, $quiet quiet windows"
[ "$frames" -eq 88200 ] || { echo "expected exactly 88200 frames" >&2; exit 1; }
awk -v h="$hz" 'BEGIN { exit !(h > 430 && h < 450) }' || { echo "expected a 440 Hz tone" >&2; exit 1; }
[ "$quiet" -eq 0 ] || { echo "the tone has gaps" >&2; exit 1; }

pulse_run "$CHECK" play "$WORK/rec.wav"

# With no sound server to reach, both fail at once with the no-device code and leave no take.
for cmd in "play $WORK/rec.wav" "record $WORK/none.wav 500"; do
  out=$(PULSE_SERVER=unix:/nonexistent timeout $E2E_WAIT "$CHECK" $cmd || true)
  [ "$out" = "${cmd%% *} 516" ] || { echo "without a server, '$cmd' said '$out'" >&2; exit 1; }
done
if ls "$WORK"/~MCI*.TMP >/dev/null 2>&1; then echo "a take was left behind" >&2; exit 1; fi
echo "device on PulseAudio: ok"
