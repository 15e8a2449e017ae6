# SPDX-License-Identifier: GPL-3.0-or-later
# A private PulseAudio daemon for end-to-end tests, reached through ALSA's pulse plugin: a null
# sink "vosket_out" for playback, and a null sink "vosket_tone" played by a 440 Hz sine whose
# monitor is the default source. Source this file, then call pulse_start; every process it starts
# is ended by its id when the script exits, on every path.
#
#   pulse_start          starts the daemon and the two keeper streams, waits until they run
#   pulse_keep_sink N    keeps the null sink N playing in real time (a keeper stream into it)
#   pulse_keep_source N  keeps the source N recording in real time (a keeper stream from it)
#   pulse_run CMD...     runs CMD in the background, waits for it, returns its status
#   pulse_forget PID     drops an ended process from those the exit ends
#   pulse_stop           ends everything started here (also run by the exit trap)
#   wait_until S WHAT CMD...  waits until CMD succeeds, failing after S seconds with WHAT
#   wait_window T WHY    the id of the shown window titled exactly T, once there is one
#   wait_window_gone T WHY   waits until no window titled T is shown
#   click_for_keys ID X Y    clicks in window ID and waits until it has the keyboard
#   session_bus_start    starts a private session bus and exports its address
#
# Nothing here waits for a time: each step waits for the state it needs, under a limit generous
# enough for a loaded machine, and a limit reached fails the test saying what did not happen.

PULSE_PIDS=()
PULSE_TMP=""

pulse_stop() {
  local pid
  for pid in "${PULSE_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${PULSE_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  PULSE_PIDS=()
  if [ -n "$PULSE_TMP" ]; then
    rm -rf "$PULSE_TMP"
    PULSE_TMP=""
  fi
}

trap pulse_stop EXIT
trap 'exit 130' INT TERM

# wait_until LIMIT WHAT CMD...: runs CMD every tenth of a second until it succeeds; after LIMIT
# seconds the test fails, saying what it waited for and, when the script defines e2e_state, what
# that prints of the state then.
wait_until() {
  local limit=$1 what=$2
  shift 2
  local deadline=$((SECONDS + limit))
  until "$@"; do
    if [ $SECONDS -ge $deadline ]; then
      declare -F e2e_state >/dev/null && what+="; $(e2e_state)"
      fail "waited $limit s for $what"
    fi
    sleep 0.1
  done
}

# The longest wait for one step; a loaded machine may take many times the usual.
E2E_WAIT=120

file_has_bytes() { [ -e "$1" ] && [ "$(stat -c %s "$1")" -ge "$2" ]; }
sink_running() { pactl list short sinks 2>/dev/null | awk -v n="$1" '$2 == n { found = $NF == "RUNNING" } END { exit !found }'; }

# A null device that starts stalls up to two seconds, and PortAudio spins meanwhile: a keeper
# stream keeps it paced in real time from a test's first callback. A sink's keeper plays silence
# into it until the sink runs; a source's keeper records it (slowly, 8000 bytes a second, thrown
# away but for its length) until two seconds of sound have come through, past any stall.
pulse_keep_sink() {
  pacat -p --latency-msec=10 -d "$1" </dev/zero &
  PULSE_PIDS+=($!)
  wait_until $E2E_WAIT "the sink $1 to run" sink_running "$1"
}
pulse_keep_source() {
  local heard="$PULSE_TMP/keeper-$1.raw"
  parec --latency-msec=10 --rate=8000 --channels=1 --format=u8 -d "$1" >"$heard" &
  PULSE_PIDS+=($!)
  wait_until $E2E_WAIT "two seconds of sound from the source $1" file_has_bytes "$heard" 16000
}

pulse_start() {
  PULSE_TMP=$(mktemp -d)
  export HOME="$PULSE_TMP/home"
  export XDG_RUNTIME_DIR="$PULSE_TMP/run"
  export XDG_CONFIG_HOME="$HOME/.config"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset PULSE_SERVER PULSE_LATENCY_MSEC
  cat >"$HOME/.asoundrc" <<'ASOUND'
pcm.!default { type pulse }
ctl.!default { type pulse }
ASOUND
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr --log-level=error \
    -L module-native-protocol-unix \
    -L "module-null-sink sink_name=vosket_out" \
    -L "module-null-sink sink_name=vosket_tone" \
    -L "module-sine sink=vosket_tone frequency=440" \
    2>"$PULSE_TMP/pulse.log" &
  local daemon=$!
  PULSE_PIDS+=($daemon)
  daemon_answers() {
    kill -0 "$daemon" 2>/dev/null || fail "pulse_env: the daemon ended: $(cat "$PULSE_TMP/pulse.log")"
    pactl info >/dev/null 2>&1
  }
  wait_until $E2E_WAIT "the sound server to answer ($(cat "$PULSE_TMP/pulse.log" 2>/dev/null))" daemon_answers
  pactl set-default-sink vosket_out
  pactl set-default-source vosket_tone.monitor
  pulse_keep_sink vosket_out
  pulse_keep_source vosket_tone.monitor
}

