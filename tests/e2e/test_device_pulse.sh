#!/bin/bash
# The sound device on real PortAudio through a private PulseAudio daemon: records 2 s of the
# 440 Hz source into a new file, checks the frames, and plays a file to the null sink to its end.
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
echo "device on PulseAudio: ok"
