#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A recording of the built program killed with SIGKILL on a private PulseAudio daemon whose source
# is a 440 Hz tone: while the recorder runs, a second program leaves its take alone; once it is
# dead, a closing run of another program finds the take, mends its header from the file's length
# and leaves it for the next interactive start, naming it on standard error. That start, on a
# private X server (Xvfb), offers the take in its recovery dialog, which is answered as a person
# would with the keyboard and the mouse (xdotool, through XTEST): save, a name typed into the file
# dialog. The saved file must hold all the tone that had reached the take, and the take be gone.
# Each step waits for the state it needs (a file, a window, the keyboard on a dialog), never for
# a time.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
VOSKET="$BUILD/vosket"
REPORT="$BUILD/tests/wav_tone_report"
. "$(dirname "$0")/pulse_env.sh"

pulse_start
work_start
export QT_QPA_PLATFORM=offscreen
sox -n -r 22050 -b 16 -c 1 "$WORK/short.wav" synth 2 sine 440

x_start

# What a failed wait reports: the windows shown and the end of the program's standard error.
e2e_state() { echo "windows shown:$(shown_windows); the program's standard error: $(tail -n 30 "$WORK/window.err" 2>/dev/null)"; }

# A 32-bit little-endian number of file $1 at byte $2.
u32_at() { od -An -tu4 -j "$2" -N 4 "$1" | tr -d ' '; }

# The bytes of a take of 44.1 kHz 16-bit stereo: its 80-byte header and the samples.
header=80
rate_bytes=176400
now_ms() { date +%s%3N; }
for kill_ms in 1700 5000; do
  rm -f "$WORK/tmp/"~MCI*.TMP
  "$VOSKET" /REC /T 30 /F 44100 /B 16 /CH 2 "$WORK/rec$kill_ms.wav" /CLOSE &
  recorder=$!
  PULSE_PIDS+=($recorder)
  # The take is created as the recording starts.
  take=""
  take_made() { take=$(ls "$WORK/tmp/"~MCI*.TMP 2>/dev/null | head -1 || true); [ -n "$take" ]; }
  wait_until $E2E_WAIT "the recorder's take in $WORK/tmp" take_made
  started=$(now_ms)

  if [ "$kill_ms" = 5000 ]; then
    # A take of a running program is not offered.
    pulse_run timeout $E2E_WAIT "$VOSKET" /PLAY "$WORK/short.wav" /CLOSE 2>"$WORK/living.err" || fail "the play run failed"
    ! grep -qF "$take" "$WORK/living.err" || fail "the take of a running recorder was offered"
  fi

  want=$((header + rate_bytes * kill_ms / 1000))
  wait_until $E2E_WAIT "the recording to reach $kill_ms ms" file_has_bytes "$take" "$want"
  kill -KILL "$recorder"
  recorded_ms=$(($(now_ms) - started))
  wait "$recorder" 2>/dev/null || true
  recorded=$(stat -c %s "$take")

  pulse_run timeout $E2E_WAIT "$VOSKET" /PLAY "$WORK/short.wav" /CLOSE 2>"$WORK/dead.err" || fail "the play run failed"
  cat "$WORK/dead.err" >&2
  grep -qF "vosket: $take: 中断された録音を次の起動まで残します。" "$WORK/dead.err" || fail "the lost take was not named on standard error"
  [ -f "$take" ] || fail "the lost take was removed"
  declare -A got=()
  while IFS='=' read -r key value; do got[$key]=$value; done < <("$REPORT" "$take")
  size=$(stat -c %s "$take")
  echo "killed after $recorded_ms ms of recording: $recorded bytes, frames=${got[frames]} tone=${got[tone]}"
  [ "$((header + ${got[frames]} * 4))" = "$size" ] || fail "the mended header does not give the file's length"
  [ "$((header + ${got[frames]} * 4))" -ge "$((recorded - 3))" ] ||
    fail "the mended take holds less than the $recorded bytes that had reached it before the kill"
  awk -v h="${got[tone]}" 'BEGIN { exit !(h > 430 && h < 450) }' || fail "expected the 440 Hz tone in the take"
  take_frames=${got[frames]}

  # The next interactive start offers the take: in its row's choice, "保存する" (the one after
  # "後で決める"), then OK, the default button. A click in the table gives it the focus (with no
  # window manager, the keyboard goes to the window under the pointer); Ctrl+Home, End go to the
  # first row's choice.
  QT_QPA_PLATFORM=xcb "$VOSKET" 2>"$WORK/window.err" &
  window_run=$!
  PULSE_PIDS+=($window_run)
  dialog=$(wait_window "中断された録音" "the recovery dialog at the start after the kill")
  others=$(xdotool search --onlyvisible --name '.+' | grep -vx "$dialog" | sort || true)
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  click_for_keys "$dialog" 20 $((HEIGHT / 2))
  xdotool key ctrl+Home End Down
  xdotool key Return
  saving=$(wait_window "名前を付けて保存" "the file dialog after choosing 保存する and OK in the recovery dialog")
  # The file name field (Alt+N, its label's key), a whole path typed in, Return.
  saved="$WORK/saved$kill_ms.wav"
  click_for_keys "$saving" 5 5
  xdotool key alt+n
  xdotool type --delay 30 "$saved"
  xdotool key Return
  wait_window_gone "名前を付けて保存" "the file dialog after typing the name and Return"
  wait_until $E2E_WAIT "the file saved as $saved" test -f "$saved"
  [ "$(xdotool search --onlyvisible --name '.+' | sort)" = "$others" ] ||
    fail "after the save a window was left or came up; windows shown:$(shown_windows)"
  kill "$window_run" 2>/dev/null || fail "the program ended by itself after the save: $(cat "$WORK/window.err")"
  wait "$window_run" 2>/dev/null || true
  pulse_forget "$window_run"

  "$REPORT" "$saved" >"$WORK/saved.report" || fail "the saved file is no PCM WAV file"
  got=()
  while IFS='=' read -r key value; do got[$key]=$value; done <"$WORK/saved.report"
  size=$(stat -c %s "$saved")
  echo "saved through the dialog: rate=${got[rate]} bits=${got[bits]} channels=${got[channels]} frames=${got[frames]} tone=${got[tone]}"
  [ "${got[rate]}" = 44100 ] && [ "${got[bits]}" = 16 ] && [ "${got[channels]}" = 2 ] ||
    fail "expected 44100 Hz 16-bit stereo in the saved file"
  [ "$(u32_at "$saved" 4)" = "$((size - 8))" ] && [ "$(u32_at "$saved" $((header - 4)))" = "$((size - header))" ] ||
    fail "the saved file's sizes do not give its length"
  [ "${got[frames]}" = "$take_frames" ] || fail "the saved file holds ${got[frames]} frames, the take $take_frames"
  awk -v h="${got[tone]}" 'BEGIN { exit !(h > 430 && h < 450) }' || fail "expected the 440 Hz tone in the saved file"
  [ -z "$(compgen -G "$WORK/tmp/~MCI*.TMP")" ] || fail "a take is still in the temporary folder after the save"
done

echo "lost take on PulseAudio, saved through the window on X: ok"
