#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
pulse_keep_source vosket_tone880.monitor
work_start
export QT_QPA_PLATFORM=offscreen
INI="$XDG_CONFIG_HOME/vosket/vosket.ini"

store_input() {
  mkdir -p "$(dirname "$INI")"
  printf '[Vosket]\nInputDevice=%s\nInputHostApi=PulseAudio\n' "$1" >"$INI"
}

# record NAME EXPECTED_HZ ARGS...: a closing 2 s mono record run that ends by itself with
# EXPECTED_STATUS; its file holds that tone.
EXPECTED_STATUS=0
record() {
  local name=$1 hz=$2
  shift 2
  local status=0
  pulse_run timeout $E2E_WAIT "$VOSKET" /REC /T 2 /F 22050 /B 16 /CH 1 "$@" "$WORK/$name.wav" /CLOSE \
    2>"$WORK/$name.err" || status=$?
  [ "$status" = "$EXPECTED_STATUS" ] || fail "$name: the record run ended with status $status, not $EXPECTED_STATUS: $(cat "$WORK/$name.err")"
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
# A stored device that is missing: the run records from the default device, says so on standard
# error and fails; with /IN the stored choice does not matter.
store_input vosket_unplugged
EXPECTED_STATUS=1 record stored_missing 440
grep -qxF "vosket: デバイス「vosket_unplugged」が見つからないため、既定のデバイスを使います。" "$WORK/stored_missing.err" ||
  fail "the run on the default device did not say so: $(cat "$WORK/stored_missing.err")"
grep -q '^InputDevice=vosket_unplugged' "$INI" || fail "the missing device's choice was not kept"
record stored_missing_in 880 /IN vosket_tone880.monitor
! grep -q "^vosket: " "$WORK/stored_missing_in.err" || fail "a run given /IN spoke of the stored device: $(cat "$WORK/stored_missing_in.err")"

# An unknown device refuses the run: it says so on standard error, ends with status 1 and creates
# no file.
rm -f "$XDG_CONFIG_HOME/vosket/vosket.ini"
status=0
pulse_run timeout $E2E_WAIT "$VOSKET" /REC /IN nosuchdevice "$WORK/refused.wav" /CLOSE 2>"$WORK/refused.err" || status=$?
[ "$status" = 1 ] || fail "a run with an unknown /IN device ended with status $status, not 1"
grep -qF "vosket: コマンドラインの「/IN」のデバイスが見つかりません。" "$WORK/refused.err" ||
  fail "a run with an unknown /IN device did not say why: $(cat "$WORK/refused.err")"
[ ! -e "$WORK/refused.wav" ] || fail "a run with an unknown /IN device recorded"
echo "device choice on PulseAudio: ok"
