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
  exec env KORVATH_WALK_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
    dbus-run-session -- bash "$0" "$@"
fi
scratch="$(mktemp -d)"
trap 'kill "${pid:-0}" "${bus:-0}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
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
