#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's media controls reach the running program over MPRIS 2: on a private session bus
# (dbus-send as the media widget) and the private PulseAudio daemon of pulse_env.sh, the window
# opened on a file owns org.mpris.MediaPlayer2.vosket, shows the file in its metadata, and plays,
# pauses and stops it as told, the play heard by the sound server.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
VOSKET="$BUILD/vosket"
. "$(dirname "$0")/pulse_env.sh"
pulse_start
work_start
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

session_bus_start

player() {
  dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.vosket /org/mpris/MediaPlayer2 "$@"
}
property() { player org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player "string:$1" 2>/dev/null; }
status_is() { property PlaybackStatus | grep -qF "string \"$1\""; }
plays_heard() { pactl list short sink-inputs 2>/dev/null | grep -q .; }
e2e_state() { echo "status: $(property PlaybackStatus | tail -n 1); program: $(cat "$WORK/run.err")"; }

sox -n -r 8000 -c 1 -b 16 "$WORK/tone.wav" synth 60 sine 440
"$VOSKET" "$WORK/tone.wav" 2>"$WORK/run.err" &
PULSE_PIDS+=($!)
wait_until $E2E_WAIT "the program's MPRIS name" status_is Stopped
property Metadata | grep -qF 'string "tone.wav"' || fail "the metadata lacks the file's name: $(property Metadata)"
property Metadata | grep -qF "file://$WORK/tone.wav" || fail "the metadata lacks the file's URL: $(property Metadata)"
echo "registered with the open file: ok"

player org.mpris.MediaPlayer2.Player.PlayPause >/dev/null
wait_until $E2E_WAIT "the play" status_is Playing
wait_until $E2E_WAIT "the play's stream on the sound server" plays_heard
player org.mpris.MediaPlayer2.Player.Pause >/dev/null
wait_until $E2E_WAIT "the pause" status_is Paused
player org.mpris.MediaPlayer2.Player.Stop >/dev/null
wait_until $E2E_WAIT "the stop" status_is Stopped
echo "play, pause and stop: ok"
