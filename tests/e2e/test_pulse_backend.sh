#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sound-server backend against a private PulseAudio server with two tones, 440 Hz and 880 Hz
# (two null sinks, each played by module-sine, recorded through their monitors), and a silent
# sink to play to: listing, recording and playing on chosen devices, then the server going away
# under running streams, then no server at all.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
CHECK="$BUILD/tests/pulse_backend_check"
. "$(dirname "$0")/pulse_env.sh"
pulse_start
pactl load-module module-null-sink sink_name=vosket_tone880 "sink_properties='device.description=\"Tone 880\"'" >/dev/null
pactl load-module module-sine sink=vosket_tone880 frequency=880 >/dev/null
pactl load-module module-null-sink sink_name=vosket_side "sink_properties='device.description=\"Side Speakers\"'" >/dev/null
# Keepers for the new null devices, as pulse_env.sh has for its own.
pulse_keep_sink vosket_side
pulse_keep_source vosket_tone880.monitor

pulse_run "$CHECK" --gtest_filter='WithServer.*'
pulse_run "$CHECK" --gtest_filter='ServerGoesAway.*'
PULSE_SERVER=unix:/nonexistent pulse_run "$CHECK" --gtest_filter='WithoutServer.*'
echo "pulse backend: ok"
