#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program on a real X server (Xvfb) and a private PulseAudio daemon whose source is a
# 440 Hz tone, recording from its command line in the modern formats: 48 kHz 24-bit stereo and
# 96 kHz 32-bit float. Each closing run holds exactly the timer's frames, in a WAVE_FORMAT_EXTENSIBLE
# file that SoX reads alike, with the tone in it.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
VOSKET="$BUILD/vosket"
REPORT="$BUILD/tests/wav_tone_report"
. "$(dirname "$0")/pulse_env.sh"

# The usage text names the float size.
QT_QPA_PLATFORM=no-such-platform "$VOSKET" --help | grep -q -- "32F" || fail "--help does not name /B 32F"

pulse_start
work_start
x_start
export QT_QPA_PLATFORM=xcb

# record NAME SECONDS RATE BITS CODING: a closing record run, then its file checked.
record() {
  local name=$1 seconds=$2 rate=$3 bits=$4 coding=$5 file="$WORK/$1.wav"
  local word=$bits
  [ "$coding" = float ] && word="${bits}F"
  pulse_run timeout $E2E_WAIT "$VOSKET" /REC /T "$seconds" /F "$rate" /B "$word" "$file" /CLOSE ||
    fail "$name: the record run did not end cleanly"
  declare -A got
  while IFS='=' read -r key value; do got[$key]=$value; done < <("$REPORT" "$file")
  echo "$name: rate=${got[rate]} bits=${got[bits]} channels=${got[channels]} frames=${got[frames]} tone=${got[tone]} rms=${got[rms]} tag=${got[tag]} coding=${got[coding]}"
  [ "${got[rate]}" = "$rate" ] && [ "${got[bits]}" = "$bits" ] && [ "${got[channels]}" = 2 ] ||
    fail "$name: expected $rate Hz $bits bit stereo"
  [ "${got[tag]}" = 65534 ] && [ "${got[coding]}" = "$coding" ] || fail "$name: expected extensible $coding"
  [ "${got[frames]}" = $((seconds * rate)) ] || fail "$name: expected exactly $seconds s of frames"
  awk -v h="${got[tone]}" 'BEGIN { exit !(h > 430 && h < 450) }' || fail "$name: expected the 440 Hz tone"
  awk -v r="${got[rms]}" 'BEGIN { exit !(r > 0.05) }' || fail "$name: the recording is silent"
  # Another reader agrees on the frames.
  local frames
  frames=$(soxi -s "$file")
  [ "$frames" = $((seconds * rate)) ] || fail "$name: SoX reads $frames frames"
}

record rec48k24 3 48000 24 pcm
record rec96kfloat 2 96000 32 float
echo "modern formats on PulseAudio: ok"
