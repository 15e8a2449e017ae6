#!/bin/bash
# The chosen input device, run from the command line on a private PulseAudio server with two
# tones: 440 Hz (the default source, vosket_tone.monitor) and 880 Hz (vosket_tone880.monitor).
# A recording from each, chosen by /IN and by the stored settings, holds that tone; a stored
# device that is missing falls back to the default.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
VOSKET="$BUILD/vosket"
REPORT="$BUILD/tests/wav_tone_report"
. "$(dirname "$0")/pulse_env.sh"

pulse_start
pactl load-module module-null-sink sink_name=vosket_tone880 "sink_properties='device.description=\"Tone 880\"'" >/dev/null
pactl load-module module-sine sink=vosket_tone880 frequency=880 >/dev/null
parec --latency-msec=10 -d vosket_tone880.monitor >/dev/null &
PULSE_PIDS+=($!)
sleep 1
work_start
export QT_QPA_PLATFORM=offscreen
INI="$XDG_CONFIG_HOME/vosket/vosket.ini"

store_input() {
  mkdir -p "$(dirname "$INI")"
  printf '[Vosket]\nInputDevice=%s\nInputHostApi=PulseAudio\n' "$1" >"$INI"
}

# record NAME EXPECTED_HZ ARGS...: a closing 2 s mono record run; its file holds that tone.
record() {
  local name=$1 hz=$2
  shift 2
  pulse_run timeout 60 "$VOSKET" /REC /T 2 /F 22050 /B 16 /CH 1 "$@" "$WORK/$name.wav" /CLOSE ||
    fail "$name: the record run did not end by itself"
  local tone
  tone=$("$REPORT" "$WORK/$name.wav" | sed -n 's/^tone=//p')
  echo "$name: tone=$tone Hz"
  awk -v h="$tone" -v e="$hz" 'BEGIN { exit !(h > e - 10 && h < e + 10) }' || fail "$name: expected $hz Hz"
}

record default 440
record in_name 880 /IN vosket_tone880.monitor
record in_description 880 /IN "monitor of tone 8"
record in_default_by_name 440 /IN vosket_tone.monitor
store_input vosket_tone880.monitor
record stored 880
record in_over_stored 440 /IN vosket_tone.monitor
store_input vosket_unplugged
record stored_missing 440
grep -q '^InputDevice=vosket_unplugged' "$INI" || fail "the missing device's choice was not kept"

# An unknown device refuses the run: the program starts idle, so no file is created.
rm -f "$XDG_CONFIG_HOME/vosket/vosket.ini"
timeout 5 "$VOSKET" /REC /IN nosuchdevice "$WORK/refused.wav" /CLOSE >/dev/null 2>&1 || true
[ ! -e "$WORK/refused.wav" ] || fail "a run with an unknown /IN device recorded"
echo "device choice on PulseAudio: ok"