pulse_run() {
  "$@" &
  local pid=$!
  PULSE_PIDS+=($pid)
  local status=0
  wait "$pid" || status=$?
  pulse_forget "$pid"
  return $status
}

# Drops an ended process from those ended at exit: its id may be reused, never kill it later.
pulse_forget() {
  local kept=() p
  for p in "${PULSE_PIDS[@]}"; do
    [ "$p" = "$1" ] || kept+=("$p")
  done
  PULSE_PIDS=("${kept[@]}")
}

# The program's folders inside the private home: WORK for the test's files, WORK/tmp for the takes
# (TMPDIR; TMP and TEMP, which the program reads first, unset). Call after pulse_start.
work_start() {
  WORK="$PULSE_TMP/work"
  mkdir -p "$WORK/tmp"
  export XDG_DATA_HOME="$HOME/.local/share" XDG_DOCUMENTS_DIR="$HOME/Documents" TMPDIR="$WORK/tmp"
  unset TMP TEMP
}

# A private X server (Xvfb) on a display number it picks itself, ended with the rest; DISPLAY is
# set once it takes connections. Call after work_start.
x_start() {
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  local server=$!
  PULSE_PIDS+=($server)
  # The display number written is where the server listens; a client's connection is the proof.
  x_server_up() {
    kill -0 "$server" 2>/dev/null || fail "Xvfb ended: $(cat "$WORK/xvfb.log")"
    [ -s "$WORK/display" ] && xdpyinfo -display ":$(head -n 1 "$WORK/display")" >/dev/null 2>&1
  }
  wait_until $E2E_WAIT "Xvfb to take connections" x_server_up
  export DISPLAY=":$(head -n 1 "$WORK/display")"
}

# A private session bus (a dbus-daemon of the test's own, starting no services on demand), ended
# with the rest; DBUS_SESSION_BUS_ADDRESS is set once it has written its address. Call after
# work_start.
session_bus_start() {
  cat >"$WORK/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$WORK</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --nofork --print-address=3 --config-file="$WORK/bus.conf" 3>"$WORK/bus.address" 2>"$WORK/bus.log" &
  PULSE_PIDS+=($!)
  wait_until $E2E_WAIT "the session bus to start ($(cat "$WORK/bus.log"))" grep -q . "$WORK/bus.address"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus.address")
  export DBUS_SESSION_BUS_ADDRESS
}

# Ends the test with a message; the exit trap stops what it started.
fail() {
  echo "$1" >&2
  exit 1
}

# The titles of the windows shown, for the failure messages.
shown_windows() {
  local id names=""
  for id in $(xdotool search --onlyvisible --name '.+' 2>/dev/null); do
    names+=" '$(xdotool getwindowname "$id" 2>/dev/null)'"
  done
  echo "${names:- none}"
}

# The id of the shown window titled exactly $1; fails saying what it waited for ($2).
wait_window() {
  local found=""
  shown_titled() { found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true); [ -n "$found" ]; }
  wait_until $E2E_WAIT "the window '$1' ($2)" shown_titled "$1"
  echo "$found"
}

# Waits until no window titled $1 is shown; fails saying why it waited ($2).
wait_window_gone() {
  none_titled() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
  wait_until $E2E_WAIT "the window '$1' to go ($2)" none_titled "$1"
}

# Clicks at X Y of window ID and waits until that window has the keyboard: only then do keys
# typed go to it. With no window manager the keyboard follows the pointer until a program sets
# it, and Qt sets it on the window a click lands on; so first the pointer must be over ID (a
# window just shown, or one that another covered a moment ago, may not be under it yet).
click_for_keys() {
  local id=$1 x=$2 y=$3
  pointer_on() { xdotool mousemove --window "$1" "$2" "$3" && [ "$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')" = "$1" ]; }
  wait_until $E2E_WAIT "the pointer to be on the window '$(xdotool getwindowname "$id")'" pointer_on "$id" "$x" "$y"
  xdotool click 1
  has_keys() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
  wait_until $E2E_WAIT "the window '$(xdotool getwindowname "$id")' to have the keyboard" has_keys "$id"
}
