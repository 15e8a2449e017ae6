#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cuts taken back and made again as a person would, with the keyboard on a real X server (Xvfb):
# marks typed in their dialog, the cut of both ends from the Edit menu and confirmed, then Ctrl+Z,
# Ctrl+Shift+Z, Ctrl+Z and Ctrl+Y, each leaving the file on disk byte for byte as it was then.
# What undo keeps beside the file goes when the program ends through File > End; what a killed
# program kept goes at the next start.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
VOSKET="$BUILD/vosket"
. "$(dirname "$0")/pulse_env.sh"

pulse_start
work_start
export XDG_STATE_HOME="$HOME/.local/state"
x_start
export QT_QPA_PLATFORM=xcb

e2e_state() { echo "windows shown:$(shown_windows); the program's standard error: $(tail -n 30 "$WORK/window.err" 2>/dev/null)"; }

# Four seconds of 16-bit mono at 22.05 kHz: 176,400 bytes of sound after a 44-byte header.
sox -n -r 22050 -b 16 -c 1 "$WORK/a.wav" synth 4 sine 440
cp "$WORK/a.wav" "$WORK/before.wav"
TITLE="$WORK/a.wav - Vosket"

# What undo keeps: hidden files beside the file, and their records in the state folder.
kept_files() { find "$WORK" -maxdepth 1 -name '.~vosket-*' | wc -l; }
kept_records() { find "$XDG_STATE_HOME/vosket/kept" -type f 2>/dev/null | wc -l; }
nothing_kept() { [ "$(kept_files)" = 0 ] && [ "$(kept_records)" = 0 ]; }
size_is() { [ "$(stat -c %s "$1")" = "$2" ]; }
same_as() { cmp -s "$WORK/a.wav" "$1"; }

start_window() {
  "$VOSKET" "$WORK/a.wav" 2>"$WORK/window.err" &
  VOSKET_PID=$!
  PULSE_PIDS+=($VOSKET_PID)
  MAIN=$(wait_window "$TITLE" "the file given on the command line, opened")
  keys_to_main
}

# With no window manager, a closed dialog leaves the keyboard nowhere: a click on the main
# window's status bar (which changes nothing) gives it back, as a person would click the window.
keys_to_main() {
  main_has_keys && return 0
  eval "$(xdotool getwindowgeometry --shell "$MAIN")"
  click_for_keys "$MAIN" 20 $((HEIGHT - 8))
}

# An ended program's id may be reused: it is not killed again on the way out.
forget_program() { pulse_forget "$VOSKET_PID"; }

# The process's windows shown: the main window, and one more while a menu is open.
windows_of_program() { xdotool search --onlyvisible --pid "$VOSKET_PID" 2>/dev/null | wc -l; }
menu_open() { [ "$(windows_of_program)" -ge 2 ]; }
main_has_keys() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$MAIN" ]; }

# Types mark 1 and mark 2 (seconds) into 編集 > マーク直接入力 (Ctrl+D).
type_marks() {
  keys_to_main
  xdotool key ctrl+d
  local dialog
  dialog=$(wait_window "ﾏｰｸ直接入力" "the mark dialog after Ctrl+D")
  dialog_has_keys() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; }
  wait_until $E2E_WAIT "the mark dialog to have the keyboard" dialog_has_keys
  xdotool key ctrl+a BackSpace
  xdotool type --delay 30 "$1"
  xdotool key Tab ctrl+a BackSpace
  xdotool type --delay 30 "$2"
  xdotool key Return
  wait_window_gone "ﾏｰｸ直接入力" "OK in the mark dialog"
}

# Opens the Edit menu and picks the item whose access key is $1, then answers OK to the
# confirmation (its Cancel is the default, so Shift+Tab goes to OK first).
cut_from_menu() {
  keys_to_main
  xdotool key alt+e
  wait_until $E2E_WAIT "the Edit menu to open" menu_open
  xdotool key "$1"
  local box
  box=$(wait_window "VOSKET" "the cut's confirmation")
  box_has_keys() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ]; }
  wait_until $E2E_WAIT "the confirmation to have the keyboard" box_has_keys
  xdotool key shift+Tab space
  wait_window_gone "VOSKET" "OK in the confirmation"
}

# A key of the main window, then the file as it should then be.
press() {
  keys_to_main
  xdotool key "$1"
  wait_until $E2E_WAIT "$1 to leave the file as $2" same_as "$WORK/$2"
}

start_window
type_marks 1 3
cut_from_menu g  # マーク1以前とマーク2以後をｶｯﾄ(G)
wait_until $E2E_WAIT "the cut to keep two seconds" size_is "$WORK/a.wav" $((44 + 88200))
cp "$WORK/a.wav" "$WORK/cut.wav"
[ "$(kept_files)" -ge 1 ] || fail "the cut kept nothing to undo it with"

press ctrl+z before.wav
press ctrl+shift+z cut.wav
press ctrl+z before.wav
press ctrl+y cut.wav
echo "undo and redo from the keyboard: ok"

# File > End: what undo kept goes with the program.
keys_to_main
xdotool key alt+f
wait_until $E2E_WAIT "the File menu to open" menu_open
xdotool key e
status=0
wait "$VOSKET_PID" || status=$?
forget_program
[ "$status" = 0 ] || fail "File > End ended with status $status"
nothing_kept || fail "left after File > End: $(kept_files) hidden files, $(kept_records) records"
same_as "$WORK/cut.wav" || fail "the file changed at the end"
echo "nothing kept after File > End: ok"

# A program killed with undo data: the next start removes it, and the file stays as cut.
start_window
type_marks 0.5 ""
cut_from_menu f  # マーク1以前をｶｯﾄ(F)
wait_until $E2E_WAIT "the cut to keep 1.5 seconds" size_is "$WORK/a.wav" $((44 + 66150))
cp "$WORK/a.wav" "$WORK/cut2.wav"
[ "$(kept_files)" -ge 1 ] || fail "the second cut kept nothing to undo it with"
kill -KILL "$VOSKET_PID"
wait "$VOSKET_PID" 2>/dev/null || true
forget_program
[ "$(kept_files)" -ge 1 ] || fail "the killed program's undo data went before the next start"
start_window
wait_until $E2E_WAIT "the next start to remove what the killed program kept" nothing_kept
same_as "$WORK/cut2.wav" || fail "the next start changed the file"
echo "a killed program's undo data removed at the next start: ok"
