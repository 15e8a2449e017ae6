#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program run from its command line as a user would, offscreen, on a private PulseAudio
# daemon whose source is a 440 Hz tone: a closing record run in a given format and time, one that a
# full disk cuts short, closing runs that cannot go ahead, a closing play run of a name with a
# blank, and --version and --help, which end before any window.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
VOSKET="$BUILD/vosket"
REPORT="$BUILD/tests/wav_tone_report"
. "$(dirname "$0")/pulse_env.sh"

# A platform that does not exist: any attempt to make a window would end the program with an error.
version=$(QT_QPA_PLATFORM=no-such-platform "$VOSKET" --version) || fail "--version did not end cleanly"
[ "$version" = "Vosket 1.56.63" ] || fail "--version printed '$version'"
QT_QPA_PLATFORM=no-such-platform "$VOSKET" /? | grep -q -- "/RECOAD" || fail "/? does not list the keywords"

pulse_start
work_start
mkdir -p "$WORK/with blank"
export QT_QPA_PLATFORM=offscreen

# Record: the run creates the file, records until the timer, saves and ends by itself.
pulse_run timeout $E2E_WAIT "$VOSKET" /REC /T 3 /F 22050 /B 8 /CH 1 "$WORK/new.wav" /CLOSE ||
  fail "the record run did not end by itself"
declare -A got
while IFS='=' read -r key value; do got[$key]=$value; done < <("$REPORT" "$WORK/new.wav")
echo "recorded: rate=${got[rate]} bits=${got[bits]} channels=${got[channels]} frames=${got[frames]} tone=${got[tone]} rms=${got[rms]}"
[ "${got[rate]}" = 22050 ] && [ "${got[bits]}" = 8 ] && [ "${got[channels]}" = 1 ] ||
  fail "expected 22050 Hz 8 bit mono"
[ "${got[frames]}" = 66150 ] || fail "expected exactly 3 s of frames"
awk -v h="${got[tone]}" 'BEGIN { exit !(h > 430 && h < 450) }' || fail "expected the 440 Hz tone"
awk -v r="${got[rms]}" 'BEGIN { exit !(r > 0.05) }' || fail "the recording is silent"

# A full disk: no file of the run may grow past 256 KiB (SIGXFSZ ignored, so a write past it fails
# as on a full disk), which ends the 30 s recording after about 1.5 s. The run saves what it took,
# prints the device's reason on standard error and ends with status 1.
status=0
pulse_run timeout $E2E_WAIT bash -c 'ulimit -f 256 && trap "" XFSZ && exec "$@"' limited \
  "$VOSKET" /REC /T 30 /F 44100 /B 16 /CH 2 "$WORK/full.wav" /CLOSE 2>"$WORK/full.err" || status=$?
cat "$WORK/full.err" >&2
[ "$status" = 1 ] || fail "the run cut short by a full disk ended with status $status, not 1"
grep -qF "vosket: $WORK/full.wav: ディスクの空き容量が不足したため" "$WORK/full.err" ||
  fail "the run cut short by a full disk did not say so on standard error"
got=()
while IFS='=' read -r key value; do got[$key]=$value; done < <("$REPORT" "$WORK/full.wav")
echo "cut short: frames=${got[frames]} tone=${got[tone]}"
awk -v f="${got[frames]}" 'BEGIN { exit !(f > 0.5 * 44100 && f * 4 + 44 <= 256 * 1024) }' ||
  fail "expected the sound that fitted in 256 KiB to be saved"
awk -v h="${got[tone]}" 'BEGIN { exit !(h > 430 && h < 450) }' || fail "expected the 440 Hz tone in what was saved"

# Closing runs that cannot go ahead wait for nobody: the reason on standard error, status 1, and
# no file left that a recording could not use (4 and 12-bit samples are no whole bytes).
refused() {
  local name=$1 said=$2
  shift 2
  local status=0
  pulse_run timeout $E2E_WAIT "$VOSKET" "$@" /CLOSE 2>"$WORK/$name.err" </dev/null || status=$?
  [ "$status" = 1 ] || fail "$name: the refused run ended with status $status, not 1: $(cat "$WORK/$name.err")"
  grep -qF "vosket: $said" "$WORK/$name.err" || fail "$name: the refused run did not say '$said': $(cat "$WORK/$name.err")"
}
refused bits4 "この録音形式では新規作成できません。" /REC /T 2 /B 4 "$WORK/bits4.wav"
refused bits12 "この録音形式では新規作成できません。" /REC /T 2 /B 12 "$WORK/bits12.wav"
[ ! -e "$WORK/bits4.wav" ] && [ ! -e "$WORK/bits12.wav" ] || fail "a refused format left a file"
# 64-bit float plays through the decoder and is not recorded into (32-bit float is).
sox -n -r 22050 -e floating-point -b 64 -c 1 "$WORK/float.wav" synth 1 sine 440
cp "$WORK/float.wav" "$WORK/float.before"
refused float "コマンドラインで｢/rec｣が指定されていますが、WAVファイルに録音できませんでした。" /REC /T 2 "$WORK/float.wav"
cmp -s "$WORK/float.wav" "$WORK/float.before" || fail "the refused recording changed the float file"
refused missing "コマンドラインで｢/play｣が指定されていますが、指定のWAVファイルが存在しません。" /PLAY "$WORK/missing.wav"
echo "refused closing runs: ok"

# Play: a name with a blank, passed as one word; the run ends once the 2 s have played.
sox -n -r 22050 -b 16 -c 1 "$WORK/with blank/a b.wav" synth 2 sine 440
start=$(date +%s%N)
pulse_run timeout $E2E_WAIT "$VOSKET" /PLAY "$WORK/with blank/a b.wav" /CLOSE || fail "the play run did not end by itself"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
echo "play run: ${elapsed_ms} ms for 2000 ms of sound"
[ "$elapsed_ms" -ge 2000 ] || fail "the play run ended before the file had played"

echo "command line on PulseAudio: ok"
