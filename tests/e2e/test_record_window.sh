#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window on real PortAudio through a private PulseAudio daemon, driven offscreen as a
# person would: File > New, 2 s with the media control's record button, stop, File > Save. The
# saved file must hold about 2 s of the 440 Hz source at the default format.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
DRIVER="$BUILD/tests/record_window"
REPORT="$BUILD/tests/wav_tone_report"
. "$(dirname "$0")/pulse_env.sh"
pulse_start
work_start

pulse_run "$DRIVER" "$WORK/recorded.wav" 2
declare -A got
while IFS='=' read -r key value; do got[$key]=$value; done < <("$REPORT" "$WORK/recorded.wav")
echo "saved: rate=${got[rate]} bits=${got[bits]} channels=${got[channels]} frames=${got[frames]} tone=${got[tone]} rms=${got[rms]}"
[ "${got[rate]}" = 44100 ] && [ "${got[bits]}" = 16 ] && [ "${got[channels]}" = 2 ] ||
  { echo "expected the default format, 44100 Hz 16 bit stereo" >&2; exit 1; }
# The stop is pressed once the recording holds 2 s; what came in until the press is kept too.
awk -v f="${got[frames]}" 'BEGIN { exit !(f >= 2 * 44100 && f <= 60 * 44100) }' ||
  { echo "expected at least the 2 s of sound" >&2; exit 1; }
awk -v h="${got[tone]}" 'BEGIN { exit !(h > 430 && h < 450) }' || { echo "expected the 440 Hz tone" >&2; exit 1; }
awk -v r="${got[rms]}" 'BEGIN { exit !(r > 0.05) }' || { echo "the recording is silent" >&2; exit 1; }
echo "record window on PulseAudio: ok"
