#!/usr/bin/env bash
# Runs a program under Xvfb with a D-Bus session and the AT-SPI registry, as a desktop with a
# screen reader runs it, and walks its windows with walk_windows.py.
#   run_walk.sh ordovan|vaskel PROGRAM
# The settings, recovery copies and data of the run are its own; ordovan opens the test army.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
which="$1"
program="$2"
if [ -z "${KORVATH_WALK_INNER:-}" ]; then
  # The server picks a free display itself and writes its number when it accepts connections
  # (two walks started together could otherwise both take the first free number), and never
  # resets: a reset, when a short-lived client leaves, refuses connections for a moment.
  number="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$number" 2>/dev/null &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; rm -f "$number"' EXIT
  for _ in $(seq 1 300); do
    [ -s "$number" ] && break
    kill -0 "$server" 2>/dev/null || { echo "FAULT: the X server did not start"; exit 1; }
    sleep 0.1
  done
  [ -s "$number" ] || { echo "FAULT: the X server did not start in 30 s"; exit 1; }
  status=0
  DISPLAY=":$(head -n 1 "$number")" KORVATH_WALK_INNER=1 \
    dbus-run-session -- bash "$0" "$@" || status=$?
  exit "$status"
fi
scratch="$(mktemp -d)"
trap 'for p in ${pid:-} ${bus:-}; do kill "$p" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state" \
  XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
sleep 1
unset QT_QPA_PLATFORM
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
if [ "$which" = ordovan ]; then
  cd "$here/../fixtures/armies"
  "$program" example.ovn &
else
  cd "$here/../../examples/terrain"
  "$program" &
fi
pid=$!
/usr/bin/python3 "$here/walk_windows.py" "$which"
