#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The accessibility tests again where a screen reader would meet the program: on a real X server
# (Xvfb) with the desktop's accessibility bus (at-spi-bus-launcher, on a session bus of this
# test's own). Qt's bridge to that bus is then active, so the events a reader would hear are sent,
# and the tests check them too (VOSKET_TEST_ACCESSIBILITY_BUS), not only what a reader reads.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
. "$(dirname "$0")/pulse_env.sh"

# No sound here: only the private folders that x_start and the program use.
PULSE_TMP=$(mktemp -d)
export HOME="$PULSE_TMP/home" XDG_RUNTIME_DIR="$PULSE_TMP/run" XDG_CONFIG_HOME="$PULSE_TMP/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
WORK="$PULSE_TMP/work"
mkdir -p "$WORK"
x_start

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 VOSKET_TEST_ACCESSIBILITY_BUS=1
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi-bus-launcher is not installed (at-spi2-core)"
# dbus-run-session ends its bus when the script it runs ends; that script ends the launcher (and
# with it the accessibility bus it started) on every path.
status=0
dbus-run-session -- bash -c '
  "$1" --launch-immediately &
  launcher=$!
  trap "kill $launcher 2>/dev/null; wait $launcher 2>/dev/null" EXIT
  "$2" --gtest_filter="Accessibility.*"
' bus "$launcher" "$BUILD/tests/test_ui" || status=$?
[ "$status" = 0 ] || fail "the accessibility tests failed on the accessibility bus"
echo "accessibility on the bus: ok"
