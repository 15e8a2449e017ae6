#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Files whose writers were killed before they finished them, on a private PulseAudio daemon whose
# source is a 440 Hz tone: parecord (libsndfile), which leaves the sizes it wrote before any sound
# (RIFF 8, data 0), and SoX reading from a pipe, which leaves sizes past the end. The built
# program's closing play run must play all of such a file's sound, and a closing record run into
# it must keep every sample that was there after the new take, in a file with exact sizes.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
VOSKET="$BUILD/vosket"
REPORT="$BUILD/tests/wav_tone_report"
. "$(dirname "$0")/pulse_env.sh"

pulse_start
work_start
export QT_QPA_PLATFORM=offscreen

# A 32-bit little-endian number of file $1 at byte $2.
u32_at() { od -An -tu4 -j "$2" -N 4 "$1" | tr -d ' '; }

# Whether file $1 holds at least $2 bytes.
has_size() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$2" ]; }
# Waits until file $1 holds at least $2 bytes.
wait_size() { wait_until 120 "$1 to reach $2 bytes" has_size "$1" "$2"; }

# Kills the writer $1 with SIGKILL, as a crash or a power cut would end it, and forgets its id.
kill_writer() {
  kill -KILL "$1"
  wait "$1" 2>/dev/null || true
  local kept=() p
  for p in "${PULSE_PIDS[@]}"; do
    [ "$p" = "$1" ] || kept+=("$p")
  done
  PULSE_PIDS=("${kept[@]}")
}

# 44100 Hz, 16-bit stereo: 4 bytes a frame; 3 s of sound at least in each file.
want=$((44 + 3 * 44100 * 4))

parecord --file-format=wav --rate=44100 --channels=2 --format=s16le -d vosket_tone.monitor "$WORK/parecord.wav" &
PULSE_PIDS+=($!)
parecord_pid=$!
wait_size "$WORK/parecord.wav" "$want"
kill_writer "$parecord_pid"

# The pipe stays open for writing here, so that SoX never sees its input end and never finishes
# the file; opened for reading too, the open does not wait for SoX.
mkfifo "$WORK/pipe"
exec 3<>"$WORK/pipe"
sox -q -t raw -r 44100 -e signed -b 16 -c 2 "$WORK/pipe" "$WORK/sox.wav" &
PULSE_PIDS+=($!)
sox_pid=$!
timeout 30 sox -n -t raw -r 44100 -e signed -b 16 -c 2 - synth 4 sine 440 >"$WORK/pipe" ||
  fail "the tone could not be written into SoX's pipe"
wait_size "$WORK/sox.wav" "$want"
kill_writer "$sox_pid"
exec 3>&-

for name in parecord sox; do
  file="$WORK/$name.wav"
  size=$(stat -c %s "$file")
  data_at=$(grep -obUa data "$file" | head -n 1 | cut -d: -f1)
  [ -n "$data_at" ] || fail "$name: no data chunk"
  echo "$name left: RIFF size $(u32_at "$file" 4), data size $(u32_at "$file" $((data_at + 4))) at byte $data_at, $size bytes"
  declared=$(u32_at "$file" $((data_at + 4)))
  [ "$declared" = 0 ] || [ "$declared" -gt $((size - data_at - 8)) ] ||
    fail "$name: the file's data size is not an unfinished one: the test would check nothing"
  frames=$(((size - data_at - 8) / 4))
  tail -c +$((data_at + 9)) "$file" | head -c $((frames * 4)) >"$WORK/$name.sound"

  start=$(date +%s%N)
  pulse_run timeout 60 "$VOSKET" /PLAY "$file" /CLOSE || fail "$name: the play run failed or did not end"
  elapsed_ms=$((($(date +%s%N) - start) / 1000000))
  length_ms=$((frames * 1000 / 44100))
  echo "$name: play run took ${elapsed_ms} ms for ${length_ms} ms of sound"
  [ "$elapsed_ms" -ge "$length_ms" ] || fail "$name: the play run ended before the file had played"

  # Recorded at the start of the file, the new take goes before the sound that was there.
  pulse_run timeout 60 "$VOSKET" /REC /T 2 "$file" /CLOSE || fail "$name: the record run failed or did not end"
  declare -A got=()
  while IFS='=' read -r key value; do got[$key]=$value; done < <("$REPORT" "$file")
  echo "$name: after the record run: frames=${got[frames]} tone=${got[tone]}"
  [ "${got[frames]}" = $((2 * 44100 + frames)) ] || fail "$name: expected the 2 s take and all ${frames} frames that were there"
  [ "$(u32_at "$file" 4)" = $(($(stat -c %s "$file") - 8)) ] || fail "$name: the saved RIFF size is not exact"
  tail -c $((frames * 4)) "$file" | cmp -s - "$WORK/$name.sound" ||
    fail "$name: the sound that was there is not kept sample by sample after the take"
done

echo "unfinished files: ok"
