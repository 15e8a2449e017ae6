#!/bin/bash
# A recording of the built program killed with SIGKILL on a private PulseAudio daemon whose source
# is a 440 Hz tone: while the recorder runs, a second program leaves its take alone; once it is
# dead, a closing run of another program finds the take, mends its header from the file's length
# and leaves it for the next interactive start, naming it on standard error.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
VOSKET="$BUILD/vosket"
REPORT="$BUILD/tests/wav_tone_report"
. "$(dirname "$0")/pulse_env.sh"

pulse_start
WORK="$PULSE_TMP/work"
mkdir -p "$WORK/tmp"
export XDG_DATA_HOME="$HOME/.local/share" XDG_DOCUMENTS_DIR="$HOME/Documents"
export TMPDIR="$WORK/tmp" QT_QPA_PLATFORM=offscreen
unset TMP TEMP
sox -n -r 22050 -b 16 -c 1 "$WORK/short.wav" synth 2 sine 440

# The bytes of a take of 44.1 kHz 16-bit stereo: its 80-byte header and the samples.
header=80
rate_bytes=176400
for kill_ms in 1700 5000; do
  rm -f "$WORK/tmp/"~MCI*.TMP
  "$VOSKET" /REC /T 30 /F 44100 /B 16 /CH 2 "$WORK/rec$kill_ms.wav" /CLOSE &
  recorder=$!
  PULSE_PIDS+=($recorder)
  want=$((header + rate_bytes * kill_ms / 1000))
  take=""
  deadline=$((SECONDS + 30))
  while [ $SECONDS -lt $deadline ]; do
    take=$(ls "$WORK/tmp/"~MCI*.TMP 2>/dev/null | head -1 || true)
    [ -n "$take" ] && [ "$(stat -c %s "$take")" -ge "$want" ] && break
    sleep 0.05
  done
  [ -n "$take" ] && [ "$(stat -c %s "$take")" -ge "$want" ] || fail "the recording did not reach $kill_ms ms"

  # A take of a running program is not offered.
  pulse_run timeout 60 "$VOSKET" /PLAY "$WORK/short.wav" /CLOSE 2>"$WORK/living.err" || fail "the play run failed"
  ! grep -qF "$take" "$WORK/living.err" || fail "the take of a running recorder was offered"

  kill -KILL "$recorder"
  wait "$recorder" 2>/dev/null || true
  recorded=$(stat -c %s "$take")

  pulse_run timeout 60 "$VOSKET" /PLAY "$WORK/short.wav" /CLOSE 2>"$WORK/dead.err" || fail "the play run failed"
  cat "$WORK/dead.err" >&2
  grep -qF "vosket: $take: 中断された録音を次の起動まで残します。" "$WORK/dead.err" || fail "the lost take was not named on standard error"
  [ -f "$take" ] || fail "the lost take was removed"
  declare -A got=()
  while IFS='=' read -r key value; do got[$key]=$value; done < <("$REPORT" "$take")
  size=$(stat -c %s "$take")
  echo "killed at $kill_ms ms: $recorded bytes, frames=${got[frames]} tone=${got[tone]}"
  [ "$((header + ${got[frames]} * 4))" = "$size" ] || fail "the mended header does not give the file's length"
  [ "${got[frames]}" -ge "$(((kill_ms - 1000) * 44100 / 1000))" ] || fail "the take holds less than all but the last second"
  awk -v h="${got[tone]}" 'BEGIN { exit !(h > 430 && h < 450) }' || fail "expected the 440 Hz tone in the take"
done

echo "lost take on PulseAudio: ok"
