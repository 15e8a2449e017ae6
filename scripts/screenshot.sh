#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/main-window.png, the picture of the main window that the README shows, from the real
# program: builds the helper tests/helpers/main_window_shot (Vosket's own start-up with a grab of
# the window), and runs it offscreen with a private home and a short generated WAV file loaded.
# Usage: scripts/screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/main-window.png

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target main_window_shot >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/録音" "$work/runtime" "$root/docs"
chmod 700 "$work/runtime"
wav=$work/home/録音/インタビュー.wav
sox -n -r 44100 -b 16 -c 2 "$wav" synth 12.5 sine 440 tremolo 0.35 90 fade 0.3 12.5 2 vol 0.8

# Twice the normal scale, so that the picture stays sharp on the README's page.
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
XDG_RUNTIME_DIR="$work/runtime" TMP="$work/home" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 \
  "$build/tests/main_window_shot" "$out" "$wav" </dev/null
echo "saved $out"
