# A private PulseAudio daemon for end-to-end tests, reached through ALSA's pulse plugin: a null
# sink "vosket_out" for playback, and a null sink "vosket_tone" played by a 440 Hz sine whose
# monitor is the default source. Source this file, then call pulse_start; every process it starts
# is ended by its id when the script exits, on every path.
#
#   pulse_start          starts the daemon and the two keeper streams, waits until they run
#   pulse_run CMD...     runs CMD in the background, waits for it, returns its status
#   pulse_stop           ends everything started here (also run by the exit trap)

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
  PULSE_PIDS+=($!)
  local i
  for i in $(seq 1 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  if ! pactl info >/dev/null 2>&1; then
    echo "pulse_env: the daemon did not start" >&2
    cat "$PULSE_TMP/pulse.log" >&2
    return 1
  fi
  pactl set-default-sink vosket_out
  pactl set-default-source vosket_tone.monitor
  # Keep both null devices paced in real time from the first callback of the test.
  pacat -p --latency-msec=10 -d vosket_out </dev/zero &
  PULSE_PIDS+=($!)
  parec --latency-msec=10 -d vosket_tone.monitor >/dev/null &
  PULSE_PIDS+=($!)
  sleep 2
}

pulse_run() {
  "$@" &
  local pid=$!
  PULSE_PIDS+=($pid)
  local status=0
  wait "$pid" || status=$?
  local kept=() p
  for p in "${PULSE_PIDS[@]}"; do
    [ "$p" = "$pid" ] || kept+=("$p")
  done
  PULSE_PIDS=("${kept[@]}")  # a finished process's id may be reused: never kill it later
  return $status
}

# The program's folders inside the private home: WORK for the test's files, WORK/tmp for the takes
# (TMPDIR; TMP and TEMP, which the program reads first, unset). Call after pulse_start.
work_start() {
  WORK="$PULSE_TMP/work"
  mkdir -p "$WORK/tmp"
  export XDG_DATA_HOME="$HOME/.local/share" XDG_DOCUMENTS_DIR="$HOME/Documents" TMPDIR="$WORK/tmp"
  unset TMP TEMP
}

# Ends the test with a message; the exit trap stops what it started.
fail() {
  echo "$1" >&2
  exit 1
}
