#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program natively on Wayland (a headless Weston), closed by its play run's own close:
# the settings then hold the window's size, and the position an X11 session stored stays as it was,
# since a Wayland client is told no position of its own. Skipped (77) where Weston or Qt's Wayland
# plug-in is missing or Weston cannot start headless.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
VOSKET="$BUILD/vosket"
. "$(dirname "$0")/pulse_env.sh"

skip() {
  echo "skipped: $1"
  exit 77
}
command -v weston >/dev/null || skip "weston is not installed"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 || skip "Qt's Wayland plug-in (qt6-wayland) is not installed"

pulse_start
work_start

# The compositor's socket in the private runtime folder that pulse_start made.
export WAYLAND_DISPLAY="vosket-e2e-$$"
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
PULSE_PIDS+=($WESTON_PID)
weston_listens() {
  kill -0 "$WESTON_PID" 2>/dev/null || skip "weston cannot run headless here: $(tail -n 3 "$WORK/weston.log")"
  [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]
}
wait_until $E2E_WAIT "weston to listen" weston_listens

# A position and no size, as an X11 session on a larger screen might have left them: off this
# screen, so that a restore elsewhere would move the window and store another position.
ini="$XDG_CONFIG_HOME/vosket/vosket.ini"
mkdir -p "$(dirname "$ini")"
printf '[frmMainPossition]\nTop=90000\nLeft=90000\n' >"$ini"

sox -n -r 22050 -b 16 -c 1 "$WORK/a.wav" synth 1 sine 440
status=0
export QT_QPA_PLATFORM=wayland
pulse_run "$VOSKET" /PLAY "$WORK/a.wav" /CLOSE || status=$?
[ "$status" = 0 ] || fail "the play run on Wayland did not end cleanly ($status)"

cat "$ini"
value() { sed -n "s/^$1=//p" "$ini"; }
[ -n "$(value Width)" ] && [ -n "$(value Height)" ] || fail "the size was not stored"
[ "$(value Top)" = 90000 ] && [ "$(value Left)" = 90000 ] || fail "the stored position changed"
echo "placement on Wayland: ok"
